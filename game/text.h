#pragma once
// Compressed game text and the output filter that every character of game text
// passes through on its way to the host.
#include <cstdint>

// Where a string that paused at "@" goes on.
struct TextDecoderState {
    uint32_t resume_position;  // text position of the byte holding the next bit
    uint8_t resume_mask;       // the bit of that byte to read next: 1, 2, 4 ... 128
};

// Persists across strings, services and restarts; game_unload clears last_char.
struct OutputFilter {
    bool capitalise_next;  // the next letter is printed as a capital
    bool space_pending;    // a space is owed after punctuation, printed before the next letter
    uint8_t last_char;     // last character sent to the main text, before "_" became a space
    bool skip_next;        // versions 0 to 2: the character after "|" is dropped
};

extern TextDecoderState game_decoder;
extern OutputFilter game_filter;

// Service 248: prints string D0.w, or resumes a paused one when C is set.
// Afterwards C is set when the string paused at "@", clear when it finished.
void game_print_compressed();

// The system's own fixed texts go straight to the host, bypassing the filter.
void game_print_fixed(const char* text);
