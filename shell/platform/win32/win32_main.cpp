// ombrice.exe: the Windows desktop player. Start-up and shutdown, the main
// window and its messages, the menu bar and the message loop.
//
// The shell's message numbers are the platform's own, so the main window
// hands almost every message to shell_window_proc unchanged; what is done
// here is what the desktop adds (the paint context, the help command, the
// icons, the keys pressed that edit or scroll) or keeps out (a minimised
// window's size).
#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <iterator>
#include <string>

#include "resources/resource.h"
#include "shell/commands.h"
#include "shell/console.h"
#include "shell/dispatch.h"
#include "shell/events.h"
#include "shell/lifecycle.h"
#include "shell/messages.h"
#include "shell/platform.h"
#include "shell/platform/win32/win32_app.h"
#include "shell/saved_games.h"
#include "shell/settings.h"
#include "shell/transcript.h"
#include "shell/wide_text.h"

static_assert(OMB_CMD_OPEN == CMD_OPEN && OMB_CMD_EXIT == CMD_EXIT && OMB_CMD_ABOUT == CMD_ABOUT &&
              OMB_CMD_SET_FONT == CMD_SET_FONT && OMB_CMD_ANIMATION == CMD_ANIMATION && OMB_CMD_HELP != CMD_SPARE &&
              OMB_CMD_DIAGNOSTICS != CMD_SPARE && OMB_CMD_TRANSCRIPT == CMD_SAVE_TRANSCRIPT &&
              OMB_CMD_PICTURE_PANE == CMD_PICTURE_PANE);
static_assert(MESSAGE_CREATE == WM_CREATE && MESSAGE_DESTROY == WM_DESTROY && MESSAGE_SIZE == WM_SIZE &&
              MESSAGE_SET_FOCUS == WM_SETFOCUS && MESSAGE_KILL_FOCUS == WM_KILLFOCUS && MESSAGE_PAINT == WM_PAINT &&
              MESSAGE_HELP == WM_HELP && MESSAGE_KEY_UP == WM_KEYUP && MESSAGE_CHAR == WM_CHAR &&
              MESSAGE_COMMAND == WM_COMMAND && MESSAGE_INIT_MENU_POPUP == WM_INITMENUPOPUP &&
              WM_SHOW_PICTURE == WM_USER + 1);
static_assert(INPUT_VK_UP == VK_UP && INPUT_VK_DOWN == VK_DOWN && INPUT_VK_PRIOR == VK_PRIOR && INPUT_VK_NEXT == VK_NEXT);

Win32App win32_app;

namespace {

constexpr int EXIT_NO_CLASS = 1;
constexpr int EXIT_NO_WINDOW = 16;
constexpr int EXIT_BAD_TRANSCRIPT = 2;
// What the system makes of F1 on its own, and then turns into WM_HELP. F1 is
// in the accelerator table already, so this one would open the help twice.
constexpr UINT SYSTEM_F1_MESSAGE = 0x004D;
constexpr int WHEEL_ROWS = 3;  // rows one notch of the wheel scrolls

// The keys that act when pressed: the editing keys of the typed line that
// type no character (Ctrl+A, E, B, F, D, K, U and W come as WM_CHAR, and the
// shell edits with them itself), and the page keys (Shift too), which look back.
ShellKey pressed_key(WPARAM key) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
        case VK_LEFT: return control ? SHELL_KEY_WORD_LEFT : SHELL_KEY_LEFT;
        case VK_RIGHT: return control ? SHELL_KEY_WORD_RIGHT : SHELL_KEY_RIGHT;
        case VK_HOME: return SHELL_KEY_HOME;
        case VK_END: return SHELL_KEY_END;
        case VK_DELETE: return SHELL_KEY_DELETE;
        case VK_PRIOR: return SHELL_KEY_PAGE_UP;
        case VK_NEXT: return SHELL_KEY_PAGE_DOWN;
        default: return SHELL_KEY_OTHER;
    }
}

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Recorded at the first message, before anything can ask for it.
    if (win32_app.main_window == nullptr) win32_app.main_window = window;
    if (LRESULT result; win32_layout_message(message, wparam, lparam, &result)) return result;
    switch (message) {
        case WM_CREATE:
            if (SendMessageW(window, WM_GETICON, ICON_SMALL, 0) == 0)
                SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(win32_load_icon(16)));
            SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(win32_load_icon(32)));
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            win32_app.paint_dc = BeginPaint(window, &paint);
            SelectObject(win32_app.paint_dc, win32_console_font());
            shell_window_proc(message, wparam, lparam);
            win32_app.paint_dc = nullptr;
            EndPaint(window, &paint);
            return 0;
        }
        case WM_SIZE:
            // A minimised window has no text area: laying the console out for it
            // would count every unseen line as a page of rows.
            if (wparam == SIZE_MINIMIZED) return 0;
            break;
        case WM_KEYDOWN: {
            const ShellKey key = pressed_key(wparam);
            if (key == SHELL_KEY_OTHER) break;
            shell_key_pressed(key);
            return 0;
        }
        // Reading back: the wheel moves the view only.
        case WM_MOUSEWHEEL:
            console_scroll(GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA * WHEEL_ROWS);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wparam) == OMB_CMD_HELP) {
                SendMessageW(window, WM_HELP, 0, 0);
                return 0;
            }
            if (LOWORD(wparam) == OMB_CMD_DIAGNOSTICS) {
                win32_diagnostics_toggle();
                return 0;
            }
            if (LOWORD(wparam) == OMB_CMD_TRANSCRIPT) {
                win32_save_transcript();
                return 0;
            }
            if (LOWORD(wparam) == OMB_CMD_ANIMATION) {
                // Turned off, the still picture is back at once.
                shell_window_proc(message, wparam, lparam);
                win32_picture_repaint();
                return 0;
            }
            break;
        case WM_INITMENUPOPUP:
            CheckMenuItem(reinterpret_cast<HMENU>(wparam), OMB_CMD_ANIMATION,
                          MF_BYCOMMAND | (settings.animation != 0 ? MF_CHECKED : MF_UNCHECKED));
            CheckMenuItem(reinterpret_cast<HMENU>(wparam), OMB_CMD_DIAGNOSTICS,
                          MF_BYCOMMAND | (settings.diagnostics != 0 ? MF_CHECKED : MF_UNCHECKED));
            break;
        case WM_DIAGNOSTICS:
            win32_diagnostics_show_pending();
            return 0;
        case SYSTEM_F1_MESSAGE:
            return 0;
        case WM_SHOW_PICTURE: {
            LRESULT result = shell_window_proc(message, wparam, lparam);
            SetEvent(win32_app.picture_shown);
            return result;
        }
        default:
            break;
    }
    return shell_window_proc(message, wparam, lparam);
}

}  // namespace

bool win32_register_class(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = win32_app.instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = background;
    window_class.lpszClassName = name;
    return RegisterClassW(&window_class) != 0;
}

namespace {

// Saved games go to the user's application data, which is writable wherever
// the program itself was put, in a folder per game. Without it, saves are refused.
void set_saves_folder() {
    saved_games_set_root("");
    wchar_t folder[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) return;
    constexpr size_t SAVES_CHARS = MAX_PATH + 32;
    wchar_t saves[SAVES_CHARS] = {};
    std::swprintf(saves, SAVES_CHARS, L"%ls\\Ombrice\\Saves", folder);
    char utf8[SAVES_CHARS * UTF8_MAX_PER_WIDE] = {};
    if (shell_wide_to_utf8(saves, utf8, sizeof utf8)) saved_games_set_root(utf8);
}

// The whole command line names the game. A path that Explorer or a shortcut
// put in quotes (it holds spaces) loses them; nothing else is taken off.
void open_command_line(const wchar_t* command_line) {
    static wchar_t path[MAX_PATH + 2];
    size_t length = shell_wide_length(command_line, MAX_PATH + 2);
    if (length >= MAX_PATH + 2) return;
    if (length >= 2 && command_line[0] == L'"' && command_line[length - 1] == L'"') {
        std::wmemcpy(path, command_line + 1, length - 2);
        path[length - 2] = 0;
    } else {
        std::wmemcpy(path, command_line, length + 1);
    }
    if (path[0] != 0) win32_offer_resume(path);
    shell_open_command_line(path);
}

// "--transcript FILE" at the start of the command line (FILE in quotes when
// it holds spaces) names a transcript to append to; the rest names the game.
// False, with the player told, when the file cannot be opened.
bool take_transcript_option(const wchar_t** command_line) {
    constexpr wchar_t OPTION[] = L"--transcript ";
    const wchar_t* at = *command_line;
    if (std::wcsncmp(at, OPTION, std::size(OPTION) - 1) != 0) return true;
    at += std::size(OPTION) - 1;
    while (*at == L' ') ++at;
    const bool quoted = *at == L'"';
    if (quoted) ++at;
    const wchar_t* end = at;
    while (*end != 0 && *end != (quoted ? L'"' : L' ')) ++end;
    const std::wstring file(at, end);
    if (quoted && *end == L'"') ++end;
    while (*end == L' ') ++end;
    *command_line = end;
    char utf8[(MAX_PATH + 1) * UTF8_MAX_PER_WIDE] = {};
    if (!file.empty() && file.size() <= MAX_PATH && shell_wide_to_utf8(file.c_str(), utf8, sizeof utf8) &&
        transcript_log_open(utf8))
        return true;
    const std::wstring text = file + L": the transcript could not be opened.";
    MessageBoxW(nullptr, text.c_str(), L"Ombrice", MB_OK | MB_ICONERROR);
    return false;
}

int message_loop() {
    HACCEL accelerators = LoadAcceleratorsW(win32_app.instance, MAKEINTRESOURCEW(OMB_ACCELERATORS));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The shortcuts work whichever of the program's windows has the focus.
        if (accelerators != nullptr && TranslateAcceleratorW(win32_app.main_window, accelerators, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void shut_down() {
    win32_app.stopping = true;
    SetEvent(win32_app.stop_event);
    win32_close_game_thread_windows();
    // Before the console goes with the shell.
    transcript_log_close();
    shell_stop();
    win32_console_release();
    CloseHandle(win32_app.picture_shown);
    CloseHandle(win32_app.stop_event);
}

int run(HINSTANCE instance, const wchar_t* command_line, int show) {
    win32_app.instance = instance;
    win32_app.ui_thread = GetCurrentThreadId();
    if (!take_transcript_option(&command_line)) return EXIT_BAD_TRANSCRIPT;
    const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (!win32_register_class(MAIN_CLASS, main_window_proc, white) || !win32_register_picture_class() ||
        !win32_register_pane_class() || !win32_register_diagnostics_class())
        return EXIT_NO_CLASS;
    win32_app.stop_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    win32_app.picture_shown = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (win32_app.stop_event == nullptr || win32_app.picture_shown == nullptr) return EXIT_NO_WINDOW;

    // A desktop window: caption, close box and a frame to size it by; the
    // console lays itself out again when it is resized. The console's painting
    // leaves the picture window and the pane, its children, alone. The scroll
    // bar reads back through what has scrolled away.
    HWND window = CreateWindowExW(0, MAIN_CLASS, MAIN_TITLE, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VSCROLL,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance,
                                  nullptr);
    if (window == nullptr || !IsWindow(window)) return EXIT_NO_WINDOW;
    win32_app.main_window = window;

    set_saves_folder();
    if (!shell_start()) {
        DestroyWindow(window);
        return EXIT_NO_WINDOW;
    }
    console.marks_commands = true;
    win32_font_from_settings();
    ShowWindow(window, show);
    UpdateWindow(window);
    win32_diagnostics_start();
    open_command_line(command_line);

    int code = message_loop();
    shut_down();
    return code;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int show) {
    return run(instance, command_line, show);
}

void platform_create_menu() {
    HMENU menu = LoadMenuW(win32_app.instance, MAKEINTRESOURCEW(OMB_MENU));
    if (menu != nullptr) SetMenu(win32_app.main_window, menu);
}

void platform_close_main_window() { SendMessageW(win32_app.main_window, WM_CLOSE, 0, 0); }

void platform_quit(int32_t code) { PostQuitMessage(code); }

intptr_t platform_default_message(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return DefWindowProcW(win32_app.main_window, message, wparam, lparam);
}

// The request is posted, and the game thread waits until the UI thread has
// handled it, or until the program stops and the UI thread no longer will.
void platform_send_show_picture(uint8_t mode, uint32_t picture) {
    if (win32_app.stopping) return;
    if (!PostMessageW(win32_app.main_window, WM_SHOW_PICTURE, mode, static_cast<LPARAM>(picture))) return;
    HANDLE events[2] = {win32_app.picture_shown, win32_app.stop_event};
    WaitForMultipleObjects(2, events, FALSE, INFINITE);
}
