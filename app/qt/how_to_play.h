// HowToPlay: the rules, the costs, the scoring and every bonus item, pictured from the sheet.
#pragma once

#include <QWidget>

namespace quorvel {

// A window of its own beside the game, which goes on while it is open.
class HowToPlay : public QWidget {
  public:
    explicit HowToPlay(QWidget* owner);
};

} // namespace quorvel
