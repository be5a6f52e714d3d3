/*
 * Turns the state of a running game into one flat record of little-endian bytes and puts it back.
 * A turn goes through autosave_capture before the step, then autosave_take, which joins that
 * result with the newer undo snapshot and the console's text, then autosave_write. Going on runs
 * the other way: autosave_read decodes into a record of its own, and autosave_apply copies it into
 * the globals game, machine, game_services and game_filter before replaying the text. Encoder and
 * decoder must name the same fields in the same order, since the file carries no field tags.
 */
#include "shell/autosave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/file_open.h"
#include "game/host.h"
#include "game/image.h"
#include "game/services.h"
#include "shell/console.h"
#include "shell/saved_games.h"
#include "shell/sync.h"
#include "vm/machine.h"

namespace {

// The first files kept no pointers; a game resumed from one could not go on, so they are not read.
constexpr char MAGIC[8] = {'O', 'm', 'b', 'R', 's', 'm', '0', '2'};
// Counts the terminating zero, so the longest path kept is 1023 bytes; autosave_identify and
// autosave_decode both hold to it.
constexpr uint32_t PATH_LIMIT = 1024;
constexpr uint32_t MEMORY_LIMIT = 16u << 20;
constexpr uint32_t GAME_FILE_LIMIT = 64u << 20;

// Appends integers lowest byte first whatever the host's own order: u32(0x12345678) gives 78 56 34
// 12. The comma operator guarantees that the low half is pushed before the high one.
struct Writer {
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v) { u8(static_cast<uint8_t>(v)), u8(static_cast<uint8_t>(v >> 8)); }
    void u32(uint32_t v) { u16(static_cast<uint16_t>(v)), u16(static_cast<uint16_t>(v >> 16)); }
    void raw(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    void text(const std::vector<uint32_t>& t) {
        u16(static_cast<uint16_t>(t.size()));
        for (uint32_t c : t) u32(c);
    }
};

// Failure is sticky: once a read runs past the end, ok stays false and later reads yield zero
// without moving. The decoder can therefore read several fields in a row and test ok once
// afterwards.
struct Reader {
    const uint8_t* p;
    size_t left;
    bool ok = true;
    bool take(void* out, size_t size) {
        if (!ok || size > left) return ok = false;
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (size != 0) std::memcpy(out, p, size);
        p += size;
        left -= size;
        return true;
    }
    // Takes at most 4 bytes, the size of b. It folds from the last byte down, so 34 12 becomes
    // 0x12 and then 0x1234.
    uint32_t le(size_t size) {
        uint8_t b[4] = {};
        if (!take(b, size)) return 0;
        uint32_t v = 0;
        for (size_t k = size; k-- > 0;) v = (v << 8) | b[k];
        return v;
    }
    uint8_t u8() { return static_cast<uint8_t>(le(1)); }
    uint16_t u16() { return static_cast<uint16_t>(le(2)); }
    uint32_t u32() { return le(4); }
    bool text(std::vector<uint32_t>* t, uint32_t limit) {
        const uint16_t n = u16();
        // Both tests come before the resize, so a damaged count never allocates more than the
        // limit or more than the bytes left can fill.
        if (!ok || n > limit || static_cast<size_t>(n) * 4 > left) return ok = false;
        t->resize(n);
        for (uint32_t& c : *t) c = u32();
        return ok;
    }
};

// A file of exactly `limit` bytes is accepted. On a larger one reading stops before the excess is
// stored, and `out` is left holding the beginning.
bool read_file(const char* path, std::vector<uint8_t>* out, uint32_t limit) {
    std::FILE* file = open_regular_file_utf8(path);
    if (file == nullptr) return false;
    out->clear();
    uint8_t chunk[4096];
    size_t got;
    bool fits = true;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (out->size() + got > limit) {
            fits = false;
            break;
        }
        out->insert(out->end(), chunk, chunk + got);
    }
    std::fclose(file);
    return fits;
}

// wchar_t is 2 bytes on some platforms and 4 on others; widening to 32 bits gives the file one
// layout. A length of zero or less gives an empty text.
std::vector<uint32_t> wide_text(const wchar_t* text, int32_t length) {
    std::vector<uint32_t> out;
    for (int32_t k = 0; k < length; ++k) out.push_back(static_cast<uint32_t>(text[k]));
    return out;
}

// With `status` set, `line` is ignored and row 0 is copied. A negative count from the console
// becomes an empty text.
std::vector<uint32_t> copied_line(int32_t line, bool status) {
    wchar_t text[AUTOSAVE_LINE_LIMIT + 1];
    const int32_t n = status ? console_copy_row(0, text, AUTOSAVE_LINE_LIMIT + 1)
                             : console_copy_paragraph(line, text, AUTOSAVE_LINE_LIMIT + 1);
    return wide_text(text, std::clamp<int32_t>(n, 0, AUTOSAVE_LINE_LIMIT));
}

// The text goes back through the console as if printed, so it wraps and pages as usual.
uint8_t console_byte(uint32_t c) { return c < 256 && c != 10 && c != 13 ? static_cast<uint8_t>(c) : '?'; }

void replay_text(const AutosaveRecord& record) {
    for (uint32_t c : record.status)
        if (c != 10) console_status_char(console_byte(c));
    // Ends the status line, which stores it. This has to come before the rows are counted below,
    // because a status row in use takes one row from console_text_rows.
    console_status_char(10);
    // Fewer lines than a page, so that showing them again never holds the output.
    const size_t room = static_cast<size_t>(std::max(console_text_rows() - 1, 0));
    // Drops the oldest paragraphs: with 24 text rows, room is 23, so of 40 saved paragraphs the
    // first 17 are skipped.
    const size_t skip = record.lines.size() > room ? record.lines.size() - room : 0;
    for (size_t k = skip; k < record.lines.size(); ++k) {
        const std::vector<uint32_t>& line = record.lines[k];
        console_mark_seen();  // a paragraph of several rows holds nothing either
        // A paragraph ends with the character that ended it, which is not shown.
        for (size_t i = 0; i + 1 < line.size(); ++i) console_put_char(console_byte(line[i]));
        console_put_char(10);
    }
    // No 10 follows, so the unfinished line stays the console's current line and the game's next
    // output continues it.
    for (uint32_t c : record.partial) console_put_char(console_byte(c));
    console_mark_seen();
}

bool fits(const AutosaveGame& loaded, const AutosaveRecord& record) {
    if (!loaded.known || record.game_size != loaded.size || record.game_hash != loaded.hash) return false;
    // Together these bound the memcpy in autosave_apply: the record has exactly undo_size bytes,
    // and that many lie within game memory.
    if (record.memory.size() != game.undo_size || game.undo_size > game.memory_size) return false;
    if (record.pc >= game.memory_size || (record.pc & 1) != 0) return false;
    return true;
}

}  // namespace

bool autosave_apply(const AutosaveGame& loaded, const AutosaveRecord& record) {
    if (!fits(loaded, record)) return false;
    std::memcpy(game.memory, record.memory.data(), record.memory.size());
    std::memcpy(machine.data_regs, record.data_regs, sizeof machine.data_regs);
    std::memcpy(machine.address_regs, record.address_regs, sizeof machine.address_regs);
    machine.pc = record.pc;
    machine.instruction_count = record.instruction_count;
    // Any nonzero byte counts as set, so the machine gets one of its two flag values whatever the
    // file held.
    auto flag = [](uint8_t v) { return v != 0 ? FLAG_SET : FLAG_CLEAR; };
    machine.flag_c = flag(record.run.flags[0]);
    machine.flag_v = flag(record.run.flags[1]);
    machine.flag_z = flag(record.run.flags[2]);
    machine.flag_n = flag(record.run.flags[3]);
    const AutosavePointers& pointers = record.run.pointers;
    game_services.property_table_base = pointers.property_table_base;
    game_services.property_alias_table = pointers.property_alias_table;
    game_services.property_direct_limit = pointers.property_direct_limit;
    machine.line_f_call_address = pointers.line_f_call_address;
    machine.line_f_table_base = pointers.line_f_table_base;
    machine.line_f_direct_limit = pointers.line_f_direct_limit;
    game_filter = record.run.filter;
    replay_text(record);
    if (record.picture_mode != 0) host_show_picture(record.picture_number, record.picture_mode);
    return true;
}

// A change in the order or width of a field needs the same change in autosave_decode, and a new
// MAGIC so that files in the former layout are refused.
std::vector<uint8_t> autosave_encode(const AutosaveRecord& r) {
    Writer w;
    w.raw(MAGIC, sizeof MAGIC);
    w.u32(r.game_size);
    w.u32(r.game_hash);
    // The path goes out without its terminating zero, which the decoder adds again. An empty path
    // is written as length 0, and autosave_decode refuses that.
    const size_t path_length = r.game_path.empty() ? 0 : std::strlen(r.game_path.data());
    w.u16(static_cast<uint16_t>(path_length));
    w.raw(r.game_path.data(), path_length);
    w.u32(r.pc);
    w.u32(r.instruction_count);
    w.raw(r.data_regs, sizeof r.data_regs);
    w.raw(r.address_regs, sizeof r.address_regs);
    w.raw(r.run.flags, sizeof r.run.flags);
    const AutosavePointers& p = r.run.pointers;
    for (uint16_t v : {p.property_table_base, p.property_alias_table, p.property_direct_limit, p.line_f_call_address,
                       p.line_f_table_base, p.line_f_direct_limit})
        w.u16(v);
    const OutputFilter& f = r.run.filter;
    for (bool v : {f.capitalise_next, f.space_pending, f.skip_next}) w.u8(v ? 1 : 0);
    w.u8(f.last_char);
    w.u32(static_cast<uint32_t>(r.memory.size()));
    w.raw(r.memory.data(), r.memory.size());
    w.u8(r.picture_mode);
    w.u32(r.picture_number);
    w.text(r.status);
    w.u16(static_cast<uint16_t>(r.lines.size()));
    for (const auto& line : r.lines) w.text(line);
    w.text(r.partial);
    return w.bytes;
}

// Fills a local record and moves it to `out` only after the last check, so a refused file leaves
// the caller's record as it was.
bool autosave_decode(const uint8_t* bytes, size_t size, AutosaveRecord* out) {
    Reader r{bytes, size};
    AutosaveRecord record;
    char magic[sizeof MAGIC];
    if (!r.take(magic, sizeof magic) || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0) return false;
    record.game_size = r.u32();
    record.game_hash = r.u32();
    const uint16_t path_length = r.u16();
    if (!r.ok || path_length == 0 || path_length >= PATH_LIMIT) return false;
    record.game_path.assign(path_length + 1, 0);
    r.take(record.game_path.data(), path_length);
    // A zero inside the path would end it early for C string users. If the file was too short,
    // take copied nothing and the buffer is still all zeros, so this refuses that case too.
    if (std::memchr(record.game_path.data(), 0, path_length) != nullptr) return false;
    record.pc = r.u32();
    record.instruction_count = r.u32();
    r.take(record.data_regs, sizeof record.data_regs);
    r.take(record.address_regs, sizeof record.address_regs);
    r.take(record.run.flags, sizeof record.run.flags);
    AutosavePointers& p = record.run.pointers;
    for (uint16_t* v : {&p.property_table_base, &p.property_alias_table, &p.property_direct_limit,
                        &p.line_f_call_address, &p.line_f_table_base, &p.line_f_direct_limit})
        *v = r.u16();
    OutputFilter& f = record.run.filter;
    for (bool* v : {&f.capitalise_next, &f.space_pending, &f.skip_next}) *v = r.u8() != 0;
    f.last_char = r.u8();
    const uint32_t memory_size = r.u32();
    // r.ok also answers for the unchecked reads since the path: registers, flags, pointers and
    // filter. The size is compared with the bytes left before anything is allocated.
    if (!r.ok || memory_size > MEMORY_LIMIT || memory_size > r.left) return false;
    record.memory.resize(memory_size);
    r.take(record.memory.data(), memory_size);
    record.picture_mode = r.u8();
    record.picture_number = r.u32();
    if (!r.text(&record.status, STATUS_LINE_CHARS)) return false;
    const uint16_t line_count = r.u16();
    if (!r.ok || line_count > AUTOSAVE_TEXT_LINES) return false;
    record.lines.resize(line_count);
    for (auto& line : record.lines)
        if (!r.text(&line, AUTOSAVE_LINE_LIMIT)) return false;
    // Bytes left over after the last field mean that the layout was not the expected one, so they
    // are refused as well.
    if (!r.text(&record.partial, AUTOSAVE_LINE_LIMIT) || r.left != 0) return false;
    *out = std::move(record);
    return true;
}

// The flag order must match autosave_apply, which reads the array by index. Called after the step,
// this would pair later flags and filter state with the snapshot's registers.
AutosaveRunState autosave_capture() {
    AutosaveRunState run;
    run.flags[0] = machine.flag_c;
    run.flags[1] = machine.flag_v;
    run.flags[2] = machine.flag_z;
    run.flags[3] = machine.flag_n;
    run.pointers.property_table_base = game_services.property_table_base;
    run.pointers.property_alias_table = game_services.property_alias_table;
    run.pointers.property_direct_limit = game_services.property_direct_limit;
    run.pointers.line_f_call_address = machine.line_f_call_address;
    run.pointers.line_f_table_base = machine.line_f_table_base;
    run.pointers.line_f_direct_limit = machine.line_f_direct_limit;
    run.filter = game_filter;
    return run;
}

bool autosave_identify(const char* game_path, AutosaveGame* out) {
    *out = AutosaveGame{};
    if (game_path == nullptr || std::strlen(game_path) >= PATH_LIMIT) return false;
    const FileHash contents = saved_games_hash_file(game_path, GAME_FILE_LIMIT);
    if (!contents.whole) return false;
    out->known = true;
    // The cast loses nothing, as a whole file is at most GAME_FILE_LIMIT, 64 MiB.
    out->size = static_cast<uint32_t>(contents.size);
    out->hash = contents.hash;
    out->path = game_path;
    return true;
}

bool autosave_take(const AutosaveGame& loaded, const AutosaveRunState& before, uint8_t picture_mode,
                   uint32_t picture_number, AutosaveRecord* out) {
    if (!loaded.known || game.undo_memory[0] == nullptr || game.undo_size > game.memory_size) return false;
    // The snapshot just taken is the newer of the two.
    const uint8_t newer = game.undo_older ^ 1;
    const UndoRegisters& registers = game.undo_registers[newer];
    AutosaveRecord record;
    record.game_size = loaded.size;
    record.game_hash = loaded.hash;
    record.game_path.assign(loaded.path.begin(), loaded.path.end());
    record.game_path.push_back(0);
    record.pc = registers.pc;
    record.instruction_count = registers.instruction_count;
    std::memcpy(record.data_regs, registers.data_regs, sizeof record.data_regs);
    std::memcpy(record.address_regs, registers.address_regs, sizeof record.address_regs);
    record.run = before;
    record.memory.assign(game.undo_memory[newer], game.undo_memory[newer] + game.undo_size);
    record.picture_mode = picture_mode;
    record.picture_number = picture_number;
    record.status = copied_line(0, true);
    const int32_t committed = console_paragraphs_closed();
    // Keeps no more paragraphs than were closed, than the file may hold, or than there are text
    // rows. With 100 closed and 24 rows, kept is 24 and the loop copies paragraphs 76 to 99,
    // oldest first.
    const int32_t kept = std::min<int32_t>({committed, static_cast<int32_t>(AUTOSAVE_TEXT_LINES),
                                            console_text_rows()});
    for (int32_t line = committed - kept; line < committed; ++line) record.lines.push_back(copied_line(line, false));
    record.partial = wide_text(console.current_line, std::clamp<int32_t>(console.current_length, 0, AUTOSAVE_LINE_LIMIT));
    *out = std::move(record);
    return true;
}

// As a save is written, so a failed write leaves the last turn.
bool autosave_write(const char* path, const AutosaveRecord& record) {
    const std::vector<uint8_t> bytes = autosave_encode(record);
    return saved_games_write_file(path, bytes.data(), bytes.size()) == SAVE_DONE;
}

bool autosave_read(const char* path, AutosaveRecord* record) {
    std::vector<uint8_t> bytes;
    // Twice the memory limit, 32 MiB, leaves ample room for the path, registers and text around
    // the largest memory block the decoder accepts.
    return read_file(path, &bytes, MEMORY_LIMIT * 2) && autosave_decode(bytes.data(), bytes.size(), record);
}

void autosave_remove(const char* path) {
    std::error_code ignored;
    // The char8_t string makes the path be read as UTF-8 on every platform, where plain char on
    // Windows would mean the local code page. The error_code form keeps a missing file from
    // throwing.
    std::filesystem::remove(std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path))), ignored);
}

// Hashes the game file afresh at each call. The stored path is not compared, so a moved or renamed
// game still matches while its bytes are the same.
bool autosave_matches(const AutosaveRecord& record, const char* game_path) {
    AutosaveGame now;
    return autosave_identify(game_path, &now) && record.game_size == now.size && record.game_hash == now.hash;
}

namespace {

// An empty folder must stay empty; adding the name to it would point at the root directory.
std::string autosave_in(const std::string& folder) { return folder.empty() ? "" : folder + "/.autosave"; }

}  // namespace

std::string autosave_path_for(const char* game_path) { return autosave_in(saved_games_folder_for(game_path)); }
std::string autosave_path() { return autosave_in(saved_games_folder()); }

bool autosave_offered(const char* game_path) {
    const std::string path = autosave_path_for(game_path);
    AutosaveRecord record;
    // Cheapest test first: the game file is hashed only once an autosave has been read and
    // decoded. The record is then dropped, so a caller that resumes has to read it again.
    return !path.empty() && autosave_read(path.c_str(), &record) && autosave_matches(record, game_path);
}
