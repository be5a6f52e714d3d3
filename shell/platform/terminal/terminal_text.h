#pragma once
// The shell's wide text to and from UTF-8, for paths and for the prompts.
#include <string>

std::string terminal_utf8(const std::wstring& text);

// Malformed UTF-8 becomes U+FFFD.
std::wstring terminal_wide(const std::string& text);
