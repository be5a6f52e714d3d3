// ombtool export-pictures: decodes a picture file with the player's own
// decoders and writes what the player would show.
#include "tools/picture_export.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "game/services.h"
#include "help/ombtool_help.h"
#include "pictures/picture_file.h"
#include "tools/cli.h"
#include "tools/picture_survey.h"
#include "tools/subcommands.h"
#include "vm/byte_order.h"

namespace {

// Opens a picture file of either format, decodes its pictures one after another and writes those
// that yield pixels as indexed PNGs, with an animated PNG beside a picture whose script draws
// something. The command line fills the options, export_pictures walks the pictures, and Exporter
// turns decoder output into files and keeps the tally. The decoder's state is global
// (picture_file, anim_state, game_variant), so a picture must be written and its script run before
// the next one is loaded. An undecodable picture is counted and passed over, while a failed write
// ends the run.
inline constexpr uint32_t MAX_TICKS = 1000;
inline constexpr uint32_t MAX_CALLS = 4 * MAX_TICKS;  // calls that draw nothing: pauses, faults
inline constexpr uint32_t PROGRESS_FROM = 20;

// Copies the decoder's pixels, so the image does not depend on the decoder's buffer afterwards.
// Gamma goes into the palette colours alone; the pixel indices stay as decoded.
IndexedImage to_image(const Picture& p, const uint8_t* pixels, double gamma) {
    IndexedImage image;
    image.width = p.width;
    image.height = p.height;
    // The cast widens the product before it is taken: 65535 by 65535 does not fit in an int.
    image.pixels.assign(pixels, pixels + size_t(p.width) * p.height);
    DisplayColour colours[PIC_PALETTE_SIZE];
    pic_colour_table(p.palette, gamma, colours);
    for (const auto& c : colours) image.palette.push_back({c.red, c.green, c.blue, 255});
    return image;
}

// Directory names may hold anything; file names get letters, digits, - and _.
std::string file_stem(const char* name, std::set<std::string>& used) {
    std::string stem;
    for (const char* c = name; *c; ++c)
        stem += (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' || *c == '_') ? *c : '_';
    if (stem.empty()) stem = "_";
    std::string unique = stem;
    // The set holds the results, not the raw names, so two names that clean up alike stay apart:
    // "A.B" gives "A_B", then "A:B" gives "A_B-2". A number that is already taken is passed over
    // as well.
    for (int n = 2; !used.insert(unique).second; ++n) unique = stem + "-" + std::to_string(n);
    return unique;
}

// Lives only inside one export_pictures call, since it holds references and pointers to that
// call's arguments.
struct Exporter {
    const std::string& out_dir;
    const ExportOptions& options;
    ExportSummary* summary;
    std::string* error;
    uint32_t total = 0;
    uint32_t done = 0;

    bool write(const std::string& file, const IndexedImage& image) {
        std::string message;
        if (!png_write_indexed((std::filesystem::path(out_dir) / file).string(), image, &message)) {
            *error = (std::filesystem::path(out_dir) / file).string() + ": " + message;
            return false;
        }
        summary->written.push_back(file);
        return true;
    }

    // Counts skipped pictures too, so that done reaches total. The carriage return redraws the
    // same terminal line, and the newline comes only with the last picture.
    void step() {
        ++done;
        if (options.progress && total >= PROGRESS_FROM)
            std::fprintf(options.progress, "\rexporting pictures: %u of %u%s", done, total, done == total ? "\n" : "");
    }

    // Returns false only when a file could not be written, with *error set. A picture without
    // pixels or with a zero side adds to skipped and returns true, so the caller's loop goes on.
    bool picture(const std::string& stem, const Picture& p, const uint8_t* pixels) {
        if (!pixels || p.width == 0 || p.height == 0) {
            ++summary->skipped;
            return true;
        }
        IndexedImage image = to_image(p, pixels, options.gamma);
        if (!write(stem + ".png", image)) return false;
        if (!p.has_animation) return true;
        bool looped = false;
        // Runs the script the decoder has loaded at this moment, which is why it has to happen
        // before another picture is decoded.
        std::vector<IndexedImage> ticks = animation_ticks(image, MAX_TICKS, &looped);
        // A script that never draws leaves just the still image.
        if (ticks.empty()) return true;
        std::string file = stem + "-animation.png";
        std::string message;
        // The play count of an animated PNG is 0 for endless, so a script that restarted loops,
        // and one that ended or ran into the tick limit plays once.
        if (!png_write_animated((std::filesystem::path(out_dir) / file).string(), ticks, options.tick_ms,
                                looped ? 0 : 1, &message)) {
            *error = (std::filesystem::path(out_dir) / file).string() + ": " + message;
            return false;
        }
        summary->written.push_back(file);
        return true;
    }
};

bool read_header(const std::string& path, uint8_t header[4], std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    bool ok = std::fread(header, 1, 4, f) == 4;
    std::fclose(f);
    if (!ok) *error = path + ": not a picture file (shorter than its magic)";
    return ok;
}

// The first format's index is counted on the file as stored; the contents
// held by the decoder are the file without its first 8 bytes.
uint32_t count_format1() {
    // Eight zero bytes stand in for the stripped start, so that every offset in the index lands
    // where it does in the file on disk.
    std::vector<uint8_t> file(8 + size_t(picture_file.contents_size), 0);
    std::memcpy(file.data() + 8, picture_file.contents, picture_file.contents_size);
    return format1_picture_count(file.data(), file.size());
}

}  // namespace

void draw_frame(IndexedImage& canvas, int x, int y, const uint8_t* pixels, uint16_t width, uint16_t height,
                const uint8_t* mask, uint16_t mask_size) {
    pic_draw_frame(canvas.pixels.data(), uint16_t(canvas.width), uint16_t(canvas.height), x, y, pixels, width,
                   height, mask, mask_size);
}

// Advances the global script state, so a second call goes on from where the first stopped. The
// loop ends when the script ends, restarts, fills max_ticks or uses up MAX_CALLS; without the last
// bound a script that only pauses would never return.
std::vector<IndexedImage> animation_ticks(const IndexedImage& picture, uint32_t max_ticks, bool* looped) {
    std::vector<IndexedImage> ticks;
    *looped = false;
    for (uint32_t call = 0; call < MAX_CALLS && ticks.size() < max_ticks; ++call) {
        if (anim_state.script_position < 0) break;
        // Sampled before every step, because only the change from not restarted to restarted marks
        // the end of the first round.
        bool restarted_before = anim_has_restarted();
        const PlacedFrame* list = nullptr;
        uint16_t count = 0;
        int drawn = anim_step(&list, &count);
        // The first tick after a restart begins the second round: stop before it.
        if (!restarted_before && anim_has_restarted()) {
            *looped = true;
            break;
        }
        // A call that draws nothing adds no image, so a pause takes no time in the animated PNG.
        if (!drawn) continue;
        // Each tick starts from a fresh copy of the still picture, so frames placed in an earlier
        // tick leave no trace.
        IndexedImage canvas = picture;
        pic_draw_placed_frames(canvas.pixels.data(), uint16_t(canvas.width), uint16_t(canvas.height), list, count);
        ticks.push_back(std::move(canvas));
    }
    return ticks;
}

// Adds to *summary without clearing it. On false, *error says why, and files written before the
// failure stay in the folder and in the summary.
bool export_pictures(const std::string& gfx_path, const std::string& out_dir, const ExportOptions& options,
                     ExportSummary* summary, std::string* error) {
    uint8_t header[4];
    if (!read_header(gfx_path, header, error)) return false;
    bool first = !std::memcmp(header, "OmPi", 4);
    if (!first && std::memcmp(header, "OmP2", 4)) {
        *error = gfx_path + ": not a picture file (no \"OmPi\" or \"OmP2\" magic)";
        return false;
    }
    std::error_code ignored;
    // Comes after the magic check, so a file of another kind leaves no empty folder behind. The
    // error code is dropped because a missing folder makes the first PNG write fail with a message
    // that names the path.
    std::filesystem::create_directories(out_dir, ignored);
    pic_release();
    if (!pic_open_file(gfx_path.c_str(), first ? 0 : 4)) {
        *error = gfx_path + ": the picture file is damaged: its directory cannot be read";
        return false;
    }
    // The scripts read this global while they play. There is no return between here and the line
    // that restores it, and a failed write only clears ok; keep it that way.
    const uint16_t saved_variant = game_variant;
    game_variant = options.variant;
    Exporter exporter{out_dir, options, summary, error};
    bool ok = true;
    if (first) {
        exporter.total = count_format1();
        for (uint32_t n = 0; n < exporter.total && ok; ++n) {
            Picture p{};
            const uint8_t* pixels = pic_decode(n, &p);
            char stem[16];
            // Pads to three digits so that names sort in picture order: 7 gives "007", while 1000
            // keeps its four digits.
            std::snprintf(stem, sizeof stem, "%03u", n);
            ok = exporter.picture(stem, p, pixels);
            exporter.step();
        }
    } else {
        std::set<std::string> used;
        std::set<std::string> seen;
        // A directory entry takes 16 bytes and begins with its name of up to 6 bytes.
        exporter.total = picture_file.directory_size / 16;
        for (uint32_t i = 0; i < exporter.total && ok; ++i) {
            // The seventh byte stays zero and ends a name that fills all six.
            char name[7] = {};
            std::memcpy(name, picture_file.directory + 16 * i, 6);
            // A name listed twice shows the first entry; entries past 2048 cannot be shown.
            if (seen.insert(name).second && pic_find_entry(name) == int32_t(16 * i)) {
                Picture p{};
                const uint8_t* pixels = pic_load_format2(name, &p.width, &p.height, p.palette, &p.has_animation);
                ok = exporter.picture(file_stem(name, used), p, pixels);
            } else {
                ++summary->skipped;
            }
            exporter.step();
        }
    }
    game_variant = saved_variant;
    pic_release();
    return ok;
}

int ombtool_export_pictures(int argc, char** argv) {
    const char* const usage = EXPORT_PICTURES_USAGE;
    std::vector<const char*> positional;
    ExportOptions options;
    options.progress = isatty(2) ? stderr : nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A bad value is named with its option and the range it must lie in.
        std::string bad;
        // Takes the next argument as the value of arg and moves i onto it. The whole text must be
        // a number: "5x" leaves *end at 'x', and a NaN fails both comparisons. On failure bad
        // holds the message.
        auto value = [&](double low, double high, const char* range, double* out) {
            if (i + 1 >= argc) {
                bad = "option '" + arg + "' needs a value";
                return false;
            }
            const char* text = argv[++i];
            char* end = nullptr;
            *out = std::strtod(text, &end);
            if (end != text && *end == 0 && *out >= low && *out <= high) return true;
            bad = arg + " must be " + range + ", not '" + text + "'";
            return false;
        };
        double v = 0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else if (arg == "--gamma") {
            if (!value(0.01, 100, "a number from 0.01 to 100", &v)) return cli_usage_error("export-pictures", bad);
            options.gamma = v;
        } else if (arg == "--tick") {
            if (!value(1, 65535, "a number of milliseconds from 1 to 65535", &v))
                return cli_usage_error("export-pictures", bad);
            // Fractions are cut off: 99.9 becomes 99.
            options.tick_ms = uint16_t(v);
        } else if (arg == "--variant") {
            if (!value(0, 3, "0, 1, 2 or 3", &v) || v != static_cast<int>(v)) {
                // If bad is still empty, the value was in range but not whole, such as 1.5. By now
                // i stands on the value, so argv[i] is the text to quote.
                if (bad.empty()) bad = arg + " must be 0, 1, 2 or 3, not '" + argv[i] + "'";
                return cli_usage_error("export-pictures", bad);
            }
            options.variant = uint16_t(v);
        } else if (!arg.empty() && arg[0] == '-') {
            return cli_usage_error("export-pictures", "unknown option '" + arg + "'");
        } else {
            positional.push_back(argv[i]);
        }
    }
    if (positional.size() != 2)
        return cli_usage_error("export-pictures", positional.size() < 2 ? "give a picture file and a folder"
                                                                        : "unexpected argument '" +
                                                                              std::string(positional[2]) + "'");
    ExportSummary summary;
    std::string error;
    if (!export_pictures(positional[0], positional[1], options, &summary, &error)) {
        std::fprintf(stderr, "ombtool: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    std::printf("wrote %zu files to %s", summary.written.size(), positional[1]);
    if (summary.skipped) std::printf(" (%u pictures skipped: empty, unreadable or unreachable)", summary.skipped);
    std::printf("\n");
    return 0;
}
