/*
 * Checks that names holding markup, control characters or ampersands are shown literally wherever
 * the interface puts them. The first tests cover the conversions themselves: oneLine replaces
 * characters that would break or reorder a line, and toolTip wraps the result as rich text that
 * reads back unchanged. The others follow such names into a widget's tooltip and accessible
 * description, menu entries, a button and a text line, where Qt would otherwise give some
 * characters a meaning.
 */
#include "Support/PreservedSettings.h"
#include "UI/Style/EntryMenu.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/PlainText.h"
#include "UI/Style/TextLine.h"
#include "UI/UiFixtures.h"

#include <QAccessible>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Characters below U+0020 map to the picture at U+2400 plus their code: 0x1F becomes U+241F.
// Delete has its own picture, U+2421. The next-line character, the line and paragraph separators
// and the direction controls become U+FFFD instead. Ordinary right-to-left text and characters
// outside the basic plane must pass through untouched.
TEST(PlainText, ControlCharactersBecomeVisibleMarksAndEverythingElseStays)
{
    const struct {
        QString name;
        QString shown;
    } cases[] = {
        {QStringLiteral("<h1>GROS"), QStringLiteral("<h1>GROS")},
        {QStringLiteral("<!-- le reste"), QStringLiteral("<!-- le reste")},
        {QStringLiteral("inner\nA"), QStringLiteral("inner␊A")},
        {QStringLiteral("a\tb\rc"), QStringLiteral("a␉b␍c")},
        {QString(QChar(0)) + QStringLiteral("x") + QChar(0x1F), QStringLiteral("␀x␟")},
        {QStringLiteral("del") + QChar(0x7F), QStringLiteral("del␡")},
        {QStringLiteral("next") + QChar(0x85) + QStringLiteral("line"), QStringLiteral("next�line")},
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029), QStringLiteral("a�b�")},
        // A right-to-left override (U+202E) before "gpj.exe" would make the name read "photoexe.jpg".
        {QStringLiteral("photo") + QChar(0x202E) + QStringLiteral("gpj.exe"), QStringLiteral("photo�gpj.exe")},
        {QChar(0x2066) + QStringLiteral("x") + QChar(0x2069), QStringLiteral("�x�")},
        {QStringLiteral("été · Ωμέγα · 東京 · 😀 · عربي"), QStringLiteral("été · Ωμέγα · 東京 · 😀 · عربي")},
        {QStringLiteral("a  &  b"), QStringLiteral("a  &  b")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainText::oneLine(c.name), c.shown) << c.name.toStdString();
}

TEST(PlainText, ATooltipShowsTheTextAsWrittenWhateverItHolds)
{
    const QString names[] = {
        QStringLiteral("<h1>GROS"),    QStringLiteral("<!-- caché"),     QStringLiteral("a &amp; b"),
        QStringLiteral("&lt;b&gt;"),   QStringLiteral("deux  espaces"),  QStringLiteral("/home/x/<i>y</i>/z"),
        QStringLiteral("ligne\nsuite"), QStringLiteral("simple"),
    };
    for (const QString& name : names) {
        const QString tip = PlainText::toolTip(name);
        // Qt's tooltip reads it as rich text, which then shows the text itself.
        EXPECT_TRUE(Qt::mightBeRichText(tip)) << name.toStdString();
        QTextDocument shown;
        // The document parses the markup and gives back what a reader would see. An unescaped
        // "&amp;" would come back as "&", and plain HTML would fold the two spaces of "deux
        // espaces" into one.
        shown.setHtml(tip);
        EXPECT_EQ(shown.toPlainText(), PlainText::oneLine(name)) << name.toStdString();
    }
    EXPECT_EQ(PlainText::toolTip(QString()), QString()) << "no tooltip at all";
}

TEST(PlainText, ATooltipOfSeveralLinesBreaksOnlyBetweenThem)
{
    const QStringList lines = {QStringLiteral("<b>gras</b> : 3 Ko"), QStringLiteral("inner\nA & <!--"),
                               QString(), QStringLiteral("dernière")};
    QTextDocument shown;
    shown.setHtml(PlainText::toolTip(lines));
    // Four entries give exactly three line breaks: the empty one stays as a blank line, and the
    // break inside the second has become a mark, so it adds none.
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("<b>gras</b> : 3 Ko\ninner␊A & <!--\n\ndernière"));
    EXPECT_EQ(PlainText::toolTip(QStringList()), QString()) << "no tooltip at all";
}

TEST(PlainText, AWidgetsTooltipShowsTheTextAsWrittenAndDescribesItAsPlainText)
{
    QWidget widget;
    const QString names[] = {QStringLiteral("simple"), QStringLiteral("<h1>GROS"), QStringLiteral("a &amp; b"),
                             QStringLiteral("ligne\nsuite")};
    for (const QString& name : names) {
        PlainText::setToolTip(widget, name);
        EXPECT_EQ(widget.toolTip(), PlainText::toolTip(name)) << name.toStdString();
        // With no description of its own, a widget is described by its tooltip, and assistive
        // tools would then read out the markup. The description must therefore be set beside the
        // tooltip, from the plain text.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Description),
                  PlainText::oneLine(name))
            << name.toStdString();
    }
    // The widget still carries the last name here, so this checks that an empty text clears both
    // the tooltip and the description.
    PlainText::setToolTip(widget, QString());
    EXPECT_TRUE(widget.toolTip().isEmpty());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Description).isEmpty());
}

TEST(PlainText, AMenuEntryNeverMakesAMnemonic)
{
    PreservedSettings preserved;
    const QString name = QStringLiteral("&Fichiers & co\tx");
    EntryMenu menu({MenuEntry::line(name), MenuEntry::command(name, [] {})});
    for (QAction* action : menu.actions()) {
        // In an action's text "&&" draws one ampersand and a single "&" marks a mnemonic. A tab
        // would push what follows into the shortcut column, hence its visible mark.
        EXPECT_EQ(action->text(), QStringLiteral("&&Fichiers && co␉x"));
        EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty());
    }
}

TEST(PlainText, AButtonNamedLikeAMnemonicTakesNoKeyFromTheMenuBar)
{
    PreservedSettings preserved;
    QMainWindow window;
    int menuOpened = 0;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Fichier"));
    QObject::connect(file, &QMenu::aboutToShow, [&] { ++menuOpened; });
    // Named with the same letter as the menu, so that a mnemonic taken from its text would compete
    // for Alt+F. The window owns the button.
    auto* button = new GhostButton(QStringLiteral("&Films\nvacances"), {}, &window);
    window.setCentralWidget(button);
    ASSERT_TRUE(showOnScreen(window, 1));
    // The button hands back single ampersands, unlike a menu action, so its empty shortcut is what
    // shows that no key was taken.
    EXPECT_EQ(button->text(), QStringLiteral("&Films␊vacances"));
    EXPECT_TRUE(button->shortcut().isEmpty());

    QSignalSpy clicks(button, &GhostButton::clicked);
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menuOpened == 1; }, 2000)) << "Alt+F still opens the menu";
    // An open popup grabs input, so it is closed before the window goes away.
    file->close();
}

TEST(PlainText, ATextLineKeepsItsTextAndShowsItOnOneLine)
{
    PreservedSettings preserved;
    TextLine line(12, QFont::Normal, TextLine::Tone::text);
    line.resize(400, 20);
    line.setText(QStringLiteral("inner\nA"));
    EXPECT_EQ(line.text(), QStringLiteral("inner\nA"));
    EXPECT_EQ(line.shownText(), QStringLiteral("inner␊A"));
    // The height must equal that of a line with no text: the line break in the name must not make
    // room for a second line.
    EXPECT_EQ(line.sizeHint().height(), TextLine(12, QFont::Normal, TextLine::Tone::text).sizeHint().height());
}

} // namespace
