#include "UI/Bars/ScanningPlaceholder.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Session/ScanModel.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/TextLine.h"

#include <QVBoxLayout>

ScanningPlaceholder::ScanningPlaceholder(ScanModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , title_(new TextLine(17, QFont::DemiBold, TextLine::Tone::text, this))
    , current_(new TextLine(11.5, QFont::Normal, TextLine::Tone::faint, this))
    , figures_(new TextLine(16, QFont::DemiBold, TextLine::Tone::text, this))
    , stop_(new GhostButton({}, {}, this))
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(20);
    column->addStretch(1);
    for (TextLine* line : {title_, current_, figures_}) {
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    current_->setElideMode(Qt::ElideMiddle);
    current_->setMaximumWidth(420);
    column->setAlignment(current_, Qt::AlignHCenter);
    column->addWidget(stop_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(stop_, &GhostButton::clicked, &model, &ScanModel::cancel);

    connect(&model, &ScanModel::statsChanged, this, &ScanningPlaceholder::refresh);
    connect(&model, &ScanModel::elapsedChanged, this, &ScanningPlaceholder::refresh);
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &ScanningPlaceholder::refresh);
    refresh();
}

void ScanningPlaceholder::refresh()
{
    const ScanStats& stats = model_.stats();
    title_->setText(translated(QStringLiteral("Analyse en cours…")));
    current_->setText(QString::fromStdString(Paths::abbreviatingHome(stats.current)));
    const auto figure = [](const QString& value, const char* label) {
        return value + QLatin1Char(' ') + translated(QString::fromUtf8(label));
    };
    figures_->setText(QStringList{figure(Fmt::count(stats.files), "fichiers"),
        figure(Fmt::count(stats.dirs), "dossiers"), figure(Fmt::bytes(stats.bytes), "cumulés"),
        figure(QString::number(model_.elapsed(), 'f', 1) + QStringLiteral(" s"), "écoulées")}
                          .join(QStringLiteral("   ")));
    stop_->setText(translated(QStringLiteral("Arrêter l'analyse")));
}
