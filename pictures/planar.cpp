// Four bit-planes per row to one colour index per pixel. Plane 0 gives bit 0
// of the index; the leftmost pixel of a byte is its most significant bit.
#include "game/host.h"
#include "pictures/picture.h"

PlanarImage pic_planar_image(const uint8_t* data, uint32_t size, uint16_t width, uint16_t height) {
    PlanarImage image{};
    image.data = data;
    image.data_size = size;
    image.width = width;
    image.height = height;
    // A height of 0 has no rows to divide the data among.
    image.row_bytes = static_cast<uint16_t>(height ? size / height : 0);
    image.plane_bytes = static_cast<uint16_t>(image.row_bytes / 4);
    return image;
}

bool pic_planar_to_indexed(const PlanarImage& image) {
    uint8_t* out = picture_file.work_buffer;
    if (!out) return false;
    if (uint32_t{image.width} * image.height > PIC_WORK_BUFFER_SIZE) {
        host_error("picture too large");
        return false;
    }
    // Rows are found by the row size the data implies; bytes that it places
    // past the data (planes narrower than the width, short data) read as 0.
    auto byte_at = [&image](uint64_t offset) -> uint8_t {
        return offset < image.data_size ? image.data[offset] : 0;
    };
    for (uint32_t y = 0; y < image.height; ++y) {
        uint64_t row = uint64_t{y} * image.row_bytes;
        uint8_t* dest = out + y * image.width;
        uint8_t planes[4] = {};
        for (uint32_t x = 0; x < image.width; ++x) {
            if (x % 8 == 0)
                for (uint32_t k = 0; k < 4; ++k) planes[k] = byte_at(row + k * image.plane_bytes + x / 8);
            uint8_t bit = static_cast<uint8_t>(7 - x % 8);
            dest[x] = static_cast<uint8_t>(((planes[0] >> bit) & 1) | (((planes[1] >> bit) & 1) << 1) |
                                           (((planes[2] >> bit) & 1) << 2) | (((planes[3] >> bit) & 1) << 3));
        }
    }
    return true;
}
