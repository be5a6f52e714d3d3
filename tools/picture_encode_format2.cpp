// The second picture format: a directory of named blocks, each a palette, the
// picture as four bit-planes and an optional animation section.
#include <algorithm>
#include <set>

#include "tools/picture_encode.h"
#include "vm/byte_order.h"

namespace {

inline constexpr uint32_t MAX_FINDABLE = 2048;  // directory offsets are searched as signed 16-bit

void le16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Two little-endian halves, the high half first.
void split32(std::vector<uint8_t>& out, uint32_t v) {
    le16(out, v >> 16);
    le16(out, v & 0xFFFF);
}

// Rows of four planes, each a whole number of bytes wide.
std::vector<uint8_t> planar(const IndexedImage& image) {
    const size_t plane_bytes = (image.width + 7) / 8;
    std::vector<uint8_t> out(plane_bytes * 4 * image.height, 0);
    for (size_t y = 0; y < image.height; ++y)
        for (size_t x = 0; x < image.width; ++x) {
            uint8_t p = image.pixels[y * image.width + x];
            for (size_t k = 0; k < 4; ++k)
                if ((p >> k) & 1) out[(y * 4 + k) * plane_bytes + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    return out;
}

// One bit per pixel, rows of whole bytes, most significant bit leftmost.
std::vector<uint8_t> mask_bits(const AnimationFrameImage& frame) {
    const size_t row_bytes = (frame.image.width + 7) / 8;
    std::vector<uint8_t> out(row_bytes * frame.image.height, 0);
    for (size_t y = 0; y < frame.image.height; ++y)
        for (size_t x = 0; x < frame.image.width; ++x)
            if (frame.opaque[y * frame.image.width + x]) out[y * row_bytes + x / 8] |= uint8_t(0x80 >> (x % 8));
    return out;
}

// "LIST:LINE: " or "FILE.png: " before a message about a picture.
std::string origin(const NamedPicture& picture, int line) {
    if (picture.source.empty()) return "";
    return (line > 0 ? picture.source + ":" + std::to_string(line) : picture.source) + ": ";
}

int line_of(const std::vector<int>& lines, size_t i) { return i < lines.size() ? lines[i] : 0; }

bool check_image(const IndexedImage& image, const std::string& what, std::string* error) {
    if (uint64_t{image.width} * image.height > PIC_WORK_BUFFER_SIZE) {
        *error = what + " has more than " + std::to_string(PIC_WORK_BUFFER_SIZE) + " pixels";
        return false;
    }
    for (uint8_t p : image.pixels)
        if (p > 15) {
            *error = what + " uses colour index " + std::to_string(p) + "; only 0-15 can be stored";
            return false;
        }
    return true;
}

// The reader tells a mask from the next item by comparing the two 16-bit values
// after a frame's data with its width and height, so the bytes we are free to
// choose there must never look like them.
bool animation_section(const NamedPicture& picture, std::vector<uint8_t>& out, std::string* error) {
    const std::string& name = picture.name;
    if (picture.frames.size() > ANIM_MAX_FRAMES || picture.sequences.size() > ANIM_MAX_SEQUENCES) {
        *error = origin(picture, picture.line) + name + ": at most 200 frames and 20 sequences";
        return false;
    }
    out.insert(out.end(), {0, 0});  // anything but 208, 94 announces an animation
    const size_t frame_count = picture.frames.size();
    le16(out, uint32_t(frame_count));
    // Without frames, the next two bytes are the sequence count; with frames,
    // a spare field before the first record.
    if (frame_count > 0) le16(out, 0);
    for (size_t i = 0; i < frame_count; ++i) {
        const AnimationFrameImage& frame = picture.frames[i];
        const IndexedImage& image = frame.image;
        if (!check_image(image, name + " frame " + std::to_string(i + 1), error)) {
            *error = origin(picture, line_of(picture.frame_lines, i)) + *error;
            return false;
        }
        const uint16_t width = uint16_t(image.width), height = uint16_t(image.height);
        std::vector<uint8_t> data = planar(image);
        split32(out, uint32_t(data.size()));
        le16(out, width);
        le16(out, height);
        le16(out, 0);
        out.insert(out.end(), data.begin(), data.end());
        if (frame.has_mask) {
            std::vector<uint8_t> mask = mask_bits(frame);
            le16(out, width);
            le16(out, height);
            le16(out, uint32_t(mask.size()));
            out.insert(out.end(), mask.begin(), mask.end());
        }
        // The record's last two bytes: after the last frame the sequence
        // count; before another frame a value that is not this width.
        if (i + 1 < frame_count) le16(out, width == 0 ? 1u : 0u);
    }
    le16(out, uint32_t(picture.sequences.size()));
    // When the sequence count happens to equal the last frame's width, the two
    // bytes after it are compared with that frame's height: make them differ.
    const uint32_t spare = frame_count > 0 ? uint16_t(picture.frames.back().image.height + 1) : 0;
    for (size_t i = 0; i < picture.sequences.size(); ++i) {
        const auto& steps = picture.sequences[i];
        if (steps.size() > ANIM_MAX_STEPS) {
            *error = origin(picture, line_of(picture.sequence_lines, i)) + name + ": sequence " +
                     std::to_string(i + 1) + " has more than 200 steps";
            return false;
        }
        le16(out, spare);
        le16(out, uint32_t(steps.size()));
        for (const auto& step : steps) {
            if (step.frame > picture.frames.size()) {
                *error = origin(picture, step.line) + name + ": sequence " + std::to_string(i + 1) + " names frame " + std::to_string(step.frame) +
                         " of " + std::to_string(picture.frames.size());
                return false;
            }
            le16(out, uint16_t(step.x));
            le16(out, uint16_t(step.y));
            le16(out, step.frame);
            le16(out, 0);
        }
    }
    le16(out, spare);
    out.insert(out.end(), picture.script.begin(), picture.script.end());
    return true;
}

bool picture_block(const NamedPicture& picture, std::vector<uint8_t>& out, std::string* error) {
    if (!check_image(picture.image, picture.name, error)) {
        *error = origin(picture, picture.line) + *error;
        return false;
    }
    out.assign(4, 0);
    ColourWord palette[PIC_PALETTE_SIZE];
    palette_to_colour_words(picture.image, palette);
    for (ColourWord c : palette) le16(out, c);
    le16(out, 0);
    std::vector<uint8_t> data = planar(picture.image);
    split32(out, uint32_t(data.size()));
    le16(out, picture.image.width);
    le16(out, picture.image.height);
    le16(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    if (!picture.animated) {
        out.insert(out.end(), {208, 94});
        return true;
    }
    return animation_section(picture, out, error);
}

bool check_name(const NamedPicture& picture, std::set<std::string>& seen, std::string* error) {
    const std::string& name = picture.name;
    bool plain = !name.empty() && name.size() <= 6 &&
                 std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; });
    if (!plain) {
        *error = origin(picture, picture.line) + "picture name '" + name +
                 "' must be 1 to 6 printable characters without spaces";
        return false;
    }
    if (!seen.insert(name).second) {
        *error = origin(picture, picture.line) + "picture name '" + name + "' is used twice";
        return false;
    }
    return true;
}

}  // namespace

bool encode_format2(const std::vector<NamedPicture>& pictures, std::vector<uint8_t>* file, std::string* error) {
    if (pictures.empty() || pictures.size() > MAX_FINDABLE) {
        *error = "a format-2 file holds 1 to 2048 pictures";
        return false;
    }
    std::vector<uint8_t>& out = *file;
    const size_t directory_size = 16 * pictures.size();
    out.assign(6 + directory_size, 0);
    std::copy_n("OmP2", 4, out.begin());
    write_be16(out.data() + 4, uint32_t(directory_size));
    std::set<std::string> seen;
    std::vector<uint8_t> block;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!check_name(pictures[i], seen, error) || !picture_block(pictures[i], block, error)) return false;
        uint8_t* entry = out.data() + 6 + 16 * i;
        std::copy(pictures[i].name.begin(), pictures[i].name.end(), entry);
        write_be32(entry + 8, uint32_t(out.size()));
        write_be32(entry + 12, uint32_t(block.size()));
        out.insert(out.end(), block.begin(), block.end());
    }
    return true;
}
