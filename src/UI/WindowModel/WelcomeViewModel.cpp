#include "UI/WindowModel/WelcomeViewModel.h"

#include "Model/Localization.h"
#include "Session/ScanModel.h"
#include "UI/WindowModel/WindowActions.h"

#include <QAction>
#include <QFile>

WelcomeViewModel::WelcomeViewModel(ScanModel& model, WindowActions& actions, QObject* parent)
    : QObject(parent)
    , model_(model)
    , actions_(actions)
{
    connect(&model, &ScanModel::recentsChanged, this, &WelcomeViewModel::rebuildRecents);
    rebuildRecents();
}

QString WelcomeViewModel::title() const
{
    return translated(QStringLiteral("Où passe votre espace disque ?"));
}

QString WelcomeViewModel::prompt() const
{
    return translated(QStringLiteral("Choisissez un point de départ."));
}

QString WelcomeViewModel::pickText() const
{
    return translated(QStringLiteral("Choisir un autre dossier…"));
}

void WelcomeViewModel::rebuildRecents()
{
    std::vector<ButtonListModel::Button> rows;
    for (const RecentFolder& recent : model_.recents())
        rows.push_back({recent.name, QStringLiteral("clock.arrow.circlepath"), recent.path});
    recents_.setButtons(std::move(rows));
    emit changed();
}

void WelcomeViewModel::scan(const QString& path)
{
    model_.start(QFile::encodeName(path).toStdString());
}

void WelcomeViewModel::scanRecent(int row)
{
    const RecentFolders& recents = model_.recents();
    if (row >= 0 && size_t(row) < recents.size())
        scan(recents[size_t(row)].path);
}

void WelcomeViewModel::pick()
{
    actions_.pickFolder()->trigger();
}
