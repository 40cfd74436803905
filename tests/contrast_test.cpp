// The high-contrast look: every pair of colours that tells the game's state apart at 3:1 or
// more, and the recoloured picture telling the liquid and the cursor from the sheet's colours.
#include <cmath>
#include <set>

#include "tests/support/game_fixture.h"
#include "view/contrast.h"

namespace quorvel::testing {
namespace {

double linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Pixel p) {
    return 0.2126 * linear((p >> 16) & 0xFFu) + 0.7152 * linear((p >> 8) & 0xFFu) +
           0.0722 * linear(p & 0xFFu);
}

double contrast(Pixel a, Pixel b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Pixel hc(PaletteIndex i) {
    return highContrastColour(i);
}

struct Pair {
    const char* what;
    Pixel a, b;
};

TEST(HighContrast, EveryPairThatCarriesStateIsThreeToOne) {
    const Pair pairs[] = {
        // The liquid against every colour of the pipe it fills and runs beside.
        {"liquid, pipe's core", HIGH_CONTRAST_FLOW, hc(PAL_WHITE)},
        {"liquid, pipe's inside", HIGH_CONTRAST_FLOW, hc(PAL_SILVER)},
        {"liquid, pipe's inner wall", HIGH_CONTRAST_FLOW, hc(PAL_GREY)},
        {"liquid, wall it crosses", HIGH_CONTRAST_FLOW, hc(PAL_BLACK)},
        // A pipe and an empty well against the ground of the cells.
        {"pipe's wall, ground", hc(PAL_GREY), hc(PAL_TEAL)},
        {"pipe's outline, ground", hc(PAL_BLACK), hc(PAL_TEAL)},
        {"well's ring, floor", hc(PAL_SILVER), hc(PAL_TEAL)},
        // The cursor against every colour a cell's outer ring shows, and the background.
        {"cursor, well or valve", HIGH_CONTRAST_CURSOR, hc(PAL_GREY)},
        {"cursor, piece's ground", HIGH_CONTRAST_CURSOR, hc(PAL_TEAL)},
        {"cursor, item's border", HIGH_CONTRAST_CURSOR, hc(PAL_BLACK)},
        {"cursor, STOP", HIGH_CONTRAST_CURSOR, hc(PAL_RED)},
        {"cursor, pipe's inside", HIGH_CONTRAST_CURSOR, hc(PAL_SILVER)},
        {"cursor, pipe's core", HIGH_CONTRAST_CURSOR, hc(PAL_WHITE)},
        {"cursor, liquid", HIGH_CONTRAST_CURSOR, HIGH_CONTRAST_FLOW},
        {"cursor, background", HIGH_CONTRAST_CURSOR, hc(PAL_GREEN)},
        // Each item's picture against its ground, and its border against the cells.
        {"stopwatch, ground", hc(PAL_NAVY), hc(PAL_OLIVE)},
        {"stopwatch's hand, face", hc(PAL_MAROON), hc(PAL_SILVER)},
        {"faster arrow, ground", hc(PAL_CYAN), hc(PAL_NAVY)},
        {"slower arrow, ground", hc(PAL_MAGENTA), hc(PAL_MAROON)},
        {"x2, ground", hc(PAL_BLACK), hc(PAL_CYAN)},
        {"x1/2, ground", hc(PAL_BLACK), hc(PAL_MAGENTA)},
        {"STOP's sign, ground", hc(PAL_WHITE), hc(PAL_RED)},
        // The queue's slots and the numbers.
        {"queue frame, piece's ground", hc(PAL_BLACK), hc(PAL_TEAL)},
        {"queue label, background", hc(PAL_YELLOW), hc(PAL_GREEN)},
        {"digit, background", hc(PAL_WHITE), hc(PAL_GREEN)},
    };
    for (const Pair& pair : pairs)
        EXPECT_GE(contrast(pair.a, pair.b), 3.0) << pair.what;
}

class HighContrastPicture : public GameFixture {
  protected:
    Pixel shown(int x, int y) { return highContrastPixel(*game->backBuffer, x, y); }
};

TEST_F(HighContrastPicture, TellsTheLiquidAndTheCursorFromTheSheetsColours) {
    placeValve(2, 2, Right);
    set(3, 2, PIECE_HORIZONTAL);
    game->drawSprite(SPR_START[Right], posBoard(2, 2));
    game->drawSprite(SPR_PIECE[PIECE_HORIZONTAL], posBoard(3, 2));
    game->drawSprite(SPR_ITEM[3], posBoard(5, 2)); // x2: a cyan ground
    game->drawSprite(SPR_ITEM[4], posBoard(6, 2)); // x1/2: a magenta ground
    game->countdown = -1;
    steps(16);
    game->moveCursor(host, 5, 2); // from (0, 0) to the x2 item
    const Point pipe = posBoard(3, 2), doubling = posBoard(5, 2), halving = posBoard(6, 2);
    ASSERT_EQ(pixel(pipe.x + 5, pipe.y + 10), FLOW_COLOUR);
    EXPECT_EQ(shown(pipe.x + 5, pipe.y + 10), HIGH_CONTRAST_FLOW);
    EXPECT_EQ(shown(pipe.x + 5, pipe.y + 6), hc(PAL_GREY));
    EXPECT_EQ(shown(doubling.x + 10, doubling.y + 3), hc(PAL_CYAN));
    EXPECT_EQ(shown(doubling.x, doubling.y + 10), HIGH_CONTRAST_CURSOR);
    EXPECT_EQ(shown(halving.x + 10, halving.y + 3), hc(PAL_MAGENTA));
    // The logo's cyan beside the board is the sheet's.
    EXPECT_EQ(shown(POS_LOGO.x + 1, POS_LOGO.y + 1), hc(PAL_GREEN));

    // Every pixel is one of the second palette's, or the liquid's or the cursor's.
    std::set<Pixel> allowed{HIGH_CONTRAST_FLOW, HIGH_CONTRAST_CURSOR};
    for (int i = 0; i < 16; ++i)
        allowed.insert(hc(static_cast<PaletteIndex>(i)));
    for (int y = 0; y < game->backBuffer->height; ++y)
        for (int x = 0; x < game->backBuffer->width; ++x)
            ASSERT_TRUE(allowed.count(shown(x, y))) << x << "," << y;
}

TEST_F(HighContrastPicture, ThePausePanelsLogoIsNoLiquid) {
    game->countdown = -1;
    game->startTimer(host, 100);
    ASSERT_TRUE(game->pause(host));
    const Canvas& panel = *game->backBuffer;
    int cyan = 0;
    for (int y = 0; y < panel.height; ++y)
        for (int x = 0; x < panel.width; ++x)
            if (panel.at(x, y) == paletteColour(PAL_CYAN)) {
                ++cyan;
                ASSERT_EQ(shown(x, y), hc(PAL_CYAN)) << x << "," << y;
            }
    EXPECT_GT(cyan, 0);
}

TEST_F(HighContrastPicture, ShowsTouchedRowsAndAllRowsAfterAChangeOfLook) {
    ShownPicture look;
    Canvas& picture = *game->backBuffer;
    EXPECT_EQ(&look.shown(picture), &picture);

    look.setHighContrast(true);
    picture.clearTouched();
    const Canvas* shownAll = &look.shown(picture);
    EXPECT_NE(shownAll, &picture);
    EXPECT_TRUE(shownAll->touched(0) && shownAll->touched(picture.height - 1));
    EXPECT_EQ(shownAll->at(0, 0), hc(PAL_GREEN));

    picture.at(1, 3) = paletteColour(PAL_WHITE);
    picture.touchRows(3, 4);
    const Canvas& shownRow = look.shown(picture);
    EXPECT_FALSE(shownRow.touched(0));
    EXPECT_TRUE(shownRow.touched(3));
    EXPECT_EQ(shownRow.at(1, 3), hc(PAL_WHITE));

    // Back to the specified look: every row once more, in the game's own colours.
    look.setHighContrast(false);
    picture.clearTouched();
    const Canvas& plain = look.shown(picture);
    EXPECT_TRUE(plain.touched(0));
    EXPECT_EQ(plain.pixels, picture.pixels);
    EXPECT_EQ(&look.shown(picture), &picture);
}

} // namespace
} // namespace quorvel::testing
