// FakeHost's recording, and its score file held in memory.
#include "tests/support/fake_host.h"

#include <algorithm>

#include "res/embedded.h"
#include "tests/support/memory_file.h"

namespace quorvel::testing {

// Matches whole entries only: "sound 130" does not count a logged "sound 130 once".
int FakeHost::count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

void FakeHost::setTimer(int ms) {
    timer = ms;
    log.push_back("set-timer " + std::to_string(ms));
}

void FakeHost::killTimer() {
    timer.reset();
    log.push_back("kill-timer");
}

void FakeHost::present(const Canvas& canvas) {
    ++presents;
    if (keepPresented)
        presented.push_back(canvas);
    log.push_back("present");
}

void FakeHost::checkMenuItem(int id, bool checked) {
    checks[id] = checked;
    log.push_back("check " + std::to_string(id) + (checked ? " 1" : " 0"));
}

ByteView FakeHost::sheetResource() {
    return sheetMissing ? ByteView{} : embeddedSheet();
}

std::optional<SoundClip> FakeHost::loadSound(int id) {
    if (missingSounds.count(id))
        return std::nullopt;
    return SoundClip{id, embeddedSound(id)};
}

void FakeHost::playSound(const SoundClip& clip, SoundMode mode) {
    // Indexed by the numeric value of SoundMode, so the words must stay in that enum's order.
    static const char* const modes[] = {"once", "loop", "sync"};
    log.push_back("sound " + std::to_string(clip.id) + " " + modes[static_cast<int>(mode)]);
}

BoxAnswer FakeHost::messageBox(const std::string& text, const std::string& caption,
                               BoxButtons buttons) {
    log.push_back("box " + caption);
    boxTexts.push_back(text);
    if (onBox) {
        // The hook is taken out before it runs, so a box opened inside it does not run it again,
        // and a hook it sets stays for a later box.
        auto nested = std::move(onBox);
        onBox = nullptr;
        nested();
    }
    // Read after the hook: a box opened inside it takes the first queued answer, this one the
    // next.
    if (!boxAnswers.empty()) {
        BoxAnswer answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    return buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Yes;
}

std::optional<std::string> FakeHost::askName(const std::string& prefill) {
    log.push_back("dialog");
    // A queued nullopt is returned as it is; only an empty queue gives back the prefill.
    if (!names.empty()) {
        auto name = names.front();
        names.pop_front();
        return name;
    }
    return prefill;
}

OpenedFile FakeHost::openScoreFile(FileOpen how) {
    if (failOpen)
        return nullptr;
    // Runs before scoreFile is looked at, so a file the hook makes or removes counts for this same
    // open.
    if (beforeOpen && beforeOpen(how))
        return FileFault::HeldElsewhere;
    if (openFault)
        return *openFault;
    if (createFault && how == FileOpen::CreateNew)
        return *createFault;
    // CreateNew needs the file absent, the other modes need it present.
    if (how == FileOpen::CreateNew ? scoreFile.has_value() : !scoreFile)
        return nullptr;
    if (readOnly && how != FileOpen::ReadOnly)
        return FileFault::ReadOnly;
    if (!scoreFile)
        scoreFile.emplace();
    if (how == FileOpen::ReadOnly) {
        // FaultyFile keeps a reference, so writesFail goes on a copy; set on faults, it would also
        // refuse writes to files opened for writing.
        readOnlyFaults_ = faults;
        readOnlyFaults_.writesFail = true;
        return std::make_unique<FaultyFile>(*scoreFile, &fileLog, readOnlyFaults_);
    }
    return std::make_unique<FaultyFile>(*scoreFile, &fileLog, faults);
}

} // namespace quorvel::testing
