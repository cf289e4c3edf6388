/*
 * Times work, reads the processor time and memory of the calling process, and prints one row per
 * figure with its verdict against a budget. A stopwatch on the steady clock times a single call,
 * repeated runs gather such times, and their median is what the caller gets. Report and Unmeasured
 * also feed one flag for the whole process, which AnyMissed gives back, so a single missed row is
 * remembered however many follow it. The flag has no lock, so rows belong on one thread.
 */
#include "measure.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace bench {
namespace {

bool missed = false;

/// Three significant digits, without a trailing zero.
std::string Figure(double value) {
    // Digits before the decimal point: 150 has 3 and gets no decimals, 2.5 has 1 and gets two,
    // 0.0123 counts as -1 and gets four. Zero has no logarithm, so it is set apart.
    const int digits = value == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    std::string text = fmt::format("{:.{}f}", value, std::max(0, 3 - digits));
    // Only what follows a point is trimmed: "2.50" becomes "2.5" and "2.00" becomes "2", while
    // "150" keeps its zero.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

}  // namespace

void Report(std::string_view name, double measured, double budget, std::string_view unit, Goal goal,
            std::string_view note, bool besideOk) {
    // A measured NaN satisfies neither comparison, so it misses.
    const bool ok = (goal == Goal::AtMost ? measured <= budget : measured >= budget) && besideOk;
    missed = missed || !ok;
    fmt::print("{} {}{} {}{} {}{}{}\n", name, Figure(measured), unit, Figure(budget), unit, ok ? "ok" : "MISS",
               note.empty() ? "" : "  ", note);
    // Written out at once, as a row still in the buffer would be lost if a signal ended the
    // process later.
    std::fflush(stdout);
}

void Unmeasured(std::string_view name, double budget, std::string_view unit, std::string_view why) {
    missed = true;
    fmt::print("{} - {}{} MISS  not measured: {}\n", name, Figure(budget), unit, why);
    std::fflush(stdout);
}

bool AnyMissed() {
    return missed;
}

double Stopwatch::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

double TimeOf(const std::function<void()>& work) {
    const Stopwatch stopwatch;
    work();
    return stopwatch.Seconds();
}

double MedianTimeOf(int runs, const std::function<void()>& work) {
    work();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        times.push_back(TimeOf(work));
    }
    return Median(times);
}

std::vector<double> InterleavedMedians(int runs, const std::vector<std::function<double()>>& works) {
    for (const auto& work : works) {
        static_cast<void>(work());
    }
    std::vector<std::vector<double>> times(works.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t index = 0; index < works.size(); ++index) {
            times[index].push_back(works[index]());
        }
    }
    std::vector<double> medians;
    std::ranges::transform(times, std::back_inserter(medians), [](const auto& some) { return Median(some); });
    return medians;
}

double InterleavedRatio(int runs, const std::function<double()>& first, const std::function<double()>& second) {
    const std::vector<double> medians = InterleavedMedians(runs, {first, second});
    return medians[1] / medians[0];
}

void StayOn(int processor) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + 1e-6 * time.tv_usec; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ThreadCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + 1e-9 * static_cast<double>(time.tv_nsec);
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        throw std::invalid_argument("A percentile of nothing");
    }
    std::ranges::sort(values);
    // The nearest rank, counted from 1: for 15 values the median is ceil(7.5) = 8, the eighth
    // smallest. For 4 values it is the second, the lower of the middle two, not their mean. The
    // clamp lifts a fraction of 0 to rank 1.
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

double ResidentMemory() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    // Both figures are in pages, hence the page size below.
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

}  // namespace bench
