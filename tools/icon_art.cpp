// Draws the program icon and writes it as ICO (for the resource script) and PNG (for desktops).
#include "tools/icon_art.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "view/sprites.h"

namespace quorvel {

namespace {

// Across a pipe, as the sheet draws it: dark walls around a light interior.
constexpr std::array<int, 12> PIPE_PROFILE = {PAL_GREY,   PAL_BLACK, PAL_GREY,  PAL_SILVER,
                                              PAL_SILVER, PAL_WHITE, PAL_WHITE, PAL_SILVER,
                                              PAL_SILVER, PAL_GREY,  PAL_BLACK, PAL_GREY};
// The liquid runs on the interior, profile pixels 3..8, as it does on the board.
constexpr int INTERIOR_FIRST = 3;
constexpr int INTERIOR_LAST = 8;

struct IconLayout {
    int size;
    int scale;      // screen pixels per profile pixel
    int pipeLeft;   // first column of the pipe
    int collarRows; // height of each end collar, outline included
    int liquidTop;  // first row of liquid
};
constexpr std::array<IconLayout, 2> LAYOUTS = {{{32, 2, 4, 4, 14}, {16, 1, 2, 3, 8}}};

// Larger sizes are the two drawings at whole scales, so they stay as crisp: {size, drawing}.
constexpr std::array<std::array<int, 2>, 5> ENLARGED = {
    {{48, 16}, {64, 32}, {128, 32}, {192, 32}, {512, 32}}};

// Collars are one profile pixel wider than the pipe each side, with a black outline.
int collarColour(const IconLayout& layout, int x, int row) {
    const int left = layout.pipeLeft - layout.scale;
    const int right = layout.pipeLeft + 13 * layout.scale - 1;
    if (x < left || x > right)
        return ICON_CLEAR;
    if (x == left || x == right || row == 0 || row == layout.collarRows - 1)
        return PAL_BLACK;
    const int p = (x - layout.pipeLeft) / layout.scale;
    if (p < 0 || p >= 12)
        return PAL_GREY;
    return PIPE_PROFILE[static_cast<std::size_t>(p)] == PAL_BLACK
               ? PAL_GREY
               : PIPE_PROFILE[static_cast<std::size_t>(p)];
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void put32be(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Rows of a DIB are padded to whole 32-bit words.
int dibStride(int bitsPerRow) {
    return (bitsPerRow + 31) / 32 * 4;
}

std::vector<std::uint8_t> iconImage(const IconPicture& pic) {
    const int colourStride = dibStride(pic.size * 4);
    const int maskStride = dibStride(pic.size);
    std::vector<std::uint8_t> out;
    put32(out, 40); // BITMAPINFOHEADER
    put32(out, static_cast<std::uint32_t>(pic.size));
    put32(out, static_cast<std::uint32_t>(pic.size * 2)); // colour and mask stacked
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>((colourStride + maskStride) * pic.size));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (const auto& c : PALETTE_RGB) {
        out.insert(out.end(), {c[2], c[1], c[0], 0});
    }
    for (int y = pic.size - 1; y >= 0; --y) { // bottom-up
        std::vector<std::uint8_t> row(static_cast<std::size_t>(colourStride), 0);
        for (int x = 0; x < pic.size; ++x) {
            const int index = pic.at(x, y) == ICON_CLEAR ? PAL_BLACK : pic.at(x, y);
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = pic.size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride), 0);
        for (int x = 0; x < pic.size; ++x)
            if (pic.at(x, y) == ICON_CLEAR)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void pngChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& body) {
    put32be(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks: every reader accepts it.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        const std::size_t len = std::min<std::size_t>(65535, data.size() - pos);
        out.push_back(pos + len == data.size() ? 1 : 0);
        put16(out, static_cast<unsigned>(len));
        put16(out, static_cast<unsigned>(~len & 0xFFFF));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                   data.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < data.size());
    put32be(out, adler32(data));
    return out;
}

// Deflate bits, least significant first; Huffman codes go most significant first.
struct BitWriter {
    std::vector<std::uint8_t>& out;
    unsigned buffer = 0;
    int count = 0;
    void bits(unsigned value, int n) {
        for (int i = 0; i < n; ++i)
            push((value >> i) & 1u);
    }
    void code(unsigned value, int n) {
        for (int i = n - 1; i >= 0; --i)
            push((value >> i) & 1u);
    }
    void push(unsigned bit) {
        buffer |= bit << count;
        if (++count == 8) {
            out.push_back(static_cast<std::uint8_t>(buffer));
            buffer = 0;
            count = 0;
        }
    }
    void finish() {
        if (count > 0)
            out.push_back(static_cast<std::uint8_t>(buffer));
    }
};

// A literal in the fixed Huffman code.
void literal(BitWriter& w, unsigned v) {
    if (v < 144)
        w.code(0x30 + v, 8);
    else if (v < 256)
        w.code(0x190 + v - 144, 9);
    else if (v < 280)
        w.code(v - 256, 7);
    else
        w.code(0xC0 + v - 280, 8);
}

// A repeat of the byte before, `length` 3..258 times: length code, then distance 1.
void repeat(BitWriter& w, unsigned length) {
    constexpr unsigned BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int k = 28;
    while (BASE[k] > length)
        --k;
    literal(w, 257 + static_cast<unsigned>(k));
    w.bits(length - BASE[k], EXTRA[k]);
    w.code(0, 5);
}

// A zlib stream of one fixed-Huffman block that codes each run of a byte as a repeat: small
// for pictures of flat colour once filtered.
std::vector<std::uint8_t> zlibRuns(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    BitWriter w{out};
    w.bits(1, 1); // final block
    w.bits(1, 2); // fixed codes
    for (std::size_t i = 0; i < data.size();) {
        literal(w, data[i]);
        std::size_t run = 0;
        while (i + 1 + run < data.size() && data[i + 1 + run] == data[i] && run < 258)
            ++run;
        if (run >= 3) {
            repeat(w, static_cast<unsigned>(run));
            i += 1 + run;
        } else {
            ++i;
        }
    }
    literal(w, 256);
    w.finish();
    put32be(out, adler32(data));
    return out;
}

} // namespace

IconPicture drawIconPicture(int size) {
    for (const auto& [enlarged, drawing] : ENLARGED) {
        if (size != enlarged)
            continue;
        const IconPicture small = drawIconPicture(drawing);
        const int scale = size / drawing;
        IconPicture pic{size, std::vector<int>(static_cast<std::size_t>(size * size))};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pic.pixels[static_cast<std::size_t>(y * size + x)] = small.at(x / scale, y / scale);
        return pic;
    }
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
                pixel = collarColour(*layout, x, y - (n - layout->collarRows));
                continue;
            }
            const int p = (x - layout->pipeLeft) / layout->scale;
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
    std::vector<std::vector<std::uint8_t>> images;
    for (const auto& pic : pictures)
        images.push_back(iconImage(pic));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(pictures[i].size));
        out.push_back(static_cast<std::uint8_t>(pictures[i].size));
        out.push_back(16); // colours
        out.push_back(0);
        put16(out, 1); // planes
        put16(out, 4); // bits per pixel
        put32(out, static_cast<std::uint32_t>(images[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

namespace {

// A PNG file of the picture, 8-bit RGBA: `compact` filters each row and codes its runs,
// otherwise the rows go unfiltered into stored blocks.
std::vector<std::uint8_t> pngFile(const IconPicture& pic, bool compact) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32be(header, static_cast<std::uint32_t>(pic.size));
    put32be(header, static_cast<std::uint32_t>(pic.size));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    pngChunk(out, "IHDR", header);
    std::vector<std::uint8_t> previous;
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < pic.size; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < pic.size; ++x) {
            const int index = pic.at(x, y);
            if (index == ICON_CLEAR) {
                row.insert(row.end(), {0, 0, 0, 0});
            } else {
                const auto& c = PALETTE_RGB[index];
                row.insert(row.end(), {c[0], c[1], c[2], 255});
            }
        }
        if (!compact) {
            raw.push_back(0); // filter: none
            raw.insert(raw.end(), row.begin(), row.end());
            continue;
        }
        // A row like the one above is all zeros filtered Up; any other, filtered Sub, is
        // zero along each run of a colour.
        const bool same = row == previous;
        raw.push_back(same ? 2 : 1);
        for (std::size_t i = 0; i < row.size(); ++i)
            raw.push_back(same ? 0 : static_cast<std::uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0)));
        previous = std::move(row);
    }
    pngChunk(out, "IDAT", compact ? zlibRuns(raw) : zlibStored(raw));
    pngChunk(out, "IEND", {});
    return out;
}

} // namespace

std::vector<std::uint8_t> encodePng(const IconPicture& pic) {
    return pngFile(pic, false);
}

std::vector<std::uint8_t> encodeCompactPng(const IconPicture& pic) {
    return pngFile(pic, true);
}

std::string encodeSvg(const IconPicture& pic) {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(pic.size) + "\" height=\"" + std::to_string(pic.size) +
                      "\" viewBox=\"0 0 " + std::to_string(pic.size) + " " +
                      std::to_string(pic.size) + "\" shape-rendering=\"crispEdges\">\n";
    // One rectangle for each run of a colour along a row.
    for (int y = 0; y < pic.size; ++y) {
        for (int x = 0; x < pic.size;) {
            const int index = pic.at(x, y);
            int end = x + 1;
            while (end < pic.size && pic.at(end, y) == index)
                ++end;
            if (index != ICON_CLEAR) {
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

std::vector<IconFile> iconFiles() {
    const IconPicture large = drawIconPicture(32);
    const IconPicture small = drawIconPicture(16);
    std::vector<IconFile> files = {{"quorvel.ico", encodeIco({large, small})},
                                   {"quorvel-small.ico", encodeIco({small})}};
    for (int size : {16, 32, 48, 64, 128})
        files.push_back(
            {"quorvel-" + std::to_string(size) + ".png", encodePng(drawIconPicture(size))});
    const std::string svg = encodeSvg(large);
    files.push_back({"quorvel.svg", std::vector<std::uint8_t>(svg.begin(), svg.end())});
    return files;
}

} // namespace quorvel
