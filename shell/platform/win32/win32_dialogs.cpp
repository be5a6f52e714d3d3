// Message boxes, the open dialog, the question for a saved game's name, the
// About dialog and the help.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cwchar>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "shell/autosave.h"
#include "shell/core_calls.h"
#include "shell/game_thread.h"
#include "shell/platform.h"
#include "shell/platform/win32/win32_app.h"
#include "shell/platform/win32/win32_help_url.h"
#include "shell/saved_games.h"
#include "shell/transcript.h"
#include "shell/wide_text.h"

namespace {

constexpr wchar_t ABOUT_TEMPLATE[] = L"aboutDialog";
constexpr wchar_t SAVE_NAME_TEMPLATE[] = L"saveNameDialog";
constexpr wchar_t RESUME_TEMPLATE[] = L"resumeDialog";
// Upper bound handed to saved_games_names, so the question's list never asks for more than this
// many saves.
constexpr size_t SAVES_LISTED = 500;
constexpr UINT_PTR STOP_CHECK_TIMER = 1;
// The save-name question looks at `stopping` this often, so it closes about a fifth of a second
// after the flag is set.
constexpr UINT STOP_CHECK_MS = 200;

// Carried to about_dialog_proc through the dialog's creation parameter; it holds pointers only, so
// both texts must stay valid until WM_INITDIALOG has been handled.
struct AboutTexts {
    const wchar_t* caption;
    const wchar_t* text;
};

// The About text is the dialog's one static control that is not its icon.
BOOL CALLBACK set_about_text(HWND child, LPARAM text) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    // SS_TYPEMASK keeps just the kind of static control, so an icon with extra style bits is still
    // recognised. TRUE continues the enumeration; the FALSE below ends it at the first control
    // that takes the text.
    if (_wcsicmp(name, L"Static") != 0 || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return TRUE;
    SetWindowTextW(child, reinterpret_cast<const wchar_t*>(text));
    return FALSE;
}

INT_PTR CALLBACK about_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        const auto* texts = reinterpret_cast<const AboutTexts*>(lparam);
        SetWindowTextW(dialog, texts->caption);
        EnumChildWindows(dialog, set_about_text, reinterpret_cast<LPARAM>(texts->text));
        return TRUE;
    }
    // OK: its button and Enter; Cancel: the title bar's close button and Escape.
    if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

// Lives on the stack of platform_ask_save_name. The dialog is modal, so the pointer kept in
// DWLP_USER stays good for as long as the dialog can use it. `name` is the caller's own buffer of
// `capacity` characters, the terminator included.
struct SaveNameQuestion {
    bool saving;
    wchar_t* name;
    int32_t capacity;
};

std::wstring wide(const std::string& utf8) {
    // UTF-8 never needs fewer bytes than UTF-16 needs units (four bytes become at most two), so
    // the byte count plus a terminator is always room enough. "é" is two bytes: three units are
    // reserved and the result is cut to one. Text that cannot be converted becomes empty.
    std::wstring out(utf8.size() + 1, L'\0');
    if (!shell_utf8_to_wide(utf8.c_str(), out.data(), out.size())) return L"";
    out.resize(shell_wide_length(out.c_str(), out.size()));
    return out;
}

// The list of the game's saves, and the name the box offers, all selected so
// that typing replaces it.
void fill_save_names(HWND dialog, bool saving) {
    const std::vector<std::string> names = saved_games_names(SAVES_LISTED);
    // Each converted name is a temporary that lasts until the end of its statement; that is enough
    // because the message is sent, not posted.
    for (const std::string& name : names)
        SendDlgItemMessageW(dialog, OMB_SAVE_NAME, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(name).c_str()));
    const wchar_t* prompt = saving ? L"Name of the saved game:" : L"Saved game to restore:";
    if (!saving && names.empty()) prompt = L"No saved games of this game yet. Name to restore:";
    SetDlgItemTextW(dialog, OMB_SAVE_PROMPT, prompt);
    SetDlgItemTextW(dialog, OMB_SAVE_NAME, wide(saved_games_default_name(saving)).c_str());
    SendDlgItemMessageW(dialog, OMB_SAVE_NAME, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

// A save over an existing one goes ahead only when the player says so.
bool replace_agreed(HWND dialog, const wchar_t* typed) {
    char plain[SAVE_NAME_BYTES + 1];
    // Only a usable name that already belongs to a save raises the question. A name that
    // saved_game_name_from_player turns down passes here as agreed, so this function is no check
    // of the name itself.
    if (!saved_game_name_from_player(typed, plain, sizeof plain) || !saved_game_exists(plain)) return true;
    const std::wstring text = L"There is a saved game called \"" + wide(plain) + L"\".\nReplace it?";
    // No is the default: Enter pressed once too often keeps the old save.
    return MessageBoxW(dialog, text.c_str(), L"Replace saved game", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

INT_PTR CALLBACK save_name_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until WM_INITDIALOG has stored the pointer, and messages such as WM_SETFONT arrive
    // before that; only the branches for WM_INITDIALOG and the OK button may use it.
    auto* question = reinterpret_cast<SaveNameQuestion*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            question = reinterpret_cast<SaveNameQuestion*>(lparam);
            SetWindowLongPtrW(dialog, DWLP_USER, lparam);
            SetWindowTextW(dialog, question->saving ? L"Save game" : L"Restore game");
            // The limit leaves out the terminator: a capacity of 64 allows 63 typed characters. A
            // limit of 0 would mean practically no limit, which platform_ask_save_name rules out
            // by refusing capacities below 2.
            SendDlgItemMessageW(dialog, OMB_SAVE_NAME, CB_LIMITTEXT, static_cast<WPARAM>(question->capacity - 1), 0);
            fill_save_names(dialog, question->saving);
            // The question runs on the game thread; it gives up when the program stops.
            SetTimer(dialog, STOP_CHECK_TIMER, STOP_CHECK_MS, nullptr);
            return TRUE;
        case WM_TIMER:
            if (win32_app.stopping) EndDialog(dialog, IDCANCEL);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDOK) {
                // The text goes straight into the caller's buffer, before a replacement is agreed.
                // If the player refuses and then cancels, the name is still there, and
                // platform_ask_save_name empties it.
                GetDlgItemTextW(dialog, OMB_SAVE_NAME, question->name, question->capacity);
                question->name[question->capacity - 1] = 0;
                if (question->saving && !replace_agreed(dialog, question->name)) {
                    SetFocus(GetDlgItem(dialog, OMB_SAVE_NAME));
                    return TRUE;
                }
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wparam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK resume_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    // Resume: its button and Enter; anything else starts the game again.
    if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
        // The button's id becomes the result of DialogBoxParamW, which win32_offer_resume compares
        // with IDOK.
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
    }
    return FALSE;
}

// The close is posted, so the calling thread does not wait for the game thread to handle it. TRUE
// goes on to the thread's next window.
BOOL CALLBACK close_window(HWND window, LPARAM) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// The help file ships beside the program, or in its docs folder.
bool find_help_file(const wchar_t* file, std::wstring* path) {
    wchar_t program[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    // A result equal to MAX_PATH means the path was cut off, and a folder taken from it could be
    // wrong.
    if (length == 0 || length >= MAX_PATH) return false;
    std::wstring folder(program, length);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    for (const wchar_t* place : {L"", L"docs\\"}) {
        std::wstring candidate = folder + place + file;
        if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) {
            *path = candidate;
            return true;
        }
    }
    return false;
}

// Opening the file itself would lose the anchor, so the URL goes to the
// program that opens web pages, on its command line.
bool open_in_browser(const std::wstring& path, const wchar_t* anchor) {
    wchar_t command[2048] = {};
    DWORD size = 2048;
    // `size` counts characters. A command that does not fit gives a result other than S_OK, and
    // the caller then opens the file without its anchor.
    if (AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, L"http", L"open", command, &size) != S_OK) return false;
    std::wstring line = win32_browser_command(command, path, anchor);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // With no application name given, the program is taken from the command line. That text must
    // be writable, because CreateProcessW may alter it; hence data() on a local string.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Closing the handles does not end the browser; it only gives up this program's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void say_help_failed(const std::wstring& text) {
    MessageBoxW(win32_app.main_window, text.c_str(), L"Help", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void win32_note_game_thread_window() {
    // A single id is kept, replaced by each later call from a thread other than the UI thread.
    // Call it before the window opens, since a modal call returns only after the window has
    // closed.
    if (GetCurrentThreadId() != win32_app.ui_thread) win32_app.game_thread = GetCurrentThreadId();
}

void win32_close_game_thread_windows() {
    const DWORD thread = win32_app.game_thread;
    if (thread != 0) EnumThreadWindows(thread, close_window, 0);
}

// Shared: the system keeps one copy however often a window asks for it.
HICON win32_load_icon(int size) {
    // As the icon is shared, callers must not destroy it.
    return static_cast<HICON>(LoadImageW(win32_app.instance, MAKEINTRESOURCEW(OMB_ICON), IMAGE_ICON, size, size,
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

void platform_message_box(const wchar_t* text, const wchar_t* caption) {
    // Once the program is stopping no new box may open, or the game thread would sit in it waiting
    // for an answer.
    if (win32_app.stopping) return;
    win32_note_game_thread_window();
    MessageBoxW(win32_app.main_window, text, caption, MB_OK);
}

bool platform_choose_file(wchar_t* path, int32_t capacity, const FileFilter* filters, int32_t filter_count) {
    // The list is pairs of zero-terminated texts, ended by one more zero.
    std::wstring list;
    // The zeros are appended as single characters, because appending a literal would stop at its
    // first zero. One filter "Games", "*.dat" becomes Games\0*.dat\0\0.
    for (int32_t k = 0; k < filter_count; ++k) {
        list += filters[k].description;
        list += L'\0';
        list += filters[k].pattern;
        list += L'\0';
    }
    list += L'\0';
    path[0] = 0;
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = win32_app.main_window;
    request.lpstrFilter = list.c_str();
    request.lpstrFile = path;
    request.nMaxFile = static_cast<DWORD>(capacity);
    // Only a file that exists can be a game.
    request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (GetOpenFileNameW(&request) == 0) return false;
    // The chosen game is handed over next: a game left in progress may go on.
    path[capacity - 1] = 0;
    win32_offer_resume(path);
    return true;
}

void platform_ask_save_name(bool saving, wchar_t* name, int32_t capacity) {
    name[0] = 0;
    // An empty name tells the caller that nothing was chosen. Below 2 there is no room for one
    // character and its terminator.
    if (win32_app.stopping || capacity < 2) return;
    win32_note_game_thread_window();
    SaveNameQuestion question{saving, name, capacity};
    if (DialogBoxParamW(win32_app.instance, SAVE_NAME_TEMPLATE, win32_app.main_window, save_name_proc,
                        reinterpret_cast<LPARAM>(&question)) != IDOK)
        name[0] = 0;
    name[capacity - 1] = 0;
}

void win32_offer_resume(const wchar_t* game_path) {
    char utf8[MAX_PATH * UTF8_MAX_PER_WIDE + 1] = {};
    // The order matters: the dialog appears only when the path converts and autosave_offered
    // accepts it. Cancelling, or a dialog that cannot be made, counts as starting again.
    bool resume = shell_wide_to_utf8(game_path, utf8, sizeof utf8) && autosave_offered(utf8) &&
                  DialogBoxParamW(win32_app.instance, RESUME_TEMPLATE, win32_app.main_window, resume_proc, 0) == IDOK;
    // Set on every call, false included, so that a yes given for an earlier game does not carry
    // over to this one.
    shell_core_set_resume(resume);
}

void platform_show_about(const wchar_t* caption, const wchar_t* text) {
    // The template is loaded by hand for the indirect call; resource memory of this kind needs no
    // release. When it cannot be found, no dialog is shown.
    HRSRC found = FindResourceW(win32_app.instance, ABOUT_TEMPLATE, RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? LoadResource(win32_app.instance, found) : nullptr;
    const void* dialog = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (dialog == nullptr) return;
    AboutTexts texts{caption, text};
    DialogBoxIndirectParamW(win32_app.instance, static_cast<const DLGTEMPLATE*>(dialog), win32_app.main_window,
                            about_dialog_proc, reinterpret_cast<LPARAM>(&texts));
}

void platform_show_help(const wchar_t* file, const wchar_t* anchor) {
    std::wstring path;
    if (!find_help_file(file, &path)) {
        say_help_failed(std::wstring(L"The help file ") + file + L" was not found beside the program.");
        return;
    }
    if (open_in_browser(path, anchor)) return;
    // Without a browser to hand the anchor to, the file opens at its top.
    const auto opened = reinterpret_cast<INT_PTR>(
        ShellExecuteW(win32_app.main_window, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32; anything up to that is an error code.
    if (opened <= 32) say_help_failed(L"No program to show web pages is set up. The help is the file " + path + L".");
}

void win32_save_transcript() {
    wchar_t path[MAX_PATH] = L"Ombrice transcript.txt";
    const GameFileNames names = shell_game_files();
    if (names.game_path[0] != 0) {
        wchar_t stem[MAX_PATH] = {};
        // At most MAX_PATH - 1 characters are copied into a zeroed array, so the stem always ends
        // in a zero. C:\Games\cave.dat offers "cave transcript.txt".
        std::wcsncpy(stem, PathFindFileNameW(names.game_path), MAX_PATH - 1);
        PathRemoveExtensionW(stem);
        std::swprintf(path, MAX_PATH, L"%ls transcript.txt", stem);
    }
    // The literal's own terminator is the second zero that ends the list.
    constexpr wchar_t FILTERS[] = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = win32_app.main_window;
    request.lpstrFilter = FILTERS;
    request.lpstrFile = path;
    request.nMaxFile = MAX_PATH;
    request.lpstrDefExt = L"txt";
    request.lpstrTitle = L"Save transcript";
    // OFN_NOCHANGEDIR keeps the process's current directory as it was, whatever folder the player
    // browses to.
    request.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Zero means cancelled or failed; either way nothing is written and nothing is said.
    if (GetSaveFileNameW(&request) == 0) return;
    path[MAX_PATH - 1] = 0;
    char utf8[MAX_PATH * UTF8_MAX_PER_WIDE] = {};
    if (!shell_wide_to_utf8(path, utf8, sizeof utf8) || !transcript_save(utf8))
        MessageBoxW(win32_app.main_window, L"The transcript could not be written.", L"Save transcript",
                    MB_OK | MB_ICONERROR);
}
