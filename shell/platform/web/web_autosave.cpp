/*
 * Carries the loaded game's identity and a one-shot resume flag between calls. Each load replaces
 * the identity and uses up the flag, so a resume must be requested before its load. A turn's
 * record joins state captured before the step with the picture request read after it.
 */
#include "shell/platform/web/web_autosave.h"

#include <cstring>

#include "shell/console_host.h"
#include "shell/platform/web/web_bridge.h"

namespace {

AutosaveGame loaded;
bool resume_requested = false;

}  // namespace

AutosaveRunState web_autosave_capture() { return autosave_capture(); }

void web_autosave_turn(const AutosaveRunState& before) {
    uint8_t picture_mode = 0;
    uint32_t picture = 0;
    console_host_picture_request(&picture_mode, &picture);
    AutosaveRecord record;
    if (!autosave_take(loaded, before, picture_mode, picture, &record)) return;
    if (autosave_write(AUTOSAVE_PATH, record)) ombrice_js_storage_changed();
}

bool web_autosave_game_loaded(const char* game_path, bool ok) {
    const bool resume = resume_requested;
    // Cleared before any return, so a failed load cannot pass the request on to a later game.
    resume_requested = false;
    loaded = AutosaveGame{};
    // A game loaded has shown no picture yet; a resumed one shows its own again.
    console_host_forget_picture();
    // Without a resume request, even a failed load returns true.
    if (!ok || !autosave_identify(game_path, &loaded)) return !resume;
    if (!resume) return true;
    AutosaveRecord record;
    return autosave_read(AUTOSAVE_PATH, &record) && std::strcmp(record.game_path.data(), game_path) == 0 &&
           autosave_apply(loaded, record);
}

bool web_autosave_game_path(char* out, size_t capacity) {
    AutosaveRecord record;
    // A path of 10 characters needs a capacity of 11, for the terminator strcpy adds.
    if (!autosave_read(AUTOSAVE_PATH, &record) || std::strlen(record.game_path.data()) >= capacity) return false;
    if (!autosave_matches(record, record.game_path.data())) return false;
    std::strcpy(out, record.game_path.data());
    return true;
}

void web_autosave_request_resume() { resume_requested = true; }
