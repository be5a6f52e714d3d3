// `ombtool info` for picture files: the format and each picture's size.
#include <cstring>
#include <string>

#include "pictures/picture.h"
#include "tools/file_info.h"
#include "tools/picture_survey.h"
#include "vm/byte_order.h"

// The count is worked out from the table of 4-byte positions at offset 8, which cannot reach past
// the earliest record. With positions 16 and 100, the first lowers the limit to 16; the second
// entry ends exactly there and a third would end at 20, so the count is 2.
uint32_t format1_picture_count(const uint8_t* file, size_t size) {
    uint64_t first_record = size;
    uint32_t n = 0;
    while (n < 256 && 8 + 4 * uint64_t{n} + 4 <= first_record) {
        uint32_t position = read_be32(file + 8 + 4 * n);
        // A position that points into the table read so far, or past the end of the file, ends the
        // count.
        if (position < 8 + 4 * uint64_t{n + 1} || position >= size) break;
        if (position < first_record) first_record = position;
        ++n;
    }
    return n;
}

namespace {

int info_format1(const char* path, const uint8_t* bytes, size_t size, std::FILE* out) {
    uint32_t count = format1_picture_count(bytes, size);
    std::fprintf(out, "%s: picture file, format 1, %zu bytes, %u picture%s\n", path, size, count,
                 count == 1 ? "" : "s");
    if (size >= 8 && read_be32(bytes + 4) != size)
        std::fprintf(out, "  size field says %u bytes\n", read_be32(bytes + 4));
    for (uint32_t n = 0; n < count; ++n) {
        uint32_t p = read_be32(bytes + 8 + 4 * n);
        if (uint64_t{p} + 66 > size) {
            std::fprintf(out, "  %3u  record outside the file\n", n);
            continue;
        }
        // The width is the difference of two 16-bit fields, cut back to 16 bits: 10 and 330 give
        // 320.
        uint16_t width = uint16_t(read_be16(bytes + p + 4) - read_be16(bytes + p + 2));
        uint16_t height = read_be16(bytes + p + 6);
        std::fprintf(out, "  %3u  %ux%u%s\n", n, width, height,
                     uint32_t{width} * height > PIC_WORK_BUFFER_SIZE ? "  too large to show" : "");
    }
    return 0;
}

int info_format2(const char* path, const uint8_t* bytes, size_t size, std::FILE* out) {
    uint32_t directory = size >= 6 ? read_be16(bytes + 4) : 0;
    if (6 + uint64_t{directory} > size) {
        std::fprintf(out, "%s: picture file, format 2, %zu bytes, directory cut short\n", path, size);
        return 1;
    }
    // An entry takes 16 bytes and a remainder is ignored, so a directory of 40 bytes counts as 2
    // pictures.
    uint32_t count = directory / 16;
    std::fprintf(out, "%s: picture file, format 2, %zu bytes, %u picture%s\n", path, size, count,
                 count == 1 ? "" : "s");
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = bytes + 6 + 16 * i;
        // The seventh byte stays 0 and ends a name that fills all six.
        char name[7] = {};
        std::memcpy(name, entry, 6);
        uint32_t offset = read_be32(entry + 8);
        uint32_t block_size = read_be32(entry + 12);
        std::fprintf(out, "  %-6s  ", name);
        if (offset == 0) {
            std::fprintf(out, "not present\n");
            continue;
        }
        // The sum is made in 64 bits so that it cannot wrap. The minimum of 48 bytes covers the
        // fields read from the block below.
        if (uint64_t{offset} + block_size > size || block_size < 48) {
            std::fprintf(out, "block outside the file\n");
            continue;
        }
        const uint8_t* block = bytes + offset;
        uint32_t data = read_le16_pair(block + 38);
        uint16_t width = read_le16(block + 42), height = read_le16(block + 44);
        uint64_t marker = 48 + uint64_t{data};
        // A picture is still when its data is followed by the bytes 208 and 94, or when fewer than
        // two bytes remain there; any other pair makes it an animation.
        bool animated = marker + 2 <= block_size && !(block[marker] == 208 && block[marker + 1] == 94);
        std::fprintf(out, "%ux%u  %s%s\n", width, height, animated ? "animation" : "still",
                     i >= 2048 ? "  (past the first 2048 entries: cannot be found)" : "");
    }
    return 0;
}

}  // namespace

int info_picture_file(const char* path, const uint8_t* bytes, size_t size, std::FILE* out) {
    // The least sizes cover the magic and the field after it, four bytes here and two in format 2.
    // A shorter file is reported as no picture file even if its magic is right.
    if (size >= 8 && !std::memcmp(bytes, "OmPi", 4)) return info_format1(path, bytes, size, out);
    if (size >= 6 && !std::memcmp(bytes, "OmP2", 4)) return info_format2(path, bytes, size, out);
    std::fprintf(out, "%s: not a picture file\n", path);
    return 1;
}
