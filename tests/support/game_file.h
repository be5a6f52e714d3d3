#pragma once
// Builds game-file bytes for the tests that load a game and writes them to a
// temporary file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/image.h"

struct GameFile {
    std::string magic = "OmGa";
    uint32_t header_size = 42;
    uint8_t version = 4;
    std::vector<uint8_t> code = std::vector<uint8_t>(0x100, 0);
    std::vector<uint8_t> bank1;
    // Bank 2 holds a zeroed decode table unless a test gives its own.
    std::vector<uint8_t> bank2 = std::vector<uint8_t>(258, 0);
    std::vector<uint8_t> dictionary;
    std::optional<uint32_t> decode_table_offset;  // default: the start of bank 2
    uint32_t undo_size = 0;
    uint32_t undo_checkpoint_pc = 0;
    // Sizes claimed in the header, when they differ from the sections written.
    std::optional<uint32_t> code_size, string1_size, string2_size, dictionary_size;
    size_t cut = 0;  // bytes dropped from the end of the file

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out(42, 0);
        auto put32 = [&out](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
        };
        for (size_t i = 0; i < 4 && i < magic.size(); ++i) out[i] = static_cast<uint8_t>(magic[i]);
        put32(8, header_size);
        out[13] = version;
        uint32_t s1 = string1_size.value_or(static_cast<uint32_t>(bank1.size()));
        put32(14, code_size.value_or(static_cast<uint32_t>(code.size())));
        put32(18, s1);
        put32(22, string2_size.value_or(static_cast<uint32_t>(bank2.size())));
        put32(26, dictionary_size.value_or(static_cast<uint32_t>(dictionary.size())));
        put32(30, decode_table_offset.value_or(s1));
        put32(34, undo_size);
        put32(38, undo_checkpoint_pc);
        for (const auto* section : {&code, &bank1, &bank2, &dictionary}) {
            out.insert(out.end(), section->begin(), section->end());
        }
        out.resize(out.size() - cut);
        return out;
    }
};

// A file in the temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& contents, const char* extension = ".omb") {
        static int counter = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("ombrice_game_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + extension))
                    .string();
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file) {
            std::fwrite(contents.data(), 1, contents.size(), file);
            std::fclose(file);
        }
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

// Loads a built game with no picture or hint file.
inline uint8_t load_game_file(const GameFile& file) {
    TempFile temp(file.bytes());
    return game_load(temp.path(), nullptr, nullptr);
}
