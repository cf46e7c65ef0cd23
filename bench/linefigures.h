// The velocity line on pic1 by how many pixels it sets and how many points it counts, beside the
// cost of setting those pixels once each, and beside the loop of single points it replaced.
#pragma once

#include <cstdint>

class PictureBox;

struct LineFigures {
    double tMax = 0;
    std::uint64_t points = 0; // passes of its counted loop
    int pixels = 0;           // pixels it leaves red on a white area
    double ms = 0;            // PlotVelocity, median of its runs
    double limitMs = 0;       // those pixels written once each into an image, nothing else
    double pointwiseMs = -1;  // the loop of single points, where measured (-1: too long to run)
};

// The diagonal v = t from 0 to tMax in the window (-1, tMax)-(tMax, -1), drawn `runs` times on a
// cleared pic1 after one warm-up; `pointwiseRuns` times the same with a PSet and a DoEvents for
// every point, as the line was drawn before.
LineFigures measureLine(PictureBox& pic1, double tMax, int runs, int pointwiseRuns);
