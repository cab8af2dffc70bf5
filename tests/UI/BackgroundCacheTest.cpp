#include "Desktop/WindowPalette.h"
#include "UI/Window/AppBackground.h"
#include "UI/Window/BackgroundCache.h"

#include <QImage>
#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class PaintedBackground : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override { cache_.paint(*this, event->rect()); }

private:
    BackgroundCache cache_;
};

// One widget goes through changes in turn; after each, what it shows is the background
// rendered for its size and scheme of the moment, not a copy left from before.
TEST(BackgroundCache, ShowsTheBackgroundOfTheWidgetsCurrentSizeAndScheme)
{
    PaintedBackground widget;
    const struct {
        const char* step;
        QSize size;
        ColorScheme scheme;
    } steps[] = {
        {"first paint", {400, 300}, ColorScheme::dark},
        {"painted again unchanged", {400, 300}, ColorScheme::dark},
        {"the scheme changes", {400, 300}, ColorScheme::light},
        {"the widget grows", {640, 360}, ColorScheme::light},
        {"the widget shrinks", {400, 300}, ColorScheme::light},
        {"both change", {500, 420}, ColorScheme::dark},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        widget.resize(s.size);
        widget.setPalette(WindowPalette::make(s.scheme));
        const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = AppBackground::render(s.size, 1.0, s.scheme);
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected);
    }
}

} // namespace
