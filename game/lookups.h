#pragma once
// The two steps of parsing that the games leave to the interpreter: matching a
// typed word against the dictionary and finding an object's property record.
#include <cstdint>

inline constexpr uint16_t PROPERTY_RECORD_SIZE = 14;

// Service 255: matches the word at A6.w against the dictionary from A3.w,
// writes 4-byte match records from A2.w, resolves synonyms (A5.w), filters
// section-6 matches by the typed adjectives (A1.w, lists at A0.w), and leaves
// A5 at the word and A6 one past it.
void game_match_words();

// Service 254, also used by services 242 and 249: A0.l = the record of object D0.
void game_property_lookup();
