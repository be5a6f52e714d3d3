#pragma once
// The services that need more than a line, shared between the files that
// implement them and the service table in services.cpp.

// Input: one character into D1.l, and version 4's line input into memory at A1.
void service_read_character();
void service_line_input();

// Requests to the host: 223 (commands and pictures), 244 and 245 (saved games).
void service_command_request();
void service_save_game();
void service_restore_game();

// Walks over the dictionary, strings and property records.
void service_copy_dictionary_word();
void service_print_dictionary_word();
void service_store_dictionary_byte();
void service_fetch_dictionary_byte();
void service_skip_strings();
void service_find_linked_ancestor();
void service_find_top_level_object();
void service_search_property_records();
void service_skip_dictionary_words();
void service_skip_word_string_pairs();
