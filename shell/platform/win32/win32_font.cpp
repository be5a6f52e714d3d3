// Options > Set Font: the desktop's font dialog chooses the console's face and
// size, and the font kept in the settings is made again at the next start.
// Only the face and the size are kept; the text is drawn in the regular
// weight whatever style the dialog offers.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cwchar>

#include "shell/console.h"
#include "shell/platform.h"
#include "shell/platform/win32/win32_app.h"
#include "shell/settings.h"

namespace {

// The sizes the dialog offers; a size read from the registry is held to them too.
constexpr int32_t SMALLEST_POINTS = 6;
constexpr int32_t LARGEST_POINTS = 72;

HFONT make_font(const wchar_t* face, int32_t points) {
    LOGFONTW font{};
    HDC screen = GetDC(nullptr);
    font.lfHeight = -MulDiv(std::clamp(points, SMALLEST_POINTS, LARGEST_POINTS), GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

}  // namespace

void win32_font_from_settings() {
    if (settings.font_size <= 0 || settings.font_face[0] == 0) return;
    HFONT font = make_font(settings.font_face, settings.font_size);
    if (font == nullptr) return;
    win32_console_set_font(font);
    console_relayout();
}

bool platform_choose_font(wchar_t* face, int32_t face_capacity, int32_t* points) {
    LOGFONTW chosen{};
    GetObjectW(win32_console_font(), sizeof chosen, &chosen);
    // The face the font really has: the desktop's message font is made from an
    // alias ("MS Shell Dlg") that the dialog does not list, and would start from nothing.
    HDC dc = GetDC(win32_app.main_window);
    HGDIOBJ old = SelectObject(dc, win32_console_font());
    wchar_t real_face[LF_FACESIZE] = {};
    if (GetTextFaceW(dc, LF_FACESIZE, real_face) > 0) std::wcsncpy(chosen.lfFaceName, real_face, LF_FACESIZE - 1);
    SelectObject(dc, old);
    ReleaseDC(win32_app.main_window, dc);
    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = win32_app.main_window;
    dialog.lpLogFont = &chosen;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS | CF_LIMITSIZE;
    dialog.nSizeMin = SMALLEST_POINTS;
    dialog.nSizeMax = LARGEST_POINTS;
    if (!ChooseFontW(&dialog) || chosen.lfFaceName[0] == 0 || face_capacity <= 1) return false;
    const int32_t size = std::clamp((dialog.iPointSize + 5) / 10, SMALLEST_POINTS, LARGEST_POINTS);
    HFONT font = make_font(chosen.lfFaceName, size);
    if (font == nullptr) return false;
    win32_console_set_font(font);
    std::wcsncpy(face, chosen.lfFaceName, static_cast<size_t>(face_capacity) - 1);
    face[face_capacity - 1] = 0;
    *points = size;
    // The caret was made for the old font's rows as the dialog gave the focus back.
    PostMessageW(win32_app.main_window, WM_CARET_REMAKE, 0, 0);
    return true;
}
