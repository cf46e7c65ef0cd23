// The program's own world-to-pixel mapping for the end-to-end harness, so that its tests place and
// read points exactly as pic1 does. Usage: velocity-world-mapping X1 Y1 X2 Y2 WIDTH HEIGHT
#include "runtime/worldmapping.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

// One question a line on stdin, one answer a line on stdout, flushed at once:
//   pixel X Y    -> the device pixel "PX PY" that world point lands on, or "outside"
//   world PX PY  -> the world point "X Y" at the centre of that device pixel, to 17 digits
int main(int argc, char* argv[]) {
    if (argc != 7) {
        std::cerr << "usage: velocity-world-mapping X1 Y1 X2 Y2 WIDTH HEIGHT\n";
        return 2;
    }
    const auto number = [&](int i) { return std::strtod(argv[i], nullptr); };
    const QSize area(std::atoi(argv[5]), std::atoi(argv[6]));
    const WorldMapping mapping(number(1), number(2), number(3), number(4), area);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string question;
        double a = 0, b = 0;
        words >> question >> a >> b;
        if (question == "pixel") {
            if (const std::optional<QPoint> pixel = mapping.pixelOf(a, b, area))
                std::printf("%d %d\n", pixel->x(), pixel->y());
            else
                std::printf("outside\n");
        } else if (question == "world") {
            std::printf("%.17g %.17g\n", mapping.worldX(a), mapping.worldY(b));
        } else {
            std::printf("unknown question\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
