#pragma once
// The one-line prompts: the file to open (with Tab completion, and only an
// existing file accepted) and the name of a saved game.
#include <cstdint>
#include <string>

#include "shell/platform/terminal/terminal_dialogs.h"

void terminal_prompt_draw(Dialog& dialog);
void terminal_prompt_key(Dialog& dialog, bool function_key, uint32_t value);
bool terminal_prompt_cursor(const Dialog& dialog, int32_t* row, int32_t* col);

// Conversions between the shell's wide text and UTF-8.
std::string terminal_utf8(const std::wstring& text);
std::wstring terminal_wide(const std::string& text);
