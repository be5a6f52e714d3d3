// Reading the dictionary source: headers, entries and the references of
// synonyms and adjective lists, resolved once the whole file is read.
#include "tools/dictionary_source.h"

#include <algorithm>

namespace {

// The first character of `chars` in `text` that no backslash escapes.
size_t find_unescaped(std::string_view text, std::string_view chars) {
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after a backslash is skipped with it: in "a\:b:c" a search for ":" finds
        // position 4, not 2. A backslash at the very end just ends the search.
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (chars.find(text[i]) != std::string_view::npos) return i;
    }
    return std::string_view::npos;
}

// Tokens separated by blanks or commas that no backslash escapes.
std::vector<std::string_view> split_tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    while (!text.empty()) {
        size_t end = find_unescaped(text, " \t,");
        if (end == std::string_view::npos) end = text.size();
        // Neighbouring separators give no empty token, so "a, b" splits into "a" and "b".
        if (end > 0) tokens.push_back(text.substr(0, end));
        // The last token has no separator behind it; the minimum keeps the cut within the text, as
        // remove_prefix must not go past its end.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return tokens;
}

bool all_digits(std::string_view text) {
    // Empty text is no number, and neither is one with a backslash in it, so an escaped digit
    // makes a token read as a word.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string quoted(const std::vector<uint8_t>& word) {
    return "\"" + source_escape(word, "", false) + "\"";
}

// Works in two passes. header and entry take the lines one by one and store references as text
// only; resolve_all then looks them up, so a reference may name an entry that comes later in the
// file. Both members are references to the caller's objects, which must outlive the parser.
struct Parser {
    DictionarySource& dictionary;
    SourceError& error;
    // Holds -1 until the first header, then a section's index or SKIPPING.
    int current = -1;  // section that entries go to
    // After a faulty header its entries are passed over, as they belong to no
    // known section and would only repeat the fault.
    static constexpr int SKIPPING = -2;

    // Records the fault; reading goes on so that one run shows them all.
    bool fail(int line, std::string message) {
        // The result is false in every case, so a caller can report a fault and give up its line
        // in one return statement.
        error.add(line, std::move(message));
        return false;
    }
    // A false result from a method ends only that line or reference; the whole parse stops early
    // just when this is true as well.
    bool full() const { return error.count() >= SOURCE_ERROR_LIMIT; }

    bool header(int line, std::string_view text) {
        // Set before the checks so that each early return below leaves the section's entries
        // skipped; only a header that passes them all replaces it.
        current = SKIPPING;
        // The caller passes non-empty text that starts with "[". A lone "[" fails here, so at
        // least two characters remain for the substr below.
        if (text.back() != ']') return fail(line, "a header is \"[section NUMBER NAME]\", closed by \"]\"");
        auto tokens = split_tokens(text.substr(1, text.size() - 2));
        if (tokens.size() < 2 || tokens.size() > 3 || tokens[0] != "section")
            return fail(line, "a header is \"[section NUMBER]\" or \"[section NUMBER NAME]\"");
        uint32_t number = 0;
        if (!all_digits(tokens[1]) || !source_parse_number(tokens[1], number) || number >= DICTIONARY_SECTION_LIMIT)
            return fail(line, "section number \"" + std::string(tokens[1]) + "\" is not a number from 0 to 255");
        int n = static_cast<int>(number);
        // The vector reaches up to the highest section declared so far. After "[section 3]" it
        // holds four sections, so a second 3 finds a line number and is a repeat, while 1 finds
        // none and is out of order.
        if (n < static_cast<int>(dictionary.sections.size())) {
            const DictionarySection& old = dictionary.sections[n];
            if (old.line) return fail(line, "section " + std::to_string(n) + " is already declared on line " +
                                                std::to_string(old.line));
            return fail(line, "section " + std::to_string(n) + " comes after section " +
                                  std::to_string(dictionary.sections.size() - 1) +
                                  "; sections go in increasing order");
        }
        std::string name;
        if (tokens.size() == 3) {
            name = tokens[2];
            if (!source_is_identifier(name))
                return fail(line, "section name \"" + name + "\" is not letters, digits and \"_\"");
            // Names must be unique because resolve looks a section up by name and expects a single
            // match.
            for (size_t s = 0; s < dictionary.sections.size(); ++s)
                if (dictionary.sections[s].name == name)
                    return fail(line, "section name \"" + name + "\" is already used by section " + std::to_string(s));
        }
        // Keeps index and section number equal: going from section 0 to 6 also creates 1 to 5,
        // empty and without a line. Growing may move the sections, so no reference to one may be
        // held across this call.
        dictionary.sections.resize(n + 1);
        dictionary.sections[n].name = name;
        dictionary.sections[n].line = line;
        current = n;
        return true;
    }

    bool reference(int line, std::string_view token, DictionaryRef& ref) {
        ref = DictionaryRef{};
        ref.line = line;
        ref.text = token;
        // "6:key" gives section "6" and a word, "6:12" gives section "6" and number 12, and "key"
        // leaves the section empty. The section itself is not looked up until resolve.
        size_t colon = find_unescaped(token, ":");
        std::string_view entry = token;
        if (colon != std::string_view::npos) {
            ref.section = token.substr(0, colon);
            entry = token.substr(colon + 1);
            if (ref.section.empty() || entry.empty())
                return fail(line, "\"" + ref.text + "\" is not SECTION:WORD or SECTION:NUMBER");
        }
        if (all_digits(entry)) {
            // A bare number is accepted here, because its meaning depends on the use: resolve_all
            // takes it as an adjective code, whereas resolve refuses it as a synonym target.
            ref.by_number = true;
            if (!source_parse_number(entry, ref.number)) return fail(line, "\"" + ref.text + "\" is too large");
            return true;
        }
        std::string message;
        if (!source_unescape(entry, ref.word, message)) return fail(line, message);
        return true;
    }

    bool entry(int line, std::string_view text) {
        // Counts as success, since the fault that led to skipping has already been recorded.
        if (current == SKIPPING) return true;
        if (current < 0) {
            // Only the first entry without a header is reported; those after it are skipped until
            // a good header comes.
            current = SKIPPING;
            return fail(line, "entry before the first \"[section NUMBER]\" header");
        }
        DictionarySection& section = dictionary.sections[current];
        size_t mark = find_unescaped(text, ":=");
        std::string_view word_text = source_trim(text.substr(0, mark));
        // The line is trimmed and not empty, so an empty word means that a mark was found and
        // text[mark] can be read.
        if (word_text.empty()) return fail(line, "an entry needs a word before \"" + std::string(1, text[mark]) + "\"");
        if (find_unescaped(word_text, " \t") != std::string_view::npos)
            return fail(line, "an entry is a single word; join the words of a phrase with \"_\"");
        DictionaryEntry entry;
        entry.line = line;
        std::string message;
        if (!source_unescape(word_text, entry.word, message)) return fail(line, message);
        // A final byte 0x02 would be stored as 0x82, which a reader takes for the break between
        // two sections.
        const uint8_t last = entry.word.back() | DICTIONARY_LAST_CHARACTER;
        if (last == DICTIONARY_END || last == DICTIONARY_SECTION_END)
            return fail(line, "an entry cannot end in byte 0x01 or 0x02: with bit 7 set it reads as an end mark");
        // Objects of section 6 may share a word ("key") and be told apart by
        // their adjective lists, which are compared once they are resolved.
        if (current != ADJECTIVE_SECTION)
            for (const DictionaryEntry& other : section.entries)
                if (dictionary_same_word(other.word, entry.word))
                    return fail(line, quoted(entry.word) + " is already an entry of section " +
                                          std::to_string(current) + " (line " + std::to_string(other.line) + ")");
        // Keeps entry indices within 0 to 65535.
        if (section.entries.size() >= 0x10000)
            return fail(line, "section " + std::to_string(current) + " has more than 65536 entries");

        std::string_view rest = mark == std::string_view::npos ? std::string_view{} : text.substr(mark + 1);
        auto tokens = split_tokens(rest);
        if (mark != std::string_view::npos && text[mark] == ':') {
            if (current != ADJECTIVE_SECTION) return fail(line, "adjective lists belong to entries of section 6");
            entry.has_adjectives = true;
            for (std::string_view token : tokens) {
                entry.adjective_refs.emplace_back();
                // On failure the half-built entry is discarded with the local variable, so the
                // section holds complete entries only.
                if (!reference(line, token, entry.adjective_refs.back())) return false;
            }
        } else if (mark != std::string_view::npos) {
            if (current != SYNONYM_SECTION) return fail(line, "synonym targets belong to entries of section 11");
            if (tokens.size() != 1) return fail(line, "a synonym names one entry: WORD, SECTION:WORD or SECTION:NUMBER");
            entry.has_target = true;
            if (!reference(line, tokens[0], entry.target_ref)) return false;
        } else if (current == SYNONYM_SECTION) {
            return fail(line, "synonym " + quoted(entry.word) + " needs a target: write " +
                                  source_escape(entry.word, "", false) + " = WORD");
        }
        // An entry's number is its place in this vector. A rejected line therefore shifts the
        // numbers of later entries, and dictionary_parse resolves nothing after a fault.
        section.entries.push_back(std::move(entry));
        return true;
    }

    // Finds the entry a reference names; bare words are looked for in every
    // section but the synonyms and must be found exactly once.
    bool resolve(const DictionaryRef& ref, int& section_out, int& entry_out) {
        const auto& sections = dictionary.sections;
        if (ref.section.empty()) {
            // Without a section there is nothing to count the entry in.
            if (ref.by_number) return fail(ref.line, "\"" + ref.text + "\" needs its section: SECTION:" + ref.text);
            std::vector<std::pair<int, int>> found;
            for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
                if (s == SYNONYM_SECTION) continue;
                for (int e = 0; e < static_cast<int>(sections[s].entries.size()); ++e)
                    if (dictionary_same_word(sections[s].entries[e].word, ref.word)) found.emplace_back(s, e);
            }
            if (found.empty()) return fail(ref.line, "no entry " + quoted(ref.word) + " in any section");
            // Matches are collected in section order, so two in the lowest matching section come
            // first. Adding the section would not settle that case, so the message offers entry
            // numbers instead.
            if (found.size() > 1 && found[0].first == found[1].first)
                return fail_shared_word(ref, found[0].first, found[0].second, found[1].second);
            if (found.size() > 1)
                return fail(ref.line, quoted(ref.word) + " is an entry of sections " + std::to_string(found[0].first) +
                                          " and " + std::to_string(found[1].first) + "; write " +
                                          std::to_string(found[0].first) + ":" + ref.text + " or " +
                                          std::to_string(found[1].first) + ":" + ref.text);
            section_out = found[0].first;
            entry_out = found[0].second;
            return true;
        }
        int s = -1;
        uint32_t number = 0;
        if (all_digits(ref.section)) {
            if (source_parse_number(ref.section, number) && number < sections.size()) s = static_cast<int>(number);
            else return fail(ref.line, "there is no section " + ref.section);
        } else {
            // An empty section was handled above, so unnamed sections cannot match here.
            for (size_t i = 0; i < sections.size(); ++i)
                if (sections[i].name == ref.section) s = static_cast<int>(i);
            if (s < 0) return fail(ref.line, "no section is named \"" + ref.section + "\"");
        }
        const auto& entries = sections[s].entries;
        if (ref.by_number) {
            // A number picks its entry directly, which makes it the way to name one of several
            // entries that share a word.
            if (ref.number >= entries.size())
                return fail(ref.line, "section " + std::to_string(s) + " has no entry " + std::to_string(ref.number) +
                                          " (it has " + std::to_string(entries.size()) + ")");
            section_out = s;
            entry_out = static_cast<int>(ref.number);
            return true;
        }
        int found = -1;
        // The search goes on after a match, because a second one makes the reference ambiguous.
        for (size_t e = 0; e < entries.size(); ++e) {
            if (!dictionary_same_word(entries[e].word, ref.word)) continue;
            if (found >= 0) return fail_shared_word(ref, s, found, static_cast<int>(e));
            found = static_cast<int>(e);
        }
        if (found < 0) return fail(ref.line, "no entry " + quoted(ref.word) + " in section " + std::to_string(s));
        section_out = s;
        entry_out = found;
        return true;
    }

    bool fail_shared_word(const DictionaryRef& ref, int section, int first, int second) {
        std::string s = std::to_string(section);
        return fail(ref.line, quoted(ref.word) + " is entries " + std::to_string(first) + " and " +
                                  std::to_string(second) + " of section " + s + "; write " + s + ":" +
                                  std::to_string(first) + " or " + s + ":" + std::to_string(second));
    }

    // Two entries of section 6 with the same word need different adjectives,
    // or the game could never tell them apart.
    bool check_shared_nouns() {
        // Needs section 6 to exist and its adjective codes to be resolved already; resolve_all
        // sees to both.
        const auto& entries = dictionary.sections[ADJECTIVE_SECTION].entries;
        for (size_t e = 0; e < entries.size(); ++e) {
            // Lists are compared as sets: 4 2 4 and 2 4 count as equal, and so do two empty lists.
            // Sorting works on copies, so the entries keep the order and repeats of the source.
            std::vector<uint8_t> codes = entries[e].adjective_codes;
            std::sort(codes.begin(), codes.end());
            codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
            // Looking only at earlier entries compares each pair once and puts the fault on the
            // later line.
            for (size_t o = 0; o < e; ++o) {
                if (!dictionary_same_word(entries[o].word, entries[e].word)) continue;
                std::vector<uint8_t> other = entries[o].adjective_codes;
                std::sort(other.begin(), other.end());
                other.erase(std::unique(other.begin(), other.end()), other.end());
                if (other == codes)
                    return fail(entries[e].line, quoted(entries[e].word) + " is already an entry of section 6 (line " +
                                                     std::to_string(entries[o].line) +
                                                     ") with the same adjectives; give one an adjective the other lacks");
            }
        }
        return true;
    }

    // The order matters: adjective codes first, then the check of shared nouns that compares them,
    // then the synonyms. Faults are gathered along the way, and the result is true only if there
    // were none.
    bool resolve_all() {
        auto& sections = dictionary.sections;
        if (static_cast<int>(sections.size()) > ADJECTIVE_SECTION)
            for (DictionaryEntry& entry : sections[ADJECTIVE_SECTION].entries)
                for (const DictionaryRef& ref : entry.adjective_refs) {
                    int s = 0, code = 0;
                    // A bare 12 is code 12 itself. Any other reference is resolved, and the index
                    // of the entry found becomes the code, whatever its section.
                    if (ref.section.empty() && ref.by_number) {
                        // Clamping keeps a large number from turning negative as an int.
                        // 4000000000 becomes 65535, still above the limit, and is reported below.
                        code = ref.number > 0xFFFF ? 0xFFFF : static_cast<int>(ref.number);
                    } else if (!resolve(ref, s, code)) {
                        if (full()) return false;
                        continue;
                    }
                    if (code > ADJECTIVE_CODE_LIMIT) {
                        fail(ref.line, "adjective \"" + ref.text + "\" has code " + std::to_string(code) +
                                           "; codes go up to 252, as they are stored as code + 3 in a byte");
                        if (full()) return false;
                        continue;
                    }
                    entry.adjective_codes.push_back(static_cast<uint8_t>(code));
                }
        // The check comes before full() in the condition so that it runs even when the limit is
        // far off; a clash alone does not keep the synonyms from being examined.
        if (static_cast<int>(sections.size()) > ADJECTIVE_SECTION && !check_shared_nouns() && full()) return false;
        if (static_cast<int>(sections.size()) > SYNONYM_SECTION)
            for (DictionaryEntry& entry : sections[SYNONYM_SECTION].entries) {
                int s = 0, e = 0;
                const DictionaryRef& ref = entry.target_ref;
                // Each test below runs only while ok holds, so a synonym reports one fault at
                // most.
                bool ok = resolve(ref, s, e);
                // Reached through an explicit section such as "11:word", as bare words are not
                // looked for among the synonyms.
                if (ok && s == SYNONYM_SECTION) ok = fail(ref.line, "a synonym cannot name another synonym");
                // Section and entry share one 16-bit word, 5 bits for the section and 11 for the
                // entry: 31 | 2047 << 5 = 65535 fills it exactly.
                if (ok && s >= SYNONYM_TARGET_SECTIONS)
                    ok = fail(ref.line, "synonym target \"" + ref.text + "\" is in section " + std::to_string(s) +
                                            "; a synonym word holds sections up to 31");
                if (ok && e >= SYNONYM_TARGET_ENTRIES)
                    ok = fail(ref.line, "synonym target \"" + ref.text + "\" is entry " + std::to_string(e) +
                                            "; a synonym word holds entries up to 2047");
                if (!ok && full()) return false;
                // After a failed reference these values mean nothing, but the recorded fault
                // already makes the final result false.
                entry.target_section = static_cast<uint8_t>(s);
                entry.target_entry = static_cast<uint16_t>(e);
            }
        return error.count() == 0;
    }
};

}  // namespace

bool dictionary_same_word(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return false;
    // The mask drops bits 5 and 7, so letters match in either case: "k" (6B) and "K" (4B) both
    // give 4B. It also makes some other pairs equal, such as "[" and "{".
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] & 0x5F) != (b[i] & 0x5F)) return false;
    return true;
}

// Both outputs are reset first. When the result is false, the dictionary may be partly filled and
// is not fit for compiling.
bool dictionary_parse(std::string_view text, DictionarySource& dictionary, SourceError& error) {
    dictionary = DictionarySource{};
    error = {};
    Parser parser{dictionary, error};
    int number = 0;
    for (std::string_view line : source_lines(text)) {
        // Counted before blank and comment lines are passed over, so that reported numbers match
        // the file.
        ++number;
        size_t comment = find_unescaped(line, "#");
        std::string_view content = source_trim(line.substr(0, comment));
        if (content.empty()) continue;
        // An entry word that begins with "[" needs a backslash before it, or its line is taken for
        // a header.
        bool ok = content[0] == '[' ? parser.header(number, content) : parser.entry(number, content);
        if (!ok && parser.full()) return false;
    }
    // References are resolved against entries that all read well.
    if (error.count()) return false;
    return parser.resolve_all();
}
