#pragma once
// Writing every picture of a picture file as PNG images, and each animation
// as an animated PNG of its script's ticks.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pictures/picture.h"
#include "pictures/png/png_io.h"

struct ExportOptions {
    double gamma = 1.0;
    uint16_t tick_ms = 100;  // how long each tick of an animation is shown
    uint16_t variant = 1;    // the game variant the scripts play as (0 ends them at a restart)
    std::FILE* progress = nullptr;  // where to show progress for files of many pictures
};

struct ExportSummary {
    std::vector<std::string> written;  // file names, in order
    uint32_t skipped = 0;              // pictures that could not be decoded or are empty
};

bool export_pictures(const std::string& gfx_path, const std::string& out_dir, const ExportOptions& options,
                     ExportSummary* summary, std::string* error);

// The ticks of the current format-2 picture's script drawn onto `picture`:
// one image per tick, at most `max_ticks`; `looped` tells whether the script restarted.
std::vector<IndexedImage> animation_ticks(const IndexedImage& picture, uint32_t max_ticks, bool* looped);

// Draws a frame at (x, y), clipped to the canvas. With a mask, bit
// 7 - (x mod 8) of byte x / 8 of mask row y (rows of mask size / height
// bytes) set means the pixel is drawn; without one every pixel is.
void draw_frame(IndexedImage& canvas, int x, int y, const uint8_t* pixels, uint16_t width, uint16_t height,
                const uint8_t* mask, uint16_t mask_size);
