// The boxes that tell the player the score file failed, and the reasons in plain words.
#pragma once

#include <string>

#include "seam/host.h"

namespace quorvel {

// One short sentence for each reason, English in every language as the game's boxes are.
std::string faultText(FileFault fault);

// "The score could not be saved." with the reason, in the High Score box's caption.
void tellScoreNotSaved(Host& window, FileFault fault);
// "The high scores could not be read." with the reason.
void tellScoresNotRead(Host& window, FileFault fault);
// Why the name just asked is not in `table`, the table as another copy left it, shown below.
void tellEntryCrowdedOut(Host& window, const std::string& table);
// That the options of this run will be lost, and why the file could not be had.
void tellOptionsNotKept(Host& window, FileFault fault);

// The caption of every box about the high scores.
inline const std::string HIGH_SCORE_CAPTION = "High Score";

} // namespace quorvel
