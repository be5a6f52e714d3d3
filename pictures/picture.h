#pragma once
// Decoded pictures, the open picture file and the animation tables it fills.
// One PictureFile per program, belonging to the loaded game; every decode and
// every animation frame lands in its one work buffer.
#include <cstdint>
#include <cstdio>

inline constexpr uint32_t PIC_WORK_BUFFER_SIZE = 51200;  // 320 x 160 pixels
inline constexpr int PIC_PALETTE_SIZE = 16;
inline constexpr uint16_t ANIM_MAX_FRAMES = 200;
inline constexpr uint16_t ANIM_MAX_SEQUENCES = 20;
inline constexpr uint16_t ANIM_MAX_STEPS = 200;
inline constexpr uint16_t ANIM_MAX_PLACED = 20;

enum PictureFormat : uint8_t { PIC_NONE = 0, PIC_FORMAT1 = 1, PIC_FORMAT2 = 2 };

// A palette entry: red in bits 8-10, green in bits 4-6, blue in bits 0-2;
// every other bit is ignored.
using ColourWord = uint16_t;

inline uint8_t colour_red(ColourWord word) { return (word >> 8) & 7; }
inline uint8_t colour_green(ColourWord word) { return (word >> 4) & 7; }
inline uint8_t colour_blue(ColourWord word) { return word & 7; }

struct Picture {
    uint16_t width;
    uint16_t height;
    ColourWord palette[PIC_PALETTE_SIZE];
    const uint8_t* pixels;  // width x height colour indices in the work buffer, or nullptr
    bool has_animation;
};

// Four bit-planes per row; used for format-2 pictures and animation frames.
// `data_size` never reaches past the block the data lives in.
struct PlanarImage {
    const uint8_t* data;
    uint32_t data_size;
    uint16_t width;
    uint16_t height;
    uint16_t row_bytes;    // data_size / height: all four planes of one row
    uint16_t plane_bytes;  // row_bytes / 4
    const uint8_t* mask;   // animation frames only; nullptr when the frame has none
    uint16_t mask_size;
};

struct AnimationFrame {
    PlanarImage image;
};

struct AnimationPosition {
    uint16_t x;
    uint16_t y;
    int16_t frame;  // 0-based; the file counts from 1
};

struct AnimationSequence {
    AnimationPosition steps[ANIM_MAX_STEPS];
    uint16_t step_count;
};

struct PictureFile {
    uint8_t format;        // PictureFormat
    uint8_t* work_buffer;  // PIC_WORK_BUFFER_SIZE bytes; present means pictures are available

    // Format 1: the whole file after its 8-byte header.
    uint8_t* contents;
    uint32_t contents_size;

    // Format 2: the file stays open; blocks are read on demand.
    std::FILE* file;
    uint64_t file_size;
    uint8_t* directory;
    uint16_t directory_size;
    uint8_t* block;  // the most recently read picture block
    uint32_t block_size;

    // Animation tables of the current format-2 picture; they point into `block`.
    AnimationFrame frames[ANIM_MAX_FRAMES];
    uint16_t frame_count;
    AnimationSequence sequences[ANIM_MAX_SEQUENCES];
    uint16_t sequence_count;  // 0 whenever the current picture has no usable animation
    const uint8_t* script;
    uint32_t script_size;
    // The current picture's name; only its first 7 characters are kept, which
    // is enough to tell whether it is exactly a given name of 6 or fewer.
    char current_name[8];
};

extern PictureFile picture_file;

struct SequenceState {
    int16_t step;       // -1: inactive
    int16_t remaining;  // ticks left after the current one
};

struct PlacedFrame {
    uint16_t x;
    uint16_t y;
    int16_t frame;
};

// Playback of the current picture's script.
struct AnimationState {
    SequenceState states[ANIM_MAX_SEQUENCES];
    int16_t script_position;  // -1: the script has ended
    int16_t wait;             // -1: no wait
    int16_t tick;             // -1: none
    bool restarted;
    uint16_t next_slot;  // sequence started by the next command 5; survives pictures and games
    PlacedFrame placed[ANIM_MAX_PLACED];
};

extern AnimationState anim_state;

// --- Common entry (picture_file.cpp) ---

// Decodes picture `number` into `out`: a picture number for format 1 (low 8
// bits), an offset into game memory where the picture's name stands for
// format 2. Result: the pixels, or nullptr.
const uint8_t* pic_decode(uint32_t number, Picture* out);

// Puts the picture state back to program start: everything released, the
// animation states cleared and the next command-5 slot at 1.
void pic_reset();

// --- Format 1 (format1.cpp) ---

bool pic_open_format1(std::FILE* file, const uint8_t header[8]);
const uint8_t* pic_decode_format1(uint8_t number, uint16_t* width, uint16_t* height,
                                  ColourWord palette[PIC_PALETTE_SIZE]);
bool pic_row_is_blank(uint16_t row, uint16_t width);

// --- Format 2 (format2.cpp, animation_section.cpp) ---

bool pic_open_format2(std::FILE* file, const uint8_t header[8]);
// Byte offset of the directory entry matching `name`, or -1.
int32_t pic_find_entry(const char* name);
const uint8_t* pic_load_format2(const char* name, uint16_t* width, uint16_t* height,
                                ColourWord palette[PIC_PALETTE_SIZE], bool* has_animation);
// Fills the animation tables from the section at `offset` of the current block.
// False when the section is unusable; the sequence count is then 0.
bool pic_parse_animation(uint32_t offset);

// --- Planar images (planar.cpp) ---

// Describes `size` bytes of planar data of a width x height image.
PlanarImage pic_planar_image(const uint8_t* data, uint32_t size, uint16_t width, uint16_t height);
// Writes width x height colour indices into the work buffer from its start.
// False (and nothing written) when the image does not fit or there is no buffer.
bool pic_planar_to_indexed(const PlanarImage& image);

// --- Animation player (animation.cpp) ---

// Runs the script up to the next tick. 1: `*list` holds `*count` placed frames
// to draw; 0: nothing to draw now.
int anim_step(const PlacedFrame** list, uint16_t* count);
// Converts frame `index` into the work buffer. Result: the pixels, or nullptr.
const uint8_t* anim_get_frame(uint16_t index, uint16_t* width, uint16_t* height, const uint8_t** mask);
bool anim_has_restarted();
// Playback state for a freshly parsed animation.
void anim_start_script();

// --- Drawing frames (frame_draw.cpp) ---

// Draws a width x height frame with its top-left corner at (x, y) onto a
// canvas of colour indices, clipped at the canvas's edges. With a mask (rows
// of mask_size / height bytes, bit 7 - (x mod 8) of byte x / 8 set: drawn),
// pixels under a clear bit, or past the mask, leave the canvas as it was.
void pic_draw_frame(uint8_t* canvas, uint16_t canvas_width, uint16_t canvas_height, int32_t x, int32_t y,
                    const uint8_t* pixels, uint16_t width, uint16_t height, const uint8_t* mask,
                    uint16_t mask_size);

// Draws the frames one animation tick placed, in order, onto the canvas with
// their masks; frames the file lacks are skipped. Positions are signed: a
// frame may start left of or above the picture.
void pic_draw_placed_frames(uint8_t* canvas, uint16_t canvas_width, uint16_t canvas_height, const PlacedFrame* list,
                            uint16_t count);

// --- Display colours (colour_table.cpp) ---

struct DisplayColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// One channel: (field x 32) to the power 1 / gamma, at most 255. A gamma of 0
// or below, or not a number, counts as 1.
uint8_t pic_colour_level(uint8_t field, double gamma);
void pic_colour_table(const ColourWord palette[PIC_PALETTE_SIZE], double gamma,
                      DisplayColour out[PIC_PALETTE_SIZE]);
// Bytes per bitmap row: the width rounded up to a multiple of 4.
uint16_t pic_row_stride(uint16_t width);
// Copies the picture's rows into a bitmap of `stride` bytes per row, padding with 0.
void pic_copy_rows(const Picture& picture, uint8_t* bitmap, uint16_t stride);
