#pragma once
// The wide-character curses library, as every file of the terminal player includes it.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
