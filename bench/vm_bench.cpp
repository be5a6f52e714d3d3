// Emulated instructions per second on the four CPU-bound programs. Each run
// loads the program at address 0 of a 64 KiB version-4 image, steps until the
// program branches to itself, and checks its result block at 0x1000 and the
// number of instructions it took, so a fast but wrong machine fails loudly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/image.h"
#include "vm/byte_order.h"
#include "vm/machine.h"

namespace {

struct BenchProgram {
    const char* name;
    uint32_t instructions;
    uint32_t result[4];
};

constexpr BenchProgram PROGRAMS[] = {
    {"sieve", 397659349, {0x0000076b, 0x0056ede8, 0x6afc28cb, 0x00000bb8}},
    {"crc32", 393321136, {0x47db28a7, 0x2d02ef8d, 0x637aa07e, 0x00002ee0}},
    {"bsort", 398500338, {0xa08171a9, 0x421e68e5, 0x000fffc6, 0x000001f4}},
    {"calls", 393877481, {0x00949440, 0x0000b520, 0xf74eeeea, 0x000000d2}},
};

constexpr uint32_t MEMORY_SIZE = 0x10000;

std::vector<uint8_t> read_program(const char* name) {
    const std::string path = std::string(BENCH_PROGRAMS) + "/" + name + ".bin";
    std::vector<uint8_t> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
        std::fclose(file);
    }
    return bytes;
}

void run_program(benchmark::State& state, const BenchProgram& program) {
    const std::vector<uint8_t> code = read_program(program.name);
    if (code.empty() || code.size() > MEMORY_SIZE) {
        state.SkipWithError("program binary missing or too large");
        return;
    }
    std::vector<uint8_t> memory(MEMORY_SIZE + 8);
    uint64_t instructions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(memory.begin(), memory.end(), 0);
        std::memcpy(memory.data(), code.data(), code.size());
        vm_clear();
        game.version = 4;
        game.memory = memory.data();
        game.memory_size = MEMORY_SIZE;
        game.code_size = MEMORY_SIZE;
        game.undo_checkpoint_pc = 0xFFFFFFFF;
        vm_reset();
        machine.running = 1;
        state.ResumeTiming();

        // A machine that never stops is caught by the count check below.
        while (vm_step() && machine.instruction_count <= program.instructions) {
        }

        instructions += machine.instruction_count;
        if (machine.instruction_count != program.instructions) {
            state.SkipWithError(("wrong instruction count " + std::to_string(machine.instruction_count)).c_str());
            break;
        }
        for (int i = 0; i < 4; ++i) {
            if (read_be32(&memory[0x1000 + 4 * i]) != program.result[i]) {
                state.SkipWithError(("wrong result long " + std::to_string(i)).c_str());
                break;
            }
        }
    }
    // Shown as emulated instructions per second, e.g. "instructions=75.2M/s".
    state.counters["instructions"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
    game.memory = nullptr;
    game.memory_size = 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (const BenchProgram& program : PROGRAMS) {
        benchmark::RegisterBenchmark(program.name, [&program](benchmark::State& state) { run_program(state, program); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
