// The built-in help (F1): the keys and how to start, in a box that scrolls.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_text.h"
#include "shell/platform/terminal/terminal_ui.h"

namespace {

// One string made of adjoining literals: a newline ends a paragraph, and longer paragraphs are
// left unbroken for help_lines to wrap. It ends with a blank line because help_text adds one more
// sentence after it.
constexpr const wchar_t* HELP_TEXT =
    L"Ombrice plays text adventures with pictures.\n"
    L"\n"
    L"Type a command and press Enter; the game answers below it. The status line "
    L"at the top shows where you are; the game's picture, when it shows one, has the "
    L"rows above it. When a screenful of text has come, \"[more]\" "
    L"shows on the status line and the game waits: press any key to read on.\n"
    L"\n"
    L"Keys\n"
    L"  Enter         send the typed line\n"
    L"  Backspace     take back the last character\n"
    L"  Up, Down      bring back the last ten lines typed\n"
    L"  PageUp        read back through the text that has gone by, PageDown\n"
    L"                forward again (Shift too, and the mouse wheel)\n"
    L"  #undo         (typed as a command) take back the last turn\n"
    L"  Ctrl+O        open another game\n"
    L"  Ctrl+T        save the story so far as a text file\n"
    L"  Ctrl+X        leave at once\n"
    L"  F1            this help\n"
    L"  F10           the menu: File (Open, Save transcript, About, Exit), Options\n"
    L"                (Set Font, Animate pictures, Picture window)\n"
    L"  F2            hide the picture, or show it again\n"
    L"  Shift+arrows  move the picture when it floats; the mouse drags it too\n"
    L"  Ctrl+L        draw the screen afresh\n"
    L"\n"
    L"Where the picture was left is kept for the next time, in "
    L"$XDG_CONFIG_HOME/ombrice/settings (or ~/.config/ombrice/settings), with the "
    L"gamma of its colours (GfxGamma), whether animated pictures play (Animation) "
    L"and whether the picture floats over the text (PicturePane 0) instead of "
    L"taking its pane above the status line, which Options, Picture window turns over.\n"
    L"\n"
    L"Starting\n"
    L"  ombrice GAME.omb      play in this terminal\n"
    L"  --no-more             never wait after a screenful\n"
    L"  --ascii               plain ASCII for braille displays\n"
    L"  --saves DIR           the folder for saved games (else a folder per game\n"
    L"                        in ~/.local/share/ombrice/saves)\n"
    L"  --transcript FILE     append the story, with the lines typed, to FILE\n"
    L"  --plain               play on standard input and output, as when they\n"
    L"                        are not a terminal (see ombrice --plain --help)\n"
    L"\n";

// The whole help: beside the program, where it is installed, or in the
// sources this program was built from; empty when none of them holds it.
std::string help_file() {
    // The overload that takes an error code does not throw. When the link cannot be read, only the
    // place beside the program drops out and the other two are still tried.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::string> places;
    if (!error) places.push_back((program.parent_path() / "ombrice.htm").string());
    // The order is the preference: the loop returns the first place that can be read, so a copy
    // beside the program wins over the installed one, and that one over the sources.
    places.insert(places.end(), {OMBRICE_HELP_INSTALLED, OMBRICE_HELP_BUILT});
    for (const std::string& place : places)
        if (access(place.c_str(), R_OK) == 0) return place;
    return {};
}

// Built on the first call and kept until the program ends, so the reference stays valid and the
// disk is searched once. A help file that appears later is not noticed before the next start.
const std::wstring& help_text() {
    static const std::wstring text = [] {
        const std::string file = help_file();
        return HELP_TEXT + (file.empty() ? std::wstring(L"The whole help (ombrice.htm) is not installed.")
                                         : L"The whole help, with saving, hints and pictures: " + terminal_wide(file));
    }();
    return text;
}

constexpr uint32_t KEY_ESCAPE = 27;

// Of the six cells taken off, four are the box's borders and the blanks inside them, and two stay
// free outside it. With 80 columns the text wraps at 74 and the box is at most 78 wide; the floor
// of 8 keeps the width positive on a tiny terminal.
std::vector<std::wstring> help_lines() { return terminal_wrap(help_text(), std::max(COLS - 6, 8)); }

}  // namespace

// Wraps and measures afresh at each draw, so the box follows a resized terminal. It also writes
// the corrected scroll position back to the dialog, which terminal_help_key relies on.
void terminal_help_draw(Dialog& d) {
    std::vector<std::wstring> lines = help_lines();
    int32_t inner = 0;
    for (const auto& line : lines) inner = std::max(inner, terminal_text_cells(line));
    inner = std::min(inner, std::max(COLS - 6, 8));
    // Two rows are the borders. The floor of 3 leaves at least one row of text, even if the box is
    // then taller than the terminal.
    const int32_t rows = std::min(static_cast<int32_t>(lines.size()) + 2, std::max(LINES, 3));
    const int32_t cols = inner + 4;
    const int32_t visible = rows - 2;
    // The last position still fills the box: 60 lines on a 24-row terminal give 22 visible rows,
    // so scroll runs from 0 to 38. When everything fits, the upper bound is 0.
    d.scroll = std::clamp(d.scroll, 0, std::max(0, static_cast<int32_t>(lines.size()) - visible));
    const int32_t top = std::max((LINES - rows) / 2, 0), left = std::max((COLS - cols) / 2, 0);
    terminal_draw_box(d, top, left, rows, cols);
    for (int32_t k = 0; k < visible && d.scroll + k < static_cast<int32_t>(lines.size()); ++k)
        terminal_put(top + 1 + k, left + 2, lines[static_cast<size_t>(d.scroll + k)], A_NORMAL, left + cols - 2);
    // Scrolling is offered only when some lines do not fit.
    const std::wstring footer = visible < static_cast<int32_t>(lines.size()) ? L" Up, Down: scroll  Esc: close " : L" Esc: close ";
    // The footer lies on the bottom border near its right end; the minimum of 1 spares the left
    // corner when the box is narrower than the footer.
    terminal_put(top + rows - 1, left + std::max(cols - terminal_text_cells(footer) - 2, 1), footer, A_NORMAL, left + cols - 1);
}

// Moves the scroll position without checking its range, since only the draw knows how many lines
// the present width gives; terminal_help_draw clamps it.
void terminal_help_key(Dialog& d, bool function_key, uint32_t value) {
    // Two less than the rows of text in a full-height box, so two lines stay in sight across a
    // page: 20 of 22 on a 24-row terminal.
    const int32_t page = std::max(LINES - 4, 1);
    if (function_key) {
        switch (value) {
            case KEY_UP: --d.scroll; break;
            case KEY_DOWN: ++d.scroll; break;
            case KEY_PPAGE: d.scroll -= page; break;
            case KEY_NPAGE: d.scroll += page; break;
            case KEY_HOME: d.scroll = 0; break;
            // Far more than the number of lines; the next draw brings it down to the last page.
            case KEY_END: d.scroll = 1 << 20; break;
            case KEY_F(1):
            case KEY_ENTER: d.done = true; break;
            default: break;
        }
    } else if (value == KEY_ESCAPE || value == '\r' || value == '\n' || value == 'q' || value == 'Q') {
        d.done = true;
    } else if (value == ' ') {
        d.scroll += page;
    }
    // Closing counts as accepting whichever key did it, Esc included, as there is no choice to
    // refuse.
    d.accepted = d.done;
}

// The wrapped text is not kept in the dialog; each draw makes it again from help_text.
std::shared_ptr<Dialog> terminal_help_dialog() {
    auto d = std::make_shared<Dialog>();
    d->kind = DIALOG_HELP;
    d->caption = L"Ombrice help";
    return d;
}
