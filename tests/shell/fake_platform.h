#pragma once
// A platform for the shell's tests: every character is the same number of
// pixels wide, and everything the shell asks of the platform is recorded.
// What the game thread can reach (measuring, repaints, message boxes, the
// picture hand-over) is safe to call from it.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "shell/platform.h"

struct DrawCall {
    int32_t x, y;
    std::wstring text;
    ConsoleStyle style;
    bool filled;
    ShellRect fill;
};

struct FakePlatform {
    ConsoleMetrics metrics{0, 110, 100, 10, 10};  // 10 rows, 10 characters before the wrap
    bool metrics_readable = true;
    std::atomic<int32_t> char_width{10};
    std::atomic<int32_t> repaints{0};

    std::mutex lock;  // guards the message boxes, which the game thread can show
    std::vector<std::pair<std::wstring, std::wstring>> message_boxes;  // text, caption ("<default>" for none)

    std::vector<DrawCall> draws;
    bool caret_exists = false;
    bool caret_shown = false;
    int32_t caret_x = 0, caret_y = 0, caret_height = 0;

    bool choose_result = false;
    std::wstring chosen_path;
    std::vector<std::pair<std::wstring, std::wstring>> filters_offered;

    // Set Font: what the dialog was started from, and the player's answer;
    // a chosen font takes font_metrics as the console's sizes.
    std::wstring font_face_offered;
    int32_t font_points_offered = -1;
    bool font_chosen = false;
    std::wstring chosen_face;
    int32_t chosen_points = 0;
    ConsoleMetrics font_metrics{0, 110, 100, 20, 10};

    std::wstring save_name_answer;
    int save_name_questions = 0;

    SettingsOpen settings_open = SETTINGS_OPENED;
    std::map<std::string, std::vector<uint8_t>> store;
    std::map<std::string, SettingKind> store_kinds;
    bool settings_closed = false;

    bool picture_window = false;
    int32_t picture_left = 0, picture_top = 0, picture_width = 0, picture_height = 0;
    int picture_creates = 0;
    std::vector<std::pair<uint8_t, uint32_t>> show_requests;
    bool deliver_show_requests = true;  // run the window's handler, as the UI thread would

    std::wstring help_file, help_anchor;
    std::wstring about_caption, about_text;
    bool menu_created = false;
    bool close_requested = false;
    int32_t quit_code = -1;
    std::vector<uint32_t> default_messages;
};

extern FakePlatform fake;

void fake_platform_reset();

// Message box texts shown so far, read under the lock.
std::vector<std::pair<std::wstring, std::wstring>> fake_message_boxes();

// Everything drawn since the last clear.
void fake_clear_draws();
