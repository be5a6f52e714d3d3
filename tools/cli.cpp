/*
 * Gives subcommands common error output, whole-file access and an argument scanner. Open files sit
 * in a unique_ptr, so an early return closes them. The file functions print their own failures
 * through cli_error and return false, so a caller need not report them again. A scan calls advance
 * once per argument, and value just after an option that takes one, because value may consume the
 * argument that follows.
 */
#include "tools/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "game/file_open.h"
#include "tools/source_text.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string reason() { return std::strerror(errno); }

}  // namespace

void cli_error(std::string_view path, int line, std::string_view message) {
    if (line > 0)
        std::fprintf(stderr, "ombtool: %.*s:%d: %.*s\n", static_cast<int>(path.size()), path.data(), line,
                     static_cast<int>(message.size()), message.data());
    else
        std::fprintf(stderr, "ombtool: %.*s: %.*s\n", static_cast<int>(path.size()), path.data(),
                     static_cast<int>(message.size()), message.data());
}

void cli_source_errors(std::string_view path, const SourceError& error) {
    cli_error(path, error.line, error.message);
    for (const auto& [line, message] : error.later) cli_error(path, line, message);
    if (error.count() >= SOURCE_ERROR_LIMIT)
        cli_error(path, 0, "stopped after " + std::to_string(SOURCE_ERROR_LIMIT) + " errors");
}

int cli_usage_error(std::string_view command, std::string_view message) {
    std::fprintf(stderr, "ombtool %.*s: %.*s (see 'ombtool %.*s --help')\n", static_cast<int>(command.size()),
                 command.data(), static_cast<int>(message.size()), message.data(), static_cast<int>(command.size()),
                 command.data());
    return EXIT_USAGE;
}

bool cli_read_file(const char* path, std::vector<uint8_t>& bytes) {
    File file(open_file_utf8(path, "rb"));
    if (!file) {
        cli_error(path, 0, "cannot open: " + reason());
        return false;
    }
    // Cleared only after the open succeeds, so a failed open leaves the caller's bytes as they
    // were.
    bytes.clear();
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    if (std::ferror(file.get())) {
        cli_error(path, 0, "cannot read: " + reason());
        return false;
    }
    return true;
}

bool cli_read_text(const char* path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!cli_read_file(path, bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool cli_write_file(const char* path, const void* data, size_t size) {
    File file(open_file_utf8(path, "wb"));
    if (!file) {
        cli_error(path, 0, "cannot create: " + reason());
        return false;
    }
    bool ok = std::fwrite(data, 1, size, file.get()) == size;
    // Buffered data may fail to reach the disk until the close, so its result counts too. fclose
    // stands left of && to run even after a short write, and release() keeps the deleter from
    // closing the file twice.
    ok = std::fclose(file.release()) == 0 && ok;
    if (!ok) {
        cli_error(path, 0, "cannot write: " + reason());
        std::remove(path);
    }
    return ok;
}

bool CliArgs::advance() {
    if (next >= argc) return false;
    const char* argument = argv[next++];
    current = argument;
    inline_value = nullptr;
    size_t equals = current.find('=');
    // "--size=3" becomes current "--size" with inline value "3"; an operand such as "a=b" stays
    // whole.
    if (current.rfind("--", 0) == 0 && equals != std::string::npos) {
        inline_value = argument + equals + 1;
        current.resize(equals);
    }
    return true;
}

bool CliArgs::value(const char*& out) {
    if (inline_value) {
        out = inline_value;
        return true;
    }
    // The following argument is taken as it is, even if it starts with "--".
    if (next >= argc) return false;
    out = argv[next++];
    return true;
}
