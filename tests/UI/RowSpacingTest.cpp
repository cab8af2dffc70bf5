// The room a row keeps between a name cut short and the size at its end: a flexible space of
// its own minimum with the row's spacing on both sides.
#include "UI/WindowTesting.h"

#include "UI/DrawnTexts.h"
#include "UI/Sidebar/FamilyLegend.h"
#include "UI/Sidebar/InsightPage.h"
#include "UI/Sidebar/InsightRowsView.h"
#include "UI/Sidebar/SidebarHeader.h"
#include "UI/Sidebar/SidebarRowsView.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/TextLine.h"
#include "UI/Welcome/WelcomeListRow.h"
#include "UI/WindowModel/FamilyLegendModel.h"
#include "UI/WindowModel/InsightListModel.h"

#include <QAbstractItemDelegate>
#include <QListView>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>

namespace {

// A name counts as cut short when the text drawn for it contains this character, which none of the
// full names has.
const QString ellipsis = QStringLiteral("\u2026");

// The window's folder with names far too long for the sidebar:
//   un-dossier-au-nom-…/a.bin            500 kB
//   un-fichier-au-nom-….bin              450 kB
//   un-tout-petit-fichier-au-nom-….txt   empty, among the smaller items
class RowSpacingTest : public WindowTest {
protected:
    // The files are written before a test calls scan(), so the scan finds them.
    void SetUp() override
    {
        WindowTest::SetUp();
        folder.file(longFolder + "/a.bin", 500'000);
        folder.file(longFile, 450'000);
        folder.file(tinyFile, 0);
    }

    // Reads through the view, so each test calls open() before using it.
    SidebarView& sidebar() const { return *view->sidebar(); }

    // What a row of `list` draws when `width` points wide.
    static std::unique_ptr<DrawnTexts> drawn(const QListView& list, int row, int width)
    {
        // The delegate is called directly, without showing the list at this size, so a test can
        // choose a width that cuts the name.
        const QModelIndex index = list.model()->index(row, 0);
        QStyleOptionViewItem option;
        // Takes the palette, font and state from the viewport. It also sets the rectangle to the
        // viewport's, which is why the row's own rectangle is assigned after it.
        option.initFrom(list.viewport());
        option.widget = &list;
        option.rect = QRect(0, 0, width, list.itemDelegate()->sizeHint(option, index).height());
        auto texts = std::make_unique<DrawnTexts>(option.rect.size());
        // Declared after the device it paints on, so the painter is destroyed, and painting ended,
        // while the recorded texts are still alive.
        QPainter painter(texts.get());
        list.itemDelegate()->paint(&painter, option, index);
        return texts;
    }

    // Goes through the rows in order and returns the first whose display text satisfies `match`.
    static int rowReading(const QAbstractItemModel& rows, const std::function<bool(const QString&)>& match)
    {
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (match(rows.index(row, 0).data().toString()))
                return row;
        }
        // Marks the test as failed without leaving it, since the caller still needs a row number
        // to go on with.
        ADD_FAILURE() << "no such row";
        return 0;
    }

    // The first five letters tell the three names apart (un-do, un-fi, un-to), so a short prefix
    // is enough to find the right one once drawn. Keep that true if a name changes.
    const std::string longFolder = "un-dossier-au-nom-bien-trop-long-pour-tenir-dans-la-colonne";
    const std::string longFile = "un-fichier-au-nom-bien-trop-long-pour-tenir-dans-la-colonne.bin";
    const std::string tinyFile = "un-tout-petit-fichier-au-nom-bien-trop-long-pour-la-colonne.txt";
};

// Where a row's name ends and its size begins, once drawn.
struct Ends {
    // Horizontal positions in the drawn row. Both stay 0 when a text is not found, and the gap of
    // 0 then fails the spacing check too.
    double nameRight = 0;
    double sizeLeft = 0;
    bool nameCut = false;
};

// Looks the name up by its beginning, because the end of a shortened name is not drawn.
Ends endsOf(const DrawnTexts& texts, const QString& namePrefix, const QString& size)
{
    Ends ends;
    const DrawnTexts::Text* name = texts.find(namePrefix, true);
    const DrawnTexts::Text* trailing = texts.find(size);
    EXPECT_NE(name, nullptr) << namePrefix.toStdString();
    EXPECT_NE(trailing, nullptr) << size.toStdString();
    // The expectations above do not stop the function, so this keeps a missing text from being
    // dereferenced.
    if (name && trailing)
        ends = {name->right, trailing->left, name->text.contains(ellipsis)};
    return ends;
}

TEST_F(RowSpacingTest, ANameCutShortStopsAFlexibleSpaceAndTwoSpacingsBeforeItsSize)
{
    open();
    ASSERT_TRUE(scan());
    SidebarRowsView& contents = *sidebar().rowsView();
    SidebarRowsModel& rows = view->viewModel().sidebar().contents();
    // Unfolds the smaller items, so that the empty file gets the row of its own that the third
    // case looks for.
    rows.toggleSmallItems();

    struct Case {
        const char* what;
        // Gives a reference. The lambdas spell out their return type because a deduced one would
        // drop the reference and try to copy the view.
        std::function<const QListView&()> list;
        QString name;
        int width;
        double least; // from the name's end to the size's start
    };
    const QString folderName = QString::fromStdString(longFolder);
    const QString fileName = QString::fromStdString(longFile);
    const QString tinyName = QString::fromStdString(tinyFile);
    const Case cases[] = {
        // name, 10, 8, 10, size
        {"a file's row", [&]() -> const QListView& { return contents; }, fileName, 300, 28},
        // name, 10, the enter chevron (9 and 3 on each side), 10, 8, 10, size
        {"a folder's row", [&]() -> const QListView& { return contents; }, folderName, 300, 10 + 15 + 28},
        {"a smaller item's row", [&]() -> const QListView& { return contents; }, tinyName, 300, 28},
        {"the smaller items' summary", [&]() -> const QListView& { return contents; }, QStringLiteral("éléments plus"),
         200, 28},
    };
    // Each case finds its row by part of the text, as the summary's label is known only in part,
    // then measures from the drawn name to the drawn size. For the folder, 10 + 15 + 28 makes 53,
    // so a gap of 52.5 or more passes: the half point allows for fractional text positions.
    for (const Case& c : cases) {
        const QListView& list = c.list();
        const int row = rowReading(*list.model(), [&](const QString& text) { return text.contains(c.name); });
        const QString size = rows.row(row).size;
        const std::unique_ptr<DrawnTexts> texts = drawn(list, row, c.width);
        const QString start = rows.row(row).name.left(5);
        const Ends ends = endsOf(*texts, start, size);
        EXPECT_TRUE(ends.nameCut) << c.what << ": the name is cut short at this width";
        EXPECT_GE(ends.sizeLeft - ends.nameRight, c.least - 0.5) << c.what;
    }
}

TEST_F(RowSpacingTest, AnInsightsTitleCutShortStopsAFlexibleSpaceAndTwoSpacingsBeforeItsSize)
{
    open();
    ASSERT_TRUE(scan());
    // The list read below belongs to the page of this mode.
    view->model().setSidebarMode(SidebarMode::largest);
    // The sidebar hands out its page as a more general type. The cast gives null if another kind
    // of page is up, and the test stops there.
    auto* page = dynamic_cast<InsightPage*>(sidebar().page());
    ASSERT_NE(page, nullptr);
    const InsightRowsView& list = *page->list();
    const auto& rows = static_cast<const InsightListModel&>(*list.model());
    // The title has to equal the whole file name: the model keeps it uncut, and the shortening
    // happens as the row is drawn.
    const int row = rowReading(rows, [&](const QString& title) { return title == QString::fromStdString(longFile); });
    const std::unique_ptr<DrawnTexts> texts = drawn(list, row, 300);
    const Ends ends = endsOf(*texts, QStringLiteral("un-fi"), rows.row(row).trailing);
    EXPECT_TRUE(ends.nameCut);
    // title, 10, 8, 10, size
    EXPECT_GE(ends.sizeLeft - ends.nameRight, 28 - 0.5);
}

TEST_F(RowSpacingTest, AFamilysNameCutShortStopsAFlexibleSpaceAndTwoSpacingsBeforeItsTotal)
{
    // Set before open(), so the window comes up already colouring by type, the mode whose legend
    // is read below.
    DisplaySettings::shared().setColorMode(ColorMode::type);
    open();
    ASSERT_TRUE(scan());
    const QListView& list = *sidebar().legend()->list();
    const auto& families = static_cast<const FamilyLegendModel&>(*list.model());
    // Stops the test on an empty legend, where there would be no row 0 to read.
    ASSERT_GT(families.rowCount(), 0);
    const FamilyLegendModel::Row family = families.row(0);
    // Family labels are much shorter than the file names of the other tests, so it takes a far
    // narrower row to cut one.
    const std::unique_ptr<DrawnTexts> texts = drawn(list, 0, 110);
    // With so little room, no more than the first letter is relied on to find the label. The gap
    // expected is 8 + 6 + 8 = 22.
    const Ends ends = endsOf(*texts, family.label.left(1), family.size);
    EXPECT_TRUE(ends.nameCut);
    // label, 8, 6, 8, size
    EXPECT_GE(ends.sizeLeft - ends.nameRight, 22 - 0.5);
}

TEST_F(RowSpacingTest, TheSidebarsTitleCutShortStopsAFlexibleSpaceAndTwoSpacingsBeforeTheTotal)
{
    open();
    ASSERT_TRUE(scan());
    // Entering the folder puts its long name in the header's title.
    view->model().open(nodeAt(view->model().root().get(), longFolder), folder.path(longFolder));
    // Lets the pending layout and update events run, so the positions read below are current.
    QCoreApplication::processEvents();
    // The title and the total are widgets, so the gap comes from their geometry, in whole numbers
    // that need no half-point tolerance. x() counts from the parent, which the two must share for
    // the subtraction to hold.
    const SidebarHeader& header = *sidebar().header();
    EXPECT_TRUE(header.title()->shownText().contains(ellipsis));
    // title, 10, 8, 10, total
    EXPECT_GE(header.total()->x() - (header.title()->x() + header.title()->width()), 28);
}

TEST(WelcomeRowSpacing, ANameCutShortStopsAFlexibleSpaceAndTwoSpacingsBeforeItsFigures)
{
    const QString name(90, QLatin1Char('n'));
    // A recent scan differs from a volume by its removal label, which is empty for a volume; the
    // spacing must hold for both.
    for (const bool recent : {false, true}) {
        const WelcomeRowsModel::Row row{QStringLiteral("externaldrive"), name, QStringLiteral("/media/cle"),
                                        QStringLiteral("123,45 Go"), QStringLiteral("1 Go"), QStringLiteral("Ligne"),
                                        recent ? QStringLiteral("Retirer") : QString()};
        WelcomeListRow widget(row, QStringLiteral("Retirer de la liste"));
        // The widget is never shown and no layout sizes it, so it gets its preferred size by hand
        // before being rendered.
        widget.resize(widget.sizeHint());
        DrawnTexts texts(widget.size());
        widget.render(&texts);
        const DrawnTexts::Text* shownName = texts.find(name.left(10), true);
        const DrawnTexts::Text* size = texts.find(row.size);
        // Both texts are dereferenced below, so the test stops if either was not drawn.
        ASSERT_TRUE(shownName && size) << (recent ? "a recent scan" : "a volume");
        EXPECT_TRUE(shownName->text.contains(ellipsis)) << "the name is cut short at this width";
        // name, 10, 10, 10, figures
        EXPECT_GE(size->left - shownName->right, 30 - 0.5) << (recent ? "a recent scan" : "a volume");
    }
}

} // namespace
