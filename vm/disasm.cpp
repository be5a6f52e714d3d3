/*
 * Turns one machine instruction into text, taking its handler from the machine's own dispatch row
 * so that both agree on what an opcode is. vm_disasm reads the opcode through a Reader, finds the
 * handler in HANDLER_FORMS and has instruction_text lay out the operands. The Reader is the shared
 * state: each extension word moves its pc on, so operands must be read in the order they are
 * stored, and the final pc gives the instruction's size. Notes, the service number and the
 * cut-short mark gather there too and are copied to the result at the end.
 */
#include "vm/disasm.h"

#include <cstdio>

#include "vm/dispatch.h"

namespace {

// How the operands of each handler's opcodes are laid out. The handler comes
// from the machine's own dispatch list; a handler missing here is one that
// does nothing but report, which is how unsupported words are run.
enum class Form {
    ccr_immediate,
    immediate,
    bit_immediate,
    bit_register,
    move_byte,
    move_word,
    move_long,
    unary,
    move_to_ccr,
    swap,
    ext_word,
    ext_long,
    pea,
    // Store and load are separate forms because they read the register mask in opposite bit
    // orders.
    movem_store,
    movem_load,
    rts,
    nop,
    jmp,
    jsr,
    lea,
    dbcc,
    scc,
    addq,
    subq,
    end_of_game,
    bra,
    bsr,
    bcc,
    moveq,
    register_arithmetic,
    address_arithmetic,
    service,
    shift,
    exg_data,
    exg_address,
    exg_data_address,
    line_f,
};

// Ties a handler's address to its operand layout. The mnemonic is a whole name, a stem completed
// with a condition ("db" and "ne" give "dbne"), or empty where the layout's case supplies the name
// itself.
struct HandlerForm {
    VmInstruction instruction;
    Form form;
    const char* mnemonic;
};

// Handlers are matched by address and not called here. A handler added to the machine needs a row
// too, or its opcodes are printed as unsupported words. The three moves have separate rows because
// bits 6 and 7 of a move belong to the destination mode and do not give the size.
const HandlerForm HANDLER_FORMS[] = {
    {vm_op_ori_ccr, Form::ccr_immediate, "ori"},
    {vm_op_andi_ccr, Form::ccr_immediate, "andi"},
    {vm_op_eori_ccr, Form::ccr_immediate, "eori"},
    {vm_op_ori, Form::immediate, "ori"},
    {vm_op_andi, Form::immediate, "andi"},
    {vm_op_subi, Form::immediate, "subi"},
    {vm_op_addi, Form::immediate, "addi"},
    {vm_op_eori, Form::immediate, "eori"},
    {vm_op_cmpi, Form::immediate, "cmpi"},
    {vm_op_bit_immediate, Form::bit_immediate, ""},
    {vm_op_bit_register, Form::bit_register, ""},
    {vm_op_move<SIZE_BYTE>, Form::move_byte, "move"},
    {vm_op_move<SIZE_WORD>, Form::move_word, "move"},
    {vm_op_move<SIZE_LONG>, Form::move_long, "move"},
    {vm_op_clr, Form::unary, "clr"},
    {vm_op_neg, Form::unary, "neg"},
    {vm_op_not, Form::unary, "not"},
    {vm_op_tst, Form::unary, "tst"},
    {vm_op_move_to_ccr, Form::move_to_ccr, "move"},
    {vm_op_swap, Form::swap, "swap"},
    {vm_op_ext_word, Form::ext_word, "ext.w"},
    {vm_op_ext_long, Form::ext_long, "ext.l"},
    {vm_op_pea, Form::pea, "pea"},
    {vm_op_movem_store, Form::movem_store, "movem"},
    {vm_op_movem_load, Form::movem_load, "movem"},
    {vm_op_rts, Form::rts, "rts"},
    {vm_op_nop, Form::nop, "nop"},
    {vm_op_jmp, Form::jmp, "jmp"},
    {vm_op_jsr, Form::jsr, "jsr"},
    {vm_op_lea, Form::lea, "lea"},
    {vm_op_dbcc, Form::dbcc, "db"},
    {vm_op_scc, Form::scc, "s"},
    {vm_op_addq, Form::addq, "addq"},
    {vm_op_subq, Form::subq, "subq"},
    {vm_op_end_of_game, Form::end_of_game, "bra.s"},
    {vm_op_bra, Form::bra, "bra"},
    {vm_op_bsr, Form::bsr, "bsr"},
    {vm_op_bcc, Form::bcc, "b"},
    {vm_op_moveq, Form::moveq, "moveq"},
    {vm_op_or, Form::register_arithmetic, "or"},
    {vm_op_sub, Form::register_arithmetic, "sub"},
    {vm_op_and, Form::register_arithmetic, "and"},
    {vm_op_add, Form::register_arithmetic, "add"},
    {vm_op_cmp, Form::register_arithmetic, "cmp"},
    {vm_op_eor, Form::register_arithmetic, "eor"},
    {vm_op_suba, Form::address_arithmetic, "suba"},
    {vm_op_adda, Form::address_arithmetic, "adda"},
    {vm_op_cmpa, Form::address_arithmetic, "cmpa"},
    {vm_op_service_trap, Form::service, ""},
    {vm_op_shift, Form::shift, ""},
    {vm_op_exg_data, Form::exg_data, "exg"},
    {vm_op_exg_address, Form::exg_address, "exg"},
    {vm_op_exg_data_address, Form::exg_data_address, "exg"},
    {vm_op_line_f, Form::line_f, ""},
};

// Indexed by the low four bits of the opcode's high byte, in the order of the cases in
// vm_test_condition.
const char* const CONDITIONS[16] = {"t",  "f",  "hi", "ls", "cc", "cs", "ne", "eq",
                                    "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"};
// Indexed by size code. Code 3 names no size; its entry keeps such an opcode printable without
// reading past the array.
const char* const SIZE_SUFFIX[4] = {".b", ".w", ".l", ".?"};

// `pattern` must take exactly one long. The longest text made here, "0x" and the hex digits of a
// long, fits the buffer.
std::string format(const char* pattern, long value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Small numbers in decimal, others in hexadecimal, as an author writes them.
std::string number(int64_t value) {
    // 9 gives "9", 10 gives "0xA" and -16 gives "-0x10". The 64-bit parameter keeps an unsigned
    // operand such as 0xFFFFFFFF positive.
    if (value > -10 && value < 10) return format("%ld", static_cast<long>(value));
    // %lX would print a negative value as its two's complement, so the sign is written apart.
    if (value < 0) return "-" + format("0x%lX", static_cast<long>(-value));
    return format("0x%lX", static_cast<long>(value));
}

// The cast keeps the low eight bits and extends their sign: 0xFE and 0x12FE both give -2.
int32_t signed_byte(uint32_t value) { return static_cast<int8_t>(value); }
int32_t signed_word(uint32_t value) { return static_cast<int16_t>(value); }

// A cursor over the code, with what decoding learns on the way. `address` stays at the opcode
// while `pc` moves on; both index `code` directly, so `code` must begin at address 0. The order of
// the fields matters to the positional initialiser in vm_disasm.
struct Reader {
    const uint8_t* code;
    uint32_t size;
    uint32_t address;
    uint8_t version;
    const VmDisasmNames* names;
    uint32_t pc;  // the next extension word
    bool cut_short = false;
    std::string comment;
    int16_t service = -1;

    // Takes the next big-endian word. Past the end it reads nothing and yields 0, yet pc still
    // advances, so decoding runs to its normal finish and vm_disasm trims the size afterwards.
    uint16_t word() {
        uint32_t at = pc;
        pc += 2;
        // Widened to 64 bits so that a pc near the top of the 32-bit range cannot wrap round and
        // pass the test.
        if (uint64_t{at} + 2 > size) {
            cut_short = true;
            return 0;
        }
        return static_cast<uint16_t>(code[at] << 8 | code[at + 1]);
    }
    uint32_t longword() {
        // The high half is read in a statement of its own, since two word() calls in one
        // expression would have no fixed order.
        uint32_t high = word();
        return high << 16 | word();
    }

    // `names` may be null, and its label function may return null for an address without a name;
    // both cases fall back to at least four hex digits.
    std::string target(uint32_t value) const {
        if (names) {
            if (const char* label = names->label(names->context, value)) return label;
        }
        return format("0x%04lX", static_cast<long>(value));
    }

    void note(const std::string& text) { comment += (comment.empty() ? "" : "; ") + text; }

    // A byte immediate still takes a whole extension word, of which the low byte counts: 0x1234
    // prints as #0x34.
    std::string immediate(uint8_t size) {
        if (size == SIZE_LONG) return "#" + number(longword());
        uint32_t value = word();
        return "#" + number(size == SIZE_BYTE ? value & 0xFF : value);
    }

    // The top four bits of the extension pick the index register, bit 11 its width, and the low
    // byte is a signed displacement. With base a0, 0x1804 gives "(4,a0,d1.l)".
    std::string brief(const std::string& base) {
        uint16_t extension = word();
        uint32_t index = extension >> 12;
        std::string reg = (index < 8 ? "d" : "a") + std::to_string(index & 7) + ((extension & 0x800) ? ".l" : ".w");
        return "(" + number(signed_byte(extension)) + "," + base + "," + reg + ")";
    }

    // The operand that mode and register describe, reading its extension words.
    std::string operand(uint8_t mode, uint8_t reg, uint8_t size) {
        std::string a = "a" + std::to_string(reg);
        switch (mode) {
            case 0: return "d" + std::to_string(reg);
            case 1: return a;
            case 2: return "(" + a + ")";
            case 3: return "(" + a + ")+";
            case 4: return "-(" + a + ")";
            case 5: return number(signed_word(word())) + "(" + a + ")";
            case 6: return brief(a);
            default: break;
        }
        // In mode 7 the register field selects a further mode instead of a register.
        switch (reg) {
            case 0: return "(" + target(word()) + ").w";
            case 1: return "(" + target(longword()) + ").l";
            case 2: {
                // Saved before word() moves pc: the displacement counts from its own extension
                // word, not from the one after it.
                uint32_t base = pc;
                return target(base + signed_word(word())) + "(pc)";
            }
            case 3: return brief("pc");
            case 4: return immediate(size);
            default:
                note("no such addressing mode: the last memory operand's address is used again");
                return "<mode 7." + std::to_string(reg) + ">";
        }
    }
    std::string operand(uint8_t field, uint8_t size) { return operand((field >> 3) & 7, field & 7, size); }

    // An 8-bit displacement, or 0 and a 16-bit one after the opcode, from the word after the opcode.
    std::string branch_target(uint8_t displacement, const char* mnemonic, std::string& text) {
        // Both sizes count from here. At address 0x100 a displacement of 6 gives 0x108. Just 0
        // selects the 16-bit form; 0xFF is an ordinary byte displacement of -1.
        uint32_t base = address + 2;
        if (displacement != 0) {
            text = std::string(mnemonic) + ".s";
            return target(base + signed_byte(displacement));
        }
        text = std::string(mnemonic) + ".w";
        return target(base + signed_word(word()));
    }
};

// Registers in the order D0-D7, A0-A7; a store takes register 15 - n for mask bit n.
std::string register_list(uint16_t mask, bool reversed) {
    std::string list;
    for (int reg = 0; reg < 16; ++reg) {
        // Mask 0x0003 is "d0/d1" for a load but "a6/a7" for a store. Looping over registers
        // instead of bits keeps the printed order the same for both.
        int bit = reversed ? 15 - reg : reg;
        if (!(mask & (1u << bit))) continue;
        if (!list.empty()) list += "/";
        list += (reg < 8 ? "d" : "a") + std::to_string(reg & 7);
    }
    return list.empty() ? "#0" : list;
}

std::string pad(const std::string& mnemonic) {
    // Operands start at column 8, or after one space when the mnemonic fills that width, so the
    // two never run together.
    return mnemonic.size() >= 8 ? mnemonic + " " : mnemonic + std::string(8 - mnemonic.size(), ' ');
}

// Leaves the number in the Reader, from where it reaches the result; for other instructions that
// field stays -1. The parameter hides the number() helper, and the text is decimal throughout.
std::string service_text(Reader& r, uint8_t number) {
    r.service = number;
    return pad("service") + std::to_string(number);
}

std::string line_f_text(Reader& r, uint8_t high, uint8_t low) {
    // The low eleven bits of the opcode. For 0xFA05 that is 0x205, printed as 517; from version 2
    // on, bit 11, which is set there, means a jump instead of a call.
    uint32_t k = (high & 0x07u) << 8 | low;
    if (r.version == 0) {
        r.note("line F: prints the character in D1.b");
        return "line-f";
    }
    if (r.version == 1) {
        r.note("line F: calls the routine that service 253 set");
        return pad("line-f") + std::to_string(k);
    }
    r.note(std::string("line F: below the limit service 253 set, calls its routine; else ") +
           ((high & 0x08) ? "jumps through" : "calls through") + " table entry " + std::to_string(k));
    return pad("line-f") + std::to_string(k);
}

// The text of one instruction whose handler runs it, operands read from r.
std::string instruction_text(Reader& r, const HandlerForm& f, uint8_t high, uint8_t low) {
    // These fields have fixed places in the opcode, so they are cut out once, and each case uses
    // just those its layout has. For 0xD150, size is 1 and reg is 0.
    const std::string mnemonic = f.mnemonic;
    const uint8_t size = (low >> 6) & 3;
    const uint8_t reg = (high >> 1) & 7;
    const std::string dn = "d" + std::to_string(reg);
    const std::string an = "a" + std::to_string(reg);
    const bool compact = high >= 0xA2 && high <= 0xAB;
    if (compact) r.note("compact form");
    switch (f.form) {
        case Form::ccr_immediate: {
            // Only the low byte is printed, in the SR form too, because the handler ignores the
            // system byte.
            uint16_t value = r.word();
            return pad(mnemonic) + "#" + number(value & 0xFF) + (low & 0x40 ? ",sr" : ",ccr");
        }
        case Form::immediate: {
            // The immediate is stored ahead of the operand's extension words. It is read in its
            // own statement because "+" does not fix which side is evaluated first. Size 3 still
            // takes one word.
            std::string source = r.immediate(size == 3 ? uint8_t{SIZE_WORD} : size);
            return pad(mnemonic + SIZE_SUFFIX[size]) + source + "," + r.operand(low, size);
        }
        case Form::bit_immediate: {
            // The two size bits choose the operation here, so the operand is read as a byte.
            static const char* const ops[4] = {"btst", "bchg", "bclr", "bset"};
            uint16_t bit = r.word();
            return pad(ops[size]) + "#" + number(bit & 0xFF) + "," + r.operand(low, SIZE_BYTE);
        }
        case Form::bit_register: {
            static const char* const ops[4] = {"btst", "bchg", "bclr", "bset"};
            return pad(ops[size]) + dn + "," + r.operand(low, SIZE_BYTE);
        }
        case Form::move_byte:
        case Form::move_word:
        case Form::move_long: {
            uint8_t move_size = f.form == Form::move_byte ? SIZE_BYTE : f.form == Form::move_word ? SIZE_WORD : SIZE_LONG;
            // The source's extension words come before the destination's, so it has to be read
            // first.
            std::string source = r.operand(low, move_size);
            // The destination field is the other way round from the source: register in bits 9 to
            // 11, mode in bits 6 to 8. Opcode 0x2F00 gives mode 4 and register 7, a move.l from d0
            // to -(a7).
            uint8_t mode = static_cast<uint8_t>((high & 1) << 2 | low >> 6);
            std::string name = mode == 1 ? "movea" : "move";
            return pad(name + SIZE_SUFFIX[move_size]) + source + "," + r.operand(mode, reg, move_size);
        }
        case Form::unary: return pad(mnemonic + SIZE_SUFFIX[size]) + r.operand(low, size);
        case Form::move_to_ccr: return pad("move.w") + r.operand(low, SIZE_WORD) + ",ccr";
        case Form::swap:
        case Form::ext_word:
        case Form::ext_long: return pad(mnemonic) + "d" + std::to_string(low & 7);
        case Form::pea:
        case Form::jmp:
        case Form::jsr: return pad(mnemonic) + r.operand(low, SIZE_LONG);
        case Form::lea: return pad(mnemonic) + r.operand(low, SIZE_LONG) + "," + an;
        case Form::movem_store:
        case Form::movem_load: {
            // L + 0xC0 gives the size: 0x80-0xBF words, 0xC0-0xFF longs, others nothing.
            uint8_t movem_size = static_cast<uint8_t>(((low + 0xC0) >> 6) & 3);
            uint16_t mask = r.word();
            bool store = f.form == Form::movem_store;
            // The operand is decoded again for each register, with its extension words.
            uint32_t first = r.pc;
            std::string where = r.operand(low, movem_size);
            uint32_t extension = r.pc - first;
            int count = 0;
            for (int bit = 0; bit < 16; ++bit) count += (mask >> bit) & 1;
            // With three registers and a 16-bit displacement, extension is 2 and pc moves 4
            // further, which makes the instruction 10 bytes long.
            if (count > 1) r.pc += extension * static_cast<uint32_t>(count - 1);
            // An empty mask decodes no operand, so the words read for the text are given back and
            // the instruction ends after its mask.
            if (count == 0) r.pc = first;
            if (movem_size < SIZE_WORD || movem_size == 3) r.note("this size moves nothing");
            if (store) r.note("mask bit n stores register 15 - n");
            std::string list = register_list(mask, store);
            return pad(mnemonic + SIZE_SUFFIX[movem_size]) + (store ? list + "," + where : where + "," + list);
        }
        case Form::rts:
        case Form::nop: return mnemonic;
        case Form::dbcc: {
            // The displacement counts from the word after the opcode, where pc stands until word()
            // moves it.
            uint32_t base = r.pc;
            std::string to = r.target(base + signed_word(r.word()));
            return pad(mnemonic + CONDITIONS[high & 15]) + "d" + std::to_string(low & 7) + "," + to;
        }
        case Form::scc: return pad(mnemonic + CONDITIONS[high & 15]) + r.operand(low, SIZE_BYTE);
        case Form::addq:
        case Form::subq:
            // A count field of 0 stands for 8: 0x5048 is addq.w #8,a0.
            return pad(mnemonic + SIZE_SUFFIX[size]) + "#" + std::to_string(reg == 0 ? 8 : reg) + "," +
                   r.operand(low, size);
        case Form::end_of_game:
            r.note("a branch to itself: the game ends");
            // The target is the instruction's own address, so no displacement is decoded.
            return pad(mnemonic) + r.target(r.address);
        case Form::bra:
        case Form::bsr:
        case Form::bcc: {
            std::string name;
            std::string base = f.form == Form::bcc ? mnemonic + CONDITIONS[high & 15] : mnemonic;
            std::string to = r.branch_target(low, base.c_str(), name);
            return pad(name) + to;
        }
        // The byte is sign-extended, so 0x70FF prints #-1.
        case Form::moveq: return pad(mnemonic) + "#" + number(signed_byte(low)) + "," + dn;
        case Form::register_arithmetic: {
            std::string ea = r.operand(low, size);
            // Bit 8 makes the memory operand the destination: 0xD150 is add.w d0,(a0) and 0xD050
            // is add.w (a0),d0. A compare stores no result and keeps one operand order.
            bool to_memory = (high & 1) && mnemonic != "cmp";
            return pad(mnemonic + SIZE_SUFFIX[size]) + (to_memory ? dn + "," + ea : ea + "," + dn);
        }
        case Form::address_arithmetic: {
            // Bit 8 gives the size here: 0xD0C0 is adda.w and 0xD1C0 is adda.l.
            uint8_t address_size = (high & 1) ? SIZE_LONG : SIZE_WORD;
            return pad(mnemonic + SIZE_SUFFIX[address_size]) + r.operand(low, address_size) + "," + an;
        }
        case Form::service: return service_text(r, low);
        case Form::shift: {
            static const char* const types[4] = {"as", "ls", "rox", "ro"};
            std::string direction = (high & 1) ? "l" : "r";
            // Size bits of 3 mark the memory form, which keeps its shift type in bits 9 and 10,
            // where the register form has its count.
            if (low >= 0xC0) {
                r.note("shifts the long at the address by one");
                return pad(types[(high >> 1) & 3] + direction + ".l") + r.operand(low & 0x3F, SIZE_LONG);
            }
            // Bit 5 makes the count a data register; otherwise it is a literal, with 0 standing
            // for 8. 0xE388 gives lsl.l #1,d0.
            std::string count = (low & 0x20) ? dn : "#" + std::to_string(reg == 0 ? 8 : reg);
            const uint8_t type = (low >> 3) & 3;
            if (type == 0 || type == 2) r.note("no X flag: shifts in zeros");
            return pad(types[type] + direction + SIZE_SUFFIX[size]) + count + ",d" + std::to_string(low & 7);
        }
        case Form::exg_data: return pad(mnemonic) + dn + ",d" + std::to_string(low & 7);
        case Form::exg_address: return pad(mnemonic) + an + ",a" + std::to_string(low & 7);
        case Form::exg_data_address: return pad(mnemonic) + dn + ",a" + std::to_string(low & 7);
        case Form::line_f: return line_f_text(r, high, low);
    }
    return "";
}

}  // namespace

// The returned size is at least 1, so a caller adding it to `address` moves forward each time. An
// address at or past the end also gives a one-byte dc.b, shown as 0x00, so the caller has to bound
// its own loop.
DisasmInstruction vm_disasm(const uint8_t* code, uint32_t size, uint32_t address, uint8_t version,
                            const VmDisasmNames* names) {
    DisasmInstruction out;
    if (uint64_t{address} + 2 > size) {  // an odd last byte
        out.size = 1;
        out.text = pad("dc.b") + format("0x%02lX", address < size ? code[address] : 0);
        return out;
    }
    Reader r{code, size, address, version, names, address, false, {}, -1};
    uint16_t opcode = r.word();
    const uint8_t high = opcode >> 8, low = opcode & 0xFF;
    const DispatchRow& row = *vm_dispatch_row(opcode);
    const HandlerForm* form = nullptr;
    // Each handler has a single row, so running on after a match changes nothing.
    for (const HandlerForm& f : HANDLER_FORMS)
        if (f.instruction == row.instruction) form = &f;
    if (form) {
        out.text = instruction_text(r, *form, high, low);
    } else {
        // Just the opcode word is consumed, for a size of 2, so a listing resumes at the word the
        // machine would run next.
        out.text = pad("dc.w") + format("0x%04lX", opcode);
        r.note(std::string("unsupported (") + row.meaning + "): reported, and the next word runs");
    }
    out.comment = r.comment;
    out.cut_short = r.cut_short;
    out.service = r.service;
    // Words missing past the end were counted as well: a 6-byte instruction with 4 bytes left gets
    // 6 here and is then trimmed to 4.
    out.size = r.pc - address;
    if (uint64_t{address} + out.size > size) out.size = size - address;
    return out;
}
