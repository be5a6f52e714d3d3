// The animation player: runs the current picture's script tick by tick and
// hands out the frames to draw. It draws nothing itself.
//
// Script commands (command byte, then operands):
//   0            end of the script
//   1 S B N      sequence S (1-20) from step B (0: stays inactive) for N ticks
//   2 T          wait T ticks, showing the active sequences
//   3            restart the script (end it for the first game variant)
//   4 - - -      pause: nothing this call, carry on after it at the next
//   5 - N -      start the next slot's sequence for N + 1 ticks and wait N
#include <cstring>

#include "game/host.h"
#include "game/services.h"
#include "pictures/picture.h"

namespace {

void end_script() { anim_state.script_position = -1; }

// Positions are signed 16-bit; a script that reaches past them has ended.
void set_position(int32_t position) {
    anim_state.script_position = position > INT16_MAX ? int16_t{-1} : static_cast<int16_t>(position);
}

void clear_states() {
    for (auto& state : anim_state.states) state = {-1, -1};
}

// One tick of the active sequences; true when it placed any frame. A
// 21st frame is an error, reported and dropped with the whole tick.
bool produce_tick(uint16_t* count, bool* overflow) {
    for (uint16_t i = 0; i < picture_file.sequence_count; ++i) {
        SequenceState& state = anim_state.states[i];
        if (state.step < 0) continue;
        if (*count == ANIM_MAX_PLACED) {
            host_error("returned animation array too short");
            *overflow = true;
            return false;
        }
        const AnimationSequence& sequence = picture_file.sequences[i];
        // A start step past the end of the sequence shows nothing, but still counts down.
        if (state.step < sequence.step_count) {
            const AnimationPosition& step = sequence.steps[state.step];
            anim_state.placed[(*count)++] = {step.x, step.y, step.frame};
        }
        if (state.step < sequence.step_count - 1) ++state.step;  // the last step is held
        if (state.remaining > 0)
            --state.remaining;
        else
            state.step = -1;
    }
    return *count > 0;
}

// The few script offsets at which one game's picture "catter" differs.
void adjust_catter(SequenceState& state, int32_t position) {
    if (game_variant != 0 || std::strcmp(picture_file.current_name, "catter") != 0) return;
    if (position == 96) state.remaining = 9;
    if (position == 108 || position == 156) state.step = -1;
}

}  // namespace

void anim_start_script() {
    clear_states();
    anim_state.script_position = 0;
    anim_state.restarted = false;
    anim_state.wait = -1;
    anim_state.tick = -1;
}

int anim_step(const PlacedFrame** list, uint16_t* count) {
    if (!picture_file.work_buffer || !picture_file.block || picture_file.format != PIC_FORMAT2 ||
        picture_file.sequence_count == 0 || anim_state.script_position < 0)
        return 0;
    *count = 0;
    *list = nullptr;
    const uint8_t* script = picture_file.script;
    const int32_t script_size = static_cast<int32_t>(picture_file.script_size);
    // A script that restarts without ever waiting would loop for ever inside one call.
    bool restarted_here = false;

    for (;;) {
        if (anim_state.wait >= 0 && anim_state.tick < anim_state.wait) {
            bool overflow = false;
            bool placed = produce_tick(count, &overflow);
            if (overflow) return 0;
            ++anim_state.tick;
            if (placed) {
                *list = anim_state.placed;
                return 1;
            }
            continue;
        }

        const int32_t start = anim_state.script_position;
        auto fits = [&](int32_t length) { return start + length <= script_size; };
        if (!fits(1)) {
            end_script();
            return 0;
        }
        const uint8_t code = script[start];
        set_position(start + 1);
        anim_state.wait = -1;
        anim_state.tick = -1;
        // A command whose operands run past the block ends the script.
        const int32_t length = (code == 1 || code == 4 || code == 5) ? 4 : code == 2 ? 2 : 1;
        if (!fits(length)) {
            end_script();
            return 0;
        }

        switch (code) {
        case 0:
            end_script();
            return 0;
        case 1: {
            uint8_t sequence = script[start + 1];
            if (sequence < 1 || sequence > ANIM_MAX_SEQUENCES) {
                set_position(start + 2);
                host_error("animation table too short");
                return 0;
            }
            SequenceState& state = anim_state.states[sequence - 1];
            state = {static_cast<int16_t>(script[start + 2] - 1), static_cast<int16_t>(script[start + 3] - 1)};
            set_position(start + 4);
            adjust_catter(state, start + 4);
            break;
        }
        case 2:
            anim_state.wait = script[start + 1];
            anim_state.tick = 0;
            set_position(start + 2);
            break;
        case 3:
            if (game_variant == 0) {
                end_script();
                return 0;
            }
            anim_state.script_position = 0;
            anim_state.restarted = true;
            clear_states();
            if (restarted_here) return 0;
            restarted_here = true;
            break;
        case 4:
            set_position(start + 4);
            return 0;
        case 5: {
            uint16_t slot = anim_state.next_slot;
            uint8_t ticks = script[start + 2];
            // Slots past the state table start nothing; the wait still runs.
            if (slot >= 1 && slot <= ANIM_MAX_SEQUENCES) anim_state.states[slot - 1] = {0, ticks};
            anim_state.wait = ticks;
            anim_state.tick = 0;
            anim_state.next_slot = static_cast<uint16_t>(slot + 1);
            set_position(start + 4);
            break;
        }
        default:
            host_error("unknown animation command");
            end_script();
            return 0;
        }
    }
}

const uint8_t* anim_get_frame(uint16_t index, uint16_t* width, uint16_t* height, const uint8_t** mask) {
    if (index & 0x8000) return nullptr;
    // Frames exist only while their picture's block does.
    if (!picture_file.work_buffer || !picture_file.block || picture_file.format != PIC_FORMAT2 ||
        index >= picture_file.frame_count)
        return nullptr;
    const PlanarImage& image = picture_file.frames[index].image;
    if (!pic_planar_to_indexed(image)) return nullptr;
    *width = image.width;
    *height = image.height;
    *mask = image.mask;
    return picture_file.work_buffer;
}

bool anim_has_restarted() { return anim_state.restarted; }
