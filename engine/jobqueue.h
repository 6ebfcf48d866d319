// The queue from the window thread to the workers: one thread puts, many
// take, and no lock. Each slot keeps whose turn it is. A worker that finds
// the queue empty looks again for a while before it sleeps. A sleeper is
// woken only when jobs pile up, or when the one who puts waits for one:
// handing over a small file then costs no wake-up, which costs more than
// reading it, and idle workers cost little.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>

// How long a thread with nothing to do looks again before it sleeps.
constexpr auto LOOK_FOR = std::chrono::microseconds(50);

// A moment between two looks.
inline void spin_pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

template <class Job> class JobQueue {
public:
    static constexpr size_t SIZE = 4096;

    JobQueue()
    {
        for (size_t k = 0; k < SIZE; ++k)
            slots_[k].turn.store(k);
    }

    // By the one thread that puts; false when the queue is full.
    bool put(std::shared_ptr<Job> job)
    {
        const size_t at = tail_;
        Slot &slot = slots_[at % SIZE];
        if (slot.turn.load() != at) return false;
        slot.job = std::move(job);
        slot.turn.store(at + 1);
        tail_ = at + 1;
        constexpr size_t PILED_UP = 8;
        if (at + 1 - head_.load() >= PILED_UP) wake_one();
        return true;
    }

    // The one who puts waits for a job: someone must be at work on the queue.
    void nudge()
    {
        if (lookers_.load() == 0 && tail_ != head_.load()) wake_one();
    }

    // The next job, waiting for one as long as it takes.
    std::shared_ptr<Job> take()
    {
        for (;;) {
            if (auto job = try_take()) return job;
            lookers_.fetch_add(1);
            if (auto job = look_a_while()) {
                lookers_.fetch_sub(1);
                // More is waiting: someone else looks now.
                if (lookers_.load() == 0 && tail_seen() != head_.load()) wake_one();
                return job;
            }
            lookers_.fetch_sub(1);
            const unsigned seen = epoch_.load();
            sleepers_.fetch_add(1);
            auto job = try_take();
            if (!job) epoch_.wait(seen);
            sleepers_.fetch_sub(1);
            if (job) return job;
        }
    }

private:
    struct Slot {
        std::atomic<size_t> turn;
        std::shared_ptr<Job> job;
    };

    // The tail as the workers see it: the turn of the slot at the head says
    // whether anything lies there.
    size_t tail_seen()
    {
        const size_t at = head_.load();
        return slots_[at % SIZE].turn.load() == at + 1 ? at + 1 : at;
    }

    void wake_one()
    {
        if (sleepers_.load() == 0) return;
        epoch_.fetch_add(1);
        epoch_.notify_one();
    }

    std::shared_ptr<Job> look_a_while()
    {
        using Clock = std::chrono::steady_clock;
        const auto since = Clock::now();
        for (unsigned looks = 1;; ++looks) {
            if (auto job = try_take()) return job;
            if (looks % 64 == 0 && Clock::now() - since > LOOK_FOR) return nullptr;
            spin_pause();
        }
    }

    std::shared_ptr<Job> try_take()
    {
        size_t at = head_.load(std::memory_order_relaxed);
        for (;;) {
            Slot &slot = slots_[at % SIZE];
            const size_t turn = slot.turn.load();
            if (turn == at + 1) {
                if (head_.compare_exchange_weak(at, at + 1, std::memory_order_relaxed)) {
                    std::shared_ptr<Job> job = std::move(slot.job);
                    slot.turn.store(at + SIZE);
                    return job;
                }
            } else if (turn < at + 1) {
                return nullptr; // nothing put there yet
            } else {
                at = head_.load(std::memory_order_relaxed);
            }
        }
    }

    Slot slots_[SIZE];
    alignas(64) size_t tail_ = 0; // the putting thread's alone
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<unsigned> epoch_{0};
    std::atomic<unsigned> sleepers_{0};
    std::atomic<unsigned> lookers_{0};
};
