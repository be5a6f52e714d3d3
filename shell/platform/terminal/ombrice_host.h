#pragma once
// The ombrice program holds two front-ends, and the core's host operations go
// to the one that runs: chosen once, before the game starts.
#include <cstdint>

enum OmbriceHost : uint8_t { OMBRICE_HOST_TERMINAL, OMBRICE_HOST_PLAIN };

void ombrice_choose_host(OmbriceHost host);
