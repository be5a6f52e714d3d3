// The settings store of the terminal player: a small text file read at
// start-up and written back whole at shutdown.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/file_open.h"
#include "shell/platform.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_text.h"
#include "shell/platform/terminal/terminal_settings_file.h"
#include "shell/platform/terminal/terminal_ui.h"

namespace {

// The one copy of the settings while the player runs: reads and writes touch only this map, and
// the file is written from it at close. Until a path has been found, open stays false, and reads,
// writes and the close then do nothing.
struct SettingsStore {
    std::string path;
    SettingValues values;
    bool open = false;
};

SettingsStore store;

}  // namespace

// An empty HOME counts as unset. The string belongs to the environment or to getpwuid's static
// record, so callers must not free it, and one who keeps it should copy it.
const char* terminal_home_folder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0) return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}

namespace {

enum ReadResult { READ_DONE, READ_MISSING, READ_FAILED };

// A missing file is kept apart from a failed read because it is the ordinary first start, which
// deserves no message.
ReadResult read_file(const std::string& path, std::string* text) {
    // A FIFO or a device in its place is refused unopened: it could hold the player for ever.
    bool not_regular = false;
    std::FILE* file = open_regular_file_utf8(path.c_str(), &not_regular);
    if (file == nullptr) return errno == ENOENT && !not_regular ? READ_MISSING : READ_FAILED;
    char buffer[4096];
    bool failed = false;
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, file);
        text->append(buffer, n);
        // Checked after each block, so an endless file is given up within one buffer of the limit.
        // Exactly 65536 bytes still pass: sixteen full blocks, then an empty read ends the loop.
        if (text->size() > SETTINGS_FILE_LIMIT) failed = true;
        if (n < sizeof buffer || failed) break;
    }
    // A short block ends the loop at the end of the file and on an error alike; only ferror tells
    // them apart.
    failed = failed || std::ferror(file);
    std::fclose(file);
    return failed ? READ_FAILED : READ_DONE;
}

void report_unreadable(const std::string& path) {
    terminal_dialog_open(terminal_message_dialog(
        L"Settings", L"The settings file could not be read, so the default settings are used and it will be "
                     L"written afresh:\n" + terminal_wide(path)));
}

// Written beside the old file and put in its place once complete.
void write_file(const std::string& path, const std::string& text) {
    std::error_code error;
    // The error is dropped here because a folder that could not be made shows up as the fopen
    // below failing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string fresh = path + ".new";
    std::FILE* file = std::fopen(fresh.c_str(), "wb");
    if (file == nullptr) return;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The call stands left of && so that the flush and the close run even after a failed write.
    // Buffered data may meet a full disk only here.
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    // The rename replaces the old file in one step, within the same folder. On any failure the old
    // settings stay and the partial file is removed.
    if (!written || std::rename(fresh.c_str(), path.c_str()) != 0) std::remove(fresh.c_str());
}

}  // namespace

SettingsOpen platform_settings_open() {
    store = SettingsStore{};
    store.path = terminal_settings_path(std::getenv("XDG_CONFIG_HOME"), terminal_home_folder());
    if (store.path.empty()) return SETTINGS_UNAVAILABLE;
    store.open = true;
    std::string text;
    switch (read_file(store.path, &text)) {
        case READ_MISSING: return SETTINGS_CREATED;
        case READ_DONE:
            // Text that does not parse leaves the switch and shares the fallback of a failed read.
            if (terminal_settings_parse(text, &store.values)) return SETTINGS_OPENED;
            break;
        case READ_FAILED: break;
    }
    // A file that cannot be read, or is not a settings file, gives way to the defaults.
    store.values.clear();
    report_unreadable(store.path);
    return SETTINGS_CREATED;
}

bool platform_settings_read(const char* name, uint8_t* bytes, uint32_t size) {
    auto found = store.values.find(name);
    // A stored value of another length counts as absent, and the caller's bytes are left
    // untouched.
    if (!store.open || found == store.values.end() || found->second.bytes.size() != size) return false;
    std::memcpy(bytes, found->second.bytes.data(), size);
    return true;
}

void platform_settings_write(const char* name, SettingKind kind, const uint8_t* bytes, uint32_t size) {
    if (!store.open) return;
    store.values[name] = SettingValue{kind, std::vector<uint8_t>(bytes, bytes + size)};
}

void platform_settings_close() {
    if (!store.open) return;
    write_file(store.path, terminal_settings_format(store.values));
    store.open = false;
}
