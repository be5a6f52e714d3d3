/*
 * Converts zero-terminated text between UTF-8 and wide characters one code point at a time. A
 * decoder reads at an index and moves it on; an appender writes the result and moves the count of
 * units used. The converters loop over such a pair until the terminator, and at the first code
 * point that does not fit they empty the output and return false. The path versions add an escape
 * for bytes that are not UTF-8 where wchar_t has four bytes, and elsewhere hand over to the plain
 * versions. No state is kept between calls.
 */
#include "shell/wide_text.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Writes no terminator, unlike shell_put_utf8, so the caller must end the text itself; both size
// checks keep one place free for it.
bool put_wide(char32_t code_point, wchar_t* out, size_t capacity, size_t* used) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (code_point >= 0x10000) {
            if (*used + 2 >= capacity) return false;
            // U+1F600 leaves 0xF600 here: its upper bits, 0x3D, give 0xD83D and its lower ten,
            // 0x200, give 0xDE00.
            code_point -= 0x10000;
            out[(*used)++] = static_cast<wchar_t>(0xD800 + (code_point >> 10));
            out[(*used)++] = static_cast<wchar_t>(0xDC00 + (code_point & 0x3FF));
            return true;
        }
    }
    if (*used + 1 >= capacity) return false;
    out[(*used)++] = static_cast<wchar_t>(code_point);
    return true;
}

// Decodes one UTF-8 sequence at text[*index]; overlong forms, surrogates and
// truncated sequences give U+FFFD and consume one byte.
char32_t next_utf8(const unsigned char* text, size_t* index) {
    unsigned char lead = text[*index];
    // The number of continuation bytes the lead byte announces; -1 for a stray continuation byte
    // or a lead of 0xF8 and above.
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
        ++*index;
        return REPLACEMENT;
    }
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three more bytes. E2
    // 82 AC starts as 2, becomes 0x82, then 0x20AC.
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = text[*index + k];
        // The terminator fails this test too, so a sequence cut off by the end of the text is
        // never read past it.
        if ((next & 0xC0) != 0x80) {
            ++*index;
            return REPLACEMENT;
        }
        value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 would decode to 0 and end the text early; being below 0x80 it is refused, and the 80
    // left over then gives a second U+FFFD.
    if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++*index;
        return REPLACEMENT;
    }
    *index += static_cast<size_t>(extra) + 1;
    return value;
}

}  // namespace

bool shell_copy_wide(wchar_t* destination, size_t capacity, const wchar_t* source) {
    // The search stops at `capacity`, so a longer source is not read further. With room for 4,
    // "abc" fits and "abcd" does not.
    size_t length = shell_wide_length(source, capacity);
    if (length >= capacity) {
        if (capacity > 0) destination[0] = 0;
        return false;
    }
    for (size_t k = 0; k < length; ++k) destination[k] = source[k];
    destination[length] = 0;
    return true;
}

size_t shell_wide_length(const wchar_t* text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != 0) ++length;
    return length;
}

bool shell_put_utf8(char32_t c, char* out, size_t capacity, size_t* used) {
    size_t need = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    // Nothing is written and *used stays as it was when this fails, so the text so far remains
    // terminated.
    if (*used + need >= capacity) return false;
    char* p = out + *used;
    if (need == 1) {
        p[0] = static_cast<char>(c);
    } else if (need == 2) {
        p[0] = static_cast<char>(0xC0 | (c >> 6));
        p[1] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (need == 3) {
        p[0] = static_cast<char>(0xE0 | (c >> 12));
        p[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        p[2] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        p[0] = static_cast<char>(0xF0 | (c >> 18));
        p[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        p[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        p[3] = static_cast<char>(0x80 | (c & 0x3F));
    }
    *used += need;
    out[*used] = 0;
    return true;
}

char32_t shell_next_code_point(const wchar_t* text, size_t* index) {
    char32_t unit = static_cast<char32_t>(text[*index]);
    ++*index;
    if constexpr (sizeof(wchar_t) == 2) {
        // Where wchar_t is signed, widening would fill the upper bits, and the surrogate ranges
        // below would not match.
        unit &= 0xFFFF;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Reading one further stays in bounds: the unit before was not the terminator. A unit
            // that is no low surrogate is left for the next call.
            char32_t low = static_cast<char32_t>(text[*index]) & 0xFFFF;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                ++*index;
                return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            return REPLACEMENT;
        }
    }
    if ((unit >= 0xD800 && unit <= 0xDFFF) || unit > 0x10FFFF) return REPLACEMENT;
    return unit;
}

bool shell_wide_to_utf8(const wchar_t* text, char* out, size_t capacity) {
    if (capacity == 0) return false;
    size_t used = 0;
    // Terminates the result for empty text; after that shell_put_utf8 keeps it terminated.
    out[0] = 0;
    size_t index = 0;
    while (text[index] != 0) {
        if (!shell_put_utf8(shell_next_code_point(text, &index), out, capacity, &used)) {
            out[0] = 0;
            return false;
        }
    }
    return true;
}

bool shell_utf8_to_wide(const char* text, wchar_t* out, size_t capacity) {
    if (capacity == 0) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t used = 0;
    size_t index = 0;
    out[0] = 0;
    while (bytes[index] != 0) {
        if (!put_wide(next_utf8(bytes, &index), out, capacity, &used)) {
            out[0] = 0;
            return false;
        }
    }
    out[used] = 0;
    return true;
}

namespace {

// Byte 0xE9 becomes U+DCE9. next_utf8 refuses encoded surrogates, so no well-formed name can
// produce the same character.
constexpr char32_t ESCAPED_BYTE = 0xDC00;  // plus the byte, for the bytes 0x80 to 0xFF
constexpr bool ESCAPES_BYTES = sizeof(wchar_t) == 4;

}  // namespace

bool shell_path_to_wide(const char* path, wchar_t* out, size_t capacity) {
    if (!ESCAPES_BYTES) return shell_utf8_to_wide(path, out, capacity);
    if (capacity == 0) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(path);
    size_t used = 0;
    size_t index = 0;
    out[0] = 0;
    while (bytes[index] != 0) {
        const size_t start = index;
        char32_t code_point = next_utf8(bytes, &index);
        // A true U+FFFD takes three bytes; a malformed byte is consumed alone.
        if (code_point == REPLACEMENT && index == start + 1) code_point = ESCAPED_BYTE + bytes[start];
        if (!put_wide(code_point, out, capacity, &used)) {
            out[0] = 0;
            return false;
        }
    }
    out[used] = 0;
    return true;
}

bool shell_path_to_utf8(const wchar_t* path, char* out, size_t capacity) {
    if (!ESCAPES_BYTES) return shell_wide_to_utf8(path, out, capacity);
    if (capacity == 0) return false;
    size_t used = 0;
    out[0] = 0;
    size_t index = 0;
    while (path[index] != 0) {
        const auto unit = static_cast<char32_t>(path[index]);
        bool fits = true;
        // Must come before shell_next_code_point, which would turn the escape into U+FFFD and lose
        // the byte.
        if (unit >= ESCAPED_BYTE + 0x80 && unit <= ESCAPED_BYTE + 0xFF) {
            fits = used + 1 < capacity;
            if (fits) {
                out[used++] = static_cast<char>(unit - ESCAPED_BYTE);
                out[used] = 0;
            }
            ++index;
        } else {
            fits = shell_put_utf8(shell_next_code_point(path, &index), out, capacity, &used);
        }
        if (!fits) {
            out[0] = 0;
            return false;
        }
    }
    return true;
}
