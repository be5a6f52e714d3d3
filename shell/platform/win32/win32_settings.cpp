// The settings in the registry: the desktop user's own part of it
// (HKEY_CURRENT_USER), which a program may write without rights of an
// administrator. Every failure is silent.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "shell/platform.h"
#include "shell/platform/win32/win32_app.h"

namespace {

constexpr wchar_t SETTINGS_KEY[] = L"software\\varrick\\ombrice";
constexpr size_t NAME_CHARS = 64;
constexpr uint32_t LARGEST_VALUE = 64;  // the font's face: 32 UTF-16 code units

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
    // Read aside first: a value of another size leaves the field as it was. Text
    // is kept without its padding (and perhaps without its terminator) and comes back padded.
    BYTE value[LARGEST_VALUE] = {};
    DWORD got = sizeof value;
    DWORD type = REG_NONE;
    if (RegQueryValueExW(settings_key, wide, nullptr, &type, value, &got) != ERROR_SUCCESS) return false;
    if (type == REG_SZ ? got > size : got != size) return false;
    std::memcpy(bytes, value, size);
    return true;
}

void platform_settings_write(const char* name, SettingKind kind, const uint8_t* bytes, uint32_t size) {
    if (settings_key == nullptr) return;
    wchar_t wide[NAME_CHARS];
    widen_name(name, wide, NAME_CHARS);
    if (kind == SETTING_TEXT) {
        // Up to its terminator: the registry's strings carry no padding.
        uint32_t used = 0;
        while (used + 1 < size && (bytes[used] != 0 || bytes[used + 1] != 0)) used += 2;
        RegSetValueExW(settings_key, wide, 0, REG_SZ, bytes, std::min(used + 2, size));
        return;
    }
    RegSetValueExW(settings_key, wide, 0, kind == SETTING_DWORD ? REG_DWORD : REG_BINARY, bytes, size);
}

void platform_settings_close() {
    if (settings_key != nullptr) RegCloseKey(settings_key);
    settings_key = nullptr;
}
