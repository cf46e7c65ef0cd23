// Timing, medians and resident memory for the benchmark: what every measurement shares.
#pragma once

#include <chrono>
#include <vector>

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to);

double median(std::vector<double> values);

// The longest gap between consecutive moments, the ends of the span included.
double longestGap(Clock::time_point from, const std::vector<Clock::time_point>& moments,
                  Clock::time_point to);

// A line of /proc/self/status such as "VmRSS:  1234 kB", in kB; -1 when it cannot be read.
long statusKilobytes(const char* key);

// Resets VmHWM to the current VmRSS; not every kernel or container allows it.
bool resetPeakMemory();

// Prints one figure as "name: value" with three decimals, the form the README's table is made from.
void figure(const char* name, double value);
