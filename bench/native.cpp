// Each function follows its program in programs/ step for step: the same
// data sizes, the same loop bounds, the same unsigned comparisons.
#include "native.h"

namespace {

// Each value depends only on the one before, so callers feed the result back in. Zero maps to
// zero, so a seed must not be zero.
uint32_t xorshift32(uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

}  // namespace

ResultBlock native_sieve(const NativeCounts& counts) {
    constexpr uint32_t SIZE = 8190;  // highest flag index; flags[i] stands for 2i + 3
    uint8_t flags[SIZE + 1];
    uint32_t count = 0;
    uint32_t sum = 0;
    for (uint32_t pass = 0; pass < counts.sieve_passes; ++pass) {
        for (uint32_t i = 0; i <= SIZE; ++i) flags[i] = 1;
        count = 0;
        for (uint32_t i = 0; i <= SIZE; ++i) {
            if (!flags[i]) continue;
            const uint32_t prime = i + i + 3;
            // Adding prime to k adds twice prime to the number 2k + 3, so this visits odd
            // multiples: i = 0 is 3 and clears k = 3, 6, 9, which stand for 9, 15, 21.
            for (uint32_t k = i + prime; k <= SIZE; k += prime) flags[k] = 0;
            ++count;
        }
        // count starts again each pass but sum does not: 1899 primes over 3000 passes give
        // 5697000.
        sum += count;
    }
    uint32_t hash = 0;
    for (uint32_t i = 0; i <= SIZE; ++i) hash = hash * 33 + flags[i];
    return {count, sum, hash, counts.sieve_passes};
}

ResultBlock native_crc32(const NativeCounts& counts) {
    uint32_t table[256];
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[n] = c;
    }
    uint8_t buffer[4096];
    uint32_t x = 0x92D68CA2;
    for (uint8_t& byte : buffer) {
        x = xorshift32(x);
        byte = static_cast<uint8_t>(x);
    }
    uint32_t crc = 0xFFFFFFFF;
    for (uint32_t pass = 0; pass < counts.crc_passes; ++pass) {
        // crc is not reset between passes, so the result is the CRC-32 of the buffer repeated
        // crc_passes times.
        for (uint8_t byte : buffer) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    // Big-endian, as the 68000 reads a long. The cast keeps the top byte from shifting into the
    // sign bit of an int.
    const uint32_t first = (uint32_t{buffer[0]} << 24) | (buffer[1] << 16) | (buffer[2] << 8) | buffer[3];
    return {~crc, table[255], first, counts.crc_passes};
}

ResultBlock native_bsort(const NativeCounts& counts) {
    constexpr uint32_t N = 512;
    uint16_t array[N];
    uint32_t x = 0x2545F491;
    uint32_t hash = 0;
    for (uint32_t rep = 0; rep < counts.sort_repetitions; ++rep) {
        for (uint16_t& word : array) {
            x = xorshift32(x);
            word = static_cast<uint16_t>(x);
        }
        // Pass p compares the pairs 0 to p, for p from N - 2 down to 0.
        for (uint32_t last = N - 1; last-- > 0;) {
            for (uint32_t j = 0; j <= last; ++j) {
                if (array[j + 1] < array[j]) {
                    const uint16_t t = array[j];
                    array[j] = array[j + 1];
                    array[j + 1] = t;
                }
            }
        }
        for (uint16_t word : array) hash = hash * 33 + word;
    }
    // After the last sort the array's ends are its smallest and largest words: 0x000fffc6 means
    // 0x000f and 0xffc6.
    return {hash, x, (uint32_t{array[0]} << 16) | array[N - 1], counts.sort_repetitions};
}

namespace {

uint32_t checksum;

// Kept out of line like the program's subroutine.
[[gnu::noinline]] void mix(uint32_t n) { checksum = (checksum + checksum) ^ n; }

uint32_t fib(uint32_t n) {
    if (n < 2) return n;
    mix(n);
    // The named value makes fib(n - 1) finish first. Within a single sum C++ leaves the order
    // open, and checksum depends on the order of the mix calls.
    const uint32_t first = fib(n - 1);
    return first + fib(n - 2);
}

}  // namespace

ResultBlock native_calls(const NativeCounts& counts) {
    // mix builds on the old checksum, so without this reset a repeated call would return a
    // different block.
    checksum = 0;
    uint32_t sum = 0;
    uint32_t last = 0;
    for (uint32_t rep = 0; rep < counts.call_repetitions; ++rep) {
        last = fib(24);
        sum += last;
    }
    return {sum, last, checksum, counts.call_repetitions};
}
