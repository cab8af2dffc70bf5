#pragma once

#include "Session/ScanModelTypes.h"

#include <QString>

// What the window's confirmations and alert say, translated and filled.
struct DialogText {
    QString title;
    QString message;
    QString confirm; // the button that acts
    QString cancel;  // empty for the alert, whose one button only dismisses it
};

namespace DialogTexts {

// "Mettre « NAME » à la corbeille ?", with what it frees for a folder.
DialogText trash(const TrashRequest& request);
DialogText emptyTrash(const EmptyTrashRequest& request);
// The model's error text, shown as it is (it was translated by whoever set it).
DialogText error(const QString& message);

} // namespace DialogTexts
