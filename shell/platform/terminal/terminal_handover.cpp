// The game thread's calls that need the UI thread: showing or removing the
// picture, a message box, and asking for a saved game's name. The game thread
// leaves its request in the one slot (it makes one call at a time), wakes the
// UI thread and waits until the request is answered. Once the player is
// leaving, no request waits: the UI thread may itself be waiting for the game
// thread to end.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "shell/picture_display.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_ui.h"

namespace {

enum RequestKind : uint8_t { REQUEST_NONE, REQUEST_SHOW_PICTURE, REQUEST_MESSAGE_BOX, REQUEST_ASK_NAME };

struct Request {
    RequestKind kind = REQUEST_NONE;
    uint64_t serial = 0;
    uint8_t mode = 0;
    std::wstring text, caption;
    bool saving = false;
    int32_t capacity = 0;  // of the name asked for, terminator included
    std::wstring answer;
    bool taken = false;
    bool done = false;
};

struct Handover {
    std::mutex lock;
    std::condition_variable answered;
    Request request;
    uint64_t last_serial = 0;
    bool stopping = false;
};

Handover handover;

// Game thread: leaves the request and waits for its answer; false when the
// player is leaving and nothing was answered.
bool call(Request request, std::wstring* answer = nullptr) {
    std::unique_lock<std::mutex> hold(handover.lock);
    if (handover.stopping) return false;
    request.serial = ++handover.last_serial;
    handover.request = std::move(request);
    hold.unlock();
    terminal_wake();
    hold.lock();
    handover.answered.wait(hold, [] { return handover.request.done || handover.stopping; });
    const bool done = handover.request.done;
    if (done && answer != nullptr) *answer = handover.request.answer;
    handover.request = Request{};
    return done;
}

// UI thread: answers the request `serial`, unless it has gone.
void finish(uint64_t serial, const std::wstring& answer = {}) {
    {
        std::lock_guard<std::mutex> hold(handover.lock);
        if (handover.request.serial != serial || handover.request.done) return;
        handover.request.answer = answer;
        handover.request.done = true;
    }
    handover.answered.notify_all();
}

}  // namespace

void terminal_handover_show_picture(uint8_t mode) {
    Request request;
    request.kind = REQUEST_SHOW_PICTURE;
    request.mode = mode;
    call(std::move(request));
}

void terminal_handover_message_box(const wchar_t* text, const wchar_t* caption) {
    Request request;
    request.kind = REQUEST_MESSAGE_BOX;
    request.text = text != nullptr ? text : L"";
    request.caption = caption != nullptr ? caption : L"Ombrice";
    call(std::move(request));
}

void terminal_handover_ask_name(bool saving, wchar_t* name, int32_t capacity) {
    if (capacity <= 0) return;
    name[0] = 0;
    Request request;
    request.kind = REQUEST_ASK_NAME;
    request.saving = saving;
    request.capacity = capacity;
    std::wstring answer;
    if (!call(std::move(request), &answer)) return;
    const size_t length = std::min(answer.size(), static_cast<size_t>(capacity - 1));
    answer.copy(name, length);
    name[length] = 0;
}

void terminal_handover_serve() {
    Request request;
    {
        std::lock_guard<std::mutex> hold(handover.lock);
        Request& pending = handover.request;
        if (pending.kind == REQUEST_NONE || pending.taken || pending.done || handover.stopping) return;
        pending.taken = true;
        request = pending;
    }
    const uint64_t serial = request.serial;
    switch (request.kind) {
        case REQUEST_SHOW_PICTURE:
            terminal.picture.removed_by_game = request.mode == 0;
            shell_show_picture_window(request.mode != 0);
            finish(serial);
            break;
        case REQUEST_MESSAGE_BOX: {
            auto dialog = terminal_message_dialog(request.caption, request.text);
            dialog->on_close = [serial](Dialog&) { finish(serial); };
            terminal_dialog_open(dialog);
            break;
        }
        case REQUEST_ASK_NAME: {
            auto dialog = terminal_save_name_dialog(request.saving);
            dialog->capacity = request.capacity;
            dialog->on_close = [serial](Dialog& d) { finish(serial, d.accepted ? d.field : std::wstring()); };
            terminal_dialog_open(dialog);
            break;
        }
        case REQUEST_NONE: break;
    }
}

void terminal_handover_stop() {
    {
        std::lock_guard<std::mutex> hold(handover.lock);
        handover.stopping = true;
    }
    handover.answered.notify_all();
}
