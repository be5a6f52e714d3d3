// The picture's pane: by default the picture has a part of the main window to
// itself, above or beside the text (win32_pane_layout.h says which), and the
// console lays itself out in the rest, so that no text is ever under the
// picture. The pane follows the window's size, and the console is laid out
// again when the picture comes or goes. Options > Picture in a pane switches
// between the pane and the floating picture window.
//
// Also here: the main window's messages that the desktop adds for these, ahead
// of the shell's handling (win32_layout_message).
#include <windows.h>

#include "resources/resource.h"
#include "shell/console.h"
#include "shell/picture_animation.h"
#include "shell/picture_display.h"
#include "shell/platform/win32/win32_app.h"
#include "shell/platform/win32/win32_pane_layout.h"
#include "shell/settings.h"

namespace {

constexpr wchar_t PANE_CLASS[] = L"OmbPane";
constexpr UINT_PTR ANIMATION_TIMER = 1;

struct Pane {
    HWND window = nullptr;
    // What the game thread's last show asked for: a picture of this size, or none.
    bool wanted = false;
    int32_t picture_width = 0;
    int32_t picture_height = 0;
    // What the console is laid out for now; changed only together with a relayout.
    PaneLayout applied;
};

Pane pane;

RECT rect_of(const ShellRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

void paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // The picture in client coordinates of the pane, the margins around it white.
    const ShellRect& p = pane.applied.picture;
    RECT target{p.left - pane.applied.pane.left, p.top - pane.applied.pane.top, 0, 0};
    target.right = target.left + (p.right - p.left);
    target.bottom = target.top + (p.bottom - p.top);
    HRGN margins = CreateRectRgnIndirect(&client);
    HRGN inside = CreateRectRgnIndirect(&target);
    CombineRgn(margins, margins, inside, RGN_DIFF);
    FillRgn(dc, margins, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DeleteObject(inside);
    DeleteObject(margins);
    win32_paint_picture(dc, target);
    EndPaint(window, &ps);
}

LRESULT CALLBACK pane_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint fills the margins itself, so an animation does not flicker
        case WM_PAINT:
            paint(window);
            return 0;
        case WM_TIMER:
            if (wparam == ANIMATION_TIMER && shell_animation_tick()) InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(win32_app.main_window);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

ShellRect client_area() {
    RECT client{};
    GetClientRect(win32_app.main_window, &client);
    return ShellRect{client.left, client.top, client.right, client.bottom};
}

// Places the pane for the window's size and what is wanted; true when the text area changed.
bool place_pane() {
    const ShellRect client = client_area();
    const PaneLayout layout = win32_pane_layout(client.right - client.left, client.bottom - client.top,
                                                pane.wanted ? pane.picture_width : 0,
                                                pane.wanted ? pane.picture_height : 0);
    const ShellRect& old = pane.applied.text;
    const bool text_moved = layout.text.left != old.left || layout.text.top != old.top ||
                            layout.text.right != old.right || layout.text.bottom != old.bottom;
    pane.applied = layout;
    if (!layout.shown) {
        if (pane.window != nullptr && IsWindowVisible(pane.window)) {
            KillTimer(pane.window, ANIMATION_TIMER);
            ShowWindow(pane.window, SW_HIDE);
        }
        return text_moved;
    }
    if (pane.window == nullptr)
        pane.window = CreateWindowExW(0, PANE_CLASS, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                      win32_app.main_window, nullptr, win32_app.instance, nullptr);
    if (pane.window == nullptr) return text_moved;
    const RECT area = rect_of(layout.pane);
    SetWindowPos(pane.window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetTimer(pane.window, ANIMATION_TIMER, ANIMATION_TICK_MS, nullptr);
    InvalidateRect(pane.window, nullptr, FALSE);
    return text_moved;
}

// After a show or a removal, once the message that asked for it is handled:
// a picture replaced by one of the same size moves nothing.
void lay_out_after_show() {
    if (place_pane()) console_relayout();
}

void toggle_pane() {
    settings.picture_pane = settings.picture_pane != 0 ? 0 : 1;
    // A picture on show moves to where the setting now puts it.
    if (picture_display.window_open) shell_show_picture_window(1);
}

}  // namespace

bool win32_register_pane_class() {
    return win32_register_class(PANE_CLASS, pane_proc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void win32_pane_show(int32_t width, int32_t height) {
    pane.wanted = true;
    pane.picture_width = width;
    pane.picture_height = height;
    // Laid out once the show has been handled: the lock it holds is not the layout's.
    PostMessageW(win32_app.main_window, WM_PANE_LAYOUT, 0, 0);
}

void win32_pane_hide() {
    if (!pane.wanted) return;
    pane.wanted = false;
    PostMessageW(win32_app.main_window, WM_PANE_LAYOUT, 0, 0);
}

void win32_pane_repaint() {
    if (pane.window != nullptr && pane.applied.shown) InvalidateRect(pane.window, nullptr, FALSE);
}

ShellRect win32_text_area() {
    // Before the first layout, and with no pane, the text has the whole client area.
    if (!pane.applied.shown) return client_area();
    return pane.applied.text;
}

bool win32_layout_message(UINT message, WPARAM wparam, LPARAM, LRESULT* result) {
    *result = 0;
    switch (message) {
        case WM_SIZE:
            // Before the shell lays the console out for the new size.
            if (wparam != SIZE_MINIMIZED) place_pane();
            return false;
        case WM_PANE_LAYOUT:
            lay_out_after_show();
            return true;
        case WM_CARET_REMAKE:
            if (GetFocus() == win32_app.main_window) {
                console_focus_lost();
                console_focus_gained();
                platform_request_repaint(false);
            }
            return true;
        case WM_COMMAND:
            if (LOWORD(wparam) != OMB_CMD_PICTURE_PANE) return false;
            toggle_pane();
            return true;
        case WM_INITMENUPOPUP:
            CheckMenuItem(reinterpret_cast<HMENU>(wparam), OMB_CMD_PICTURE_PANE,
                          MF_BYCOMMAND | (settings.picture_pane != 0 ? MF_CHECKED : MF_UNCHECKED));
            return false;
        case WM_VSCROLL:
            win32_scroll_bar_moved(LOWORD(wparam));
            return true;
        case WM_PAINT:
            // The bar shows the console as this paint is about to draw it.
            win32_scroll_bar_update();
            return false;
        default:
            return false;
    }
}
