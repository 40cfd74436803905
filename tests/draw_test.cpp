// The drawing primitives at the canvas's edges.
#include <gtest/gtest.h>

#include "view/draw.h"

namespace quorvel {
namespace {

// A pixel on the last column or row is drawn; one a step past either edge is not, and
// never lands on the next row.
TEST(PlotPixel, ClipsAtEachEdge) {
    const Pixel black = rgb(0, 0, 0), white = rgb(255, 255, 255);
    Canvas canvas(4, 3, black);
    for (const auto& [x, y] :
         {std::pair{-1L, 0L}, {0L, -1L}, {4L, 0L}, {4L, 1L}, {0L, 3L}, {4L, 3L}, {100000L, 0L}})
        plotPixel(canvas, x, y, white);
    EXPECT_EQ(std::count(canvas.pixels.begin(), canvas.pixels.end(), white), 0);
    plotPixel(canvas, 3, 2, white);
    plotPixel(canvas, 0, 0, white);
    EXPECT_EQ(canvas.at(3, 2), white);
    EXPECT_EQ(canvas.at(0, 0), white);
    EXPECT_EQ(std::count(canvas.pixels.begin(), canvas.pixels.end(), white), 2);
}

} // namespace
} // namespace quorvel
