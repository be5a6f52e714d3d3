#pragma once
// The instruction map. H is the opcode's high byte, L its low byte. Rows are
// tried in the order written; the first row whose test on H and test on L both
// hold selects the instruction, so a row written after others for the same H
// means "otherwise". Every one of the 65536 opcode words selects exactly one
// row. This list is the only place where the map is written; the table of
// forms that vm_step indexes is generated from it when the program starts
// (step.cpp), each opcode getting the form its instruction gives for it.
//
// Encodings that a 68000 gives another meaning but that fall into a row are run
// as that row says: 0x0E00-0x0EFF are bit operations with D7, MOVEP encodings
// are register bit operations on an address register, NBCD takes the MOVEM
// store path, ILLEGAL (0x4AFC) reports TAS, ADDX/SUBX/CMPM/ABCD are ADD, SUB,
// EOR and AND, and MOVEQ ignores bit 8. H 0xA2-0xAB are compact forms of RTS,
// BSR, TST and MOVEM.
#include <cstdint>

#include "vm/instructions.h"

enum HighParity : uint8_t { ANY_H, EVEN_H, ODD_H };

struct HighTest {
    uint8_t first, last;
    HighParity parity;
};

// Holds when (L & mask) == value and min <= L <= max.
struct LowTest {
    uint8_t mask, value, min, max;
};

struct DispatchRow {
    HighTest high;
    LowTest low;
    VmInstruction instruction;
    const char* meaning;
};

constexpr HighTest high_is(uint8_t h) { return {h, h, ANY_H}; }
constexpr HighTest high_range(uint8_t first, uint8_t last) { return {first, last, ANY_H}; }
constexpr HighTest high_even(uint8_t first, uint8_t last) { return {first, last, EVEN_H}; }
constexpr HighTest high_odd(uint8_t first, uint8_t last) { return {first, last, ODD_H}; }

constexpr LowTest any_low() { return {0, 0, 0x00, 0xFF}; }
constexpr LowTest low_is(uint8_t l) { return {0xFF, l, 0x00, 0xFF}; }
constexpr LowTest low_masked(uint8_t mask, uint8_t value) { return {mask, value, 0x00, 0xFF}; }
constexpr LowTest low_from(uint8_t min) { return {0, 0, min, 0xFF}; }
constexpr LowTest low_below(uint8_t limit) { return {0, 0, 0x00, static_cast<uint8_t>(limit - 1)}; }
constexpr LowTest ccr_form() { return low_masked(0xBF, 0x3C); }  // 0x3C (CCR) or 0x7C (SR)

constexpr bool high_matches(const HighTest& test, uint8_t h) {
    if (h < test.first || h > test.last) return false;
    if (test.parity == EVEN_H) return !(h & 1);
    if (test.parity == ODD_H) return h & 1;
    return true;
}

constexpr bool low_matches(const LowTest& test, uint8_t l) {
    return (l & test.mask) == test.value && l >= test.min && l <= test.max;
}

// clang-format off
inline constexpr DispatchRow DISPATCH_ROWS[] = {
    // H                         L                          instruction             meaning
    {high_is(0x00),              ccr_form(),                vm_op_ori_ccr,          "ORI to CCR/SR: set the flags named by the immediate"},
    {high_is(0x00),              any_low(),                 vm_op_ori,              "ORI #imm,<ea>"},
    {high_is(0x02),              ccr_form(),                vm_op_andi_ccr,         "ANDI to CCR/SR: clear the flags not named by the immediate"},
    {high_is(0x02),              any_low(),                 vm_op_andi,             "ANDI #imm,<ea>"},
    {high_is(0x04),              any_low(),                 vm_op_subi,             "SUBI #imm,<ea>"},
    {high_is(0x06),              any_low(),                 vm_op_addi,             "ADDI #imm,<ea>"},
    {high_is(0x08),              any_low(),                 vm_op_bit_immediate,    "BTST/BCHG/BCLR/BSET #n,<ea>"},
    {high_is(0x0A),              ccr_form(),                vm_op_eori_ccr,         "EORI to CCR/SR: invert the flags named by the immediate"},
    {high_is(0x0A),              any_low(),                 vm_op_eori,             "EORI #imm,<ea>"},
    {high_is(0x0C),              any_low(),                 vm_op_cmpi,             "CMPI #imm,<ea>"},
    {high_is(0x0E),              any_low(),                 vm_op_bit_register,     "BTST/BCHG/BCLR/BSET D7,<ea>"},
    {high_odd(0x01, 0x0F),       any_low(),                 vm_op_bit_register,     "BTST/BCHG/BCLR/BSET Dn,<ea>, n from bits 9-11"},
    {high_range(0x10, 0x1F),     any_low(),                 vm_op_move<SIZE_BYTE>,  "MOVE.B <ea>,<ea>"},
    {high_range(0x20, 0x2F),     any_low(),                 vm_op_move<SIZE_LONG>,  "MOVE.L <ea>,<ea>, address registers too"},
    {high_range(0x30, 0x3F),     any_low(),                 vm_op_move<SIZE_WORD>,  "MOVE.W <ea>,<ea>, address registers too"},
    {high_is(0x40),              any_low(),                 vm_op_unsupported<"unimplemented instructions NEGX and MOVE SR,xx">, "NEGX, MOVE from SR"},
    {high_is(0x42),              low_from(0xC0),            vm_op_unsupported<"unimplemented instruction MOVE CCR,xx">, "MOVE from CCR"},
    {high_is(0x42),              any_low(),                 vm_op_clr,              "CLR <ea>"},
    {high_is(0x44),              low_from(0xC0),            vm_op_move_to_ccr,      "MOVE <ea>,CCR"},
    {high_is(0x44),              any_low(),                 vm_op_neg,              "NEG <ea>"},
    {high_is(0x46),              low_from(0xC0),            vm_op_unsupported<"unimplemented instruction MOVE xx,SR">, "MOVE to SR"},
    {high_is(0x46),              any_low(),                 vm_op_not,              "NOT <ea>"},
    {high_is(0x48),              low_masked(0xF8, 0x40),    vm_op_swap,             "SWAP Dn"},
    {high_is(0x48),              low_masked(0xF8, 0x80),    vm_op_ext_word,         "EXT.W Dn"},
    {high_is(0x48),              low_masked(0xF8, 0xC0),    vm_op_ext_long,         "EXT.L Dn"},
    {high_is(0x48),              low_masked(0xC0, 0x40),    vm_op_pea,              "PEA <ea>"},
    {high_is(0x48),              any_low(),                 vm_op_movem_store,      "MOVEM registers,<ea> (NBCD encodings too)"},
    {high_is(0x4A),              low_from(0xC0),            vm_op_unsupported<"unimplemented instruction TAS">, "TAS, ILLEGAL"},
    {high_is(0x4A),              any_low(),                 vm_op_tst,              "TST <ea>"},
    {high_is(0x4C),              any_low(),                 vm_op_movem_load,       "MOVEM <ea>,registers"},
    {high_is(0x4E),              low_is(0x75),              vm_op_rts,              "RTS"},
    {high_is(0x4E),              low_is(0x71),              vm_op_nop,              "NOP"},
    {high_is(0x4E),              low_from(0xC0),            vm_op_jmp,              "JMP <ea>"},
    {high_is(0x4E),              low_masked(0xC0, 0x80),    vm_op_jsr,              "JSR <ea>"},
    {high_is(0x4E),              any_low(),                 vm_op_unsupported<"unimplemented instructions 0x4EXX">, "TRAP, LINK, UNLK, MOVE USP, RESET, STOP, RTE, TRAPV, RTR"},
    {high_odd(0x41, 0x4F),       low_from(0xC0),            vm_op_lea,              "LEA <ea>,An"},
    {high_odd(0x41, 0x4F),       any_low(),                 vm_op_unsupported<"unimplemented instruction CHK">, "CHK"},
    {high_range(0x50, 0x5F),     low_masked(0xF8, 0xC8),    vm_op_dbcc,             "DBcc Dn,label"},
    {high_range(0x50, 0x5F),     low_from(0xC0),            vm_op_scc,              "Scc <ea>"},
    {high_even(0x50, 0x5F),      any_low(),                 vm_op_addq,             "ADDQ #q,<ea>"},
    {high_odd(0x50, 0x5F),       any_low(),                 vm_op_subq,             "SUBQ #q,<ea>"},
    {high_is(0x60),              low_is(0xFE),              vm_op_end_of_game,      "BRA to itself: the game is over; flush, stop, then branch"},
    {high_is(0x60),              any_low(),                 vm_op_bra,              "BRA label"},
    {high_is(0x61),              any_low(),                 vm_op_bsr,              "BSR label"},
    {high_range(0x62, 0x6F),     any_low(),                 vm_op_bcc,              "Bcc label"},
    {high_range(0x70, 0x7F),     any_low(),                 vm_op_moveq,            "MOVEQ #d8,Dn"},
    {high_range(0x80, 0x8F),     low_from(0xC0),            vm_op_unsupported<"unimplemented instructions DIVS and DIVU">, "DIVU, DIVS"},
    {high_odd(0x81, 0x8F),       low_below(0x10),           vm_op_unsupported<"unimplemented instruction SBCD">, "SBCD"},
    {high_range(0x80, 0x8F),     any_low(),                 vm_op_or,               "OR <ea>,Dn and OR Dn,<ea>"},
    {high_range(0x90, 0x9F),     low_from(0xC0),            vm_op_suba,             "SUBA <ea>,An"},
    {high_range(0x90, 0x9F),     any_low(),                 vm_op_sub,              "SUB <ea>,Dn and SUB Dn,<ea>"},
    {high_range(0xA0, 0xA1),     any_low(),                 vm_op_service_trap,     "service trap, number in L"},
    {high_range(0xA2, 0xA3),     any_low(),                 vm_op_rts,              "compact RTS"},
    {high_range(0xA4, 0xA5),     any_low(),                 vm_op_bsr,              "compact BSR, displacement in L"},
    {high_range(0xA6, 0xA7),     low_from(0xC0),            vm_op_unsupported<"unimplemented instructions LINE_A #$6C0-#$6FF">, "unused compact forms"},
    {high_range(0xA6, 0xA7),     any_low(),                 vm_op_tst,              "compact TST <ea>"},
    {high_range(0xA8, 0xA9),     any_low(),                 vm_op_movem_store,      "compact MOVEM registers,<ea>"},
    {high_range(0xAA, 0xAB),     any_low(),                 vm_op_movem_load,       "compact MOVEM <ea>,registers"},
    {high_range(0xAC, 0xAF),     any_low(),                 vm_op_service_trap,     "service trap, number in L"},
    {high_range(0xB0, 0xBF),     low_from(0xC0),            vm_op_cmpa,             "CMPA <ea>,An"},
    {high_even(0xB0, 0xBF),      any_low(),                 vm_op_cmp,              "CMP <ea>,Dn"},
    {high_odd(0xB0, 0xBF),       any_low(),                 vm_op_eor,              "EOR Dn,<ea> (CMPM encodings too)"},
    {high_even(0xC0, 0xCF),      low_from(0xC0),            vm_op_unsupported<"unimplemented instruction MULU">, "MULU"},
    {high_even(0xC0, 0xCF),      any_low(),                 vm_op_and,              "AND <ea>,Dn"},
    {high_odd(0xC0, 0xCF),       low_masked(0xF8, 0x40),    vm_op_exg_data,         "EXG Dx,Dy"},
    {high_odd(0xC0, 0xCF),       low_masked(0xF8, 0x48),    vm_op_exg_address,      "EXG Ax,Ay"},
    {high_odd(0xC0, 0xCF),       low_masked(0xF8, 0x88),    vm_op_exg_data_address, "EXG Dx,Ay"},
    {high_odd(0xC0, 0xCF),       low_from(0xC0),            vm_op_unsupported<"unimplemented instruction MULS">, "MULS"},
    {high_odd(0xC0, 0xCF),       any_low(),                 vm_op_and,              "AND Dn,<ea> (ABCD encodings too)"},
    {high_range(0xD0, 0xDF),     low_from(0xC0),            vm_op_adda,             "ADDA <ea>,An"},
    {high_range(0xD0, 0xDF),     any_low(),                 vm_op_add,              "ADD <ea>,Dn and ADD Dn,<ea>"},
    {high_range(0xE0, 0xEF),     any_low(),                 vm_op_shift,            "ASd, LSd, ROXd, ROd on Dn or on the long at <ea>"},
    {high_range(0xF0, 0xFF),     any_low(),                 vm_op_line_f,           "line F: output a character, or call or jump through the table"},
};
// clang-format on

inline constexpr size_t DISPATCH_ROW_COUNT = sizeof DISPATCH_ROWS / sizeof DISPATCH_ROWS[0];
static_assert(DISPATCH_ROW_COUNT < 256, "row numbers are stored in bytes");

// The row that an opcode word selects, or nullptr for a hole in the list (for
// tests and diagnostics).
const DispatchRow* vm_dispatch_row(uint16_t opcode);

// Whether the word is a service trap, by the list above.
bool vm_is_service_trap(uint16_t opcode);
