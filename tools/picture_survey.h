#pragma once
// What the picture tools need to know about a picture file beyond what the
// decoders tell: how many pictures a first-format file holds.
#include <cstddef>
#include <cstdint>

// The first-format index has no count: it runs up to the first record it
// points at. Entries that point into the index or past the file end it.
uint32_t format1_picture_count(const uint8_t* file, size_t size);
