// Auto-reset events for threads: a flag under a mutex, with a condition
// variable to wait on.
#include "shell/sync.h"

void shell_event_set(AutoResetEvent& event) {
    {
        std::lock_guard<std::mutex> hold(event.mutex);
        event.signalled = true;
    }
    event.changed.notify_one();
}

void shell_event_wait(AutoResetEvent& event) {
    std::unique_lock<std::mutex> hold(event.mutex);
    event.changed.wait(hold, [&] { return event.signalled; });
    event.signalled = false;
}

void shell_event_reset(AutoResetEvent& event) {
    std::lock_guard<std::mutex> hold(event.mutex);
    event.signalled = false;
}

