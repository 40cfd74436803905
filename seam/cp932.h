// CP932, the code page of a Japanese Windows, decoded to UTF-8 where there is no system to
// ask: how names a Windows program stored are read everywhere else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

constexpr unsigned CP932_FIRST_TRAIL = 0x40;
constexpr unsigned CP932_LAST_TRAIL = 0xFC;
constexpr std::size_t CP932_LEADS = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
constexpr std::size_t CP932_TRAILS = CP932_LAST_TRAIL - CP932_FIRST_TRAIL + 1;

// The generated table (seam/cp932_table.cpp, from tools/cp932_table.cpp).
extern const std::uint16_t CP932_SINGLE[128];
extern const std::uint16_t CP932_DOUBLE[CP932_LEADS][CP932_TRAILS];

// The text of CP932 bytes as UTF-8: a byte or pair that is no character shows as one U+FFFD,
// and a lead byte whose trail is none takes only itself, so no line break is swallowed.
std::string cp932ToUtf8(std::string_view bytes);

} // namespace quorvel
