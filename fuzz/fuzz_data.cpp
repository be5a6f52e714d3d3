/*
 * Helpers for the fuzz targets: they cut the input into pieces and numbers, limit how long a loop
 * runs, check decoded pixels, load a game and put input into files. The readers take bytes off the
 * front of `rest` and never fail; input that runs short gives empty pieces and zeros. A broken
 * check ends the process through abort, which the fuzzer records as a crash.
 */
#include "fuzz_data.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "game/image.h"
#include "game/services.h"
#include "hints/hint_tree.h"
#include "pictures/picture.h"
#include "pictures/picture_file.h"

namespace {
// Every target links this file; the core learns of its pictures and hints
// once, before the fuzzer's first input.
struct AttachCore {
    AttachCore() {
        pic_attach_to_game();
        hint_attach_to_game();
    }
} attach_core;

std::chrono::steady_clock::time_point loop_start;
uint32_t clock_asks;
}  // namespace

void fuzz_clock_start() {
    loop_start = std::chrono::steady_clock::now();
    clock_asks = 0;
}

bool fuzz_clock_out() {
    // Looks at the clock on every 16th ask only, to keep the loop cheap. The asks between answer
    // false even when the time is up, so a loop has to stop at the first true.
    if (++clock_asks % 16 != 0) return false;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - loop_start).count() > FUZZ_LOOP_SECONDS;
}

FuzzBytes fuzz_piece(FuzzBytes& rest) {
    if (rest.size < 2) {
        rest = {rest.data + rest.size, 0};
        return {rest.data, 0};
    }
    // Two bytes give the length, low byte first, and it is cut to what is left: 05 00 41 42 asks
    // for 5 bytes and yields the piece 41 42. The piece is a view into the input, not a copy.
    size_t length = rest.data[0] | (size_t{rest.data[1]} << 8);
    size_t available = rest.size - 2;
    if (length > available) length = available;
    FuzzBytes piece{rest.data + 2, length};
    rest = {rest.data + 2 + length, available - length};
    return piece;
}

uint8_t fuzz_take_byte(FuzzBytes& rest) {
    if (rest.size == 0) return 0;
    uint8_t value = rest.data[0];
    rest = {rest.data + 1, rest.size - 1};
    return value;
}

uint32_t fuzz_take_be32(FuzzBytes& rest) {
    uint32_t value = 0;
    // Missing bytes count as zero at the low end: with only 12 34 left the value is 0x12340000.
    for (int i = 0; i < 4; ++i) value = (value << 8) | fuzz_take_byte(rest);
    return value;
}

void fuzz_check_pixels(const uint8_t* pixels, uint32_t width, uint32_t height) {
    if (!pixels) return;
    const uint8_t* start = picture_file.work_buffer;
    // Widened before multiplying, since the product of two 32-bit sizes could wrap and pass the
    // range check below.
    uint64_t count = uint64_t{width} * height;
    if (!start || pixels < start || pixels + count > start + PIC_WORK_BUFFER_SIZE) std::abort();
    for (uint64_t i = 0; i < count; ++i) {
        if (pixels[i] > 15) std::abort();
    }
}

uint8_t fuzz_load_game(const char* game_path, const char* picture_path) {
    uint8_t loaded = game_load(game_path, picture_path, nullptr);
    // A fixed seed makes the game's random numbers the same each time an input is replayed.
    if (loaded != LOAD_FAILED) game_random_seed(0);
    return loaded;
}

namespace {

// The files this process wrote, removed when it ends (libFuzzer exits through exit()).
std::vector<std::string> written_files;

void remove_written_files() {
    for (const std::string& path : written_files) std::remove(path.c_str());
}

}  // namespace

std::string fuzz_write_file(FuzzBytes bytes, const char* extension) {
    const char* folder = std::getenv("TMPDIR");
    // The process number keeps parallel fuzzers apart. Within one process the same extension gives
    // the same path, so a later call replaces the earlier file.
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/ombrice_fuzz_" +
                       std::to_string(getpid()) + extension;
    if (!fuzz_write_file_at(bytes, path.c_str())) std::abort();  // the target cannot do its work
    if (std::find(written_files.begin(), written_files.end(), path) == written_files.end()) {
        // Registered once, with the first path. By then the vector has been constructed, so at
        // exit the handler runs before the vector is destroyed.
        if (written_files.empty()) std::atexit(remove_written_files);
        written_files.push_back(path);
    }
    return path;
}

bool fuzz_write_file_at(FuzzBytes bytes, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    if (bytes.size) std::fwrite(bytes.data, 1, bytes.size, file);
    std::fclose(file);
    return true;
}
