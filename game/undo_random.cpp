// One-level undo from two snapshots taken at the game's checkpoint, and the
// system's only pseudo-random generator.
#include <cstdint>
#include <cstring>

#include "game/host.h"
#include "game/image.h"
#include "game/services.h"
#include "vm/machine.h"

namespace {

uint32_t random_state;

void save_registers(UndoRegisters& saved) {
    std::memcpy(saved.data_regs, machine.data_regs, sizeof saved.data_regs);
    std::memcpy(saved.address_regs, machine.address_regs, sizeof saved.address_regs);
    saved.instruction_count = machine.instruction_count;
    saved.pc = machine.pc;
}

void load_registers(const UndoRegisters& saved) {
    std::memcpy(machine.data_regs, saved.data_regs, sizeof machine.data_regs);
    std::memcpy(machine.address_regs, saved.address_regs, sizeof machine.address_regs);
    machine.instruction_count = saved.instruction_count;
    machine.pc = saved.pc;
}

// Only a loaded game has copies to snapshot into; a bare test image has none.
bool has_undo_store() {
    return game.undo_memory[0] && game.undo_memory[1] && game.undo_size <= game.memory_size;
}

}  // namespace

void game_undo_snapshot() {
    // The latest snapshot becomes the previous one by trading roles, not by copying.
    game.undo_older ^= 1;
    uint8_t newer = game.undo_older ^ 1;
    if (has_undo_store()) std::memcpy(game.undo_memory[newer], game.memory, game.undo_size);
    save_registers(game.undo_registers[newer]);
    game.undo_available = game.snapshot_taken;
    game.snapshot_taken = true;
}

bool game_undo() {
    host_flush();
    if (!game.undo_available) return false;
    game.undo_available = false;
    game.snapshot_taken = false;
    uint8_t older = game.undo_older;
    if (has_undo_store()) std::memcpy(game.memory, game.undo_memory[older], game.undo_size);
    load_registers(game.undo_registers[older]);
    return true;
}

void game_random_seed(uint32_t seed) { random_state = seed; }

uint32_t game_random() {
    random_state = random_state * 1103515245u + 12345u;
    return random_state & 0x7FFFFFFF;
}
