// The picture's pane above the status row. The console is told the screen
// starts below it, so the text is wrapped, held and scrolled in the rows that
// are really its own; the picture itself is drawn by the overlay's code.
#include <cstdint>

#include "shell/events.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/settings.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_picture_logic.h"
#include "shell/platform/terminal/terminal_ui.h"

bool terminal_picture_floats() { return settings.picture_pane == 0; }

int32_t terminal_pane_rows() {
    const PictureOverlay& p = terminal.picture;
    if (!terminal_picture_floats() && p.open) return terminal_pane_cells(p.width, p.height, COLS, LINES).rows;
    return 0;
}

void terminal_pane_follow() {
    // The same message as a resize: the console measures the screen again.
    if (terminal_pane_rows() != terminal.pane_rows_told) shell_resize();
}

void terminal_pane_toggle_floating() {
    settings.picture_pane = terminal_picture_floats() ? 1 : 0;
    // Kept at once, like a moved picture window, whatever ends the player.
    settings_write_picture_pane();
    if (terminal.picture.button_held) shell_picture_release();
    terminal.picture.button_held = false;
    terminal.repaint_pending.store(1);
}
