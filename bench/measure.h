#pragma once

#include <chrono>
#include <functional>
#include <string_view>
#include <vector>

/// What every row of `make bench` shares: clocks, figures and the line that it prints.
namespace bench {

enum class Goal { AtMost, AtLeast };

/// Prints `name measured budget ok`, or `MISS` in place of `ok`. A unit follows both figures, and the note, a figure
/// to read the line by, follows the verdict. A line whose note holds a figure with a budget of its own misses when
/// that figure does (`besideOk` false).
void Report(std::string_view name, double measured, double budget, std::string_view unit, Goal goal = Goal::AtMost,
            std::string_view note = {}, bool besideOk = true);
/// A line that could not be measured here: it says why, and misses.
void Unmeasured(std::string_view name, double budget, std::string_view unit, std::string_view why);
/// Whether a row of this process has missed its budget.
[[nodiscard]] bool AnyMissed();

/// Real seconds since it was made.
class Stopwatch {
public:
    [[nodiscard]] double Seconds() const;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

/// Real seconds.
[[nodiscard]] double TimeOf(const std::function<void()>& work);
/// Of so many runs after one that warms the caches.
[[nodiscard]] double MedianTimeOf(int runs, const std::function<void()>& work);

[[nodiscard]] double Percentile(std::vector<double> values, double fraction);
[[nodiscard]] double Median(std::vector<double> values);

/// Each piece of work, which gives its own time, so many times, taking turns (A B A B ...) after one of each that
/// warms the caches, so that what else the machine does falls on all alike. The median of each.
[[nodiscard]] std::vector<double> InterleavedMedians(int runs, const std::vector<std::function<double()>>& works);
/// The median of the second over the median of the first, taking turns.
[[nodiscard]] double InterleavedRatio(int runs, const std::function<double()>& first,
                                      const std::function<double()>& second);

/// User and system time of the whole process, every thread of it, in seconds.
[[nodiscard]] double ProcessCpuSeconds();
/// Of the calling thread alone.
[[nodiscard]] double ThreadCpuSeconds();

/// Keeps the calling thread, and the threads that it starts from then on, on one processor, as a machine's processors
/// can run alike work at speeds far apart, each at its own.
void StayOn(int processor);

/// Of this process, in bytes.
[[nodiscard]] double ResidentMemory();
/// What the C library has handed out and not had back, in bytes: from its heaps and mapped on its own alike.
[[nodiscard]] double HeapInUse();

}  // namespace bench
