// The page's committed generated files (texts.js, its icons) are what the generator writes now.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "res/resource.h"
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

// The page's scripts take the program's numbers from constants.js: a command id written out
// by hand would go stale when its header changes.
TEST(PageFiles, NoScriptCopiesACommandId) {
    const std::filesystem::path page = std::string(QUORVEL_SOURCE_DIR) + "/app/web/page";
    for (const auto& entry : std::filesystem::directory_iterator(page)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if ((ext != ".js" && ext != ".html") || name == "constants.js")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        for (int id = IDM_NEW; id <= IDM_OPEN_REPLAY; ++id)
            EXPECT_EQ(text.find(std::to_string(id)), std::string::npos) << name << " holds " << id;
    }
}

} // namespace
} // namespace quorvel
