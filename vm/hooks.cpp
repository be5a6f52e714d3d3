/*
 * Gives every hook an empty default, so calls need no null test.
 */
#include "vm/hooks.h"

namespace {

void ignore() {}
void ignore_fault(const char*) {}
void ignore_character(uint8_t) {}

}  // namespace

VmHooks vm_hooks = {ignore, ignore, ignore_fault, ignore_character, ignore};
