// The Host's shared defaults.
#include "seam/host.h"

#include "seam/utf8.h"

namespace quorvel {

std::int64_t Host::clockMs() {
    return 0;
}

std::size_t Host::nameCut(std::string_view text) const {
    return utf8Cut(text, 9);
}

} // namespace quorvel
