// Filling a text's places and writing a UTC date: apart from the share text, so that a front
// end that only fills texts carries no copy of the table of texts.
#include <cstdint>
#include <string>

#include "journal/share.h"

namespace quorvel::journal {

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

} // namespace quorvel::journal
