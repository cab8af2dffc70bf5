#include "UI/Sidebar/SidebarPlaceholder.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "Model/Fmt.h"
#include "UI/WindowModel/ContentViewModel.h"
#include "UI/Style/TextLine.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

SidebarPlaceholder::SidebarPlaceholder(ContentViewModel& view, QWidget* parent)
    : QWidget(parent)
    , view_(view)
    , title_(new TextLine(20, QFont::DemiBold, TextLine::Tone::text, this))
    , total_(new TextLine(19, QFont::DemiBold, TextLine::Tone::text, this))
    , figures_(new TextLine(11, QFont::Normal, TextLine::Tone::faint, this))
    , hovered_(new TextLine(12.5, QFont::Medium, TextLine::Tone::dim, this))
{
    setFixedWidth(fixedWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 16, 18);
    column->setSpacing(6);
    for (TextLine* line : {title_, total_, figures_})
        column->addWidget(line);
    column->addSpacing(18);
    column->addWidget(hovered_);
    column->addStretch(1);
    title_->setElideMode(Qt::ElideMiddle);
    hovered_->setElideMode(Qt::ElideMiddle);

    connect(&view, &ContentViewModel::layoutChanged, this, &SidebarPlaceholder::refresh);
    connect(&view, &ContentViewModel::hoveredChanged, this, &SidebarPlaceholder::refresh);
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &SidebarPlaceholder::refresh);
    refresh();
}

void SidebarPlaceholder::refresh()
{
    const auto& layout = view_.layout();
    title_->setText(view_.centerName());
    title_->setToolTip(view_.centerName());
    total_->setText(layout ? Fmt::bytes(layout->total()) : QString());
    const ConstNodeRef folder = view_.model().current();
    int64_t listed = 0;
    if (layout) {
        const auto ring = layout->rings(1);
        listed
            = std::count_if(ring.begin(), ring.end(), [](const Segment& s) { return s.kind != Segment::Kind::other; });
    }
    // When bands close the ring, the circle stands for more than the folder: say what was measured.
    const int64_t files = folder ? folder->fileCount : 0;
    const int64_t measured = folder ? folder->size : 0;
    const bool bandsAdded = layout && measured < layout->total();
    figures_->setText(bandsAdded
                          ? fillPlaceholders(translated(QStringLiteral("%@ fichiers · %@ mesurés · %@ éléments listés")),
                                             {Fmt::count(files), Fmt::bytes(measured), Fmt::count(listed)})
                          : fillPlaceholders(translated(QStringLiteral("%@ fichiers · %@ éléments listés")),
                                             {Fmt::count(files), Fmt::count(listed)}));
    const auto& hovered = view_.hovered();
    QString hoveredText;
    if (hovered && layout) {
        const double share = layout->total() >= 1 ? double(hovered->size) / double(layout->total()) : 0;
        hoveredText = fillPlaceholders(translated(QStringLiteral("%@ : %@ · %@")),
                                       {hovered->name, Fmt::bytes(hovered->size), Fmt::percent(share)});
    }
    hovered_->setText(hoveredText);
}

void SidebarPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(
        QRect(0, 0, 1, height()), toQColor(Theme::hairline(), DisplaySettings::shared().effectiveScheme()));
}
