// Opening and releasing the picture file, and the decode entry both formats share.
#include "pictures/picture_file.h"

#include <cstring>

#include "game/companion_hooks.h"
#include "game/file_open.h"
#include "game/host.h"
#include "game/image.h"
#include "pictures/picture.h"

PictureFile picture_file;

namespace {

AnimationState anim_program_start() {
    AnimationState state{};
    for (auto& s : state.states) s = {-1, -1};
    state.wait = -1;
    state.tick = -1;
    state.next_slot = 1;
    return state;
}

}  // namespace

AnimationState anim_state = anim_program_start();

bool pic_open_file(const char* path, uint8_t game_version) {
    // The loader releases the previous game's pictures first; a second open
    // without that must not leak them.
    if (picture_file.work_buffer) pic_release();
    if (!path) return false;
    // Something other than a file here (a FIFO would wait for ever) means no pictures.
    std::FILE* file = open_regular_file_utf8(path);
    if (!file) return false;
    uint8_t header[8];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) {
        std::fclose(file);
        return false;
    }
    if (game_version < 4 && !std::memcmp(header, "OmPi", 4)) return pic_open_format1(file, header);
    if (game_version == 4 && !std::memcmp(header, "OmP2", 4)) return pic_open_format2(file, header);
    std::fclose(file);
    return false;
}

bool pic_available() { return picture_file.work_buffer != nullptr; }

void pic_release() {
    delete[] picture_file.work_buffer;
    delete[] picture_file.contents;
    delete[] picture_file.directory;
    delete[] picture_file.block;
    if (picture_file.file) std::fclose(picture_file.file);
    picture_file = PictureFile{};

    // The per-sequence states and the next command-5 slot outlive the game.
    anim_state.script_position = 0;
    anim_state.wait = -1;
    anim_state.tick = -1;
    anim_state.restarted = false;
}

void pic_reset() {
    pic_release();
    anim_state = anim_program_start();
}

void pic_attach_to_game() { game_picture_hooks = {pic_open_file, pic_available, pic_release, pic_reset}; }

namespace {

// The name of a format-2 picture as it stands in game memory. Only the first
// 7 characters matter (6 for the directory, one more to tell "catter" from
// longer names); the copy stops at the end of memory if no zero comes first.
bool copy_picture_name(uint32_t offset, char name[8]) {
    if (!game.memory || offset >= game.memory_size) {
        host_error("picture name outside memory");
        return false;
    }
    uint32_t n = 0;
    while (n < 7 && offset + n < game.memory_size && game.memory[offset + n]) {
        name[n] = static_cast<char>(game.memory[offset + n]);
        ++n;
    }
    name[n] = 0;
    return true;
}

}  // namespace

const uint8_t* pic_decode(uint32_t number, Picture* out) {
    out->has_animation = false;
    out->pixels = nullptr;
    if (!picture_file.work_buffer) return nullptr;
    if (picture_file.format == PIC_FORMAT1) {
        out->pixels = pic_decode_format1(static_cast<uint8_t>(number), &out->width, &out->height,
                                         out->palette);
    } else if (picture_file.format == PIC_FORMAT2) {
        char name[8];
        if (!copy_picture_name(number, name)) return nullptr;
        out->pixels = pic_load_format2(name, &out->width, &out->height, out->palette,
                                       &out->has_animation);
    }
    return out->pixels;
}
