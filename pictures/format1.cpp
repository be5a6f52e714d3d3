// Picture files of the first format: the whole file is held in memory and each
// picture is a tree-coded stream of colour runs over row-to-row XORed pixels.
#include <cstring>
#include <new>

#include "game/file_open.h"
#include "game/host.h"
#include "pictures/byte_span.h"
#include "pictures/picture.h"

namespace {

inline constexpr uint32_t FILE_HEADER_SIZE = 8;
inline constexpr uint32_t RECORD_HEADER_SIZE = 66;  // up to and including the root number

void fail_open(std::FILE* file) {
    delete[] picture_file.work_buffer;
    delete[] picture_file.contents;
    picture_file.work_buffer = nullptr;
    picture_file.contents = nullptr;
    picture_file.contents_size = 0;
    std::fclose(file);
}

// Reads one bit at a time, most significant bit first; false once the
// stream runs past the end of the file contents.
struct BitReader {
    ByteSpan contents;
    uint64_t byte;
    uint8_t bit;

    bool next(uint8_t* value) {
        if (byte >= contents.size) return false;
        *value = (contents.data[byte] >> bit) & 1;
        if (bit == 0) {
            bit = 7;
            ++byte;
        } else {
            --bit;
        }
        return true;
    }
};

enum class CodeResult { OK, STREAM_ENDED, BAD_TREE };

// Walks the tree from the root to a leaf. Each step consumes a bit, so a tree
// without leaves ends with the stream.
CodeResult read_code(const uint8_t* tree, uint16_t root, BitReader& bits, uint8_t* code) {
    uint16_t node = root;
    while (node < 128) {
        uint8_t bit;
        if (!bits.next(&bit)) return CodeResult::STREAM_ENDED;
        node = tree[2 * node + (bit ? 0 : 1)];
        if (node < 128 && node > root) return CodeResult::BAD_TREE;
    }
    *code = node & 127;
    return CodeResult::OK;
}

}  // namespace

bool pic_open_format1(std::FILE* file, const uint8_t header[8]) {
    picture_file.work_buffer = new (std::nothrow) uint8_t[PIC_WORK_BUFFER_SIZE];
    if (!picture_file.work_buffer) {
        fail_open(file);
        return false;
    }
    uint32_t size = read_be32(header + 4);
    // A size below the header itself, or one the file cannot supply, is a
    // short read: we find out before allocating what a hostile size asks for.
    long file_length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) file_length = std::ftell(file);
    if (size < FILE_HEADER_SIZE || size > FILE_PART_LIMIT || file_length < 0 || size > static_cast<uint64_t>(file_length) ||
        std::fseek(file, FILE_HEADER_SIZE, SEEK_SET) != 0) {
        fail_open(file);
        return false;
    }
    uint32_t contents_size = size - FILE_HEADER_SIZE;
    picture_file.contents = new (std::nothrow) uint8_t[contents_size ? contents_size : 1];
    if (!picture_file.contents ||
        std::fread(picture_file.contents, 1, contents_size, file) != contents_size) {
        fail_open(file);
        return false;
    }
    picture_file.contents_size = contents_size;
    std::fclose(file);
    picture_file.format = PIC_FORMAT1;
    return true;
}

bool pic_row_is_blank(uint16_t row, uint16_t width) {
    if (width == 0) return true;
    uint32_t start = uint32_t{row} * width;
    if (!picture_file.work_buffer || start + width > PIC_WORK_BUFFER_SIZE) return false;
    const uint8_t* p = picture_file.work_buffer + start;
    for (uint16_t x = 0; x < width; ++x)
        if (p[x]) return false;
    return true;
}

const uint8_t* pic_decode_format1(uint8_t number, uint16_t* width, uint16_t* height,
                                  ColourWord palette[PIC_PALETTE_SIZE]) {
    ByteSpan contents{picture_file.contents, picture_file.contents_size};
    uint8_t* out = picture_file.work_buffer;
    if (!out || !contents.data) return nullptr;

    // Offsets in the file are absolute; the contents begin at file offset 8.
    uint32_t entry = 4u * number;
    if (!span_has(contents, entry, 4)) {
        host_error("picture outside file");
        return nullptr;
    }
    uint32_t position = read_be32(contents.data + entry);
    if (position < FILE_HEADER_SIZE || !span_has(contents, position - FILE_HEADER_SIZE, RECORD_HEADER_SIZE)) {
        host_error("picture outside file");
        return nullptr;
    }
    const uint8_t* record = contents.data + (position - FILE_HEADER_SIZE);
    uint16_t w = static_cast<uint16_t>(read_be16(record + 4) - read_be16(record + 2));
    uint16_t h = read_be16(record + 6);
    for (int i = 0; i < PIC_PALETTE_SIZE; ++i) palette[i] = read_be16(record + 28 + 2 * i);
    uint16_t root = read_be16(record + 60);

    uint32_t pixel_count = uint32_t{w} * h;
    if (pixel_count > PIC_WORK_BUFFER_SIZE) {
        host_error("picture too large");
        return nullptr;
    }
    uint64_t tree_offset = uint64_t{position} - FILE_HEADER_SIZE + RECORD_HEADER_SIZE;
    uint64_t tree_size = 2 * (uint64_t{root} + 1);
    // With a root of 128 or more the tree is never entered, so it need not be there.
    if (root < 128 && !span_has(contents, tree_offset, tree_size)) {
        host_error("picture outside file");
        return nullptr;
    }
    const uint8_t* tree = contents.data + (root < 128 ? tree_offset : 0);
    BitReader bits{contents, tree_offset + tree_size, 7};

    uint16_t count = 0;
    uint8_t colour = 0;
    for (uint32_t k = 0; k < pixel_count; ++k) {
        if (count == 0) {
            uint8_t code = 0;
            CodeResult got = read_code(tree, root, bits, &code);
            if (got != CodeResult::OK) {
                host_error(got == CodeResult::BAD_TREE ? "bad picture code tree" : "picture data ends early");
                return nullptr;
            }
            if (code < 16) {
                colour = code;
                count = 1;
            } else {
                count = static_cast<uint16_t>(code - 16);
            }
        }
        out[k] = colour;
        --count;
    }

    // Each row was stored XORed with the one above it.
    for (uint32_t k = w; k < pixel_count; ++k) out[k] ^= out[k - w];

    while (h > 0 && pic_row_is_blank(static_cast<uint16_t>(h - 1), w)) --h;
    uint16_t top = 0;
    while (h > 0 && pic_row_is_blank(top, w)) {
        ++top;
        --h;
    }
    *width = w;
    *height = h;
    return out + uint32_t{top} * w;
}
