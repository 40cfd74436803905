// The menu commands: each one's effect, with the quit question.
#include "program/program.h"

#include "res/options.h"
#include "scores/high_scores.h"

namespace quorvel {

namespace {
const char QUIT_TEXT[] = "Really Quit ?";
const char QUIT_CAPTION[] = "[File]-[Quit]";
} // namespace

void Program::onCommand(Host& window, int commandId) {
    if (!game)
        return;
    // A new game, and every option (each may start one), end a pause first.
    if (commandId == IDM_NEW || isOptionCommand(commandId))
        endPause(window);
    switch (commandId) {
    case IDM_NEW:
        game->stopTimer(window);
        game->restartGame(window);
        break;
    case IDM_HIGHSCORE:
        showHighScores(window);
        break;
    case IDM_QUIT:
        // Anything but an explicit No quits, also a box that failed to open.
        if (window.messageBox(QUIT_TEXT, QUIT_CAPTION, BoxButtons::YesNo) != BoxAnswer::No)
            window.postQuit(0);
        break;
    case IDM_EASY:
    case IDM_NORMAL:
    case IDM_HARD:
        currentDifficulty_ = commandId;
        game->setDifficulty(window, commandId);
        tellOptionLoss(window);
        break;
    case IDM_SOUND_ON:
    case IDM_SOUND_OFF:
        currentSound_ = commandId;
        game->setSound(window, commandId);
        tellOptionLoss(window);
        break;
    case IDM_ABOUT:
        game->showAbout(window);
        break;
    default:
        break;
    }
}

} // namespace quorvel
