#include "tools/file_info.h"

// Placeholder until the picture inspector lands.
int info_picture_file(const char* path, const uint8_t*, size_t size, std::FILE* out) {
    std::fprintf(out, "%s: picture file, %zu bytes\n", path, size);
    return 0;
}
