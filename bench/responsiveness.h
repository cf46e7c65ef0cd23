// How the window stays usable during one long drawing: the turns of the event loop, a click
// posted meanwhile, pic1's repaints and the growth of resident memory.
#pragma once

class PictureBox;
class QPushButton;

struct Responsiveness {
    double drawingMs = 0;
    double maxEventGapMs = 0;
    double clickLatencyMs = 0; // from posting the click to its button's released()
    bool clickRan = false;
    bool clickNested = false; // whether the click ran inside the drawing
    int repaints = 0;
    double maxRepaintGapMs = 0;
    double rssGrowthMb = 0;
    bool peakFromKernel = false; // VmHWM could be reset; otherwise VmRSS was sampled
};

// Clears pic1 with `clear`, then clicks `draw` while a probe timer counts the turns of the event
// loop, a thread posts a click on `nested` about half-way through (the drawing is expected to
// take expectedMs) and samples the resident memory, and pic1's repaints are logged.
Responsiveness measureResponsiveness(QPushButton& clear, QPushButton& draw, QPushButton& nested,
                                     PictureBox& pic1, double expectedMs);
