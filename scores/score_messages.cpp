// The score file's failures as the player reads them.
#include "scores/score_messages.h"

namespace quorvel {

namespace {

// Turns a FileFault into a sentence by searching a small table, and shows it under a line saying
// what failed. The two public tell functions differ just in that line; both go through tell, which
// adds the reason and shows a box with one OK button.
struct FaultText {
    FileFault fault;
    const char* text;
};
constexpr FaultText FAULT_TEXTS[] = {
    {FileFault::Missing, "The score file is gone."},
    {FileFault::NotAFile, "The score file is not a file."},
    {FileFault::HeldElsewhere, "Another copy of quorvel holds the file."},
    {FileFault::ReadOnly, "The score file is read-only."},
    {FileFault::DiskFull, "The disk is full."},
    {FileFault::DeviceError, "The disk reported an error."},
};

void tell(Host& window, const char* what, FileFault fault) {
    window.messageBox(std::string(what) + "\n   " + faultText(fault), HIGH_SCORE_CAPTION,
                      BoxButtons::Ok);
}

} // namespace

std::string faultText(FileFault fault) {
    for (const FaultText& known : FAULT_TEXTS)
        if (known.fault == fault)
            return known.text;
    // Other and None have no row above and end here, as would a new FileFault added without one.
    return "The system reported an error.";
}

void tellScoreNotSaved(Host& window, FileFault fault) {
    tell(window, "The score could not be saved.", fault);
}

void tellScoresNotRead(Host& window, FileFault fault) {
    tell(window, "The high scores could not be read.", fault);
}

} // namespace quorvel
