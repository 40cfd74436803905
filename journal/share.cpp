// The share text and link, the same on every front end.
#include "journal/share.h"

#include <array>

#include "res/resource.h"

namespace quorvel::journal {

namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

} // namespace

std::string fillText(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string out(pattern);
    std::size_t index = 0;
    for (const std::string& arg : args) {
        const std::string key = "{" + std::to_string(index++) + "}";
        const std::size_t at = out.find(key);
        if (at != std::string::npos)
            out.replace(at, key.size(), arg);
    }
    return out;
}

namespace {

TextId difficultyText(std::int32_t difficulty) {
    switch (difficulty) {
    case IDM_EASY:
        return TextId::DifficultyEasy;
    case IDM_HARD:
        return TextId::DifficultyHard;
    default:
        return TextId::DifficultyNormal;
    }
}

} // namespace

std::string utcDate(std::uint32_t seconds) {
    // Days since 1970-01-01 to a civil date (proleptic Gregorian).
    const std::int64_t z = seconds / 86400 + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const auto two = [](std::int64_t n) {
        return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    };
    return std::to_string(year) + "-" + two(month) + "-" + two(day);
}

const char* difficultyName(std::int32_t difficulty, Language language) {
    return text(difficultyText(difficulty), language);
}

std::string shareText(const KeptGame& game, Language language) {
    const std::string board = std::to_string(game.checked.board);
    const std::string score = std::to_string(game.checked.score);
    const std::string difficulty = text(difficultyText(game.checked.difficulty), language);
    if (game.today)
        return fillText(text(TextId::ShareToday, language),
                        {board, utcDate(game.checked.board), score, difficulty});
    return fillText(text(TextId::ShareBoard, language), {board, score, difficulty});
}

std::string shareLink(std::string_view page, std::string_view compressedReplay) {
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
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += ALPHABET[(bits >> count) & 63];
        }
    }
    if (count > 0)
        out += ALPHABET[(bits << (6 - count)) & 63];
    return out;
}

std::optional<std::string> fromBase64Url(std::string_view text) {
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
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return out;
}

} // namespace quorvel::journal
