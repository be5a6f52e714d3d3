// The settings in the registry: the desktop user's own part of it
// (HKEY_CURRENT_USER), which a program may write without rights of an
// administrator. Every failure is silent.
#include <windows.h>

#include <cstring>

#include "shell/platform.h"
#include "shell/platform/win32/win32_app.h"

namespace {

constexpr wchar_t SETTINGS_KEY[] = L"software\\varrick\\ombrice";
constexpr size_t NAME_CHARS = 64;
constexpr uint32_t LARGEST_VALUE = 8;

HKEY settings_key = nullptr;

// The value names are plain ASCII.
void widen_name(const char* text, wchar_t* out, size_t capacity) {
    size_t k = 0;
    for (; k + 1 < capacity && text[k] != 0; ++k) out[k] = static_cast<unsigned char>(text[k]);
    out[k] = 0;
}

}  // namespace

SettingsOpen platform_settings_open() {
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &settings_key, &disposition) != ERROR_SUCCESS) {
        settings_key = nullptr;
        return SETTINGS_UNAVAILABLE;
    }
    return disposition == REG_CREATED_NEW_KEY ? SETTINGS_CREATED : SETTINGS_OPENED;
}

bool platform_settings_read(const char* name, uint8_t* bytes, uint32_t size) {
    if (settings_key == nullptr || size > LARGEST_VALUE) return false;
    wchar_t wide[NAME_CHARS];
    widen_name(name, wide, NAME_CHARS);
    // Read aside first: a value of another size leaves the field as it was.
    BYTE value[LARGEST_VALUE] = {};
    DWORD got = sizeof value;
    if (RegQueryValueExW(settings_key, wide, nullptr, nullptr, value, &got) != ERROR_SUCCESS || got != size)
        return false;
    std::memcpy(bytes, value, size);
    return true;
}

void platform_settings_write(const char* name, SettingKind kind, const uint8_t* bytes, uint32_t size) {
    if (settings_key == nullptr) return;
    wchar_t wide[NAME_CHARS];
    widen_name(name, wide, NAME_CHARS);
    RegSetValueExW(settings_key, wide, 0, kind == SETTING_DWORD ? REG_DWORD : REG_BINARY, bytes, size);
}

void platform_settings_close() {
    if (settings_key != nullptr) RegCloseKey(settings_key);
    settings_key = nullptr;
}
