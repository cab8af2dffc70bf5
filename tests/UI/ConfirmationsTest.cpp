/*
 * Drives the dialogs of a shown window with synthetic clicks and keys, and checks both what they
 * say and what they change. A request or an error message stored in the scan model brings up a
 * dialog that the window's alerts hand out. A button, a key or a clearing of the stored value
 * takes both away, so the tests look at the model and at the dialog together. Trashing an item
 * ends in a path recorded by the workspace service and goes on when finishTrash() is called, while
 * emptying is checked by counting what is left in a filled trash folder. Tests that need a tree
 * call open() first and then scan().
 */
#include "UI/WindowTesting.h"

#include "Access/UserTrash.h"
#include "UI/Style/EntryMenu.h"
#include "UI/Style/PlainText.h"
#include "UI/Window/WindowAlerts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Compares the whole text, so the caller must pass the label in the language now shown. With two
// equal labels the first one is returned.
QAbstractButton* buttonNamed(const QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The box's labels that show `text`, each as it renders it.
std::vector<const QLabel*> labelsShowing(const QMessageBox* box, const QString& text)
{
    std::vector<const QLabel*> labels;
    // findChildren() searches at any depth, which reaches the labels QMessageBox makes for itself.
    // They belong to the box, so the result holds no longer than the box does.
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        // A part of the text is enough, because a name is shown inside a longer sentence.
        if (label->text().contains(text))
            labels.push_back(label);
    }
    return labels;
}

QStringList buttonTexts(const QMessageBox* box)
{
    QStringList texts;
    for (const QAbstractButton* button : box->buttons())
        texts << button->text();
    // The order of a message box's buttons depends on the platform's style. Sorting makes the
    // comparison independent of it, so expected lists are written in sorted order too.
    texts.sort();
    return texts;
}

class TrashConfirmation : public WindowTest {
protected:
    // Asks for "file.bin" to go to the Trash from the segment's menu, opened with the pointer.
    QMessageBox* askFromTheMenu()
    {
        const Segment file = segment("file.bin");
        // The pointer moves first so that the segment is the hovered one when the menu opens for
        // it.
        QTest::mouseMove(window(), on(file));
        QTest::mouseClick(window(), Qt::RightButton, {}, on(file));
        EntryMenu* menu = view->contextMenu().menu();
        if (!menu)
            return nullptr;
        QAction* trash = menu->actions().back();
        // The action was picked by its place, last in the menu, and this check tells if another
        // one now stands there. It is an EXPECT because ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_EQ(trash->text(), QStringLiteral("Mettre à la corbeille…"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(trash).center());
        QMessageBox* box = view->alerts().trashDialog();
        // A dialog that is not exposed in time gives null, just like one that was not created, so
        // callers need a single ASSERT before they send it input.
        return box && QTest::qWaitForWindowExposed(box) ? box : nullptr;
    }

    // Starts from the root the model holds at the moment of the call, so a removal made since the
    // scan is seen.
    bool fileInTree() const { return nodeAt(view->model().root().get(), "file.bin") != nullptr; }
};

TEST_F(TrashConfirmation, ConfirmingMovesTheItemAndTakesItOutOfTheChart)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    QMessageBox* box = askFromTheMenu();
    ASSERT_TRUE(box);
    // The request stays stored while the dialog waits for an answer; the checks after the click
    // rely on it having been set here.
    ASSERT_TRUE(content.model().trashRequest());
    EXPECT_EQ(box->text(), QStringLiteral("Mettre « file.bin » à la corbeille ?"));
    // Just the fixed ending is compared. The whole text is printed on failure, as the part before
    // it is not pinned here.
    EXPECT_TRUE(box->informativeText().endsWith(QStringLiteral(". L'élément restera récupérable depuis la corbeille.")))
        << box->informativeText().toStdString();
    EXPECT_EQ(buttonTexts(box), (QStringList{QStringLiteral("Annuler"), QStringLiteral("Mettre à la corbeille")}));

    QTest::mouseClick(WindowAlerts::confirmButton(box), Qt::LeftButton);
    EXPECT_FALSE(content.model().trashRequest());
    EXPECT_FALSE(content.alerts().trashDialog());
    // Comparing the whole list also shows that the path was handed over once and that nothing else
    // went with it.
    EXPECT_EQ(services.workspace.trashed, std::vector<QString>{QString::fromStdString(folder.path("file.bin"))});
    ASSERT_TRUE(services.workspace.finishTrash());
    EXPECT_FALSE(fileInTree());
    // The removal changes the tree, so the segments are read after the chart has come to rest on
    // it.
    ASSERT_TRUE(chartAtRest());
    for (const Segment& s : content.viewModel().layout()->segments())
        EXPECT_NE(s.path, folder.path("file.bin"));
}

TEST_F(TrashConfirmation, CancellingOrDismissingLeavesTreeAndTrashAlone)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    // The four ways run one after another on the same window, so each round also shows that a
    // dismissed dialog can be asked for again.
    const std::function<void(QMessageBox*)> dismissals[] = {
        [](QMessageBox* box) { QTest::mouseClick(buttonNamed(box, QStringLiteral("Annuler")), Qt::LeftButton); },
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QMessageBox* box) { box->close(); },
        // Return presses the default button, which keeps the item.
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
    };
    // Taken once before the first round: every round is compared with the untouched tree, and a
    // change in the root's total would show even if the node were still there.
    const int64_t size = content.model().root()->size;
    for (size_t i = 0; i < std::size(dismissals); ++i) {
        SCOPED_TRACE(i);
        QMessageBox* box = askFromTheMenu();
        ASSERT_TRUE(box);
        dismissals[i](box);
        EXPECT_FALSE(content.model().trashRequest());
        EXPECT_FALSE(content.alerts().trashDialog());
        EXPECT_TRUE(services.workspace.trashed.empty());
        EXPECT_TRUE(fileInTree());
        EXPECT_EQ(content.model().root()->size, size);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.path("file.bin"))));
    }
}

TEST_F(TrashConfirmation, AFolderRequestSaysWhatItFreesAndARequestClearedByTheModelClosesTheDialog)
{
    ContentView& content = open();
    ASSERT_TRUE(scan());
    ScanModel& model = content.model();
    // The request is set on the model without going through the menu, which tests the dialog as a
    // follower of the model's state alone.
    model.requestTrash(folder.path("big"));
    QMessageBox* box = content.alerts().trashDialog();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral(" libérés. L'élément restera récupérable")));

    // A new request while the dialog is up shows the new one.
    model.requestTrash(folder.path("small.txt"));
    // The same box must take the new text; a second dialog on top of it would be another pointer.
    EXPECT_EQ(content.alerts().trashDialog(), box);
    EXPECT_EQ(box->text(), QStringLiteral("Mettre « small.txt » à la corbeille ?"));

    model.setTrashRequest(std::nullopt);
    EXPECT_FALSE(content.alerts().trashDialog());
    // Pending events run before the last check, so that anything queued by the closing dialog has
    // had its chance to reach the workspace.
    QCoreApplication::processEvents();
    EXPECT_TRUE(services.workspace.trashed.empty());
}

// A name is data: markup in it is shown as written, and a line break in it as a mark.
TEST_F(TrashConfirmation, ANameWithMarkupOrALineBreakIsShownAsWritten)
{
    // The first two are an unclosed tag and an unclosed comment, which a label reading its text as
    // HTML would swallow or restyle. The files are made before the scan so that the tree holds
    // them.
    const QString names[] = {QStringLiteral("<h1>GROS"), QStringLiteral("<!-- x"), QStringLiteral("deux\nlignes")};
    for (const QString& name : names)
        folder.file(name.toStdString(), 3000);
    ContentView& content = open();
    ASSERT_TRUE(scan());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        content.model().requestTrash(folder.path(name.toStdString()));
        QMessageBox* box = content.alerts().trashDialog();
        ASSERT_TRUE(box);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        // The line break becomes a visible mark, so the third name is expected as "deux␊lignes" on
        // one line.
        const QString shown = PlainText::oneLine(name);
        EXPECT_EQ(box->text(), QStringLiteral("Mettre « ") + shown + QStringLiteral(" » à la corbeille ?"));
        const std::vector<const QLabel*> labels = labelsShowing(box, shown);
        // With exactly one label found, the format check below is sure to be about the label that
        // shows the name.
        ASSERT_EQ(labels.size(), 1u);
        // A QLabel left on automatic format guesses from the content whether it is rich text; a
        // fixed plain format rules that out for any name.
        EXPECT_EQ(labels.front()->textFormat(), Qt::PlainText);
        // Withdraws the request so that the next name starts without a dialog.
        content.model().setTrashRequest(std::nullopt);
    }
}

class EmptyTrashConfirmation : public WindowTest {
protected:
    static QString trash() { return QString::fromStdString(FilledTrash::folder()); }
    static int itemsLeft() { return FilledTrash::itemsLeft(); }

    // As a member it fills the trash before the test body runs, hence before open() and scan().
    // Its two items are the 2 that the dialog's text and itemsLeft() are checked against.
    FilledTrash filled{{{"one.txt", 4000}, {"two.txt", 4000}}};
};

TEST_F(EmptyTrashConfirmation, OnlyTheConfirmingButtonEmptiesTheTrash)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    // Trashed items lie in the "files" folder of a desktop trash, so scanning that folder makes
    // them the direct children counted below.
    ASSERT_TRUE(scan((trash() + "/files").toStdString()));

    // No segment lies under a point in the margin, so the menu is about the shown folder, and its
    // last entry empties the trash.
    QTest::mouseClick(window(), Qt::RightButton, {}, inMargin());
    EntryMenu* menu = content.contextMenu().menu();
    ASSERT_TRUE(menu);
    QAction* empty = menu->actions().back();
    ASSERT_EQ(empty->text(), QStringLiteral("Vider la corbeille…"));
    EXPECT_TRUE(EntryMenu::isDestructive(empty));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(empty).center());
    QMessageBox* box = content.alerts().emptyTrashDialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Vider la corbeille définitivement ?"));
    EXPECT_TRUE(box->informativeText().startsWith(QStringLiteral("2 fichiers, ")));
    EXPECT_TRUE(box->informativeText().endsWith(QStringLiteral("rien ne sera récupérable.")));

    QTest::mouseClick(buttonNamed(box, QStringLiteral("Annuler")), Qt::LeftButton);
    EXPECT_FALSE(model.emptyTrashRequest());
    // Settling before the count gives an emptying started by the Cancel button the chance to show.
    settle();
    EXPECT_EQ(itemsLeft(), 2);
    EXPECT_EQ(model.current()->children().size(), 2u);

    // Built by hand this time, with a fresh id, the 2 items and the folder's size, so the second
    // dialog does not depend on the menu.
    model.setEmptyTrashRequest(EmptyTrashRequest{QUuid::createUuid(), 2, model.current()->size});
    box = content.alerts().emptyTrashDialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(buttonTexts(box), (QStringList{QStringLiteral("Annuler"), QStringLiteral("Vider la corbeille")}));
    QTest::mouseClick(WindowAlerts::confirmButton(box), Qt::LeftButton);
    EXPECT_FALSE(model.emptyTrashRequest());
    // The request is gone as soon as the button is clicked, but the emptying goes on after it. The
    // wait keeps the event loop running until the model reports the end, for at most 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isEmptyingTrash(); }, 10000));
    EXPECT_EQ(itemsLeft(), 0);
    EXPECT_TRUE(model.current()->children().empty());
}

// ---- The error alert ----

TEST_F(WindowTest, TheAlertShowsEachErrorAndAgainForTheSameText)
{
    ContentView& content = open();
    ScanModel& model = content.model();
    // Both rounds store the same text. The second must raise an alert again, and it is a change
    // because the OK button cleared the message in between.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        model.setErrorMessage(QStringLiteral("Ce dossier est introuvable."));
        QMessageBox* alert = content.alerts().errorAlert();
        ASSERT_TRUE(alert);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
        EXPECT_EQ(alert->text(), QStringLiteral("Opération impossible"));
        EXPECT_EQ(alert->informativeText(), QStringLiteral("Ce dossier est introuvable."));
        EXPECT_EQ(buttonTexts(alert), QStringList{QStringLiteral("OK")});
        QTest::mouseClick(buttonNamed(alert, QStringLiteral("OK")), Qt::LeftButton);
        EXPECT_FALSE(model.errorMessage());
        EXPECT_FALSE(content.alerts().errorAlert());
    }
    // Escape dismisses it too, and the text is shown as it was stored, never translated again.
    Localizer::shared().setLanguage(Language::english);
    model.setErrorMessage(QStringLiteral("Ce dossier est introuvable."));
    ASSERT_TRUE(content.alerts().errorAlert());
    // The title follows the language now set, while the message below stays in the one it was
    // stored in.
    EXPECT_EQ(content.alerts().errorAlert()->text(), QStringLiteral("Operation not possible"));
    EXPECT_EQ(content.alerts().errorAlert()->informativeText(), QStringLiteral("Ce dossier est introuvable."));
    QTest::keyClick(content.alerts().errorAlert(), Qt::Key_Escape);
    EXPECT_FALSE(model.errorMessage());
}

TEST_F(WindowTest, TheAlertShowsAMessageHoldingNamesAsWritten)
{
    ContentView& content = open();
    const QString message = QStringLiteral("3 éléments supprimés, mais 1 ont résisté : <b>gras</b>, <!--x, a\nb.");
    content.model().setErrorMessage(message);
    QMessageBox* alert = content.alerts().errorAlert();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    EXPECT_EQ(alert->informativeText(), PlainText::oneLine(message));
    // The expected text is written out with its mark. The comparison above has oneLine() on its
    // right side, so alone it would not show what that function returns.
    const std::vector<const QLabel*> labels = labelsShowing(alert, QStringLiteral("<b>gras</b>, <!--x, a␊b."));
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->textFormat(), Qt::PlainText);
    // Clearing the message takes the alert down before the test ends.
    content.model().setErrorMessage(std::nullopt);
}

TEST_F(WindowTest, AMissingFolderPickedInThePanelShowsTheAlert)
{
    ContentView& content = open();
    // The answer the folder panel will give: a folder that was not created, so the path is refused
    // after the choice and not in the panel.
    panelAnswers = {QString::fromStdString(folder.path("gone"))};
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(content.alerts().errorAlert());
    EXPECT_EQ(content.alerts().errorAlert()->informativeText(), QStringLiteral("Ce dossier est introuvable."));
}

} // namespace
