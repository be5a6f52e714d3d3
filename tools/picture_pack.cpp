// ombtool pack-pictures: builds a picture file of either format from
// indexed-colour PNG images and, for the second format, picture lists.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "help/ombtool_help.h"
#include "tools/picture_encode.h"
#include "tools/subcommands.h"

namespace {

const char* const USAGE = PACK_PICTURES_USAGE;

// The length test comes first so that the subtraction cannot wrap for short strings. Case matters:
// "A.PNG" does not end with ".png".
bool ends_with(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

bool read_text(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Pictures are encoded in the order of the inputs, and the first unreadable one stops the run with
// its name in the message.
bool pack_format1(const std::vector<std::string>& inputs, std::vector<uint8_t>* file, std::string* error) {
    std::vector<IndexedImage> pictures;
    for (const auto& input : inputs) {
        IndexedImage image;
        std::string message;
        if (!png_read_indexed(input, &image, &message)) {
            *error = input + ": " + message;
            return false;
        }
        pictures.push_back(std::move(image));
    }
    return encode_format1(pictures, file, error);
}

// A .png input adds one still picture, while any other input is read as a list that may add
// several. Both kinds go into the same vector in command-line order.
bool pack_format2(const std::vector<std::string>& inputs, std::vector<uint8_t>* file, std::string* error) {
    std::vector<NamedPicture> pictures;
    for (const auto& input : inputs) {
        std::string message;
        if (ends_with(input, ".png")) {
            NamedPicture picture;
            if (!picture_from_png(input, &picture, &message)) {
                *error = input + ": " + message;
                return false;
            }
            pictures.push_back(std::move(picture));
            continue;
        }
        std::string text;
        if (!read_text(input, &text)) {
            *error = input + ": cannot read";
            return false;
        }
        // Names inside a list are looked up beside the list, not in the working directory:
        // "art/list.txt" gives "art". A list named without a folder gives an empty base, which
        // leaves its names as written.
        std::string base = std::filesystem::path(input).parent_path().string();
        // The error already starts with the list's name, so it is passed on without another
        // prefix.
        if (!read_picture_list(text, input, base, &pictures, error)) return false;
    }
    return encode_format2(pictures, file, error);
}

}  // namespace

// Returns 0 for success or help, 1 when reading, encoding or writing fails, and 2 for a wrong
// command line.
int ombtool_pack_pictures(int argc, char** argv) {
    int format = 0;
    std::string output;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "--format" && i + 1 < argc) {
            // Takes the next argument as the value. A trailing --format with no value fails the
            // test above and is reported as an unknown option.
            std::string f = argv[++i];
            // Anything but 1 or 2 becomes -1, which the `format <= 0` test below rejects together
            // with a missing option.
            format = f == "1" ? 1 : f == "2" ? 2 : -1;
        } else if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "ombtool pack-pictures: unknown option %s\n%s", arg.c_str(), USAGE);
            return 2;
        } else {
            inputs.push_back(arg);
        }
    }
    if (format <= 0 || output.empty() || inputs.empty()) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::vector<uint8_t> file;
    std::string error;
    bool ok = format == 1 ? pack_format1(inputs, &file, &error) : pack_format2(inputs, &file, &error);
    if (!ok) {
        std::fprintf(stderr, "ombtool pack-pictures: %s\n", error.c_str());
        return 1;
    }
    // The output is opened only after encoding has succeeded, so a bad input leaves an existing
    // file untouched.
    if (!write_file(output, file)) {
        std::fprintf(stderr, "ombtool pack-pictures: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("wrote %s: format %d, %zu bytes\n", output.c_str(), format, file.size());
    return 0;
}
