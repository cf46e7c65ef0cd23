// The one clipper of a line to a rectangle, for every surface that draws lines in pixels.
#pragma once

// Liang-Barsky clipping of the segment (x0, y0)-(x1, y1) to [left, right] x [top, bottom], in
// place; false when nothing is left. Exact where it matters: a segment wholly beyond one edge is
// refused before any ratio is formed, the cuts are counted from the nearer end, and a clipped end
// lies exactly on its edge, so that an end far beyond the doubles a float holds does not bend it.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom);
