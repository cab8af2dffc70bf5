/*
 * Puts the model's search state in the terms of a panel: shown or not, query, hits, height and
 * texts. The query, the hits and the open state stay in the model; the setters change them there,
 * and the model's signals come back as one `changed`. The one state held here is slides_, true
 * just while the keyboard's toggle is under way.
 */
#include "UI/WindowModel/SearchPanelViewModel.h"

#include "Model/Localization.h"
#include "Session/ScanModel.h"

#include <QScopedValueRollback>

#include <algorithm>

SearchPanelViewModel::SearchPanelViewModel(ScanModel& model, QObject* parent)
    : QObject(parent)
    , model_(model)
    , results_(model)
{
    // The loop needs the four signals to share one signature, as the list's type is deduced from
    // them.
    for (auto signal : {&ScanModel::searchQueryChanged, &ScanModel::searchResultsChanged,
                        &ScanModel::isSearchOpenChanged, &ScanModel::phaseChanged})
        connect(&model, signal, this, &SearchPanelViewModel::changed);
}

bool SearchPanelViewModel::isShown() const
{
    return model_.isSearchOpen() && model_.phase() == ScanModel::Phase::ready;
}

const QString& SearchPanelViewModel::query() const
{
    return model_.searchQuery();
}

void SearchPanelViewModel::setQuery(const QString& query)
{
    model_.setSearchQuery(query);
}

bool SearchPanelViewModel::isSearching() const
{
    return ScanModel::isSearchableQuery(model_.searchQuery());
}

bool SearchPanelViewModel::hasResults() const
{
    return !model_.searchResults().empty();
}

int SearchPanelViewModel::resultsHeight() const
{
    // Three hits take 3 * 44 + 16 = 148; seven take 324; eight would take 368 and are held to 340.
    return std::min(results_.rowCount() * resultPitch + 2 * resultsMargin, maxResultsHeight);
}

QString SearchPanelViewModel::placeholder() const
{
    return translated(QStringLiteral("Chercher un fichier ou un dossier"));
}

QString SearchPanelViewModel::clearToolTip() const
{
    return translated(QStringLiteral("Effacer"));
}

QString SearchPanelViewModel::closeText() const
{
    return translated(QStringLiteral("Fermer"));
}

QString SearchPanelViewModel::noResultText() const
{
    return translated(QStringLiteral("Aucun résultat"));
}

QString SearchPanelViewModel::resultsName() const
{
    return translated(QStringLiteral("Résultats de la recherche"));
}

void SearchPanelViewModel::toggleByKeyboard()
{
    if (model_.phase() != ScanModel::Phase::ready)
        return;
    {
        // slides_ is true just during the call below, so a slot run directly by its signals sees
        // slides() true; leaving the block restores the former value.
        const QScopedValueRollback moving(slides_, true);
        model_.setSearchOpen(!model_.isSearchOpen());
    }
    // Read after the toggle: a closed search here means it has just been closed, so opening never
    // empties the query.
    if (!model_.isSearchOpen())
        model_.setSearchQuery(QString());
}

void SearchPanelViewModel::toggleByTopBarButton()
{
    model_.setSearchOpen(!model_.isSearchOpen());
}

void SearchPanelViewModel::close()
{
    model_.setSearchOpen(false);
}

void SearchPanelViewModel::clear()
{
    model_.setSearchQuery(QString());
}

void SearchPanelViewModel::reveal(int row)
{
    const auto& hits = model_.searchResults();
    // The sign is tested before the cast, which would turn -1 into a huge index; submit() on an
    // empty list also ends here.
    if (row < 0 || size_t(row) >= hits.size())
        return;
    // The call gets its own copy of the path, which stays valid even if the hits are replaced
    // while it runs.
    model_.reveal(std::string(hits[size_t(row)].path));
}
