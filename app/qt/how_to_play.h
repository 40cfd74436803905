// HowToPlay: the rules, the costs, the scoring and every bonus item, pictured from the sheet.
#pragma once

#include <QWidget>

#include "texts/texts.h"

namespace quorvel {

// A window of its own beside the game, which waits paused while it is open. It fits the
// screen, scrolling what does not, and closes with Escape and Ctrl+W.
class HowToPlay : public QWidget {
  public:
    HowToPlay(QWidget* owner, Language language);
};

} // namespace quorvel
