// A window as narrow as a small screen makes it: what gives way, in which order, and how.
#include "UI/WindowTesting.h"

#include "UI/Bars/CrumbTrail.h"
#include "UI/Bars/DetailBar.h"
#include "UI/Bars/TopBar.h"
#include "UI/DrawnTexts.h"

#include <QCoreApplication>
#include <QScrollArea>

#include <memory>
#include <string>

namespace {

const QString ellipsis = QStringLiteral("\u2026");

// The window's folder three folders deeper, each name long, and a photo at the bottom:
//   Un dossier au nom assez long/Encore un sous-dossier de travail/Le dossier courant/
//     une-photo-au-nom-interminable.jpg   2 MB
// shown in a window 784 points wide, as a screen of 1,600 pixels at two pixels per point
// leaves it once framed, with the photo selected.
class NarrowWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        folder.file(deep + "/" + photo, 2'000'000);
        open();
        view->setMinimumSize(0, 0);
        view->resize(784, 460);
        ASSERT_TRUE(scan());
        view->model().reveal(folder.path(deep + "/" + photo));
        QCoreApplication::processEvents();
    }

    TopBar& topBar() const { return *view->topBar(); }
    DetailBar& detailBar() const { return *view->detailBar(); }

    const std::string deep =
        "Un dossier au nom assez long/Encore un sous-dossier de travail/Le dossier courant";
    const std::string photo = "une-photo-au-nom-interminable.jpg";
};

TEST_F(NarrowWindowTest, TheDisplayedFoldersCrumbIsTheLastToGiveWayAndNothingIsClipped)
{
    const std::unique_ptr<DrawnTexts> texts = DrawnTexts::of(topBar());
    const DrawnTexts::Text* current = texts->find(QStringLiteral("Le dossier courant"));
    ASSERT_NE(current, nullptr) << "the displayed folder's name is drawn whole";
    const QWidget& crumbArea = *topBar().crumbTrail()->scrollArea()->viewport();
    const double areaLeft = crumbArea.mapTo(&topBar(), QPoint(0, 0)).x();
    const double areaRight = areaLeft + crumbArea.width();
    EXPECT_LE(current->right, areaRight + 0.5) << "inside the crumbs' area";
    int cut = 0;
    for (const DrawnTexts::Text& text : texts->texts()) {
        EXPECT_LE(text.right, topBar().width() - TopBar::horizontalPadding + 0.5) << text.text.toStdString();
        if (text.left >= areaLeft && text.left < areaRight) {
            EXPECT_LE(text.right, areaRight + 0.5) << text.text.toStdString() << " is clipped";
            cut += text.text.endsWith(ellipsis) ? 1 : 0;
        }
    }
    EXPECT_GE(cut, 1) << "the crumbs before the displayed folder's gave way";
    // The summary of the scan gives way before any crumb.
    const DrawnTexts::Text* summary = texts->find(QStringLiteral("analys"), true);
    EXPECT_TRUE(!summary || summary->text.endsWith(ellipsis));
}

TEST_F(NarrowWindowTest, TheSelectionsNameIsTheLastToGiveWayAndTheButtonsCutTheirLabels)
{
    const std::unique_ptr<DrawnTexts> texts = DrawnTexts::of(detailBar());
    EXPECT_NE(texts->find(QString::fromStdString(photo)), nullptr) << "the selected item's name is drawn whole";
    for (const DrawnTexts::Text& text : texts->texts())
        EXPECT_LE(text.right, detailBar().width() - DetailBar::horizontalPadding + 0.5) << text.text.toStdString();
    const DrawnTexts::Text* reveal = texts->find(QStringLiteral("Afficher"), true);
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->text.endsWith(ellipsis)) << "the longest label gave way before the name";
}

} // namespace
