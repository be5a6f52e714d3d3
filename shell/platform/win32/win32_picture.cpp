// The floating picture window: a small bordered window over the main
// window's text, painted from a DIB section with the picture's colour table,
// dragged with the mouse. It is the setting's other choice to the picture's
// pane (win32_pane.cpp), which paints the picture the same way, scaled.
//
// It is a child of the main window. The shell keeps it inside the text area
// anyway, and as a child it moves with the main window and is always drawn
// above the text: an owned window of its own is not reliably stacked above
// its owner under Wine. Its position is therefore in the main window's client
// coordinates, the ones the shell clamps against the text area.
#include <windows.h>
#include <windowsx.h>

#include <cstring>
#include <vector>

#include "shell/picture_animation.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/platform/win32/win32_app.h"
#include "shell/settings.h"

namespace {

constexpr DWORD PICTURE_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS;
// The animation's ticks run while the window exists; one that finds nothing playing costs a lock.
constexpr UINT_PTR ANIMATION_TIMER = 1;

struct PictureWindow {
    HWND window = nullptr;
    int32_t width = 0;  // the picture's size, which the client area takes
    int32_t height = 0;
    // Where the window was last: it is destroyed before the main window's own
    // destruction asks for its position.
    int32_t last_left = 0;
    int32_t last_top = 0;
};

PictureWindow picture;

void window_position(HWND window, int32_t* left, int32_t* top) {
    RECT outer;
    GetWindowRect(window, &outer);
    POINT point{outer.left, outer.top};
    ScreenToClient(win32_app.main_window, &point);
    *left = point.x;
    *top = point.y;
}

// The border around a client area of the picture's size: the client area, not
// the outer width, takes the picture's width, so no column of it is cut off.
SIZE outer_size(int32_t width, int32_t height) {
    RECT area{0, 0, width, height};
    AdjustWindowRectEx(&area, PICTURE_STYLE, FALSE, 0);
    return SIZE{area.right - area.left, area.bottom - area.top};
}

// After creation: should the border the system drew differ from the one asked
// for, the window is corrected so that its client area fits the picture.
void fit_client_area(HWND window) {
    RECT client, outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    const int32_t wider = picture.width - (client.right - client.left);
    const int32_t taller = picture.height - (client.bottom - client.top);
    if (wider == 0 && taller == 0) return;
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + wider, outer.bottom - outer.top + taller,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void set_icons(HWND window) {
    if (SendMessageW(window, WM_GETICON, ICON_SMALL, 0) == 0)
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(win32_load_icon(16)));
}

void paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    win32_paint_picture(dc, RECT{0, 0, picture.width, picture.height});
    EndPaint(window, &ps);
}

// The window closes itself (its OK or Cancel command, or the system's close).
void close_itself(HWND window) {
    DestroyWindow(window);
    shell_picture_window_closed();
}

}  // namespace

void win32_paint_picture(HDC dc, const RECT& target) {
    static std::vector<uint8_t> pixels;  // reused from paint to paint
    PictureBitmap bitmap;
    if (!shell_picture_paint(&pixels, &bitmap)) return;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[16];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = bitmap.width;
    info.header.biHeight = bitmap.height;  // negative: top row first
    info.header.biPlanes = bitmap.planes;
    info.header.biBitCount = bitmap.bit_count;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = bitmap.colours_used;
    for (int k = 0; k < 16; ++k)
        info.colours[k] = RGBQUAD{bitmap.colours[k].blue, bitmap.colours[k].green, bitmap.colours[k].red, 0};
    HDC memory = CreateCompatibleDC(dc);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory != nullptr && section != nullptr && bits != nullptr) {
        std::memcpy(bits, pixels.data(), pixels.size());
        HGDIOBJ old = SelectObject(memory, section);
        const int width = target.right - target.left, height = target.bottom - target.top;
        if (width == bitmap.width && height == -bitmap.height) {
            BitBlt(dc, target.left, target.top, static_cast<int>(bitmap.row_stride), height, memory, 0, 0, SRCCOPY);
        } else {
            // Enlarged, each pixel stays a sharp block; shrunk, the halftone keeps what detail it can.
            const bool shrinking = width < bitmap.width;
            SetStretchBltMode(dc, shrinking ? HALFTONE : COLORONCOLOR);
            if (shrinking) SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, target.left, target.top, width, height, memory, 0, 0, bitmap.width, -bitmap.height, SRCCOPY);
        }
        SelectObject(memory, old);
    }
    if (section != nullptr) DeleteObject(section);
    if (memory != nullptr) DeleteDC(memory);
}

bool win32_register_picture_class() {
    return win32_register_class(PICTURE_CLASS, pic_window_proc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

LRESULT CALLBACK pic_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            fit_client_area(window);
            set_icons(window);
            SetTimer(window, ANIMATION_TIMER, ANIMATION_TICK_MS, nullptr);
            return 0;
        case WM_TIMER:
            if (wparam == ANIMATION_TIMER && shell_animation_tick()) InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_MOVE:
            return 0;
        case WM_PAINT:
            paint(window);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) close_itself(window);
            return 0;
        case WM_CLOSE:
            close_itself(window);
            return 0;
        case WM_LBUTTONDOWN: {
            int32_t left = 0, top = 0;
            window_position(window, &left, &top);
            shell_picture_press(left, top, static_cast<int16_t>(GET_X_LPARAM(lparam)),
                                static_cast<int16_t>(GET_Y_LPARAM(lparam)));
            SetCapture(window);
            return 0;
        }
        case WM_MOUSEMOVE:
            shell_picture_drag(static_cast<int16_t>(GET_X_LPARAM(lparam)), static_cast<int16_t>(GET_Y_LPARAM(lparam)),
                               (wparam & MK_LBUTTON) != 0);
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            shell_picture_release();
            return 0;
        case WM_CAPTURECHANGED:
            shell_picture_release();
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            // Should the picture window get the focus, typing still reaches the game.
            return SendMessageW(win32_app.main_window, message, wparam, lparam);
        case WM_DESTROY:
            KillTimer(window, ANIMATION_TIMER);
            window_position(window, &picture.last_left, &picture.last_top);
            if (picture.window == window) picture.window = nullptr;
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

// A new picture goes where the setting says: to the pane, or to a floating
// window at the position given. Removing it goes by what is shown, so that the
// setting can change while a picture is on show; the position is the floating
// window's either way.
void platform_picture_window_create(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (picture.window != nullptr) DestroyWindow(picture.window);
    picture.window = nullptr;
    picture.last_left = left;
    picture.last_top = top;
    if (settings.picture_pane != 0) {
        win32_pane_show(width, height);
        return;
    }
    win32_pane_hide();
    picture.width = width;
    picture.height = height;
    const SIZE outer = outer_size(width, height);
    picture.window = CreateWindowExW(0, PICTURE_CLASS, PICTURE_TITLE, PICTURE_STYLE, left, top, outer.cx, outer.cy,
                                     win32_app.main_window, nullptr, win32_app.instance, nullptr);
    picture.last_left = left;
    picture.last_top = top;
}

void platform_picture_window_move(int32_t left, int32_t top) {
    if (picture.window == nullptr) return;
    SetWindowPos(picture.window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void platform_picture_window_destroy() {
    if (picture.window != nullptr) DestroyWindow(picture.window);
    picture.window = nullptr;
    win32_pane_hide();
}

void platform_picture_window_position(int32_t* left, int32_t* top) {
    if (picture.window != nullptr) window_position(picture.window, &picture.last_left, &picture.last_top);
    *left = picture.last_left;
    *top = picture.last_top;
}

void win32_picture_repaint() {
    if (picture.window != nullptr) InvalidateRect(picture.window, nullptr, FALSE);
    win32_pane_repaint();
}
