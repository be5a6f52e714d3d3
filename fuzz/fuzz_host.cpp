/*
 * Plays the player and the display for the core without any real input or output. Characters are
 * checked and counted, input comes from the fuzz data, and saved games stay in fuzz_host. Once the
 * data or the output allowance is used up, the next request for input answers with the stop value
 * and records the registers, which fuzz_host_check_abandon later compares. Call fuzz_host_begin
 * before each run, and set a save file or 8-bit text after it, because it clears both.
 */
#include "fuzz_host.h"

#include <cstdio>
#include <cstring>

#include "game/host.h"
#include "game/services.h"
#include "game/image.h"
#include "pictures/picture.h"
#include "vm/machine.h"

FuzzHost fuzz_host;

void fuzz_host_begin(FuzzBytes input) {
    game_reset_core();
    fuzz_clock_start();
    fuzz_host.input = input;
    fuzz_host.abandoned = false;
    fuzz_host.output_count = 0;
    fuzz_host.error_count = 0;
    fuzz_host.picture_calls = 0;
    fuzz_host.text_is_7bit = true;
    fuzz_host.has_save_file = false;
    fuzz_host.save_file = {nullptr, 0};
    fuzz_host.saved_length = 0;
    // The bytes in saved are left as they are; this flag and the zero length keep an earlier run's
    // block from being read.
    fuzz_host.has_saved = false;
}

bool fuzz_host_should_stop() { return fuzz_host.abandoned || fuzz_host.output_count >= FUZZ_OUTPUT_LIMIT; }

void fuzz_host_check_abandon() {
    if (!fuzz_host.abandoned) return;
    // Rows 0 to 7 hold the data registers, rows 8 to 15 the address registers.
    if (std::memcmp(fuzz_host.registers_at_abandon[0], machine.data_regs, sizeof machine.data_regs) != 0 ||
        std::memcmp(fuzz_host.registers_at_abandon[8], machine.address_regs, sizeof machine.address_regs) != 0) {
        std::abort();
    }
}

void host_put_char(uint8_t character) {
    if (character > 127 && fuzz_host.text_is_7bit) std::abort();
    ++fuzz_host.output_count;
}

void host_flush() {}

void host_status_char(uint8_t character) {
    // The filter turns lower case into capitals, and games of version 4 keep no status line.
    if (character > 127 || (character >= 'a' && character <= 'z') || game.version >= 4) std::abort();
    ++fuzz_host.output_count;
}

namespace {
uint8_t abandon() {
    // Only the first stop records the registers, so a change made between two requests for input
    // still shows.
    if (!fuzz_host.abandoned) {
        std::memcpy(fuzz_host.registers_at_abandon[0], machine.data_regs, sizeof machine.data_regs);
        std::memcpy(fuzz_host.registers_at_abandon[8], machine.address_regs, sizeof machine.address_regs);
    }
    fuzz_host.abandoned = true;
    return HOST_INPUT_ABANDON;
}
}  // namespace

uint8_t host_get_char(uint8_t) {
    // The size is tested first because fuzz_take_byte would go on giving zeros after the end.
    if (fuzz_host_should_stop() || fuzz_host.input.size == 0) return abandon();
    uint8_t c = fuzz_take_byte(fuzz_host.input);
    // A data byte equal to the stop value must also record the registers.
    return c == HOST_INPUT_ABANDON ? abandon() : c;
}

// Decodes the picture as a real host would, and checks what it would show.
void host_show_picture(uint32_t picture, uint8_t mode) {
    ++fuzz_host.picture_calls;
    // Mode 0 is counted but decodes nothing.
    if (mode == 0) return;
    Picture decoded{};
    const uint8_t* pixels = pic_decode(picture, &decoded);
    fuzz_check_pixels(pixels, decoded.width, decoded.height);
}

uint8_t host_show_hints(const HintTree*) { return 0; }

uint8_t host_save_game(const char* name, const uint8_t* data, uint16_t length) {
    if (name) {
        // The volatile result keeps the compiler from dropping strlen, which reads up to the
        // terminator.
        volatile size_t name_length = std::strlen(name);  // the name must be terminated
        (void)name_length;
    }
    // A 16-bit length is at most 65535, so the block fits in the 65536 bytes of saved.
    std::memcpy(fuzz_host.saved, data, length);
    fuzz_host.saved_length = length;
    fuzz_host.has_saved = true;
    return 0;
}

uint8_t host_load_game(const char* name, uint8_t* data, uint16_t length) {
    if (name) {
        volatile size_t name_length = std::strlen(name);
        (void)name_length;
    }
    if (fuzz_host.has_save_file) {
        // Like a short file: what it holds replaces the start of the block.
        size_t count = fuzz_host.save_file.size < length ? fuzz_host.save_file.size : length;
        if (count) std::memcpy(data, fuzz_host.save_file.data, count);
        // A 10-byte file for a 100-byte request replaces the first 10 bytes and returns 1.
        return count == length ? 0 : 1;
    }
    // Unlike a short file, a stored block that is too short leaves data untouched.
    if (!fuzz_host.has_saved || fuzz_host.saved_length < length) return 1;
    std::memcpy(data, fuzz_host.saved, length);
    return 0;
}

void host_error(const char*) { ++fuzz_host.error_count; }
