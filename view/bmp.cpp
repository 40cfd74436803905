// Decodes the sheet's BMP, checking every field and every offset before it reads.
#include "view/bmp.h"

#include <cstddef>
#include <cstdint>

#include "view/sprites.h"

namespace quorvel {
namespace {

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::size_t INFO_HEADER_SIZE = 40;
constexpr std::size_t PALETTE_ENTRIES = 16;
constexpr std::size_t PALETTE_SIZE = PALETTE_ENTRIES * 4;
constexpr std::size_t ROW_BYTES = (SHEET_WIDTH * 4 + 31) / 32 * 4;
constexpr std::size_t IMAGE_SIZE = ROW_BYTES * SHEET_HEIGHT;

std::uint32_t le16(ByteView b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

std::uint32_t le32(ByteView b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

std::int32_t le32Signed(ByteView b, std::size_t at) {
    return static_cast<std::int32_t>(le32(b, at));
}

} // namespace

std::optional<Canvas> decodeSheet(ByteView bytes) {
    // A bare DIB has its pixels right after the palette; a file says where they are,
    // counted from its own start.
    const bool isFile = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    std::size_t pixelsAt = 0;
    if (isFile) {
        if (bytes.size() < FILE_HEADER_SIZE)
            return std::nullopt;
        pixelsAt = le32(bytes, 10);
    }
    const std::size_t infoAt = isFile ? FILE_HEADER_SIZE : 0;
    if (bytes.size() - infoAt < INFO_HEADER_SIZE + PALETTE_SIZE)
        return std::nullopt;
    const ByteView info = bytes.subspan(infoAt);

    const std::uint32_t headerSize = le32(info, 0);
    const std::int32_t width = le32Signed(info, 4);
    const std::int32_t height = le32Signed(info, 8);
    const std::uint32_t planes = le16(info, 12);
    const std::uint32_t bitCount = le16(info, 14);
    const std::uint32_t compression = le32(info, 16);
    const std::uint32_t imageSize = le32(info, 20);
    const std::uint32_t coloursUsed = le32(info, 32);
    if (headerSize != INFO_HEADER_SIZE || width != SHEET_WIDTH ||
        (height != SHEET_HEIGHT && height != -SHEET_HEIGHT) || planes != 1 || bitCount != 4 ||
        compression != 0 || (coloursUsed != 0 && coloursUsed != PALETTE_ENTRIES))
        return std::nullopt;

    const std::size_t paletteEnd = infoAt + INFO_HEADER_SIZE + PALETTE_SIZE;
    if (!isFile)
        pixelsAt = paletteEnd;
    // Pixels may not overlap the headers, and all of them must be in the buffer.
    if (pixelsAt < paletteEnd || pixelsAt > bytes.size() || bytes.size() - pixelsAt < IMAGE_SIZE)
        return std::nullopt;
    // A stated image size (0 is allowed for uncompressed data) must cover the pixels and fit.
    if (imageSize != 0 && (imageSize < IMAGE_SIZE || imageSize > bytes.size() - pixelsAt))
        return std::nullopt;

    Pixel palette[PALETTE_ENTRIES];
    for (std::size_t i = 0; i < PALETTE_ENTRIES; ++i) {
        const std::size_t at = INFO_HEADER_SIZE + 4 * i; // blue, green, red, reserved
        palette[i] = rgb(info[at + 2], info[at + 1], info[at]);
    }

    Canvas canvas(SHEET_WIDTH, SHEET_HEIGHT);
    const bool bottomUp = height > 0;
    for (int stored = 0; stored < SHEET_HEIGHT; ++stored) {
        const std::uint8_t* src =
            bytes.data() + pixelsAt + static_cast<std::size_t>(stored) * ROW_BYTES;
        Pixel* dst = canvas.row(bottomUp ? SHEET_HEIGHT - 1 - stored : stored);
        for (int x = 0; x < SHEET_WIDTH; ++x) {
            const std::uint8_t pair = src[x / 2];
            dst[x] = palette[x % 2 == 0 ? pair >> 4 : pair & 0xF];
        }
    }
    return canvas;
}

} // namespace quorvel
