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

// The decode table: the tree's left branches, its right branches, then the
// number of the first string in bank 2 and each string's offset in its bank.
inline constexpr uint32_t DECODE_TREE_NODES = 128;
inline constexpr uint32_t DECODE_TABLE_STRINGS = 256;  // table offset of the bank-2 word

// The text as the decoder reads it: both banks as one run of positions, and
// the decode table. The loaded game's is game_text(); the authoring kit makes
// one over the bytes of a game file.
struct TextSource {
    const uint8_t* bank1_first;   // up to STRING_BLOCK_SIZE bytes
    const uint8_t* bank1_second;  // the rest of bank 1, or nullptr
    uint32_t string1_size;
    const uint8_t* bank2;
    uint32_t string2_size;
    const uint8_t* decode_table;  // inside the block where it starts
    uint32_t decode_table_room;   // bytes from the table's start to the end of that block
};
TextSource game_text();

// The next bit of a string: the byte at a text position and the bit within it.
struct TextCursor {
    uint32_t position;
    uint8_t mask;  // 1, 2, 4 ... 128
};

// Byte p of the text (bank 1 then bank 2); 0 outside it.
uint8_t text_byte(const TextSource& text, uint32_t position);

// The start of string n, or false when its entry lies outside the table.
bool text_string_start(const TextSource& text, uint16_t n, TextCursor* cursor);

// The next character of the string at `cursor`, or 0 at its end. Where the
// next bit lies outside the text (a damaged table, offset or tree) the string
// ends there too, and `ran_out` (when given) is set.
uint8_t text_next_char(const TextSource& text, TextCursor& cursor, bool* ran_out = nullptr);

// Service 248: prints string D0.w, or resumes a paused one when C is set.
// Afterwards C is set when the string paused at "@", clear when it finished.
void game_print_compressed();

// The system's own fixed texts go straight to the host, bypassing the filter.
void game_print_fixed(const char* text);
