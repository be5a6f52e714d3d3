#pragma once
// Cutting the fuzz data into the pieces a target needs, writing a piece to a
// file, and the checks every picture target makes.
#include <cstddef>
#include <cstdint>
#include <string>

// A stretch of the fuzz data.
struct FuzzBytes {
    const uint8_t* data;
    size_t size;
};

// Cuts the next piece off the front: a 16-bit little-endian length, then that
// many bytes (fewer when the data ends first). The seed corpora are written
// in the same framing by fuzz/make_corpus.py.
FuzzBytes fuzz_piece(FuzzBytes& rest);

// A 32-bit big-endian number off the front, 0 when the data has ended.
uint32_t fuzz_take_be32(FuzzBytes& rest);
uint8_t fuzz_take_byte(FuzzBytes& rest);

// Every input gets this long for its loop of steps, calls or ticks; most take
// milliseconds. Under the sanitizers a game that loops over its heaviest
// services (each a few passes over 64 KiB) could otherwise pass the 10-second
// time-out without anything being wrong. A single step or call that takes
// longer still ends as a time-out, which is what a real hang looks like.
inline constexpr double FUZZ_LOOP_SECONDS = 2.0;
void fuzz_clock_start();
// Whether the loop's time is up; cheap enough to ask between any two steps.
bool fuzz_clock_out();

// Checks a decoded picture or frame as the display would use it: every pixel
// inside the work buffer and a colour index of the 16-entry palette. Aborts
// (a crash to the fuzzer) when it is not.
void fuzz_check_pixels(const uint8_t* pixels, uint32_t width, uint32_t height);

// Loads a game file as the player does, then replaces the random seed that the
// loader takes from the clock with a fixed one, so that an input always runs
// the same way.
uint8_t fuzz_load_game(const char* game_path, const char* picture_path);

// Writes bytes to a file of this process in the temporary folder and returns
// its path; the same extension reuses the same file.
std::string fuzz_write_file(FuzzBytes bytes, const char* extension);
// Writes bytes to a file at `path`; false when it cannot be created.
bool fuzz_write_file_at(FuzzBytes bytes, const char* path);
