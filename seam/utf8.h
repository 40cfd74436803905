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

// Whether stored name bytes are to be read as UTF-8: they are valid UTF-8 and hold a byte
// beyond ASCII. Anything else is read in a code page, as the Windows program writes it.
bool readsAsUtf8(std::string_view bytes);

} // namespace quorvel
