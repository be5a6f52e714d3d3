// The terminal player's settings file from the fuzz data. What parses must
// format and parse back to the same values, and the formatted text must be
// one the player reads; a text that does not parse leaves no values behind.
//   data: the file's text
// OMBRICE_FUZZ_LINK: fuzz_terminal
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/platform/terminal/terminal_settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SettingValues values;
    // Left over from a caller's earlier read: a failed parse must clear it.
    values["Stale"] = {SETTING_DWORD, {1, 2, 3, 4}};
    if (!terminal_settings_parse(text, &values)) {
        if (!values.empty()) std::abort();
        return 0;
    }
    const std::string written = terminal_settings_format(values);
    SettingValues again;
    if (!terminal_settings_parse(written, &again) || again != values) std::abort();
    return 0;
}
