/*
 * Drives the detail bar inside a whole window. A test opens the window on a folder of test files,
 * usually scans it, then selects an item by a click on the chart or straight on the model, and
 * compares what the view model says with what the widgets show. The services record the reveals,
 * copies and moves to the Trash that the buttons ask for, so a test can check the request, the
 * dialog and the outcome in turn. The window comes from open(), which has to run before the bar,
 * the widget or the model is touched, and chart segments are looked up only after a scan. The last
 * test works on a filled Trash and empties it.
 */
#include "UI/WindowTesting.h"

#include "Chart/SunburstLayout.h"
#include "Model/Fmt.h"
#include "Model/NodeLookup.h"
#include "Platform/Paths.h"
#include "UI/Bars/DetailBar.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/TextLine.h"
#include "UI/Window/WindowAlerts.h"
#include "UI/WindowModel/SegmentMenu.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <set>

namespace {

// The buttons as lines of text: text, symbol, and "disabled" when so.
std::vector<std::string> lines(const std::vector<DetailBarButton>& buttons)
{
    std::vector<std::string> out;
    for (const DetailBarButton& button : buttons)
        out.push_back(button.text.toStdString() + " | " + button.symbol.toStdString() +
                      (button.enabled ? "" : " | disabled"));
    return out;
}

// The order counts: the widgets are matched with these lines by index, and the tests press button
// 0 to reveal, 1 to copy and 2 to move to the Trash.
const std::vector<std::string> itemButtons{
    "Afficher dans le gestionnaire de fichiers | arrow.up.forward.app",
    "Copier le chemin | doc.on.doc",
    "Mettre à la corbeille | trash",
};

class DetailBarTest : public WindowTest {
protected:
    // These three reach through `view`, so they can be used only between open() and the release of
    // the view.
    DetailBarViewModel& bar() { return view->viewModel().detailBar(); }
    DetailBar& widget() { return *view->detailBar(); }
    ScanModel& model() { return view->model(); }

    // Clicks the segment on the chart; the single click selects once the double-click
    // interval has passed.
    void clickOn(const Segment& s)
    {
        QTest::mouseClick(window(), Qt::LeftButton, {}, on(s));
        // The wait runs the event loop, which is what lets the delayed selection arrive. The 50 ms
        // beyond the interval are a margin.
        QTest::qWait(clickInterval + 50);
    }

    // Tool tips are compared as a reader sees them: passing them through a document drops the tags
    // and turns entities back into characters, so a file name holding markup must have been
    // escaped to come out as written.
    static QString shownText(const QString& toolTip)
    {
        QTextDocument document;
        document.setHtml(toolTip);
        return document.toPlainText();
    }
};

// ---- What the bar shows ----

TEST_F(DetailBarTest, AFileAFolderAGroupedSectorAndABand)
{
    // Next to a large file, small ones are too thin to draw: they are grouped.
    folder.file("huge.bin", 5'000'000);
    // Written before the scan, which is what puts them in the tree. At 100 bytes each beside a
    // file of 5 MB, their sectors would be too narrow to see.
    for (int i = 0; i < 200; ++i)
        folder.file("big/many/" + std::to_string(i) + ".txt", 100);
    open();
    ASSERT_TRUE(scan());

    clickOn(segment("file.bin"));
    ASSERT_TRUE(bar().hasSelection());
    EXPECT_EQ(bar().name(), QStringLiteral("file.bin"));
    EXPECT_EQ(bar().size(), Fmt::bytes(nodeAt(model().root().get(), "file.bin")->size));
    EXPECT_EQ(bar().fileCount(), QString()) << "a file has no count";
    EXPECT_EQ(lines(bar().buttons()), itemButtons);
    EXPECT_EQ(widget().name()->text(), QStringLiteral("file.bin"));
    EXPECT_FALSE(widget().fileCount()->isVisible());
    EXPECT_TRUE(widget().size()->isVisible());

    clickOn(segment("big"));
    EXPECT_EQ(bar().name(), QStringLiteral("big"));
    // The 200 small files written above and the three that `big` holds from the start, counted
    // through its subfolders.
    EXPECT_EQ(bar().fileCount(), QStringLiteral("203 fichiers"));
    EXPECT_EQ(lines(bar().buttons()), itemButtons);
    EXPECT_TRUE(widget().fileCount()->isVisible());
    EXPECT_EQ(widget().fileCount()->text(), QStringLiteral("203 fichiers"));

    // Grouped children and bands have no item of their own: nothing stays selected.
    const Segment* grouped = nullptr;
    // The pointer reaches into the layout's own list, so it is good only while that layout lives:
    // nothing may display another folder before the loop below is done.
    for (const Segment& s : view->viewModel().layout()->segments()) {
        if (s.kind == Segment::Kind::other)
            grouped = &s;
    }
    ASSERT_TRUE(grouped) << "the small files are grouped";
    for (const Segment* s : {grouped, &segment("", Segment::Kind::free)}) {
        // A real selection first, so that the next click has something to clear; otherwise an
        // ignored click would pass as well.
        clickOn(segment("big"));
        clickOn(*s);
        EXPECT_FALSE(bar().hasSelection());
        EXPECT_TRUE(bar().buttons().empty());
        EXPECT_EQ(widget().hintText()->text(),
                  QStringLiteral("Cliquez un secteur pour l'inspecter · double-clic pour entrer dans un dossier"));
        EXPECT_TRUE(widget().hintRow()->isVisible());
        EXPECT_FALSE(widget().selectionRow()->isVisible());
    }
}

TEST_F(DetailBarTest, ThePlaceIsWrittenWithATildeAndTheWholePathShowsOverIt)
{
    open();
    ASSERT_TRUE(scan());
    // Selected through the model, with the node and its path given together: the bar must follow
    // any selection, not just a click.
    model().select(nodeAt(model().root().get(), "big/sub/c.bin"), folder.path("big/sub/c.bin"));
    const std::string home = QDir::homePath().toStdString();
    // Needed for the line below, which cuts the home folder off by its length. With a home of
    // /home/u, the path /home/u/t/big/sub/c.bin keeps its slash and reads ~/t/big/sub/c.bin.
    ASSERT_TRUE(folder.root().starts_with(home + "/"));
    EXPECT_EQ(bar().place().toStdString(), "~" + folder.path("big/sub/c.bin").substr(home.size()));
    EXPECT_EQ(widget().place()->text(), bar().place());
    EXPECT_EQ(shownText(widget().place()->toolTip()).toStdString(), folder.path("big/sub/c.bin"));
    EXPECT_EQ(services.workspace.iconsAsked.back(), QString::fromStdString(folder.path("big/sub/c.bin")));
}

TEST_F(DetailBarTest, WithoutASelectionTheHintAndTheVolumesOwnFigures)
{
    const struct {
        std::optional<std::pair<int64_t, int64_t>> volume; // total, free
        const char* shown;
    } cases[] = {
        {std::pair<int64_t, int64_t>{2'000'000, 300'000}, "Test : 1,7\u00A0Mo utilisés sur 2\u00A0Mo · 300\u00A0Ko libres"},
        // More free than the total: nothing used.
        {std::pair<int64_t, int64_t>{1'000'000, 1'500'000}, "Test : Zéro\u00A0octet utilisés sur 1\u00A0Mo · 1,5\u00A0Mo libres"},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The figures are captured by value, because the function stays in the services after this
        // round of the loop.
        scanServices.volumeFigures = [volume = c.volume](const std::string&) -> std::optional<VolumeInfo> {
            if (!volume)
                return std::nullopt;
            VolumeInfo info;
            info.name = QStringLiteral("Test");
            info.total = volume->first;
            info.free = volume->second;
            return info;
        };
        // Opened once the figures are in place and without a scan: the line about the volume must
        // not depend on one.
        open();
        EXPECT_FALSE(bar().hasSelection());
        EXPECT_EQ(bar().hintSymbol(), QStringLiteral("hand.tap"));
        EXPECT_EQ(bar().volume().toStdString(), c.shown);
        EXPECT_EQ(widget().volume()->isVisible(), *c.shown != 0);
        if (*c.shown) {
            EXPECT_TRUE(shownText(widget().volume()->toolTip()).startsWith(QStringLiteral("Chiffres du système.")));
        }
        // Closes this round's window, so that the next one opens afresh and asks for its own
        // figures.
        view.reset();
    }
}

// The volume's note sends the reader to the band of used space the walk did not reach: it
// names that band as the chart draws and lists it, in either language.
TEST_F(DetailBarTest, TheVolumesNoteNamesTheUnmeasuredBandAsTheChartDoes)
{
    open();
    // Accepts either style of quotation marks and captures the text between them. The lazy match
    // leaves trailing white space to the pattern's end, so the name comes out bare and can be
    // compared whole.
    const QRegularExpression quoted(QStringLiteral("[«“]\\s*([^»”]+?)\\s*[»”]"));
    for (const Language language : Languages::allCases) {
        SCOPED_TRACE(Languages::id(language).toStdString());
        // The language changes while the window is open, so the tool tip read below must have been
        // written again in it.
        Localizer::shared().setLanguage(language);
        // These arguments give a single band, the unmeasured one, as the two assertions confirm.
        // The expected name thus comes from the code that names the chart's bands, and not from a
        // copy of the wording kept here.
        const std::vector<DiskBand> bands = trailingDiskBands(0, 1, 0, ColorScheme::light);
        ASSERT_EQ(bands.size(), 1u);
        ASSERT_EQ(bands[0].kind, Segment::Kind::unmeasured);
        const QRegularExpressionMatch named = quoted.match(shownText(widget().volume()->toolTip()));
        ASSERT_TRUE(named.hasMatch());
        EXPECT_EQ(named.captured(1), bands[0].name);
    }
}

// A name is data: each file of three that share a first line reads apart, markup and all.
TEST_F(DetailBarTest, ANameHoldingALineBreakOrMarkupShowsAsWrittenOnOneLine)
{
    for (const char* name : {"inner\nA", "inner\nB", "<h1>GROS"})
        folder.file(name, 50'000);
    open();
    ASSERT_TRUE(scan());
    // A set, so that names which read alike fall together: a label cut at the line break would
    // show `inner` twice and leave two entries in place of three.
    std::set<QString> shown;
    for (const char* name : {"inner\nA", "inner\nB", "<h1>GROS"}) {
        clickOn(segment(name));
        ASSERT_EQ(bar().name(), QString::fromUtf8(name));
        shown.insert(widget().name()->shownText());
        // Compares the text as painted, which may differ from the name the view model holds: the
        // break stays in the name and is replaced only for display, by a visible symbol.
        EXPECT_EQ(widget().name()->shownText(), PlainText::oneLine(QString::fromUtf8(name)));
        EXPECT_EQ(shownText(widget().name()->toolTip()),
                  PlainText::oneLine(QString::fromStdString(folder.path(name))));
    }
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown.count(QStringLiteral("inner␊A")));
}

// A click selects once: the bar is told once and asks for the item's icon once.
TEST_F(DetailBarTest, OneClickIsOneChangeOfTheBarAndOneLookOfTheIcon)
{
    open();
    ASSERT_TRUE(scan());
    for (const char* item : {"file.bin", "big"}) {
        SCOPED_TRACE(item);
        // Made anew for each item, just before the click, so that it counts this click alone. The
        // second round goes from one selection to another, where a bar that first cleared itself
        // and then filled again would count two changes.
        QSignalSpy changes(&bar(), &DetailBarViewModel::changed);
        const size_t iconsBefore = services.workspace.iconsAsked.size();
        clickOn(segment(item));
        ASSERT_EQ(bar().name(), QString::fromUtf8(item));
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(services.workspace.iconsAsked.size(), iconsBefore + 1);
    }
}

// ---- The figures follow the tree ----

TEST_F(DetailBarTest, TheSelectedFoldersFiguresFollowAMoveToTheTrashInsideIt)
{
    open();
    ASSERT_TRUE(scan());
    clickOn(segment("big"));
    // Kept across the move on purpose: the tree is patched in place, so the same node must carry
    // the new size afterwards.
    const FileNode* big = nodeAt(model().root().get(), "big");
    // Read now, because the moved item has no node in the tree once the move is done.
    const int64_t movedSize = nodeAt(model().root().get(), "big/a.bin")->size;
    const int64_t sizeBefore = big->size;
    ASSERT_EQ(widget().fileCount()->text(), QStringLiteral("3 fichiers"));

    // From the chart's menu, as the user does, then confirmed.
    const MenuEntries menu = SegmentMenu::entries(segment("big/a.bin"), model(), [] {});
    // Found by its text, not by its place in the menu. The menu's entry ends with an ellipsis,
    // which the bar's button does not have.
    const auto trash = std::find_if(menu.begin(), menu.end(), [](const MenuEntry& e) {
        return e.text == QStringLiteral("Mettre à la corbeille…");
    });
    ASSERT_NE(trash, menu.end());
    trash->run();
    ASSERT_TRUE(view->alerts().trashDialog());
    QTest::mouseClick(WindowAlerts::confirmButton(view->alerts().trashDialog()), Qt::LeftButton);
    // The move stays pending until the test finishes it here, and only then is the tree patched.
    // The checks below would still find the old figures before this call.
    ASSERT_TRUE(services.workspace.finishTrash());

    ASSERT_EQ(big->size, sizeBefore - movedSize) << "the tree was patched";
    EXPECT_EQ(bar().name(), QStringLiteral("big")) << "the folder stays selected";
    EXPECT_EQ(widget().size()->text(), Fmt::bytes(sizeBefore - movedSize));
    EXPECT_EQ(widget().fileCount()->text(), QStringLiteral("2 fichiers"));
}

// ---- The buttons ----

TEST_F(DetailBarTest, TheButtonsRevealCopyAndMoveToTheTrashAfterTheConfirmation)
{
    open();
    ASSERT_TRUE(scan());
    clickOn(segment("file.bin"));
    const std::string path = folder.path("file.bin");
    const std::array<GhostButton*, 3>& buttons = widget().buttons();
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->text().toStdString() + " | " + buttons[i]->symbol().toStdString(), itemButtons[i]);

    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(services.workspace.revealed, std::vector<std::string>{path});
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(services.workspace.copied, std::vector<std::string>{path});

    // The press moves nothing: it sets a request on the model, the alerts turn the request into a
    // dialog, and only the dialog's button reaches the workspace.
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    ASSERT_TRUE(model().trashRequest());
    EXPECT_EQ(model().trashRequest()->name, QStringLiteral("file.bin"));
    EXPECT_EQ(model().trashRequest()->size, nodeAt(model().root().get(), "file.bin")->size);
    EXPECT_FALSE(model().trashRequest()->isDir);
    QMessageBox* box = view->alerts().trashDialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Mettre « file.bin » à la corbeille ?"));
    EXPECT_TRUE(services.workspace.trashed.empty()) << "nothing moves before the confirmation";
    QTest::mouseClick(WindowAlerts::confirmButton(box), Qt::LeftButton);
    EXPECT_EQ(services.workspace.trashed, std::vector<QString>{QString::fromStdString(path)});
    ASSERT_TRUE(services.workspace.finishTrash());
    // The selection goes when the move has finished, not when it is confirmed, so finishTrash()
    // has to come first.
    EXPECT_FALSE(bar().hasSelection()) << "the moved item was the selection";
}

TEST_F(DetailBarTest, TheGuardsRefusalShowsInTheAlertAndMakesNoRequest)
{
    open();
    ASSERT_TRUE(scan());
    // The scanned folder itself is refused.
    model().select(model().root().get(), folder.root());
    QTest::mouseClick(widget().buttons()[2], Qt::LeftButton);
    EXPECT_FALSE(model().trashRequest());
    ASSERT_TRUE(model().errorMessage());
    ASSERT_TRUE(view->alerts().errorAlert());
    // Cleared through the model, so that the test does not end with an alert pending.
    model().setErrorMessage(std::nullopt);
}

TEST_F(DetailBarTest, ASelectionWithoutItsNodeStillOffersEveryButton)
{
    open();
    ASSERT_TRUE(scan());
    // Only the path is set, with no node, so there is no size to show and its label hides. The
    // buttons must work from the path alone.
    model().setSelectedPath(folder.path("small.txt"));
    EXPECT_EQ(bar().size(), QString());
    EXPECT_EQ(lines(bar().buttons()), itemButtons);
    EXPECT_FALSE(widget().size()->isVisible());
    QTest::mouseClick(widget().buttons()[2], Qt::LeftButton);
    ASSERT_TRUE(model().trashRequest());
    // The request takes the item as the tree holds it.
    EXPECT_EQ(model().trashRequest()->size, nodeAt(model().root().get(), "small.txt")->size);
    EXPECT_FALSE(model().trashRequest()->isDir);
    // Withdrawn without confirming: this test is about what the request holds, and no move takes
    // place.
    model().setTrashRequest(std::nullopt);
}

class DetailBarTrash : public DetailBarTest {
protected:
    // A member, so the Trash is filled before the test body opens the window and scans it. One of
    // the two files lies in a folder, which makes the file count go below the first level.
    FilledTrash filled{{{"one.txt", 4000}, {"two/three.txt", 4000}}};
};

TEST_F(DetailBarTrash, OnTheTrashTheBarEmptiesItWhenConfirmedAndWaitsWhileItEmpties)
{
    open();
    ASSERT_TRUE(scan(FilledTrash::folder()));
    // In the freedesktop layout of the Trash, the items lie in `files`, beside the records in
    // `info`. This folder inside the Trash must be offered the emptying too, in place of a move to
    // the Trash.
    const std::string files = FilledTrash::folder() + "/files";
    model().select(NodeLookup::find(*model().root(), model().rootPath(), files), files);
    const std::vector<std::string> trashButtons{
        "Afficher dans le gestionnaire de fichiers | arrow.up.forward.app",
        "Copier le chemin | doc.on.doc",
        "Vider la corbeille | trash.slash",
    };
    EXPECT_EQ(lines(bar().buttons()), trashButtons);
    // The same button object is used to the end: its text, symbol and enabled state change, so the
    // pointer stays good while the Trash empties.
    GhostButton* empty = widget().buttons()[2];
    EXPECT_EQ(empty->text(), QStringLiteral("Vider la corbeille"));
    EXPECT_EQ(empty->symbol(), QStringLiteral("trash.slash"));

    QTest::mouseClick(empty, Qt::LeftButton);
    ASSERT_TRUE(model().emptyTrashRequest());
    EXPECT_EQ(model().emptyTrashRequest()->fileCount, 2);
    QMessageBox* box = view->alerts().emptyTrashDialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(FilledTrash::itemsLeft(), 2) << "nothing goes before the confirmation";
    QTest::mouseClick(WindowAlerts::confirmButton(box), Qt::LeftButton);
    // Emptying goes on after the click has returned, so the waiting state can be seen here before
    // the event loop runs again.
    EXPECT_TRUE(model().isEmptyingTrash());
    EXPECT_FALSE(empty->isEnabled()) << "while the Trash empties";
    EXPECT_EQ(lines(bar().buttons()).back(), "Vider la corbeille | trash.slash | disabled");
    // The wait runs the event loop so that the end of the emptying can be reported. The checks
    // after it need the model to have taken that in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model().isEmptyingTrash(); }, 10000));
    EXPECT_EQ(FilledTrash::itemsLeft(), 0);
    // An empty Trash can still be asked to empty: the button waits only while it empties.
    EXPECT_TRUE(empty->isEnabled());
    // The bar shows the Trash as the tree now holds it: emptied.
    EXPECT_EQ(widget().size()->text(), Fmt::bytes(0));
    EXPECT_EQ(widget().fileCount()->text(), QStringLiteral("0 fichiers"));
}

} // namespace
