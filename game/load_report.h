#pragma once
// The loader's reason for its last refusal, reset with the rest of the core.
void game_clear_load_error();
