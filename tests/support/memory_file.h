// MemoryFile for the tests: the seam's, standing in for the score file on disk.
#pragma once

#include "seam/memory_file.h"

namespace quorvel::testing {
using quorvel::MemoryFile;
} // namespace quorvel::testing
