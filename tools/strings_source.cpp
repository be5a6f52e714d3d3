#include "tools/strings_source.h"

#include <map>

namespace {

struct StringBuilder {
    // Null until the first name line. It points into the vector being filled, so it holds only
    // until the next push_back.
    StringEntry* entry = nullptr;
    bool join_without_space = false;
};

// A piece ends in a join mark when it ends in an odd number of backslashes.
bool ends_in_join(std::string_view piece) {
    // Backslashes pair up as escaped backslashes from the left, so two at the end are a literal
    // one and no join, while three are a literal one and then a join mark.
    size_t count = 0;
    while (count < piece.size() && piece[piece.size() - 1 - count] == '\\') ++count;
    return count % 2 == 1;
}

bool append_piece(StringBuilder& builder, std::string_view piece, std::string& message) {
    bool join = ends_in_join(piece);
    // Cut off before decoding, or the decoder would take the mark for the start of an escape.
    if (join) piece.remove_suffix(1);
    std::vector<uint8_t> bytes;
    if (!source_unescape(piece, bytes, message)) {
        // Compressed text decodes to 7-bit characters only, so the filter's
        // capitalise-next byte has to come from the game code.
        if (piece.find("\\xFF") != std::string_view::npos || piece.find("\\xff") != std::string_view::npos)
            message = "\\xFF cannot be stored in compressed text, which holds 7-bit characters; "
                      "send 0xFF (capitalise next) with service 243 before printing the string";
        return false;
    }
    for (uint8_t b : bytes)
        if (b == 0) {
            message = "a string cannot hold a zero byte: it would end the string";
            return false;
        }
    std::vector<uint8_t>& text = builder.entry->text;
    // Both sides must hold text, so "room:" with nothing after the colon puts no space before its
    // first indented line.
    if (!bytes.empty() && !text.empty() && !builder.join_without_space && text.back() != '^' && text.back() != '~')
        text.push_back(' ');
    text.insert(text.end(), bytes.begin(), bytes.end());
    // Set even when the piece is empty: a line holding just "\" still suppresses the next space.
    builder.join_without_space = join;
    return true;
}

}  // namespace

bool strings_parse(std::string_view source, std::vector<StringEntry>& strings, SourceError& error) {
    strings.clear();
    error = {};
    std::map<std::string, int, std::less<>> lines_by_name;
    StringBuilder builder;
    int number = 0;
    // Each fault is recorded and reading goes on with the next line, so that
    // one run shows them all; false stops at the limit.
    auto fault = [&](std::string message) { return error.add(number, std::move(message)); };
    for (std::string_view line : source_lines(source)) {
        ++number;
        std::string_view trimmed = source_trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        std::string message;
        if (line[0] == ' ' || line[0] == '\t') {
            if (!builder.entry) {
                if (!fault("indented line before the first string; a string starts with \"NAME:\" in column 1"))
                    break;
            } else if (!append_piece(builder, trimmed, message) && !fault(message)) {
                break;
            }
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (!fault("expected \"NAME: text\" or an indented continuation line")) break;
            continue;
        }
        std::string_view name = source_trim(line.substr(0, colon));
        if (!source_is_identifier(name)) {
            if (!fault("\"" + std::string(name) + "\" is not a string name: use letters, digits and \"_\"")) break;
            continue;
        }
        if (auto found = lines_by_name.find(name); found != lines_by_name.end()) {
            if (!fault("string \"" + std::string(name) + "\" is already defined on line " +
                       std::to_string(found->second)))
                break;
        } else {
            lines_by_name.emplace(std::string(name), number);
        }
        // Only the newest string is ever extended, so its address is taken after each push.
        strings.push_back({std::string(name), {}, number});
        builder = {&strings.back(), false};
        std::string_view first = source_trim(line.substr(colon + 1));
        if (!append_piece(builder, first, message) && !fault(message)) break;
    }
    return error.count() == 0;
}

std::string strings_format_entry(const std::string& name, const std::vector<uint8_t>& text) {
    if (text.empty()) return name + ":";
    return name + ": " + source_escape(text, "", false);
}
