// The score file's settings words and the high-score table, as the handlers call them.
#pragma once

#include "app/host.h"

namespace quorvel {

// Fills currentDifficulty and currentSound from the score file, creating it with the
// defaults when there is none.
void loadSettings(Host& window);
// Writes currentDifficulty and currentSound back into an existing score file.
void saveSettings(Host& window);

void showHighScores(Host& window);
// Enters theGame's score into the table when it qualifies, asking the name.
void enterHighScore(Host& window);

} // namespace quorvel
