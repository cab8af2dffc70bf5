#include "UI/WindowTesting.h"

#include "Model/Fmt.h"
#include "Platform/Paths.h"
#include "Support/TreeChecks.h"
#include "UI/Bars/DetailBar.h"
#include "UI/Bars/TopBar.h"
#include "UI/Search/SearchPanel.h"
#include "UI/Search/SearchResultList.h"
#include "UI/Sidebar/SidebarHeader.h"
#include "UI/Sidebar/SidebarRowsView.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/TextLine.h"
#include "UI/Sunburst/SunburstView.h"

#include <QAccessible>
#include <QTest>
#include <QTextDocument>

#include <vector>

// What assistive technology reads of the window: every element as a screen reader finds it,
// through Qt's accessibility interfaces.
namespace {

using Kind = TopBarItem::Kind;

// `node` and every element below it.
void collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& out)
{
    out.push_back(node);
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i))
            collect(child, out);
    }
}

std::vector<QAccessibleInterface*> elementsOf(QWidget& top)
{
    std::vector<QAccessibleInterface*> all;
    collect(QAccessible::queryAccessibleInterface(&top), all);
    return all;
}

QString description(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// What a widget's tooltip shows, as plain text (its no-break spaces kept).
QString shownToolTip(const QWidget* widget)
{
    QTextDocument shown;
    shown.setHtml(widget->toolTip());
    return shown.toRawText();
}

class AccessibilityTest : public WindowTest {
protected:
    ContentView& scanned()
    {
        ContentView& content = open();
        EXPECT_TRUE(scan());
        return content;
    }

    // No element of the window carries markup in its description: the fixture's names hold
    // none, so markup there can only be a tooltip's wrapper read aloud.
    void expectNoMarkupInAnyDescription()
    {
        for (QAccessibleInterface* element : elementsOf(*view)) {
            const QString text = element->text(QAccessible::Description);
            EXPECT_FALSE(Qt::mightBeRichText(text))
                << text.toStdString() << " (" << element->text(QAccessible::Name).toStdString() << ")";
        }
    }
};

// Every control the keyboard can reach says what it is, in each state of the window.
TEST_F(AccessibilityTest, EveryControlTheKeyboardReachesHasAName)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    const auto expectAllNamed = [&](const char* state) {
        SCOPED_TRACE(state);
        for (QAccessibleInterface* element : elementsOf(*view)) {
            if (!element->state().focusable || element->state().invisible)
                continue;
            EXPECT_FALSE(element->text(QAccessible::Name).isEmpty())
                << element->object()->metaObject()->className() << " " << element->role();
        }
    };
    expectAllNamed("welcome screen");
    ASSERT_TRUE(scan());
    // A second scan: the recents list, and the changes since the first.
    ASSERT_TRUE(scan());
    const struct {
        const char* state;
        SidebarMode mode;
    } modes[] = {{"contents", SidebarMode::contents},
                 {"largest files", SidebarMode::largest},
                 {"cleanup", SidebarMode::cleanup},
                 {"changes", SidebarMode::changes}};
    for (const auto& [state, mode] : modes) {
        model.setSidebarMode(mode);
        QCoreApplication::processEvents();
        expectAllNamed(state);
    }
    DisplaySettings::shared().setColorMode(ColorMode::type);
    model.select(nodeAt(model.root().get(), "big"), folder.path("big"));
    expectAllNamed("a selection, coloured by family");
    model.setSearchQuery(QStringLiteral("bin"));
    model.setSearchOpen(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.searchResults().empty(); }, 5000));
    expectAllNamed("searching");
    // A list is named for what it lists, in the interface's language.
    const auto nameOf = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(content.sidebar()->rowsView()), QStringLiteral("Contenu"));
    EXPECT_EQ(nameOf(content.searchPanel()->results()), QStringLiteral("Résultats de la recherche"));
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(nameOf(content.sidebar()->rowsView()), QStringLiteral("Contents"));
    EXPECT_EQ(nameOf(content.searchPanel()->results()), QStringLiteral("Search results"));

    model.setSearchOpen(false);
    model.goHome();
    expectAllNamed("welcome screen with a recent folder");
}

// The chart is one element, a chart to assistive technology (not a bare area it would pass
// by), that gives the folder it breaks down and what it shows.
TEST_F(AccessibilityTest, TheChartIsOneElementGivingItsLabelAndValue)
{
    ContentView& content = scanned();
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(content.chart());
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->childCount(), 0);
    const auto& layout = *content.viewModel().layout();
    const QString name = QString::fromStdString(Paths::lastComponent(folder.root()));
    EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("Répartition de l'espace de ") + name);
    EXPECT_EQ(chart->text(QAccessible::Description),
              Fmt::bytes(layout.total()) + QStringLiteral(" au total, ") + Fmt::count(int64_t(layout.segments().size())) +
                  QStringLiteral(" secteurs affichés. Utilisez la liste à droite pour parcourir le contenu."));

    ScanModel& model = content.model();
    model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
    EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("Répartition de l'espace de big"));
}

// A line of text the window paints reads as a static text of its whole words, even where the
// line is cut short: the folder's bytes, its figures, the volume, the last scan's time.
TEST_F(AccessibilityTest, EveryLineOfTextReadsAsItsWholeText)
{
    ContentView& content = scanned();
    content.detailBar()->volume()->resize(40, content.detailBar()->volume()->height());
    const auto lines = content.findChildren<TextLine*>();
    int read = 0;
    for (TextLine* line : lines) {
        if (!line->isVisible() || line->text().isEmpty())
            continue;
        ++read;
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(line);
        EXPECT_EQ(text->role(), QAccessible::StaticText) << line->text().toStdString();
        if (line->accessibleName().isEmpty()) {
            EXPECT_EQ(text->text(QAccessible::Name), line->text());
        }
    }
    EXPECT_GE(read, 5);
    const SidebarHeader& header = *content.sidebar()->header();
    const auto nameOf = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(header.total()), header.total()->text());
    EXPECT_NE(content.detailBar()->volume()->shownText(), content.detailBar()->volume()->text()) << "cut short";
    EXPECT_EQ(nameOf(content.detailBar()->volume()), content.detailBar()->volume()->text());

    // A new text is read at once; a line named otherwise keeps its name.
    ScanModel& model = content.model();
    model.open(nodeAt(model.root().get(), "big"), folder.path("big"));
    EXPECT_EQ(nameOf(header.total()), header.total()->text());
    EXPECT_EQ(nameOf(header.figures()), header.figures()->text());
    header.figures()->setAccessibleName(QStringLiteral("autre"));
    EXPECT_EQ(nameOf(header.figures()), QStringLiteral("autre"));
}

TEST_F(AccessibilityTest, EveryTooltipReachesAssistiveTechnologyAsItsPlainText)
{
    ContentView& content = scanned();
    const TopBar& bar = *content.topBar();
    const SidebarHeader& header = *content.sidebar()->header();
    const DetailBar& detail = *content.detailBar();
    EXPECT_EQ(description(bar.control(Kind::home)), QStringLiteral("Revenir à l'écran de départ"));

    const auto expectPlain = [](const char* what, QWidget* widget) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(widget->toolTip().isEmpty());
        EXPECT_EQ(description(widget), shownToolTip(widget));
    };
    // The free-space band makes the circle larger than the folder: the figures line explains.
    const struct {
        const char* what;
        QWidget* widget;
    } withoutSelection[] = {{"home", bar.control(Kind::home)},
                            {"search", bar.control(Kind::search)},
                            {"presentation", bar.control(Kind::presentation)},
                            {"sidebar title", header.title()},
                            {"figures line", header.figures()},
                            {"volume line", detail.volume()}};
    for (const auto& tipped : withoutSelection)
        expectPlain(tipped.what, tipped.widget);
    expectNoMarkupInAnyDescription();

    ScanModel& model = content.model();
    model.select(nodeAt(model.root().get(), "big/sub"), folder.path("big/sub"));
    expectPlain("selected name", detail.name());
    expectPlain("selected place", detail.place());
    expectNoMarkupInAnyDescription();

    // They follow the language with their tooltips.
    Localizer::shared().setLanguage(Language::english);
    EXPECT_EQ(description(bar.control(Kind::home)), QStringLiteral("Back to the start screen"));
}

} // namespace
