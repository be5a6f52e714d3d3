/*
 * Implements the platform functions for the tests: calls leave their arguments in the global
 * `fake`, and answers come from fields a test has filled in beforehand. The message boxes are
 * guarded by a mutex and the character width and repaint count are atomic; the other fields are
 * plain. platform_send_show_picture can call back into the shell, which closes the loop from a
 * picture request to the window calls it causes.
 */
#include "fake_platform.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "shell/picture_display.h"

FakePlatform fake;

// Goes field by field because the mutex and the atomics keep FakePlatform from being assigned as a
// whole. A field added to the struct needs a line here too, or its value carries over into the
// next test.
void fake_platform_reset() {
    fake.metrics = ConsoleMetrics{0, 110, 100, 10, 10};
    fake.metrics_readable = true;
    fake.char_width = 10;
    fake.repaints = 0;
    {
        std::lock_guard<std::mutex> hold(fake.lock);
        fake.message_boxes.clear();
    }
    fake.draws.clear();
    fake.caret_exists = fake.caret_shown = false;
    fake.caret_x = fake.caret_y = fake.caret_height = 0;
    fake.choose_result = false;
    fake.chosen_path.clear();
    fake.filters_offered.clear();
    fake.font_face_offered.clear();
    // Tells a dialog that never opened from one that was offered size 0.
    fake.font_points_offered = -1;
    fake.font_chosen = false;
    fake.chosen_face.clear();
    fake.chosen_points = 0;
    // Lines are twice as high as in the starting metrics, so a layout made after a font choice can
    // be told from the one before.
    fake.font_metrics = ConsoleMetrics{0, 110, 100, 20, 10};
    fake.save_name_answer.clear();
    fake.save_name_questions = 0;
    fake.settings_open = SETTINGS_OPENED;
    fake.store.clear();
    fake.store_kinds.clear();
    fake.settings_closed = false;
    fake.picture_window = false;
    fake.picture_left = fake.picture_top = fake.picture_width = fake.picture_height = 0;
    fake.picture_creates = 0;
    fake.show_requests.clear();
    fake.deliver_show_requests = true;
    fake.help_file.clear();
    fake.help_anchor.clear();
    fake.about_caption.clear();
    fake.about_text.clear();
    fake.menu_created = false;
    fake.close_requested = false;
    fake.quit_code = -1;
    fake.default_messages.clear();
}

// Returns a copy, which is complete before the lock is let go, so the caller can go through it
// while more boxes are added.
std::vector<std::pair<std::wstring, std::wstring>> fake_message_boxes() {
    std::lock_guard<std::mutex> hold(fake.lock);
    return fake.message_boxes;
}

void fake_clear_draws() { fake.draws.clear(); }

bool platform_console_metrics(ConsoleMetrics* metrics) {
    if (!fake.metrics_readable) return false;
    *metrics = fake.metrics;
    return true;
}

// The text itself is not looked at: at the starting width of 10, seven characters measure 70
// pixels whatever they are.
int32_t platform_text_width(const wchar_t*, int32_t length) { return length * fake.char_width.load(); }

void platform_request_repaint(bool) { fake.repaints.fetch_add(1); }

void platform_draw_text(int32_t x, int32_t y, const wchar_t* text, int32_t length, ConsoleStyle style,
                        const ShellRect* fill) {
    // Copies by length, so the text needs no terminator. A null `fill` is recorded as not filled,
    // with an empty rectangle.
    fake.draws.push_back({x, y, std::wstring(text, static_cast<size_t>(length)), style, fill != nullptr,
                          fill ? *fill : ShellRect{}});
}

void platform_caret_create(int32_t, int32_t height) {
    fake.caret_exists = true;
    fake.caret_height = height;
}
void platform_caret_destroy() { fake.caret_exists = false; }
void platform_caret_show() { fake.caret_shown = true; }
void platform_caret_hide() { fake.caret_shown = false; }
void platform_caret_move(int32_t x, int32_t y) {
    fake.caret_x = x;
    fake.caret_y = y;
}

void platform_message_box(const wchar_t* text, const wchar_t* caption) {
    std::lock_guard<std::mutex> hold(fake.lock);
    // A std::wstring cannot be built from a null pointer, so a missing caption is recorded as
    // "<default>".
    fake.message_boxes.emplace_back(text, caption ? caption : L"<default>");
}

// `face` and `points` carry values both ways: what the shell put there is recorded first, then
// overwritten if a font was chosen. On a cancel both stay as they came.
bool platform_choose_font(wchar_t* face, int32_t face_capacity, int32_t* points) {
    fake.font_face_offered = face;
    fake.font_points_offered = *points;
    if (!fake.font_chosen) return false;
    // One place is kept for the terminator, so a longer name is cut. The capacity must be at least
    // 1.
    const size_t length = std::min(fake.chosen_face.size(), static_cast<size_t>(face_capacity - 1));
    std::wmemcpy(face, fake.chosen_face.c_str(), length);
    face[length] = 0;
    *points = fake.chosen_points;
    // The console's next measurement sees the new font's sizes, as it would after a real change of
    // font.
    fake.metrics = fake.font_metrics;
    return true;
}

// The path is written whatever the answer, so a test can leave text in the buffer of a cancelled
// dialog.
bool platform_choose_file(wchar_t* path, int32_t capacity, const FileFilter* filters, int32_t filter_count) {
    for (int32_t k = 0; k < filter_count; ++k) fake.filters_offered.emplace_back(filters[k].description, filters[k].pattern);
    size_t length = std::min(fake.chosen_path.size(), static_cast<size_t>(capacity - 1));
    std::wmemcpy(path, fake.chosen_path.c_str(), length);
    path[length] = 0;
    return fake.choose_result;
}

// With no answer set, the length is 0 and only the terminator is written, which gives an empty
// name.
void platform_ask_save_name(bool, wchar_t* name, int32_t capacity) {
    ++fake.save_name_questions;
    size_t length = std::min(fake.save_name_answer.size(), static_cast<size_t>(capacity - 1));
    std::wmemcpy(name, fake.save_name_answer.c_str(), length);
    name[length] = 0;
}

SettingsOpen platform_settings_open() {
    fake.settings_closed = false;
    return fake.settings_open;
}

bool platform_settings_read(const char* name, uint8_t* bytes, uint32_t size) {
    if (fake.settings_open == SETTINGS_UNAVAILABLE) return false;
    auto found = fake.store.find(name);
    // A stored value of another size is treated as missing, and `bytes` is left untouched.
    if (found == fake.store.end() || found->second.size() != size) return false;
    std::memcpy(bytes, found->second.data(), size);
    return true;
}

void platform_settings_write(const char* name, SettingKind kind, const uint8_t* bytes, uint32_t size) {
    if (fake.settings_open == SETTINGS_UNAVAILABLE) return;
    fake.store[name] = std::vector<uint8_t>(bytes, bytes + size);
    fake.store_kinds[name] = kind;
}

// Only sets a flag: the store keeps its contents, so a test can look at what was saved after
// closing.
void platform_settings_close() { fake.settings_closed = true; }

void platform_picture_window_create(int32_t left, int32_t top, int32_t width, int32_t height) {
    fake.picture_window = true;
    fake.picture_left = left;
    fake.picture_top = top;
    fake.picture_width = width;
    fake.picture_height = height;
    ++fake.picture_creates;
}

void platform_picture_window_move(int32_t left, int32_t top) {
    fake.picture_left = left;
    fake.picture_top = top;
}

// The last position stays in `fake` and can still be asked for afterwards.
void platform_picture_window_destroy() { fake.picture_window = false; }

void platform_picture_window_position(int32_t* left, int32_t* top) {
    *left = fake.picture_left;
    *top = fake.picture_top;
}

// The request is noted before the handler runs. With delivery on, the handler runs on the calling
// thread and is finished when this returns; with it off, a test can look at the request alone or
// deliver it later itself.
void platform_send_show_picture(uint8_t mode, uint32_t picture) {
    fake.show_requests.emplace_back(mode, picture);
    if (fake.deliver_show_requests) shell_show_picture_window(mode);
}

void platform_show_help(const wchar_t* file, const wchar_t* anchor) {
    fake.help_file = file;
    fake.help_anchor = anchor;
}

void platform_show_about(const wchar_t* caption, const wchar_t* text) {
    fake.about_caption = caption;
    fake.about_text = text;
}

void platform_create_menu() { fake.menu_created = true; }
void platform_close_main_window() { fake.close_requested = true; }
void platform_quit(int32_t code) { fake.quit_code = code; }

// 77 is unlike the 0 of the handled messages, so a test can see that the result came from here.
intptr_t platform_default_message(uint32_t message, uintptr_t, intptr_t) {
    fake.default_messages.push_back(message);
    return 77;
}
