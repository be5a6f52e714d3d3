// The picture list: a readable description of the pictures of a format-2
// file and their animations, one statement per line (docs/pictures.md).
#include <filesystem>
#include <sstream>

#include "tools/picture_encode.h"

namespace {

// Turns the text of a picture list into NamedPicture entries, with the script statements encoded
// as bytes. read_picture_list splits each line into words and hands them to Parser, which applies
// them to the latest picture, so a 'picture' line has to come before the others. Faults are
// gathered with their line numbers rather than ending the read at once, and any fault makes the
// whole list fail. Only a list read without faults has its last script closed and its sequence
// numbers checked. The two PNG loaders at the end also serve callers that have no list.
struct Parser {
    const std::string& list_name;
    const std::string& base_dir;
    std::vector<NamedPicture>* pictures;
    std::string* error;
    int line = 0;
    std::string last_command;  // the latest script statement of the current picture
    int faults = 0;

    // Records the fault, one line of *error each; reading goes on with the next line.
    bool fail(const std::string& message) {
        // Always returns false, so that a caller can report and leave in one return statement.
        if (faults++ < FAULT_LIMIT) *error += (error->empty() ? "" : "\n") + list_name + ":" + std::to_string(line) + ": " + message;
        return false;
    }
    static constexpr int FAULT_LIMIT = 20;

    // Relative names are looked up from base_dir, not from the folder the tool was started in.
    std::string path_of(const std::string& file) const {
        std::filesystem::path p(file);
        return p.is_absolute() || base_dir.empty() ? file : (std::filesystem::path(base_dir) / p).string();
    }

    bool number(const std::string& word, long low, long high, const char* what, long* out) {
        char* end = nullptr;
        // A number too large for long comes back as the largest or smallest long, which the range
        // check then refuses. The test of *end refuses trailing text such as "12x".
        long v = std::strtol(word.c_str(), &end, 10);
        if (word.empty() || *end || v < low || v > high)
            return fail(std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not '" + word + "'");
        *out = v;
        return true;
    }

    NamedPicture* current(const std::string& keyword) {
        if (pictures->empty()) {
            fail("'" + keyword + "' before the first 'picture'");
            return nullptr;
        }
        NamedPicture* p = &pictures->back();
        // Any statement after 'picture' marks the picture as animated, even one that then turns
        // out faulty.
        p->animated = true;
        return p;
    }

    // Closes the script of the latest picture with byte 0, the same byte 'end' writes. A picture
    // with frames but no script statements gets a script of that one byte.
    bool finish_picture() {
        if (pictures->empty() || !pictures->back().animated) return true;
        NamedPicture& p = pictures->back();
        // A script that stops without saying so would run on into the end of
        // the block: end it.
        if (last_command != "end" && last_command != "restart") p.script.push_back(0);
        return true;
    }

    bool statement(const std::vector<std::string>& words) {
        const std::string& keyword = words[0];
        auto expect = [&](size_t count, const char* usage) {
            return words.size() == count + 1 ? true : fail(std::string("usage: ") + usage);
        };
        if (keyword == "picture") {
            if (!expect(2, "picture NAME FILE.png")) return false;
            // Works on the last entry and reads last_command, so it must run before the new
            // picture is added and before last_command is cleared.
            finish_picture();
            last_command.clear();
            NamedPicture picture;
            std::string message;
            // A picture that cannot be read still takes its statements, so
            // that they are checked and not blamed on the picture before.
            bool read = picture_from_png(path_of(words[2]), &picture, &message);
            // Set after the load, because picture_from_png resets the whole entry and names it
            // after the file.
            picture.name = words[1];
            picture.source = list_name;
            picture.line = line;
            pictures->push_back(std::move(picture));
            return read || fail(words[2] + ": " + message);
        }
        NamedPicture* p = current(keyword);
        if (!p) return false;
        long a = 0, b = 0, c = 0;
        if (keyword == "frame") {
            if (!expect(1, "frame FILE.png")) return false;
            AnimationFrameImage frame;
            std::string message;
            if (!frame_from_png(path_of(words[1]), &frame, &message)) return fail(words[1] + ": " + message);
            p->frames.push_back(std::move(frame));
            // frames and frame_lines grow together, so that an index into one fits the other;
            // sequences and sequence_lines do the same.
            p->frame_lines.push_back(line);
            return true;
        }
        if (keyword == "sequence") {
            if (!expect(0, "sequence")) return false;
            p->sequences.emplace_back();
            p->sequence_lines.push_back(line);
            return true;
        }
        if (keyword == "step") {
            if (!expect(3, "step X Y FRAME") || !number(words[1], -32768, 32767, "X", &a) ||
                !number(words[2], -32768, 32767, "Y", &b) || !number(words[3], 0, 200, "FRAME", &c))
                return false;
            if (p->sequences.empty()) return fail("'step' before the first 'sequence'");
            // The ranges checked above are what makes these narrowing casts keep the value.
            p->sequences.back().push_back({int16_t(a), int16_t(b), uint16_t(c), line});
            return true;
        }
        // Only script statements get this far. A 'frame' or 'step' after 'restart' therefore
        // leaves the script counted as closed.
        last_command = keyword;
        if (keyword == "start") {
            if (!expect(3, "start SEQUENCE STEP TICKS") || !number(words[1], 1, 20, "SEQUENCE", &a) ||
                !number(words[2], 0, 255, "STEP", &b) || !number(words[3], 0, 255, "TICKS", &c))
                return false;
            // "start 2 0 5" becomes the bytes 1, 2, 0, 5.
            p->script.insert(p->script.end(), {1, uint8_t(a), uint8_t(b), uint8_t(c)});
        } else if (keyword == "wait") {
            if (!expect(1, "wait TICKS") || !number(words[1], 0, 255, "TICKS", &a)) return false;
            p->script.insert(p->script.end(), {2, uint8_t(a)});
        } else if (keyword == "next") {
            if (!expect(1, "next TICKS") || !number(words[1], 0, 255, "TICKS", &a)) return false;
            // The ticks go in the third byte: "next 10" becomes 5, 0, 10, 0.
            p->script.insert(p->script.end(), {5, 0, uint8_t(a), 0});
        } else if (keyword == "pause") {
            if (!expect(0, "pause")) return false;
            p->script.insert(p->script.end(), {4, 0, 0, 0});
        } else if (keyword == "restart") {
            if (!expect(0, "restart")) return false;
            p->script.push_back(3);
        } else if (keyword == "end") {
            if (!expect(0, "end")) return false;
            p->script.push_back(0);
        } else {
            return fail("unknown statement '" + keyword + "'");
        }
        return true;
    }
};

// Sequences are numbered from 1, so a number equal to the count is still valid: with two
// sequences, 1, 2, 0, 5 passes and 1, 3, 0, 5 reports "3".
bool starts_sequence_out_of_range(const NamedPicture& p, std::string* which) {
    // Walk the script by command lengths to find the sequences that 'start' names.
    for (size_t i = 0; i < p.script.size();) {
        uint8_t code = p.script[i];
        if (code == 1 && i + 1 < p.script.size() && p.script[i + 1] > p.sequences.size()) {
            *which = std::to_string(p.script[i + 1]);
            return true;
        }
        // These lengths must match what statement() writes: four bytes for start, pause and next,
        // two for wait, one for restart and end. A wrong length would make the walk read operands
        // as commands.
        i += (code == 1 || code == 4 || code == 5) ? 4 : code == 2 ? 2 : 1;
    }
    return false;
}

}  // namespace

// Appends to *pictures, which may already hold entries from other inputs, but clears *error first.
// After a false return *pictures may hold half-built entries and should not be encoded.
bool read_picture_list(const std::string& text, const std::string& list_name, const std::string& base_dir,
                       std::vector<NamedPicture>* pictures, std::string* error) {
    Parser parser{list_name, base_dir, pictures, error, 0, {}, 0};
    error->clear();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++parser.line;
        std::istringstream in(line);
        std::vector<std::string> words;
        std::string word;
        while (in >> word) {
            // A word that begins with '#' hides the rest of the line; a '#' inside a word, as in
            // "a#b", is kept.
            if (word[0] == '#') break;
            words.push_back(word);
        }
        if (!words.empty()) parser.statement(words);
        if (parser.faults >= Parser::FAULT_LIMIT) return false;
    }
    if (parser.faults) return false;
    // The last picture has no following 'picture' line to close its script.
    parser.finish_picture();
    // Checked only now because a 'start' may stand above the 'sequence' it names.
    for (const auto& p : *pictures) {
        std::string which;
        if (starts_sequence_out_of_range(p, &which)) {
            *error = list_name + ":" + std::to_string(p.line) + ": picture " + p.name + " starts sequence " + which + " but has only " +
                     std::to_string(p.sequences.size());
            return false;
        }
    }
    return true;
}

bool picture_from_png(const std::string& path, NamedPicture* picture, std::string* error) {
    *picture = NamedPicture{};
    if (!png_read_indexed(path, &picture->image, error)) return false;
    picture->name = std::filesystem::path(path).stem().string();
    picture->source = path;
    return true;
}

bool frame_from_png(const std::string& path, AnimationFrameImage* frame, std::string* error) {
    *frame = AnimationFrameImage{};
    if (!png_read_indexed(path, &frame->image, error)) return false;
    IndexedImage& image = frame->image;
    frame->opaque.assign(image.pixels.size(), 1);
    for (size_t k = 0; k < image.pixels.size(); ++k) {
        uint8_t p = image.pixels[k];
        // The mask has one state per pixel, so alpha is cut at the middle: 127 is hidden, 128 is
        // drawn. An index beyond the palette counts as opaque. has_mask stays false for a frame
        // with no hidden pixel.
        if (p < image.palette.size() && image.palette[p].alpha < 128) {
            frame->opaque[k] = 0;
            frame->has_mask = true;
            image.pixels[k] = 0;  // hidden by the mask; 0 keeps the planes clean
        }
    }
    return true;
}
