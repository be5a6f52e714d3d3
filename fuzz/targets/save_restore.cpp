// Restoring a saved game: a hostile saved file over a block of a game's
// memory named by registers from the fuzz data, a save and restore of the
// same block that must give the bytes back, then the game run on.
//   data: piece(game file), piece(saved file), A0.w, A1.w, D1.w (16-bit
//   big-endian each), then the input bytes
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_host.h"
#include "game/image.h"
#include "game/services.h"
#include "vm/machine.h"

namespace {
constexpr uint32_t MAX_STEPS = 20000;
constexpr uint8_t SAVE_SERVICE = 244;
constexpr uint8_t RESTORE_SERVICE = 245;

uint16_t take_be16(FuzzBytes& rest) {
    uint16_t high = fuzz_take_byte(rest);
    return static_cast<uint16_t>((high << 8) | fuzz_take_byte(rest));
}

void call_service(uint8_t number, uint16_t a0, uint16_t a1, uint16_t d1) {
    vm_write_reg(8, SIZE_WORD, a0);
    vm_write_reg(9, SIZE_WORD, a1);
    vm_write_reg(1, SIZE_WORD, d1);
    machine.opcode_low = number;
    game_service_trap();
}
// Whether the zero-terminated name at a0 (versions below 4) shares bytes with the block.
bool name_overlaps(uint16_t a0, uint16_t a1, uint16_t d1) {
    if (game.version >= 4) return false;
    uint32_t end = a0;
    while (end < game.memory_size && game.memory[end] != 0) ++end;
    return a0 < uint32_t{a1} + d1 && a1 <= end;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes rest{data, size};
    FuzzBytes file = fuzz_piece(rest);
    FuzzBytes saved = fuzz_piece(rest);
    uint16_t a0 = take_be16(rest);
    uint16_t a1 = take_be16(rest);
    uint16_t d1 = take_be16(rest);
    fuzz_host_begin(rest);
    std::string path = fuzz_write_file(file, ".omb");
    if (game_load(path.c_str(), nullptr, nullptr) == LOAD_FAILED) {
        game_reset_core();
        return 0;
    }

    fuzz_host.has_save_file = true;
    fuzz_host.save_file = saved;
    call_service(RESTORE_SERVICE, a0, a1, d1);
    bool restored = vm_read_reg(7, SIZE_BYTE) == 0;
    if (restored && d1 > 0 && std::memcmp(vm_translate(a1), saved.data, d1) != 0) std::abort();

    // What a save stores, a restore of the same name and length gives back.
    fuzz_host.has_save_file = false;
    call_service(SAVE_SERVICE, a0, a1, d1);
    if (vm_read_reg(7, SIZE_BYTE) == 0) {
        std::vector<uint8_t> kept(fuzz_host.saved, fuzz_host.saved + d1);
        // Scribble over the block first, unless that would change the name too.
        if (d1 > 0 && !name_overlaps(a0, a1, d1)) std::memset(vm_translate(a1), 0x5A, d1);
        call_service(RESTORE_SERVICE, a0, a1, d1);
        if (vm_read_reg(7, SIZE_BYTE) != 0) std::abort();
        if (d1 > 0 && std::memcmp(vm_translate(a1), kept.data(), d1) != 0) std::abort();
    }

    vm_reset();
    for (uint32_t i = 0; i < MAX_STEPS && !fuzz_host_should_stop(); ++i) {
        if (!vm_step()) break;
    }
    game_reset_core();
    return 0;
}
