// Services that hand a request to the host: the version-4 command and picture
// request (223) and saving and restoring the game (244, 245).
#include <cstdint>

#include "game/companion_hooks.h"
#include "game/host.h"
#include "game/image.h"
#include "game/memory_access.h"
#include "game/service_handlers.h"
#include "game/services.h"
#include "game/text.h"
#include "game/variants.h"

namespace {

// Per-game numbers that the four version-4 games' files do not carry, by game_variant.
constexpr uint16_t VARIANT_NUMBER_BASE[4] = {64824, 65256, 65286, 65290};
constexpr uint16_t COMMAND_REQUEST = 2;
constexpr uint16_t NO_REQUEST = 0xFFFF;
constexpr uint8_t PICTURE_MODE_REQUEST = 2;
constexpr uint32_t PICTURE_NAME_OFFSET = 3;  // the name lies 3 bytes into the request record
// A saved game's name, like every path of the system, fits in 260 characters.
constexpr uint32_t SAVE_NAME_SIZE = 260;

uint16_t current_variant() { return game_variant < 4 ? game_variant : 0; }

void run_command(uint16_t code) {
    const uint16_t* codes = GAME_COMMAND_CODES[current_variant()];
    int column = 0;
    while (column < 4 && codes[column] != code) ++column;
    if (column == 4) return;
    if (column >= GAME_HINT_COLUMNS) {
        game_print_fixed("[This function is not supported.]\n");
        return;
    }
    if (!game_hint_hooks.show()) game_print_fixed("[Hints are not available.]\n");
}

// A plain offset into memory, read only when it lies inside it.
bool memory_byte(int64_t offset, uint8_t* value) {
    if (offset < 0 || offset >= game.memory_size) return false;
    *value = game.memory[offset];
    return true;
}

bool in_range(uint16_t value, uint16_t low, uint16_t high) { return value >= low && value <= high; }

void show_requested_picture(uint16_t kind) {
    uint16_t request = static_cast<uint16_t>(data_reg(2, SIZE_WORD));
    uint16_t base = game_services.request_number_base;
    if (request < base || request == NO_REQUEST) return;
    uint32_t record = address_reg(1, SIZE_LONG);
    uint8_t record_kind = 0;
    if (!memory_byte(record, &record_kind) || !in_range(record_kind, 5, 9)) return;
    if (!in_range(kind, 5, 9)) return;
    // One byte per request number after the marker; non-zero means already shown.
    uint8_t shown = 0;
    int64_t flag = int64_t{game_services.marker_address} + (request - base) - 1;
    if (!memory_byte(flag, &shown) || shown != 0) return;
    host_show_picture(record + PICTURE_NAME_OFFSET, PICTURE_MODE_REQUEST);
}

// Copies the zero-terminated name at `address`; false when it runs off the end
// of memory or is longer than a path may be.
bool copy_save_name(uint16_t address, char (&name)[SAVE_NAME_SIZE]) {
    if (address >= game.memory_size) return false;
    const uint8_t* text = vm_translate(address);
    uint32_t available = game.memory_size - address;
    for (uint32_t i = 0; i < SAVE_NAME_SIZE && i < available; ++i) {
        name[i] = static_cast<char>(text[i]);
        if (text[i] == 0) return true;
    }
    return false;
}

// 244 and 245. A name or block outside memory fails like an unreadable file:
// D7.b = 1 and the host is not asked.
void transfer_game(bool saving) {
    char name_buffer[SAVE_NAME_SIZE];
    const char* name = nullptr;
    if (game.version < 4) {
        if (!copy_save_name(static_cast<uint16_t>(address_reg(0, SIZE_WORD)), name_buffer)) {
            set_data_reg(7, SIZE_BYTE, 1);
            return;
        }
        name = name_buffer;
    }
    uint16_t length = static_cast<uint16_t>(data_reg(1, SIZE_WORD));
    uint8_t* block = game_memory_block(address_reg(1, SIZE_WORD), length);
    if (!block) {
        set_data_reg(7, SIZE_BYTE, 1);
        return;
    }
    uint8_t result = saving ? host_save_game(name, block, length) : host_load_game(name, block, length);
    set_data_reg(7, SIZE_BYTE, result);
}

}  // namespace

void service_command_request() {
    ServiceFields& fields = game_services;
    if (fields.marker_address == 0 && fields.request_number_base == 0) {
        fields.marker_address = game_detect_variant();
        fields.request_number_base = VARIANT_NUMBER_BASE[current_variant()];
    }
    uint16_t kind = static_cast<uint16_t>(data_reg(0, SIZE_WORD));
    if (kind == COMMAND_REQUEST && game.version == 4) {
        run_command(static_cast<uint16_t>(data_reg(5, SIZE_WORD)));
        return;
    }
    show_requested_picture(kind);
}

void service_save_game() { transfer_game(true); }
void service_restore_game() { transfer_game(false); }
