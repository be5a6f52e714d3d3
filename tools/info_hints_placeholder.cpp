#include "tools/file_info.h"

// Placeholder until the hint inspector lands.
int info_hint_file(const char* path, const uint8_t*, size_t size, std::FILE* out) {
    std::fprintf(out, "%s: hint file, %zu bytes\n", path, size);
    return 0;
}
