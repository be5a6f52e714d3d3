#pragma once
// The machine alone, for its own tests: an image it is attached to, and hooks
// that record what it hands over instead of running services.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "vm/hooks.h"
#include "vm/machine.h"

struct VmEvents {
    std::vector<std::string> faults;
    std::vector<uint8_t> traps;  // the service number of each trap
    std::string printed;         // line-F characters of version-0 games
    int checkpoints = 0;
    int game_overs = 0;
};

extern VmEvents vm_events;

// Clears the record and installs the recording hooks.
void vm_events_reset();

// A zeroed image with the spare bytes after it, attached to a cleared
// machine that runs as a loaded game does; detached again with the object.
struct VmImage {
    std::vector<uint8_t> bytes;

    VmImage(uint8_t version, uint32_t memory_size) : bytes(memory_size + MEMORY_SPARE_BYTES, 0) {
        vm_clear();
        vm_attach(bytes.data(), memory_size, version, VM_NO_CHECKPOINT);
        vm_reset();
        machine.running = 1;
    }
    ~VmImage() { vm_detach(); }
    VmImage(const VmImage&) = delete;
    VmImage& operator=(const VmImage&) = delete;

    // Stores big-endian words from an address, e.g. an instruction and its extension words.
    void words(uint32_t address, std::initializer_list<uint16_t> values) {
        for (uint16_t v : values) {
            bytes[address] = static_cast<uint8_t>(v >> 8);
            bytes[address + 1] = static_cast<uint8_t>(v);
            address += 2;
        }
    }
};
