/*
 * Lays out two lines of text, with a coloured dot leading the first, and fills them from the view
 * model. The constructor builds the parts and calls refresh() for the first texts. After that
 * nothing here listens to the model, so the owner must call refresh() whenever the model's data or
 * the language changes.
 */
#include "UI/Sidebar/SidebarHeader.h"

#include "UI/Style/PlainText.h"
#include "UI/Style/StyleColors.h"
#include "UI/Style/TextLine.h"
#include "UI/Style/YieldingRow.h"
#include "UI/WindowModel/SidebarViewModel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Tied to figuresIndent below: dotSize + rowSpacing is 10 + 10 = 20, where the title begins.
// Change them together.
constexpr int dotSize = 10;
constexpr int rowSpacing = 10;
// The flexible space between the title and the total keeps at least this much.
constexpr int minimumGap = 8;
constexpr int lineSpacing = 6;
// The figures start under the title, past the dot.
constexpr int figuresIndent = 20;

// The folder's colour before its name.
class Dot : public QWidget {
public:
    explicit Dot(SidebarViewModel& sidebar, QWidget* parent)
        : QWidget(parent)
        , sidebar_(sidebar)
    {
        // One point higher than the line's middle, to sit level with the letters.
        setFixedSize(dotSize, dotSize + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is asked for at each paint and never stored, so a repaint is enough to show a
        // new folder's.
        painter.setBrush(StyleColors::color(*this, sidebar_.dotColor()));
        painter.drawEllipse(QRectF(0, 0, dotSize, dotSize));
    }

private:
    SidebarViewModel& sidebar_;
};

} // namespace

SidebarHeader::SidebarHeader(SidebarViewModel& sidebar, QWidget* parent)
    : QWidget(parent)
    , sidebar_(sidebar)
    , dot_(new Dot(sidebar, this))
    , title_(new TextLine(20, QFont::DemiBold, TextLine::Tone::text, this))
    , total_(new TextLine(19, QFont::DemiBold, TextLine::Tone::text, this))
    , figures_(new TextLine(11, QFont::Normal, TextLine::Tone::faint, this))
{
    title_->setElideMode(Qt::ElideMiddle);
    // The total keeps the width it asks for; a narrow sidebar shortens the title instead.
    total_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    figures_->setElideMode(Qt::ElideRight);

    // Made without a parent: addLayout() below hands both lines to the column, which then owns
    // them.
    auto* firstLine = new YieldingRow;
    firstLine->setSpacing(rowSpacing);
    firstLine->addWidget(dot_);
    firstLine->addWidget(title_, {{YieldingRow::Yield::last, {}}});
    firstLine->addGap(minimumGap);
    firstLine->addWidget(total_);
    auto* secondLine = new QHBoxLayout;
    secondLine->setContentsMargins(figuresIndent, 0, 0, 0);
    secondLine->addWidget(figures_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(lineSpacing);
    column->addLayout(firstLine);
    column->addLayout(secondLine);
    refresh();
}

void SidebarHeader::refresh()
{
    const QString title = sidebar_.title();
    title_->setText(title);
    // The line may be cut in its middle, so the tooltip and the accessible name carry the whole
    // title.
    PlainText::setToolTip(*title_, title);
    title_->setAccessibleName(title);
    total_->setText(sidebar_.total());
    figures_->setText(sidebar_.figures());
    PlainText::setToolTip(*figures_, sidebar_.figuresToolTip());
    PlainText::setToolTip(*dot_, sidebar_.dotToolTip());
    // The dot has no text whose change would repaint it, so it has to be told.
    dot_->update();
}
