// The Host's shared defaults.
#include "app/host.h"

namespace quorvel {

std::size_t utf8Cut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text.size();
    std::size_t cut = limit;
    // Step back over continuation bytes so the byte at `cut` starts a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

std::size_t Host::nameCut(std::string_view text) const {
    return utf8Cut(text, 9);
}

} // namespace quorvel
