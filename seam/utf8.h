// UTF-8 as a decoder reads it: characters and maximal invalid subparts.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel {

// One unit of text: a well-formed character, or a maximal invalid subpart (which a decoder
// shows as one U+FFFD, as browsers do).
struct Utf8Unit {
    std::size_t length;
    bool valid;
};

// The unit that starts at byte `at` (< text.size()).
Utf8Unit utf8UnitAt(std::string_view text, std::size_t at);

// Longest prefix of at most `limit` bytes that ends on a unit boundary.
std::size_t utf8Cut(std::string_view text, std::size_t limit);

} // namespace quorvel
