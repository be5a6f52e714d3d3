// OMBRICE_FUZZ_HOST: shell
// Restoring a saved game through the console players' host: a hostile saved
// file in the saves folder, under the name the game builds (or the player
// gives), restored over a block of memory that registers from the fuzz data
// name; then a save and restore of the same block, which must give the bytes
// back; then the game runs on with the player's keys.
//   data: piece(game file), piece(saved file), A0.w, A1.w, D1.w (16-bit
//   big-endian each), then the player's keys (see fuzz_platform.h)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz_platform.h"
#include "game/image.h"
#include "game/services.h"
#include "shell/console.h"
#include "shell/saved_games.h"
#include "vm/machine.h"

namespace {
constexpr uint32_t MAX_STEPS = 5000;
// Enough lines for any real turn; a game that prints more is cut short.
constexpr int32_t MAX_LINES = 1000;
constexpr uint32_t NAME_SCAN = 260;

uint16_t take_be16(FuzzBytes& rest) {
    uint16_t high = fuzz_take_byte(rest);
    return static_cast<uint16_t>((high << 8) | fuzz_take_byte(rest));
}

void call_service(const char* name, uint16_t a0, uint16_t a1, uint16_t d1) {
    vm_write_reg(8, SIZE_WORD, a0);
    vm_write_reg(9, SIZE_WORD, a1);
    vm_write_reg(1, SIZE_WORD, d1);
    machine.opcode_low = static_cast<uint8_t>(game_service_number(name));
    game_service_trap();
}

const std::string& saves_folder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/ombrice_fuzz_saves_" + std::to_string(getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    // Registered once the folder's name exists, so it runs before that name is destroyed.
    static const bool removed_at_exit = [] {
        return std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }) == 0;
    }();
    (void)removed_at_exit;
    return folder;
}

// The plain name the host will use, as the game or the player gives it; empty when refused.
std::string plain_name(uint16_t a0) {
    char plain[SAVE_NAME_BYTES + 1] = {};
    if (game.version >= 4) {
        if (!saved_game_name_from_player(fuzz_platform.save_name, plain, sizeof plain)) return "";
        return plain;
    }
    char name[NAME_SCAN + 1] = {};
    for (uint32_t i = 0; i < NAME_SCAN && a0 + i < game.memory_size; ++i) name[i] = static_cast<char>(game.memory[a0 + i]);
    if (!saved_game_name_from_game(name, plain, sizeof plain)) return "";
    return plain;
}

bool block_inside(uint16_t a1, uint16_t d1) { return uint32_t{a1} + d1 <= game.memory_size; }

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
    game_reset_core();
    fuzz_shell_begin({20, 320, 200, 10, 6}, rest);
    // Windows up to 640 pixels each way, painted when a wait ends: large
    // windows and a paint at every key are console_input's work.
    fuzz_platform.largest_window = 80;
    fuzz_platform.paint_each_key = false;
    saved_games_set_folder(saves_folder().c_str());
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(saves_folder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);

    std::string path = fuzz_write_file(file, ".omb");
    if (fuzz_load_game(path.c_str(), nullptr) != LOAD_FAILED) {
        std::string name = plain_name(a0);
        if (!name.empty()) fuzz_write_file_at(saved, (saves_folder() + "/" + name).c_str());

        std::vector<uint8_t> before(game.memory, game.memory + game.memory_size);
        call_service("RESTORE_GAME", a0, a1, d1);
        bool restored = vm_read_reg(7, SIZE_BYTE) == 0;
        if (restored) {
            // Only a file that holds the whole block restores it.
            if (name.empty() || !block_inside(a1, d1) || saved.size < d1) std::abort();
            if (d1 > 0 && std::memcmp(game.memory + a1, saved.data, d1) != 0) std::abort();
        } else if (std::memcmp(game.memory, before.data(), before.size()) != 0) {
            std::abort();  // a failed restore changed the game
        }

        // What a save stores, a restore of the same name and length gives back.
        call_service("SAVE_GAME", a0, a1, d1);
        if (vm_read_reg(7, SIZE_BYTE) == 0) {
            std::vector<uint8_t> kept(game.memory + a1, game.memory + a1 + d1);
            if (d1 > 0 && !name_overlaps(a0, a1, d1)) std::memset(game.memory + a1, 0x5A, d1);
            call_service("RESTORE_GAME", a0, a1, d1);
            if (vm_read_reg(7, SIZE_BYTE) != 0) std::abort();
            if (d1 > 0 && std::memcmp(game.memory + a1, kept.data(), d1) != 0) std::abort();
        }

        vm_reset();
        for (uint32_t i = 0; i < MAX_STEPS; ++i) {
            if (!vm_step() || shell_signals_new_game() || console.committed_count > MAX_LINES || fuzz_clock_out()) break;
        }
    }
    fuzz_shell_end();
    game_reset_core();
    return 0;
}
