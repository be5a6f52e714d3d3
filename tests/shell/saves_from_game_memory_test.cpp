// Saving and restoring from a game's own memory, through the services and the
// console players' host, into a real saves folder: names the game builds that
// try to leave the folder or carry control characters, names too long to be
// paths, a folder that is read-only or full, where the old save survives, links
// and FIFOs planted in the folder, and players saving at the same moment.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "fake_platform.h"
#include "game/host.h"
#include "game/image.h"
#include "game/services.h"
#include "shell/saved_games.h"
#include "support/game_file.h"
#include "vm/machine.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t NAME_AT = 0x8000;
constexpr uint16_t BLOCK_AT = 0x100;
constexpr uint16_t BLOCK_LENGTH = 64;

class SavesFromGameMemoryTest : public ::testing::Test {
protected:
    fs::path root;
    fs::path folder;

    void SetUp() override {
        game_reset_core();
        fake_platform_reset();
        root = fs::temp_directory_path() / ("ombrice-game-saves-" + std::to_string(std::random_device{}()));
        folder = root / "saves";
        saved_games_set_folder(folder.string().c_str());
        GameFile file;
        file.version = 2;
        ASSERT_EQ(load_game_file(file), LOAD_OK);
        for (uint16_t k = 0; k < BLOCK_LENGTH; ++k) game.memory[BLOCK_AT + k] = static_cast<uint8_t>(k * 3 + 1);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
        saved_games_set_folder("");
        game_reset_core();
    }

    void put_name(const std::string& name, uint32_t at = NAME_AT) {
        std::memcpy(game.memory + at, name.data(), name.size());
        if (at + name.size() < game.memory_size) game.memory[at + name.size()] = 0;
    }
    // Service 244 or 245 on the block, with the name at `name_at`; D7.b afterwards.
    uint8_t transfer(uint8_t service, uint16_t name_at = NAME_AT) {
        vm_write_reg(8, SIZE_WORD, name_at);
        vm_write_reg(9, SIZE_WORD, BLOCK_AT);
        vm_write_reg(1, SIZE_WORD, BLOCK_LENGTH);
        machine.opcode_low = service;
        game_service_trap();
        return static_cast<uint8_t>(vm_read_reg(7, SIZE_BYTE));
    }
    std::vector<uint8_t> block() const { return {game.memory + BLOCK_AT, game.memory + BLOCK_AT + BLOCK_LENGTH}; }
    std::vector<std::string> files_under_root() const {
        std::vector<std::string> names;
        if (!fs::exists(root)) return names;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), root).generic_string());
        return names;
    }
    std::vector<uint8_t> file(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

struct NameCase {
    const char* what;
    std::string name;
    uint8_t result;
    const char* kept;     // the file that appears under the root, or "" for none
    const wchar_t* box;   // the message shown, or nullptr for none
};

TEST_F(SavesFromGameMemoryTest, NamesFromGameMemoryStayInTheSavesFolder) {
    const NameCase cases[] = {
        {"plain", "game1", 0, "saves/game1", nullptr},
        {"parent folders", "../../escape", 0, "saves/escape", nullptr},
        {"absolute path", "/tmp/absolute", 0, "saves/absolute", nullptr},
        {"folder of the system", "/etc/passwd", 0, "saves/passwd", nullptr},
        {"windows path", "C:\\WINDOWS\\win.ini", 0, "saves/win.ini", nullptr},
        {"only parent folders", "../..", 1, "", L"Open failed"},
        {"tab", "a\tb", 1, "", L"Open failed"},
        {"escape sequence", "\x1b[2Jclear", 1, "", L"Open failed"},
        {"newline", "save\n", 1, "", L"Open failed"},
        {"200 characters", std::string(200, 'a'), 0, "", nullptr},
        {"201 characters", std::string(201, 'a'), 1, "", L"Open failed"},
        // Longer than any path: refused before the host is asked, so nothing is shown.
        {"300 characters", std::string(300, 'a'), 1, "", nullptr},
        {"300 characters of parent folders", [] {
             std::string n;
             while (n.size() < 300) n += "../";
             return n + "x";
         }(), 1, "", nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fake_platform_reset();
        put_name(c.name);
        EXPECT_EQ(transfer(244), c.result);
        std::vector<std::string> expected;
        if (c.result == 0) expected.push_back(*c.kept ? c.kept : "saves/" + c.name);
        EXPECT_EQ(files_under_root(), expected);
        auto boxes = fake_message_boxes();
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].first, c.box);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        if (c.result != 0) continue;
        std::vector<uint8_t> saved = block();
        std::memset(game.memory + BLOCK_AT, 0, BLOCK_LENGTH);
        EXPECT_EQ(transfer(245), 0);
        EXPECT_EQ(block(), saved);
    }
}

// A name that runs into the end of memory has no terminator to stop at.
TEST_F(SavesFromGameMemoryTest, ANameWithoutItsEndIsRefusedWithoutAFile) {
    std::memset(game.memory + 0xFFF0, 'z', 0x10);
    EXPECT_EQ(transfer(244, 0xFFF0), 1);
    EXPECT_EQ(transfer(245, 0xFFF0), 1);
    EXPECT_TRUE(files_under_root().empty());
}

// Keeps the process's largest file size at `bytes` while it lives; a write past
// it fails as on a full disk (the signal that would end the process is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// While it lives, this thread obeys file permissions even when run as root
// (as CI is): the capabilities that override them are out of its effective set.
class PermissionsEnforced {
public:
    PermissionsEnforced() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        changed_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~PermissionsEnforced() {
        if (changed_) syscall(SYS_capset, &header_, saved_);
    }
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool changed_ = false;
};

struct FolderCase {
    const char* what;
    int kind;  // 0 read-only, 1 full after a few bytes, 2 full
    const wchar_t* box;
};

TEST_F(SavesFromGameMemoryTest, AFolderThatTakesNoSaveKeepsTheOldOne) {
    const FolderCase cases[] = {
        {"read-only folder", 0, L"Open failed"},
        {"folder full after 16 bytes", 1, L"Write failed"},
        {"folder with no room at all", 2, L"Write failed"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
        fake_platform_reset();
        put_name("slot");
        ASSERT_EQ(transfer(244), 0);
        std::vector<uint8_t> old_save = block();
        for (uint16_t k = 0; k < BLOCK_LENGTH; ++k) game.memory[BLOCK_AT + k] ^= 0xFF;

        uint8_t result;
        if (c.kind == 0) {
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            {
                PermissionsEnforced enforced;
                if (std::ofstream(folder / "probe").is_open()) {
                    fs::remove(folder / "probe", ignored);
                    // Said without the runner's skip marker, so the other rows still count.
                    std::cout << c.what << " not checked: permissions are not enforced here\n";
                    continue;
                }
                result = transfer(244);
            }
            fs::permissions(folder, fs::perms::owner_all);
        } else {
            FileSizeLimit limit(c.kind == 1 ? 16 : 0);
            result = transfer(244);
        }
        EXPECT_EQ(result, 1);
        auto boxes = fake_message_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, c.box);
        EXPECT_EQ(file("slot"), old_save);
        EXPECT_EQ(files_under_root(), std::vector<std::string>{"saves/slot"});  // no partial file left behind
        EXPECT_EQ(transfer(245), 0);
        EXPECT_EQ(block(), old_save);
    }
}

// Links planted where the save or its temporary file would go lead nowhere:
// the file a link points at is never written.
TEST_F(SavesFromGameMemoryTest, LinksInTheSavesFolderAreNotFollowed) {
    const std::string planted[] = {".slot.partial", "slot"};
    for (const std::string& name : planted) {
        SCOPED_TRACE(name);
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fs::create_directories(folder);
        const fs::path victim = root / "victim";
        std::ofstream(victim) << "precious";
        fs::create_symlink(victim, folder / name);
        put_name("slot");
        EXPECT_EQ(transfer(244), 0);
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
        EXPECT_FALSE(fs::is_symlink(folder / "slot"));
        EXPECT_EQ(file("slot"), block());
    }
}

// A restore from a FIFO would wait for a writer for ever; it fails at once.
TEST_F(SavesFromGameMemoryTest, AFifoInTheSavesFolderIsNotRestored) {
    fs::create_directories(folder);
    ASSERT_EQ(mkfifo((folder / "slot").c_str(), 0600), 0);
    const std::vector<uint8_t> before = block();
    put_name("slot");
    EXPECT_EQ(transfer(245), 1);
    EXPECT_EQ(block(), before);
}

// Two players saving the same name at the same moment: whatever the order,
// the save is one whole save, and a player told "saved" has saved.
TEST_F(SavesFromGameMemoryTest, PlayersSavingAtOnceLeaveOneWholeSave) {
    constexpr size_t SIZE = 60000;
    for (int round = 0; round < 40; ++round) {
        pid_t players[2];
        for (int k = 0; k < 2; ++k) {
            players[k] = fork();
            ASSERT_GE(players[k], 0);
            if (players[k] == 0) {
                std::vector<uint8_t> save(SIZE, static_cast<uint8_t>('a' + k));
                _exit(host_save_game("slot", save.data(), SIZE));
            }
        }
        for (pid_t player : players) {
            int status = 0;
            waitpid(player, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        std::vector<uint8_t> saved = file("slot");
        ASSERT_EQ(saved.size(), SIZE) << "round " << round;
        EXPECT_TRUE(saved == std::vector<uint8_t>(SIZE, 'a') || saved == std::vector<uint8_t>(SIZE, 'b'));
        EXPECT_EQ(files_under_root(), std::vector<std::string>{"saves/slot"});
    }
}

// The temporary file of a player stopped while saving goes with the next
// save into the folder; one that another player is writing right now stays.
TEST_F(SavesFromGameMemoryTest, TemporariesOfAStoppedPlayerAreRemovedByTheNextSave) {
    fs::create_directories(folder);
    const fs::path stale = folder / ".slot.0123456789abcdef.partial";
    const fs::path fresh = folder / ".other.fedcba9876543210.partial";
    const fs::path old_style = folder / ".slot.partial";
    for (const fs::path& p : {stale, fresh, old_style}) std::ofstream(p) << "half";
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::last_write_time(old_style, fs::file_time_type::clock::now() - std::chrono::hours(1));
    put_name("game1");
    EXPECT_EQ(transfer(244), 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(old_style));
    EXPECT_TRUE(fs::exists(fresh));
}

}  // namespace
