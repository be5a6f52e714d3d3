#pragma once
// The terminal counts a character cell as a fixed number of pixels, so that
// the shell's wrapping, clamping and dragging arithmetic runs unchanged.
#include <cstdint>

inline constexpr int32_t CELL_WIDTH = 8;    // pixels of one column
inline constexpr int32_t CELL_HEIGHT = 16;  // pixels of one row, the console's line height

// The cell holding pixel `pixels` (rounding towards minus infinity, so that
// a window dragged past the left edge lies off the screen).
inline int32_t cell_of(int32_t pixels, int32_t cell) {
    return pixels >= 0 ? pixels / cell : -((-pixels + cell - 1) / cell);
}
