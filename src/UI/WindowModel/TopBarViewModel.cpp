#include "UI/WindowModel/TopBarViewModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Session/ScanModel.h"
#include "UI/WindowModel/SearchPanelViewModel.h"
#include "UI/WindowModel/WindowActions.h"

#include <QAction>

TopBarViewModel::TopBarViewModel(ScanModel& model, SearchPanelViewModel& search, WindowActions& actions,
                                 QObject* parent)
    : QObject(parent)
    , model_(model)
    , search_(search)
    , actions_(actions)
{
    for (auto signal : {&ScanModel::phaseChanged, &ScanModel::statsChanged, &ScanModel::lastScanDurationChanged})
        connect(&model, signal, this, &TopBarViewModel::changed);
    connect(&model, &ScanModel::crumbsChanged, this, &TopBarViewModel::rebuildCrumbs);
    rebuildCrumbs();
}

bool TopBarViewModel::ready() const
{
    return model_.phase() == ScanModel::Phase::ready;
}

QString TopBarViewModel::homeText() const
{
    return translated(QStringLiteral("Korvex"));
}

bool TopBarViewModel::homeEnabled() const
{
    return ready();
}

QString TopBarViewModel::homeToolTip() const
{
    return ready() ? translated(QStringLiteral("Revenir à l'écran de départ")) : QString();
}

void TopBarViewModel::rebuildCrumbs()
{
    std::vector<ButtonListModel::Button> rows;
    for (const Crumb& crumb : model_.crumbs())
        rows.push_back({crumb.name, rows.empty() ? QString() : QStringLiteral("chevron.compact.right"), {}});
    crumbs_.setButtons(std::move(rows));
    emit changed();
}

QString TopBarViewModel::status() const
{
    switch (model_.phase()) {
    case ScanModel::Phase::scanning:
        return fillPlaceholders(translated(QStringLiteral("%@ fichiers · %@")),
                                {Fmt::count(model_.stats().files), Fmt::bytes(model_.stats().bytes)});
    case ScanModel::Phase::ready:
        return model_.lastScanSummary();
    case ScanModel::Phase::idle:
        break;
    }
    return {};
}

QString TopBarViewModel::stopText() const
{
    return translated(QStringLiteral("Arrêter"));
}

bool TopBarViewModel::stopShown() const
{
    return model_.phase() == ScanModel::Phase::scanning;
}

QString TopBarViewModel::rescanText() const
{
    return translated(QStringLiteral("Réanalyser"));
}

bool TopBarViewModel::rescanShown() const
{
    return ready();
}

QString TopBarViewModel::searchToolTip() const
{
    return translated(QStringLiteral("Chercher un fichier ou un dossier (⌘F)"));
}

bool TopBarViewModel::searchShown() const
{
    return ready();
}

QString TopBarViewModel::presentationText() const
{
    return translated(QStringLiteral("Affichage"));
}

QString TopBarViewModel::presentationToolTip() const
{
    return translated(
        QStringLiteral("Choisir ce qui donne leur couleur aux secteurs, et afficher ou non l'espace libre"));
}

bool TopBarViewModel::presentationShown() const
{
    return ready();
}

QString TopBarViewModel::pickText() const
{
    return translated(QStringLiteral("Choisir un dossier"));
}

bool TopBarViewModel::pickProminent() const
{
    return model_.phase() == ScanModel::Phase::idle;
}

void TopBarViewModel::goHome()
{
    model_.goHome();
}

void TopBarViewModel::goTo(int crumb)
{
    model_.goTo(crumb);
}

void TopBarViewModel::stop()
{
    model_.cancel();
}

void TopBarViewModel::rescan()
{
    actions_.rescan()->trigger();
}

void TopBarViewModel::toggleSearch()
{
    search_.flip();
}

void TopBarViewModel::pick()
{
    actions_.pickFolder()->trigger();
}
