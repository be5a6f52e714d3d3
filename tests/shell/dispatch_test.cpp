/*
 * Sends window messages straight to shell_window_proc and checks their effects in the recording
 * platform `fake` and in the shell's own globals. A parameterised suite pairs a message with a
 * predicate that is run after the call. The tests below it cover cases that need set-up or several
 * messages in a row, such as key releases, resizing and the font and open dialogs. Answers to a
 * dialog have to be in `fake` before the command is sent, because the fake platform reads them
 * while the message is being handled.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>

#include "shell/commands.h"
#include "shell/dispatch.h"
#include "shell/game_thread.h"
#include "shell/messages.h"
#include "shell/picture_display.h"
#include "shell/settings.h"
#include "shell_fixture.h"

namespace {

using DispatchTest = ShellTest;

// One row of the route table. `happened` takes no arguments, so it judges by globals such as
// `fake` and `input_line`, and it must run after the message was handled. PrintTo lets a failing
// case show its name.
struct RouteCase {
    const char* name;
    uint32_t message;
    uintptr_t wparam;
    std::function<bool()> happened;
    friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
};

class MessageRouteTest : public DispatchTest, public ::testing::WithParamInterface<RouteCase> {};

// The zero result and the empty default_messages together prove that the message was handled: the
// fake's default handling returns 77 and records the number.
TEST_P(MessageRouteTest, MessageReachesItsHandler) {
    shell_signals.input_active = 1;
    for (char c : std::string("Hall\n")) console_status_char(static_cast<uint8_t>(c));  // a paint has a bar to draw
    EXPECT_EQ(shell_window_proc(GetParam().message, GetParam().wparam, 0), 0);
    EXPECT_TRUE(GetParam().happened());
    EXPECT_TRUE(fake.default_messages.empty());
}

// Packs a command's wparam: the id in the low 16 bits, the notification code in the 16 above.
// command(1) is 1 and command(1, 1) is 0x10001. The cast comes before the shift so that a large
// code is not shifted as a signed int.
uintptr_t command(uint16_t id, uint16_t notification = 0) { return id | (static_cast<uintptr_t>(notification) << 16); }

// Holds only for exactly one box, so a second box fails the check even when the first has the
// right text.
bool only_message_box(const std::wstring& text, const std::wstring& caption) {
    auto boxes = fake_message_boxes();
    return boxes.size() == 1 && boxes[0].first == text && boxes[0].second == caption;
}

// Several rows lean on the values fake_platform_reset leaves. quit_code starts at -1, so 0 shows
// that platform_quit was called. font_points_offered also starts at -1, so 0 shows that the font
// dialog opened, here even with notification code 1. MenuAboutToOpen has a predicate that cannot
// fail; its row rests on the zero result and the empty default list.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageRouteTest,
    ::testing::Values(
        RouteCase{"Create", MESSAGE_CREATE, 0, [] { return fake.menu_created; }},
        RouteCase{"Character", MESSAGE_CHAR, 'w', [] { return typed_text() == L"w"; }},
        RouteCase{"KeyUpWithoutHistory", MESSAGE_KEY_UP, INPUT_VK_UP,
                  [] { return input_line.last_key_message == INPUT_EVENT_RELEASE; }},
        RouteCase{"MenuAboutToOpen", MESSAGE_INIT_MENU_POPUP, 0, [] { return true; }},
        RouteCase{"Paint", MESSAGE_PAINT, 0, [] { return !fake.draws.empty(); }},
        RouteCase{"SetFocus", MESSAGE_SET_FOCUS, 0, [] { return fake.caret_exists; }},
        RouteCase{"Help", MESSAGE_HELP, 0,
                  [] { return fake.help_file == L"ombrice.htm" && fake.help_anchor == L"Main_Contents"; }},
        RouteCase{"Destroy", MESSAGE_DESTROY, 0, [] { return fake.quit_code == 0; }},
        RouteCase{"Size", MESSAGE_SIZE, 0, [] { return fake.repaints > 0; }},
        RouteCase{"HidePicture", WM_SHOW_PICTURE, 0, [] { return fake.picture_creates == 0; }},
        RouteCase{"Exit", MESSAGE_COMMAND, command(CMD_EXIT), [] { return fake.close_requested; }},
        RouteCase{"About", MESSAGE_COMMAND, command(CMD_ABOUT),
                  [] { return fake.about_caption == L"About Ombrice" && !fake.about_text.empty(); }},
        RouteCase{"SetFont", MESSAGE_COMMAND, command(CMD_SET_FONT, 1),
                  [] { return fake.font_points_offered == 0 && fake_message_boxes().empty(); }},
        RouteCase{"Spare", MESSAGE_COMMAND, command(CMD_SPARE), [] { return fake_message_boxes().empty(); }},
        RouteCase{"OkButton", MESSAGE_COMMAND, command(1), [] { return !fake.close_requested; }}),
    [](const auto& info) { return std::string(info.param.name); });

// 0x0200 is 512, which has no entry in message_table. The 77 is the fake's own return value, so
// the test also shows that the default handling's result is passed back unchanged.
TEST_F(DispatchTest, UnknownMessageGoesToTheDefaultHandling) {
    EXPECT_EQ(shell_window_proc(0x0200, 1, 2), 77);
    EXPECT_EQ(fake.default_messages, (std::vector<uint32_t>{0x0200}));
}

// Whole vectors are compared, so adding, dropping or moving an entry in either table fails here
// until the list is brought into line.
TEST_F(DispatchTest, TablesHoldTheirNumbersInOrder) {
    std::vector<uint32_t> messages;
    for (const MessageEntry& e : message_table) messages.push_back(e.message);
    EXPECT_EQ(messages, (std::vector<uint32_t>{1, 273, 257, 258, 279, 15, 5, 2, 7, 8, 83, 1025}));
    std::vector<uint16_t> commands;
    for (const CommandEntry& e : command_table) commands.push_back(e.command);
    EXPECT_EQ(commands, (std::vector<uint16_t>{40032, 40007, 40016, 40034, 40012, 40036}));
}

// A key release's code says which key it was: Up and Down recall, the page
// keys leave a held page held, and any other key lets it go.
TEST_F(DispatchTest, KeyReleaseIsTheKeyItsCodeNames) {
    for (const std::wstring line : {L"north", L"south"}) {
        shell_signals.input_active = 1;
        // Set by hand, together with input_active, to put the shell in the state of a game waiting
        // for a line.
        input_line.awaiting_line = true;
        type(line);
        press_enter();
        // Takes the entered line back out up to its newline (10), as a game would, so nothing of
        // "north" is left in front of "south". The loop ends only on that newline, so press_enter
        // has to come first.
        while (input_get_char(1) != 10) {
        }
    }
    // "south" is the newest line, so the first Up reaches it and the second goes on to "north".
    // The Down further on steps forward to "south" again.
    shell_window_proc(MESSAGE_KEY_UP, INPUT_VK_UP, 0);
    shell_window_proc(MESSAGE_KEY_UP, INPUT_VK_UP, 0);
    EXPECT_EQ(typed_text(), L"north");
    shell_window_proc(MESSAGE_KEY_UP, INPUT_VK_DOWN, 0);
    EXPECT_EQ(typed_text(), L"south");
    // The fake console is 100 pixels high with lines of 10, which makes 10 rows; nine newlines are
    // enough to fill the page. The assertion stops the test here if no page is held, since the
    // checks after it would then mean nothing.
    for (int k = 0; k < 9; ++k) console_put_char('\n');
    ASSERT_EQ(shell_signals.page_full, 1);
    shell_window_proc(MESSAGE_KEY_UP, INPUT_VK_PRIOR, 0);
    shell_window_proc(MESSAGE_KEY_UP, INPUT_VK_NEXT, 0);
    EXPECT_EQ(shell_signals.page_full, 1);
    shell_window_proc(MESSAGE_KEY_UP, 'A', 0);
    EXPECT_EQ(shell_signals.page_full, 0);
    EXPECT_EQ(typed_text(), L"south") << "the release of a key without a meaning recalled a line";
}

TEST_F(DispatchTest, DestroyKeepsTheOpenPictureWindowsPosition) {
    console.text_width = 240;
    console.text_height = 268;
    // Four bytes for a 2 by 2 picture, one for each pixel.
    std::vector<uint8_t> pixels(4, 1);
    ShownPicture picture;
    picture.width = 2;
    picture.height = 2;
    picture.pixels = pixels.data();
    shell_picture_take(&picture);
    shell_window_proc(WM_SHOW_PICTURE, 1, 0);
    // Plays the user dragging the window. The new position is stored in `fake` alone, so 15 and 25
    // get into the settings only if the shell asks the platform for the position.
    platform_picture_window_move(15, 25);
    shell_window_proc(MESSAGE_DESTROY, 0, 0);
    EXPECT_EQ(settings.gfx_left, 15);
    EXPECT_EQ(settings.gfx_top, 25);
}

TEST_F(DispatchTest, SizeMessageLaysTheConsoleOutAgain) {
    // The height is 60 instead of the usual 100, with lines still 10 high, so a fresh layout gives
    // 60 / 10 = 6 rows where the old one had 10.
    fake.metrics = ConsoleMetrics{0, 110, 60, 10, 10};
    shell_window_proc(MESSAGE_SIZE, 0, 0);
    EXPECT_EQ(console.row_count, 6);
}

// The dialog starts from the font kept; a choice is kept and the console laid
// out in it, a cancel changes nothing.
TEST_F(DispatchTest, SetFontKeepsTheChoiceAndLaysTheConsoleOutInIt) {
    std::wcscpy(settings.font_face, L"Old Face");
    settings.font_size = 9;
    const int32_t rows = console.row_count;
    // font_chosen is still false, so the fake notes the face and size it was offered and returns
    // as a cancelled dialog does.
    shell_window_proc(MESSAGE_COMMAND, command(CMD_SET_FONT), 0);
    EXPECT_EQ(fake.font_face_offered, L"Old Face");
    EXPECT_EQ(fake.font_points_offered, 9);
    EXPECT_EQ(std::wstring(settings.font_face), L"Old Face");
    EXPECT_EQ(console.row_count, rows);

    fake.font_chosen = true;
    fake.chosen_face = L"New Face";
    fake.chosen_points = 16;
    shell_window_proc(MESSAGE_COMMAND, command(CMD_SET_FONT), 0);
    EXPECT_EQ(std::wstring(settings.font_face), L"New Face");
    EXPECT_EQ(settings.font_size, 16);
    EXPECT_EQ(console.line_height, 20);
    EXPECT_EQ(console.row_count, 5);
}

TEST_F(DispatchTest, OpenHandsTheChosenGameOver) {
    fake.choose_result = true;
    // The folder has a dot of its own, so the picture path below also shows that only the file
    // name's extension is replaced.
    fake.chosen_path = L"/games/v1.2/tale.omb";
    shell_window_proc(MESSAGE_COMMAND, command(CMD_OPEN), 0);
    EXPECT_EQ(fake.filters_offered, (std::vector<std::pair<std::wstring, std::wstring>>{
                                        {L"Ombrel Game Files (*.omb)", L"*.omb"}, {L"All files (*.*)", L"*.*"}}));
    EXPECT_EQ(shell_signals.new_game_requested, 1);
    GameFileNames names = shell_game_files();
    EXPECT_EQ(std::wstring(names.game_path), L"/games/v1.2/tale.omb");
    EXPECT_EQ(std::wstring(names.picture_path), L"/games/v1.2/tale.gfx");
    EXPECT_TRUE(fake_message_boxes().empty());
}

// A cancel is the player's answer and says nothing; a choice that cannot be
// handed over (here an empty path) says it failed. Neither touches
// the game in progress.
TEST_F(DispatchTest, OpenWithoutAGameSaysFailedOnlyWhenSomethingWasChosen) {
    struct Case {
        const char* name;
        bool chosen;
        std::wstring path;
        bool box;
    };
    // The stale path case matters because the fake fills the path buffer even when it reports a
    // cancel: the shell has to go by the result, not by what the buffer holds.
    for (const Case& c : {Case{"cancelled", false, L"", false}, Case{"cancelled, stale path", false, L"old.omb", false},
                          Case{"chosen, but no path", true, L"", true}}) {
        SCOPED_TRACE(c.name);
        // Clears the boxes of the case before; only_message_box counts every box since the last
        // reset.
        fake_platform_reset();
        shell_request_game(L"running.omb");
        // The request just made raised this flag. With it lowered, a raised flag at the end can
        // come only from the open command.
        shell_signals.new_game_requested = 0;
        fake.choose_result = c.chosen;
        fake.chosen_path = c.path;
        shell_window_proc(MESSAGE_COMMAND, command(CMD_OPEN), 0);
        if (c.box) {
            EXPECT_TRUE(only_message_box(L"open failed!", L"Oh"));
        } else {
            EXPECT_TRUE(fake_message_boxes().empty());
        }
        EXPECT_EQ(shell_signals.new_game_requested, 0);
        EXPECT_EQ(std::wstring(shell_game_files().game_path), L"running.omb");
    }
}

}  // namespace
