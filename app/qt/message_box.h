// The game's message boxes: fixed caption and text, no icon, modal to the main window.
#pragma once

#include <QMessageBox>
#include <QWidget>
#include <string>

#include "seam/host.h"
#include "texts/texts.h"

namespace quorvel {

BoxAnswer showMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                         BoxButtons buttons, Language language);
// The same box's look and buttons, for a box shown without being asked (a replay's).
void prepareMessageBox(QMessageBox& box, const std::string& text, const std::string& caption,
                       BoxButtons buttons, Language language);

} // namespace quorvel
