// One instruction: run test, undo checkpoint, count, fetch, dispatch. Also the
// two ways out of the machine that belong to the step itself: service traps
// and the version-dependent line-F opcodes.
#include <array>

#include "game/image.h"
#include "game/services.h"
#include "vm/byte_order.h"
#include "vm/dispatch.h"
#include "vm/machine.h"
#include "vm/operands.h"

namespace {

// Row number of every opcode word: for each H, the rows whose H test holds, in
// list order; the first of them whose L test holds decides.
constexpr std::array<uint8_t, 0x10000> build_dispatch_table() {
    std::array<uint8_t, 0x10000> table{};
    for (uint32_t h = 0; h < 0x100; ++h) {
        std::array<uint8_t, DISPATCH_ROW_COUNT> rows{};
        size_t row_count = 0;
        for (size_t row = 0; row < DISPATCH_ROW_COUNT; ++row) {
            if (high_matches(DISPATCH_ROWS[row].high, static_cast<uint8_t>(h))) rows[row_count++] = static_cast<uint8_t>(row);
        }
        for (uint32_t l = 0; l < 0x100; ++l) {
            size_t i = 0;
            while (i < row_count && !low_matches(DISPATCH_ROWS[rows[i]].low, static_cast<uint8_t>(l))) ++i;
            // An opcode that no row selects is a hole in the list: refuse to build.
            if (i == row_count) throw "opcode without a dispatch row";
            table[(h << 8) | l] = rows[i];
        }
    }
    return table;
}

constexpr std::array<VmHandler, DISPATCH_ROW_COUNT> build_handlers() {
    std::array<VmHandler, DISPATCH_ROW_COUNT> handlers{};
    for (size_t row = 0; row < DISPATCH_ROW_COUNT; ++row) handlers[row] = DISPATCH_ROWS[row].handler;
    return handlers;
}

constexpr std::array<uint8_t, 0x10000> DISPATCH_TABLE = build_dispatch_table();
constexpr std::array<VmHandler, DISPATCH_ROW_COUNT> DISPATCH_HANDLERS = build_handlers();

}  // namespace

const DispatchRow& vm_dispatch_row(uint16_t opcode) { return DISPATCH_ROWS[DISPATCH_TABLE[opcode]]; }

uint8_t vm_step() {
    MachineState& m = machine;
    if (!m.running) return 0;
    // The snapshot sees the turn before its first instruction runs or counts.
    if (m.pc == game.undo_checkpoint_pc) [[unlikely]] game_undo_snapshot();
    ++m.instruction_count;
    vm_fetch_word();
    DISPATCH_HANDLERS[DISPATCH_TABLE[(m.opcode_high << 8) | m.opcode_low]]();
    return m.running;
}

// The service picks its number from opcode_low; whatever it changes stands.
void vm_op_service_trap() { game_service_trap(); }

void vm_op_line_f() {
    MachineState& m = machine;
    if (game.version == 0) {
        // The oldest games print the low byte of D1 this way.
        game_output_char(m.data_regs[1][3]);
        return;
    }
    const uint32_t k = ((m.opcode_high & 0x07) << 8) | m.opcode_low;
    if (game.version == 1 || k < m.line_f_direct_limit) {
        vm_push_long(m.pc);
        m.pc = m.line_f_call_address;
        return;
    }
    // Bit 11 clear calls, set jumps; both use entry k, counted down from the top
    // of the 4 KiB table, each entry an offset from its own address.
    if (!(m.opcode_high & 0x08)) vm_push_long(m.pc);
    const uint32_t entry = (m.line_f_table_base + 0x0FFEu - 2 * k) & 0xFFFF;
    m.pc = entry + vm_sign_extend_word(read_be16(vm_translate(entry)));
}
