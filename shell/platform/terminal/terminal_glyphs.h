#pragma once
// How the shell's wide text is shown in terminal cells. Game text is Latin-1
// and goes out as UTF-8; with --ascii every character above 127 becomes plain
// ASCII, for braille displays. Control characters never reach the terminal.
#include <cstdint>

struct TerminalGlyph {
    wchar_t text[4];  // what to print, zero-terminated
    int32_t cells;    // columns it takes
};

TerminalGlyph terminal_glyph(wchar_t character, bool ascii);

// Columns that `length` characters of `text` take, as terminal_glyph shows them.
int32_t terminal_cells(const wchar_t* text, int32_t length, bool ascii);
