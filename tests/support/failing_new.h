// Memory that runs out on demand: operator new of the whole test program,
// replaced, fails every allocation from a chosen one on. Only the programs
// that test what the layer does when memory fails link it.
#pragma once

#include <cstddef>

// The allocations after the next `allowed` ones fail (the throwing forms
// with std::bad_alloc, the others with nullptr) until fail_nothing().
void fail_after(size_t allowed);
void fail_nothing();
// Whether an allocation failed since the last fail_after.
bool failed_any();

// Runs `call` once with the first allocation failing, then with the second,
// and so on, until a run where none failed, so that every allocation the
// call makes fails once; `check(failed)` after each run, with memory back.
// Answers the number of runs, or 0 when the call never completed without a
// failure within `most` runs.
template <class Call, class Check> size_t each_allocation_failing(Call call, Check check, size_t most = 10000)
{
    for (size_t allowed = 0; allowed < most; ++allowed) {
        fail_after(allowed);
        call();
        fail_nothing();
        const bool failed = failed_any();
        check(failed);
        if (!failed) return allowed + 1;
    }
    return 0;
}
