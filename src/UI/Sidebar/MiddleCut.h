#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A text set on a few lines of a given width. A line breaks after a space or a slash when
// that leaves it well filled, otherwise where the room ends. A text that needs more lines
// loses its middle: one ellipsis for the whole text, never one per line, with the words on
// either side of it kept whole where a break lies near enough.
namespace MiddleCut {

using Width = std::function<double(const QString&)>;

// `text` on at most `maxLines` lines of `room`, each measured by `width`; one line, as it
// is, when it fits or when there is no room at all.
QStringList lines(const QString& text, double room, int maxLines, const Width& width);

} // namespace MiddleCut
