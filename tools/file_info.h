#pragma once
// Summaries printed by `ombtool info`, one per kind of file. Each takes the
// file's path and its whole contents and returns the exit status.
#include <cstddef>
#include <cstdint>
#include <cstdio>

int info_game_file(const char* path, const uint8_t* bytes, size_t size, std::FILE* out);
int info_picture_file(const char* path, const uint8_t* bytes, size_t size, std::FILE* out);
int info_hint_file(const char* path, const uint8_t* bytes, size_t size, std::FILE* out);
