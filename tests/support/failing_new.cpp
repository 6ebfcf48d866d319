/*
 * Puts the program's operator new on malloc, behind a countdown that fail_after arms and each
 * allocation spends. The plain and nothrow forms share that one countdown.
 */
#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace {

// One thread runs the tests that arm it.
bool armed = false;
size_t left = 0;
bool failed = false;

void *allocate(size_t size)
{
    if (armed) {
        // After fail_after(2), two allocations bring left to 0 and the third fails; left stays 0,
        // so later ones fail too.
        if (left == 0) {
            failed = true;
            return nullptr;
        }
        --left;
    }
    // malloc(0) may return null, which the callers would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void *allocate_or_throw(size_t size)
{
    void *p = allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

} // namespace

void fail_after(size_t allowed)
{
    left = allowed;
    failed = false;
    armed = true;
}

// Leaves failed as it is, so failed_any can still be asked after disarming.
void fail_nothing() { armed = false; }

bool failed_any() { return failed; }

void *operator new(size_t size) { return allocate_or_throw(size); }
void *operator new[](size_t size) { return allocate_or_throw(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }
void operator delete[](void *p, size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
