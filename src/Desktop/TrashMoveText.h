#pragma once

#include "Platform/TrashMove.h"

#include <QString>

#include <optional>

// What the user reads about a move to the Trash: nothing once the item is moved, otherwise
// a translated sentence naming the item at `path` (or the Trash folder that failed).
namespace TrashMoveText {

std::optional<QString> describe(const TrashMove::Outcome& outcome, const QString& path);

} // namespace TrashMoveText
