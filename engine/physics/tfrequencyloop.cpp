#include "physics/tfrequencyloop.h"

#include "physics/trunnotes.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace trem3 {

namespace {

// Indices computed between two merges of their notes: bounds the notes kept at once for runs of
// millions of frequencies.
constexpr int BlockSize = 4096;

void RunBlock(int first, int count, int threads,
              const std::function<void(int index, TRunNotes &notes)> &compute, TRunNotes &notes)
{
    std::vector<TRunNotes> own(static_cast<size_t>(count));
    std::vector<std::exception_ptr> errors(static_cast<size_t>(count));
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                compute(first + i, own[size_t(i)]);
            } catch (...) {
                errors[size_t(i)] = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min(threads, count); ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &thread : pool)
        thread.join();
    for (const std::exception_ptr &error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
    for (const TRunNotes &n : own)
        notes.Append(n);
}

} // namespace

void ForEachFrequency(int count, int threads,
                      const std::function<void(int index, TRunNotes &notes)> &compute,
                      TRunNotes &notes)
{
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int first = 0; first < count; first += BlockSize)
        RunBlock(first, std::min(BlockSize, count - first), threads, compute, notes);
}

} // namespace trem3
