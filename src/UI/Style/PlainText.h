#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Names, paths and messages that come from the disk are shown exactly as written, on one
// line. Qt reads text as rich text as soon as it sees something like a tag, as a mnemonic
// where it sees "&", and breaks lines at line feeds: a file named "<h1>BIG" or "<!--" would
// restyle or hide the words around it, and three files named "a\nb", "a\nc" and "a\nd"
// would all read "a". Every view that shows such a text passes it through here.
namespace PlainText {

// `text` with every control character drawn as a visible mark: the C0 controls and DEL as
// their Unicode control pictures (a line feed as "␊"), the C1 controls, the line and
// paragraph separators and the direction overrides and isolates (which would make the rest
// of a name read backwards) as "�". Everything else is left as it is.
QString oneLine(const QString& text);

// A tooltip that shows `text` as written (control characters marked): rich text that
// escapes every markup character, keeps runs of spaces and wraps only long texts. Empty for
// an empty text, so that no tooltip shows. For a tooltip shown by hand (a row of a list); a
// widget's own goes through setToolTip.
QString toolTip(const QString& text);

// A tooltip of several lines, each shown as written (its own line feeds marked), one under
// the other.
QString toolTip(const QStringList& lines);

// Gives `widget` the tooltip that shows `text` as written, and the same words as plain text
// for its description to assistive technology, which would otherwise read the tooltip's
// markup aloud. Nothing is set again when it stays the same: some texts come 15 times a
// second.
void setToolTip(QWidget& widget, const QString& text);

// A menu entry's text that shows `text` as written: control characters marked and every
// "&" doubled, so that none becomes a mnemonic.
QString menuEntry(const QString& text);

} // namespace PlainText
