/*
 * Turns a name such as "rect:6:4" into a list of hex tiles. Shape splits off the kind, has Numbers
 * read the sizes and runs the loop for that kind; an unknown kind or a wrong count of sizes
 * matches no branch and leaves the list empty.
 */
#include "brenvik/ponds/PondShapes.h"

#include "brenvik/rules/HexGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace Brenvik {

namespace {

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last part has no colon after it, so the failed find is cut back to the end of the
        // text.
        const std::size_t end = std::min(text.find(':', start), text.size());
        const std::string part = text.substr(start, end - start);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) {
            return {};
        }
        numbers.push_back(std::atoi(part.c_str()));
        start = end + 1;
    }
    return numbers;
}

} // namespace

int PondShapes::HexDistance(GridCoord a, GridCoord b) {
    return static_cast<int>(HexGeometry::Distance(a, b));
}

std::vector<GridCoord> PondShapes::Shape(const std::string& name) {
    const auto colon = name.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    const std::string kind = name.substr(0, colon);
    const auto n = Numbers(name.substr(colon + 1));
    std::vector<GridCoord> tiles;
    // Row by row (lowest y first): generated levels list their pawns in this order. The shared
    // hexagon builder goes column by column, so "hex" keeps its own loop.
    if (kind == "hex" && n.size() == 1) {
        const int r = n[0];
        for (int y = -r; y <= r; ++y) {
            for (int x = -r; x <= r; ++x) {
                // The limit on x + y trims two corners of the square: "hex:2" keeps rows of 3, 4,
                // 5, 4 and 3 tiles.
                if (std::abs(x + y) <= r) {
                    tiles.push_back({x, y});
                }
            }
        }
    } else if (kind == "rect" && n.size() == 2) {
        for (int y = 0; y < n[1]; ++y) {
            for (int x = 0; x < n[0]; ++x) {
                // Rows move left by 0, 1, 1, 2 and so on, which offsets the slant of the axes.
                tiles.push_back({x - (y + 1) / 2, y - n[1] / 2});
            }
        }
    } else if (kind == "para" && n.size() == 2) {
        for (int y = 0; y < n[1]; ++y) {
            for (int x = 0; x < n[0]; ++x) {
                tiles.push_back({x - n[0] / 2, y - n[1] / 2});
            }
        }
    } else if (kind == "tri" && n.size() == 1) {
        for (int y = 0; y < n[0]; ++y) {
            for (int x = 0; x < n[0] - y; ++x) {
                tiles.push_back({x - n[0] / 3, y - n[0] / 3});
            }
        }
    }
    return tiles;
}

} // namespace Brenvik
