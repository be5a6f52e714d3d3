// Writes the numbers the page shares with the module as JavaScript
// (page_constants.js, which index.html loads before player.js), so that the
// page copies none of them by hand. Built with the module's compiler from the
// module's own headers and run by node while the module is built.
#include <cstdio>

#include "shell/messages.h"
#include "shell/picture_animation.h"
#include "shell/platform.h"
#include "shell/platform/web/web_bridge.h"
#include "shell/platform/web/web_state.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_page_constants OUTPUT.js\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "write_page_constants: cannot create %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Made by the build from shell/messages.h, shell/picture_animation.h, shell/platform.h and\n"
                 "// shell/platform/web/web_bridge.h and web_state.h (web/page_constants.cpp); do not edit.\n"
                 "'use strict';\n\n"
                 "const OMBRICE_PAGE_CONSTANTS = Object.freeze({\n");
    std::fprintf(out,
                 "  MESSAGE: { SET_FOCUS: %u, KILL_FOCUS: %u, PAINT: %u, SIZE: %u, HELP: %u, KEY_UP: %u, CHAR: %u, "
                 "COMMAND: %u },\n",
                 MESSAGE_SET_FOCUS, MESSAGE_KILL_FOCUS, MESSAGE_PAINT, MESSAGE_SIZE, MESSAGE_HELP, MESSAGE_KEY_UP,
                 MESSAGE_CHAR, MESSAGE_COMMAND);
    std::fprintf(out, "  COMMAND: { EXIT: %u, SET_FONT: %u, ABOUT: %u, ANIMATION: %u },\n", CMD_EXIT, CMD_SET_FONT,
                 CMD_ABOUT, CMD_ANIMATION);
    std::fprintf(out, "  ANIMATION_TICK_MS: %u,\n", ANIMATION_TICK_MS);
    std::fprintf(out, "  VK: { ArrowUp: %u, ArrowDown: %u },\n", unsigned(INPUT_VK_UP), unsigned(INPUT_VK_DOWN));
    std::fprintf(out, "  SLEEP: { EVENT: %d, YIELD: %d, DIALOG: %d },\n", WEB_SLEEP_EVENT, WEB_SLEEP_YIELD,
                 WEB_SLEEP_DIALOG);
    std::fprintf(out, "  CARET: { CREATE: %d, DESTROY: %d, SHOW: %d, HIDE: %d, MOVE: %d },\n", CARET_CREATE,
                 CARET_DESTROY, CARET_SHOW, CARET_HIDE, CARET_MOVE);
    std::fprintf(out, "  PICTURE: { CREATE: %d, MOVE: %d, DESTROY: %d },\n", PICTURE_CREATE, PICTURE_MOVE,
                 PICTURE_DESTROY);
    std::fprintf(out, "  GAME_STATE: { NONE: %d, OPENING: %d, PLAYING: %d, ENDED: %d, FAILED: %d },\n", WEB_NO_GAME,
                 WEB_GAME_OPENING, WEB_GAME_PLAYING, WEB_GAME_ENDED, WEB_GAME_FAILED);
    std::fprintf(out, "  STYLE_STATUS: %d,\n});\n", CONSOLE_STYLE_STATUS);
    return std::fclose(out) == 0 ? 0 : 1;
}
