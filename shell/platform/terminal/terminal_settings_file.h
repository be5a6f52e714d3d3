#pragma once
// The settings file: one named value a line, in the text form of registry
// exports, so that each value keeps its type and exact bytes:
//
//   GfxPositionLeft=dword:00000032        a DWORD, as 8 hex digits
//   GfxGamma=hex:29,5c,8f,c2,f5,28,f0,3f  bytes, least significant first
//
// Blank lines and lines starting with "#" are skipped.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform.h"

struct SettingValue {
    SettingKind kind = SETTING_BINARY;
    std::vector<uint8_t> bytes;
    bool operator==(const SettingValue&) const = default;
};

using SettingValues = std::map<std::string, SettingValue>;

// Files larger than this are not settings files.
inline constexpr size_t SETTINGS_FILE_LIMIT = 64 * 1024;

// The values of a settings file's text; false (and `out` emptied) when any
// line is not a value of the form above.
bool terminal_settings_parse(std::string_view text, SettingValues* out);

std::string terminal_settings_format(const SettingValues& values);

// $XDG_CONFIG_HOME/ombrice/settings when that is an absolute path, else
// HOME/.config/ombrice/settings; empty when neither is known.
std::string terminal_settings_path(const char* xdg_config_home, const char* home);
