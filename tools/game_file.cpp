/*
 * Joins a header and four sections into one game file, and finds the sections again in a file's
 * bytes. They follow the header without gaps, so the sizes in the header alone place them, and
 * building and parsing must agree on the order. Parsing copies no section: the view points into
 * the caller's bytes, which must outlive it.
 */
#include "tools/game_file.h"

#include <cstring>

#include "vm/byte_order.h"

namespace {

void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& part) { out.insert(out.end(), part.begin(), part.end()); }

}  // namespace

uint32_t game_file_memory_size(uint8_t version, uint32_t code_size) { return game_memory_size(version, code_size); }

std::vector<uint8_t> game_file_build(const GameFileHeader& header, const std::vector<uint8_t>& code,
                                     const std::vector<uint8_t>& bank1, const std::vector<uint8_t>& bank2,
                                     const std::vector<uint8_t>& dictionary) {
    // The size fields come from the vectors, whatever the caller put there; the other header
    // fields are passed on unchanged.
    GameFileHeader sized = header;
    sized.code_size = static_cast<uint32_t>(code.size());
    sized.string1_size = static_cast<uint32_t>(bank1.size());
    sized.string2_size = static_cast<uint32_t>(bank2.size());
    sized.dictionary_size = static_cast<uint32_t>(dictionary.size());
    std::vector<uint8_t> file(GAME_HEADER_SIZE);
    game_header_write(sized, file.data());
    append(file, code);
    append(file, bank1);
    append(file, bank2);
    append(file, dictionary);
    return file;
}

bool game_file_parse(const uint8_t* bytes, size_t size, GameFileView& view, std::string& message) {
    // Clears the view first, so a failed parse leaves no pointers from an earlier file.
    view = GameFileView{};
    if (size < GAME_HEADER_SIZE) {
        message = "shorter than the 42-byte header";
        return false;
    }
    if (std::memcmp(bytes, GAME_MAGIC, 4) != 0) {
        message = "not a game file (no \"OmGa\" at its start)";
        return false;
    }
    if (read_be32(bytes + GAME_HEADER_SIZE_AT) != GAME_HEADER_SIZE) {
        message = "header size is " + std::to_string(read_be32(bytes + GAME_HEADER_SIZE_AT)) + ", not 42";
        return false;
    }
    view.header = game_header_read(bytes);
    const GameFileHeader& h = view.header;
    // The sum is made in 64 bits because it could wrap in 32: a code size of 0xFFFFFFFF plus the
    // 42-byte header would come to 41 and pass the check.
    uint64_t needed = uint64_t{GAME_HEADER_SIZE} + h.code_size + h.string1_size + h.string2_size + h.dictionary_size;
    if (needed > size) {
        message = "truncated: its header promises " + std::to_string(needed) + " bytes, the file has " +
                  std::to_string(size);
        return false;
    }
    view.code = bytes + GAME_HEADER_SIZE;
    view.text = view.code + h.code_size;
    view.dictionary = view.text + h.string1_size + h.string2_size;
    view.trailing_bytes = static_cast<uint32_t>(size - needed);
    return true;
}
