#include "pictures/picture_file.h"

// Until the decoders land, games run without pictures.
bool pic_open_file(const char*, uint8_t) { return false; }
bool pic_available() { return false; }
void pic_release() {}
