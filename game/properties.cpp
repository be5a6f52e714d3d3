// Property records: 14 bytes per object from property_table_base, with an alias
// table for high-numbered objects in version 3 and up.
#include "game/image.h"
#include "game/lookups.h"
#include "game/memory_access.h"
#include "game/services.h"

void game_property_lookup() {
    const ServiceFields& fields = game_services;
    if (game.version >= 3) {
        uint32_t n = data_reg(0, SIZE_WORD) & 0x3FFF;
        if (n > fields.property_direct_limit) {
            // Objects past the limit share the records that their alias names.
            uint32_t alias = (fields.property_alias_table + 2 * (n - fields.property_direct_limit - 1)) & 0xFFFF;
            uint32_t object = game_peek_word(alias) & 0x3FFF;
            set_address_reg(0, SIZE_LONG, fields.property_table_base + PROPERTY_RECORD_SIZE * object);
            return;
        }
    }
    if (game.version <= 1) {
        set_data_reg(0, SIZE_LONG, data_reg(0, SIZE_LONG) & 0x7FFF);
    } else {
        set_data_reg(0, SIZE_WORD, data_reg(0, SIZE_WORD) & 0x7FFF);
    }
    uint32_t object = data_reg(0, SIZE_WORD) & 0x3FFF;
    set_address_reg(0, SIZE_LONG, fields.property_table_base + PROPERTY_RECORD_SIZE * object);
}
