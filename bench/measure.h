#pragma once

#include <chrono>
#include <functional>
#include <string_view>
#include <vector>

/// What every row of `make bench` shares: clocks, figures and the line that it prints.
namespace bench {

enum class Goal { AtMost, AtLeast };

/// Prints `name measured budget ok`, or `MISS` in place of `ok`. A unit follows both figures.
void Report(std::string_view name, double measured, double budget, std::string_view unit, Goal goal = Goal::AtMost);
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

/// Of this process, in bytes.
[[nodiscard]] double ResidentMemory();

}  // namespace bench
