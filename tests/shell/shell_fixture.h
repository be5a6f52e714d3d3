#pragma once
// Fixtures for the shell's tests. The fake platform lays the console out as
// 10 rows (the status row and 9 text rows, as the fixture's game has sent a
// status line) of 10-pixel characters, and a line wraps when it reaches 100
// pixels, its tenth character.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fake_game.h"
#include "fake_platform.h"
#include "shell/console.h"
#include "shell/console_rows.h"
#include "shell/events.h"
#include "shell/input.h"
#include "shell/lifecycle.h"
#include "shell/sync.h"

// The test thread plays both threads in turn; no game thread runs.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell_reset();
        fake_platform_reset();
        fake_game_reset();
        console_measure();
        ASSERT_EQ(console_allocate(), 1);
        send_status("Hall");
    }
    void TearDown() override { shell_reset(); }

    // A status line as the core sends it (game-thread side).
    static void send_status(const std::string& text) {
        for (char c : text + "\n") console_status_char(static_cast<uint8_t>(c));
    }
};

// The game thread runs the scripted game; the test thread is the UI thread.
class GameThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell_reset();
        fake_platform_reset();
        fake_game_reset();
        ASSERT_TRUE(shell_start());
    }
    void TearDown() override {
        shell_stop();
        shell_reset();
    }
};

// Prints text as the core does, one character at a time (game-thread side).
inline void print(const std::string& text) {
    for (char c : text) console_put_char(static_cast<uint8_t>(c));
}

inline void type(const std::wstring& text) {
    for (wchar_t c : text) shell_char(static_cast<char32_t>(c));
}

inline void press_enter() { shell_char(13); }

inline std::wstring typed_text() { return std::wstring(input_line.input_text, input_line.input_length); }

// The text rows shown now, top to bottom, as they are drawn.
inline std::vector<std::wstring> shown_rows() {
    std::vector<std::wstring> rows;
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    console_each_shown_row([&](const WrappedRow& row, int32_t) {
        std::wstring text;
        for (int32_t k = 0; k < row.drawn; ++k)
            text += console_paragraph_char(console_paragraph(row.paragraph), row.start + k);
        rows.push_back(text);
    });
    return rows;
}

// The paragraphs kept, oldest first, each with the character that ended it.
inline std::vector<std::wstring> paragraphs() {
    std::vector<std::wstring> kept;
    static wchar_t text[PARAGRAPH_LIMIT + INPUT_LINE_CHARS + 1];
    int32_t oldest, count;
    {
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        oldest = console.oldest_paragraph;
        count = console.paragraph_count;
    }
    for (int32_t n = oldest; n < count; ++n) {
        int32_t length = console_copy_paragraph(n, text, PARAGRAPH_LIMIT + INPUT_LINE_CHARS + 1);
        kept.emplace_back(text, static_cast<size_t>(length));
    }
    return kept;
}

inline std::wstring status_row() {
    wchar_t text[CONSOLE_LINE_LIMIT + 1];
    int32_t length = console_copy_row(0, text, CONSOLE_LINE_LIMIT + 1);
    return std::wstring(text, static_cast<size_t>(length));
}

// Polls a condition that no log change announces; false after the time-out.
template <typename Condition>
bool eventually(Condition condition, int timeout_ms = 5000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Long enough for the game thread to have gone on, had it been free to.
inline void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
