#pragma once
// Zero-terminated wide text, the shell's own, and its conversion to and from
// the UTF-8 names that the core and the file system take. wchar_t holds UTF-16
// on Windows and code points elsewhere; both are handled.
#include <cstddef>
#include <cstdint>

// Bytes of UTF-8 that one wide character can need at most.
inline constexpr size_t UTF8_MAX_PER_WIDE = 4;

// Copies `source` into `destination` when it fits with its terminator; false
// (and `destination` emptied) when it does not.
bool shell_copy_wide(wchar_t* destination, size_t capacity, const wchar_t* source);

// Length of zero-terminated wide text, reading at most `limit` characters.
size_t shell_wide_length(const wchar_t* text, size_t limit);

// Appends the UTF-8 form of one code point at out[*used], when it fits below `capacity`
// with room for a terminator. Returns false when it does not fit.
bool shell_put_utf8(char32_t code_point, char* out, size_t capacity, size_t* used);

// Converts wide text to zero-terminated UTF-8; a lone surrogate becomes U+FFFD.
// False when the result does not fit `capacity` bytes (out is then emptied).
bool shell_wide_to_utf8(const wchar_t* text, char* out, size_t capacity);

// Converts UTF-8 to zero-terminated wide text; malformed bytes become U+FFFD.
// False when the result does not fit `capacity` characters (out is then emptied).
bool shell_utf8_to_wide(const char* text, wchar_t* out, size_t capacity);

// File names are bytes, and not always UTF-8. Where wide text holds code
// points (not on Windows, whose names are wide already), each byte of a name
// that is not UTF-8 becomes a lone surrogate U+DC80 to U+DCFF and goes back to
// that byte, so that every name comes through unchanged. Otherwise as the two
// conversions above; the same results.
bool shell_path_to_wide(const char* path, wchar_t* out, size_t capacity);
bool shell_path_to_utf8(const wchar_t* path, char* out, size_t capacity);

// Reads the code point at text[*index] and advances past it (a UTF-16 pair counts as one).
char32_t shell_next_code_point(const wchar_t* text, size_t* index);
