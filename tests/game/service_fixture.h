#pragma once
// What the service tests share: every test starts and ends with a clean core
// and host, may give the game a dictionary of its own, and calls a service as
// the game's trap instruction does, with the registers set beforehand.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/image.h"
#include "game/services.h"
#include "support/test_host.h"
#include "vm/machine.h"

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }
    void TearDown() override { test_host_reset(); }

    // The game's dictionary becomes `bytes`, kept as long as the test runs.
    void install_dictionary(std::vector<uint8_t> bytes) {
        dictionary_ = std::move(bytes);
        game.has_dictionary = true;
        game.dictionary = dictionary_.data();
        game.dictionary_size = static_cast<uint32_t>(dictionary_.size());
    }

private:
    std::vector<uint8_t> dictionary_;
};

inline void trap(uint8_t number) {
    machine.opcode_low = number;
    game_service_trap();
}

inline void set_a(int n, uint32_t v) { vm_write_reg(8 + n, SIZE_LONG, v); }
inline void set_d(int n, uint32_t v) { vm_write_reg(n, SIZE_LONG, v); }
