/*
 * Prints what a game file holds: a summary by default, or its strings and dictionary in source
 * form when the options ask for them. info_game parses the file once and hands the same view to
 * each printing function, so the bytes must stay in place until it returns. The report goes to the
 * given stream, while errors and warnings go through cli_error. Warnings leave the exit status
 * alone; a file or text that cannot be read changes it.
 */
#include "tools/game_info.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/variants.h"
#include "tools/cli.h"
#include "tools/dictionary_binary.h"
#include "tools/file_info.h"
#include "tools/game_checks.h"
#include "tools/game_file.h"
#include "tools/strings_source.h"
#include "tools/text_codec.h"

namespace {

// Both banks are seen as one run of bytes, so a position at or above string1_size lies in bank 2.
TextView text_view(const GameFileView& game) {
    const GameFileHeader& h = game.header;
    return {game.text, h.string1_size + h.string2_size, h.string1_size, h.decode_table_offset};
}

// Only 1 takes the singular: "0 entries", "1 entry", "2 entries".
std::string count_of(uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// False when the text cannot be read at all.
bool summarise_text(const char* path, const GameFileView& game, std::FILE* out) {
    const GameFileHeader& h = game.header;
    if (h.string1_size > STRING_BLOCK_SIZE)
        std::fprintf(out, "  text bank 1:  %u bytes in two blocks, %u + %u\n", h.string1_size, STRING_BLOCK_SIZE,
                     h.string1_size - STRING_BLOCK_SIZE);
    else
        std::fprintf(out, "  text bank 1:  %u bytes in one block\n", h.string1_size);
    std::fprintf(out, "  text bank 2:  %u bytes\n", h.string2_size);

    TextView text = text_view(game);
    // Zero means that the table does not fit. This has to be settled before the table's bytes are
    // read directly below.
    uint32_t table_bytes = text_table_bytes(text);
    if (!table_bytes) {
        cli_error(path, 0, "the decode table at text position " + std::to_string(h.decode_table_offset) +
                               " does not fit in the text");
        return false;
    }
    uint32_t table = h.decode_table_offset;
    // Turns the position in the joined text into a bank and an offset: with a bank 1 of 1000
    // bytes, position 1200 is bank 2 offset 200.
    std::string where = table >= h.string1_size ? "bank 2 offset " + std::to_string(table - h.string1_size)
                                                : "bank 1 offset " + std::to_string(table);
    std::fprintf(out, "  decode table: at text position %u (%s)\n", table, where.c_str());
    // The loader reads the table from the one block it starts in.
    uint32_t block_end = table >= h.string1_size ? h.string1_size + h.string2_size
                         : table >= STRING_BLOCK_SIZE ? h.string1_size
                                                      : std::min(h.string1_size, STRING_BLOCK_SIZE);
    // The sum is made in 64 bits so that a huge offset cannot wrap below block_end. This is only a
    // warning, since the tools see the text as one run and can still read a table that crosses
    // blocks.
    if (uint64_t{table} + DECODE_TABLE_STRINGS + 2 > block_end)
        cli_error(path, 0, "warning: the decode table crosses the end of the text block it starts in");

    uint32_t count = 0;
    // The high byte first, the word at 256 in the table is the number of the first string in bank
    // 2: bytes 01 05 give 261. Zero means that bank 2 holds no strings.
    uint32_t first_bank2 = (uint32_t{text.bytes[table + 256]} << 8) | text.bytes[table + 257];
    std::string split = first_bank2 ? "bank 2 from string " + std::to_string(first_bank2) : "all in bank 1";
    // The count can only be told when the table ends the text. Here a failure just changes the
    // line printed, whereas list_strings has to give up.
    if (text_string_count(text, count))
        std::fprintf(out, "  strings:      %u, %s\n", count, split.c_str());
    else
        std::fprintf(out, "  strings:      not known (the decode table is not at the end of the text), %s\n",
                     split.c_str());
    return true;
}

void summarise_dictionary(const GameFileView& game, std::FILE* out) {
    const GameFileHeader& h = game.header;
    if (!h.dictionary_size) {
        std::fprintf(out, "  dictionary:   none (the game reads its dictionary from memory)\n");
        return;
    }
    DictionarySource dictionary;
    std::vector<std::string> notes;
    dictionary_read(game.dictionary, h.dictionary_size, dictionary, notes);
    std::fprintf(out, "  dictionary:   %u bytes, %s\n", h.dictionary_size,
                 count_of(dictionary.sections.size(), "section", "sections").c_str());
    for (size_t s = 0; s < dictionary.sections.size(); ++s) {
        size_t entries = dictionary.sections[s].entries.size();
        // Empty sections are part of the total above but get no line, so the numbers listed may
        // have gaps. The index is the section number itself.
        if (!entries) continue;
        const char* role = s == SYNONYM_SECTION ? " (synonyms)" : s == ADJECTIVE_SECTION ? " (adjective lists)" : "";
        std::fprintf(out, "    section %zu: %s%s\n", s, count_of(entries, "entry", "entries").c_str(), role);
    }
    for (const std::string& note : notes) std::fprintf(out, "    note: %s\n", note.c_str());
}

// The players look for the hint file beside the game, under its name with ".hnt".
bool hint_file_beside(const char* path) {
    // With an error code, exists() returns false instead of throwing, so a path that cannot be
    // examined counts as having no hint file.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path).replace_extension(".hnt"), error);
}

std::string join_codes(const std::vector<uint16_t>& codes) {
    std::string text;
    for (uint16_t code : codes) text += (text.empty() ? "" : " and ") + std::to_string(code);
    return text;
}

// Which game identification takes this one for, and whether its hint command works.
void summarise_checks(const char* path, const GameFileView& game, std::FILE* out) {
    const GameFileHeader& h = game.header;
    GameChecks checks = game_check(game.code, h.code_size, h.version);
    bool has_hints = hint_file_beside(path);
    // Markers are looked for in version 4 only, so other versions have no variant to show. The
    // warnings at the end still apply to them, for example the one about an odd memory size.
    if (h.version == 4) {
        if (checks.variant >= 0)
            std::fprintf(out, "  variant:      %d (marker \"%s\" at 0x%04X)\n", checks.variant,
                         GAME_MARKERS[checks.variant], checks.marker_offset);
        else
            std::fprintf(out, "  variant:      none found; the numbers of variant 0 apply\n");
        std::vector<uint16_t> working = game_checks_working_hint_codes(checks);
        std::string hint_name = std::filesystem::path(path).replace_extension(".hnt").filename().string();
        // The tests go from the code outwards and report the first thing lacking. The service
        // comes first because the list of working codes is also empty without it, and the second
        // message would then give the wrong reason.
        if (!checks.uses_command_request)
            std::fprintf(out, "  hints:        not offered (the code has no service 223)\n");
        else if (working.empty())
            std::fprintf(out, "  hints:        not offered (no hint code of variant %d in the code)\n",
                         game_checks_effective_variant(checks));
        else if (!has_hints)
            std::fprintf(out, "  hints:        not offered (code %s, but no %s beside the game)\n",
                         join_codes(working).c_str(), hint_name.c_str());
        else
            std::fprintf(out, "  hints:        offered (code %s, from %s)\n", join_codes(working).c_str(),
                         hint_name.c_str());
    }
    for (const std::string& warning : game_check_warnings(checks, has_hints)) cli_error(path, 0, "warning: " + warning);
}

int summarise(const char* path, const GameFileView& game, std::FILE* out) {
    const GameFileHeader& h = game.header;
    std::fprintf(out, "%s: game file, version %u\n", path, h.version);
    std::fprintf(out, "  code:         %u bytes, in %u bytes of memory\n", h.code_size,
                 game_file_memory_size(h.version, h.code_size));
    // Either branch leaves the line open; the checkpoint test below finishes it.
    if (h.undo_size)
        std::fprintf(out, "  undo:         %u bytes", h.undo_size);
    else
        std::fprintf(out, "  undo:         8 bytes (the header holds 0)");
    if (h.undo_checkpoint_pc == NO_CHECKPOINT)
        std::fprintf(out, ", no checkpoint\n");
    else
        std::fprintf(out, ", checkpoint at 0x%08X\n", h.undo_checkpoint_pc);
    // Unreadable text does not end the summary: the dictionary and the checks do not depend on it,
    // so they are still printed and the failure shows only in the exit status.
    bool text_readable = summarise_text(path, game, out);
    summarise_dictionary(game, out);
    summarise_checks(path, game, out);
    if (game.trailing_bytes) std::fprintf(out, "  ignored:      %u bytes after the last section\n", game.trailing_bytes);
    return text_readable ? 0 : EXIT_BAD_INPUT;
}

int list_strings(const char* path, const GameFileView& game, std::FILE* out) {
    TextView text = text_view(game);
    uint32_t count = 0;
    // Without a count there is no telling where the strings stop, so nothing is listed.
    if (!text_string_count(text, count)) {
        cli_error(path, 0, "cannot tell how many strings there are: the decode table is not at the end of the text");
        return EXIT_BAD_INPUT;
    }
    std::vector<uint8_t> decoded;
    for (uint32_t n = 0; n < count; ++n) {
        std::string message;
        // The listing stops at the first string that cannot be decoded; the entries before it have
        // already been written.
        if (!text_decode_string(text, n, decoded, message)) {
            cli_error(path, 0, message);
            return EXIT_BAD_INPUT;
        }
        // The file holds no names for its strings, so they are called by number: s0, s1 and so on.
        std::fprintf(out, "%s\n", strings_format_entry("s" + std::to_string(n), decoded).c_str());
    }
    return 0;
}

int list_dictionary(const char* path, const GameFileView& game, const GameInfoOptions& options, std::FILE* out) {
    const GameFileHeader& h = game.header;
    if (!h.dictionary_size) {
        cli_error(path, 0, "the game has no dictionary section");
        return EXIT_BAD_INPUT;
    }
    DictionarySource dictionary;
    std::vector<std::string> notes;
    dictionary_read(game.dictionary, h.dictionary_size, dictionary, notes);
    // The adjective lists are read from the game's code, not from its dictionary section, and only
    // when the caller gives their address.
    if (options.has_adjective_address)
        dictionary_read_adjectives(game.code, h.code_size, options.adjective_address, dictionary, notes);
    // Notes are written as "#" comments ahead of the sections, so the output can still be read
    // back as a dictionary source.
    for (const std::string& note : notes) std::fprintf(out, "# note: %s\n", note.c_str());
    std::fputs(dictionary_format(dictionary).c_str(), out);
    return 0;
}

}  // namespace

int info_game(const char* path, const uint8_t* bytes, size_t size, const GameInfoOptions& options, std::FILE* out) {
    GameFileView game;
    std::string message;
    if (!game_file_parse(bytes, size, game, message)) {
        cli_error(path, 0, message);
        return EXIT_BAD_INPUT;
    }
    // The summary is printed only when no listing is asked for, which keeps the listings free of
    // other text.
    if (!options.list_strings && !options.list_dictionary) return summarise(path, game, out);
    int status = 0;
    if (options.list_strings) status = list_strings(path, game, out);
    // Both listings may be asked for at once; the strings come first, and if they fail the
    // dictionary is not listed.
    if (status == 0 && options.list_dictionary) status = list_dictionary(path, game, options, out);
    return status;
}

// Gives info_game the plain signature that the summaries of the other kinds of file have, with the
// options at their defaults.
int info_game_file(const char* path, const uint8_t* bytes, size_t size, std::FILE* out) {
    return info_game(path, bytes, size, GameInfoOptions{}, out);
}
