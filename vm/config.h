#pragma once
// Build options of the processor, each with its reason.
#include <cstdint>

// How many instructions a form may run after its own by calling the next
// one's form as its last act (forms.h). Where the compiler turns that call
// into a jump, each form's own indirect jump predicts the next instruction
// better than the one shared call in vm_run's loop: 5 to 15% faster on x86-64.
// WebAssembly without tail calls nests the calls instead, which made the core
// 1.5 times slower there, so it runs every instruction from the loop. The
// limit keeps the stack small in builds whose compiler makes no jump of it.
#if defined(__wasm__)
inline constexpr uint32_t VM_CHAIN_LIMIT = 0;
#else
inline constexpr uint32_t VM_CHAIN_LIMIT = 64;
#endif
