// The work around the processor: loading a 64 KiB game and running it to its
// first prompt, decoding every string of a large text bank, matching words
// against a 2000-entry dictionary, decoding a 320 x 160 picture of each
// format, and 1000 ticks of an animation. Each benchmark checks what it
// measured (the prompt was reached, every string printed, the picture has its
// size, the ticks were drawn) and reports a rate in the unit that suits it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench_host.h"
#include "game/image.h"
#include "game/lookups.h"
#include "game/services.h"
#include "game/text.h"
#include "game_inputs.h"
#include "hints/hint_tree.h"
#include "pictures/picture.h"
#include "pictures/picture_file.h"
#include "vm/machine.h"

namespace {

GameInputs inputs;

bool load(benchmark::State& state, const std::string& game, const std::string& pictures = "") {
    const uint8_t result = game_load(game.c_str(), pictures.empty() ? nullptr : pictures.c_str(), nullptr);
    if (result == LOAD_FAILED || (!pictures.empty() && result != LOAD_OK_WITH_PICTURES)) {
        state.SkipWithError(("cannot load " + game + " with its pictures").c_str());
        return false;
    }
    return true;
}

// From reading the file to the game's first request for input.
void load_to_prompt(benchmark::State& state) {
    const std::string path = std::string(BENCH_GAMES) + "/prompt.omb";
    for (auto _ : state) {
        bench_host = BenchHost{};
        if (!load(state, path)) break;
        while (vm_run(UINT32_MAX)) {
        }
        if (bench_host.prompts != 1 || bench_host.characters == 0) {
            state.SkipWithError("the game did not print its opening and ask for input");
            break;
        }
    }
    game_unload();
}

// Service 248 for every string, through the output filter to the host.
void decode_text_bank(benchmark::State& state) {
    if (!load(state, inputs.text.path)) return;
    uint64_t characters = 0;
    for (auto _ : state) {
        bench_host = BenchHost{};
        for (uint32_t n = 0; n < inputs.text.strings; ++n) {
            vm_write_reg(0, SIZE_WORD, n);
            machine.flag_c = FLAG_CLEAR;
            game_print_compressed();
        }
        // The filter adds spaces and may merge some; far fewer means strings went missing.
        if (bench_host.characters < inputs.text.characters * 9 / 10) {
            state.SkipWithError("the strings did not all print");
            break;
        }
        characters += bench_host.characters;
    }
    state.SetLabel(std::to_string((game.string1_size + game.string2_size) / 1024) + " KiB of compressed text");
    state.counters["characters"] = benchmark::Counter(double(characters), benchmark::Counter::kIsRate);
    state.counters["strings"] =
        benchmark::Counter(double(inputs.text.strings) * double(state.iterations()), benchmark::Counter::kIsRate);
    game_unload();
}

// Service 255 with the registers a game's parser passes, for every entry's
// word and for words the dictionary does not hold.
void match_words(benchmark::State& state) {
    if (!load(state, inputs.dictionary.path)) return;
    constexpr uint16_t WORD = 0x100, TYPED_ADJECTIVES = 0x180, MATCHES = 0x200;
    uint64_t matched = 0;
    for (auto _ : state) {
        for (const std::string& word : inputs.dictionary.words) {
            std::memcpy(game.memory + WORD, word.c_str(), word.size() + 1);
            game.memory[TYPED_ADJECTIVES] = 0;
            vm_write_reg(6, SIZE_LONG, 0);  // D6: the first section is number 0
            vm_write_reg(8 + 3, SIZE_LONG, 0);  // A3: the dictionary starts at position 0
            vm_write_reg(8 + 5, SIZE_LONG, inputs.dictionary.synonym_table);
            vm_write_reg(8 + 0, SIZE_LONG, inputs.dictionary.adjective_lists);
            vm_write_reg(8 + 1, SIZE_LONG, TYPED_ADJECTIVES);
            vm_write_reg(8 + 2, SIZE_LONG, MATCHES);
            vm_write_reg(8 + 6, SIZE_LONG, WORD);
            game_match_words();
            matched += game.memory[MATCHES] != 0;
        }
    }
    if (matched == 0) state.SkipWithError("no word was found");
    state.SetLabel(std::to_string(inputs.dictionary.entries) + " entries, " +
                   std::to_string(game.dictionary_size / 1024) + " KiB");
    state.counters["words"] = benchmark::Counter(
        double(inputs.dictionary.words.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    game_unload();
}

void decode_picture(benchmark::State& state, const std::string& game, const std::string& pictures, uint32_t number) {
    if (!load(state, game, pictures)) return;
    for (auto _ : state) {
        Picture picture{};
        if (!pic_decode(number, &picture) || picture.width != 320 || picture.height != 160) {
            state.SkipWithError("the picture did not decode at 320 x 160");
            break;
        }
        benchmark::DoNotOptimize(picture.pixels[0]);
    }
    state.counters["pixels"] = benchmark::Counter(320.0 * 160 * double(state.iterations()), benchmark::Counter::kIsRate);
    game_unload();
}

// What a front-end does per tick: the script's next step, then every placed
// frame converted for drawing. The script restarts, as it does for variant 1.
void animation_ticks(benchmark::State& state) {
    if (!load(state, inputs.pictures.format2_game, inputs.pictures.format2_pictures)) return;
    Picture picture{};
    if (!pic_decode(inputs.pictures.anim_name, &picture) || !picture.has_animation) {
        state.SkipWithError("the animated picture did not decode");
        game_unload();
        return;
    }
    game_variant = 1;
    uint64_t frames = 0;
    for (auto _ : state) {
        anim_start_script();
        uint32_t ticks = 0;
        for (uint32_t call = 0; call < 100000 && ticks < 1000; ++call) {
            const PlacedFrame* list = nullptr;
            uint16_t count = 0;
            if (!anim_step(&list, &count)) continue;
            ++ticks;
            for (uint16_t i = 0; i < count; ++i) {
                uint16_t width = 0, height = 0;
                const uint8_t* mask = nullptr;
                frames += anim_get_frame(static_cast<uint16_t>(list[i].frame), &width, &height, &mask) != nullptr;
            }
        }
        if (ticks < 1000) {
            state.SkipWithError("the animation stopped before 1000 ticks");
            break;
        }
    }
    state.counters["frames_per_1000_ticks"] = double(frames) / double(state.iterations());
    game_variant = 0;
    game_unload();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("ombrice-game-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    inputs = game_inputs_make(directory.string());
    // Once, as a player does at start-up: not part of what a load costs.
    pic_attach_to_game();
    hint_attach_to_game();
    if (!inputs.error.empty()) {
        std::fprintf(stderr, "game_bench: cannot make the inputs: %s\n", inputs.error.c_str());
        std::filesystem::remove_all(directory);
        return 1;
    }
    benchmark::RegisterBenchmark("load_64KiB_game_to_first_prompt", load_to_prompt)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("decode_every_string/1800_strings", decode_text_bank)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("match_words/2000_entries", match_words)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("decode_picture/format1_320x160", [](benchmark::State& state) {
        decode_picture(state, inputs.pictures.format1_game, inputs.pictures.format1_pictures, 0);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("decode_picture/format2_320x160", [](benchmark::State& state) {
        decode_picture(state, inputs.pictures.format2_game, inputs.pictures.format2_pictures,
                       inputs.pictures.scene_name);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("animation/1000_ticks", animation_ticks)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(directory);
    return 0;
}
