#pragma once
// What every ombtool subcommand shares: exit statuses, one-line errors on
// stderr, whole-file reading and writing, and option scanning.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int EXIT_BAD_INPUT = 1;
inline constexpr int EXIT_USAGE = 2;

// "ombtool: PATH: MESSAGE", or "ombtool: PATH:LINE: MESSAGE" when line > 0.
void cli_error(std::string_view path, int line, std::string_view message);

struct SourceError;
// Every fault of a source, one line each, and a last line when there were
// more than could be shown.
void cli_source_errors(std::string_view path, const SourceError& error);

// "ombtool COMMAND: MESSAGE (see 'ombtool COMMAND --help')"; returns EXIT_USAGE.
int cli_usage_error(std::string_view command, std::string_view message);

// Whole-file access; failures are reported with cli_error.
bool cli_read_file(const char* path, std::vector<uint8_t>& bytes);
bool cli_read_text(const char* path, std::string& text);
bool cli_write_file(const char* path, const void* data, size_t size);

// Walks a subcommand's arguments: options "--name VALUE" or "--name=VALUE",
// flags "--name", and everything else as operands.
struct CliArgs {
    CliArgs(int count, char** values) : argc(count), argv(values) {}

    int argc;
    char** argv;
    int next = 1;         // argv[0] is the subcommand's name
    std::string current;  // the argument being looked at, without "=VALUE"
    const char* inline_value = nullptr;  // inside argv, so it outlives the scan

    // Moves to the next argument; false at the end.
    bool advance();
    bool is(std::string_view name) const { return current == name; }
    bool is_option() const { return current.size() > 1 && current[0] == '-'; }
    // The option's value, from "=VALUE" or the following argument; it points into argv.
    bool value(const char*& out);
};
