// The machine as the games use it: its hooks lead to the services, the undo
// store and the host, and its memory is the loaded game's.
#include "vm/hooks.h"

#include "game/host.h"
#include "game/image.h"
#include "game/services.h"
#include "vm/machine.h"

void game_attach_machine() {
    vm_hooks = {game_service_trap, game_undo_snapshot, host_error, game_output_char, host_flush};
    vm_attach(game.memory, game.memory_size, game.version, game.undo_checkpoint_pc);
}
