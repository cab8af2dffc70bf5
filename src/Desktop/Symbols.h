#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// The symbol images the interface names ("folder", "trash.slash", ...) drawn from the
// desktop's icon theme, Adwaita when the desktop's has no such icon, or by our own small
// painter for the few that have no counterpart there. Always tinted in one colour, and
// never blank: an unknown name draws a plain dot.
namespace Symbols {

// Makes Adwaita the fallback icon theme, or the theme where the platform names none, and
// searches the XDG icon folders. Needs a QGuiApplication; called once at start.
void useIconTheme();

// The freedesktop icon name that stands for `symbol`; empty when our painter draws it or
// no icon stands for it.
QString iconName(const QString& symbol);

// Draws `symbol` in `color`, fitted into `box`.
void paint(QPainter& painter, const QString& symbol, const QRectF& box, const QColor& color);

// `symbol` as a square picture of `size` points at `devicePixelRatio`.
QPixmap pixmap(const QString& symbol, qreal size, const QColor& color, qreal devicePixelRatio);

// `symbol` as an icon for buttons and menus, drawn at whatever size they ask; the disabled
// look is the colour at a third of its opacity.
QIcon icon(const QString& symbol, const QColor& color);

} // namespace Symbols
