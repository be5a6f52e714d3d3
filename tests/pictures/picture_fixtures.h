#pragma once
// Hand-made picture files for the decoder tests: the layouts are written out
// byte by byte here, independently of the encoders in ombtool.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/image.h"
#include "game/services.h"
#include "pictures/picture.h"
#include "pictures/picture_file.h"
#include "support/test_host.h"

using Bytes = std::vector<uint8_t>;

inline void put_be16(Bytes& b, size_t at, uint32_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}
inline void put_be32(Bytes& b, size_t at, uint32_t v) {
    put_be16(b, at, v >> 16);
    put_be16(b, at + 2, v);
}
inline void append_le16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Two little-endian halves, the high half first.
inline void append_split32(Bytes& b, uint32_t v) {
    append_le16(b, v >> 16);
    append_le16(b, v & 0xFFFF);
}
inline void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// Bits written most significant first from a string such as "0110 1"; spaces are ignored.
inline Bytes bit_stream(const std::string& bits) {
    Bytes out;
    int used = 0;
    for (char c : bits) {
        if (c == ' ') continue;
        if (used % 8 == 0) out.push_back(0);
        if (c == '1') out.back() |= uint8_t(0x80 >> (used % 8));
        ++used;
    }
    return out;
}

// A file in the current test's own temporary folder; removed with the object.
struct TempFile {
    std::string path;
    explicit TempFile(const Bytes& bytes, const char* name = "pictures.gfx") {
        static int counter = 0;
        path = (std::filesystem::temp_directory_path() /
                ("ombrice-pic-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name))
                   .string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    ~TempFile() { std::filesystem::remove(path); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
};

// --- Format 1 ---

struct Format1Record {
    uint16_t a = 0;  // width is b - a
    uint16_t b = 0;
    uint16_t height = 0;
    ColourWord palette[16] = {};
    uint16_t root = 0;
    Bytes tree;    // 2 bytes per node: successor for 1, successor for 0
    Bytes stream;  // the coded pixels
};

inline Bytes format1_record(const Format1Record& r) {
    Bytes b(66, 0xEE);  // unread bytes are filled with noise
    put_be16(b, 2, r.a);
    put_be16(b, 4, r.b);
    put_be16(b, 6, r.height);
    for (int i = 0; i < 16; ++i) put_be16(b, 28 + 2 * i, r.palette[i]);
    put_be16(b, 60, r.root);
    append(b, r.tree);
    append(b, r.stream);
    return b;
}

// "OmPi", the size, the index and the records one after another.
inline Bytes format1_file(const std::vector<Bytes>& records) {
    Bytes file(8 + 4 * records.size(), 0);
    file[0] = 'O', file[1] = 'm', file[2] = 'P', file[3] = 'i';
    for (size_t n = 0; n < records.size(); ++n) {
        put_be32(file, 8 + 4 * n, uint32_t(file.size()));
        append(file, records[n]);
    }
    put_be32(file, 4, uint32_t(file.size()));
    return file;
}

// A full tree of 15 nodes whose leaves are the colour codes 0-15: the code
// of colour c is its four bits, most significant first.
inline Bytes four_bit_tree() {
    Bytes t;
    for (int i = 0; i < 8; ++i) t.insert(t.end(), {uint8_t(128 | (2 * i + 1)), uint8_t(128 | (2 * i))});
    for (int j = 0; j < 4; ++j) t.insert(t.end(), {uint8_t(2 * j + 1), uint8_t(2 * j)});
    for (int j = 0; j < 2; ++j) t.insert(t.end(), {uint8_t(8 + 2 * j + 1), uint8_t(8 + 2 * j)});
    t.insert(t.end(), {13, 12});
    return t;
}

// A record that stores `pixels` (width x height) with the four-bit tree, one
// colour code per pixel, rows XORed with the row above as the format wants.
inline Format1Record four_bit_record(uint16_t width, uint16_t height, const Bytes& pixels) {
    Format1Record r;
    r.b = width;
    r.height = height;
    r.root = 14;
    r.tree = four_bit_tree();
    std::string bits;
    for (size_t k = 0; k < pixels.size(); ++k) {
        uint8_t v = pixels[k] ^ (k >= width ? pixels[k - width] : 0);
        for (int bit = 3; bit >= 0; --bit) bits += (v >> bit) & 1 ? '1' : '0';
    }
    r.stream = bit_stream(bits);
    return r;
}

// --- Format 2 ---

struct Format2Entry {
    std::string name;  // up to 6 characters are stored
    Bytes block;       // empty with offset_zero: the picture is listed but not present
    bool offset_zero = false;
};

inline Bytes format2_file(const std::vector<Format2Entry>& entries) {
    Bytes file = {'O', 'm', 'P', '2'};
    put_be16(file, 4, uint32_t(16 * entries.size()));
    file.resize(6 + 16 * entries.size(), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t e = 6 + 16 * i;
        for (size_t c = 0; c < 6 && c < entries[i].name.size(); ++c) file[e + c] = uint8_t(entries[i].name[c]);
        file[e + 6] = 0xEE;
        file[e + 7] = 0xEE;
        put_be32(file, e + 8, entries[i].offset_zero ? 0 : uint32_t(file.size()));
        put_be32(file, e + 12, uint32_t(entries[i].block.size()));
        append(file, entries[i].block);
    }
    return file;
}

// The 48-byte block header and the planar data; the caller appends the
// animation marker or section.
inline Bytes format2_block(uint16_t width, uint16_t height, const Bytes& planar,
                           const ColourWord* palette = nullptr) {
    Bytes b = {0xEE, 0xEE, 0xEE, 0xEE};
    for (int i = 0; i < 16; ++i) append_le16(b, palette ? palette[i] : uint16_t(i));
    append_le16(b, 0xEEEE);
    append_split32(b, uint32_t(planar.size()));
    append_le16(b, width);
    append_le16(b, height);
    append_le16(b, 0xEEEE);
    append(b, planar);
    return b;
}

inline const Bytes NO_ANIMATION = {208, 94};

// Planar data for indexed pixels: rows of four planes of `plane_bytes` each.
inline Bytes planar_from_pixels(uint16_t width, uint16_t height, const Bytes& pixels, uint16_t plane_bytes) {
    Bytes out(size_t(height) * plane_bytes * 4, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (uint32_t k = 0; k < 4; ++k)
                if ((pixels[y * width + x] >> k) & 1)
                    out[y * plane_bytes * 4 + k * plane_bytes + x / 8] |= uint8_t(0x80 >> (x % 8));
    return out;
}

struct FrameSpec {
    uint16_t width = 8;
    uint16_t height = 1;
    Bytes planar = Bytes(4, 0);
    Bytes mask;  // present when not empty
};

struct StepSpec {
    uint16_t x, y, frame;  // frame counted from 1, as stored
};

// The animation section: marker, frame count, frames, sequence count in the
// last two bytes of the last frame record, sequences, two spare bytes, script.
inline Bytes animation_section(const std::vector<FrameSpec>& frames, const std::vector<std::vector<StepSpec>>& sequences,
                               const Bytes& script) {
    Bytes b = {0, 0};
    append_le16(b, uint32_t(frames.size()));
    for (const auto& f : frames) {
        append_le16(b, 0x7777);  // the two bytes before each record; the last ones hold the sequence count
        append_split32(b, uint32_t(f.planar.size()));
        append_le16(b, f.width);
        append_le16(b, f.height);
        append_le16(b, 0xEEEE);
        append(b, f.planar);
        if (!f.mask.empty()) {
            append_le16(b, f.width);
            append_le16(b, f.height);
            append_le16(b, uint32_t(f.mask.size()));
            append(b, f.mask);
        }
    }
    append_le16(b, uint32_t(sequences.size()));
    for (const auto& s : sequences) {
        append_le16(b, 0xEEEE);
        append_le16(b, uint32_t(s.size()));
        for (const auto& step : s) {
            append_le16(b, step.x);
            append_le16(b, step.y);
            append_le16(b, step.frame);
            append_le16(b, 0xEEEE);
        }
    }
    append_le16(b, 0xEEEE);
    append(b, script);
    return b;
}

// Installs a game memory image for format-2 names; removed with the object.
struct GameMemory {
    Bytes bytes;
    explicit GameMemory(Bytes memory) : bytes(std::move(memory)) {
        game.memory = bytes.data();
        game.memory_size = uint32_t(bytes.size());
    }
    ~GameMemory() {
        game.memory = nullptr;
        game.memory_size = 0;
    }
    GameMemory(const GameMemory&) = delete;
    GameMemory& operator=(const GameMemory&) = delete;
};

// Loads `name` through pic_decode, as a game would: the name stands in game memory.
inline const uint8_t* decode_named(std::string_view name, Picture* p) {
    Bytes memory(16, 0xAA);
    for (char c : name) memory.push_back(uint8_t(c));
    memory.push_back(0);
    GameMemory installed(memory);
    return pic_decode(16, p);
}

// Every picture test starts from a program that has just started.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_host_reset();
        pic_reset();
        game_variant = 0;
    }
    void TearDown() override { pic_reset(); }
};
