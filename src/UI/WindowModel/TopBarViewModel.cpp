/*
 * Turns the scan's phase and figures into the ordered list of controls the bar shows, and passes
 * each control's command on to the model, the window's shared actions or the system settings.
 * items() builds the whole list afresh at each call and keeps nothing, so a listener calls it
 * again after `changed`. The crumbs are the exception: their names live in crumbs_, and the list
 * only marks their place. Model signals drive both paths, with the crumbs' signal kept apart so
 * that a progress tick leaves their rows alone.
 */
#include "UI/WindowModel/TopBarViewModel.h"

#include "Access/DiskAccess.h"
#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Session/ScanModel.h"
#include "UI/WindowModel/WindowActions.h"

#include <QAction>

namespace {

using Kind = TopBarItem::Kind;

// The literals hold accents and symbols such as ⌘, so they must be decoded as UTF-8; Latin-1 would
// garble them before the translation is looked up.
QString text(const char* french)
{
    return translated(QString::fromUtf8(french));
}

} // namespace

TopBarViewModel::TopBarViewModel(ScanModel& model, WindowActions& actions, QObject* parent)
    : QObject(parent)
    , model_(model)
    , actions_(actions)
{
    // The braces deduce a single element type, so a signal can join this list only if its
    // signature is the same as the others'.
    for (auto signal : {&ScanModel::phaseChanged, &ScanModel::statsChanged, &ScanModel::lastScanDurationChanged,
                        &ScanModel::hasFullDiskAccessChanged})
        connect(&model, signal, this, &TopBarViewModel::changed);
    connect(&model, &ScanModel::crumbsChanged, this, &TopBarViewModel::rebuildCrumbs);
    // The signal reports later changes only; this call picks up the crumbs the model already has.
    rebuildCrumbs();
}

// The order of the pushes is the order on screen. While idle with no crumbs the list is a disabled
// home and a prominent pick. When ready, with a last scan, three denied folders and no full disk
// access, it runs home, crumbs, summary, deniedButton, rescan, search, presentation, pick.
std::vector<TopBarItem> TopBarViewModel::items() const
{
    const ScanModel::Phase phase = model_.phase();
    const bool ready = phase == ScanModel::Phase::ready;
    std::vector<TopBarItem> items;
    items.push_back({Kind::home, text("Korvex"), QStringLiteral("circle.hexagongrid.fill"),
                     ready ? text("Revenir à l'écran de départ") : QString(),
                     text("Korvex, revenir à l'écran de départ"), ready});
    // Only a marker for the position: the names are read from crumbs().
    if (!model_.crumbs().empty())
        items.push_back({Kind::crumbs, {}, {}, {}, {}});
    addStatus(items);
    if (ready) {
        items.push_back({Kind::search, {}, QStringLiteral("magnifyingglass"),
                         text("Chercher un fichier ou un dossier (⌘F)"), text("Chercher")});
        items.push_back({Kind::presentation, text("Affichage"), QStringLiteral("paintpalette"),
                         text("Choisir ce qui donne leur couleur aux secteurs, et afficher ou non l'espace libre"), {}});
    }
    TopBarItem pick{Kind::pick, text("Choisir un dossier"), QStringLiteral("folder"), {}, {}};
    pick.prominent = phase == ScanModel::Phase::idle;
    items.push_back(pick);
    return items;
}

// Adds what lies between the crumbs and the search button. Scanning and ready share no control
// here, so the stop button and the rescan button never appear together, and idle adds nothing.
void TopBarViewModel::addStatus(std::vector<TopBarItem>& items) const
{
    switch (model_.phase()) {
    case ScanModel::Phase::scanning: {
        const ScanStats& stats = model_.stats();
        items.push_back({Kind::progress, {}, {}, {}, {}});
        items.push_back({Kind::figures,
                         fillPlaceholders(text("%@ fichiers · %@"), {Fmt::count(stats.files), Fmt::bytes(stats.bytes)}),
                         {}, {}, {}});
        items.push_back({Kind::stop, text("Arrêter"), {}, {}, {}});
        break;
    }
    case ScanModel::Phase::ready:
        if (const QString summary = model_.lastScanSummary(); !summary.isEmpty())
            items.push_back({Kind::summary, summary, {}, {}, {}});
        addDenied(items);
        items.push_back({Kind::rescan, text("Réanalyser"), QStringLiteral("arrow.clockwise"), {}, {}});
        break;
    case ScanModel::Phase::idle:
        break;
    }
}

void TopBarViewModel::addDenied(std::vector<TopBarItem>& items) const
{
    const int64_t denied = model_.stats().denied;
    // A scan that was refused nothing shows no count at all, rather than a zero.
    if (denied < 1)
        return;
    // Without full disk access the count leads to the settings that grant it; Linux has no
    // such gate, so there it is a note on what stayed unread.
    if (model_.hasFullDiskAccess()) {
        items.push_back({Kind::deniedNote,
                         fillPlaceholders(text("%@ dossiers réservés au système"), {Fmt::count(denied)}),
                         QStringLiteral("lock.fill"),
                         text("Ces dossiers appartiennent au système et ne sont lisibles par aucune application. "
                              "Leur contenu n'est pas compté."),
                         {}});
        return;
    }
    items.push_back({Kind::deniedButton, fillPlaceholders(text("%@ dossiers illisibles"), {Fmt::count(denied)}),
                     QStringLiteral("lock.fill"),
                     text("Accordez l'accès complet au disque à Korvex dans Réglages Système, Confidentialité et "
                          "sécurité, pour tout analyser sans qu'on vous le redemande."),
                     {}});
}

void TopBarViewModel::rebuildCrumbs()
{
    std::vector<QString> names;
    for (const Crumb& crumb : model_.crumbs())
        names.push_back(crumb.name);
    // Names keep the order of the model's crumbs, one for each, so a row's index can be handed
    // unchanged to goTo().
    crumbs_.setNames(std::move(names));
    emit changed();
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

void TopBarViewModel::openDiskAccessSettings()
{
    DiskAccess::openFullDiskAccessSettings();
}

void TopBarViewModel::rescan()
{
    actions_.rescan()->trigger();
}

void TopBarViewModel::toggleSearch()
{
    actions_.searchFromTopBar()->trigger();
}

void TopBarViewModel::pick()
{
    actions_.pickFolder()->trigger();
}
