// The score file's failures as the player reads them.
#include "scores/score_messages.h"

#include "texts/texts.h"

namespace quorvel {

namespace {

// Turns a FileFault into one English sentence and shows it in a box with an OK button. The tellers
// for a failed save, read or options write choose a leading text and a caption and hand both to
// tell, which fetches the reason through faultText. tellEntryCrowdedOut goes to the message box
// directly, since it shows a table and has no fault to explain.
struct FaultText {
    FileFault fault;
    TextId text;
};
// None and Other have no row, so faultText gives FaultOther for both. A value added to FileFault
// gets that same general sentence until it has a row here.
constexpr FaultText FAULT_TEXTS[] = {
    {FileFault::Missing, TextId::FaultMissing},
    {FileFault::NotAFile, TextId::FaultNotAFile},
    {FileFault::HeldElsewhere, TextId::FaultHeldElsewhere},
    {FileFault::ReadOnly, TextId::FaultReadOnly},
    {FileFault::DiskFull, TextId::FaultDiskFull},
    {FileFault::DeviceError, TextId::FaultDeviceError},
    {FileFault::NoPermission, TextId::FaultNoPermission},
    {FileFault::BrokenLink, TextId::FaultBrokenLink},
    {FileFault::Interrupted, TextId::FaultInterrupted},
    {FileFault::FolderLocked, TextId::FaultFolderLocked},
};

// The game's boxes read the same in every language.
std::string boxText(TextId id) {
    return text(id, Language::English);
}

void tell(Host& window, TextId what, FileFault fault, const std::string& caption) {
    window.messageBox(boxText(what) + "\n   " + faultText(fault), caption, BoxButtons::Ok);
}

} // namespace

std::string faultText(FileFault fault) {
    for (const FaultText& known : FAULT_TEXTS)
        if (known.fault == fault)
            return boxText(known.text);
    return boxText(TextId::FaultOther);
}

void tellScoreNotSaved(Host& window, FileFault fault) {
    tell(window, TextId::BoxScoreNotSaved, fault, HIGH_SCORE_CAPTION);
}

void tellScoresNotRead(Host& window, FileFault fault) {
    tell(window, TextId::BoxScoresNotRead, fault, HIGH_SCORE_CAPTION);
}

void tellEntryCrowdedOut(Host& window, const std::string& table) {
    window.messageBox(boxText(TextId::BoxEntryCrowdedOut) + "\n\n" + table, HIGH_SCORE_CAPTION,
                      BoxButtons::Ok);
}

void tellOptionsNotKept(Host& window, FileFault fault) {
    tell(window, TextId::BoxOptionNotKept, fault, boxText(TextId::BoxOptionCaption));
}

} // namespace quorvel
