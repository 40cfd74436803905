// The committed icon files: what the generator writes, well formed, and one picture in all.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/icon_art.h"
#include "view/sprites.h"

using namespace quorvel;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps the bytes exact on platforms that translate line ends. A file that cannot be
// opened gives an empty vector here, not an error.
Bytes readRes(const std::string& name) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/res/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads n bytes, at most four, with the lowest first, by starting at the highest: 34 12 becomes
// 0x12, then 0x1234. A read past the end throws from at(), which fails the test.
std::uint32_t le(const Bytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}
// PNG and zlib store their numbers highest byte first, unlike the icon format.
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return b.at(at) << 24 | b.at(at + 1) << 16 | b.at(at + 2) << 8 | b.at(at + 3);
}

// RGBA rows top to bottom; alpha 0 for a clear pixel.
using Rgba = std::vector<std::uint32_t>;
constexpr std::uint32_t CLEAR = 0;
// Alpha is fixed at 255, so opaque black is 0x000000FF and stays distinct from CLEAR.
std::uint32_t rgba(unsigned r, unsigned g, unsigned b) {
    return r << 24 | g << 16 | b << 8 | 255;
}

// Square picture; pixel (x, y) is at y * size + x.
struct IcoImage {
    int size;
    Rgba pixels;
};

// Declared ahead of its body because icon entries may hold whole PNG files.
IcoImage decodePng(const Bytes& file);

// Checks the icon directory and every image header, and decodes the images: 32-bit ones
// whose mask agrees with their alpha, and PNG ones.
std::vector<IcoImage> decodeIco(const Bytes& file) {
    std::vector<IcoImage> images;
    EXPECT_EQ(le(file, 0, 2), 0u);
    EXPECT_EQ(le(file, 2, 2), 1u) << "not an icon";
    const std::size_t count = le(file, 4, 2);
    for (std::size_t i = 0; i < count; ++i) {
        // A 6-byte header comes first, then one 16-byte entry per image.
        const std::size_t entry = 6 + 16 * i;
        // One byte cannot hold 256, so the format writes it as 0.
        const int size = file.at(entry) == 0 ? 256 : file.at(entry);
        EXPECT_EQ(file.at(entry + 1), file.at(entry));
        EXPECT_EQ(file.at(entry + 2), 0) << "colour count";
        EXPECT_EQ(le(file, entry + 4, 2), 1u) << "planes";
        EXPECT_EQ(le(file, entry + 6, 2), 32u) << "bits per pixel";
        const std::size_t bytes = le(file, entry + 8, 4);
        const std::size_t at = le(file, entry + 12, 4);
        EXPECT_LE(at + bytes, file.size());
        // 0x89 is the first byte of a PNG signature; a bitmap image starts with its header size,
        // 40, instead.
        if (file.at(at) == 0x89) {
            const Bytes png(file.begin() + static_cast<std::ptrdiff_t>(at),
                            file.begin() + static_cast<std::ptrdiff_t>(at + bytes));
            images.push_back(decodePng(png));
            EXPECT_EQ(images.back().size, size);
            continue;
        }
        EXPECT_EQ(le(file, at, 4), 40u);
        EXPECT_EQ(static_cast<int>(le(file, at + 4, 4)), size);
        // The header's height counts the colour rows and the mask rows together, hence double.
        EXPECT_EQ(static_cast<int>(le(file, at + 8, 4)), 2 * size);
        EXPECT_EQ(le(file, at + 12, 2), 1u);
        EXPECT_EQ(le(file, at + 14, 2), 32u);
        EXPECT_EQ(le(file, at + 16, 4), 0u) << "compressed";
        const std::size_t colourStride = static_cast<std::size_t>(size) * 4;
        // Mask rows hold one bit per pixel, padded to four bytes: width 16 takes 4 bytes, width 48
        // takes 8.
        const std::size_t maskStride = (static_cast<std::size_t>(size) + 31) / 32 * 4;
        EXPECT_EQ(bytes, 40 + (colourStride + maskStride) * static_cast<std::size_t>(size));
        const std::size_t colours = at + 40;
        const std::size_t mask = colours + colourStride * static_cast<std::size_t>(size);
        IcoImage image{size, Rgba(static_cast<std::size_t>(size * size))};
        for (int y = 0; y < size; ++y) {
            const std::size_t row = static_cast<std::size_t>(size - 1 - y); // bottom-up
            for (int x = 0; x < size; ++x) {
                const std::size_t p =
                    colours + row * colourStride + 4 * static_cast<std::size_t>(x);
                // The leftmost pixel is the highest bit: x = 10 tests bit 0x20 of the row's second
                // byte. A set bit means clear.
                const bool clear = file.at(mask + row * maskStride + x / 8) & (0x80 >> (x % 8));
                const std::uint8_t alpha = file.at(p + 3);
                EXPECT_EQ(alpha, clear ? 0 : 255) << "mask and alpha disagree";
                // Colours are stored blue, green, red. A clear pixel becomes CLEAR whatever colour
                // lies under it, so pictures from different formats compare equal.
                image.pixels[static_cast<std::size_t>(y * size + x)] =
                    alpha == 0 ? CLEAR : rgba(file.at(p + 2), file.at(p + 1), file.at(p));
            }
        }
        images.push_back(image);
    }
    return images;
}

// Deflate's stored and fixed-code blocks, the two kinds the generator writes.
class Inflater {
  public:
    // The position is kept in bits, since blocks and codes need not start on a byte. The input is
    // held by reference and must outlive this object.
    explicit Inflater(const Bytes& in, std::size_t at) : in_(in), at_(at * 8) {}
    Bytes run() {
        Bytes out;
        for (bool last = false; !last;) {
            last = bits(1);
            const std::uint32_t type = bits(2);
            if (type == 0) {
                // A stored block's length starts on the next whole byte: bit 11 moves to 16, while
                // bit 16 stays.
                at_ = (at_ + 7) / 8 * 8;
                const std::size_t len = bits(16);
                // The length is followed by its bitwise complement, so the two differ in all 16
                // bits.
                EXPECT_EQ(len ^ bits(16), 0xFFFFu);
                for (std::size_t i = 0; i < len; ++i)
                    out.push_back(static_cast<std::uint8_t>(bits(8)));
                continue;
            }
            EXPECT_EQ(type, 1u) << "only stored and fixed-code blocks are expected";
            if (type != 1)
                return out;
            // Symbols below 256 are plain bytes, 256 ends the block, and higher ones begin a copy
            // of earlier output.
            for (int symbol = literal(); symbol != 256; symbol = literal()) {
                if (symbol < 256) {
                    out.push_back(static_cast<std::uint8_t>(symbol));
                    continue;
                }
                // The shortest copy for each length symbol, from 257 to 285; extra bits are added
                // to it.
                static const int base[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
                const int l = symbol - 257;
                // Beyond the first eight symbols, each group of four takes one more extra bit; the
                // last, length 258, takes none. Symbol 266 gives l = 9, base 13 and one extra bit,
                // so 13 or 14.
                const int extra = l < 8 || l == 28 ? 0 : (l - 4) / 4;
                const std::size_t length = static_cast<std::size_t>(base[l]) + bits(extra);
                int d = 0;
                // Distance codes arrive highest bit first, so they are built bit by bit; bits(5)
                // would reverse them.
                for (int i = 0; i < 5; ++i)
                    d = d << 1 | static_cast<int>(bits(1));
                const int dExtra = d < 4 ? 0 : d / 2 - 1;
                // For d = 6 there are two extra bits and the base is 2 << 2 | 1 = 9, covering
                // distances 9 to 12.
                const std::size_t dBase = d < 4 ? static_cast<std::size_t>(d) + 1
                                                : (std::size_t{2} + (d & 1)) << dExtra | 1u;
                const std::size_t distance = dBase + bits(dExtra);
                EXPECT_LE(distance, out.size());
                // Going on would index before the start of the output.
                if (distance > out.size())
                    return out;
                // Copies one byte at a time because source and target may overlap: distance 1
                // repeats the last byte, reading what the previous step appended.
                for (std::size_t i = 0; i < length; ++i)
                    out.push_back(out[out.size() - distance]);
            }
        }
        // Rounds a partly used byte up, giving the offset just after the compressed data: bit 83
        // gives byte 11.
        end = at_ / 8 + (at_ % 8 != 0);
        return out;
    }
    // Meaningful only once run() has read the final block; its early returns leave this at 0.
    std::size_t end = 0;

  private:
    // Takes the lowest bit of each byte first and puts the first bit read lowest in the result. A
    // count of 0 returns 0 and consumes nothing.
    std::uint32_t bits(int count) {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i, ++at_)
            v |= static_cast<std::uint32_t>(in_.at(at_ / 8) >> (at_ % 8) & 1) << i;
        return v;
    }
    // Fixed codes come highest bit first and are 7 to 9 bits long, so the code grows until it
    // falls in a range for its length. Symbol 65 is the 8-bit code 0x71; its first seven bits,
    // 0x38, exceed 0x17, so the search goes on.
    int literal() {
        int code = 0;
        for (int length = 1; length <= 9; ++length) {
            code = code << 1 | static_cast<int>(bits(1));
            if (length == 7 && code <= 0x17)
                return code + 256;
            if (length == 8 && code >= 0x30 && code <= 0xBF)
                return code - 0x30;
            if (length == 8 && code >= 0xC0 && code <= 0xC7)
                return code - 0xC0 + 280;
            if (length == 9 && code >= 0x190)
                return code - 0x190 + 144;
        }
        ADD_FAILURE() << "no fixed code";
        // The end-of-block symbol stops the caller's loop after a failure.
        return 256;
    }
    const Bytes& in_;
    std::size_t at_;
};

// The bitwise form of the CRC that PNG uses, lowest bit first: it starts from all ones and inverts
// the result.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

// Checks every chunk's CRC, the zlib framing and its Adler-32, and decodes an RGBA PNG.
IcoImage decodePng(const Bytes& file) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    std::size_t at = 8;
    std::vector<std::string> types;
    Bytes header, zlib;
    // A chunk has 12 bytes besides its data: length, type and CRC, four each.
    while (at + 12 <= file.size()) {
        const std::size_t length = be32(file, at);
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        EXPECT_LE(at + 12 + length, file.size());
        // The CRC covers the type and the data but not the length field.
        EXPECT_EQ(crc32(file.data() + at + 4, length + 4), be32(file, at + 8 + length)) << type;
        // Every body except the header's is appended to the zlib data. That works because IEND is
        // empty and the list of types is checked after the loop.
        const Bytes body(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                         file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        (type == "IHDR" ? header : zlib)
            .insert(type == "IHDR" ? header.end() : zlib.end(), body.begin(), body.end());
        types.push_back(type);
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    const int size = static_cast<int>(be32(header, 0));
    EXPECT_EQ(static_cast<int>(be32(header, 4)), size);
    // Eight bits per channel, colour type 6 for RGBA, then the standard compression and filter
    // methods and no interlacing.
    EXPECT_EQ(Bytes(header.begin() + 8, header.end()), (Bytes{8, 6, 0, 0, 0}));

    // The zlib header's two bytes, read as one number, must divide by 31: 0x78 0x01 is 30721, or
    // 31 * 991.
    EXPECT_EQ((zlib.at(0) * 256 + zlib.at(1)) % 31, 0);
    EXPECT_EQ(zlib.at(0) & 15, 8) << "not deflate";
    Inflater inflater(zlib, 2);
    const Bytes raw = inflater.run();
    // Must be read after run(), which sets it; the Adler-32 checksum starts there.
    const std::size_t pos = inflater.end;
    // The sum a starts at 1 and b adds up each value of a. A single byte 5 gives 6 and 6, so
    // 0x00060006.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(be32(zlib, pos), b << 16 | a);
    EXPECT_EQ(pos + 4, zlib.size());

    IcoImage image{size, Rgba(static_cast<std::size_t>(size * size))};
    // Each row is one filter byte plus four bytes per pixel: 65 bytes for width 16, 1040 in all.
    EXPECT_EQ(raw.size(), static_cast<std::size_t>(size * (1 + 4 * size)));
    for (int y = 0; y < size; ++y) {
        const std::size_t row = static_cast<std::size_t>(y * (1 + 4 * size));
        // Filter 0 leaves the bytes as they are; nothing below could undo another filter.
        EXPECT_EQ(raw.at(row), 0) << "filter";
        for (int x = 0; x < size; ++x) {
            const std::size_t p = row + 1 + 4 * static_cast<std::size_t>(x);
            image.pixels[static_cast<std::size_t>(y * size + x)] =
                raw.at(p + 3) == 0 ? CLEAR : rgba(raw.at(p), raw.at(p + 1), raw.at(p + 2));
            EXPECT_TRUE(raw.at(p + 3) == 0 || raw.at(p + 3) == 255);
        }
    }
    return image;
}

// The rectangles of the generator's SVG, one row unit high, painted onto a clear picture.
IcoImage decodeSvg(const std::string& svg) {
    int size = 0;
    EXPECT_EQ(
        std::sscanf(svg.c_str(), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\"", &size),
        1);
    // The size comes from the width alone, as the picture is taken to be square.
    IcoImage image{size, Rgba(static_cast<std::size_t>(size * size), CLEAR)};
    for (std::size_t at = svg.find("<rect"); at != std::string::npos;
         at = svg.find("<rect", at + 1)) {
        int x = 0, y = 0, width = 0, height = 0;
        unsigned r = 0, g = 0, b = 0;
        EXPECT_EQ(
            std::sscanf(svg.c_str() + at,
                        "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%2x%2x%2x\"/>",
                        &x, &y, &width, &height, &r, &g, &b),
            7);
        EXPECT_EQ(height, 1);
        // Pixels beyond the right or bottom edge are dropped, so a bad rectangle shows up as a
        // wrong picture and not a write past the end.
        for (int k = 0; k < width && x + k < size && y < size; ++k)
            image.pixels[static_cast<std::size_t>(y * size + x + k)] = rgba(r, g, b);
    }
    return image;
}

} // namespace

// Goes through the generator's own list, so an extra file in res is not noticed. Comparing inside
// EXPECT_TRUE keeps whole files out of the failure message.
TEST(Icon, CommittedFilesAreTheGeneratorsOutput) {
    for (const auto& file : iconFiles())
        EXPECT_TRUE(readRes(file.name) == file.bytes)
            << "res/" << file.name << " is stale: run quorvel-make-icon res";
}

TEST(Icon, EveryFileShowsTheSamePictureAtItsSize) {
    const IcoImage png16 = decodePng(readRes("quorvel-16.png"));
    const IcoImage png32 = decodePng(readRes("quorvel-32.png"));
    const IcoImage png48 = decodePng(readRes("quorvel-48.png"));
    const auto large = decodeIco(readRes("quorvel.ico"));
    const auto small = decodeIco(readRes("quorvel-small.ico"));
    ASSERT_EQ(large.size(), 5u);
    ASSERT_EQ(small.size(), 3u);
    // The small icon's three images are compared by index with the first three here, so both files
    // must keep this order.
    const int sizes[] = {16, 24, 32, 48, 256};
    for (std::size_t i = 0; i < large.size(); ++i)
        EXPECT_EQ(large[i].size, sizes[i]);
    for (std::size_t i = 0; i < small.size(); ++i)
        EXPECT_EQ(small[i].pixels, large[i].pixels) << small[i].size;
    EXPECT_EQ(large[0].pixels, png16.pixels);
    EXPECT_EQ(large[2].pixels, png32.pixels);
    EXPECT_EQ(large[3].pixels, png48.pixels);
    // The largest is the 32-pixel drawing, eight device pixels to each of its pixels.
    int differing = 0;
    // Counting differences gives one failure instead of up to 65536. Pixel (20, 9) is compared
    // with drawing pixel (2, 1), index 34.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            differing += large[4].pixels[static_cast<std::size_t>(y * 256 + x)] !=
                         png32.pixels[static_cast<std::size_t>(y / 8 * 32 + x / 8)];
    EXPECT_EQ(differing, 0);
    // Uncompressed, the 256-pixel image alone would need 262144 bytes of colour.
    EXPECT_LT(readRes("quorvel.ico").size(), 32u * 1024) << "the largest is compressed";
}

TEST(Icon, LargerSizesAreTheSamePictureAtWholeScales) {
    const IcoImage png16 = decodePng(readRes("quorvel-16.png"));
    const IcoImage png32 = decodePng(readRes("quorvel-32.png"));
    // The scales are 3, 2 and 4; each size must be a whole multiple of its drawing's, because the
    // scale is an integer division.
    for (const auto& [size, drawing] : {std::pair{48, &png16}, {64, &png32}, {128, &png32}}) {
        const IcoImage large = decodePng(readRes("quorvel-" + std::to_string(size) + ".png"));
        ASSERT_EQ(large.size, size);
        const int n = drawing->size, scale = size / n;
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                differing += large.pixels[static_cast<std::size_t>(y * size + x)] !=
                             drawing->pixels[static_cast<std::size_t>(y / scale * n + x / scale)];
        EXPECT_EQ(differing, 0) << size;
    }
    const Bytes svg = readRes("quorvel.svg");
    const IcoImage vector = decodeSvg(std::string(svg.begin(), svg.end()));
    EXPECT_EQ(vector.size, 32);
    EXPECT_EQ(vector.pixels, png32.pixels);
}

TEST(Icon, PipeIsFilledFromTheBottomWithTheLiquidColour) {
    const std::uint32_t cyan = rgba(0, 255, 255);
    std::vector<IcoImage> images;
    for (int size : {16, 32, 48, 64, 128})
        images.push_back(decodePng(readRes("quorvel-" + std::to_string(size) + ".png")));
    // Index 1 is the 24-pixel image, a size the PNG list above does not include.
    images.push_back(decodeIco(readRes("quorvel.ico")).at(1)); // 24
    for (const IcoImage& image : images) {
        const int n = image.size;
        auto at = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y * n + x)]; };
        // Down the middle: no liquid, then liquid to the bottom collar, no gap.
        int first = -1, last = -1;
        for (int y = 0; y < n; ++y)
            if (at(n / 2, y) == cyan) {
                if (first < 0)
                    first = y;
                else
                    EXPECT_EQ(last, y - 1) << "gap in the liquid, size " << n;
                // Holds the latest liquid row, so the next one must be directly below it; any
                // other colour between them breaks the match.
                last = y;
            }
        // Stops here without liquid, since last would still be -1 and the wall check below uses it
        // as a row.
        ASSERT_GE(first, 0) << "no liquid, size " << n;
        // For size 32 the liquid must start between rows 9 and 23 and reach row 24 or lower.
        EXPECT_GT(first, n / 4) << "too full, size " << n;
        EXPECT_LT(first, 3 * n / 4) << "too empty, size " << n;
        EXPECT_GE(last, n - n / 4) << "liquid does not reach the bottom, size " << n;
        // The corners are clear, and the pipe's walls are dark beside the liquid.
        EXPECT_EQ(at(0, n / 2), CLEAR);
        EXPECT_EQ(at(n - 1, n / 2), CLEAR);
        bool darkWall = false;
        // Looks along the lowest liquid row, left half only, for one opaque black pixel; a clear
        // pixel does not count.
        for (int x = 0; x < n / 2; ++x)
            darkWall |= at(x, last) == rgba(0, 0, 0);
        EXPECT_TRUE(darkWall) << "size " << n;
    }
}
