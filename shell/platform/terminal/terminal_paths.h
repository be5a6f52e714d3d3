#pragma once
// The file prompt's help with paths: "~" for the home folder, and Tab
// completion over the folder being typed.
#include <cstddef>
#include <string>
#include <vector>

// "~" or "~/..." with the home folder put in; anything else unchanged.
std::string terminal_expand_home(const std::string& typed, const char* home);

struct PathCompletion {
    std::string text;                     // the typed path, completed as far as it is unambiguous
    std::vector<std::string> candidates;  // the names that fit (folders end with "/"), sorted
};

// Completes the last part of `typed` from the entries of its folder: folders,
// and files matching `pattern` (a shell pattern such as "*.omb", case
// ignored), or every file when none matches. Hidden entries only when the
// typed part starts with ".". A single folder gets its "/".
// What every name starts with (empty for no names).
template <typename Text>
Text terminal_common_prefix(const std::vector<Text>& names) {
    if (names.empty()) return {};
    Text prefix = names.front();
    for (const Text& name : names) {
        size_t n = 0;
        while (n < prefix.size() && n < name.size() && prefix[n] == name[n]) ++n;
        prefix.resize(n);
    }
    return prefix;
}

PathCompletion terminal_complete_path(const std::string& typed, const std::string& pattern, const char* home);
