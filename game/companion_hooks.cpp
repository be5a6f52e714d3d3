/*
 * Both tables start with do-nothing functions, so a call made before a layer fills them does
 * nothing or answers false.
 */
#include "game/companion_hooks.h"

namespace {

bool no_pictures(const char*, uint8_t) { return false; }
bool none_available() { return false; }
void ignore() {}
void ignore_path(const char*) {}
bool no_hints() { return false; }

}  // namespace

PictureHooks game_picture_hooks = {no_pictures, none_available, ignore, ignore};
HintHooks game_hint_hooks = {ignore_path, ignore, no_hints};
