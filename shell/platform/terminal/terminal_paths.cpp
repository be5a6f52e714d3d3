#include "shell/platform/terminal/terminal_paths.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr size_t LISTING_LIMIT = 4096;  // entries of one folder looked at

}  // namespace

std::string terminal_expand_home(const std::string& typed, const char* home) {
    if (home == nullptr || home[0] == 0 || typed.empty() || typed[0] != '~') return typed;
    // Only the player's own home is known, so "~name/..." stays as typed.
    if (typed.size() == 1 || typed[1] == '/') return home + typed.substr(1);
    return typed;
}

PathCompletion terminal_complete_path(const std::string& typed, const std::string& pattern, const char* home) {
    // "~" alone completes inside the home folder.
    const std::string text = typed == "~" && home != nullptr && home[0] != 0 ? "~/" : typed;
    PathCompletion result{text, {}};
    // Home expansion changes only what comes before the first "/", so the last
    // part is the same in the typed and the expanded path.
    const size_t typed_slash = text.rfind('/');
    const std::string part = typed_slash == std::string::npos ? text : text.substr(typed_slash + 1);
    const std::string typed_folder = text.substr(0, text.size() - part.size());
    const std::string folder = terminal_expand_home(typed_folder, home);
    const bool hidden = !part.empty() && part[0] == '.';

    std::vector<std::string> folders, matching, others;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    size_t seen = 0;
    for (; !error && entries != std::filesystem::directory_iterator() && seen < LISTING_LIMIT; entries.increment(error), ++seen) {
        const std::string name = entries->path().filename().string();
        if (name.compare(0, part.size(), part) != 0 || (name[0] == '.' && !hidden)) continue;
        std::error_code kind_error;
        if (entries->is_directory(kind_error)) {
            folders.push_back(name + "/");
        } else if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
            matching.push_back(name);
        } else {
            others.push_back(name);
        }
    }
    std::vector<std::string> names = folders;
    names.insert(names.end(), matching.begin(), matching.end());
    if (matching.empty()) names.insert(names.end(), others.begin(), others.end());
    std::sort(names.begin(), names.end());
    if (names.empty()) return result;

    // The completion keeps what was typed before the last part, "~" included.
    result.text = typed_folder + terminal_common_prefix(names);
    result.candidates = std::move(names);
    return result;
}
