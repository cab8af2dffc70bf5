#include "UI/Bars/DetailBarPlaceholder.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Session/ScanModel.h"
#include "UI/Style/TextLine.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DetailBarPlaceholder::DetailBarPlaceholder(ScanModel& model, QWidget* parent)
    : BarSurface(Edge::top, parent)
    , model_(model)
    , name_(new TextLine(12.5, QFont::Medium, TextLine::Tone::text, this))
    , place_(new TextLine(10.5, QFont::Normal, TextLine::Tone::faint, this))
    , figures_(new TextLine(12.5, QFont::DemiBold, TextLine::Tone::text, this))
    , volume_(new TextLine(11, QFont::Normal, TextLine::Tone::faint, this))
{
    setFixedHeight(fixedHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 9, 16, 9);
    row->setSpacing(12);
    auto* item = new QVBoxLayout;
    item->setSpacing(1);
    item->addWidget(name_);
    item->addWidget(place_);
    row->addLayout(item, 1);
    row->addWidget(figures_);
    row->addWidget(volume_);
    place_->setElideMode(Qt::ElideMiddle);

    for (auto signal : {&ScanModel::selectedPathChanged, &ScanModel::selectedNodeChanged, &ScanModel::volumeChanged})
        connect(&model, signal, this, &DetailBarPlaceholder::refresh);
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &DetailBarPlaceholder::refresh);
    refresh();
}

void DetailBarPlaceholder::refresh()
{
    const auto& path = model_.selectedPath();
    place_->setVisible(bool(path));
    if (path) {
        name_->setText(QString::fromStdString(Paths::lastComponent(*path)));
        place_->setText(QString::fromStdString(Paths::abbreviatingHome(*path)));
        QString figures;
        if (const ConstNodeRef& node = model_.selectedNode()) {
            figures = Fmt::bytes(node->size);
            if (node->isDir())
                figures += QStringLiteral("   ") +
                           fillPlaceholders(translated(QStringLiteral("%@ fichiers")), {Fmt::count(node->fileCount)});
        }
        figures_->setText(figures);
        volume_->setText(QString());
        return;
    }
    name_->setText(
        translated(QStringLiteral("Cliquez un secteur pour l'inspecter · double-clic pour entrer dans un dossier")));
    figures_->setText(QString());
    QString volume;
    if (const auto& info = model_.volume()) {
        const int64_t used = info->total - info->free;
        volume = fillPlaceholders(translated(QStringLiteral("%@ : %@ utilisés sur %@ · %@ libres")),
                                  {info->name, Fmt::bytes(used < 1 ? 0 : used), Fmt::bytes(info->total),
                                   Fmt::bytes(info->free)});
    }
    volume_->setText(volume);
}
