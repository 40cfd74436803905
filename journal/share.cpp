// The share text and link, the same on every front end.
#include "journal/share.h"

#include <array>

#include "res/resource.h"

namespace quorvel::journal {

namespace {

// Words a game for sharing and packs its compressed replay into a page link. The text comes from
// the table of texts in the chosen language; the link carries the data as unpadded base64url,
// where a character's place in this alphabet is its six-bit value, both ways.
constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

} // namespace

namespace {

TextId difficultyText(std::int32_t difficulty) {
    switch (difficulty) {
    case IDM_EASY:
        return TextId::DifficultyEasy;
    case IDM_HARD:
        return TextId::DifficultyHard;
    // Any id other than easy and hard is named normal.
    default:
        return TextId::DifficultyNormal;
    }
}

} // namespace

const char* difficultyName(std::int32_t difficulty, Language language) {
    return text(difficultyText(difficulty), language);
}

std::string shareText(const KeptGame& game, Language language) {
    const std::string board = std::to_string(game.checked.board);
    const std::string score = std::to_string(game.checked.score);
    const std::string difficulty = text(difficultyText(game.checked.difficulty), language);
    // Today's board number is itself a calendar second, so its date can be written from it.
    if (game.today)
        return fillText(text(TextId::ShareToday, language),
                        {board, utcDate(game.checked.board), score, difficulty});
    return fillText(text(TextId::ShareBoard, language), {board, score, difficulty});
}

std::string shareLink(std::string_view page, std::string_view compressedReplay) {
    // Drops a fragment the page already has; without a '#', find() gives npos and the whole page
    // stays.
    std::string link(page.substr(0, page.find('#')));
    link += '#';
    link += SHARE_KEY;
    link += '=';
    return link + base64Url(compressedReplay);
}

std::string base64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : bytes) {
        // Used bits are never cleared: they shift out at the top, and the mask hides them.
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += ALPHABET[(bits >> count) & 63];
        }
    }
    // The last bits are filled up with zeros on the right. The single byte 0x4D gives 19, then its
    // last two bits as 16: "TQ".
    if (count > 0)
        out += ALPHABET[(bits << (6 - count)) & 63];
    return out;
}

std::optional<std::string> fromBase64Url(std::string_view text) {
    // One character over a multiple of four carries six bits, too few for a byte.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const std::size_t value = ALPHABET.find(c);
        if (value == std::string_view::npos)
            return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        // "TQ" brings twelve bits: eight make 0x4D, and the four left over are dropped at the end.
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return out;
}

} // namespace quorvel::journal
