// Draws every sprite of the sheet from hand-made bitmaps and writes the sheet as a BMP file.
#include "tools/sheet_art.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "game/cells.h"
#include "view/sprites.h"

namespace quorvel {
namespace {

using Indices = std::vector<std::uint8_t>;
using Colour = std::uint8_t;

// Drawing inside one sprite's rectangle, in the sprite's own coordinates.
class Tile {
  public:
    // Keeps a reference to the sheet, not a copy: set() changes the sheet itself, and the sheet
    // must outlive the tile.
    Tile(Indices& sheet, SpriteRect rect) : sheet_(sheet), rect_(rect) {}

    int width() const { return rect_.w; }
    int height() const { return rect_.h; }

    Colour get(int x, int y) const { return sheet_[index(x, y)]; }
    void set(int x, int y, Colour c) { sheet_[index(x, y)] = c; }
    // The ranges are half open, so a width or height of zero or less paints nothing.
    void fill(int x, int y, int w, int h, Colour c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                set(i, j, c);
    }
    void fill(Colour c) { fill(0, 0, rect_.w, rect_.h, c); }
    // Covers the outermost ring, one pixel thick; the corners are painted twice in the same
    // colour.
    void border(Colour c) {
        fill(0, 0, rect_.w, 1, c);
        fill(0, rect_.h - 1, rect_.w, 1, c);
        fill(0, 0, 1, rect_.h, c);
        fill(rect_.w - 1, 0, 1, rect_.h, c);
    }

  private:
    // Turns sprite coordinates into an offset in the row-major sheet. The assert is gone when
    // NDEBUG is defined, and an x one past the right edge would then address the next sheet
    // column, outside this sprite, so callers must keep to the rectangle.
    std::size_t index(int x, int y) const {
        // Every sprite is drawn wholly inside its own rectangle.
        assert(x >= 0 && y >= 0 && x < rect_.w && y < rect_.h);
        return static_cast<std::size_t>(rect_.y + y) * SHEET_WIDTH +
               static_cast<std::size_t>(rect_.x + x);
    }

    Indices& sheet_;
    SpriteRect rect_;
};

// A hand-drawn bitmap: '#' is ink, '+' the edge colour, anything else leaves the ground.
// `top` lowers a glyph inside its line, so small letters share one baseline with capitals.
struct Glyph {
    int top;
    std::vector<std::string_view> rows;

    // The first row speaks for the whole glyph when words are laid out, so a glyph needs at least
    // one row, and its rows should be equally long.
    int width() const { return static_cast<int>(rows.front().size()); }
};

// Ground characters are skipped rather than painted, so whatever the tile held there shows
// through; callers fill the ground first.
void stamp(Tile& t, int x, int y, const Glyph& g, Colour ink, Colour edge) {
    for (int j = 0; j < static_cast<int>(g.rows.size()); ++j)
        for (int i = 0; i < static_cast<int>(g.rows[j].size()); ++i) {
            const char c = g.rows[j][i];
            if (c == '#')
                t.set(x + i, y + g.top + j, ink);
            else if (c == '+')
                t.set(x + i, y + g.top + j, edge);
        }
}

// For glyphs in one colour: a '+' comes out the same as a '#'.
void stamp(Tile& t, int x, int y, const Glyph& g, Colour ink) {
    stamp(t, x, y, g, ink, ink);
}

// Lays glyphs side by side from (x, y); returns the x just past the last one.
int write(Tile& t, int x, int y, std::initializer_list<const Glyph*> word, int gap, Colour ink,
          Colour edge) {
    for (const Glyph* g : word) {
        stamp(t, x, y, *g, ink, edge);
        x += g->width() + gap;
    }
    // The loop adds a gap after the last glyph too, which is taken off here. Four glyphs 3 wide
    // from x = 3 with gap 1 fill columns 3..17, and the result is 18.
    return x - gap;
}

int wordWidth(std::initializer_list<const Glyph*> word, int gap) {
    // Starting at minus one gap leaves gaps only between glyphs. The score word has widths 10, 9,
    // 10, 7 and 10, so with gap 2 it takes 46 + 8 = 54 pixels. An empty word would give -gap.
    int w = -gap;
    for (const Glyph* g : word)
        w += g->width() + gap;
    return w;
}

// A shape filled with one colour inside a one-pixel line of another, all eight
// neighbours counted so diagonal edges stay closed.
void stampOutlined(Tile& t, int x, int y, const Glyph& g, Colour fill, Colour line) {
    const int h = static_cast<int>(g.rows.size());
    // Positions outside the bitmap count as ground, which lets the loops below look one pixel past
    // each side without reading out of range.
    const auto inked = [&](int i, int j) {
        return j >= 0 && j < h && i >= 0 && i < static_cast<int>(g.rows[j].size()) &&
               g.rows[j][i] == '#';
    };
    // The line may lie one pixel outside the bitmap, hence the range from -1 to h and to the
    // width. A pixel is set only where it touches ink, so a glyph with blank outer columns, such
    // as VALVE_HANDLE, can stand at x = 0 without leaving the tile.
    for (int j = -1; j <= h; ++j)
        for (int i = -1; i <= g.width(); ++i) {
            if (inked(i, j))
                continue;
            bool touches = false;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di)
                    touches = touches || inked(i + di, j + dj);
            if (touches)
                t.set(x + i, y + g.top + j, line);
        }
    stamp(t, x, y, g, fill);
}

// Across a pipe: two dark walls around a light interior whose middle is white. The
// liquid's band, pixels 7..12, is exactly the silver-white-silver part.
constexpr int PIPE_FIRST = 4;
constexpr int PIPE_WIDTH = 12;
// Reads the same from both ends, and must stay so: straight pipes count from the left or top,
// elbows from their outside walls, and the walls and highlights meet at tile edges only because
// both directions give the same colours.
constexpr Colour PIPE_PROFILE[PIPE_WIDTH] = {PAL_GREY,   PAL_BLACK, PAL_GREY,  PAL_SILVER,
                                             PAL_SILVER, PAL_WHITE, PAL_WHITE, PAL_SILVER,
                                             PAL_SILVER, PAL_GREY,  PAL_BLACK, PAL_GREY};
constexpr int PIPE_LAST = PIPE_FIRST + PIPE_WIDTH - 1;

// Where each elbow's outside walls lie: on the right rather than the left, at the
// bottom rather than the top.
struct ElbowOutside {
    bool right, bottom;
};
// Indexed by k - PIECE_TOP_RIGHT, so the four elbow constants must be consecutive and in this
// order.
constexpr ElbowOutside ELBOW_OUTSIDE[4] = {
    {false, true},  // PIECE_TOP_RIGHT: outside corner bottom left
    {true, true},   // PIECE_TOP_LEFT: bottom right
    {false, false}, // PIECE_BOTTOM_RIGHT: top left
    {true, false},  // PIECE_BOTTOM_LEFT: top right
};

// The position across the pipe (0..11) of piece k's pixel (x, y), or -1 on the ground.
int acrossPipe(int k, int x, int y) {
    // Maps 4..15 to 0..11 and gives -1 on either side of the pipe.
    const auto along = [](int v) {
        return v >= PIPE_FIRST && v <= PIPE_LAST ? v - PIPE_FIRST : -1;
    };
    switch (k) {
    case PIECE_VERTICAL:
        return along(x);
    case PIECE_HORIZONTAL:
        return along(y);
    // The horizontal pipe shows only where the vertical one is absent, in columns 0..3 and 16..19.
    case PIECE_CROSS: // the vertical pipe lies on top
        return along(x) >= 0 ? along(x) : along(y);
    default: {
        // Distances from the two outside walls; the lesser one gives square corners.
        const ElbowOutside o = ELBOW_OUTSIDE[k - PIECE_TOP_RIGHT];
        const int a = o.right ? PIPE_LAST - x : x - PIPE_FIRST;
        const int b = o.bottom ? PIPE_LAST - y : y - PIPE_FIRST;
        const int t = std::min(a, b);
        // A negative distance lies beyond an outside wall, and a lesser distance of 12 or more
        // lies in the notch of the inside corner; both are ground. For PIECE_TOP_RIGHT at (10, 2),
        // a = 6 and b = 13, so t = 6, a white pixel. At (19, 0) both are 15, which is ground.
        return a >= 0 && b >= 0 && t < PIPE_WIDTH ? t : -1;
    }
    }
}

// Sets all 400 pixels of each piece, teal ground included, so nothing has to be filled beforehand.
// SPR_PIECE is indexed by the same piece number that acrossPipe() switches on.
void drawPieces(Indices& sheet) {
    for (int k = 0; k < PIECE_COUNT; ++k) {
        Tile t(sheet, SPR_PIECE[k]);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int across = acrossPipe(k, x, y);
                t.set(x, y, across < 0 ? Colour{PAL_TEAL} : PIPE_PROFILE[across]);
            }
    }
}

void drawEmptyAndBackground(Indices& sheet) {
    constexpr Colour RINGS[3] = {PAL_GREY, PAL_SILVER, PAL_GREY};
    Tile t(sheet, SPR_EMPTY);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Distance to the nearest edge: 0, 1 and 2 pick the grey, silver and grey rings, and
            // the 14 by 14 middle is teal. At (2, 10) the least of 2, 10, 17 and 9 is 2, so the
            // inner grey ring.
            const int ring = std::min({x, y, 19 - x, 19 - y});
            t.set(x, y, ring < 3 ? RINGS[ring] : Colour{PAL_TEAL});
        }
    Tile(sheet, SPR_BACKGROUND).fill(PAL_GREEN);
}

// The valve with its outlet down; the other three are this drawing turned.
const Glyph VALVE_HANDLE{2,
                         {
                             "..##............##..",
                             "..###..........###..",
                             "..####..####..####..",
                             "...##############...",
                             ".....##########.....",
                             ".......######.......",
                         }};

// Works from back to front, each step painting over the one before, so the order of the calls
// matters. The handle's outline reaches down to row 8, where it merges with the black top row of
// the flange.
void drawValveDown(Tile& t) {
    t.fill(PAL_TEAL);
    t.border(PAL_GREY);
    // Must follow the border, whose bottom line it replaces in columns 4..15. These are the same
    // columns and colours as a vertical pipe's, so the outlet continues into a pipe drawn below
    // it.
    for (int y = 14; y < 20; ++y) // the 6-pixel stub, through the open border
        for (int x = PIPE_FIRST; x <= PIPE_LAST; ++x)
            t.set(x, y, PIPE_PROFILE[x - PIPE_FIRST]);
    t.fill(2, 8, 16, 6, PAL_BLACK); // the flange, 4 pixels of maroon inside its outline
    t.fill(3, 9, 14, 4, PAL_MAROON);
    stampOutlined(t, 0, 0, VALVE_HANDLE, PAL_SILVER, PAL_BLACK);
}

// Each turned valve is read back from the sheet, from the sprite finished just before, so the down
// valve must be drawn first and the directions taken in order.
void drawValves(Indices& sheet) {
    Tile down(sheet, SPR_START[0]);
    drawValveDown(down);
    // Each FlowDir is the previous one turned a quarter anticlockwise.
    for (int d = 1; d < 4; ++d) {
        const Tile from(sheet, SPR_START[d - 1]);
        Tile to(sheet, SPR_START[d]);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                to.set(x, y, from.get(19 - y, x));
    }
}

const Glyph STOP_LETTERS[4] = {
    {0, {"###", "#..", "###", "..#", "###"}},
    {0, {"###", ".#.", ".#.", ".#.", ".#."}},
    {0, {"###", "#.#", "#.#", "#.#", "###"}},
    {0, {"###", "#.#", "###", "#..", "#.."}},
};

void drawStop(Indices& sheet) {
    Tile t(sheet, SPR_STOP);
    t.fill(PAL_RED);
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 19; ++x) {
            // u and v are the distances from the sides of the inner 18 by 18 square. In its top
            // row v is 0, so x = 1..4 gives u = 0..3 and stays red, and white starts at x = 5; the
            // next row has one red pixel fewer.
            const int u = std::min(x - 1, 18 - x);
            const int v = std::min(y - 1, 18 - y);
            if (u + v >= 4) // corners cut off at 45 degrees
                t.set(x, y, PAL_WHITE);
        }
    // Four letters of 3 pixels and three gaps of 1 make 15, filling columns 3..17, on rows 8..12.
    write(t, 3, 8, {&STOP_LETTERS[0], &STOP_LETTERS[1], &STOP_LETTERS[2], &STOP_LETTERS[3]}, 1,
          PAL_BLACK, PAL_BLACK);
}

void drawQueueFrame(Indices& sheet) {
    Tile t(sheet, SPR_QUEUE_FRAME);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x)
            t.set(x, y, std::min({x, y, 25 - x, 25 - y}) == 1 ? PAL_GREY : PAL_BLACK);
}

const Glyph LABEL_DIGITS[3] = {
    {0,
     {"..###..", ".####..", "#####..", "..###..", "..###..", "..###..", "..###..", "..###..",
      "..###..", "..###..", "#######", "#######"}},
    {0,
     {".#####.", "#######", "##...##", ".....##", "....###", "...###.", "..###..", ".###...",
      "###....", "##.....", "#######", "#######"}},
    {0,
     {".#####.", "#######", "##...##", ".....##", "....###", "..####.", "..#####", ".....##",
      ".....##", "##...##", "#######", ".#####."}},
};

void drawQueueLabels(Indices& sheet) {
    for (int k = 0; k < 3; ++k) {
        // The ground is filled first because stamp() leaves it alone. The 7 by 12 figure then
        // covers columns 2..8 and rows 2..13.
        Tile t(sheet, SPR_QUEUE_LABEL[k]);
        t.fill(PAL_GREEN);
        stamp(t, 2, 2, LABEL_DIGITS[k], PAL_YELLOW);
    }
}

namespace finish {
// These one-letter names need their own namespace, as S is defined again in score. N and S have 6
// rows and start at row 3, the others have 9 and start at 0, so the whole word ends on row 8.
const Glyph F{0, {"#####", ".##.#", ".##..", ".###.", ".##..", ".##..", ".##..", ".##..", "####."}};
const Glyph I{0, {".##", ".##", "...", "###", ".##", ".##", ".##", ".##", "###"}};
const Glyph N{3, {"#####.", ".##.##", ".##.##", ".##.##", ".##.##", "###.##"}};
const Glyph S{3, {".###", "##..", ".##.", "..##", "..##", "###."}};
const Glyph H{
    0, {"###...", ".##...", ".##...", ".####.", ".##.##", ".##.##", ".##.##", ".##.##", "###.##"}};
} // namespace finish

// The word's place on the raised button: two pixels of face to its left, three to its right,
// one above and two below; pressed, it sits one pixel right and down, as if pushed in.
constexpr int FINISH_WORD_X = 4;
// The two edge rows and one row of face.
constexpr int FINISH_WORD_Y = 3;

// The pressed button exchanges the two edge colours and moves the word by `pressed` pixels.
void drawFinish(Indices& sheet, SpriteRect rect, Colour topLeft, Colour bottomRight, int pressed) {
    Tile t(sheet, rect);
    const int w = t.width();
    const int h = t.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int nearTopLeft = std::min(x, y);
            const int nearBottomRight = std::min(w - 1 - x, h - 1 - y);
            Colour c = PAL_GREEN;
            // The edge is two pixels thick, and each of its pixels takes the colour of the nearer
            // pair of sides. Ties go to bottomRight, which splits the two mixed corners along a
            // diagonal: the top right pixel has distances 0 and 0 and takes bottomRight, while its
            // left neighbour has 0 and 1 and takes topLeft.
            if (std::min(nearTopLeft, nearBottomRight) < 2)
                c = nearTopLeft < nearBottomRight ? topLeft : bottomRight;
            t.set(x, y, c);
        }
    using namespace finish;
    // auto makes this an initializer_list of glyph pointers. Its backing array lives as long as
    // the variable, so it can be handed to write() by value, and also to wordWidth() where a word
    // is measured first.
    const auto word = {&F, &I, &N, &I, &S, &H};
    write(t, FINISH_WORD_X + pressed, FINISH_WORD_Y + pressed, word, 1, PAL_WHITE, PAL_WHITE);
}

namespace score {
// S has 14 rows from 0 and the other letters 10 rows from 4, so all end on row 13. The '+' pixels
// are drawn grey between white ink and green ground, which softens the curves.
const Glyph S{0,
              {"..+######+", ".#########", "+##+......", "##........", "##........", "+##+......",
               ".+######+.", "..+######+", "......+##+", "........##", "........##", "......+##+",
               "#########.", "+######+.."}};
const Glyph C{4,
              {"..+#####+", ".########", "+##+.....", "##.......", "##.......", "##.......",
               "##.......", "+##+.....", ".########", "..+#####+"}};
const Glyph O{4,
              {"..+####+..", ".########.", "+##+..+##+", "##......##", "##......##", "##......##",
               "##......##", "+##+..+##+", ".########.", "..+####+.."}};
const Glyph R{4,
              {"##.+###", "##+####", "###+...", "##+....", "##.....", "##.....", "##.....",
               "##.....", "##.....", "##....."}};
const Glyph E{4,
              {"..+####+..", ".########.", "+##+..+##+", "##......##", "##########", "##########",
               "##........", "+##+......", ".#########", "..+######+"}};
} // namespace score

void drawScoreLabel(Indices& sheet) {
    Tile t(sheet, SPR_SCORE_LABEL);
    t.fill(PAL_GREEN); // rows 18 and 19 stay green: the score digits overlap them
    using namespace score;
    const auto word = {&S, &C, &O, &R, &E};
    // Half of the space left over goes to the left of the word; an odd pixel falls to the right,
    // since the division rounds down.
    write(t, (t.width() - wordWidth(word, 2)) / 2, 2, word, 2, PAL_WHITE, PAL_GREY);
}

// Indexed by the digit's value. All the bitmaps are 12 wide, with ground at the sides of a narrow
// figure such as 1, so each digit takes up the same room.
const Glyph DIGITS[10] = {
    {0,
     {"..########..", ".##########.", "####....####", "###......###", "###......###",
      "###......###", "###......###", "###......###", "###......###", "###......###",
      "###......###", "###......###", "###......###", "###......###", "###......###",
      "####....####", ".##########.", "..########.."}},
    {0,
     {".....###....", "...#####....", ".#######....", ".###.###....", ".....###....",
      ".....###....", ".....###....", ".....###....", ".....###....", ".....###....",
      ".....###....", ".....###....", ".....###....", ".....###....", ".....###....",
      ".....###....", "..#########.", "..#########."}},
    {0,
     {"..########..", ".##########.", "####....####", "###......###", ".........###",
      ".........###", "........####", ".......####.", ".....#####..", "...#####....",
      "..####......", ".####.......", "####........", "###.........", "###.........",
      "###.........", "############", "############"}},
    {0,
     {"..########..", ".##########.", "####....####", "###......###", ".........###",
      ".........###", "........####", "....#######.", "....######..", "....#######.",
      "........####", ".........###", ".........###", ".........###", "###......###",
      "####....####", ".##########.", "..########.."}},
    {0,
     {"......####..", "......####..", ".....#####..", ".....#####..", "....######..",
      "...###.###..", "...###.###..", "..###..###..", "..###..###..", ".###...###..",
      "###....###..", "############", "############", "############", ".......###..",
      ".......###..", ".......###..", ".......###.."}},
    {0,
     {"############", "############", "###.........", "###.........", "###.........",
      "###.######..", "############", "####....####", ".........###", ".........###",
      ".........###", ".........###", ".........###", ".........###", "###......###",
      "####....####", ".##########.", "..########.."}},
    {0,
     {"...#######..", "..#########.", ".####....###", "####........", "###.........",
      "###.........", "###.######..", "############", "####....####", "###......###",
      "###......###", "###......###", "###......###", "###......###", "###......###",
      "####....####", ".##########.", "..########.."}},
    {0,
     {"############", "############", "........####", "........###.", ".......####.",
      ".......###..", "......####..", "......###...", ".....####...", ".....###....",
      ".....###....", "....####....", "....###.....", "....###.....", "....###.....",
      "....###.....", "....###.....", "....###....."}},
    {0,
     {"..########..", ".##########.", "####....####", "###......###", "###......###",
      "###......###", "####....####", ".##########.", "..########..", ".##########.",
      "####....####", "###......###", "###......###", "###......###", "###......###",
      "####....####", ".##########.", "..########.."}},
    {0,
     {"..########..", ".##########.", "####....####", "###......###", "###......###",
      "###......###", "###......###", "###......###", "###......###", "####....####",
      "############", "..######.###", ".........###", ".........###", "........####",
      "###....####.", ".#########..", "..#######..."}},
};

void drawDigits(Indices& sheet) {
    for (int d = 0; d < 10; ++d) {
        Tile t(sheet, SPR_DIGIT[d]);
        t.fill(PAL_GREEN);
        stamp(t, 2, 2, DIGITS[d], PAL_WHITE); // rows 2..19
    }
    // A digit position with no figure in it, in the same green as the ground of the others.
    Tile(sheet, SPR_DIGIT_BLANK).fill(PAL_GREEN);
}

// Strokes two pixels thick, so the sign reads as one at the game's own size.
const Glyph SMALL_TIMES{
    0, {"##...##", "###.###", ".#####.", "..###..", ".#####.", "###.###", "##...##"}};
// 8 by 13 pixels: stamped at (10, 5) it fills columns 10..17 and rows 5..17, inside the tile's
// border.
const Glyph BIG_TWO{0,
                    {".######.", "########", "##....##", "......##", "......##", ".....###",
                     "...####.", "..###...", ".###....", "###.....", "##......", "########",
                     "########"}};
const Glyph HALF_ONE{0, {".##.", "###.", ".##.", ".##.", ".##.", "####"}};
const Glyph HALF_TWO{0, {".###.", "##.##", "...##", "..##.", ".##..", "#####"}};
// The first row is blank, so the ink is 12 rows high. That row counts when the arrow is placed and
// when it is turned over.
const Glyph ARROW_UP{0,
                     {"..........", "....##....", "...####...", "..######..", ".########.",
                      "##########", "...####...", "...####...", "...####...", "...####...",
                      "...####...", "...####...", "...####..."}};

// Paints only the watch and leaves the ground and border as they are, so the tile must be filled
// beforehand.
void drawStopwatch(Tile& t) {
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 19; ++x) {
            // The centre lies between columns 9 and 10, which makes the circle symmetric in a
            // 20-pixel tile. Squared distances are compared, so no root is needed. At (10, 5) r2
            // is 0.25 + 36 = 36.25, between 27.04 and 51.84, so it belongs to the navy rim.
            const double dx = x - 9.5;
            const double dy = y - 11.0;
            const double r2 = dx * dx + dy * dy;
            if (r2 <= 5.2 * 5.2)
                t.set(x, y, PAL_SILVER);
            else if (r2 <= 7.2 * 7.2)
                t.set(x, y, PAL_NAVY);
        }
    t.fill(8, 1, 4, 2, PAL_NAVY); // the crown on its stem
    // Joins the crown, in rows 1 and 2, to the rim, which starts at row 4.
    t.fill(9, 3, 2, 1, PAL_NAVY);
    t.fill(9, 6, 2, 6, PAL_MAROON); // the hand, from the centre up
}

void drawItems(Indices& sheet) {
    constexpr Colour GROUND[5] = {PAL_OLIVE, PAL_NAVY, PAL_MAROON, PAL_CYAN, PAL_MAGENTA};
    // The tiles are listed one by one because Tile holds a reference and so has no default
    // constructor.
    Tile tiles[5] = {{sheet, SPR_ITEM[0]},
                     {sheet, SPR_ITEM[1]},
                     {sheet, SPR_ITEM[2]},
                     {sheet, SPR_ITEM[3]},
                     {sheet, SPR_ITEM[4]}};
    // Ground and border come before the pictures, which are stamped on top and leave the ground
    // around them standing.
    for (int k = 0; k < 5; ++k) {
        tiles[k].fill(GROUND[k]);
        tiles[k].border(PAL_BLACK);
    }
    drawStopwatch(tiles[0]);
    stampOutlined(tiles[1], 5, 3, ARROW_UP, PAL_CYAN, PAL_BLACK);
    // The same rows in reverse order, so the two arrows stay mirror images when ARROW_UP is
    // edited. Only the views are copied; the characters are string literals, which last for the
    // whole run.
    const Glyph arrowDown{
        0, std::vector<std::string_view>(ARROW_UP.rows.rbegin(), ARROW_UP.rows.rend())};
    // One row lower than the up arrow because the blank row is now at the bottom. The ink of both
    // arrows thus fills rows 4..15.
    stampOutlined(tiles[2], 5, 4, arrowDown, PAL_MAGENTA, PAL_BLACK);
    stamp(tiles[3], 2, 2, SMALL_TIMES, PAL_BLACK);
    stamp(tiles[3], 10, 5, BIG_TWO, PAL_BLACK);
    stamp(tiles[4], 2, 2, SMALL_TIMES, PAL_BLACK);
    stamp(tiles[4], 12, 2, HALF_ONE, PAL_BLACK);
    // The fraction bar, in rows 9 and 10: the upper figure ends at row 7 and the lower one starts
    // at row 12, leaving one free row on each side.
    tiles[4].fill(10, 9, 8, 2, PAL_BLACK);
    stamp(tiles[4], 11, 12, HALF_TWO, PAL_BLACK);
}

namespace logo {
// The round part takes rows 0..13, as in the other letters of the top line, and the stem goes on
// to row 19. Shortening it to 14 rows would cut off the descender.
const Glyph Q{0, {"....######.####", "..###########..", ".####....#####.", "####......####.",
                  "####......####.", "####......####.", "####......####.", "####......####.",
                  "####......####.", "####......####.", "####......####.", ".####....#####.",
                  "..###########..", "....######.####", "..........####.", "..........####.",
                  "..........####.", "..........####.", "..........####.", "........#######"}};
const Glyph U{0,
              {"#####...#####..", ".####....####..", ".####....####..", ".####....####..",
               ".####....####..", ".####....####..", ".####....####..", ".####....####..",
               ".####....####..", ".####....####..", ".####....####..", ".####...#####..",
               "..###########..", "....#####.#####"}};
const Glyph O{0,
              {"....######....", "..##########..", ".####....####.", "####......####",
               "####......####", "####......####", "####......####", "####......####",
               "####......####", "####......####", "####......####", ".####....####.",
               "..##########..", "....######...."}};
const Glyph R{0,
              {"#####..####.", ".####.######", ".#######..##", ".#####......", ".####.......",
               ".####.......", ".####.......", ".####.......", ".####.......", ".####.......",
               ".####.......", ".####.......", ".####.......", "#######....."}};
// V and E have 14 rows and start at 8, while L has 22 and starts at 0, so all three end on row 21.
const Glyph V{8,
              {"######...#####", ".####......##.", ".####......##.", "..####....###.",
               "..####....##..", "..####....##..", "...####..###..", "...####..##...",
               "...####..##...", "....####.##...", "....######....", ".....#####....",
               ".....####.....", "......##......"}};
const Glyph E{8,
              {"....######....", "..##########..", ".####....####.", "####......####",
               "####......####", "####......####", "##############", "##############",
               "####..........", "####..........", "####.......##.", ".####.....###.",
               "..##########..", "....######...."}};
const Glyph L{0, {"#####..", ".####..", ".####..", ".####..", ".####..", ".####..",
                  ".####..", ".####..", ".####..", ".####..", ".####..", ".####..",
                  ".####..", ".####..", ".####..", ".####..", ".####..", ".####..",
                  ".####..", ".####..", ".####..", "#######"}};
} // namespace logo

void drawLogo(Indices& sheet) {
    Tile t(sheet, SPR_LOGO);
    t.fill(PAL_GREEN);
    using namespace logo;
    const auto top = {&Q, &U, &O, &R};
    const auto bottom = {&V, &E, &L};
    // Each line is centred by its own width: the top word takes 62 pixels, the bottom one 39. The
    // stem of Q reaches row 5 + 19 = 24, so the second line at row 32 stays clear of it.
    write(t, (t.width() - wordWidth(top, 2)) / 2, 5, top, 2, PAL_CYAN, PAL_CYAN);
    write(t, (t.width() - wordWidth(bottom, 2)) / 2, 32, bottom, 2, PAL_CYAN, PAL_CYAN);
}

// Low byte first, as BMP fields require whatever the byte order of the machine. Bits above the
// sixteenth are dropped by the casts.
void putLe16(Indices& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first: 2835, which is 0x0B13, is written as 13 0B 00 00.
void putLe32(Indices& out, std::uint32_t v) {
    putLe16(out, v & 0xFFFFu);
    putLe16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> makeSheetIndices() {
    // Pixels that no sprite covers keep this white.
    Indices sheet(static_cast<std::size_t>(SHEET_WIDTH) * SHEET_HEIGHT, PAL_WHITE);
    drawPieces(sheet);
    drawEmptyAndBackground(sheet);
    drawLogo(sheet);
    drawValves(sheet);
    drawStop(sheet);
    drawQueueFrame(sheet);
    drawQueueLabels(sheet);
    drawFinish(sheet, SPR_FINISH, PAL_SILVER, PAL_BLACK, 0);
    // Swapping silver and black turns the raised look into a sunken one, and the 1 moves the word
    // along with it.
    drawFinish(sheet, SPR_FINISH_PRESSED, PAL_BLACK, PAL_SILVER, 1);
    drawScoreLabel(sheet);
    drawDigits(sheet);
    drawItems(sheet);
    return sheet;
}

// Appends the parts strictly in file order: the two headers, the palette, then the rows. The sizes
// and offsets are computed beforehand and written into the headers, so a change to any part must
// be matched in these constants.
std::vector<std::uint8_t> encodeSheetBmp(const std::vector<std::uint8_t>& indices) {
    assert(indices.size() == static_cast<std::size_t>(SHEET_WIDTH) * SHEET_HEIGHT);
    constexpr std::uint32_t FILE_HEADER = 14;
    constexpr std::uint32_t INFO_HEADER = 40;
    constexpr std::uint32_t PALETTE = 16 * 4;
    // BMP rows are padded to whole groups of four bytes. A width of 10 would need 40 bits: (40 +
    // 31) / 32 = 2 groups, so 8 bytes, of which 5 hold pixels.
    constexpr std::uint32_t ROW_BYTES = (SHEET_WIDTH * 4 + 31) / 32 * 4;
    constexpr std::uint32_t IMAGE = ROW_BYTES * SHEET_HEIGHT;
    // Where the pixels begin: 14 + 40 + 64 = 118 bytes. This holds only while PALETTE_RGB has
    // exactly 16 entries.
    constexpr std::uint32_t OFFSET = FILE_HEADER + INFO_HEADER + PALETTE;
    constexpr std::uint32_t PELS_PER_METRE = 2835; // 72 dpi

    Indices out;
    out.reserve(OFFSET + IMAGE);
    out.push_back('B');
    out.push_back('M');
    putLe32(out, OFFSET + IMAGE);
    putLe32(out, 0); // two reserved words
    putLe32(out, OFFSET);

    putLe32(out, INFO_HEADER);
    putLe32(out, SHEET_WIDTH);
    putLe32(out, SHEET_HEIGHT); // positive: rows bottom-up
    putLe16(out, 1);            // planes
    putLe16(out, 4);            // bits per pixel
    putLe32(out, 0);            // BI_RGB
    putLe32(out, IMAGE);
    putLe32(out, PELS_PER_METRE);
    putLe32(out, PELS_PER_METRE);
    putLe32(out, 16); // colours used
    putLe32(out, 0);  // all of them important

    // BMP stores a colour as blue, green, red and a zero byte, so the three components are written
    // in reverse.
    for (const auto& c : PALETTE_RGB) {
        out.push_back(c[2]);
        out.push_back(c[1]);
        out.push_back(c[0]);
        out.push_back(0);
    }

    for (int y = SHEET_HEIGHT - 1; y >= 0; --y) {
        const std::uint8_t* row = indices.data() + static_cast<std::size_t>(y) * SHEET_WIDTH;
        // Two pixels share a byte, the left one in the high half: indices 3 and 10 give 0x3A.
        // Reading row[x + 1] requires SHEET_WIDTH to be even.
        for (int x = 0; x < SHEET_WIDTH; x += 2)
            out.push_back(static_cast<std::uint8_t>((row[x] & 0xF) << 4 | (row[x + 1] & 0xF)));
        // Zero bytes fill the row up to ROW_BYTES; there are none to add when the width is a
        // multiple of 8.
        out.resize(out.size() + (ROW_BYTES - SHEET_WIDTH / 2), 0);
    }
    return out;
}

} // namespace quorvel
