/*
 * Draws symbols into small off-screen images and judges them by their visible pixels, not by
 * comparison with stored pictures. inkOf() paints and counts; adwaitaInstalled() selects the icon
 * theme and must run before the symbols that rely on it are drawn. Each name in the list has to
 * come from the icon theme or from the built-in painter, and the remaining tests cover the fading
 * of disabled icons and the colours of the window palette.
 */
#include "Desktop/Symbols.h"
#include "Desktop/SymbolPainter.h"
#include "Desktop/WindowPalette.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Every symbol the interface names.
const char* const symbols[] = {
    "app.badge", "arrow.clockwise", "arrow.down.circle.fill", "arrow.down.right", "arrow.up", "arrow.up.arrow.down",
    "arrow.up.forward.app", "arrow.up.right", "books.vertical.fill", "chart.bar.fill", "chevron.compact.right",
    "chevron.down", "chevron.right", "circle.hexagongrid", "circle.hexagongrid.fill", "circle.lefthalf.filled",
    "clock.arrow.circlepath", "doc", "doc.fill", "doc.on.doc", "equal", "equal.circle", "externaldrive", "folder",
    "folder.badge.plus", "hand.tap", "house.fill", "image", "internaldrive.fill", "list.bullet", "lock.fill",
    "lock.shield", "magnifyingglass", "menubar.dock.rectangle", "moon", "opticaldiscdrive", "paintpalette", "sparkles",
    "square.grid.2x2.fill", "sun.max", "trash", "trash.fill", "trash.slash", "tray", "xmark", "xmark.circle.fill",
};

struct Ink {
    int pixels = 0;
    bool tinted = true; // every visible pixel has the colour asked for
};

// The symbol is laid out on 24 by 24 points whatever the ratio: at 2 the image has 48 by 48
// pixels, and the device pixel ratio maps the same rectangle onto all of them.
Ink inkOf(const QString& symbol, const QColor& color, double ratio = 1)
{
    QImage image(QSize(int(24 * ratio), int(24 * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        Symbols::paint(painter, symbol, QRectF(0, 0, 24, 24), color);
    }
    Ink ink;
    // In this format the colour channels are not scaled by alpha, so they compare directly with
    // the colour asked for.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QColor pixel = plain.pixelColor(x, y);
            // Soft edges below half opacity are left out: they hardly show, and their colour
            // suffers most from rounding.
            if (pixel.alpha() < 128)
                continue;
            ++ink.pixels;
            // Allows for rounding: with 200 asked for, 198 to 202 pass in each channel and 203
            // does not.
            if (std::abs(pixel.red() - color.red()) > 2 || std::abs(pixel.green() - color.green()) > 2 ||
                std::abs(pixel.blue() - color.blue()) > 2)
                ink.tinted = false;
        }
    }
    return ink;
}

// Has a lasting effect besides its answer: the icon theme stays selected for the tests that
// follow. One well-known icon stands for the whole theme.
bool adwaitaInstalled()
{
    Symbols::useIconTheme();
    return !QIcon::fromTheme(QStringLiteral("folder-symbolic")).isNull();
}

TEST(Symbols, EverySymbolDrawsSomethingInTheColourAsked)
{
    if (!adwaitaInstalled())
        GTEST_SKIP() << "the Adwaita icon theme is not installed";
    const QColor text = toQColor(Theme::text(), ColorScheme::dark);
    const int dot = inkOf(QStringLiteral("no.such.symbol"), text).pixels;
    ASSERT_GT(dot, 0) << "an unknown name draws a dot, never a blank";
    for (const char* name : symbols) {
        const QString symbol = QString::fromLatin1(name);
        const Ink ink = inkOf(symbol, text);
        EXPECT_GT(ink.pixels, 0) << name;
        EXPECT_TRUE(ink.tinted) << name;
        // Either the theme has the icon the table names, or our painter draws it: never the dot.
        if (Symbols::iconName(symbol).isEmpty()) {
            // An empty icon name means that the table has no theme icon for this symbol, so the
            // painter must know it.
            EXPECT_TRUE(SymbolPainter::draws(symbol)) << name;
        } else {
            EXPECT_FALSE(QIcon::fromTheme(Symbols::iconName(symbol)).isNull()) << name << " has no theme icon";
        }
        // Twice the ratio gives about four times the pixels, 50 becoming some 200. A drawing that
        // ignored the ratio would stay near 50. Asking for more than double leaves room for thin
        // lines, whose edges fall on either side of the alpha limit.
        EXPECT_GT(inkOf(symbol, text, 2).pixels, 2 * ink.pixels) << name << " at two pixels per point";
    }
}

TEST(Symbols, IconsFadeWhenDisabled)
{
    const QIcon icon = Symbols::icon(QStringLiteral("folder"), Qt::black);
    const QImage normal = icon.pixmap(QSize(16, 16), 1, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), 1, QIcon::Disabled).toImage();
    // The strongest alpha is compared, not an average, which would depend on how much of the 16 by
    // 16 square the shape fills. Disabled has to stay under 120 of 255, yet above 0 so that it can
    // still be seen.
    int strongest = 0;
    int strongestDisabled = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            strongest = std::max(strongest, qAlpha(normal.pixel(x, y)));
            strongestDisabled = std::max(strongestDisabled, qAlpha(disabled.pixel(x, y)));
        }
    }
    EXPECT_GT(strongest, 200);
    EXPECT_LT(strongestDisabled, 120);
    EXPECT_GT(strongestDisabled, 0);
}

TEST(WindowPalette, TextStandsOutOfItsBackgroundInBothSchemes)
{
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const QPalette palette = WindowPalette::make(scheme);
        EXPECT_EQ(WindowPalette::isDark(palette), scheme == ColorScheme::dark);
        EXPECT_EQ(palette.color(QPalette::Window), toQColor(Theme::bg(), scheme));
        EXPECT_EQ(palette.color(QPalette::WindowText), toQColor(Theme::text(), scheme));
        EXPECT_EQ(palette.color(QPalette::Highlight), toQColor(Theme::accent(), scheme));
        for (auto [back, front] : {std::pair{QPalette::Window, QPalette::WindowText}, {QPalette::Base, QPalette::Text},
                                   {QPalette::Button, QPalette::ButtonText},
                                   {QPalette::Highlight, QPalette::HighlightedText}}) {
            // A difference of HSL lightness, from 0 to 1. The light window background is at about
            // 0.96 and its text at about 0.12, which gives some 0.83, well over the limit.
            const double contrast = std::abs(palette.color(back).lightnessF() - palette.color(front).lightnessF());
            EXPECT_GT(contrast, 0.35) << int(scheme) << " " << back << " " << front;
        }
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole lies inside the range of the loop but stands for no colour. The other roles
            // must be opaque, although theme colours such as the hairline carry an opacity: those
            // cannot go into the palette as they are.
            if (role != QPalette::NoRole) {
                EXPECT_EQ(palette.color(QPalette::Active, QPalette::ColorRole(role)).alpha(), 255) << role;
            }
        }
    }
}

} // namespace
