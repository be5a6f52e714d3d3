// Emulated instructions per second on the four CPU-bound programs, and the
// same algorithms in plain C++. Each emulated run loads the program's binary
// (vm_program.h), runs it until it branches to itself, and checks
// its result block at 0x1000 and the number of instructions it took, so a fast
// but wrong machine fails loudly, and that stepping allocated nothing. After the runs a table gives, per program,
// the median rate, the ratio of emulated to native time and the peers' rates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "native.h"
#include "vm/byte_order.h"
#include "vm/machine.h"
#include "vm_program.h"

namespace {

struct BenchProgram {
    const char* name;
    uint32_t instructions;
    ResultBlock result;
    ResultBlock (*native)(const NativeCounts&);
    // Two mature 68000 emulators on the same programs, as ../shared/perf/README.md
    // gives them (9 rounds interleaved, median): figures quoted, not measured here.
    double peer_a_mips;
    double peer_b_mips;
};

const BenchProgram PROGRAMS[] = {
    {"sieve", 397659349, {0x0000076b, 0x0056ede8, 0x6afc28cb, 0x00000bb8}, native_sieve, 106.0, 95.1},
    {"crc32", 393321136, {0x47db28a7, 0x2d02ef8d, 0x637aa07e, 0x00002ee0}, native_crc32, 72.9, 95.9},
    {"bsort", 398500338, {0xa08171a9, 0x421e68e5, 0x000fffc6, 0x000001f4}, native_bsort, 105.1, 93.3},
    {"calls", 393877481, {0x00949440, 0x0000b520, 0xf74eeeea, 0x000000d2}, native_calls, 83.5, 71.0},
};

// Their geometric means as that README gives them.
constexpr double PEER_A_GEOMEAN = 90.8;
constexpr double PEER_B_GEOMEAN = 88.2;

constexpr uint32_t RESULT_BLOCK = 0x1000;

std::string binary_path(const BenchProgram& program) {
    return std::string(BENCH_GAMES) + "/" + program.name + ".bin";
}

std::string wrong_result(const ResultBlock& got, const ResultBlock& want) {
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] != want[i]) {
            char text[80];
            std::snprintf(text, sizeof text, "result long %zu is %08x, not %08x", i, got[i], want[i]);
            return text;
        }
    }
    return "";
}

void run_emulated(benchmark::State& state, const BenchProgram& program) {
    const std::string path = binary_path(program);
    uint64_t instructions = 0;
    VmProgram image;
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = vm_program_load(path, image);
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError(("cannot load " + path).c_str());
            break;
        }
        // A machine that never stops is caught by the count check below.
        const uint64_t allocations = bench_allocations();
        // One instruction more than the program needs, so that one that runs on is seen.
        while (machine.instruction_count <= program.instructions &&
               vm_run(program.instructions + 1 - machine.instruction_count)) {
        }
        instructions += machine.instruction_count;
        if (bench_allocations() != allocations) {
            state.SkipWithError("the machine allocated memory while it ran");
            break;
        }
        if (image.faults != 0) {
            state.SkipWithError("the machine reported a fault");
            break;
        }
        if (machine.instruction_count != program.instructions) {
            state.SkipWithError(("wrong instruction count " + std::to_string(machine.instruction_count)).c_str());
            break;
        }
        ResultBlock got;
        for (size_t i = 0; i < got.size(); ++i) got[i] = read_be32(vm_translate(RESULT_BLOCK + 4 * uint32_t(i)));
        const std::string wrong = wrong_result(got, program.result);
        if (!wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            break;
        }
    }
    // Shown as emulated instructions per second, e.g. "instructions=75.2M/s".
    state.counters["instructions"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
    vm_detach();
}

void run_native(benchmark::State& state, const BenchProgram& program) {
    NativeCounts counts;
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts);
        const ResultBlock got = program.native(counts);
        const std::string wrong = wrong_result(got, program.result);
        if (!wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            break;
        }
    }
}

// The console output as usual, and the seconds of every run kept by name
// ("sieve/emulated") for the summary: each repetition's, or only the median
// when the console shows aggregates alone.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, std::vector<double>> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double value = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) seconds[name].push_back(value);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians[name].push_back(value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per run and the number of runs behind the figure, or 0 runs.
    std::pair<double, size_t> time_of(const std::string& name) const;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::pair<double, size_t> SummaryReporter::time_of(const std::string& name) const {
    if (const auto runs = seconds.find(name); runs != seconds.end()) return {median(runs->second), runs->second.size()};
    if (const auto m = medians.find(name); m != medians.end()) return {m->second.front(), 0};
    return {0, 0};
}

void print_summary(const SummaryReporter& reporter) {
    std::printf("\n%-8s %14s %12s %10s %16s %8s %8s\n", "program", "emulated MIPS", "emulated ms", "native ms",
                "emulated/native", "peer A*", "peer B*");
    double log_mips = 0;
    double log_ratio = 0;
    int complete = 0;
    size_t runs = 0;
    for (const BenchProgram& program : PROGRAMS) {
        const auto [seconds, emulated_runs] = reporter.time_of(std::string(program.name) + "/emulated");
        const auto [native_seconds, native_runs] = reporter.time_of(std::string(program.name) + "/native");
        if (seconds == 0) continue;
        runs = emulated_runs;
        const double mips = program.instructions / seconds / 1e6;
        std::printf("%-8s %14.1f %12.1f", program.name, mips, seconds * 1e3);
        if (native_seconds > 0) {
            std::printf(" %10.1f %16.1f", native_seconds * 1e3, seconds / native_seconds);
            log_ratio += std::log(seconds / native_seconds);
            log_mips += std::log(mips);
            ++complete;
        } else {
            std::printf(" %10s %16s", "-", "-");
        }
        std::printf(" %8.1f %8.1f\n", program.peer_a_mips, program.peer_b_mips);
    }
    if (complete == 4) {
        std::printf("%-8s %14.1f %12s %10s %16.1f %8.1f %8.1f\n", "geomean", std::exp(log_mips / 4), "", "",
                    std::exp(log_ratio / 4), PEER_A_GEOMEAN, PEER_B_GEOMEAN);
    }
    std::printf("* MIPS quoted from ../shared/perf/README.md, measured elsewhere, not on this machine now\n");
    if (runs > 0) {
        std::printf("(median of %zu runs per program)\n", runs);
    } else {
        std::printf("(median of the repetitions per program)\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const BenchProgram& program : PROGRAMS) {
        benchmark::RegisterBenchmark((std::string(program.name) + "/emulated").c_str(),
                                     [&program](benchmark::State& state) { run_emulated(state, program); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark((std::string(program.name) + "/native").c_str(),
                                     [&program](benchmark::State& state) { run_native(state, program); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_summary(reporter);
    benchmark::Shutdown();
    return 0;
}
