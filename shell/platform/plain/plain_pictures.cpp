// Pictures for the plain player: each picture the game shows becomes a PNG in
// the pictures folder, numbered in showing order, and a line of the text names
// it, so that a player without a graphical screen still knows it appeared.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "pictures/picture.h"
#include "pictures/png/png_io.h"
#include "shell/platform/plain/plain_player.h"

namespace {

struct PlainPictures {
    std::string folder;
    unsigned shown = 0;
    bool folder_failed = false;  // reported once
};

PlainPictures pictures;

constexpr double PNG_GAMMA = 1.0;

std::string numbered_path(unsigned number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04u.png", number);
    return (std::filesystem::path(pictures.folder) / name).string();
}

}  // namespace

void plain_pictures_start(const std::string& folder) { pictures = PlainPictures{folder}; }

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
    plain_show_line("[Picture: " + path + "]");
}
