// Addition, subtraction, compares and logic. V is never set by a result: it is
// cleared wherever a 68000 would compute it. There is no X flag.
#include "vm/arithmetic.h"

#include <cstring>

#include "vm/conditions.h"
#include "vm/instructions.h"
#include "vm/operands.h"

namespace {

constexpr uint32_t SIZE_MASK[] = {0xFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

// V and N, Z after ADD and SUB. An ADDQ or SUBQ on an address register in newer
// games leaves them alone, so address arithmetic does not disturb the flags.
void finish_add_sub_flags() {
    if (machine.version >= 3 && machine.address_destination) return;
    machine.flag_v = FLAG_CLEAR;
    vm_set_nz();
}

// d op s for the three logical operations; size 3 writes nothing.
template <typename Op>
void logical(Op op) {
    MachineState& m = machine;
    const uint8_t size = m.field_size;
    if (size <= SIZE_LONG) {
        const uint32_t result = op(vm_read_sized(m.current_operand, size), vm_read_sized(m.second_operand, size));
        vm_write_sized(m.current_operand, size, result);
    }
    m.flag_c = FLAG_CLEAR;
    m.flag_v = FLAG_CLEAR;
    vm_set_nz();
}

uint32_t sign_extend(uint32_t value, uint8_t size) {
    return size == SIZE_BYTE ? vm_sign_extend_byte(value) : size == SIZE_WORD ? vm_sign_extend_word(value) : value;
}

// The register and memory forms: the operand at <ea>, the data register from
// bits 9-11. An even H makes the register the destination.
void decode_register_and_operand() {
    vm_set_fields(machine.opcode_low);
    vm_decode_operand();
    vm_select_register_sized(true, machine.opcode_high);
    if (!(machine.opcode_high & 1)) vm_swap_operands();
}

// The address forms: word size for an even H, long for an odd one.
void decode_address_form(bool whole_register) {
    const uint8_t l = machine.opcode_low;
    vm_set_fields((machine.opcode_high & 1) ? l & 0xBF : l & 0x7F);
    vm_decode_operand();
    if (whole_register) {
        vm_select_register(false, machine.opcode_high);
    } else {
        vm_select_register_sized(false, machine.opcode_high);
    }
    vm_swap_operands();
}

}  // namespace

void vm_add() {
    MachineState& m = machine;
    const uint8_t size = m.field_size;
    m.flag_c = FLAG_CLEAR;
    if (size <= SIZE_LONG) {
        const uint32_t s = vm_read_sized(m.second_operand, size);
        const uint32_t r = (vm_read_sized(m.current_operand, size) + s) & SIZE_MASK[size];
        vm_write_sized(m.current_operand, size, r);
        if (s > r) m.flag_c = FLAG_SET;
    }
    finish_add_sub_flags();
}

void vm_sub() {
    MachineState& m = machine;
    const uint8_t size = m.field_size;
    m.flag_c = FLAG_CLEAR;
    if (size <= SIZE_LONG) {
        const uint32_t s = vm_read_sized(m.second_operand, size);
        const uint32_t d = vm_read_sized(m.current_operand, size);
        vm_write_sized(m.current_operand, size, (d - s) & SIZE_MASK[size]);
        if (s > d) m.flag_c = FLAG_SET;
    }
    finish_add_sub_flags();
}

void vm_add_address() {
    MachineState& m = machine;
    const uint32_t s = sign_extend(vm_read_sized(m.second_operand, m.field_size), m.field_size);
    write_be32(m.current_operand, read_be32(m.current_operand) + s);
}

void vm_sub_address() {
    MachineState& m = machine;
    const uint32_t s = sign_extend(vm_read_sized(m.second_operand, m.field_size), m.field_size);
    write_be32(m.current_operand, read_be32(m.current_operand) - s);
}

void vm_cmp() {
    MachineState& m = machine;
    uint8_t* destination = m.current_operand;
    std::memcpy(m.scratch, destination, m.field_size <= SIZE_LONG ? 1u << m.field_size : 0u);
    m.current_operand = m.scratch;
    m.address_destination = FLAG_CLEAR;
    vm_sub();
    m.current_operand = destination;
}

void vm_and() {
    logical([](uint32_t d, uint32_t s) { return d & s; });
}

void vm_or() {
    logical([](uint32_t d, uint32_t s) { return d | s; });
}

void vm_eor() {
    logical([](uint32_t d, uint32_t s) { return d ^ s; });
}

// The immediate group. SUBI and ADDI always set their flags, whatever the destination.
void vm_op_ori() {
    vm_decode_immediate_source();
    vm_or();
}

void vm_op_andi() {
    vm_decode_immediate_source();
    vm_and();
}

void vm_op_subi() {
    vm_decode_immediate_source();
    machine.address_destination = FLAG_CLEAR;
    vm_sub();
}

void vm_op_addi() {
    vm_decode_immediate_source();
    machine.address_destination = FLAG_CLEAR;
    vm_add();
}

void vm_op_eori() {
    vm_decode_immediate_source();
    vm_eor();
}

void vm_op_cmpi() {
    vm_decode_immediate_source();
    vm_cmp();
}

// Single-operand instructions.
void vm_op_clr() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low);
    vm_decode_operand();
    vm_write_sized(m.current_operand, m.field_size, 0);
    m.flag_c = FLAG_CLEAR;
    m.flag_n = FLAG_CLEAR;
    m.flag_z = FLAG_SET;
}

void vm_op_neg() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low);
    vm_decode_operand();
    const uint32_t r = (0u - vm_read_sized(m.current_operand, m.field_size)) & SIZE_MASK[m.field_size];
    vm_write_sized(m.current_operand, m.field_size, r);
    m.flag_c = vm_flag(r != 0);
    m.flag_v = FLAG_CLEAR;
    vm_set_nz();
}

void vm_op_not() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low);
    vm_decode_operand();
    std::memset(m.scratch, 0xFF, sizeof m.scratch);
    m.second_operand = m.scratch;
    vm_eor();
}

void vm_op_tst() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low);
    vm_decode_operand();
    m.flag_c = FLAG_CLEAR;
    m.flag_v = FLAG_CLEAR;
    vm_set_nz();
}

// ADDQ and SUBQ: q from bits 9-11 (0 means 8), read from scratch at the operand size.
namespace {

void decode_quick() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low);
    vm_decode_operand();
    m.address_destination = vm_flag(m.field_mode == 1);
    const uint8_t q = (m.opcode_high >> 1) & 7;
    write_be32(m.scratch, q == 0 ? 8 : q);
    m.second_operand = vm_sized_pointer(m.scratch, m.field_size);
}

}  // namespace

void vm_op_addq() {
    decode_quick();
    vm_add();
}

void vm_op_subq() {
    decode_quick();
    vm_sub();
}

// Register and memory forms.
void vm_op_or() {
    decode_register_and_operand();
    vm_or();
}

void vm_op_sub() {
    machine.address_destination = FLAG_CLEAR;
    decode_register_and_operand();
    vm_sub();
}

void vm_op_cmp() {
    decode_register_and_operand();
    vm_cmp();
}

void vm_op_eor() {
    decode_register_and_operand();
    vm_eor();
}

void vm_op_and() {
    decode_register_and_operand();
    vm_and();
}

void vm_op_add() {
    machine.address_destination = FLAG_CLEAR;
    decode_register_and_operand();
    vm_add();
}

// Address forms. ADDA and SUBA change the whole register and no flag; CMPA.W
// compares only the register's low word, with no sign extension.
void vm_op_adda() {
    machine.address_destination = FLAG_CLEAR;
    decode_address_form(true);
    vm_add_address();
}

void vm_op_suba() {
    machine.address_destination = FLAG_CLEAR;
    decode_address_form(true);
    vm_sub_address();
}

void vm_op_cmpa() {
    decode_address_form(false);
    vm_cmp();
}
