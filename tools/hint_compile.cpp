// ombtool hints: compiles a hint outline into a .hnt file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/file_open.h"
#include "help/ombtool_help.h"
#include "tools/hint_outline.h"
#include "tools/subcommands.h"

namespace {

void print_usage(std::FILE* out) { std::fputs(HINTS_USAGE, out); }

bool read_whole_file(const char* path, std::string& contents) {
    std::FILE* file = open_file_utf8(path, "rb");
    if (!file) return false;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool write_whole_file(const char* path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = open_file_utf8(path, "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

}  // namespace

int ombtool_hints(int argc, char** argv) {
    const char* outline_path = nullptr;
    const char* output_path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            print_usage(stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "-o") && i + 1 < argc) {
            output_path = argv[++i];
        } else if (argv[i][0] == '-' || outline_path) {
            std::fprintf(stderr, "ombtool hints: unexpected argument '%s'\n", argv[i]);
            print_usage(stderr);
            return 2;
        } else {
            outline_path = argv[i];
        }
    }
    if (!outline_path || !output_path) {
        print_usage(stderr);
        return 2;
    }

    std::string outline;
    if (!read_whole_file(outline_path, outline)) {
        std::fprintf(stderr, "ombtool hints: cannot read %s\n", outline_path);
        return 1;
    }
    std::vector<uint8_t> file;
    HintCompileResult result = hint_compile_outline(outline, file);
    if (!result.ok) {
        if (result.line)
            std::fprintf(stderr, "%s:%u: %s\n", outline_path, result.line, result.reason.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", outline_path, result.reason.c_str());
        return 1;
    }
    if (!write_whole_file(output_path, file)) {
        std::fprintf(stderr, "ombtool hints: cannot write %s\n", output_path);
        return 1;
    }
    std::printf("%s: %u of %u menus and hint lists, %u hints, %zu of %zu bytes of text\n", output_path,
                unsigned{result.nodes}, unsigned{HINT_MAX_NODES}, unsigned{result.hints}, result.text_bytes,
                HINT_TEXT_SIZE);
    return 0;
}
