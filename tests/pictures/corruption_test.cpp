/*
 * Damages two well-formed picture files at random for 300 rounds and pushes the copies through
 * opening, decoding and playing. No results are compared, so what fails the test is a crash or a
 * report from a memory checker. A round opens a file, decodes from it, steps the animation for
 * format 2 and then releases, with the state in between held in the picture module's globals.
 */
#include <gtest/gtest.h>

#include <random>

#include "picture_fixtures.h"

namespace {

using CorruptionTest = PictureTest;

// Overwrites a few random bytes (headers, offsets, counts alike); whatever
// they now say, decoding and playing must stay inside the file and buffers.
Bytes corrupted(const Bytes& good, std::mt19937& random) {
    Bytes bytes = good;
    // One to six writes, which may hit the same byte twice. About a third store 0xFF, which in a
    // high byte makes a count or offset extreme.
    int changes = 1 + int(random() % 6);
    for (int i = 0; i < changes; ++i) {
        size_t at = random() % bytes.size();
        bytes[at] = random() % 3 == 0 ? uint8_t(0xFF) : uint8_t(random());
    }
    return bytes;
}

TEST_F(CorruptionTest, DamagedFilesNeverReachOutsideTheirBuffers) {
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    Bytes pixels(24 * 9);
    for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = uint8_t((k / 5) % 16);
    const Bytes format1 = format1_file({format1_record(four_bit_record(24, 9, pixels)),
                                        format1_record(four_bit_record(3, 2, {1, 0, 2, 0, 3, 0}))});
    FrameSpec plain{16, 2, Bytes(16, 0x5A), {}};
    FrameSpec masked{8, 2, Bytes(8, 0x0F), Bytes{0xF0, 0x3C}};
    Bytes animated = format2_block(16, 4, Bytes(32, 0x33));
    append(animated, animation_section({plain, masked}, {{{1, 1, 1}, {2, 2, 2}}, {{3, 3, 2}}},
                                       {1, 1, 1, 3, 5, 0, 2, 0, 2, 4, 4, 0, 0, 0, 1, 2, 2, 2, 2, 9, 3}));
    Bytes still = format2_block(8, 2, Bytes(8, 0xC3));
    append(still, NO_ANIMATION);
    const Bytes format2 = format2_file({{"anim", animated}, {"still", still}});

    for (int round = 0; round < 300; ++round) {
        game_variant = uint16_t(round % 2);
        {
            TempFile file(corrupted(format1, random));
            if (pic_open_file(file.path.c_str(), 1)) {
                Picture p;
                // Number 2 has no index entry: its slot would be at byte 8 + 4 * 2 = 16, where the
                // first record starts.
                for (uint32_t n = 0; n < 3; ++n) pic_decode(n, &p);
            }
            pic_release();
        }
        TempFile file(corrupted(format2, random));
        if (pic_open_file(file.path.c_str(), 4)) {
            for (const char* name : {"anim", "still"}) {
                Picture p;
                decode_named(name, &p);
                // Steps are taken even when the picture was refused, so whatever a failed load
                // leaves behind is played too.
                for (int call = 0; call < 40; ++call) {
                    const PlacedFrame* list = nullptr;
                    uint16_t count = 0;
                    if (!anim_step(&list, &count)) continue;
                    for (uint16_t i = 0; i < count; ++i) {
                        uint16_t w, h;
                        const uint8_t* mask;
                        anim_get_frame(uint16_t(list[i].frame), &w, &h, &mask);
                    }
                }
            }
        }
        pic_release();
    }
}

}  // namespace
