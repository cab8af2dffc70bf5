/*
 * Creates the window's actions, connects what they trigger, and keeps their texts and states up to
 * date. A trigger calls into the window's models or a shared setting; the change comes back as a
 * signal, and followModel, followSettings or retranslate reads the current values again. The
 * constructor runs those three once itself, after every action exists. Colour and theme choices
 * are matched by position: entry i of the option table, of the list of modes and of the choice
 * vector is the same mode.
 */
#include "UI/WindowModel/WindowActions.h"

#include "Model/DisplaySettings.h"
#include "Model/Localization.h"
#include "UI/WindowModel/ContentViewModel.h"
#include "UI/WindowModel/SearchPanelViewModel.h"

#include <QAction>
#include <QActionGroup>

namespace {

// Dynamic property under which choice() leaves a symbol name and symbolOf() finds it again, which
// spares a QAction subclass.
constexpr const char* symbolProperty = "korvexSymbol";

struct Option {
    const char* text;
    const char* symbol;
};

// In the declared order of the modes.
constexpr Option colorOptions[] = {{"Par position", "circle.hexagongrid"}, {"Par type de fichier", "doc.on.doc"}};
// The order must match ThemeModes::allCases and the enum's values, since both serve as an index: a
// theme mode of value 1 checks the entry whose text is "Clair".
constexpr Option themeOptions[] = {
    {"Comme le système", "circle.lefthalf.filled"}, {"Clair", "sun.max"}, {"Sombre", "moon"}};

// Not passed through translated(). Any language but French is named English here, so a further one
// needs its own branch.
QString languageName(Language language)
{
    return language == Language::french ? QStringLiteral("Français") : QStringLiteral("English");
}

} // namespace

WindowActions::WindowActions(ContentViewModel& window, QObject* parent)
    : QObject(parent)
    , window_(window)
    , pickFolder_(command({QKeySequence(Qt::CTRL | Qt::Key_O)}))
    , search_(command({QKeySequence(Qt::CTRL | Qt::Key_F)}))
    , searchFromTopBar_(command({}))
    , rescan_(command({QKeySequence(Qt::CTRL | Qt::Key_R)}))
    , goUp_(command({QKeySequence(Qt::CTRL | Qt::Key_Up), QKeySequence(Qt::Key_Escape)}))
    , openSelection_(command({QKeySequence(Qt::CTRL | Qt::Key_Down), QKeySequence(Qt::Key_Return),
                              QKeySequence(Qt::Key_Enter)}))
    , colorByPosition_(command({QKeySequence(Qt::CTRL | Qt::Key_1)}))
    , colorByType_(command({QKeySequence(Qt::CTRL | Qt::Key_2)}))
    , freeSpace_(command({QKeySequence(Qt::CTRL | Qt::Key_L)}))
{
    ScanModel& model = window.model();
    connect(pickFolder_, &QAction::triggered, &window, &ContentViewModel::pickFolder);
    connect(search_, &QAction::triggered, &window.search(), &SearchPanelViewModel::toggleByKeyboard);
    connect(searchFromTopBar_, &QAction::triggered, &window.search(), &SearchPanelViewModel::toggleByTopBarButton);
    connect(rescan_, &QAction::triggered, &model, &ScanModel::rescan);
    connect(goUp_, &QAction::triggered, &window, &ContentViewModel::goUpIfPossible);
    connect(openSelection_, &QAction::triggered, &window, &ContentViewModel::openSelection);

    DisplaySettings& display = DisplaySettings::shared();
    Localizer& localizer = Localizer::shared();
    connect(colorByPosition_, &QAction::triggered, &display, [&display] { display.setColorMode(ColorMode::position); });
    connect(colorByType_, &QAction::triggered, &display, [&display] { display.setColorMode(ColorMode::type); });
    // triggered carries the state after the click. It does not fire on setChecked(), so
    // followSettings() can set the mark without writing the setting a second time.
    freeSpace_->setCheckable(true);
    connect(freeSpace_, &QAction::triggered, &display, [&display](bool checked) { display.setShowFreeSpace(checked); });
    // A QActionGroup is exclusive by default: checking one action unchecks the one before, so
    // followSettings() only has to check the mode in force.
    auto* colors = new QActionGroup(this);
    for (size_t i = 0; i < std::size(ColorModes::allCases); ++i) {
        QAction* action = colorChoices_.emplace_back(choice(colors, colorOptions[i].symbol));
        connect(action, &QAction::triggered, &display,
                [&display, mode = ColorModes::allCases[i]] { display.setColorMode(mode); });
    }
    auto* themes = new QActionGroup(this);
    for (size_t i = 0; i < std::size(ThemeModes::allCases); ++i) {
        QAction* action = themeChoices_.emplace_back(choice(themes, themeOptions[i].symbol));
        connect(action, &QAction::triggered, &display,
                [&display, mode = ThemeModes::allCases[i]] { display.setThemeMode(mode); });
    }
    auto* languages = new QActionGroup(this);
    for (Language language : Languages::allCases) {
        QAction* action = languageChoices_.emplace_back(choice(languages, ""));
        action->setText(languageName(language));
        connect(action, &QAction::triggered, &localizer, [&localizer, language] { localizer.setLanguage(language); });
    }

    for (auto signal : {&ScanModel::phaseChanged, &ScanModel::nodeStackChanged, &ScanModel::selectedNodeChanged,
                        &ScanModel::selectedPathChanged})
        connect(&model, signal, this, &WindowActions::followModel);
    connect(&display, &DisplaySettings::colorModeChanged, this, &WindowActions::followSettings);
    connect(&display, &DisplaySettings::showFreeSpaceChanged, this, &WindowActions::followSettings);
    connect(&display, &DisplaySettings::themeModeChanged, this, &WindowActions::followSettings);
    connect(&localizer, &Localizer::languageChanged, this, &WindowActions::followSettings);
    connect(&localizer, &Localizer::languageChanged, this, &WindowActions::retranslate);
    // The signals above report later changes only, so the first texts and states are set here.
    // followSettings() indexes the choice vectors and must come after the loops that fill them.
    retranslate();
    followModel();
    followSettings();
}

// An empty key list gives an action without a shortcut. The top bar's search has none, because two
// enabled actions with Ctrl+F in one window would make the key ambiguous and Qt would trigger
// neither.
QAction* WindowActions::command(const QList<QKeySequence>& keys)
{
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    // The window's keys, whichever of its widgets has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

QAction* WindowActions::choice(QActionGroup* group, const char* symbol)
{
    auto* action = new QAction(this);
    action->setCheckable(true);
    action->setProperty(symbolProperty, QString::fromUtf8(symbol));
    group->addAction(action);
    return action;
}

std::vector<QAction*> WindowActions::keyboardCommands() const
{
    return {pickFolder_, search_, rescan_, goUp_, openSelection_};
}

// With two colour modes the free-space switch lands at index 3 and the themes start at 5. Callers
// must test for null before using an entry.
std::vector<QAction*> WindowActions::presentation() const
{
    std::vector<QAction*> entries(colorChoices_.begin(), colorChoices_.end());
    entries.push_back(nullptr);
    entries.push_back(freeSpace_);
    entries.push_back(nullptr);
    entries.insert(entries.end(), themeChoices_.begin(), themeChoices_.end());
    entries.push_back(nullptr);
    entries.insert(entries.end(), languageChoices_.begin(), languageChoices_.end());
    return entries;
}

// Takes null because presentation() returns nulls. An action without the property gives an invalid
// QVariant, whose string is empty.
QString WindowActions::symbolOf(const QAction* action)
{
    return action ? action->property(symbolProperty).toString() : QString();
}

void WindowActions::retranslate()
{
    pickFolder_->setText(translated(QStringLiteral("Choisir un dossier…")));
    search_->setText(translated(QStringLiteral("Chercher")));
    // Copied, so search_ has to get its new text first.
    searchFromTopBar_->setText(search_->text());
    rescan_->setText(translated(QStringLiteral("Réanalyser")));
    goUp_->setText(translated(QStringLiteral("Remonter d'un niveau")));
    openSelection_->setText(translated(QStringLiteral("Entrer dans le dossier")));
    colorByPosition_->setText(translated(QStringLiteral("Couleurs par position")));
    colorByType_->setText(translated(QStringLiteral("Couleurs par type de fichier")));
    freeSpace_->setText(translated(QStringLiteral("Afficher l'espace libre du volume")));
    for (size_t i = 0; i < colorChoices_.size(); ++i)
        colorChoices_[i]->setText(translated(QString::fromUtf8(colorOptions[i].text)));
    for (size_t i = 0; i < themeChoices_.size(); ++i)
        themeChoices_[i]->setText(translated(QString::fromUtf8(themeOptions[i].text)));
}

// A disabled action ignores its shortcut too, so these states also decide when Escape, Ctrl+F and
// the opening keys work.
void WindowActions::followModel()
{
    const ScanModel& model = window_.model();
    search_->setEnabled(model.phase() == ScanModel::Phase::ready);
    searchFromTopBar_->setEnabled(search_->isEnabled());
    goUp_->setEnabled(window_.canGoUp());
    const ConstNodeRef& selected = model.selectedNode();
    // The null test comes first, as there may be no selection.
    openSelection_->setEnabled(selected && selected->isDir() && model.selectedPath());
}

// Each enum value is cast to an index without a bounds check, so the values must run from 0 in the
// order the choices were created.
void WindowActions::followSettings()
{
    const DisplaySettings& display = DisplaySettings::shared();
    colorChoices_[size_t(display.colorMode())]->setChecked(true);
    freeSpace_->setChecked(display.showFreeSpace());
    themeChoices_[size_t(display.themeMode())]->setChecked(true);
    languageChoices_[size_t(Localizer::shared().language())]->setChecked(true);
}
