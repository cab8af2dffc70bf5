/*
 * Turns a symbol name and a colour into a drawn image, a pixmap or an icon. Both pixmap and icon
 * lead to an icon engine that stores just the name and the colour and calls the free paint
 * function whenever a size is asked for. That function looks the name up in a table and asks the
 * icon theme for the counterpart, then tints the result and draws it. When the table has no entry
 * or the theme has no icon, it hands the work to SymbolPainter. The theme lookup relies on the
 * search paths and theme names that useIconTheme sets, so that call comes before the first
 * drawing.
 */
#include "Desktop/Symbols.h"

#include "Desktop/SymbolPainter.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStandardPaths>

#include <cmath>

namespace Symbols {

namespace {

// One row of the table: the theme icon to ask for and whether paint adds a stroke over it. Rows
// that give just the icon name leave the stroke off.
struct Counterpart {
    const char* icon;
    // Drawn with a stroke across it ("trash.slash": emptying the Trash).
    bool slashed = false;
};

// Every symbol the interface names, by the freedesktop icon that stands for it. Those our
// painter draws are not listed.
const QHash<QString, Counterpart>& counterparts()
{
    // Built once, on the first call, and shared by later ones. Several symbols may share an icon
    // ("trash" and "trash.fill" do), so the table can't be read backwards from icon to symbol.
    static const QHash<QString, Counterpart> table = {
        {QStringLiteral("app.badge"), {"application-x-executable-symbolic"}},
        {QStringLiteral("arrow.clockwise"), {"view-refresh-symbolic"}},
        {QStringLiteral("arrow.down.circle.fill"), {"folder-download-symbolic"}},
        {QStringLiteral("arrow.up"), {"go-up-symbolic"}},
        {QStringLiteral("arrow.up.forward.app"), {"folder-open-symbolic"}},
        {QStringLiteral("books.vertical.fill"), {"user-bookmarks-symbolic"}},
        {QStringLiteral("chevron.compact.right"), {"go-next-symbolic"}},
        {QStringLiteral("chevron.down"), {"go-down-symbolic"}},
        {QStringLiteral("chevron.right"), {"go-next-symbolic"}},
        {QStringLiteral("clock.arrow.circlepath"), {"document-open-recent-symbolic"}},
        {QStringLiteral("doc"), {"text-x-generic-symbolic"}},
        {QStringLiteral("doc.fill"), {"folder-documents-symbolic"}},
        {QStringLiteral("doc.on.doc"), {"edit-copy-symbolic"}},
        {QStringLiteral("externaldrive"), {"drive-harddisk-usb-symbolic"}},
        {QStringLiteral("folder"), {"folder-symbolic"}},
        {QStringLiteral("folder.badge.plus"), {"folder-new-symbolic"}},
        {QStringLiteral("hand.tap"), {"input-mouse-symbolic"}},
        {QStringLiteral("house.fill"), {"user-home-symbolic"}},
        {QStringLiteral("image"), {"image-x-generic-symbolic"}},
        {QStringLiteral("internaldrive.fill"), {"drive-harddisk-symbolic"}},
        {QStringLiteral("list.bullet"), {"view-list-bullet-symbolic"}},
        {QStringLiteral("lock.fill"), {"changes-prevent-symbolic"}},
        {QStringLiteral("lock.shield"), {"security-high-symbolic"}},
        {QStringLiteral("magnifyingglass"), {"system-search-symbolic"}},
        {QStringLiteral("menubar.dock.rectangle"), {"user-desktop-symbolic"}},
        {QStringLiteral("moon"), {"weather-clear-night-symbolic"}},
        {QStringLiteral("opticaldiscdrive"), {"drive-optical-symbolic"}},
        {QStringLiteral("paintpalette"), {"color-select-symbolic"}},
        {QStringLiteral("sparkles"), {"edit-clear-all-symbolic"}},
        {QStringLiteral("square.grid.2x2.fill"), {"view-app-grid-symbolic"}},
        {QStringLiteral("sun.max"), {"weather-clear-symbolic"}},
        {QStringLiteral("trash"), {"user-trash-symbolic"}},
        {QStringLiteral("trash.fill"), {"user-trash-symbolic"}},
        {QStringLiteral("trash.slash"), {"user-trash-symbolic", true}},
        {QStringLiteral("xmark"), {"process-stop-symbolic"}},
    };
    return table;
}

// Draws from the top left to the bottom right of the centred square, twice along the same line: a
// wide pass that erases, then a thin one in the colour. For a side of 100 the line runs from (4,
// 4) to (96, 96), 22 wide when erased and 9 when drawn, which leaves a gap of 6.5 on each side.
// The erasing pass clears whatever the painter's surface holds, so this belongs on the icon's own
// image and not on a widget.
void paintSlash(QPainter& painter, const QRectF& box, const QColor& color)
{
    const double side = std::min(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF from(box.center().x() - side * 0.46, box.center().y() - side * 0.46);
    const QPointF to(box.center().x() + side * 0.46, box.center().y() + side * 0.46);
    // A gap on either side of the stroke keeps it readable over the icon.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // Clear mode ignores the pen's colour; just the width and the round caps count here.
    painter.setPen(QPen(Qt::black, side * 0.22, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(color, side * 0.09, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.restore();
}

// The theme's icon at the painter's resolution, recoloured as a whole.
QImage tintedIcon(const QIcon& icon, const QSize& size, qreal devicePixelRatio, const QColor& color)
{
    QImage image = icon.pixmap(size, devicePixelRatio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tint(&image);
    // SourceIn keeps the image's alpha and replaces its colour, so the shape and its soft edges
    // survive while the theme's own colours vanish. A translucent colour thins the alpha further,
    // which is how the disabled look reaches themed icons.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    return image;
}

class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString symbol, QColor color)
        : symbol_(std::move(symbol))
        , color_(std::move(color))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Works on a copy, so the engine's colour stays as given for the next call. Modes other
        // than Disabled look the same, and the on/off state plays no part.
        QColor color = color_;
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() / 3);
        Symbols::paint(*painter, symbol_, rect, color);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The buffer is counted in device pixels and rounded up, while the painting below stays in
        // points: 16 points at scale 1.5 give 24 pixels, painted through a 16 by 16 rectangle. The
        // ratio is set before the painter opens, because Symbols::paint reads it from the device
        // to choose the icon's resolution.
        QPixmap out(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))));
        out.setDevicePixelRatio(scale);
        // A new pixmap's content is undefined until it is filled, and the symbol covers just part
        // of it.
        out.fill(Qt::transparent);
        QPainter painter(&out);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return out;
    }

    // QIcon calls this when a shared icon has to detach, and owns the engine it gets back.
    QIconEngine* clone() const override { return new SymbolIconEngine(symbol_, color_); }

private:
    QString symbol_;
    QColor color_;
};

} // namespace

void useIconTheme()
{
    // A platform without a desktop theme (offscreen, a bare X server) looks nowhere and has
    // no theme: the XDG icon folders are searched and Adwaita becomes the theme.
    QStringList paths = QIcon::themeSearchPaths();
    // Each data folder is searched through its "icons" subfolder, so /usr/share adds
    // /usr/share/icons. New folders go after the existing ones, which keep their priority, and one
    // already listed is not added twice.
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (!paths.contains(data + QStringLiteral("/icons")))
            paths << data + QStringLiteral("/icons");
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // A theme the platform has named is kept; Adwaita then just fills in for icons it lacks.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QString iconName(const QString& symbol)
{
    // The answer comes from the table alone: a name is returned even if the current theme has no
    // such icon, and "trash.slash" gives the same name as "trash", without its stroke.
    const auto found = counterparts().constFind(symbol);
    return found == counterparts().cend() ? QString() : QString::fromLatin1(found->icon);
}

void paint(QPainter& painter, const QString& symbol, const QRectF& box, const QColor& color)
{
    const auto found = counterparts().constFind(symbol);
    const QIcon themed =
        found == counterparts().cend() ? QIcon() : QIcon::fromTheme(QString::fromLatin1(found->icon));
    // Past this test the symbol is known to be in the table, since an unknown one leaves the icon
    // null. That is what allows `found` to be dereferenced below.
    if (themed.isNull()) {
        SymbolPainter::paint(painter, symbol, box, color);
        return;
    }
    const double side = std::min(box.width(), box.height());
    // The largest centred square, so the icon keeps its proportions: a box of 20 by 30 at the
    // origin gives a square of 20 starting at (0, 5).
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up, so that a side of 15.5 asks for 16 points and is scaled slightly down.
    const QSize size(int(std::ceil(side)), int(std::ceil(side)));
    QImage image = tintedIcon(themed, size, ratio, color);
    if (found->slashed) {
        // Drawn on the icon's image before it reaches the target, so the erased gap shows the
        // background instead of cutting a hole in it. The image's own size is used because a theme
        // may return a smaller icon than requested.
        QPainter over(&image);
        paintSlash(over, QRectF(QPointF(0, 0), image.deviceIndependentSize()), color);
    }
    painter.drawImage(square, image);
}

QPixmap pixmap(const QString& symbol, qreal size, const QColor& color, qreal devicePixelRatio)
{
    // A fractional size is rounded up: 15.5 gives a picture of 16 by 16 points.
    return icon(symbol, color).pixmap(QSize(int(std::ceil(size)), int(std::ceil(size))), devicePixelRatio);
}

QIcon icon(const QString& symbol, const QColor& color)
{
    // QIcon takes ownership of the engine and deletes it with the last copy of the icon.
    return QIcon(new SymbolIconEngine(symbol, color));
}

} // namespace Symbols
