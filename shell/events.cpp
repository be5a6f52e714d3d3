// The main window's entry points that are not the line input's (shell/input.cpp)
// or the menu's (shell/dispatch.cpp, shell/commands.cpp).
#include "shell/events.h"

#include "shell/console.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/settings.h"
#include "shell/transcript.h"

void shell_create() { platform_create_menu(); }

void shell_destroy() {
    if (picture_display.window_open) platform_picture_window_position(&settings.gfx_left, &settings.gfx_top);
    platform_quit(0);
}

void shell_resize() {
    // The first size message comes during creation, before the console exists.
    if (console.text_ring != nullptr) console_relayout();
}

void shell_paint() {
    console_paint();
    // What the paint showed is what the transcript file takes.
    transcript_log_update();
}

void shell_focus(bool gained) {
    if (gained)
        console_focus_gained();
    else
        console_focus_lost();
}
