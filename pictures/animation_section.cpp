// The animation section of a format-2 picture block: frames with optional
// masks, the sequences of positioned frames and the script. The tables point
// into the block, which stays in memory until the next picture is read.
#include "game/host.h"
#include "pictures/byte_span.h"
#include "pictures/picture.h"

namespace {

bool outside_block() {
    host_error("animation data outside picture block");
    return false;
}

// Each record ends with two bytes that the next item owns; after the last
// frame record they hold the sequence count.
bool parse_frames(ByteSpan block, uint32_t count, uint64_t* position) {
    uint64_t f = *position;
    for (uint32_t i = 0; i < count; ++i) {
        if (!span_has(block, f, 10)) return outside_block();
        uint32_t data_size = read_le16_pair(block.data + f);
        uint16_t width = read_le16(block.data + f + 4);
        uint16_t height = read_le16(block.data + f + 6);
        uint64_t data = f + 10;
        uint64_t m = data + data_size;
        if (!span_has(block, data, data_size) || !span_has(block, m, 2)) return outside_block();
        PlanarImage& image = picture_file.frames[i].image;
        image = pic_planar_image(block.data + data, data_size, width, height);
        if (span_has(block, m, 4) && read_le16(block.data + m) == width &&
            read_le16(block.data + m + 2) == height) {
            if (!span_has(block, m, 6)) return outside_block();
            uint16_t mask_size = read_le16(block.data + m + 4);
            if (!span_has(block, m, 8 + uint64_t{mask_size})) return outside_block();
            image.mask = block.data + m + 6;
            image.mask_size = mask_size;
            f = m + 8 + mask_size;
        } else {
            f = m + 2;
        }
    }
    *position = f;
    return true;
}

bool parse_sequences(ByteSpan block, uint32_t count, uint64_t* position) {
    uint64_t s = *position;
    for (uint32_t i = 0; i < count; ++i) {
        if (!span_has(block, s, 4)) return outside_block();
        uint16_t steps = read_le16(block.data + s + 2);
        if (steps > ANIM_MAX_STEPS) {
            host_error("animation position array too short");
            return false;
        }
        if (!span_has(block, s + 4, 8 * uint64_t{steps})) return outside_block();
        AnimationSequence& sequence = picture_file.sequences[i];
        sequence.step_count = steps;
        for (uint32_t j = 0; j < steps; ++j) {
            const uint8_t* step = block.data + s + 4 + 8 * j;
            sequence.steps[j].x = read_le16(step);
            sequence.steps[j].y = read_le16(step + 2);
            sequence.steps[j].frame = static_cast<int16_t>(read_le16(step + 4) - 1);
        }
        s += 4 + 8 * uint64_t{steps};
    }
    *position = s;
    return true;
}

}  // namespace

bool pic_parse_animation(uint32_t offset) {
    ByteSpan block{picture_file.block, picture_file.block_size};
    // The counts are published only once everything parsed, so a section that
    // fails part-way leaves the player with nothing to run.
    picture_file.sequence_count = 0;
    picture_file.frame_count = 0;
    if (!block.data || !span_has(block, offset, 6)) return outside_block();
    uint16_t frame_count = read_le16(block.data + offset + 2);
    if (frame_count > ANIM_MAX_FRAMES) {
        host_error("animation frame array too short");
        return false;
    }
    uint64_t position = offset + 6;
    if (!parse_frames(block, frame_count, &position)) return false;
    uint16_t sequence_count = read_le16(block.data + position - 2);
    if (sequence_count > ANIM_MAX_SEQUENCES) {
        host_error("animation position array too short");
        return false;
    }
    if (!parse_sequences(block, sequence_count, &position)) return false;

    // Two bytes after the last sequence, the script runs to the end of the block.
    uint64_t script = position + 2;
    picture_file.script = block.data + (script < block.size ? script : block.size);
    picture_file.script_size = script < block.size ? static_cast<uint32_t>(block.size - script) : 0;
    picture_file.frame_count = frame_count;
    picture_file.sequence_count = sequence_count;
    anim_start_script();
    return true;
}
