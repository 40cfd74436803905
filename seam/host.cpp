// The Host's shared defaults.
#include "seam/host.h"

#include "seam/cp932.h"
#include "seam/utf8.h"

namespace quorvel {

// Serves hosts that supply no clock or name encoding of their own: time stands still and names are
// kept as UTF-8.
std::int64_t Host::clockMs() {
    return 0;
}

std::string Host::storedName(std::string_view typed) const {
    return std::string(typed.substr(0, utf8Cut(typed, 9)));
}

// A pure ASCII name fails readsAsUtf8, but cp932ToUtf8 copies it unchanged.
std::string Host::shownName(std::string_view stored) const {
    return readsAsUtf8(stored) ? std::string(stored) : cp932ToUtf8(stored);
}

} // namespace quorvel
