// ByteView: a read-only run of bytes, as resources and files hand them over.
#pragma once

#include <cstdint>
#include <span>

namespace quorvel {

using ByteView = std::span<const std::uint8_t>;

} // namespace quorvel
