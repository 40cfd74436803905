// The settings words of the score file, read at start and written back at exit.
#include "scores/settings.h"

#include "res/options.h"
#include "res/resource.h"
#include "scores/score_file.h"

namespace quorvel {

namespace {

// The options a file holds, laid over the ones held before loading.
void takeOptions(const StoredFile& stored, std::int32_t& difficulty, std::int32_t& sound) {
    ScoreFile over;
    over.difficulty = difficulty;
    over.sound = sound;
    const ScoreFile read = parseScoreFile(stored.read->held(), over);
    // The file keeps a bad word until the next save writes the corrected value.
    difficulty = isDifficultyCommand(read.difficulty) ? read.difficulty : IDM_NORMAL;
    sound = isSoundCommand(read.sound) ? read.sound : IDM_SOUND_ON;
}

} // namespace

LoadedSettings loadSettings(Host& window, std::int32_t& difficulty, std::int32_t& sound) {
    const StoredFile stored = readStoredFile(window);
    if (stored.read) {
        takeOptions(stored, difficulty, sound);
        return {};
    }
    difficulty = IDM_NORMAL;
    sound = IDM_SOUND_ON;
    // Made only where there is no file: one that exists but cannot be had or read is left
    // alone.
    if (stored.fault != FileFault::Missing)
        return {stored.fault};
    OpenedFile file = window.openScoreFile(FileOpen::CreateNew);
    ScoreFile defaults;
    defaults.difficulty = difficulty;
    defaults.sound = sound;
    FileFault made = file ? writeScoreFile(*file, defaults, {}) : file.fault();
    file.reset();
    if (made == FileFault::None)
        return {};
    // Another copy starting at the same moment made it first: then its file is read.
    if (made == FileFault::HeldElsewhere) {
        if (const StoredFile again = readStoredFile(window); again.read) {
            takeOptions(again, difficulty, sound);
            return {};
        }
    }
    // No place for a file at all is no folder it can be made in.
    if (made == FileFault::Missing)
        made = FileFault::FolderLocked;
    return {made, true};
}

FileFault saveSettings(Host& window, std::int32_t difficulty, std::int32_t sound) {
    // Read and rewritten under one exclusive open, so a score that another running copy
    // entered meanwhile is kept. A file deleted during the run is not made again here.
    OpenedFile file = window.openScoreFile(FileOpen::Existing);
    if (!file)
        return file.fault();
    const ScoreFileRead read = readScoreFile(*file);
    // What could not be read is not written over.
    if (read.fault != FileFault::None)
        return read.fault;
    ScoreFile contents = parseScoreFile(read.held(), ScoreFile{});
    contents.difficulty = difficulty;
    contents.sound = sound;
    return writeScoreFile(*file, contents, read.held());
}

} // namespace quorvel
