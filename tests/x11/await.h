// Waiting for what the program shows: a condition is checked again and
// again until it holds. The bound only keeps a broken program from holding
// the tests up; a loaded machine stays far below it.
#pragma once

#include <chrono>
#include <thread>

inline constexpr auto GENEROUS = std::chrono::seconds(60);

// True as soon as ready() answers true; false when it never did in time.
template <typename Ready> bool await(Ready ready, std::chrono::milliseconds limit = GENEROUS)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
