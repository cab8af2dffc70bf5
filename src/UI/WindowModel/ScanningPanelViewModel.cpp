#include "UI/WindowModel/ScanningPanelViewModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Session/ScanModel.h"

#include <QStringList>

ScanningPanelViewModel::ScanningPanelViewModel(ScanModel& model, QObject* parent)
    : QObject(parent)
    , model_(model)
{
    connect(&model, &ScanModel::statsChanged, this, &ScanningPanelViewModel::changed);
    connect(&model, &ScanModel::elapsedChanged, this, &ScanningPanelViewModel::changed);
}

QString ScanningPanelViewModel::title() const
{
    return translated(QStringLiteral("Analyse en cours…"));
}

QString ScanningPanelViewModel::currentFolder() const
{
    return QString::fromStdString(Paths::abbreviatingHome(model_.stats().current));
}

QString ScanningPanelViewModel::figures() const
{
    const ScanStats& stats = model_.stats();
    const auto figure = [](const QString& value, const char* label) {
        return value + QLatin1Char(' ') + translated(QString::fromUtf8(label));
    };
    return QStringList{figure(Fmt::count(stats.files), "fichiers"), figure(Fmt::count(stats.dirs), "dossiers"),
                       figure(Fmt::bytes(stats.bytes), "cumulés"),
                       figure(QString::number(model_.elapsed(), 'f', 1) + QStringLiteral(" s"), "écoulées")}
        .join(QStringLiteral("   "));
}

QString ScanningPanelViewModel::stopText() const
{
    return translated(QStringLiteral("Arrêter l'analyse"));
}

void ScanningPanelViewModel::stop()
{
    model_.cancel();
}
