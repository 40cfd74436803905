// The settings words of the score file, read at start and written back at exit.
#include "scores/settings.h"

#include "res/resource.h"
#include "scores/score_file.h"

namespace quorvel {

namespace {

bool isDifficulty(std::int32_t id) {
    return id == IDM_EASY || id == IDM_NORMAL || id == IDM_HARD;
}
bool isSound(std::int32_t id) {
    return id == IDM_SOUND_ON || id == IDM_SOUND_OFF;
}

} // namespace

bool loadSettings(Host& window, std::int32_t& difficulty, std::int32_t& sound) {
    if (auto file = window.openScoreFile(FileOpen::Existing)) {
        readHeader(*file);
        ScoreTable passed = defaultTable();
        readTable(*file, passed);
        readWord(*file, difficulty);
        readWord(*file, sound);
        file.reset();
        // The file keeps a bad word until the next save writes the corrected value.
        if (!isDifficulty(difficulty))
            difficulty = IDM_NORMAL;
        if (!isSound(sound))
            sound = IDM_SOUND_ON;
        return true;
    }
    difficulty = IDM_NORMAL;
    sound = IDM_SOUND_ON;
    // Made only where there is no file: one that exists but cannot be had is left alone.
    auto file = window.openScoreFile(FileOpen::CreateNew);
    if (!file)
        return false;
    ScoreFile defaults;
    defaults.difficulty = difficulty;
    defaults.sound = sound;
    writeScoreFile(*file, defaults);
    return true;
}

void saveSettings(Host& window, std::int32_t difficulty, std::int32_t sound) {
    // Read and rewritten under one exclusive open, so a score that another running copy
    // entered meanwhile is kept. A file deleted during the run is not made again here.
    auto file = window.openScoreFile(FileOpen::Existing);
    if (!file)
        return;
    ScoreFile contents;
    contents.difficulty = difficulty;
    contents.sound = sound;
    readHeader(*file);
    readTable(*file, contents.entries);
    writeScoreFile(*file, contents);
}

} // namespace quorvel
