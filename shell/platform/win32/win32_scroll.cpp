// The main window's vertical scroll bar, over the console's scrollback: it
// shows which of the kept rows are on the screen, and moving it scrolls the
// console as PageUp, PageDown and the wheel do. The bar is always there
// (disabled while everything fits), so that showing it never changes the
// width the text is wrapped at.
#include <windows.h>

#include "shell/console.h"
#include "shell/platform/win32/win32_app.h"

void win32_scroll_bar_update() {
    const ScrollExtent extent = console_scroll_extent();
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    bar.nMin = 0;
    bar.nMax = extent.total_rows > 0 ? extent.total_rows - 1 : 0;
    bar.nPage = static_cast<UINT>(extent.shown_rows);
    bar.nPos = extent.first_shown;
    SetScrollInfo(win32_app.main_window, SB_VERT, &bar, TRUE);
}

void win32_scroll_bar_moved(int request) {
    const ScrollExtent extent = console_scroll_extent();
    int32_t rows_back = 0;  // positive: towards the oldest
    switch (request) {
        case SB_LINEUP: rows_back = 1; break;
        case SB_LINEDOWN: rows_back = -1; break;
        case SB_PAGEUP: rows_back = console_page_rows(); break;
        case SB_PAGEDOWN: rows_back = -console_page_rows(); break;
        case SB_TOP: rows_back = extent.first_shown; break;
        case SB_BOTTOM: console_scroll_to_newest(); return;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The 32-bit position: the message's own is cut to 16 bits.
            SCROLLINFO bar{};
            bar.cbSize = sizeof bar;
            bar.fMask = SIF_TRACKPOS;
            if (!GetScrollInfo(win32_app.main_window, SB_VERT, &bar)) return;
            rows_back = extent.first_shown - bar.nTrackPos;
            break;
        }
        default: return;
    }
    if (rows_back != 0) console_scroll(rows_back);
}
