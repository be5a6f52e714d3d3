#pragma once
// Images and folders for the picture tool tests.
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "picture_fixtures.h"
#include "pictures/png/png_io.h"
#include "tools/picture_encode.h"

// A folder of its own for one test; removed with everything in it.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("ombrice-pictools-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// The eight levels of each channel, so colours survive the 3-bit fields.
inline std::vector<PaletteColour> level_palette() {
    std::vector<PaletteColour> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back({uint8_t(32 * (i % 8)), uint8_t(32 * ((i / 2) % 8)), uint8_t(32 * ((7 - i) % 8)), 255});
    return palette;
}

inline IndexedImage image_of(uint32_t width, uint32_t height, std::vector<uint8_t> pixels) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    image.palette = level_palette();
    return image;
}

// Pixels drawn from a few colours in runs of varied lengths, as pictures have.
inline IndexedImage random_image(std::mt19937& random, uint32_t width, uint32_t height, int colours) {
    std::vector<uint8_t> pixels(size_t(width) * height);
    size_t k = 0;
    while (k < pixels.size()) {
        uint8_t colour = uint8_t(random() % colours);
        size_t run = 1 + random() % (random() % 4 == 0 ? 300 : 6);
        for (size_t i = 0; i < run && k < pixels.size(); ++i) pixels[k++] = colour;
    }
    return image_of(width, height, pixels);
}

inline void write_png(const std::string& path, const IndexedImage& image) {
    std::string error;
    ASSERT_TRUE(png_write_indexed(path, image, &error)) << error;
}

inline NamedPicture named(const std::string& name, IndexedImage image) {
    NamedPicture picture;
    picture.name = name;
    picture.image = std::move(image);
    return picture;
}
