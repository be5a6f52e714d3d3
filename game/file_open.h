#pragma once
// Opens a file named by a UTF-8 path, on every platform (wide names on Windows).
#include <cstdint>
#include <cstdio>

// The most a file's header may ask the player to hold: far above the few
// hundred kilobytes of any real game or picture file, far below what would
// exhaust a small machine.
inline constexpr uint32_t FILE_PART_LIMIT = 16u << 20;

std::FILE* open_file_utf8(const char* path, const char* mode);

// Opens an existing file for binary reading without waiting on it: anything
// but a regular file (a FIFO, a device, a folder) is closed again at once and
// refused, with `*not_regular` set, so that it can never hang the player.
std::FILE* open_regular_file_utf8(const char* path, bool* not_regular = nullptr);

// Creates a file for binary writing that must not exist yet; a link already at
// `path` is refused, never followed. Null when the file exists or cannot be made.
std::FILE* create_new_file_utf8(const char* path);
