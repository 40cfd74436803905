// The Statistics dialog: the figures rebuilt from the kept games, the recent games with
// Watch, Play This Board and Share, the past days' boards, export and import.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <functional>
#include <optional>

#include "journal/statistics.h"
#include "texts/texts.h"

namespace quorvel {

class ScoreChart;

class StatisticsDialog : public QDialog {
  public:
    // What the player chose to do once the dialog is closed.
    struct Choice {
        enum class Kind { Watch, PlayBoard, Share } kind;
        journal::KeptGame game;
        std::uint32_t board = 0;
    };
    struct Actions {
        std::function<void(StatisticsDialog&)> exportGames;
        std::function<void(StatisticsDialog&)> importGames;
    };

    StatisticsDialog(QWidget* owner, Language language, Actions actions);
    // Shown as "checking" until the figures come.
    void setStatistics(journal::Statistics statistics);
    const std::optional<Choice>& choice() const { return choice_; }
    const journal::Statistics* statistics() const { return statistics_ ? &*statistics_ : nullptr; }

  private:
    QString tr(TextId id) const;
    QString summaryText() const;
    void choose(Choice::Kind kind, int row);
    void chooseBoard(QTableWidget* table);

    Language language_;
    Actions actions_;
    std::optional<journal::Statistics> statistics_;
    std::optional<Choice> choice_;
    QLabel* summary_;
    ScoreChart* chart_;
    QTableWidget* games_;
    QTableWidget* pastBoards_;
    QTableWidget* chosenBoards_;
    QLabel* damaged_;
};

} // namespace quorvel
