#pragma once
// The main window's message routing: two static tables of (number, handler)
// searched in order. A message that is not in message_table goes to the
// platform's default handling; a command that is not in command_table gives 0
// and does nothing (the menu bar's OK button, for one). The Windows front-end
// hands its messages to shell_window_proc; each row decodes the message's
// parameters into the shell's own entry points (shell/events.h), which the
// other front-ends call directly.
#include <cstddef>
#include <cstdint>

using MessageHandler = intptr_t (*)(uint32_t message, uintptr_t wparam, intptr_t lparam);
using CommandHandler = intptr_t (*)(uint16_t command);

struct MessageEntry {
    uint32_t message;
    MessageHandler handler;
};

struct CommandEntry {
    uint16_t command;
    CommandHandler handler;
};

inline constexpr size_t MESSAGE_TABLE_SIZE = 12;
inline constexpr size_t COMMAND_TABLE_SIZE = 6;
extern const MessageEntry message_table[MESSAGE_TABLE_SIZE];
extern const CommandEntry command_table[COMMAND_TABLE_SIZE];

// The main window's procedure (UI thread).
intptr_t shell_window_proc(uint32_t message, uintptr_t wparam, intptr_t lparam);

// MESSAGE_COMMAND: looks the low 16 bits of wparam up in command_table.
intptr_t shell_on_command(uint32_t message, uintptr_t wparam, intptr_t lparam);

// The other handlers of message_table that are the window's own.
intptr_t shell_on_create(uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t shell_on_size(uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t shell_on_destroy(uint32_t message, uintptr_t wparam, intptr_t lparam);
