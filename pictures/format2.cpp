// Picture files of the second format: a directory read at opening, and one
// picture block read from the open file each time a picture is asked for.
#include <cstring>
#include <new>

#include "game/file_open.h"
#include "game/host.h"
#include "pictures/byte_span.h"
#include "pictures/picture.h"

namespace {

inline constexpr uint32_t DIRECTORY_OFFSET = 6;
inline constexpr uint32_t ENTRY_SIZE = 16;
inline constexpr uint32_t NAME_SIZE = 6;
inline constexpr uint32_t BLOCK_HEADER_SIZE = 48;

void free_block() {
    delete[] picture_file.block;
    picture_file.block = nullptr;
    picture_file.block_size = 0;
}

// Forget the previous picture's animation before anything can fail, so the
// player never runs on tables that point into a freed or foreign block.
void forget_animation(const char* name) {
    size_t n = 0;
    while (n < sizeof picture_file.current_name - 1 && name[n]) {
        picture_file.current_name[n] = name[n];
        ++n;
    }
    picture_file.current_name[n] = 0;
    picture_file.sequence_count = 0;
    picture_file.frame_count = 0;
    picture_file.script = nullptr;
    picture_file.script_size = 0;
}

// Reads the block into a fresh buffer. Blocks said to reach past the end of
// the file are refused before anything is allocated for them.
bool read_block(uint32_t offset, uint32_t size) {
    free_block();
    if (size > FILE_PART_LIMIT || uint64_t{offset} + size > picture_file.file_size) return false;
    picture_file.block = new (std::nothrow) uint8_t[size ? size : 1];
    if (!picture_file.block) return false;
    if (std::fseek(picture_file.file, offset, SEEK_SET) != 0 ||
        std::fread(picture_file.block, 1, size, picture_file.file) != size) {
        free_block();
        return false;
    }
    picture_file.block_size = size;
    return true;
}

}  // namespace

bool pic_open_format2(std::FILE* file, const uint8_t header[8]) {
    picture_file.work_buffer = new (std::nothrow) uint8_t[PIC_WORK_BUFFER_SIZE];
    uint16_t size = read_be16(header + 4);
    if (picture_file.work_buffer) picture_file.directory = new (std::nothrow) uint8_t[size ? size : 1];
    long file_length = -1;
    if (picture_file.directory && std::fseek(file, 0, SEEK_END) == 0) file_length = std::ftell(file);
    if (file_length < 0 || std::fseek(file, DIRECTORY_OFFSET, SEEK_SET) != 0 ||
        std::fread(picture_file.directory, 1, size, file) != size) {
        delete[] picture_file.directory;
        delete[] picture_file.work_buffer;
        picture_file.directory = nullptr;
        picture_file.work_buffer = nullptr;
        std::fclose(file);
        return false;
    }
    picture_file.directory_size = size;
    picture_file.file = file;
    picture_file.file_size = static_cast<uint64_t>(file_length);
    picture_file.format = PIC_FORMAT2;
    return true;
}

int32_t pic_find_entry(const char* name) {
    char key[8] = {};
    for (uint32_t i = 0; i < NAME_SIZE && name[i]; ++i) key[i] = name[i];
    // Offsets count as signed 16-bit numbers, so only the first 2048 entries
    // can be found; a partial entry at the end of the directory is ignored.
    uint32_t limit = picture_file.directory_size < 32768 ? picture_file.directory_size : 32768;
    for (uint32_t o = 0; o + ENTRY_SIZE <= limit; o += ENTRY_SIZE) {
        const char* entry = reinterpret_cast<const char*>(picture_file.directory + o);
        bool same = true;
        for (uint32_t i = 0; i < NAME_SIZE; ++i) {
            if (entry[i] != key[i]) {
                same = false;
                break;
            }
            if (!entry[i]) break;
        }
        if (same) return static_cast<int32_t>(o);
    }
    return -1;
}

const uint8_t* pic_load_format2(const char* name, uint16_t* width, uint16_t* height,
                                ColourWord palette[PIC_PALETTE_SIZE], bool* has_animation) {
    *has_animation = false;
    forget_animation(name);
    if (!picture_file.directory || !picture_file.file) return nullptr;
    int32_t o = pic_find_entry(name);
    if (o < 0) return nullptr;
    const uint8_t* entry = picture_file.directory + o;
    uint32_t offset = read_be32(entry + 8);
    uint32_t size = read_be32(entry + 12);
    if (offset == 0) return nullptr;
    if (!read_block(offset, size)) return nullptr;

    ByteSpan block{picture_file.block, picture_file.block_size};
    if (!span_has(block, 0, BLOCK_HEADER_SIZE)) {
        host_error("picture block too short");
        return nullptr;
    }
    for (int i = 0; i < PIC_PALETTE_SIZE; ++i) palette[i] = read_le16(block.data + 4 + 2 * i);
    uint32_t data_size = read_le16_pair(block.data + 38);
    uint16_t w = read_le16(block.data + 42);
    uint16_t h = read_le16(block.data + 44);
    if (!span_has(block, BLOCK_HEADER_SIZE, data_size)) {
        host_error("picture block too short");
        return nullptr;
    }
    *width = w;
    *height = h;
    if (!pic_planar_to_indexed(pic_planar_image(block.data + BLOCK_HEADER_SIZE, data_size, w, h)))
        return nullptr;

    // A block that ends before its animation marker is taken as having none.
    uint32_t marker = BLOCK_HEADER_SIZE + data_size;
    if (!span_has(block, marker, 2) || (block.data[marker] == 208 && block.data[marker + 1] == 94))
        return picture_file.work_buffer;
    *has_animation = true;
    if (!pic_parse_animation(marker)) return nullptr;
    return picture_file.work_buffer;
}
