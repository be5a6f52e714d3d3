#pragma once
// Opens a file named by a UTF-8 path, on every platform (wide names on Windows).
#include <cstdio>

std::FILE* open_file_utf8(const char* path, const char* mode);
