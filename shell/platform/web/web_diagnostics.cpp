// The page's diagnostics (Options > Show diagnostics): the core's fault
// reports, each with the pc and the instruction word, and a game that runs on
// without asking for input, shown in the pane below the console at most a few
// a second with a count of the rest. Off, the game runs as it always has.
#include <emscripten.h>

#include <string>

#include "debug/diagnostics.h"
#include "shell/platform/web/web_bridge.h"
#include "shell/platform/web/web_state.h"
#include "shell/settings.h"

namespace {

// One thread: the line goes to the page at once.
void show_report(const std::string& line) { ombrice_js_diagnostic(line.c_str()); }

}  // namespace

void web_diagnostics_apply() { debug_set_reporting(settings.diagnostics != 0, show_report); }

extern "C" {

EMSCRIPTEN_KEEPALIVE int32_t web_diagnostics_enabled() { return settings.diagnostics != 0 ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void web_diagnostics_toggle() {
    settings.diagnostics = settings.diagnostics != 0 ? 0 : 1;
    web_diagnostics_apply();
}

}  // extern "C"
