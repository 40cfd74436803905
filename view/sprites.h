// Every sprite's rectangle on the sheet, the screen positions, and the sheet's palette.
#pragma once

#include "seam/canvas.h"

namespace quorvel {

struct SpriteRect {
    int x, y, w, h;
};

constexpr int SHEET_WIDTH = 180;
constexpr int SHEET_HEIGHT = 122;

// SPR_PIECE[k] draws the piece whose CellCode is k.
constexpr SpriteRect SPR_PIECE[7] = {{0, 0, 20, 20},  {20, 0, 20, 20}, {40, 0, 20, 20},
                                     {60, 0, 20, 20}, {80, 0, 20, 20}, {100, 0, 20, 20},
                                     {120, 0, 20, 20}};
constexpr SpriteRect SPR_EMPTY{140, 0, 20, 20};
constexpr SpriteRect SPR_BACKGROUND{160, 0, 20, 20};
constexpr SpriteRect SPR_LOGO{0, 20, 80, 60};
// SPR_START[d] is the valve whose outlet is FlowDir d.
constexpr SpriteRect SPR_START[4] = {
    {80, 20, 20, 20}, {100, 20, 20, 20}, {120, 20, 20, 20}, {140, 20, 20, 20}};
constexpr SpriteRect SPR_STOP{160, 20, 20, 20};
constexpr SpriteRect SPR_QUEUE_FRAME{80, 40, 26, 26};
constexpr SpriteRect SPR_QUEUE_LABEL[3] = {{106, 40, 11, 16}, {117, 40, 11, 16}, {128, 40, 11, 16}};
constexpr SpriteRect SPR_FINISH{139, 40, 41, 16};
constexpr SpriteRect SPR_SCORE_LABEL{106, 56, 65, 20};
constexpr SpriteRect SPR_DIGIT[10] = {
    {0, 80, 16, 22},  {16, 80, 16, 22}, {32, 80, 16, 22},  {48, 80, 16, 22},  {64, 80, 16, 22},
    {80, 80, 16, 22}, {96, 80, 16, 22}, {112, 80, 16, 22}, {128, 80, 16, 22}, {144, 80, 16, 22}};
constexpr SpriteRect SPR_DIGIT_BLANK{160, 80, 16, 22};
constexpr SpriteRect SPR_FINISH_PRESSED{0, 102, 41, 16};
// SPR_ITEM[k] is the bonus item with CellCode -11 - k.
constexpr SpriteRect SPR_ITEM[5] = {{41, 102, 20, 20},
                                    {61, 102, 20, 20},
                                    {81, 102, 20, 20},
                                    {101, 102, 20, 20},
                                    {121, 102, 20, 20}};

// The standard 16-colour set, in the sheet's palette order.
enum PaletteIndex {
    PAL_BLACK,
    PAL_MAROON,
    PAL_GREEN,
    PAL_OLIVE,
    PAL_NAVY,
    PAL_PURPLE,
    PAL_TEAL,
    PAL_SILVER,
    PAL_GREY,
    PAL_RED,
    PAL_LIME,
    PAL_YELLOW,
    PAL_BLUE,
    PAL_MAGENTA,
    PAL_CYAN,
    PAL_WHITE
};
constexpr unsigned char PALETTE_RGB[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

constexpr Pixel FLOW_COLOUR = rgb(0, 255, 255);

constexpr Pixel paletteColour(PaletteIndex index) {
    return rgb(PALETTE_RGB[index][0], PALETTE_RGB[index][1], PALETTE_RGB[index][2]);
}
// The keyboard's board cursor: a colour on no cell's outer ring, nor the liquid's.
constexpr Pixel CURSOR_COLOUR = paletteColour(PAL_MAGENTA);

// Screen positions, from the top-left of the client area.
struct Point {
    int x, y;
};
constexpr Point POS_LOGO{10, 5};
constexpr Point POS_FINISH{35, 127};
constexpr Point POS_SCORE_LABEL{5, 145};
constexpr Point POS_COUNTDOWN_TENS{40, 122};
constexpr Point POS_COUNTDOWN_UNITS{56, 122};
constexpr Point POS_COUNTDOWN_DIGIT{45, 122};
constexpr Point POS_COUNTDOWN_BLANK[3] = {{30, 122}, {46, 122}, {62, 122}};
// The board: cells of CELL_SIZE from BOARD_ORIGIN, with BOARD_MARGIN kept free to its right
// and below it.
constexpr int CELL_SIZE = 20;
constexpr Point BOARD_ORIGIN{100, 5};
constexpr int BOARD_MARGIN = 5;
constexpr Point posBoard(int c, int r) {
    return {BOARD_ORIGIN.x + CELL_SIZE * c, BOARD_ORIGIN.y + CELL_SIZE * r};
}
// How many whole cells a client area of `width` x `height` holds.
constexpr int boardColumns(int width) {
    return (width - BOARD_ORIGIN.x - BOARD_MARGIN) / CELL_SIZE;
}
constexpr int boardRows(int height) {
    return (height - BOARD_ORIGIN.y - BOARD_MARGIN) / CELL_SIZE;
}
constexpr Point posQueueFrame(int k) {
    return {67 - 26 * k, 77};
}
constexpr Point posQueuePiece(int k) {
    return {70 - 26 * k, 80};
}
constexpr Point posQueueLabel(int k) {
    return {74 - 26 * k, 105};
}
constexpr Point posScoreDigit(int k) {
    return {14 + 16 * k, 163};
}

// The pause panel over a client area `width` x `height`: the background tiles with the logo
// centred above two lines of text, which each front end writes in its own font and language
// centred in these areas.
struct TextArea {
    int x, y, w, h;
};
constexpr Point pauseLogo(int width, int height) {
    return {(width - SPR_LOGO.w) / 2, height / 2 - SPR_LOGO.h - 8};
}
constexpr TextArea pauseTitleArea(int width, int height) {
    return {0, height / 2 - 2, width, 28};
}
constexpr TextArea pauseHintArea(int width, int height) {
    return {0, height / 2 + 30, width, 20};
}

} // namespace quorvel
