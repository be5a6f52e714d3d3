// Reading a game file into the one GameImage, restarting it, and releasing it.
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "game/companion_hooks.h"
#include "game/file_open.h"
#include "game/host.h"
#include "game/game_header.h"
#include "game/image.h"
#include "game/load_report.h"
#include "game/services.h"
#include "game/text.h"
#include "vm/byte_order.h"
#include "vm/machine.h"

GameImage game;

namespace {

// The branch bytes of 128 nodes and the bank-2 string number; string offsets follow.
constexpr uint32_t DECODE_TABLE_HEAD = 258;

// Empty means no refusal. game_load_error hands out this buffer itself, so a caller's pointer
// shows the next load's text, and report cuts a longer message to 191 characters.
char load_error[192];

void report(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(load_error, sizeof load_error, format, arguments);
    va_end(arguments);
}

// Only the low 32 bits are kept, so the count wraps after about 49.7 days; it serves only as a
// random seed.
uint32_t tick_count_ms() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

struct GameHeader : GameFileHeader {
    uint32_t memory_size;  // undo_size has its 0 already replaced by 8
};

// Replaces the stored sizes by the ones the loader works with. A version 3 game with 0x8000 bytes
// of code gets a memory_size of 0x10000, while a version 4 game keeps 0x8000.
GameHeader parse_header(const uint8_t* bytes) {
    GameHeader h{game_header_read(bytes), 0};
    if (h.undo_size == 0) h.undo_size = 8;
    h.memory_size = game_memory_size(h.version, h.code_size);
    return h;
}

// The block that holds the decode table, as the loader lays the banks out.
struct TableBlock {
    int block;       // 0 bank 1's first block, 1 its second block, 2 bank 2
    uint64_t start;  // offset of the table inside that block
    uint64_t size;   // size of that block
};

// Bank 1 is split at 65280 bytes, so the offset picks one of three blocks. With a bank 1 of 70000
// bytes, offset 66000 gives block 1, start 720, size 4720, and offset 70010 gives block 2, start
// 10. The second case is reached only when bank 1 is longer than 65280, so its size cannot drop
// below zero.
TableBlock locate_decode_table(const GameHeader& h) {
    uint64_t offset = h.decode_table_offset;
    if (offset >= h.string1_size) return {2, offset - h.string1_size, h.string2_size};
    if (offset >= STRING_BLOCK_SIZE) return {1, offset - STRING_BLOCK_SIZE, h.string1_size - uint64_t{STRING_BLOCK_SIZE}};
    uint64_t first = h.string1_size < STRING_BLOCK_SIZE ? h.string1_size : STRING_BLOCK_SIZE;
    return {0, offset, first};
}

// Sizes that no later access could live with are refused before anything is
// released; so is a game larger than any real one, which could only be a file
// made to exhaust memory (it is refused whether or not the file holds it).
bool sizes_fit(const GameHeader& h) {
    const uint64_t asked = uint64_t{GAME_HEADER_SIZE} + h.code_size + h.string1_size + h.string2_size +
                           h.dictionary_size;
    if (asked > FILE_PART_LIMIT || h.memory_size > FILE_PART_LIMIT) {
        report("game too large (%llu bytes; the limit is %u)", static_cast<unsigned long long>(asked),
               FILE_PART_LIMIT);
        return false;
    }
    if (h.undo_size > h.memory_size) {
        report("sizes do not fit: undo size %u is larger than the %u-byte memory", h.undo_size, h.memory_size);
        return false;
    }
    TableBlock table = locate_decode_table(h);
    if (table.start + DECODE_TABLE_HEAD > table.size) {
        report("sizes do not fit: the decode table at %u does not lie inside its text block",
               h.decode_table_offset);
        return false;
    }
    return true;
}

struct Section {
    const char* name;
    uint8_t* destination;
    uint32_t size;
};

// Bytes left in the file after the header, or -1 when the file cannot tell.
long long bytes_after_header(std::FILE* file) {
    // Measures by seeking to the end, then returns to byte 42, where the section reads must begin.
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(file);
    if (end < 0 || std::fseek(file, GAME_HEADER_SIZE, SEEK_SET) != 0) return -1;
    return end - static_cast<long long>(GAME_HEADER_SIZE);
}

// Lays every buffer of the game out in one zeroed allocation.
bool allocate_game(const GameHeader& h) {
    // The sum is done in 64 bits because several 32-bit sizes together can pass 4 GiB. It must
    // cover exactly what the take calls below hand out; a new buffer needs a term here as well.
    // The factor 3 is the restart copy plus the two undo snapshots.
    uint64_t bank1_first = h.string1_size < STRING_BLOCK_SIZE ? h.string1_size : STRING_BLOCK_SIZE;
    uint64_t bank1_second = h.string1_size - bank1_first;
    uint64_t total = uint64_t{h.memory_size} + MEMORY_SPARE_BYTES + h.string1_size + h.string2_size +
                     h.dictionary_size + 3 * uint64_t{h.undo_size};
    if (total > SIZE_MAX / 2) return false;
    uint8_t* storage = new (std::nothrow) uint8_t[total]();
    if (!storage) return false;

    uint8_t* next = storage;
    auto take = [&next](uint64_t size) {
        uint8_t* block = next;
        next += size;
        return block;
    };
    // Only storage owns the allocation. The other pointers lie inside it and must never be freed
    // on their own.
    game.storage = storage;
    game.memory = take(uint64_t{h.memory_size} + MEMORY_SPARE_BYTES);
    game.string_bank1_first = take(bank1_first);
    game.string_bank1_second = bank1_second ? take(bank1_second) : nullptr;
    game.string_bank2 = take(h.string2_size);
    game.dictionary = h.dictionary_size ? take(h.dictionary_size) : nullptr;
    game.restart_copy = take(h.undo_size);
    game.undo_memory[0] = take(h.undo_size);
    game.undo_memory[1] = take(h.undo_size);
    return true;
}

void install_header(const GameHeader& h) {
    game.version = h.version;
    game.memory_size = h.memory_size;
    game.code_size = h.code_size;
    game.string1_size = h.string1_size;
    game.string2_size = h.string2_size;
    game.has_dictionary = h.dictionary_size != 0;
    game.dictionary_size = h.dictionary_size;
    game.decode_table_offset = h.decode_table_offset;
    game.undo_size = h.undo_size;
    game.undo_checkpoint_pc = h.undo_checkpoint_pc;
}

void install_decode_table(const GameHeader& h) {
    TableBlock table = locate_decode_table(h);
    const uint8_t* block = table.block == 0   ? game.string_bank1_first
                           : table.block == 1 ? game.string_bank1_second
                                              : game.string_bank2;
    game.decode_table = block + table.start;
    game.decode_table_room = static_cast<uint32_t>(table.size - table.start);
}

// Everything after the header: allocation, sections, decode table. The previous
// game has been released; on failure everything allocated here is released too.
bool read_game_body(std::FILE* file, const GameHeader& h) {
    long long remaining = bytes_after_header(file);
    install_header(h);
    const char* names[] = {"memory image", "text bank 1", "text bank 2", "dictionary"};
    const uint32_t sizes[] = {h.code_size, h.string1_size, h.string2_size, h.dictionary_size};
    if (remaining >= 0) {
        // Refuse a file that cannot hold its sections before allocating for them.
        long long left = remaining;
        for (int i = 0; i < 4; ++i) {
            // Each section is measured against what the earlier ones left. With 1000 bytes after
            // the header, a 600-byte memory image fits, but a 500-byte bank 1 is refused with 400
            // remaining. Bytes left over after the dictionary are accepted.
            if (sizes[i] > left) {
                report("truncated: %s needs %u bytes, %lld remain", names[i], sizes[i], left);
                return false;
            }
            left -= sizes[i];
        }
    }
    if (!allocate_game(h)) {
        report("out of memory for a game of %u bytes", h.memory_size);
        return false;
    }

    uint32_t bank1_first = h.string1_size < STRING_BLOCK_SIZE ? h.string1_size : STRING_BLOCK_SIZE;
    const Section sections[] = {
        {names[0], game.memory, h.code_size},
        {names[1], game.string_bank1_first, bank1_first},
        {names[1], game.string_bank1_second, h.string1_size - bank1_first},
        {names[2], game.string_bank2, h.string2_size},
        {names[3], game.dictionary, h.dictionary_size},
    };
    for (const Section& section : sections) {
        // An empty section may have a null destination, as a short bank 1's second block or a
        // missing dictionary does.
        if (section.size == 0) continue;
        size_t got = std::fread(section.destination, 1, section.size, file);
        // Still needed after the check above, which is skipped when the file length is unknown and
        // cannot foresee a read error.
        if (got != section.size) {
            report("truncated: %s needs %u bytes, %zu remain", section.name, section.size, got);
            return false;
        }
        // Copied before the game has run, so a restart gets the original bytes. When undo_size
        // exceeds code_size, the rest of the copy is the zeros of the fresh allocation.
        if (section.destination == game.memory) std::memcpy(game.restart_copy, game.memory, h.undo_size);
    }
    install_decode_table(h);
    return true;
}

uint8_t open_pictures(const char* picture_path) {
    if (!picture_path) return LOAD_OK;
    return game_picture_hooks.open(picture_path, game.version) ? LOAD_OK_WITH_PICTURES : LOAD_OK;
}

uint8_t restart_game() {
    vm_stop();
    if (!game.restart_copy) {
        report("no game is loaded");
        return LOAD_FAILED;
    }
    // Only the changeable state goes back; the rest of memory keeps what the game wrote.
    std::memcpy(game.memory, game.restart_copy, game.undo_size);
    game.undo_available = false;
    game.snapshot_taken = false;
    host_show_picture(0, 0);
    vm_reset();
    machine.running = 1;
    return game_picture_hooks.available() ? LOAD_OK_WITH_PICTURES : LOAD_OK;
}

}  // namespace

uint8_t game_load(const char* game_path, const char* picture_path, const char* hint_path) {
    load_error[0] = '\0';
    if (!game_path) return restart_game();

    vm_stop();
    game.undo_available = false;
    game.snapshot_taken = false;
    game_random_seed(tick_count_ms());

    std::FILE* file = open_file_utf8(game_path, "rb");
    if (!file) {
        report("cannot open: %s", std::strerror(errno));
        return LOAD_FAILED;
    }
    uint8_t header[GAME_HEADER_SIZE];
    errno = 0;
    size_t got = std::fread(header, 1, sizeof header, file);
    if (got != sizeof header && std::ferror(file)) {
        // A folder opens but cannot be read: the reason says which it is.
        report("cannot read: %s", std::strerror(errno != 0 ? errno : EIO));
    } else if (got != sizeof header) {
        report("not a game file (shorter than its 42-byte header)");
    } else if (std::memcmp(header, GAME_MAGIC, 4) != 0) {
        report("not a game file (magic is not OmGa)");
    }
    if (load_error[0] != '\0') {
        std::fclose(file);
        return LOAD_FAILED;
    }
    if (read_be32(header + GAME_HEADER_SIZE_AT) != GAME_HEADER_SIZE) {
        report("not a game file (header size is %u, not 42)", read_be32(header + GAME_HEADER_SIZE_AT));
        std::fclose(file);
        return LOAD_FAILED;
    }
    GameHeader h = parse_header(header);
    if (!sizes_fit(h)) {
        std::fclose(file);
        return LOAD_FAILED;
    }

    game_unload();
    bool loaded = read_game_body(file, h);
    std::fclose(file);
    if (!loaded) {
        game_unload();
        return LOAD_FAILED;
    }

    game_attach_machine();
    vm_reset();
    machine.running = 1;
    // Without a readable hint file the game simply has no hints.
    if (game.version == 4 && hint_path) game_hint_hooks.load(hint_path);
    return open_pictures(picture_path);
}

void game_unload() {
    vm_stop();
    vm_detach();
    delete[] game.storage;
    game = GameImage{};
    game_picture_hooks.release();
    game_hint_hooks.release();
    game_services.marker_address = 0;
    game_services.request_number_base = 0;
    game_filter.last_char = 0;
}

const char* game_load_error() { return load_error; }

void game_clear_load_error() { load_error[0] = '\0'; }
