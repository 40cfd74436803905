// The sprite sheet: the committed file against its generator, the looks the game relies on,
// and the strict BMP reader against good and malformed input.
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/cells.h"
#include "tools/sheet_art.h"
#include "view/bmp.h"
#include "view/sprites.h"

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Dropping this many leading bytes turns a BMP file into the bare DIB form that decodeSheet also
// accepts.
constexpr std::size_t FILE_HEADER = 14;
// 14 + 40 + 16 * 4 = 118, valid only while the palette holds sixteen four-byte entries.
constexpr std::size_t PIXELS_AT = 118; // file header, info header, 16 palette entries
// 180 pixels at two per byte need 90 bytes, and BMP rows are padded to a multiple of four, which
// gives 92.
constexpr std::size_t ROW_BYTES = 92;

// The path is built from the source directory macro, so the working directory does not matter. A
// file that cannot be opened yields an empty vector instead of an error, which is why callers
// assert that the result is not empty.
Bytes committedSheet() {
    std::ifstream in(QUORVEL_SOURCE_DIR "/res/sheet.bmp", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Works down from the highest byte, shifting what it has so far: bytes 76 00 00 00 (hex) give
// 0x76, which is 118. Indexing is unchecked, so at + size must lie within b, and size may be at
// most 4.
std::uint32_t le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Overwrites size bytes in place, lowest first, and never changes the length of b. Bits above the
// given size are dropped, and negative values go in as their two's complement after a cast by the
// caller.
void putLe(Bytes& b, std::size_t at, int size, std::uint32_t v) {
    for (int i = 0; i < size; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// PALETTE_RGB keeps red first, while the file's palette stores blue first, so the two orders must
// not be mixed.
Pixel paletteColour(int index) {
    const auto& c = PALETTE_RGB[index];
    return rgb(c[0], c[1], c[2]);
}

// The coverage test depends on each rectangle being listed exactly once. A sprite left out would
// have its pixels checked as white surroundings, and one listed twice would be reported as
// overlapping itself.
std::vector<SpriteRect> allSprites() {
    std::vector<SpriteRect> all(std::begin(SPR_PIECE), std::end(SPR_PIECE));
    all.insert(all.end(), std::begin(SPR_START), std::end(SPR_START));
    all.insert(all.end(), std::begin(SPR_QUEUE_LABEL), std::end(SPR_QUEUE_LABEL));
    all.insert(all.end(), std::begin(SPR_DIGIT), std::end(SPR_DIGIT));
    all.insert(all.end(), std::begin(SPR_ITEM), std::end(SPR_ITEM));
    for (SpriteRect r : {SPR_EMPTY, SPR_BACKGROUND, SPR_LOGO, SPR_STOP, SPR_QUEUE_FRAME, SPR_FINISH,
                         SPR_SCORE_LABEL, SPR_DIGIT_BLANK, SPR_FINISH_PRESSED})
        all.push_back(r);
    return all;
}

// The comparison covers each byte, headers and padding included, so a change to the drawing code
// or to the encoder requires the sheet to be written again. The emptiness check comes first to
// tell a missing file from a stale one.
TEST(SheetFile, CommittedFileIsWhatTheGeneratorWrites) {
    const Bytes file = committedSheet();
    ASSERT_FALSE(file.empty()) << "res/sheet.bmp is missing";
    EXPECT_TRUE(file == encodeSheetBmp(makeSheetIndices()))
        << "res/sheet.bmp is stale: run quorvel-make-sheet res/sheet.bmp";
}

TEST(SheetFile, HeadersDescribeA4BitBottomUpPicture) {
    const Bytes file = encodeSheetBmp(makeSheetIndices());
    // Must be an assertion that stops the test, since the reads below index the file without
    // bounds checks. The expected length is 118 + 92 * 122 = 11342 bytes.
    ASSERT_EQ(file.size(), PIXELS_AT + ROW_BYTES * SHEET_HEIGHT);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    struct Field {
        const char* name;
        std::size_t at;
        int size;
        std::uint32_t value;
    };
    // Offsets count from the start of the file, so a field of the info header sits 14 bytes
    // further on than its offset within that header: the width, at 4, becomes 18. The two 16-bit
    // reserved words are read together as one four-byte zero.
    const Field fields[] = {
        {"bfSize", 2, 4, static_cast<std::uint32_t>(file.size())},
        {"bfReserved", 6, 4, 0},
        {"bfOffBits", 10, 4, PIXELS_AT},
        {"biSize", 14, 4, 40},
        {"biWidth", 18, 4, 180},
        {"biHeight", 22, 4, 122},
        {"biPlanes", 26, 2, 1},
        {"biBitCount", 28, 2, 4},
        {"biCompression", 30, 4, 0},
        {"biSizeImage", 34, 4, ROW_BYTES * SHEET_HEIGHT},
        {"biXPelsPerMeter", 38, 4, 2835},
        {"biYPelsPerMeter", 42, 4, 2835},
        {"biClrUsed", 46, 4, 16},
    };
    for (const Field& f : fields)
        EXPECT_EQ(le(file, f.at, f.size), f.value) << f.name;
    for (int i = 0; i < 16; ++i) {
        // The palette follows both headers at 14 + 40 = 54. Entry 15 starts at 114 and ends just
        // before PIXELS_AT.
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        EXPECT_EQ(file[at], PALETTE_RGB[i][2]) << "blue of " << i;
        EXPECT_EQ(file[at + 1], PALETTE_RGB[i][1]) << "green of " << i;
        EXPECT_EQ(file[at + 2], PALETTE_RGB[i][0]) << "red of " << i;
        EXPECT_EQ(file[at + 3], 0) << "reserved of " << i;
    }
}

TEST(SheetFile, PixelsAreStoredBottomUpHighNibbleFirst) {
    const Bytes indices = makeSheetIndices();
    const Bytes file = encodeSheetBmp(indices);
    for (int y = 0; y < SHEET_HEIGHT; ++y) {
        // The top row of the picture is the last one stored: y = 0 starts at 118 + 121 * 92 =
        // 11250, and y = 121 starts at 118.
        const std::size_t row =
            PIXELS_AT + static_cast<std::size_t>(SHEET_HEIGHT - 1 - y) * ROW_BYTES;
        for (int x = 0; x < SHEET_WIDTH; ++x) {
            const std::uint8_t pair = file[row + static_cast<std::size_t>(x / 2)];
            // An even x takes the high four bits and an odd x the low four, so a byte 0x4F holds 4
            // on the left and 15 on the right.
            const int stored = x % 2 == 0 ? pair >> 4 : pair & 0xF;
            ASSERT_EQ(stored, indices[static_cast<std::size_t>(y) * SHEET_WIDTH + x])
                << "at " << x << "," << y;
        }
        // Pixels fill bytes 0 to 89 of a row. The two bytes left over must be zero so that the
        // same drawing always encodes to the same file.
        EXPECT_EQ(file[row + 90], 0) << "padding of row " << y;
        EXPECT_EQ(file[row + 91], 0) << "padding of row " << y;
    }
}

// The colours met when crossing a pipe from wall to wall, at tile offsets 4 to 15. The list reads
// the same in both directions, so one table serves pipes and valves however they are turned.
// Entries 3 to 8, offsets 7 to 12, are the light interior.
constexpr int PROFILE[12] = {PAL_GREY,  PAL_BLACK,  PAL_GREY,   PAL_SILVER, PAL_SILVER, PAL_WHITE,
                             PAL_WHITE, PAL_SILVER, PAL_SILVER, PAL_GREY,   PAL_BLACK,  PAL_GREY};

// Tests using this fixture look at the generator's output, not at the committed file. The byte
// comparison in SheetFile is what carries their results over to res/sheet.bmp.
class SheetLook : public ::testing::Test {
  protected:
    // Coordinates are relative to the sprite's top-left corner and are not checked against its
    // size, so an x beyond the width silently reads whatever lies beside it on the sheet.
    int at(SpriteRect r, int x, int y) const {
        return sheet[static_cast<std::size_t>(r.y + y) * SHEET_WIDTH +
                     static_cast<std::size_t>(r.x + x)];
    }
    // Both corners are inclusive: (1, 1) to (18, 18) covers 18 * 18 = 324 pixels. Duplicates are
    // kept, so count(c) is the number of pixels of a colour and size() is the area.
    std::multiset<int> colours(SpriteRect r, int x0, int y0, int x1, int y1) const {
        std::multiset<int> out;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                out.insert(at(r, x, y));
        return out;
    }
    std::multiset<int> colours(SpriteRect r) const { return colours(r, 0, 0, r.w - 1, r.h - 1); }
    // Pixel (x, y) of a 20 x 20 tile turned a quarter anticlockwise `turns` times.
    static std::pair<int, int> turned(int x, int y, int turns) {
        // The pair is built from the old x and y before either is assigned; two separate
        // assignments would use an x already changed. A pixel at (10, 19) on the bottom edge goes
        // to (19, 9) on the right, then (9, 0) on top, then (0, 10) on the left.
        for (int i = 0; i < turns; ++i)
            std::tie(x, y) = std::pair{y, 19 - x};
        return {x, y};
    }

    const Bytes sheet = makeSheetIndices();
};

TEST_F(SheetLook, EverythingOutsideTheSpritesIsWhiteAndThreeColoursAreNeverUsed) {
    // One counter per sheet pixel, raised by each sprite that covers it: 0 means surroundings, 1
    // means one owner, 2 or more means an overlap.
    std::vector<int> cover(sheet.size(), 0);
    for (SpriteRect r : allSprites()) {
        // These two checks must stop the test before the loops below, which would otherwise write
        // outside the counters or wrap into the next row.
        ASSERT_LE(r.x + r.w, SHEET_WIDTH);
        ASSERT_LE(r.y + r.h, SHEET_HEIGHT);
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                ++cover[static_cast<std::size_t>(y) * SHEET_WIDTH + x];
    }
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        ASSERT_LE(cover[i], 1) << "sprites overlap at " << i % SHEET_WIDTH << ","
                               << i / SHEET_WIDTH;
        if (cover[i] == 0) {
            ASSERT_EQ(sheet[i], PAL_WHITE) << "at " << i % SHEET_WIDTH << "," << i / SHEET_WIDTH;
        }
        // Applies to pixels inside the sprites as well as outside, so it stands apart from the
        // check for white.
        ASSERT_TRUE(sheet[i] != PAL_PURPLE && sheet[i] != PAL_LIME && sheet[i] != PAL_BLUE)
            << "at " << i % SHEET_WIDTH << "," << i / SHEET_WIDTH;
    }
}

TEST_F(SheetLook, StraightPipesAndTheCrossingShowTheProfileAcross) {
    for (int along = 0; along < 20; ++along)
        for (int across = 0; across < 20; ++across) {
            // The pipe takes up offsets 4 to 15, so offset 4 maps to the first profile entry and
            // offset 15 to the last. Anything further out is teal floor.
            const int expected = across >= 4 && across <= 15 ? PROFILE[across - 4] : PAL_TEAL;
            ASSERT_EQ(at(SPR_PIECE[PIECE_VERTICAL], across, along), expected)
                << across << "," << along;
            // The same expectation with the coordinates swapped, which makes the horizontal pipe
            // the vertical one reflected in the diagonal.
            ASSERT_EQ(at(SPR_PIECE[PIECE_HORIZONTAL], along, across), expected)
                << along << "," << across;
            // The crossing: the vertical pipe whole, the horizontal one only beside it.
            const bool besideTheVertical = across < 4 || across > 15;
            // In the crossing, (2, 4) is beside the vertical pipe and within the horizontal one,
            // so it shows PROFILE[0]. (2, 2) is in neither and stays teal, and (4, 4) belongs to
            // the vertical pipe, which wins wherever the two meet.
            const bool horizontalThere = along >= 4 && along <= 15;
            if (!(besideTheVertical && horizontalThere)) {
                ASSERT_EQ(at(SPR_PIECE[PIECE_CROSS], across, along), expected)
                    << across << "," << along;
            } else {
                ASSERT_EQ(at(SPR_PIECE[PIECE_CROSS], across, along), PROFILE[along - 4])
                    << across << "," << along;
            }
        }
}

// Walks the four edge lines of each piece and compares them with PIECE_OPENINGS. Closed sides are
// checked too, so a pipe that runs out through the wrong edge fails just as a missing one does.
TEST_F(SheetLook, EachPieceIsOpenOnExactlyItsSides) {
    for (int k = 0; k < PIECE_COUNT; ++k) {
        const SpriteRect r = SPR_PIECE[k];
        for (int i = 0; i < 20; ++i) {
            const bool middle = i >= 4 && i <= 15;
            // An opening has to show the full profile at offsets 4 to 15. That shared position is
            // what makes the pipes of neighbouring tiles join without a step.
            const int opened = middle ? PROFILE[i - 4] : PAL_TEAL;
            EXPECT_EQ(at(r, i, 0), PIECE_OPENINGS[k][SIDE_TOP] ? opened : PAL_TEAL)
                << "top of " << k << " at " << i;
            EXPECT_EQ(at(r, i, 19), PIECE_OPENINGS[k][SIDE_BOTTOM] ? opened : PAL_TEAL)
                << "bottom of " << k << " at " << i;
            EXPECT_EQ(at(r, 0, i), PIECE_OPENINGS[k][SIDE_LEFT] ? opened : PAL_TEAL)
                << "left of " << k << " at " << i;
            EXPECT_EQ(at(r, 19, i), PIECE_OPENINGS[k][SIDE_RIGHT] ? opened : PAL_TEAL)
                << "right of " << k << " at " << i;
        }
    }
}

TEST_F(SheetLook, ElbowsHaveSquareCornersOnTheirOutsideCorner) {
    struct Corner {
        int piece, outsideX, outsideY;
    };
    // The outside corner lies away from both openings: a piece open at the top and right has it at
    // the lower left, (4, 15).
    const Corner corners[] = {{PIECE_TOP_RIGHT, 4, 15},
                              {PIECE_TOP_LEFT, 15, 15},
                              {PIECE_BOTTOM_RIGHT, 4, 4},
                              {PIECE_BOTTOM_LEFT, 15, 4}};
    for (const Corner& c : corners) {
        const SpriteRect r = SPR_PIECE[c.piece];
        // dx and dy step from the outside corner into the bend. For (4, 15) they are 1 and -1.
        const int dx = c.outsideX == 4 ? 1 : -1;
        const int dy = c.outsideY == 4 ? 1 : -1;
        // The outer wall runs grey, black, grey right into the corner pixel...
        EXPECT_EQ(at(r, c.outsideX, c.outsideY), PAL_GREY) << c.piece;
        // One diagonal step inwards from (4, 15) is (5, 14), in the black line of the wall; one
        // step outwards is (3, 16), already floor. A rounded corner would fail one of these
        // checks.
        EXPECT_EQ(at(r, c.outsideX + dx, c.outsideY + dy), PAL_BLACK) << c.piece;
        EXPECT_EQ(at(r, c.outsideX - dx, c.outsideY - dy), PAL_TEAL) << c.piece;
        // ...and the inner wall turns at the opposite corner of the 12 x 12 bend.
        const int innerX = c.outsideX + 11 * dx;
        // Eleven steps span a bend of twelve pixels, so (4, 15) leads to (15, 4). Here the floor
        // lies on the far side, at (16, 3), and the black line at (14, 5), back towards the
        // outside corner.
        const int innerY = c.outsideY + 11 * dy;
        EXPECT_EQ(at(r, innerX, innerY), PAL_GREY) << c.piece;
        EXPECT_EQ(at(r, innerX + dx, innerY + dy), PAL_TEAL) << c.piece;
        EXPECT_EQ(at(r, innerX - dx, innerY - dy), PAL_BLACK) << c.piece;
    }
}

// The liquid's band, pixels 7..12 across, must land on the light interior wherever it runs.
TEST_F(SheetLook, TheLiquidsPathLiesOnTheLightInterior) {
    // Both interior colours are accepted, because the band covers the silver and the white entries
    // of PROFILE.
    const auto light = [](int c) { return c == PAL_SILVER || c == PAL_WHITE; };
    for (int k = 0; k < PIECE_COUNT; ++k) {
        const SpriteRect r = SPR_PIECE[k];
        for (int side = 0; side < 4; ++side) {
            if (!PIECE_OPENINGS[k][side])
                continue;
            // From the open edge to the far side of the band's centre.
            for (int along = 0; along <= 12; ++along)
                for (int across = 7; across <= 12; ++across) {
                    // For the top and bottom the band runs along y and its width lies along x; for
                    // the left and right it is the other way round.
                    const bool vertical = side == SIDE_TOP || side == SIDE_BOTTOM;
                    if (k == PIECE_CROSS && !vertical && along >= 4)
                        continue; // hidden under the vertical pipe
                    // Distance is counted from the open edge, so from the bottom along = 0 is y =
                    // 19 and along = 12 is y = 7. Going to 12 covers the whole central square,
                    // pixels 7 to 12, from each open side.
                    const int pos = side == SIDE_TOP || side == SIDE_LEFT ? along : 19 - along;
                    const int x = vertical ? across : pos;
                    const int y = vertical ? pos : across;
                    ASSERT_TRUE(light(at(r, x, y))) << "piece " << k << " at " << x << "," << y;
                }
        }
    }
    for (int d = 0; d < 4; ++d)
        for (int y = 14; y < 20; ++y)
            for (int x = 7; x <= 12; ++x) {
                // The loops describe the stub of the valve that points down, rows 14 to 19, and
                // turning the coordinates finds the same pixels in the other three.
                const auto [tx, ty] = turned(x, y, d);
                ASSERT_TRUE(light(at(SPR_START[d], tx, ty)))
                    << "valve " << d << " at " << tx << "," << ty;
            }
}

TEST_F(SheetLook, EmptyCellIsAWellOfThreeRingsAroundATealFloor) {
    const int rings[3] = {PAL_GREY, PAL_SILVER, PAL_GREY};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The distance to the nearest edge numbers the rings from outside: (2, 10) is in ring
            // 2 and grey, (3, 10) is at 3 and already floor.
            const int ring = std::min({x, y, 19 - x, 19 - y});
            ASSERT_EQ(at(SPR_EMPTY, x, y), ring < 3 ? rings[ring] : PAL_TEAL) << x << "," << y;
        }
}

TEST_F(SheetLook, PlainTilesAndTheQueueFrame) {
    // 400 is the area of a 20 x 20 tile, so a single pixel of another colour in it brings the
    // count down to 399.
    EXPECT_EQ(colours(SPR_BACKGROUND).count(PAL_GREEN), 400u);
    EXPECT_EQ(colours(SPR_DIGIT_BLANK).count(PAL_GREEN), 16u * 22u);
    // Only ring 1 is grey. Ring 0 and everything from ring 2 inwards are black: (1, 5) is grey,
    // while (0, 5) and (2, 5) are black.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x)
            ASSERT_EQ(at(SPR_QUEUE_FRAME, x, y),
                      std::min({x, y, 25 - x, 25 - y}) == 1 ? PAL_GREY : PAL_BLACK)
                << x << "," << y;
}

TEST_F(SheetLook, ValvesAreOneDrawingTurnedWithTheBorderOpenAtTheStub) {
    // The detailed checks run on this tile alone. The loop at the end compares the other three
    // with it pixel by pixel, which extends the checks to them.
    const SpriteRect down = SPR_START[0];
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(at(down, i, 0), PAL_GREY) << i;
        EXPECT_EQ(at(down, 0, i), PAL_GREY) << i;
        EXPECT_EQ(at(down, 19, i), PAL_GREY) << i;
        // The grey border gives way to the pipe profile at offsets 4 to 15, the same place as on
        // an open piece, so that a pipe below meets the stub exactly.
        const bool stub = i >= 4 && i <= 15;
        EXPECT_EQ(at(down, i, 19), stub ? PROFILE[i - 4] : PAL_GREY) << i;
    }
    // The stub is six pixels long; the flange's black edge closes it.
    for (int y = 14; y < 20; ++y)
        for (int x = 4; x <= 15; ++x)
            EXPECT_EQ(at(down, x, y), PROFILE[x - 4]) << x << "," << y;
    for (int x = 4; x <= 15; ++x)
        EXPECT_EQ(at(down, x, 13), PAL_BLACK) << x;
    // Rows 1 to 13 are the part above the stub. The two counts are lower bounds, so small details
    // of the picture may change without breaking the test.
    const auto inside = colours(down, 1, 1, 18, 13);
    EXPECT_GE(inside.count(PAL_MAROON), 40u);
    EXPECT_GE(inside.count(PAL_SILVER), 30u);
    for (int d = 1; d < 4; ++d)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // (x, y) is a pixel of the first drawing and (tx, ty) the place it must have moved
                // to after d quarter turns.
                const auto [tx, ty] = turned(x, y, d);
                ASSERT_EQ(at(SPR_START[d], tx, ty), at(down, x, y)) << d << ": " << x << "," << y;
            }
}

TEST_F(SheetLook, StopSignIsWhiteOnRedWithBlackLettersAcrossTheMiddle) {
    // Sample points only: the corners are red even one pixel in, while the middle of each side is
    // white there, so (1, 1) is red and (10, 1) is white.
    const std::pair<int, int> red[] = {{0, 0}, {1, 1}, {18, 1}, {1, 18}, {18, 18}};
    const std::pair<int, int> white[] = {{10, 1}, {1, 10}, {18, 10}, {10, 18}, {10, 4}};
    for (auto [x, y] : red)
        EXPECT_EQ(at(SPR_STOP, x, y), PAL_RED) << x << "," << y;
    for (auto [x, y] : white)
        EXPECT_EQ(at(SPR_STOP, x, y), PAL_WHITE) << x << "," << y;
    for (int y = 0; y < 20; ++y) {
        const auto row = colours(SPR_STOP, 0, y, 19, y);
        // Rows 8 to 11 must hold at least four black pixels, and rows 0 to 6 and 13 to 19 none.
        // Rows 7 and 12 may go either way, which leaves the letters some freedom in height.
        const std::size_t black = row.count(PAL_BLACK);
        EXPECT_TRUE(y >= 7 && y <= 12 ? true : black == 0) << "row " << y;
        EXPECT_TRUE(y >= 8 && y <= 11 ? black >= 4 : true) << "row " << y;
        // The three colours must add up to the full row of 20, so a pixel of any fourth colour
        // shows as a lower sum.
        EXPECT_EQ(row.count(PAL_RED) + row.count(PAL_WHITE) + row.count(PAL_BLACK), 20u);
    }
}

// Lettering sprites: their ground, the only colours their letters use, rows that stay plain.
TEST_F(SheetLook, LetteringUsesOnlyItsColours) {
    // A plain row must be ground from end to end, and an inked row must hold at least one pixel
    // that is not ground. Rows in neither list are free.
    struct Lettering {
        const char* name;
        SpriteRect rect;
        std::set<int> ink;
        std::vector<int> plainRows;
        std::vector<int> inkedRows;
    };
    // Leaves out the two-pixel edge of the 41 x 16 button, which gives 37 x 12. With the edge
    // included, its silver and black would count as foreign colours.
    const SpriteRect finishFace{SPR_FINISH.x + 2, SPR_FINISH.y + 2, 37, 12};
    const SpriteRect pressedFace{SPR_FINISH_PRESSED.x + 2, SPR_FINISH_PRESSED.y + 2, 37, 12};
    std::vector<Lettering> all = {
        {"logo", SPR_LOGO, {PAL_CYAN}, {0, 59}, {}},
        {"Finish", finishFace, {PAL_WHITE}, {}, {}},
        {"Finish pressed", pressedFace, {PAL_WHITE}, {}, {}},
        {"Score", SPR_SCORE_LABEL, {PAL_WHITE, PAL_GREY}, {0, 18, 19}, {}},
    };
    for (int k = 0; k < 3; ++k)
        all.push_back({"label", SPR_QUEUE_LABEL[k], {PAL_YELLOW}, {0, 15}, {}});
    // Requiring ink in rows 2 and 19 and none beyond them gives the ten digits the same height and
    // baseline, so they line up side by side.
    for (int d = 0; d < 10; ++d)
        all.push_back({"digit", SPR_DIGIT[d], {PAL_WHITE}, {0, 1, 20, 21}, {2, 19}});
    for (const Lettering& l : all) {
        const auto used = colours(l.rect);
        EXPECT_GT(used.count(PAL_GREEN), 0u) << l.name;
        std::size_t inked = 0;
        for (int c : l.ink)
            inked += used.count(c);
        // Counts the ink colours together, so a lettering with two of them need not use both to
        // pass.
        EXPECT_GT(inked, 10u) << l.name;
        // Ground and ink must account for the whole area. This holds only while green is absent
        // from the ink list, or it would be counted twice.
        EXPECT_EQ(used.count(PAL_GREEN) + inked, used.size()) << l.name << " uses other colours";
        for (int y : l.plainRows)
            EXPECT_EQ(colours(l.rect, 0, y, l.rect.w - 1, y).count(PAL_GREEN),
                      static_cast<std::size_t>(l.rect.w))
                << l.name << " row " << y;
        for (int y : l.inkedRows)
            EXPECT_LT(colours(l.rect, 0, y, l.rect.w - 1, y).count(PAL_GREEN),
                      static_cast<std::size_t>(l.rect.w))
                << l.name << " row " << y;
    }
}

TEST_F(SheetLook, FinishButtonEdgesAreExchangedWhenPressed) {
    // Checks the two-pixel edges but leaves out the 2 x 2 squares at the top right and bottom
    // left, where the light and the dark edge meet and the drawing may divide them as it likes.
    const auto check = [&](SpriteRect r, int topLeft, int bottomRight, const char* name) {
        for (int x = 0; x < 39; ++x)
            for (int y : {0, 1})
                EXPECT_EQ(at(r, x, y), topLeft) << name << " top " << x << "," << y;
        for (int y = 0; y < 14; ++y)
            for (int x : {0, 1})
                EXPECT_EQ(at(r, x, y), topLeft) << name << " left " << x << "," << y;
        for (int x = 2; x < 41; ++x)
            for (int y : {14, 15})
                EXPECT_EQ(at(r, x, y), bottomRight) << name << " bottom " << x << "," << y;
        for (int y = 2; y < 16; ++y)
            for (int x : {39, 40})
                EXPECT_EQ(at(r, x, y), bottomRight) << name << " right " << x << "," << y;
    };
    check(SPR_FINISH, PAL_SILVER, PAL_BLACK, "raised");
    check(SPR_FINISH_PRESSED, PAL_BLACK, PAL_SILVER, "pressed");
    // The same face and word, the word pushed in one pixel right and down.
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 39; ++x) {
            // A moved pixel (10, 5) must equal (9, 4) of the raised button. Row 2 and column 2
            // have no source on the face and must be plain green; reading one pixel back from
            // there would pick up the raised edge.
            const bool moved = x > 2 && y > 2;
            ASSERT_EQ(at(SPR_FINISH_PRESSED, x, y),
                      moved ? at(SPR_FINISH, x - 1, y - 1) : PAL_GREEN)
                << x << "," << y;
        }
}

TEST_F(SheetLook, FinishWordKeepsItsMarginsRaisedAndPressed) {
    // Columns and rows of plain face each side of the word, on the 37 x 12 face.
    const auto margins = [&](SpriteRect r) {
        // Starts from the full size of the face, and each white pixel can only lower the values:
        // white at (5, 4) gives left 3, right 33, top 2, bottom 9. With no white at all both
        // buttons keep 37 and 12, and the comparisons by one at the end fail.
        int left = 37, right = 37, top = 12, bottom = 12;
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 39; ++x)
                if (at(r, x, y) == PAL_WHITE) {
                    left = std::min(left, x - 2);
                    right = std::min(right, 38 - x);
                    top = std::min(top, y - 2);
                    bottom = std::min(bottom, 13 - y);
                }
        return std::array<int, 4>{left, right, top, bottom};
    };
    const auto raised = margins(SPR_FINISH);
    const auto pressed = margins(SPR_FINISH_PRESSED);
    // The order is left, right, top, bottom. The pressed word needs checking as well, because its
    // move uses up one pixel of the right and bottom margins.
    for (const auto& m : {raised, pressed}) {
        EXPECT_GE(m[0], 2);
        EXPECT_GE(m[1], 2);
        EXPECT_GE(m[2], 1);
        EXPECT_GE(m[3], 1);
    }
    EXPECT_EQ(pressed[0], raised[0] + 1);
    EXPECT_EQ(pressed[2], raised[2] + 1);
}

TEST_F(SheetLook, MultiplicationSignsReadAtTheGamesSize) {
    for (const SpriteRect& r : {SPR_ITEM[3], SPR_ITEM[4]}) {
        // The sign is the black in the top-left corner: a square cross with thick strokes.
        int x0 = 20, y0 = 20, x1 = -1, y1 = -1, black = 0;
        // Starts at 1 because row 0 and column 0 are the item's own black border, which would
        // otherwise stretch the box.
        for (int y = 1; y < 9; ++y)
            for (int x = 1; x < 9; ++x)
                if (at(r, x, y) == PAL_BLACK) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                    ++black;
                }
        // With no black found the box keeps its inverted start, and the width comes out as -1 - 20
        // + 1 = -20, so this check fails as it should.
        EXPECT_GE(x1 - x0 + 1, 7);
        EXPECT_EQ(x1 - x0, y1 - y0);
        // Two strokes, each two pixels thick and as long as the box, share a 2 x 2 square where
        // they cross. A sign 7 wide needs 2 * 2 * 7 - 4 = 24 black pixels.
        EXPECT_GE(black, 2 * 2 * (x1 - x0 + 1) - 4) << "strokes two pixels thick";
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const bool ink = at(r, x, y) == PAL_BLACK;
                // x1 - (x - x0) is the column equally far from the opposite edge of the box, so
                // the comparison holds wherever the sign sits within the corner.
                ASSERT_EQ(ink, at(r, x1 - (x - x0), y) == PAL_BLACK) << "mirrored across";
                ASSERT_EQ(ink, at(r, x, y1 - (y - y0)) == PAL_BLACK) << "mirrored down";
            }
        // Clear of the figure beside it: a column of ground follows the sign.
        for (int y = y0; y <= y1 + 1; ++y)
            EXPECT_NE(at(r, x1 + 1, y), PAL_BLACK) << y;
    }
}

TEST_F(SheetLook, ItemsHaveABlackBorderAroundTheirGroundAndPicture) {
    // The picture list must not repeat the ground colour. The sum below would count it twice and
    // never match the area.
    struct Item {
        int ground;
        std::vector<int> picture;
    };
    const Item items[5] = {{PAL_OLIVE, {PAL_NAVY, PAL_SILVER, PAL_MAROON}},
                           {PAL_NAVY, {PAL_CYAN, PAL_BLACK}},
                           {PAL_MAROON, {PAL_MAGENTA, PAL_BLACK}},
                           {PAL_CYAN, {PAL_BLACK}},
                           {PAL_MAGENTA, {PAL_BLACK}}};
    for (int k = 0; k < 5; ++k) {
        const SpriteRect r = SPR_ITEM[k];
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(at(r, i, 0), PAL_BLACK) << k;
            EXPECT_EQ(at(r, i, 19), PAL_BLACK) << k;
            EXPECT_EQ(at(r, 0, i), PAL_BLACK) << k;
            EXPECT_EQ(at(r, 19, i), PAL_BLACK) << k;
        }
        // The border is left out so that its black does not count towards items whose picture uses
        // black.
        const auto inside = colours(r, 1, 1, 18, 18);
        std::size_t drawn = inside.count(items[k].ground);
        EXPECT_GT(drawn, 50u) << k;
        for (int c : items[k].picture) {
            EXPECT_GT(inside.count(c), 3u) << "item " << k << " colour " << c;
            drawn += inside.count(c);
        }
        // The inner area is 18 * 18 = 324 pixels, and the ground and the listed colours must fill
        // it completely.
        EXPECT_EQ(drawn, inside.size()) << "item " << k << " uses other colours";
    }
    // The two arrows point opposite ways: one is the other upside down.
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 19; ++x)
            ASSERT_EQ(at(SPR_ITEM[1], x, y) == PAL_CYAN, at(SPR_ITEM[2], x, 19 - y) == PAL_MAGENTA)
                << x << "," << y;
}

// Builds the picture straight from the indices and PALETTE_RGB without touching the BMP reader, so
// decodeSheet is compared with something it did not produce. Both arrays run from the top row
// down, so one running index is enough.
Canvas expectedCanvas() {
    const Bytes indices = makeSheetIndices();
    Canvas c(SHEET_WIDTH, SHEET_HEIGHT);
    for (std::size_t i = 0; i < indices.size(); ++i)
        c.pixels[i] = paletteColour(indices[i]);
    return c;
}

TEST(DecodeSheet, ReadsTheFileAndTheBareDibAlike) {
    const Bytes file = committedSheet();
    ASSERT_FALSE(file.empty());
    // Without the file header there is no stored pixel offset, so the reader has to work out where
    // the pixels start from the info header and the palette.
    const Bytes dib(file.begin() + FILE_HEADER, file.end());
    const Canvas expected = expectedCanvas();
    for (const Bytes* form : {&file, &dib}) {
        const std::optional<Canvas> got = decodeSheet(*form);
        ASSERT_TRUE(got) << (form == &file ? "file" : "bare DIB");
        EXPECT_EQ(got->width, SHEET_WIDTH);
        EXPECT_EQ(got->height, SHEET_HEIGHT);
        EXPECT_TRUE(got->pixels == expected.pixels) << (form == &file ? "file" : "bare DIB");
    }
}

TEST(DecodeSheet, AcceptsTheOtherLegalSpellings) {
    const Bytes good = encodeSheetBmp(makeSheetIndices());
    Bytes topDown = good;
    // A negative height marks a BMP as stored from the top down. The loop below has to reverse the
    // rows to match, or the decoded picture would be upside down.
    putLe(topDown, 22, 4, static_cast<std::uint32_t>(-SHEET_HEIGHT));
    for (int y = 0; y < SHEET_HEIGHT; ++y)
        std::copy_n(good.begin() +
                        static_cast<long>(PIXELS_AT + (SHEET_HEIGHT - 1 - y) * ROW_BYTES),
                    ROW_BYTES, topDown.begin() + static_cast<long>(PIXELS_AT + y * ROW_BYTES));
    Bytes zeroCounts = good;
    putLe(zeroCounts, 34, 4, 0); // image size unstated
    putLe(zeroCounts, 46, 4, 0); // palette count unstated: all 16
    Bytes gapBeforePixels = good;
    // The six filler bytes move the pixels to 124, and the offset field is set to say so. A reader
    // that assumed 118 would take the filler for pixels. The stored file size stays at its old
    // value, so the reader must accept that mismatch too.
    gapBeforePixels.insert(gapBeforePixels.begin() + PIXELS_AT, 6, 0xAA);
    putLe(gapBeforePixels, 10, 4, PIXELS_AT + 6);
    const Canvas expected = expectedCanvas();
    const std::pair<const char*, const Bytes*> variants[] = {
        {"top-down", &topDown},
        {"zero counts", &zeroCounts},
        {"gap before pixels", &gapBeforePixels}};
    for (const auto& [name, bytes] : variants) {
        const std::optional<Canvas> got = decodeSheet(*bytes);
        ASSERT_TRUE(got) << name;
        EXPECT_TRUE(got->pixels == expected.pixels) << name;
    }
}

TEST(DecodeSheet, TakesItsColoursFromTheFilesPalette) {
    Bytes file = encodeSheetBmp(makeSheetIndices());
    // The offset of the white entry in the palette. Its three bytes get different values, stored
    // as blue, green, red, so a reader that swaps channels cannot arrive at rgb(1, 2, 3).
    const std::size_t white = 54 + 4 * PAL_WHITE;
    file[white] = 3; // blue
    file[white + 1] = 2;
    file[white + 2] = 1;
    const std::optional<Canvas> got = decodeSheet(file);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->at(SHEET_WIDTH - 1, SHEET_HEIGHT - 1), rgb(1, 2, 3)); // outside every sprite
    // A second sample in another colour shows that the altered entry affects only the pixels that
    // use it.
    EXPECT_EQ(got->at(SPR_BACKGROUND.x, SPR_BACKGROUND.y), paletteColour(PAL_GREEN));
}

TEST(DecodeSheet, RefusesMalformedInput) {
    const Bytes good = encodeSheetBmp(makeSheetIndices());
    const auto truncated = [&](std::size_t n) {
        return Bytes(good.begin(), good.begin() + static_cast<long>(n));
    };
    // Changes a single field of an otherwise good file, so that a refusal can be put down to that
    // field.
    const auto patched = [&](std::size_t at, int size, std::uint32_t v) {
        Bytes b = good;
        putLe(b, at, size, v);
        return b;
    };
    // Needs at least 14 bytes of input. Patches are applied before the cut, so their offsets still
    // count from the start of the file.
    const auto bare = [](Bytes b) { return Bytes(b.begin() + FILE_HEADER, b.end()); };
    // With the size field at zero, the reader can notice the lost byte only by working out the
    // needed length from the width, height and depth.
    Bytes unstatedSize = patched(34, 4, 0);
    unstatedSize.pop_back();
    // Several cases sit just past a limit. Pixels at 119 would end at 119 + 11224 = 11343, one
    // byte beyond the 11342 present. A height of 121 would fit in the data but is refused because
    // the sheet's size is fixed. The values near 0xFFFFFFFF would wrap to small numbers if they
    // were added in 32 bits.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"magic only", truncated(2)},
        {"file header only", truncated(FILE_HEADER)},
        {"inside the info header", truncated(30)},
        {"inside the palette", truncated(100)},
        {"inside the pixels", truncated(PIXELS_AT + 5000)},
        {"last byte missing", truncated(good.size() - 1)},
        {"last byte missing, image size unstated", unstatedSize},
        {"wrong magic", patched(0, 2, 'B' | 'N' << 8)},
        {"core header", patched(14, 4, 12)},
        {"version 5 header", patched(14, 4, 124)},
        {"1 bpp", patched(28, 2, 1)},
        {"8 bpp", patched(28, 2, 8)},
        {"24 bpp", patched(28, 2, 24)},
        {"width 181", patched(18, 4, 181)},
        {"width 0", patched(18, 4, 0)},
        {"height 121", patched(22, 4, 121)},
        {"height -121", patched(22, 4, static_cast<std::uint32_t>(-121))},
        {"two planes", patched(26, 2, 2)},
        {"run-length compressed", patched(30, 4, 2)},
        {"bit fields", patched(30, 4, 3)},
        {"palette count 17", patched(46, 4, 17)},
        {"palette count 2", patched(46, 4, 2)},
        {"huge palette count", patched(46, 4, 0xFFFFFFFF)},
        {"pixels past the end", patched(10, 4, static_cast<std::uint32_t>(good.size()))},
        {"pixels one byte late", patched(10, 4, PIXELS_AT + 1)},
        {"pixels at a huge offset", patched(10, 4, 0xFFFFFFFF)},
        {"pixels over the headers", patched(10, 4, 54)},
        {"image size past the end", patched(34, 4, ROW_BYTES * SHEET_HEIGHT + 1)},
        {"huge image size", patched(34, 4, 0xFFFFFFFF)},
        {"image size too small", patched(34, 4, 100)},
        {"bare DIB truncated", bare(truncated(good.size() - 1))},
        {"bare DIB, 8 bpp", bare(patched(28, 2, 8))},
        {"bare DIB, huge palette count", bare(patched(46, 4, 0xFFFFFFFF))},
    };
    // Failures here do not stop the loop, so one run names each case that was wrongly accepted.
    for (const auto& c : cases)
        EXPECT_FALSE(decodeSheet(c.bytes)) << c.name;
}

// Each input is copied to a buffer of its exact size, so a read past its end is caught by
// the sanitizer build rather than landing in the rest of the file.
TEST(DecodeSheet, NeverReadsPastTheBuffer) {
    const Bytes good = encodeSheetBmp(makeSheetIndices());
    const Bytes dib(good.begin() + FILE_HEADER, good.end());
    // Each length short of the full one must be refused, in both forms. At n = 0 this includes an
    // empty buffer.
    for (const Bytes* form : {&good, &dib})
        for (std::size_t n = 0; n < form->size(); ++n) {
            const Bytes cut(form->begin(), form->begin() + static_cast<long>(n));
            ASSERT_FALSE(decodeSheet(cut)) << "cut at " << n;
        }
    // Any single header byte at its extremes, with the file cut right after the headers.
    for (std::size_t at = 0; at < PIXELS_AT; ++at)
        for (std::uint8_t v : {0x00, 0x7F, 0x80, 0xFF})
            for (std::size_t length : {good.size(), PIXELS_AT}) {
                // Both lengths are at least 118, so writing b[at] below stays within the copy. The
                // result is ignored because some of these inputs remain valid, such as a zero
                // written over a byte that was already zero; what counts is that the call returns
                // without a bad read.
                Bytes b(good.begin(), good.begin() + static_cast<long>(length));
                b[at] = v;
                (void)decodeSheet(b);
            }
}

} // namespace
} // namespace quorvel
