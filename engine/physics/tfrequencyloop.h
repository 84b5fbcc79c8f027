#pragma once

#include <functional>

namespace trem3 {

class TRunNotes;

// Runs compute(i, notes) for every i in [0, count) on `threads` threads (0: one per core).
// Frequencies are independent, so each index is computed once, on any thread, with notes of
// its own; those are added to `notes` in index order afterwards, so results and notes are the
// same as those of a loop on one thread. An exception thrown by compute stops the loop and is
// raised again here (the one of the lowest index that threw).
void ForEachFrequency(int count, int threads,
                      const std::function<void(int index, TRunNotes &notes)> &compute,
                      TRunNotes &notes);

} // namespace trem3
