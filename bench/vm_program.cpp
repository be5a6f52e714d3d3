/*
 * Loads a flat binary into a zeroed 64 KiB image and readies the processor to run it, with hooks
 * that only count faults.
 */
#include "vm_program.h"

#include <cstdio>

#include "vm/hooks.h"
#include "vm/machine.h"

namespace {

constexpr uint32_t IMAGE_SIZE = 0x10000;
constexpr uint8_t WRAPPING_VERSION = 3;

VmProgram* counting = nullptr;

}  // namespace

bool vm_program_load(const std::string& path, VmProgram& program) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    program.memory.assign(IMAGE_SIZE + MEMORY_SPARE_BYTES, 0);
    // Asks for one byte too many, so that an oversized file is refused instead of cut short.
    const size_t size = std::fread(program.memory.data(), 1, IMAGE_SIZE + 1, file);
    std::fclose(file);
    if (size == 0 || size > IMAGE_SIZE) return false;
    program.faults = 0;
    // The fault hook captures nothing and finds its program through this pointer, so the VmProgram
    // must outlive the run.
    counting = &program;
    vm_hooks = {[] {}, [] {}, [](const char*) { ++counting->faults; }, [](uint8_t) {}, [] {}};
    vm_clear();
    vm_attach(program.memory.data(), IMAGE_SIZE, WRAPPING_VERSION, VM_NO_CHECKPOINT);
    vm_reset();
    machine.running = 1;
    return true;
}
