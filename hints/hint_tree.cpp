#include "hints/hint_tree.h"

// Until the hint file lands, games run without hints.
void hint_load_file(const char*) {}
const HintTree* hint_loaded_tree() { return nullptr; }
int hint_run_menu(const HintTree*, uint16_t) { return 0; }
void hint_release() {}
