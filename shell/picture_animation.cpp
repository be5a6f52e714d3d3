/*
 * Plays a picture's animation by redrawing a private copy of it on each tick. Beginning copies the
 * decoded pixels twice, as an untouched still and as the shown picture, and points the display at
 * the second. A tick then restores the still, draws that tick's frames over it and reports that a
 * repaint is due. The buffers are shared between threads under picture_lock: shell_animation_begin
 * expects the caller to hold it, while stopping, ticking and switching off take it themselves.
 */
#include "shell/picture_animation.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "pictures/picture.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/settings.h"
#include "shell/sync.h"

namespace {

// The still picture and the one shown, in fixed buffers: a frame is converted
// into the decoders' work buffer, over the picture decoded there.
struct Animation {
    uint8_t still[PICTURE_MAX_PIXELS];
    uint8_t shown[PICTURE_MAX_PIXELS];
    uint16_t width = 0;
    uint16_t height = 0;
    bool composed = false;  // `shown` differs from `still`
    // Atomic because shell_animation_playing reads it without taking picture_lock.
    std::atomic<bool> playing{false};
};

Animation animation;

// Widened before multiplying, since two large 16-bit sizes would overflow an int. The copies rely
// on the size limit that shell_picture_take enforces.
uint32_t area() { return static_cast<uint32_t>(animation.width) * animation.height; }

void show_still() {
    std::memcpy(animation.shown, animation.still, area());
    animation.composed = false;
}

// Starting from the still each time keeps the previous tick's frames from lingering.
void compose(const PlacedFrame* list, uint16_t count) {
    std::memcpy(animation.shown, animation.still, area());
    pic_draw_placed_frames(animation.shown, animation.width, animation.height, list, count);
    animation.composed = true;
}

}  // namespace

// Needs a newly taken picture. Once `pixels` points at `shown`, a second call would copy the last
// composed frame as the still. For the same reason the still is copied before the pointer is
// changed.
void shell_animation_begin() {
    ShownPicture& picture = picture_display.shown_picture;
    const bool animated = picture.pixels != nullptr && picture.has_animation && picture_file.sequence_count > 0;
    animation.playing = false;
    if (!animated) return;
    animation.width = picture.width;
    animation.height = picture.height;
    std::memcpy(animation.still, picture.pixels, area());
    show_still();
    picture.pixels = animation.shown;
    animation.playing = true;
}

void shell_animation_stop() {
    std::lock_guard<std::mutex> hold(shell_signals.picture_lock);
    animation.playing = false;
}

// With the setting off it returns before anim_step, so the script does not advance and can carry
// on from the same place.
bool shell_animation_tick() {
    std::lock_guard<std::mutex> hold(shell_signals.picture_lock);
    if (!animation.playing || settings.animation == 0) return false;
    const PlacedFrame* list = nullptr;
    uint16_t count = 0;
    if (anim_step(&list, &count) == 1) {
        compose(list, count);
        return true;
    }
    // A pause keeps the last tick on the screen; so does the end of the script.
    if (anim_state.script_position < 0) animation.playing = false;
    return false;
}

bool shell_animation_playing() { return animation.playing && settings.animation != 0; }

bool shell_animation_set_enabled(bool enabled) {
    settings.animation = enabled ? 1 : 0;
    if (enabled) return false;
    std::lock_guard<std::mutex> hold(shell_signals.picture_lock);
    // If no frame has been drawn over the still, the screen is already right and no repaint is
    // reported.
    const bool changed = animation.playing && animation.composed;
    if (changed) show_still();
    return changed;
}

intptr_t shell_cmd_animation(uint16_t) {
    shell_animation_set_enabled(settings.animation == 0);
    platform_request_repaint(false);
    return 0;
}
