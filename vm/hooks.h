#pragma once
// Where the machine hands over to its host: a small table of functions that
// the program sets once, before the machine first runs (the games' table is
// in game/vm_hooks.cpp). None of them is on the common path of an instruction.
// Until it is set, traps and checkpoints do nothing and faults go unreported.
#include <cstdint>

struct VmHooks {
    // A service trap opcode (high byte 0xA0, 0xA1 or 0xAC-0xAF) has been
    // fetched: the service number is machine.opcode_low and pc is past the
    // opcode. The service may change any register or memory, or stop the machine.
    void (*service_trap)();
    // pc has reached machine.checkpoint_pc; the instruction there has neither
    // run nor been counted yet.
    void (*checkpoint)();
    // An opcode, addressing mode or address the machine cannot serve, in one
    // line of text. The instruction goes on as the machine's rules say.
    void (*fault)(const char* message);
    // Line F in version-0 games: one character of game text.
    void (*print)(uint8_t character);
    // The game's final self-branch, before the machine stops.
    void (*game_over)();
};

extern VmHooks vm_hooks;

inline void vm_hook_service_trap() { vm_hooks.service_trap(); }
inline void vm_hook_checkpoint() { vm_hooks.checkpoint(); }
inline void vm_hook_fault(const char* message) { vm_hooks.fault(message); }
inline void vm_hook_print(uint8_t character) { vm_hooks.print(character); }
inline void vm_hook_game_over() { vm_hooks.game_over(); }
