// The CP932 table's source text, made from the system's own CP932 converter (iconv).
#pragma once

#include <string>

namespace quorvel {

// The whole of seam/cp932_table.cpp as it is to be committed; empty when the system has no
// CP932 converter.
std::string cp932TableSource();

} // namespace quorvel
