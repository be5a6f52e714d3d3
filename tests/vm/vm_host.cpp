/*
 * Collects what the machine hands over in one global record, which vm_events_reset clears before
 * it installs the hooks that fill it.
 */
#include "vm_host.h"

VmEvents vm_events;

void vm_events_reset() {
    vm_events = VmEvents{};
    vm_hooks = {
        [] { vm_events.traps.push_back(machine.opcode_low); },
        [] { ++vm_events.checkpoints; },
        [](const char* message) { vm_events.faults.emplace_back(message); },
        [](uint8_t character) { vm_events.printed += static_cast<char>(character); },
        [] { ++vm_events.game_overs; },
    };
}
