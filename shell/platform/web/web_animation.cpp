// The page's side of the animation: the page's timer calls web_animation_tick
// every ANIMATION_TICK_MS while web_animation_playing says so, and paints the
// picture again when the tick changed it. One thread: the tick runs while the
// game's stack is suspended, never inside it.
#include <emscripten.h>

#include "shell/picture_animation.h"
#include "shell/platform/web/web_state.h"
#include "shell/settings.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int32_t web_animation_tick() {
    UiCall ui;
    return shell_animation_tick() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int32_t web_animation_playing() { return shell_animation_playing() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int32_t web_animation_enabled() { return settings.animation != 0 ? 1 : 0; }

// The page's preference for reduced motion, for a player who has not chosen
// yet: off for this run, not stored until the settings next are.
EMSCRIPTEN_KEEPALIVE void web_animation_reduce_motion() {
    UiCall ui;
    shell_animation_set_enabled(false);
}

}  // extern "C"
