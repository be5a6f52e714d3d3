#include "shell/platform/terminal/terminal_glyphs.h"

#include <cwchar>

namespace {

// Latin-1 160 to 255 in ASCII: the letter without its accent, or a short spelling.
constexpr const char* LATIN1_ASCII[96] = {
    " ",  "!",  "c",   "L",  "*",  "Y",  "|",   "S",   "\"", "(c)", "a", "<<", "!",   "-",   "(R)", "-",
    "o",  "+-", "2",   "3",  "'",  "u",  "P",   ".",   ",",  "1",   "o", ">>", "1/4", "1/2", "3/4", "?",
    "A",  "A",  "A",   "A",  "A",  "A",  "AE",  "C",   "E",  "E",   "E", "E",  "I",   "I",   "I",   "I",
    "D",  "N",  "O",   "O",  "O",  "O",  "O",   "x",   "O",  "U",   "U", "U",  "U",   "Y",   "Th",  "ss",
    "a",  "a",  "a",   "a",  "a",  "a",  "ae",  "c",   "e",  "e",   "e", "e",  "i",   "i",   "i",   "i",
    "d",  "n",  "o",   "o",  "o",  "o",  "o",   "/",   "o",  "u",   "u", "u",  "u",   "y",   "th",  "y",
};

TerminalGlyph single(wchar_t c) { return {{c, 0, 0, 0}, 1}; }

}  // namespace

TerminalGlyph terminal_glyph(wchar_t c, bool ascii) {
    if (c == L'\t') return single(L' ');
    // C0 and C1 controls and DEL would move the cursor or change the terminal's state.
    if (c < 32 || (c >= 127 && c < 160)) return single(L'?');
    if (c < 127) return single(c);
    // A soft hyphen is drawn as nothing by some terminals and as a hyphen by others.
    if (c == 0xAD) return single(L'-');
    if (c <= 255) {
        if (!ascii) return single(c);
        TerminalGlyph glyph{{0, 0, 0, 0}, 0};
        for (const char* p = LATIN1_ASCII[c - 160]; *p; ++p) glyph.text[glyph.cells++] = static_cast<wchar_t>(*p);
        return glyph;
    }
    if (ascii) return single(L'?');
    // Beyond Latin-1 (file names in the dialogs): as wide as the locale says, when printable.
    int width = wcwidth(c);
    if (width == 1 || width == 2) return {{c, 0, 0, 0}, width};
    return single(L'?');
}

int32_t terminal_cells(const wchar_t* text, int32_t length, bool ascii) {
    int32_t cells = 0;
    for (int32_t k = 0; k < length; ++k) cells += terminal_glyph(text[k], ascii).cells;
    return cells;
}
