/*
 * Opens files by UTF-8 path: Windows gets path and mode widened to UTF-16, other systems get them
 * unchanged.
 */
#include "game/file_open.h"

#ifdef _WIN32
#include <cwchar>
#include <string>
#include <windows.h>
#endif

std::FILE* open_file_utf8(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
#ifdef _WIN32
    auto widen = [](const char* text) {
        // The -1 makes the length count the terminating zero too.
        int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
        std::wstring wide(length > 0 ? length : 1, L'\0');
        if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
        return wide;
    };
    return _wfopen(widen(path).c_str(), widen(mode).c_str());
#else
    return std::fopen(path, mode);
#endif
}
