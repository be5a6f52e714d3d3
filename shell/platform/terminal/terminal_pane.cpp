// The picture's pane above the status row. The console is told the screen
// starts below it, so the text is wrapped, held and scrolled in the rows that
// are really its own; the picture itself is drawn by the overlay's code.
#include <cstdint>

#include "shell/events.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_picture_logic.h"
#include "shell/platform/terminal/terminal_ui.h"

namespace {

// "PictureFloating", DWORD: 1 floats the picture over the text as a window
// the player drags; 0, the default, gives it the pane.
constexpr const char* FLOATING_NAME = "PictureFloating";

// Written at once, and at start-up too, so that the file names the setting.
void write_setting() {
    const uint8_t bytes[4] = {static_cast<uint8_t>(terminal.picture_floating ? 1 : 0), 0, 0, 0};
    platform_settings_write(FLOATING_NAME, SETTING_DWORD, bytes, sizeof bytes);
}

}  // namespace

int32_t terminal_pane_rows() {
    const PictureOverlay& p = terminal.picture;
    if (terminal.picture_floating || !p.open) return 0;
    return terminal_pane_cells(p.width, p.height, COLS, LINES).rows;
}

void terminal_pane_follow() {
    // The same message as a resize: the console measures the screen again.
    if (terminal_pane_rows() != terminal.pane_rows_told) shell_resize();
}

void terminal_pane_load_setting() {
    uint8_t bytes[4];
    if (platform_settings_read(FLOATING_NAME, bytes, sizeof bytes))
        terminal.picture_floating = (bytes[0] | bytes[1] | bytes[2] | bytes[3]) != 0;
    write_setting();
}

void terminal_pane_toggle_floating() {
    terminal.picture_floating = !terminal.picture_floating;
    write_setting();
    if (terminal.picture.button_held) shell_picture_release();
    terminal.picture.button_held = false;
    terminal.repaint_pending.store(1);
}
