// The interactive hint menu. It talks to the player only through the host's
// character operations, so it shows in the game's text window like game output.
#include "game/host.h"
#include "hints/hint_file.h"

namespace {

inline constexpr uint8_t NEWLINE = 10;

void put_text(const char* text) {
    while (*text) host_put_char(static_cast<uint8_t>(*text++));
}

inline bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

const char* const PARENT_CHOICE = "P for the parent hint menu, ";
const char* const END_CHOICE = "or E to end hints.\n";
const char* const NEXT_CHOICE = "Enter N for the next hint, ";

int run_node(const HintTree& tree, uint16_t number, unsigned depth);

int run_category_menu(const HintTree& tree, const HintNode& node, unsigned depth) {
    for (;;) {
        put_text("Hint categories:\n");
        const char* text = hint_entry_text(tree, node, 0);
        for (uint16_t k = 1; k <= node.count; ++k) {
            hint_print_number(k);
            put_text(". ");
            hint_print_text(text);
            text = hint_next_text(tree, text);
            host_put_char(NEWLINE);
        }
        put_text("Enter hint category number, ");
        if (node.parent != HINT_NO_PARENT) put_text(PARENT_CHOICE);
        put_text(END_CHOICE);
        int16_t choice = hint_read_choice();
        if (choice == HINT_CHOICE_PARENT && node.parent != HINT_NO_PARENT) return 0;
        if (choice == HINT_CHOICE_END || choice == HINT_CHOICE_STOP) return 1;
        if (choice >= 1 && choice <= node.count) {
            if (run_node(tree, node.children[choice - 1], depth + 1) == 1) return 1;
        }
    }
}

int run_hint_list(const HintTree& tree, const HintNode& node) {
    const char* text = hint_entry_text(tree, node, 0);
    for (uint16_t i = 0; i < node.count; ++i) {
        hint_print_number(static_cast<uint16_t>(i + 1));
        put_text(". ");
        hint_print_text(text);
        text = hint_next_text(tree, text);
        if (i + 1 == node.count) {
            put_text("\nNo more hints.\n");
            return 0;
        }
        host_put_char(NEWLINE);
        // Any other answer asks again for the same hint; nothing else of the list shows.
        for (int16_t choice = 0; choice != HINT_CHOICE_NEXT;) {
            put_text(NEXT_CHOICE);
            put_text(PARENT_CHOICE);
            put_text(END_CHOICE);
            choice = hint_read_choice();
            if (choice == HINT_CHOICE_PARENT) return 0;
            if (choice == HINT_CHOICE_END || choice == HINT_CHOICE_STOP) return 1;
        }
    }
    return 0;
}

// The loader refuses menus that lead back into themselves, so a walk is never
// deeper than the nodes; the depth check keeps a hand-built tree to that too.
// A node of another type, or a number outside the tree, goes back at once.
int run_node(const HintTree& tree, uint16_t number, unsigned depth) {
    if (number >= tree.node_count || depth >= HINT_MAX_NODES) return 0;
    const HintNode& node = tree.nodes[number];
    if (node.type == HINT_CATEGORY_MENU) return run_category_menu(tree, node, depth);
    if (node.type == HINT_HINT_LIST) return run_hint_list(tree, node);
    return 0;
}

}  // namespace

int hint_run_menu(const HintTree* tree, uint16_t node) {
    if (!tree || !tree->nodes || !tree->text) return 0;
    return run_node(*tree, node, 0);
}

int16_t hint_read_choice() {
    put_text(">>");
    host_flush();
    uint8_t first;
    do first = host_get_char(0);
    while (first == NEWLINE);
    if (first == HOST_INPUT_ABANDON) return HINT_CHOICE_STOP;
    // An undo request stands for a whole line that the host has already
    // discarded; reading on would swallow the player's next answer.
    if (first == HOST_INPUT_UNDO) {
        host_put_char(NEWLINE);
        return 0;
    }
    uint8_t second = host_get_char(0);
    if (second == HOST_INPUT_ABANDON) return HINT_CHOICE_STOP;
    for (uint8_t c = second; c != NEWLINE;) {
        c = host_get_char(0);
        if (c == HOST_INPUT_ABANDON) return HINT_CHOICE_STOP;
    }
    host_put_char(NEWLINE);
    if (is_digit(first)) {
        if (is_digit(second)) return static_cast<int16_t>(10 * (first - '0') + (second - '0'));
        return static_cast<int16_t>(first - '0');
    }
    uint8_t letter = (first >= 'A' && first <= 'Z') ? static_cast<uint8_t>(first - 'A' + 'a') : first;
    if (letter == 'e') return HINT_CHOICE_END;
    if (letter == 'n') return HINT_CHOICE_NEXT;
    if (letter == 'p') return HINT_CHOICE_PARENT;
    return 0;
}

// Two digits at most for the numbers a menu can show below 100; a hint list
// may hold more hints than that, and those numbers print in full.
void hint_print_number(uint16_t k) {
    char digits[5];
    int used = 0;
    do {
        digits[used++] = static_cast<char>('0' + k % 10);
        k = static_cast<uint16_t>(k / 10);
    } while (k);
    while (used) host_put_char(static_cast<uint8_t>(digits[--used]));
}

size_t hint_print_text(const char* text) {
    size_t length = 0;
    while (text[length]) host_put_char(static_cast<uint8_t>(text[length++]));
    return length;
}
