/*
 * Plays small byte scripts through anim_step, where one call is one tick, and compares the frames
 * it places with expected lists. The fixture's open builds a format-2 file whose pictures each
 * carry a script and the same numbered sequences, load decodes one picture so that its script
 * starts afresh, and ticks turns the calls that follow into text. Playback state is global, in
 * anim_state, picture_file and game_variant, so the order of open, load, ticks and pic_release
 * matters, and some tests rely on what an earlier picture left behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "picture_fixtures.h"

namespace {

class AnimationTest : public PictureTest {
protected:
    // Held by the fixture so that the file object outlasts open(): load calls made later in a test
    // still decode pictures from the file opened there.
    std::unique_ptr<TempFile> file;

    // Opens a file whose pictures carry `script`; step j of sequence i sits at
    // x = 100 (i + 1) + j, so a tick reads as the list of its x values.
    void open(const std::vector<std::pair<std::string, Bytes>>& pictures, const std::vector<int>& step_counts) {
        std::vector<std::vector<StepSpec>> sequences;
        for (size_t i = 0; i < step_counts.size(); ++i) {
            sequences.emplace_back();
            for (int j = 0; j < step_counts[i]; ++j) sequences.back().push_back({uint16_t(100 * (i + 1) + j), 7, 1});
        }
        std::vector<Format2Entry> entries;
        for (const auto& [name, script] : pictures) {
            Bytes block = format2_block(8, 1, Bytes(4, 0));
            append(block, animation_section({FrameSpec{}}, sequences, script));
            entries.push_back({name, block});
        }
        file = std::make_unique<TempFile>(format2_file(entries));
        ASSERT_TRUE(pic_open_file(file->path.c_str(), 4));
    }
    // A failed ASSERT here or in open() leaves only that helper, not the test, so after a failure
    // the trace checks still run and report mismatches of their own.
    void load(const std::string& name) {
        Picture p;
        ASSERT_NE(decode_named(name, &p), nullptr);
    }
    void play(const Bytes& script, const std::vector<int>& step_counts, const std::string& name = "anim") {
        open({{name, script}}, step_counts);
        load(name);
    }

    // One entry per call: the x values of the placed frames, or "-" for 0.
    std::vector<std::string> ticks(int calls) {
        std::vector<std::string> out;
        for (int i = 0; i < calls; ++i) {
            const PlacedFrame* list = nullptr;
            uint16_t count = 0;
            // A return of 0 becomes "-", while a nonzero return with no frames would become an
            // empty string, so the traces keep the two results apart.
            if (!anim_step(&list, &count)) {
                out.push_back("-");
                continue;
            }
            std::string tick;
            for (uint16_t k = 0; k < count; ++k) tick += (k ? " " : "") + std::to_string(list[k].x);
            out.push_back(tick);
        }
        return out;
    }
};

using Trace = std::vector<std::string>;

TEST_F(AnimationTest, RunsScriptsTickByTick) {
    struct Case {
        const char* what;
        Bytes script;
        std::vector<int> steps;
        Trace expected;
        int16_t position;  // script position afterwards
    };
    // In the first row, command 1 starts sequence 1 at step 1 for 3 ticks, command 2 waits up to 5
    // ticks and 0 ends the script. The sequence has two steps, so x reads 100, 101, 101; then
    // nothing is active, the wait is cut short and the position becomes -1. Steps count from 1,
    // and frames come out in sequence order even when the script starts sequence 2 first.
    const Case cases[] = {
        {"last step is held", {1, 1, 1, 3, 2, 5, 0}, {2}, {"100", "101", "101", "-", "-"}, -1},
        {"wait with nothing active", {2, 9, 0}, {1}, {"-"}, -1},
        {"count 0 shows one tick", {1, 1, 1, 0, 2, 9, 0}, {3}, {"100", "-"}, -1},
        {"count 1 shows one tick", {1, 1, 1, 1, 2, 9, 0}, {3}, {"100", "-"}, -1},
        {"count 3 shows three", {1, 1, 1, 3, 2, 9, 0}, {3}, {"100", "101", "102", "-"}, -1},
        {"start step 2", {1, 1, 2, 2, 2, 9, 0}, {3}, {"101", "102", "-"}, -1},
        {"start step 0 stays inactive", {1, 1, 0, 5, 2, 9, 0}, {3}, {"-"}, -1},
        {"two sequences in order", {1, 2, 1, 2, 1, 1, 1, 1, 2, 9, 0}, {2, 2}, {"100 200", "201", "-"}, -1},
        {"wait shorter than the sequence", {1, 1, 1, 5, 2, 2, 0}, {9}, {"100", "101", "-"}, -1},
        {"pause", {1, 1, 1, 2, 4, 0, 0, 0, 2, 9, 0}, {3}, {"-", "100", "101", "-"}, -1},
        {"unknown command", {1, 1, 1, 2, 6, 2, 9}, {3}, {"-", "-"}, -1},
        {"operands past the end", {1, 1, 1}, {3}, {"-"}, -1},
        {"end of block without end command", {1, 1, 1, 2, 2, 1}, {3}, {"100", "-"}, -1},
        {"start step past the sequence", {1, 1, 255, 2, 2, 9, 0}, {3}, {"-"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_host_reset();
        pic_reset();
        play(c.script, c.steps);
        EXPECT_EQ(ticks(int(c.expected.size())), c.expected);
        EXPECT_EQ(anim_state.script_position, c.position);
        EXPECT_FALSE(anim_has_restarted());
        pic_release();
    }
}

TEST_F(AnimationTest, ReportsScriptFaults) {
    // A bad sequence number leaves the position just after it: the next call
    // reads the following byte as a command.
    play({1, 0, 1, 1, 1, 1, 2, 9, 0}, {2});
    EXPECT_EQ(ticks(3), (Trace{"-", "100", "-"}));
    EXPECT_EQ(test_host.errors, std::vector<std::string>{"animation table too short"});
    pic_release();

    test_host.errors.clear();
    // Number 21 is refused like 0 above: the position stops at 2, just past the bad byte, and the
    // first state stays inactive at step -1.
    play({1, 21, 0, 0}, {2});
    EXPECT_EQ(ticks(1), (Trace{"-"}));
    EXPECT_EQ(anim_state.script_position, 2);
    EXPECT_EQ(anim_state.states[0].step, -1);
    pic_release();

    test_host.errors.clear();
    // Two calls but one error: the first call ends the script, so the second does not read the bad
    // command again.
    play({7}, {2});
    EXPECT_EQ(ticks(2), (Trace{"-", "-"}));
    EXPECT_EQ(test_host.errors, std::vector<std::string>{"unknown animation command"});
}

// Command 5 names no sequence; it takes anim_state.next_slot, counted from 1, and moves it on.
// Neither loading another picture nor opening another file sets it back, which is why x goes from
// 100 to 200 to 300.
TEST_F(AnimationTest, CommandFiveStartsTheNextSlotAcrossPicturesAndGames) {
    // Its count is N, not N - 1: with a long enough wait it shows N + 1 ticks.
    open({{"one", {5, 0, 2, 0, 2, 9, 0}}, {"two", {5, 0, 0, 0, 2, 1, 0}}}, {5, 5, 5});
    load("one");
    EXPECT_EQ(ticks(4), (Trace{"100", "101", "102", "-"}));
    EXPECT_EQ(anim_state.next_slot, 2);
    load("two");
    EXPECT_EQ(ticks(2), (Trace{"200", "-"}));

    pic_release();  // a new game keeps counting
    open({{"one", {5, 0, 0, 0, 2, 1, 0}}}, {5, 5, 5});
    load("one");
    EXPECT_EQ(ticks(1), (Trace{"300"}));

    // Slots past the state table start nothing, and write nothing outside it.
    for (uint16_t slot : {uint16_t(21), uint16_t(65535)}) {
        anim_state.next_slot = slot;
        load("one");
        EXPECT_EQ(ticks(1), (Trace{"-"}));
        // The counter moves on even when nothing starts, and it wraps as 16 bits: 21 becomes 22
        // and 65535 becomes 0.
        EXPECT_EQ(anim_state.next_slot, uint16_t(slot + 1));
    }
}

// Under variant 0 command 3 ends the script, giving one frame and then "-". Under variants 1 to 3
// it goes back to the start within the same call, so the one-tick sequence shows 100 on each tick.
TEST_F(AnimationTest, CommandThreeRestartsExceptForTheFirstVariant) {
    const Bytes script = {1, 1, 1, 1, 2, 1, 3};
    play(script, {2});
    EXPECT_EQ(ticks(2), (Trace{"100", "-"}));
    EXPECT_FALSE(anim_has_restarted());

    for (uint16_t variant : {1, 2, 3}) {
        game_variant = variant;
        load("anim");
        EXPECT_EQ(ticks(3), (Trace{"100", "100", "100"}));
        EXPECT_TRUE(anim_has_restarted());
    }
    load("anim");  // a fresh parse clears the flag
    EXPECT_FALSE(anim_has_restarted());
}

TEST_F(AnimationTest, AScriptThatRestartsWithoutTicksDoesNotHang) {
    game_variant = 1;
    // None of these scripts reaches a wait with a sequence active: the second starts one but has
    // no wait, and the third waits with nothing running, which takes no tick. Each call must
    // therefore give up after restarting instead of looping.
    for (const Bytes& script : {Bytes{3}, Bytes{1, 1, 1, 1, 3}, Bytes{2, 5, 3}}) {
        play(script, {2});
        EXPECT_EQ(ticks(2), (Trace{"-", "-"}));
        EXPECT_TRUE(anim_has_restarted());
        pic_release();
    }
}

TEST_F(AnimationTest, PictureCatterTimesSomeSequencesDifferently) {
    // Waits of 0 ticks pad the script so the command 1 under test ends at `end`.
    auto script = [](int end) {
        Bytes s;
        while (int(s.size()) < end - 4) s.insert(s.end(), {2, 0});
        // For an end of 96 the padding is 46 waits, 92 bytes, so command 1 fills bytes 92 to 95.
        // The padding comes in pairs, so `end` has to be even. The closing wait of 20 is longer
        // than the 12 ticks sampled and cannot cut a sequence short.
        s.insert(s.end(), {1, 1, 1, 1, 2, 20, 0});
        return s;
    };
    struct Case {
        const char* name;
        uint16_t variant;
        int end;
        size_t shown;  // ticks with a frame
    };
    // Command 1 asks for one tick, so 1 is the ordinary result. Only the exact name under variant
    // 0 changes it, and only at certain script positions: 10 ticks at 96, none at 108 or 156, but
    // the usual 1 at 100.
    const Case cases[] = {
        {"catter", 0, 96, 10}, {"catter", 0, 108, 0}, {"catter", 0, 156, 0}, {"catter", 0, 100, 1},
        {"catter", 1, 96, 1},  {"catters", 0, 96, 1}, {"catte", 0, 96, 1},
    };
    for (const auto& c : cases) {
        pic_reset();
        game_variant = c.variant;
        play(script(c.end), {1}, c.name);
        Trace trace = ticks(12);
        EXPECT_EQ(size_t(std::count(trace.begin(), trace.end(), "100")), c.shown) << c.name << " " << c.end;
        pic_release();
    }
}

TEST_F(AnimationTest, GetFrameConvertsOnlyFramesOfTheCurrentPicture) {
    uint16_t w = 0, h = 0;
    const uint8_t* mask = nullptr;
    EXPECT_EQ(anim_get_frame(0, &w, &h, &mask), nullptr);  // no picture file

    FrameSpec masked{8, 2, planar_from_pixels(8, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}, 1),
                     {0xF0, 0x0F}};
    Bytes block = format2_block(8, 1, Bytes(4, 0));
    append(block, animation_section({FrameSpec{}, masked}, {{{0, 0, 1}}}, {0}));
    TempFile pictures(format2_file({{"anim", block}}));
    ASSERT_TRUE(pic_open_file(pictures.path.c_str(), 4));
    Picture p;
    ASSERT_NE(decode_named("anim", &p), nullptr);

    const uint8_t* pixels = anim_get_frame(1, &w, &h, &mask);
    ASSERT_EQ(pixels, picture_file.work_buffer);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(Bytes(pixels, pixels + 16), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask[0], 0xF0);
    // Both frames are converted into the same work buffer, so the pixels of frame 1 have to be
    // checked before this call. Frame 0 has no mask, and the call must clear the pointer left from
    // frame 1.
    EXPECT_EQ(anim_get_frame(0, &w, &h, &mask), picture_file.work_buffer);
    EXPECT_EQ(mask, nullptr);
    for (uint16_t index : {uint16_t(2), uint16_t(199), uint16_t(200), uint16_t(0xFFFF), uint16_t(0x8000)})
        EXPECT_EQ(anim_get_frame(index, &w, &h, &mask), nullptr) << index;

    pic_release();
    EXPECT_EQ(anim_get_frame(0, &w, &h, &mask), nullptr);
    const PlacedFrame* list;
    uint16_t count;
    EXPECT_EQ(anim_step(&list, &count), 0);
}

TEST_F(AnimationTest, ReleaseResetsPlaybackButKeepsTheSequenceStates) {
    play({1, 1, 1, 9, 2, 1, 0}, {3});
    EXPECT_EQ(ticks(1), (Trace{"100"}));
    pic_release();
    EXPECT_EQ(anim_state.script_position, 0);
    EXPECT_EQ(anim_state.wait, -1);
    EXPECT_EQ(anim_state.tick, -1);
    // Position, wait and tick go back to their starting values, but the step reached after one
    // tick stays at 1.
    EXPECT_EQ(anim_state.states[0].step, 1);
    EXPECT_EQ(picture_file.sequence_count, 0);
}

}  // namespace
