// The page's committed generated files (texts.js, its icons) are what the generator writes now.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/page_files.h"

namespace quorvel {
namespace {

TEST(PageFiles, CommittedFilesEqualTheGenerators) {
    for (const PageFile& file : pageFiles()) {
        std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/app/web/page/" + file.name,
                         std::ios::binary);
        const std::vector<std::uint8_t> committed(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(committed == file.bytes)
            << file.name << " is stale: run quorvel-make-page-files app/web/page";
    }
}

} // namespace
} // namespace quorvel
