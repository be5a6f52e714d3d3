// Pictures for the plain player: each picture the game shows becomes a PNG in
// the pictures folder, numbered in the order of first showing, and a line of
// the text names it at every showing, so that a player without a graphical
// screen still knows it appeared. A picture shown again is not written again:
// a game that shows pictures in a loop must not fill the disk.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "pictures/picture.h"
#include "pictures/png/png_io.h"
#include "shell/platform/plain/plain_player.h"

namespace {

struct PlainPictures {
    std::string folder;
    unsigned shown = 0;
    std::map<uint64_t, std::string> written;  // the file of each picture, by its look
    bool folder_failed = false;  // reported once
};

PlainPictures pictures;

constexpr double PNG_GAMMA = 1.0;

// What the picture looks like, as a 64-bit FNV-1a hash of its size, colours
// and pixels: a version-4 game names its pictures by where their names stand
// in its memory, so the number alone does not tell one picture from another.
uint64_t look_of(const Picture& picture) {
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const void* bytes, size_t size) {
        for (size_t k = 0; k < size; ++k) hash = (hash ^ static_cast<const uint8_t*>(bytes)[k]) * 1099511628211ull;
    };
    add(&picture.width, sizeof picture.width);
    add(&picture.height, sizeof picture.height);
    add(picture.palette, sizeof picture.palette);
    add(picture.pixels, size_t{picture.width} * picture.height);
    return hash;
}

std::string numbered_path(unsigned number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04u.png", number);
    return (std::filesystem::path(pictures.folder) / name).string();
}

}  // namespace

void plain_pictures_start(const std::string& folder) {
    pictures = PlainPictures{};
    pictures.folder = folder;
}

bool plain_write_png(const Picture& picture, const std::string& path, std::string* error) {
    IndexedImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.pixels.assign(picture.pixels, picture.pixels + size_t{picture.width} * picture.height);
    DisplayColour colours[PIC_PALETTE_SIZE];
    pic_colour_table(picture.palette, PNG_GAMMA, colours);
    for (const DisplayColour& c : colours) image.palette.push_back({c.red, c.green, c.blue, 255});
    return png_write_indexed(path, image, error);
}

// Mode 0 takes the picture away, which a text has nothing to say about; a
// picture that cannot be decoded (or no picture file) shows nothing either.
void plain_show_picture(uint32_t number, uint8_t mode) {
    if (mode == 0 || pictures.folder.empty()) return;
    Picture picture{};
    if (!pic_decode(number, &picture) || picture.width == 0 || picture.height == 0) return;
    const uint64_t look = look_of(picture);
    if (auto known = pictures.written.find(look); known != pictures.written.end()) {
        plain_show_line("[Picture: " + known->second + "]");
        return;
    }
    std::error_code failure;
    std::filesystem::create_directories(pictures.folder, failure);
    std::string path = numbered_path(pictures.shown + 1);
    std::string error;
    if (!plain_write_png(picture, path, &error)) {
        if (!pictures.folder_failed) std::fprintf(stderr, "ombrice: %s: %s\n", path.c_str(), error.c_str());
        pictures.folder_failed = true;
        return;
    }
    ++pictures.shown;
    pictures.written[look] = path;
    plain_show_line("[Picture: " + path + "]");
}
