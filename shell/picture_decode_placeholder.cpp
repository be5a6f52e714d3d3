#include "shell/picture_display.h"

// Until the picture decoders offer their decode entry, games show no pictures.
bool shell_decode_picture(uint32_t, ShownPicture*) { return false; }
