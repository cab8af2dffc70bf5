/*
 * Words the live figures of a running scan for display. It caches nothing: each getter reads the
 * model when called, so whoever shows the panel calls the getters again on `changed`, and stop()
 * goes straight to the model.
 */
#include "UI/WindowModel/ScanningPanelViewModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Session/ScanModel.h"

ScanningPanelViewModel::ScanningPanelViewModel(ScanModel& model, QObject* parent)
    : QObject(parent)
    , model_(model)
{
    // The model publishes the figures, then the elapsed time: one change for both.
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

std::array<ScanningPanelViewModel::Figure, 4> ScanningPanelViewModel::figures() const
{
    const ScanStats& stats = model_.stats();
    // The outer braces are the std::array's, the inner ones its four elements'; their order is
    // part of what callers rely on, since a figure is known by its position.
    return {{
        {Fmt::count(stats.files), translated(QStringLiteral("fichiers"))},
        {Fmt::count(stats.dirs), translated(QStringLiteral("dossiers"))},
        {Fmt::bytes(stats.bytes), translated(QStringLiteral("cumulés"))},
        {seconds(model_.elapsed()), translated(QStringLiteral("écoulées"))},
    }};
}

QString ScanningPanelViewModel::stopText() const
{
    return translated(QStringLiteral("Arrêter l'analyse"));
}

QString ScanningPanelViewModel::seconds(double elapsed)
{
    // QString::number ignores the locale, which keeps the point: 12.34 gives "12.3 s".
    return QString::number(elapsed, 'f', 1) + QStringLiteral(" s");
}

void ScanningPanelViewModel::stop()
{
    model_.cancel();
}
