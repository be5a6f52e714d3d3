// The console's drawing on the desktop: its font and sizes, measuring (on
// both threads), the runs of text of a paint, repaints and the caret. The
// console lays itself out in the text area, the client area less the
// picture's pane: its x is counted from that area's left edge.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <mutex>

#include "shell/platform.h"
#include "shell/platform/win32/win32_app.h"

namespace {

// The game thread measures every character it prints while the UI thread may
// be measuring in a paint: one memory context, taken in turn.
std::mutex measure_lock;
HDC measure_dc = nullptr;
// Widths of the single characters (all the console stores are Latin-1), under
// measure_lock: wrapping all the kept text again after a new layout measures
// every character of it. -1: not measured yet in this font.
int32_t char_widths[256];
bool char_widths_cleared = false;

void forget_char_widths() {
    std::fill(std::begin(char_widths), std::end(char_widths), -1);
    char_widths_cleared = true;
}

HDC measuring_context() {
    if (measure_dc == nullptr) {
        HDC window_dc = GetDC(win32_app.main_window);
        measure_dc = CreateCompatibleDC(window_dc);
        ReleaseDC(win32_app.main_window, window_dc);
        if (measure_dc != nullptr) SelectObject(measure_dc, win32_console_font());
    }
    return measure_dc;
}

}  // namespace

HFONT win32_message_font() {
    // Made on the UI thread at start-up (the console is measured before the game
    // thread prints), so the game thread only ever reads it.
    static HFONT message_font = nullptr;
    if (message_font == nullptr) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            message_font = CreateFontIndirectW(&metrics.lfMessageFont);
        if (message_font == nullptr) message_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return message_font;
}

HFONT win32_console_font() {
    if (win32_app.console_font == nullptr) win32_app.console_font = win32_message_font();
    return win32_app.console_font;
}

void win32_console_set_font(HFONT font) {
    if (font == nullptr) return;
    HFONT old = win32_console_font();
    {
        std::lock_guard<std::mutex> hold(measure_lock);
        win32_app.console_font = font;
        if (measure_dc != nullptr) SelectObject(measure_dc, font);
        forget_char_widths();
    }
    // Painting selects the font anew each time: the old one is in no context now.
    if (old != win32_message_font()) DeleteObject(old);
}

void win32_console_release() {
    {
        std::lock_guard<std::mutex> hold(measure_lock);
        if (measure_dc != nullptr) DeleteDC(measure_dc);
        measure_dc = nullptr;
    }
    if (win32_app.console_font != nullptr && win32_app.console_font != win32_message_font())
        DeleteObject(win32_app.console_font);
    win32_app.console_font = nullptr;
    DeleteObject(win32_message_font());
}

bool platform_console_metrics(ConsoleMetrics* metrics) {
    if (!IsWindow(win32_app.main_window)) return false;
    HDC dc = GetDC(win32_app.main_window);
    if (dc == nullptr) return false;
    HGDIOBJ old_font = SelectObject(dc, win32_console_font());
    TEXTMETRICW text{};
    const bool readable = GetTextMetricsW(dc, &text) != 0;
    SelectObject(dc, old_font);
    ReleaseDC(win32_app.main_window, dc);
    if (!readable) return false;
    // The menu bar lies outside the client area: the status row starts at the
    // text area's top, below the picture's pane when that is above the text.
    const ShellRect area = win32_text_area();
    metrics->text_top = area.top;
    metrics->text_width = area.right - area.left;
    metrics->text_height = area.bottom - area.top;
    metrics->line_height = text.tmHeight;
    metrics->average_char_width = text.tmAveCharWidth;
    return true;
}

int32_t platform_text_width(const wchar_t* text, int32_t length) {
    if (length <= 0) return 0;
    std::lock_guard<std::mutex> hold(measure_lock);
    if (!char_widths_cleared) forget_char_widths();
    const bool single = length == 1 && static_cast<uint32_t>(text[0]) < std::size(char_widths);
    if (single && char_widths[text[0]] >= 0) return char_widths[text[0]];
    HDC dc = measuring_context();
    SIZE size{};
    if (dc == nullptr || !GetTextExtentExPointW(dc, text, length, 0, nullptr, nullptr, &size)) return 0;
    if (single) char_widths[text[0]] = size.cx;
    return size.cx;
}

void platform_request_repaint(bool erase_background) {
    InvalidateRect(win32_app.main_window, nullptr, erase_background ? TRUE : FALSE);
}

void platform_draw_text(int32_t x, int32_t y, const wchar_t* text, int32_t length, ConsoleStyle style,
                        const ShellRect* fill) {
    HDC dc = win32_app.paint_dc;
    if (dc == nullptr) return;
    const bool status = style == CONSOLE_STYLE_STATUS;
    // The player's commands in a dark blue: a colour keeps the font, and so the widths the rows were wrapped at.
    const COLORREF text_colour = status ? RGB(255, 255, 255) : style == CONSOLE_STYLE_TYPED ? RGB(0, 0, 160) : RGB(0, 0, 0);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, status ? RGB(0, 0, 0) : RGB(255, 255, 255));
    SetTextColor(dc, text_colour);
    const int32_t left = win32_text_area().left;
    RECT area{};
    if (fill != nullptr) area = RECT{left + fill->left, fill->top, left + fill->right, fill->bottom};
    ExtTextOutW(dc, left + x, y, fill != nullptr ? ETO_OPAQUE : 0, fill != nullptr ? &area : nullptr, text,
                static_cast<UINT>(length > 0 ? length : 0), nullptr);
}

void platform_caret_create(int32_t width, int32_t height) {
    CreateCaret(win32_app.main_window, nullptr, width, height);
}
void platform_caret_destroy() { DestroyCaret(); }
void platform_caret_show() { ShowCaret(win32_app.main_window); }
void platform_caret_hide() { HideCaret(win32_app.main_window); }
void platform_caret_move(int32_t x, int32_t y) { SetCaretPos(win32_text_area().left + x, y); }
