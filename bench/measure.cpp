/*
 * Supplies the arithmetic on times and the readings from Linux's /proc behind the printed figures.
 */
#include "measure.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Works on its own copy, so the caller's order survives the sort. Needs at least one value; 1, 2,
// 3 and 10 give 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double longestGap(Clock::time_point from, const std::vector<Clock::time_point>& moments,
                  Clock::time_point to) {
    double longest = 0;
    Clock::time_point previous = from;
    for (const Clock::time_point moment : moments) {
        longest = std::max(longest, msBetween(previous, moment));
        previous = moment;
    }
    return std::max(longest, msBetween(previous, to));
}

long statusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ':';
    // stol skips the blanks after the colon and stops at the unit.
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

bool resetPeakMemory() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    // Closing flushes the buffered write, so a refusal by the kernel shows in good().
    clearRefs.close();
    // The peak is read back as well, with 64 kB of slack.
    return clearRefs.good() && statusKilobytes("VmHWM") <= statusKilobytes("VmRSS") + 64;
}

void figure(const char* name, double value) {
    std::printf("%s: %.3f\n", name, value);
}
