#pragma once
// The story so far as a text file: the console's kept paragraphs in UTF-8,
// each typed command after the prompt it answered, one line each, the way
// the plain player writes its transcript.
#include <cstdint>
#include <string>

// Paragraphs `first` up to `end` (numbers as the console counts them; those
// no longer kept are left out) as UTF-8 text, each ending its line, as each
// starts a row on the screen. Control characters other than newline and tab
// are left out.
std::string transcript_text(int32_t first, int32_t end);

// Writes every kept paragraph to `path`, replacing what it held. False when
// the file cannot be written (what was there may then be lost).
bool transcript_save(const char* path);

// The transcript a command line names (--transcript FILE), appended to as
// the game goes. Open says false when the file cannot be opened.
bool transcript_log_open(const char* path);
// Appends the paragraphs finished since the last call; the newest is kept
// back while it may still take a typed line. UI thread, after a paint.
void transcript_log_update();
// Appends what is left, the newest paragraph too, and closes the file (before the console is freed). False when writing failed.
bool transcript_log_close();
