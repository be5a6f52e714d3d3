// ombtool pack-pictures: builds a picture file of either format from
// indexed-colour PNG images and, for the second format, picture lists.
#include <cstring>
#include <filesystem>

#include "help/ombtool_help.h"
#include "tools/cli.h"
#include "tools/picture_encode.h"
#include "tools/subcommands.h"

namespace {

// Reads the command line, loads the inputs in the order given and hands them to the encoder of the
// chosen format, then writes the result in one go. The first format takes PNGs only, while the
// second also takes picture lists, and both kinds of input add to one vector of pictures. The
// loaders pass their faults back as text, one to a line, and the command prints them at the end.
// The output file is written only after everything has loaded and encoded.
const char* const USAGE = PACK_PICTURES_USAGE;

bool ends_with(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The size test comes first, since the subtraction would wrap around for a string shorter than
    // the suffix. Case counts: ".PNG" does not match ".png".
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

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

bool pack_format2(const std::vector<std::string>& inputs, std::vector<uint8_t>* file, std::string* error) {
    std::vector<NamedPicture> pictures;
    for (const auto& input : inputs) {
        std::string message;
        // Whatever does not end in ".png" is read as a picture list.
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
        // Leaves *error empty, so the caller prints nothing more and just returns the failure
        // code.
        if (!cli_read_text(input.c_str(), text)) return false;  // reported already
        // File names inside a list are relative to the list's own folder.
        std::string base = std::filesystem::path(input).parent_path().string();
        if (!read_picture_list(text, input, base, &pictures, error)) return false;
    }
    return encode_format2(pictures, file, error);
}

}  // namespace

int ombtool_pack_pictures(int argc, char** argv) {
    int format = 0;
    const char* output = nullptr;
    std::vector<std::string> inputs;
    CliArgs args(argc, argv);
    while (args.advance()) {
        if (args.is("-h") || args.is("--help")) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (!args.is_option()) {
            // advance() has already moved next past the current argument, hence the step back.
            inputs.emplace_back(argv[args.next - 1]);
            continue;
        }
        const char* value = nullptr;
        if (!args.is("--format") && !args.is("-o") && !args.is("--output"))
            return cli_usage_error("pack-pictures", "unknown option '" + args.current + "'");
        if (!args.value(value)) return cli_usage_error("pack-pictures", "option '" + args.current + "' needs a value");
        if (args.is("--format")) {
            // 0 stands for no valid format, both here and as the starting value, so the check
            // after the loop catches a missing option. When an option is repeated, the last value
            // wins.
            format = !std::strcmp(value, "1") ? 1 : !std::strcmp(value, "2") ? 2 : 0;
            if (!format) return cli_usage_error("pack-pictures", "--format must be 1 or 2, not '" + std::string(value) + "'");
        } else {
            output = value;
        }
    }
    if (!format) return cli_usage_error("pack-pictures", "no format given (--format 1 or --format 2)");
    if (!output) return cli_usage_error("pack-pictures", "no output file given (-o FILE)");
    if (inputs.empty()) return cli_usage_error("pack-pictures", "no pictures given");
    std::vector<uint8_t> file;
    std::string error;
    bool ok = format == 1 ? pack_format1(inputs, &file, &error) : pack_format2(inputs, &file, &error);
    if (!ok) {
        // One fault a line; those that name no file are about the output as a whole.
        size_t start = 0;
        while (start < error.size()) {
            size_t end = error.find('\n', start);
            if (end == std::string::npos) end = error.size();
            std::string line = error.substr(start, end - start);
            // A fault such as "a.png: bad" already names its file and is printed as it is; one
            // without ": " gets the output name in front.
            if (line.find(": ") == std::string::npos) line = std::string(output) + ": " + line;
            std::fprintf(stderr, "ombtool: %s\n", line.c_str());
            // Steps over the newline. After the last fault start passes the end of the text, which
            // stops the loop.
            start = end + 1;
        }
        return EXIT_BAD_INPUT;
    }
    if (!cli_write_file(output, file.data(), file.size())) return EXIT_BAD_INPUT;
    std::printf("wrote %s: format %d, %zu bytes\n", output, format, file.size());
    return 0;
}
