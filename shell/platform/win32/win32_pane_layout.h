#pragma once
// Where the picture's pane goes in the main window's client area, and what it
// leaves to the text: plain arithmetic, without the platform, so that it can
// be checked anywhere.
//
// The pane goes where the picture can be shown larger: above the text when
// the window is taller, in proportion, than the picture; beside it, at the
// left, when it is wider. It takes at most half the window either way. A
// picture that fits at its own size or larger is enlarged by the largest
// whole factor that fits, so that its pixels stay square and sharp; one that
// does not fit is shrunk to fit. Either way it keeps its aspect ratio.
#include <cstdint>

#include "shell/platform.h"

inline constexpr int32_t PANE_MARGIN = 4;  // around the picture, inside the pane

struct PaneLayout {
    bool shown = false;   // false: no picture, or a window too small for both
    bool beside = false;  // at the left of the text; else above it
    ShellRect pane{};     // in client coordinates
    ShellRect picture{};  // where the picture is drawn, in client coordinates
    ShellRect text{};     // the rest, where the console lays itself out
};

// The layout for a client area of `width` x `height` and a picture of
// `picture_width` x `picture_height` (0 x 0: none).
PaneLayout win32_pane_layout(int32_t width, int32_t height, int32_t picture_width, int32_t picture_height);
