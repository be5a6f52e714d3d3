#pragma once
// Indexed-colour PNG images for the picture tools and the plain player:
// reading them with libpng, writing stills with libpng and animated PNGs with
// our own chunk writer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct PaletteColour {
    uint8_t red, green, blue, alpha;
};

// One byte per pixel, rows top to bottom; palette as stored in the file.
struct IndexedImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
    std::vector<PaletteColour> palette;
};

// Reads a palette image of any bit depth. False with `error` set otherwise.
bool png_read_indexed(const std::string& path, IndexedImage* image, std::string* error);

// Writes an 8-bit palette image; `image.palette` gives the colours.
bool png_write_indexed(const std::string& path, const IndexedImage& image, std::string* error);

// An animated PNG of equally sized frames sharing one palette; plays once
// (plays = 1) or for ever (plays = 0). The first frame is also the still image.
bool png_write_animated(const std::string& path, const std::vector<IndexedImage>& frames,
                        uint16_t delay_ms, uint32_t plays, std::string* error);
