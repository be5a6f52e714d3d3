#pragma once
// Building picture files from indexed images: the first format from a list
// of pictures numbered in order, the second from named pictures that may
// carry an animation. The functions take and return memory only; reading
// PNGs and the picture list lives in the subcommands.
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/picture.h"
#include "pictures/png/png_io.h"

// The nearest 3-bit levels: 0, 32, ... 224 come back unchanged.
ColourWord colour_word_from_rgb(uint8_t red, uint8_t green, uint8_t blue);

// The first 16 palette entries as colour words; missing entries are black.
void palette_to_colour_words(const IndexedImage& image, ColourWord out[PIC_PALETTE_SIZE]);

// Up to 256 pictures of at most PIC_WORK_BUFFER_SIZE pixels, indices 0-15.
bool encode_format1(const std::vector<IndexedImage>& pictures, std::vector<uint8_t>* file, std::string* error);

struct AnimationFrameImage {
    IndexedImage image;  // indices 0-15 into the picture's palette
    bool has_mask = false;
    std::vector<uint8_t> opaque;  // one per pixel when has_mask: 1 where the frame is drawn
};

struct AnimationStep {
    int16_t x;
    int16_t y;
    uint16_t frame;  // counted from 1; 0 names no frame
    int line = 0;    // of its statement in the picture list, for messages
};

struct NamedPicture {
    std::string name;  // 1-6 characters
    IndexedImage image;
    bool animated = false;
    std::vector<AnimationFrameImage> frames;
    std::vector<std::vector<AnimationStep>> sequences;
    std::vector<uint8_t> script;  // command bytes
    // Where it was described, for messages: the picture list or the PNG file,
    // and the lines of its statements (0 when it has none).
    std::string source;
    int line = 0;
    std::vector<int> frame_lines;
    std::vector<int> sequence_lines;
};

// Up to 2048 pictures with distinct names.
bool encode_format2(const std::vector<NamedPicture>& pictures, std::vector<uint8_t>* file, std::string* error);

// Reads a picture list (see docs/pictures.md) and the PNG images it names,
// relative to `base_dir`. Errors carry the file name and line number, one
// line of `error` per fault, up to 20.
bool read_picture_list(const std::string& text, const std::string& list_name, const std::string& base_dir,
                       std::vector<NamedPicture>* pictures, std::string* error);

// A picture without animation, named after the PNG file it comes from.
bool picture_from_png(const std::string& path, NamedPicture* picture, std::string* error);

// The frame image of an animation: transparent palette entries make the mask.
bool frame_from_png(const std::string& path, AnimationFrameImage* frame, std::string* error);
