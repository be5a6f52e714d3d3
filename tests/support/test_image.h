#pragma once
// A game image for tests that drive the machine without a game file.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/image.h"
#include "vm/machine.h"

struct TestImage {
    std::vector<uint8_t> bytes;

    // Resets the core and installs a zeroed image; the machine starts as a loaded game does.
    TestImage(uint8_t version, uint32_t memory_size) : bytes(memory_size + 8, 0) {
        game.version = version;
        game.memory = bytes.data();
        game.memory_size = memory_size;
        game.code_size = memory_size;
        game.undo_checkpoint_pc = VM_NO_CHECKPOINT;
        game_attach_machine();
        vm_reset();
        machine.running = 1;
    }
    ~TestImage() {
        game.memory = nullptr;
        game.memory_size = 0;
        vm_detach();
    }
    TestImage(const TestImage&) = delete;
    TestImage& operator=(const TestImage&) = delete;

    // Stores big-endian words from an address, e.g. an instruction and its extension words.
    void words(uint32_t address, std::initializer_list<uint16_t> values) {
        for (uint16_t v : values) {
            bytes[address] = static_cast<uint8_t>(v >> 8);
            bytes[address + 1] = static_cast<uint8_t>(v);
            address += 2;
        }
    }
};
