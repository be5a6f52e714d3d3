// The diagnostics window: with Options > Show diagnostics checked, the core's
// fault reports (each with the pc and the instruction word) and a game that
// runs on without asking for input are listed in a small window of its own,
// at most a few a second and a count of the rest. Unchecked, the game runs as
// it always has and nothing is reported.
#include <windows.h>

#include <mutex>
#include <string>

#include "debug/diagnostics.h"
#include "shell/platform/win32/win32_app.h"
#include "shell/settings.h"
#include "shell/wide_text.h"

namespace {

constexpr wchar_t DIAGNOSTICS_CLASS[] = L"OmbriceDiagnostics";
constexpr wchar_t DIAGNOSTICS_TITLE[] = L"Ombrice diagnostics";
constexpr int WINDOW_WIDTH = 560;
constexpr int WINDOW_HEIGHT = 220;
// More than a second's reports: the UI thread takes them long before.
constexpr size_t PENDING_LINES = 32;
constexpr size_t LINE_CHARS = 256;
// The list keeps its last lines; the oldest go first.
constexpr LRESULT KEPT_CHARS = 60000;

// Reports on their way to the UI thread, from whichever thread made them.
struct PendingReports {
    std::mutex lock;
    wchar_t lines[PENDING_LINES][LINE_CHARS] = {};
    size_t count = 0;
};

PendingReports pending;
HWND window = nullptr;
HWND list = nullptr;  // a read-only edit control, so that lines can be selected and copied

// Called with the diagnostics' lock held: it only keeps the line and posts.
void take_report(const std::string& line) {
    {
        std::lock_guard<std::mutex> guard(pending.lock);
        if (pending.count == PENDING_LINES) return;
        if (!shell_utf8_to_wide(line.c_str(), pending.lines[pending.count], LINE_CHARS)) return;
        ++pending.count;
    }
    PostMessageW(win32_app.main_window, WM_DIAGNOSTICS, 0, 0);
}

void append(const wchar_t* line) {
    LRESULT length = SendMessageW(list, WM_GETTEXTLENGTH, 0, 0);
    if (length > KEPT_CHARS) {
        SendMessageW(list, EM_SETSEL, 0, length / 2);
        SendMessageW(list, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
        length = SendMessageW(list, WM_GETTEXTLENGTH, 0, 0);
    }
    SendMessageW(list, EM_SETSEL, length, length);
    SendMessageW(list, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line));
    SendMessageW(list, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"\r\n"));
}

void apply_setting() {
    debug_set_reporting(settings.diagnostics != 0, take_report);
    if (settings.diagnostics == 0) {
        if (window != nullptr) DestroyWindow(window);
        return;
    }
    if (window != nullptr) return;
    // Under the main window where the screen has room, else at the screen's
    // foot; the keys stay with the game.
    RECT main{}, work{};
    GetWindowRect(win32_app.main_window, &main);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int top = main.bottom + WINDOW_HEIGHT <= work.bottom ? main.bottom : work.bottom - WINDOW_HEIGHT;
    window = CreateWindowExW(WS_EX_TOOLWINDOW, DIAGNOSTICS_CLASS, DIAGNOSTICS_TITLE, WS_OVERLAPPEDWINDOW, main.left,
                             top > work.top ? top : work.top, WINDOW_WIDTH, WINDOW_HEIGHT, win32_app.main_window,
                             nullptr, win32_app.instance, nullptr);
    if (window != nullptr) ShowWindow(window, SW_SHOWNOACTIVATE);
}

LRESULT CALLBACK diagnostics_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            list = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                   0, 0, 0, 0, hwnd, nullptr, win32_app.instance, nullptr);
            SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(win32_message_font()), FALSE);
            SendMessageW(list, EM_SETLIMITTEXT, static_cast<WPARAM>(KEPT_CHARS * 2), 0);
            return 0;
        case WM_SIZE:
            MoveWindow(list, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
            return 0;
        // Closing the window is unchecking the menu item.
        case WM_CLOSE:
            settings.diagnostics = 0;
            apply_setting();
            return 0;
        case WM_DESTROY:
            window = nullptr;
            list = nullptr;
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wparam, lparam);
    }
}

}  // namespace

bool win32_register_diagnostics_class() {
    return win32_register_class(DIAGNOSTICS_CLASS, diagnostics_window_proc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void win32_diagnostics_start() { apply_setting(); }

void win32_diagnostics_toggle() {
    settings.diagnostics = settings.diagnostics != 0 ? 0 : 1;
    apply_setting();
}

void win32_diagnostics_show_pending() {
    std::lock_guard<std::mutex> guard(pending.lock);
    for (size_t k = 0; k < pending.count && list != nullptr; ++k) append(pending.lines[k]);
    pending.count = 0;
}
