// libFuzzer target: arbitrary bytes as the score file, through every path that reads it.
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "res/resource.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "scores/settings.h"
#include "tests/support/memory_file.h"

namespace {

using namespace quorvel;

using testing::MemoryFile;

// Only what the score paths use does anything.
class MemoryHost final : public Host {
  public:
    // Empty stands for no score file at all, which is a different state from a file of zero bytes.
    std::optional<std::vector<std::uint8_t>> file;
    std::optional<std::string> typed;
    int opensLeft = -1; // fails every open after this many; -1 never
    // The last message box's text, kept so that the length of the score table can be checked.
    std::string shown;

    Size clientSize() override { return CLIENT_SIZE; }
    void setTimer(int) override {}
    void killTimer() override {}
    void invalidate() override {}
    void present(const Canvas&) override {}
    void checkMenuItem(int, bool) override {}
    ByteView sheetResource() override { return {}; }
    std::optional<SoundClip> loadSound(int) override { return std::nullopt; }
    void playSound(const SoundClip&, SoundMode) override {}
    void stopSound() override {}
    BoxAnswer messageBox(const std::string& text, const std::string&, BoxButtons) override {
        shown = text;
        return BoxAnswer::Ok;
    }
    std::optional<std::string> askName(const std::string&) override { return typed; }
    void sleepMs(int) override {}
    void postQuit(int) override {}
    std::uint32_t calendarSeconds() override { return 0; }
    OpenedFile openScoreFile(FileOpen how) override {
        // The budget counts attempts, so an open that gets past it and then fails on the file's
        // presence still uses one up. With 1, the first call goes ahead and the second returns
        // null.
        if (opensLeft == 0)
            return nullptr;
        if (opensLeft > 0)
            --opensLeft;
        // CreateNew needs the file to be absent and every other mode needs it present, so past
        // this line a missing file can only mean a creation.
        if (how == FileOpen::CreateNew ? file.has_value() : !file)
            return nullptr;
        if (!file)
            file.emplace();
        return std::make_unique<MemoryFile>(*file);
    }
};

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    // Bytes 2 to 5 of the input in the machine's byte order, so that the scores below fall on and
    // just above a number the file holds. A short input copies less: 4 bytes give 2, and 2 or
    // fewer give none and leave 0.
    std::uint32_t best = 0;
    std::memcpy(&best, data + std::min<std::size_t>(size, 2),
                std::min<std::size_t>(size > 2 ? size - 2 : 0, 4));
    const std::uint32_t scores[] = {0, 1, 150, best, best + 1, 0xFFFFFFFF};
    const std::optional<std::string> names[] = {
        std::nullopt, "", "abcdefghijkl", "ab\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82",
        std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 16))};
    for (const auto& score : scores)
        for (const auto& name : names)
            for (int opens : {-1, 1, 2}) {
                // A new host for each combination, so that what one run saves doesn't reach the
                // next.
                MemoryHost host;
                host.file = bytes;
                host.typed = name;
                std::int32_t currentDifficulty = 0, currentSound = 0;
                NameField lastPlayerName{};
                loadSettings(host, currentDifficulty, currentSound);
                check(currentDifficulty >= IDM_EASY && currentDifficulty <= IDM_HARD);
                check(currentSound == IDM_SOUND_ON || currentSound == IDM_SOUND_OFF);
                // The bound checked next comes to 3 * 49 + 2 = 149 bytes, whatever the file holds.
                showHighScores(host);
                // A name field's 10 bytes show as at most 10 characters of 3 bytes each.
                check(host.shown.size() <= 3 * (5 + 11 + 3 + 30) + 2);
                // Limited only from here, so the two reads above ran with every open allowed.
                host.opensLeft = opens;
                enterHighScore(host, {score, currentDifficulty, currentSound}, lastPlayerName);
                // The last byte must stay a terminator, also when no name was typed, the name is
                // too long or an open was refused.
                check(lastPlayerName[9] == 0);
                host.opensLeft = -1;
                saveSettings(host, currentDifficulty, currentSound);
                // Saving may lengthen the file but not cut it: 10 input bytes must end as at least
                // 52, and 60 as at least 60.
                check(host.file && host.file->size() >= std::max<std::size_t>(size, 52));
                check((*host.file)[0] == 16 && (*host.file)[1] == 0);
            }
    return 0;
}
