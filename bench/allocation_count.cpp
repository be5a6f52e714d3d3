/*
 * Replaces the global operator new and delete so that each request bumps one counter before it
 * reaches malloc, and each delete form goes to free. The counter includes failed requests and is
 * not lowered by frees, so callers compare two readings.
 */
#include "allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

uint64_t allocations = 0;

void* allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which operator new would take for a failure, so zero becomes one
    // byte.
    return std::malloc(size ? size : 1);
}

}  // namespace

uint64_t bench_allocations() { return allocations; }

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
