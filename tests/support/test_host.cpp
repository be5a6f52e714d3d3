/*
 * Plays the host's part for the core: the host_ functions append what they are given to the global
 * test_host, count calls there, or answer from it. A test resets, queues lines with
 * test_host_type, runs the core and then reads the fields. Input is kept as single bytes, so one
 * typed line lasts over many host_get_char calls.
 */
#include "support/test_host.h"

#include <cstring>

#include "game/host.h"
#include "game/services.h"
#include "hints/hint_tree.h"
#include "pictures/picture_file.h"

TestHost test_host;

void test_host_reset() {
    pic_attach_to_game();
    hint_attach_to_game();
    game_reset_core();
    // Replaced last, so whatever the resets above may send to the host is dropped as well.
    test_host = TestHost{};
}

void test_host_type(const std::string& line) {
    if (line.rfind("#undo", 0) == 0) {
        test_host.input.push_back(HOST_INPUT_UNDO);
        return;
    }
    for (char c : line) test_host.input.push_back(static_cast<uint8_t>(c));
    test_host.input.push_back(10);
}

void host_put_char(uint8_t character) { test_host.output.push_back(static_cast<char>(character)); }
void host_flush() { ++test_host.flushes; }
void host_status_char(uint8_t character) { test_host.status.push_back(static_cast<char>(character)); }

uint8_t host_get_char(uint8_t flag) {
    test_host.input_flags.push_back(flag);
    if (test_host.input.empty()) return HOST_INPUT_ABANDON;
    uint8_t c = test_host.input.front();
    test_host.input.pop_front();
    return c;
}

void host_show_picture(uint32_t picture, uint8_t mode) { test_host.pictures.emplace_back(picture, mode); }

uint8_t host_show_hints(const HintTree*) {
    ++test_host.show_hints_calls;
    return test_host.show_hints_result;
}

uint8_t host_save_game(const char* name, const uint8_t* data, uint16_t length) {
    if (test_host.fail_saves) return 1;
    test_host.saves[name ? name : ""] = std::vector<uint8_t>(data, data + length);
    return 0;
}

uint8_t host_load_game(const char* name, uint8_t* data, uint16_t length) {
    auto found = test_host.saves.find(name ? name : "");
    // A save shorter than the length asked for fails and leaves data untouched; from a longer one
    // only the first length bytes are copied.
    if (found == test_host.saves.end() || found->second.size() < length) return 1;
    std::memcpy(data, found->second.data(), length);
    return 0;
}

void host_error(const char* message) { test_host.errors.emplace_back(message); }
