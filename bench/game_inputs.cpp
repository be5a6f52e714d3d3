/*
 * Builds the games and picture files that the benchmarks load. Each maker draws its content from
 * its own fixed-seed generator, packs it with the authoring tools, wraps it in a game through
 * small_game and writes it to the directory. What a benchmark needs to run and check the work,
 * such as paths, counts and game addresses, goes into the maker's out structure. The makers run in
 * turn and share one error string: the first failure leaves its message there and the later makers
 * do not run.
 */
#include "game_inputs.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "pictures/png/png_io.h"
#include "tools/cli.h"
#include "tools/dictionary_binary.h"
#include "tools/game_file.h"
#include "tools/picture_encode.h"
#include "tools/text_codec.h"

namespace {

constexpr uint32_t TEXT_STRINGS = 1800;
constexpr uint32_t DICTIONARY_ENTRIES = 2000;
constexpr uint16_t SCENE_WIDTH = 320;
constexpr uint16_t SCENE_HEIGHT = 160;

// Where the dictionary game keeps what the look-up reads.
constexpr uint16_t ADJECTIVE_LISTS = 0x8000;

const char* const SYLLABLES[] = {"ka", "lo", "mir", "tan", "se", "vel", "dor", "ith", "ba", "rune", "ol", "fen",
                                 "quo", "sta", "ni", "grel", "u", "pa", "wyn", "tor", "es", "cal", "mo", "thi"};

// Takes exactly one draw per syllable, so the same generator state gives the same word. Adding or
// reordering syllables changes all the made-up text.
std::string made_word(std::mt19937& random, int syllables) {
    std::string word;
    for (int i = 0; i < syllables; ++i) word += SYLLABLES[random() % std::size(SYLLABLES)];
    return word;
}

// Touches error only on failure, so a maker can return this result directly as its own.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    if (cli_write_file(path.c_str(), bytes.data(), bytes.size())) return true;
    error = "cannot write " + path;
    return false;
}

// A game of `code_size` bytes whose code is its final self-branch and whose
// memory holds `memory_bytes` at `at`.
std::vector<uint8_t> small_game(uint8_t version, uint32_t code_size, const PackedText& text,
                                const std::vector<uint8_t>& dictionary, uint32_t at,
                                const std::vector<uint8_t>& memory_bytes) {
    std::vector<uint8_t> code(code_size, 0);
    // 0x60FE is the 68000's BRA with displacement -2, counted from the address after the opcode
    // word, so it lands on itself.
    code[0] = 0x60;  // the program is its final self-branch
    code[1] = 0xFE;
    // The caller must keep at + memory_bytes.size() within code_size, and at past the two branch
    // bytes unless there is nothing to copy.
    std::copy(memory_bytes.begin(), memory_bytes.end(), code.begin() + at);
    GameFileHeader header;
    header.version = version;
    header.decode_table_offset = text.decode_table_offset;
    header.undo_checkpoint_pc = NO_CHECKPOINT;
    return game_file_build(header, code, text.bank1, text.bank2, dictionary);
}

// Games that are not about text still need a bank and decode table for small_game, and a single
// "-" supplies them.
bool one_string(PackedText& text, std::string& error) {
    const std::vector<std::vector<uint8_t>> texts = {{'-'}};
    return text_pack(texts, text, error);
}

// Sentences of made-up words with punctuation, which the output filter spaces
// and capitalises; 20 to 200 characters each.
bool make_text_game(const std::string& dir, TextGame& out, std::string& error) {
    // Seeds 1, 2 and 3 keep the makers independent: extra draws in one do not alter the content of
    // the others.
    std::mt19937 random(1);
    std::vector<std::vector<uint8_t>> texts;
    for (uint32_t n = 0; n < TEXT_STRINGS; ++n) {
        std::string s;
        // A target of 20 to 199, not a limit: whole words are added until it is reached. At 198 of
        // 199, a 12-letter word with ". " makes 212, and the closing full stop 213.
        const size_t length = 20 + random() % 180;
        while (s.size() < length) {
            s += made_word(random, 1 + random() % 3);
            const uint32_t r = random() % 12;
            s += r == 0 ? ". " : r == 1 ? ", " : r == 2 ? "^" : " ";
        }
        s += '.';
        texts.emplace_back(s.begin(), s.end());
        // Counts characters before the output filter changes the spacing, so the benchmark
        // compares against it with a tolerance.
        out.characters += s.size();
    }
    PackedText text;
    if (!text_pack(texts, text, error)) return false;
    out.path = dir + "/text.omb";
    out.strings = TEXT_STRINGS;
    return write_file(out.path, small_game(3, 0x100, text, {}, 0, {}), error);
}

// Verbs, adjectives, nouns with adjective lists, further sections of plain
// entries, and synonyms: 2000 entries in all, every word distinct.
bool make_dictionary_game(const std::string& dir, DictionaryGame& out, std::string& error) {
    std::mt19937 random(2);
    std::set<std::string> used;
    // Draws again when a word was already used. One to three of 24 syllables give at most 24 + 576
    // + 13824 = 14424 spellings, well above the 2500 words taken here.
    auto fresh = [&] {
        for (;;) {
            std::string w = made_word(random, 1 + random() % 3);
            if (used.insert(w).second) return w;
        }
    };
    // Indexed by section number, adding up to 2000. Section 6 must stay non-empty and come before
    // section 11, whose synonyms pick from the nouns collected there.
    const uint32_t counts[12] = {300, 150, 150, 150, 150, 100, 500, 100, 100, 100, 0, 200};
    std::string source;
    std::vector<std::string> nouns;
    for (int section = 0; section < 12; ++section) {
        if (counts[section] == 0) continue;
        source += "[section " + std::to_string(section) + "]\n";
        for (uint32_t i = 0; i < counts[section]; ++i) {
            const std::string word = fresh();
            out.words.push_back(word);
            ++out.entries;
            if (section == 6) {
                nouns.push_back(word);
                source += word + ": " + std::to_string(random() % 100) + " " + std::to_string(random() % 100) + "\n";
            } else if (section == 11) {
                source += word + " = 6:" + nouns[random() % nouns.size()] + "\n";
            } else {
                source += word + "\n";
            }
        }
    }
    // Words the dictionary does not hold, typed as often as words it does.
    const size_t hits = out.words.size();
    // Adds 500 misses to the 2000 entries. No syllable contains an x, so the suffix rules out a
    // match with an entry's spelling. The count is taken beforehand because the list grows inside
    // the loop.
    for (size_t i = 0; i < hits / 4; ++i) out.words.push_back(fresh() + "x");

    DictionarySource dictionary;
    SourceError parse_error;
    if (!dictionary_parse(source, dictionary, parse_error)) {
        error = "dictionary line " + std::to_string(parse_error.line) + ": " + parse_error.message;
        return false;
    }
    CompiledDictionary compiled;
    if (!dictionary_compile(dictionary, compiled, error)) return false;
    PackedText text;
    if (!one_string(text, error)) return false;
    out.synonym_table = compiled.synonym_table;
    out.adjective_lists = ADJECTIVE_LISTS;
    out.path = dir + "/dictionary.omb";
    // The adjective lists go into game memory at 0x8000, not into the dictionary, so they must fit
    // in the upper 32 KiB of the 0x10000 bytes.
    return write_file(out.path, small_game(3, 0x10000, text, compiled.bytes, ADJECTIVE_LISTS, compiled.adjective_lists),
                      error);
}

// A scene of sky, hills and a sea with scattered detail, so that neither
// format finds it trivially repetitive.
IndexedImage scene_image(std::mt19937& random) {
    IndexedImage image;
    image.width = SCENE_WIDTH;
    image.height = SCENE_HEIGHT;
    image.pixels.resize(size_t(SCENE_WIDTH) * SCENE_HEIGHT);
    for (uint32_t y = 0; y < SCENE_HEIGHT; ++y) {
        for (uint32_t x = 0; x < SCENE_WIDTH; ++x) {
            // The ridge lies between rows 70 and 116, always below the sky's last row, 59. For x =
            // 100 it is 70 + 34 + 0 = 104.
            const uint32_t hill = 70 + (x * 7 % 37) + (x / 9 % 11);
            // Sky uses colours 1 to 3, hills 4 to 6 and sea 8 to 11.
            uint8_t c = y < 60 ? 1 + y / 20 : y < hill ? 4 + (x + y) / 40 % 3 : 8 + (x ^ y) % 4;
            if (random() % 9 == 0) c = static_cast<uint8_t>(random() % 16);
            image.pixels[size_t(y) * SCENE_WIDTH + x] = c;
        }
    }
    for (int i = 0; i < 16; ++i) {
        const uint8_t level = static_cast<uint8_t>(i * 16);
        image.palette.push_back({level, static_cast<uint8_t>(255 - level), static_cast<uint8_t>(level / 2), 255});
    }
    return image;
}

// A 24 x 16 frame whose corners are transparent (palette entry 15), so it
// carries a mask.
IndexedImage frame_image(uint8_t colour) {
    IndexedImage image;
    image.width = 24;
    image.height = 16;
    image.pixels.resize(24 * 16);
    for (uint32_t y = 0; y < 16; ++y) {
        for (uint32_t x = 0; x < 24; ++x) {
            // Four corners of 4 x 3 pixels, 48 of the 384 in the frame.
            const bool corner = (x < 4 || x >= 20) && (y < 3 || y >= 13);
            // Four vertical stripes, each 6 pixels wide. The remainder by 15 keeps them off the
            // transparent entry.
            image.pixels[y * 24 + x] = corner ? 15 : static_cast<uint8_t>((colour + x / 6) % 15);
        }
    }
    for (int i = 0; i < 16; ++i) image.palette.push_back({uint8_t(i * 16), uint8_t(i * 8), 0, uint8_t(i == 15 ? 0 : 255)});
    return image;
}

// Three birds flying across the scene in a loop that restarts.
const char* const ANIMATION_LIST = R"(picture scene scene.png
picture anim scene.png
  frame bird1.png
  frame bird2.png
  frame bird3.png
  sequence
    step 10 40 1
    step 30 38 2
    step 50 36 3
    step 70 38 2
  sequence
    step 200 20 2
    step 180 24 3
    step 160 28 1
  sequence
    step 100 100 3
    step 120 96 1
  start 1 1 12
  start 2 1 9
  start 3 1 6
  wait 12
  restart
)";

bool make_picture_games(const std::string& dir, PictureGames& out, std::string& error) {
    std::mt19937 random(3);
    const IndexedImage scene = scene_image(random);
    std::vector<uint8_t> file;
    if (!encode_format1({scene}, &file, &error)) return false;
    out.format1_pictures = dir + "/pictures1.gfx";
    if (!write_file(out.format1_pictures, file, error)) return false;

    // The PNG files must be on disk before the list is read, because the list names them relative
    // to this directory.
    if (!png_write_indexed(dir + "/scene.png", scene, &error)) return false;
    for (int i = 1; i <= 3; ++i) {
        if (!png_write_indexed(dir + "/bird" + std::to_string(i) + ".png", frame_image(uint8_t(i * 3)), &error)) {
            return false;
        }
    }
    std::vector<NamedPicture> pictures;
    if (!read_picture_list(ANIMATION_LIST, "animation list", dir, &pictures, &error)) return false;
    // The buffer still holds the format-1 file.
    file.clear();
    if (!encode_format2(pictures, &file, &error)) return false;
    out.format2_pictures = dir + "/pictures2.gfx";
    if (!write_file(out.format2_pictures, file, error)) return false;

    // Format-2 pictures are asked for by the address of their name in game memory.
    PackedText text;
    if (!one_string(text, error)) return false;
    out.scene_name = 0x100;
    out.anim_name = 0x108;
    // "scene" is padded with zeros to 8 bytes, which puts "anim" at 0x100 + 8 = 0x108. Moving
    // either name means changing the addresses above too.
    const std::vector<uint8_t> names = {'s', 'c', 'e', 'n', 'e', 0, 0, 0, 'a', 'n', 'i', 'm', 0};
    out.format1_game = dir + "/pictures1.omb";
    out.format2_game = dir + "/pictures2.omb";
    // The second game needs more than 0x100 bytes, since its names start at that address.
    return write_file(out.format1_game, small_game(3, 0x100, text, {}, 0, {}), error) &&
           write_file(out.format2_game, small_game(4, 0x1000, text, {}, out.scene_name, names), error);
}

}  // namespace

// Check error before using any path: a path may be filled in although its file could not be
// written.
GameInputs game_inputs_make(const std::string& directory) {
    GameInputs inputs;
    inputs.directory = directory;
    if (make_text_game(directory, inputs.text, inputs.error) &&
        make_dictionary_game(directory, inputs.dictionary, inputs.error)) {
        make_picture_games(directory, inputs.pictures, inputs.error);
    }
    return inputs;
}
