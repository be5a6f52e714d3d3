// The shell's events in a page with one thread. The game runs as a call
// stack that Asyncify can suspend: a wait on an event suspends it until the
// page has set the event, and the browser handles the player's keys meanwhile.
// Locks are never held across a suspension (the shell waits on no event while
// it holds one), so with one thread they are never contended.
#include "shell/platform/web/web_bridge.h"
#include "shell/platform/web/web_state.h"
#include "shell/sync.h"

WebState web;

void shell_event_set(AutoResetEvent& event) {
    event.signalled = true;
    ombrice_js_wake();
}

void shell_event_wait(AutoResetEvent& event) {
    // Only the game's stack waits; the page's handlers never do.
    while (!event.signalled) ombrice_js_sleep(WEB_SLEEP_EVENT);
    event.signalled = false;
}

void shell_event_reset(AutoResetEvent& event) { event.signalled = false; }

void web_wait_for_dialog() {
    web.dialog_open = true;
    while (web.dialog_open) ombrice_js_sleep(WEB_SLEEP_DIALOG);
}
