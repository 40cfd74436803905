// Draws the program icon and writes it as ICO (for the resource script) and PNG (for desktops).
#include "tools/icon_art.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

#include "view/sprites.h"

namespace quorvel {

namespace {

// Across a pipe, as the sheet draws it: dark walls around a light interior.
constexpr std::array<int, 12> PIPE_PROFILE = {PAL_GREY,   PAL_BLACK, PAL_GREY,  PAL_SILVER,
                                              PAL_SILVER, PAL_WHITE, PAL_WHITE, PAL_SILVER,
                                              PAL_SILVER, PAL_GREY,  PAL_BLACK, PAL_GREY};
// The liquid runs on the interior, profile pixels 3..8, as it does on the board.
constexpr int INTERIOR_FIRST = 3;
// Inclusive, so the liquid is six profile pixels wide: 12 columns at scale 2 and 6 at scale 1.
constexpr int INTERIOR_LAST = 8;

// Geometry of one hand-fitted drawing. Only scale relates to profile pixels; the other fields are
// in screen pixels, so they do not follow when scale changes.
struct IconLayout {
    int size;
    int scale;      // screen pixels per profile pixel
    int pipeLeft;   // first column of the pipe
    int collarRows; // height of each end collar, outline included
    int liquidTop;  // first row of liquid
};
// The pipe is 12 profile pixels wide, so size 32 fills columns 4 to 27 and its collars columns 2
// to 29, leaving two clear columns on both sides. The first entry is also the one drawIconPicture
// falls back to.
constexpr std::array<IconLayout, 3> LAYOUTS = {
    {{32, 2, 4, 4, 14}, {24, 1, 6, 4, 12}, {16, 1, 2, 3, 8}}};

// Larger sizes are the drawings at whole scales, so they stay as crisp: {size, drawing}.
constexpr std::array<std::array<int, 2>, 4> ENLARGED = {{{48, 16}, {64, 32}, {128, 32}, {256, 32}}};

// The sizes in the program's icons; Windows picks the nearest for each use and DPI.
constexpr int PNG_IN_ICO = 256; // stored as PNG, as Windows reads this size
// The order here becomes the order of the entries in the ICO. These vectors are built during
// start-up, so iconFiles must not be called from another file's static initialiser.
const std::vector<int> MAIN_ICON_SIZES = {16, 24, 32, 48, 256};
const std::vector<int> SMALL_ICON_SIZES = {16, 24, 32};

// Collars are one profile pixel wider than the pipe each side, with a black outline.
int collarColour(const IconLayout& layout, int x, int row) {
    // One profile pixel is layout.scale columns, so the collar starts that far outside the pipe.
    const int left = layout.pipeLeft - layout.scale;
    // 12 profile pixels of pipe plus one of overhang make 13; the -1 makes the column inclusive.
    // For size 32 that is 4 + 26 - 1 = 29.
    const int right = layout.pipeLeft + 13 * layout.scale - 1;
    if (x < left || x > right)
        return ICON_CLEAR;
    // The outline is one screen pixel thick at either scale.
    if (x == left || x == right || row == 0 || row == layout.collarRows - 1)
        return PAL_BLACK;
    // Division rounds towards zero, so at scale 2 column 3 gives -1 / 2 = 0, not a negative index.
    // It still comes out grey, as profile pixel 0 is grey; column 28 gives 12 and is caught below.
    const int p = (x - layout.pipeLeft) / layout.scale;
    if (p < 0 || p >= 12)
        return PAL_GREY;
    // The pipe's black wall lines turn grey here, which leaves black to the collar's outline.
    return PIPE_PROFILE[static_cast<std::size_t>(p)] == PAL_BLACK
               ? PAL_GREY
               : PIPE_PROFILE[static_cast<std::size_t>(p)];
}

// Low byte first, as ICO and DIB fields and deflate's stored lengths need. Bits above 16 are
// dropped.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// High byte first, for PNG's fields and the zlib checksum.
void put32be(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Rows of a DIB are padded to whole 32-bit words.
int dibStride(int bitsPerRow) {
    // In bytes: a 24-pixel mask row has 24 bits, and (24 + 31) / 32 * 4 = 4; 48 bits give 8.
    return (bitsPerRow + 31) / 32 * 4;
}

// A 32-bit image with its alpha, and the mask that systems without alpha use.
std::vector<std::uint8_t> iconImage(const IconPicture& pic) {
    const int maskStride = dibStride(pic.size);
    std::vector<std::uint8_t> out;
    put32(out, 40); // BITMAPINFOHEADER
    put32(out, static_cast<std::uint32_t>(pic.size));
    put32(out, static_cast<std::uint32_t>(pic.size * 2)); // colour and mask stacked
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    // Colour rows need no padding, as 4 bytes a pixel are always whole words. At size 16 this is
    // (64 + 4) * 16 = 1088 bytes.
    put32(out, static_cast<std::uint32_t>((pic.size * 4 + maskStride) * pic.size));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (int y = pic.size - 1; y >= 0; --y) { // bottom-up
        for (int x = 0; x < pic.size; ++x) {
            // ICON_CLEAR marks a hole and must be caught before the value is used as a palette
            // index.
            if (pic.at(x, y) == ICON_CLEAR) {
                out.insert(out.end(), {0, 0, 0, 0});
                continue;
            }
            const auto& c = PALETTE_RGB[static_cast<std::size_t>(pic.at(x, y))];
            // A DIB stores blue first, so the palette's red, green, blue is reversed; png() keeps
            // it in order.
            out.insert(out.end(), {c[2], c[1], c[0], 255});
        }
    }
    for (int y = pic.size - 1; y >= 0; --y) {
        // Starts at zero, so opaque pixels and the padding stay 0. A set bit means transparent,
        // with the leftmost pixel in the top bit: x = 10 sets 0x20 in byte 1.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride), 0);
        for (int x = 0; x < pic.size; ++x)
            if (pic.at(x, y) == ICON_CLEAR)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The CRC that PNG chunks carry, worked bit by bit without a table. The register starts as all
// ones and is inverted at the end.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is applied only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The checksum that ends a zlib stream. For the single byte 0x61, both sums become 98 and the
// result is 0x00620062; empty data gives 1.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// type must point to at least four characters, as exactly four are copied.
void pngChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& body) {
    put32be(out, static_cast<std::uint32_t>(body.size()));
    // The length field counts the body alone, but the CRC covers type and body, so its range
    // starts after the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, crc32(out.data() + start, out.size() - start));
}

// Deflate's bits, least significant first; its Huffman codes, most significant first.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // value must have no bits set above count, since it is ORed in and would spoil what comes
    // next. Fewer than 8 bits are pending on entry, so up to 24 fit; deflateFixed needs at most
    // 13.
    void bits(std::uint32_t value, int count) {
        buffer_ |= value << filled_;
        filled_ += count;
        for (; filled_ >= 8; filled_ -= 8, buffer_ >>= 8)
            out_.push_back(static_cast<std::uint8_t>(buffer_));
    }
    // Sends the bits one at a time from the top, so code(6, 3) writes 1, 1, 0, where bits(6, 3)
    // writes 0, 1, 1.
    void code(std::uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i)
            bits(value >> i & 1u, 1);
    }
    // Pads the last byte with zero bits. Without this call up to 7 bits would be lost.
    void finish() {
        if (filled_ > 0)
            out_.push_back(static_cast<std::uint8_t>(buffer_));
        buffer_ = 0;
        filled_ = 0;
    }

  private:
    // Not owned: the vector must outlive the writer.
    std::vector<std::uint8_t>& out_;
    std::uint32_t buffer_ = 0;
    // Pending bits at the low end of buffer_; between calls it is 0 to 7.
    int filled_ = 0;
};

// Entry i is the shortest length of symbol 257 + i. Length 258 has its own last entry, so
// lastAtMost picks that over 227 plus extra bits.
constexpr std::array<int, 29> LENGTH_BASE = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
// Parallel to LENGTH_BASE. Length 20 falls on base 19 at index 12, so it is symbol 269 followed by
// the value 1 in 2 bits.
constexpr std::array<int, 29> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DISTANCE_BASE = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DISTANCE_EXTRA = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A symbol of deflate's fixed literal/length code.
void fixedSymbol(BitWriter& out, int symbol) {
    // The ranges have different code lengths, so each has its own first code. Symbol 200 becomes
    // 0x190 + 56 = 0x1C8 in 9 bits.
    if (symbol < 144)
        out.code(static_cast<std::uint32_t>(0x30 + symbol), 8);
    else if (symbol < 256)
        out.code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
    else if (symbol < 280)
        out.code(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        out.code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
}

// bases must ascend, and value must be at least bases[0], or the index would run below 0. The
// callers ensure this with lengths from 3 and distances from 1.
template <std::size_t N> std::size_t lastAtMost(const std::array<int, N>& bases, int value) {
    std::size_t i = N - 1;
    while (bases[i] > value)
        --i;
    return i;
}

// One deflate block with the fixed codes, repeating what lies `distances` back: enough for
// a picture of whole squares, whose pixels repeat along a row and rows repeat down it.
std::vector<std::uint8_t> deflateFixed(const std::vector<std::uint8_t>& data,
                                       const std::vector<std::size_t>& distances) {
    std::vector<std::uint8_t> out;
    BitWriter bits(out);
    bits.bits(1, 1); // the last block
    bits.bits(1, 2); // fixed codes
    for (std::size_t pos = 0; pos < data.size();) {
        std::size_t best = 0, bestDistance = 0;
        for (std::size_t distance : distances) {
            // A copy cannot reach back before the start of the data; distance == pos still reaches
            // the first byte.
            if (distance > pos)
                continue;
            std::size_t length = 0;
            // 258 is the longest length deflate can express. The match may run into the bytes it
            // is producing, so distance 4 can repeat one pixel many times over.
            while (length < 258 && pos + length < data.size() &&
                   data[pos + length] == data[pos + length - distance])
                ++length;
            // A tie keeps the distance listed first, so the shorter one wins when the caller lists
            // it first.
            if (length > best) {
                best = length;
                bestDistance = distance;
            }
        }
        // Deflate has no length symbol below 3, so shorter matches go out as single literal bytes.
        if (best < 3) {
            fixedSymbol(bits, data[pos++]);
            continue;
        }
        const int length = static_cast<int>(best), distance = static_cast<int>(bestDistance);
        const std::size_t l = lastAtMost(LENGTH_BASE, length);
        fixedSymbol(bits, 257 + static_cast<int>(l));
        // The order is fixed by the format: length symbol, its extra bits, distance code, its
        // extra bits.
        bits.bits(static_cast<std::uint32_t>(length - LENGTH_BASE[l]), LENGTH_EXTRA[l]);
        const std::size_t d = lastAtMost(DISTANCE_BASE, distance);
        // Fixed distance codes are plain 5-bit numbers, but written top bit first like the other
        // codes. Distance 1025, one row up at size 256, is code 20 with extra value 0.
        bits.code(static_cast<std::uint32_t>(d), 5);
        bits.bits(static_cast<std::uint32_t>(distance - DISTANCE_BASE[d]), DISTANCE_EXTRA[d]);
        pos += best;
    }
    fixedSymbol(bits, 256); // end of block
    bits.finish();
    return out;
}

// A zlib stream of stored (uncompressed) deflate blocks: every reader accepts it.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t pos = 0;
    // Runs at least once, so empty data still gets the final block that the stream needs.
    do {
        // A stored block's length has 16 bits. A 128-pixel picture has 128 * 513 = 65664 raw bytes
        // and so needs two blocks, of 65535 and 129.
        const std::size_t len = std::min<std::size_t>(65535, data.size() - pos);
        out.push_back(pos + len == data.size() ? 1 : 0);
        put16(out, static_cast<unsigned>(len));
        // The length is followed by its complement, which readers compare.
        put16(out, static_cast<unsigned>(~len & 0xFFFF));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                   data.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < data.size());
    put32be(out, adler32(data));
    return out;
}

std::vector<std::uint8_t> zlibFixed(const std::vector<std::uint8_t>& data, std::size_t stride) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    // 4 bytes back is the pixel to the left, and one stride back is the same byte in the row
    // above.
    const std::vector<std::uint8_t> block = deflateFixed(data, {4, stride});
    out.insert(out.end(), block.begin(), block.end());
    put32be(out, adler32(data));
    return out;
}

std::vector<std::uint8_t> png(const IconPicture& pic, bool compressed) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32be(header, static_cast<std::uint32_t>(pic.size));
    put32be(header, static_cast<std::uint32_t>(pic.size));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    pngChunk(out, "IHDR", header);
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < pic.size; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < pic.size; ++x) {
            const int index = pic.at(x, y);
            if (index == ICON_CLEAR) {
                raw.insert(raw.end(), {0, 0, 0, 0});
            } else {
                const auto& c = PALETTE_RGB[static_cast<std::size_t>(index)];
                raw.insert(raw.end(), {c[0], c[1], c[2], 255});
            }
        }
    }
    // The filter byte counts towards the row, so 256 pixels give 1025; with 1024 the match would
    // be one byte off.
    const std::size_t stride = 1 + 4 * static_cast<std::size_t>(pic.size);
    pngChunk(out, "IDAT", compressed ? zlibFixed(raw, stride) : zlibStored(raw));
    pngChunk(out, "IEND", {});
    return out;
}

} // namespace

// Gives the pixels as palette indices or ICON_CLEAR, row by row from the top. An enlarged size
// calls itself once for its base drawing, which is not in ENLARGED, so the recursion ends there.
IconPicture drawIconPicture(int size) {
    for (const auto& [enlarged, drawing] : ENLARGED) {
        if (size != enlarged)
            continue;
        const IconPicture small = drawIconPicture(drawing);
        // Divides evenly for the listed pairs: 48 / 16 = 3 and 256 / 32 = 8. Each source pixel
        // becomes a square of that side.
        const int scale = size / drawing;
        IconPicture pic{size, std::vector<int>(static_cast<std::size_t>(size * size))};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pic.pixels[static_cast<std::size_t>(y * size + x)] = small.at(x / scale, y / scale);
        return pic;
    }
    // A size found in neither table keeps this 32-pixel layout, and the returned picture then says
    // 32, not the size asked for.
    const IconLayout* layout = &LAYOUTS[0];
    for (const auto& l : LAYOUTS)
        if (l.size == size)
            layout = &l;
    IconPicture pic{
        layout->size,
        std::vector<int>(static_cast<std::size_t>(layout->size * layout->size), ICON_CLEAR)};
    const int n = layout->size;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int& pixel = pic.pixels[static_cast<std::size_t>(y * n + x)];
            if (y < layout->collarRows) {
                pixel = collarColour(*layout, x, y);
                continue;
            }
            if (y >= n - layout->collarRows) {
                // Rows count from the collar's own top, so both collars share one drawing.
                pixel = collarColour(*layout, x, y - (n - layout->collarRows));
                continue;
            }
            const int p = (x - layout->pipeLeft) / layout->scale;
            // The left side is tested on x itself, because at scale 2 the column just left of the
            // pipe also divides to p = 0.
            if (x < layout->pipeLeft || p >= 12)
                continue;
            const bool liquid = y >= layout->liquidTop && p >= INTERIOR_FIRST && p <= INTERIOR_LAST;
            pixel = liquid ? PAL_CYAN : PIPE_PROFILE[static_cast<std::size_t>(p)];
        }
    }
    return pic;
}

std::vector<std::uint8_t> encodeIco(const std::vector<IconPicture>& pictures) {
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, static_cast<unsigned>(pictures.size()));
    // The directory comes first in the file but states each image's size and offset, so the images
    // are encoded before it is written.
    std::vector<std::vector<std::uint8_t>> images;
    for (const auto& pic : pictures)
        images.push_back(pic.size == PNG_IN_ICO ? png(pic, true) : iconImage(pic));
    // 6 bytes of header and 16 for each entry: with five pictures the first image starts at 86. A
    // 16-pixel image takes 40 + 1088 bytes, so the next starts at 1214.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto side = static_cast<std::uint8_t>(pictures[i].size); // 256 is written 0
        out.push_back(side);
        out.push_back(side);
        out.push_back(0); // colours: more than a palette holds
        out.push_back(0);
        put16(out, 1);  // planes
        put16(out, 32); // bits per pixel
        put32(out, static_cast<std::uint32_t>(images[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    // Must keep the order of the directory loop, or the offsets would point at the wrong images.
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

// Uses stored blocks, so the output is larger than the raw pixels; only the PNG inside an ICO is
// compressed.
std::vector<std::uint8_t> encodePng(const IconPicture& pic) {
    return png(pic, false);
}

std::string encodeSvg(const IconPicture& pic) {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(pic.size) + "\" height=\"" + std::to_string(pic.size) +
                      "\" viewBox=\"0 0 " + std::to_string(pic.size) + " " +
                      std::to_string(pic.size) + "\" shape-rendering=\"crispEdges\">\n";
    // One rectangle for each run of a colour along a row.
    for (int y = 0; y < pic.size; ++y) {
        // No step in the loop header: x jumps to the end of the run, which is always at least one
        // pixel further on.
        for (int x = 0; x < pic.size;) {
            const int index = pic.at(x, y);
            int end = x + 1;
            while (end < pic.size && pic.at(end, y) == index)
                ++end;
            // Clear runs produce no rectangle, so the background stays transparent.
            if (index != ICON_CLEAR) {
                // Room for "#", six hex digits and the terminating zero.
                char colour[8];
                const auto& c = PALETTE_RGB[static_cast<std::size_t>(index)];
                std::snprintf(colour, sizeof colour, "#%02x%02x%02x", c[0], c[1], c[2]);
                out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                       colour + "\"/>\n";
            }
            x = end;
        }
    }
    return out + "</svg>\n";
}

// Returns names and contents only; nothing is written to disk here.
std::vector<IconFile> iconFiles() {
    auto pictures = [](const std::vector<int>& sizes) {
        std::vector<IconPicture> all;
        for (int size : sizes)
            all.push_back(drawIconPicture(size));
        return all;
    };
    const IconPicture large = drawIconPicture(32);
    std::vector<IconFile> files = {{"quorvel.ico", encodeIco(pictures(MAIN_ICON_SIZES))},
                                   {"quorvel-small.ico", encodeIco(pictures(SMALL_ICON_SIZES))}};
    for (int size : {16, 32, 48, 64, 128})
        files.push_back(
            {"quorvel-" + std::to_string(size) + ".png", encodePng(drawIconPicture(size))});
    // One drawing serves for all sizes, as an SVG scales; crispEdges keeps the squares sharp.
    const std::string svg = encodeSvg(large);
    files.push_back({"quorvel.svg", std::vector<std::uint8_t>(svg.begin(), svg.end())});
    return files;
}

} // namespace quorvel
