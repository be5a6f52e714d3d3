#pragma once
// Playing the shown picture's animation. The player's UI thread drives a timer
// and calls shell_animation_tick once a tick; the tick runs the core's
// animation player and draws the frames of that tick, with their masks, onto
// a copy of the picture, which painting then shows.
//
// Threads: the core's animation state and picture file are the game thread's
// whenever it decodes, loads or unloads, and it does all three either under
// picture_lock (a show) or after shell_animation_stop (a load or unload). The
// tick touches them only under picture_lock and only while playing, so the
// two threads never touch them at once.
#include <cstdint>

// 10 ticks a second: the rate the picture export's animated images use, so
// that a picture plays as its author previewed it.
inline constexpr uint32_t ANIMATION_TICK_MS = 100;

// After a show's decode on the game thread, with picture_lock held: a picture
// with an animation starts playing from a copy of its pixels, which the shown
// picture then points at; any other picture stops what played.
void shell_animation_begin();

// The picture is removed, or the game's pictures are about to be released or
// replaced: nothing plays any more. Takes picture_lock; from either thread.
void shell_animation_stop();

// One tick, on the UI thread: true when the shown pixels changed and the
// picture is to be painted again. With the setting off, the still picture
// comes back and nothing plays. Takes picture_lock.
bool shell_animation_tick();

// Whether ticks are wanted: a picture is playing and the setting is on. UI thread.
bool shell_animation_playing();

// The player turns animation on or off (settings.animation, kept with the other
// settings). Off brings the still picture back at once: true when it is to be
// painted again. On carries on where the script was. UI thread.
bool shell_animation_set_enabled(bool enabled);

// The menu's command: turns the setting over and asks for a repaint.
intptr_t shell_cmd_animation(uint16_t command);
