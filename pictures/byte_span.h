#pragma once
// Bounded reading of file contents and picture blocks: every read of the
// decoders asks first whether its bytes are there.
#include <cstdint>

#include "vm/byte_order.h"

struct ByteSpan {
    const uint8_t* data;
    uint32_t size;
};

// Whether `length` bytes from `offset` lie inside the span (no overflow).
inline bool span_has(ByteSpan span, uint64_t offset, uint64_t length) {
    return offset <= span.size && length <= span.size - offset;
}
