#pragma once
// The shell's wide text to and from UTF-8, for paths and for the prompts. A
// file name's bytes that are not UTF-8 are kept through both (shell_path_to_wide).
#include <cstdint>
#include <string>

std::string terminal_utf8(const std::wstring& text);
std::wstring terminal_wide(const std::string& text);

// Typed bytes made into characters, one byte at a time. A byte that can
// neither start nor go on with a character is dropped on its own, and a
// character broken off is dropped with it: the byte that broke it is read
// afresh, so that no key after a bad byte is lost.
struct Utf8Reader {
    char32_t value = 0;
    int32_t needed = 0;  // continuation bytes still to come
    char32_t smallest = 0;  // the least value this many bytes may carry
};

// True, with *character set, when `byte` completes a character.
bool terminal_read_utf8(Utf8Reader& reader, uint8_t byte, char32_t* character);
