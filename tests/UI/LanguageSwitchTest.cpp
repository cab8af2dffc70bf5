/*
 * Opens one window, scans a folder and then takes the areas of the interface in turn through a
 * switch from French to English. Each case in the table brings its area into a state, reads the
 * texts shown there and gives the English ones to compare. The window and its model are shared, so
 * a case starts from the selection and sidebar mode the earlier ones left.
 */
#include "UI/WindowTesting.h"

#include "Model/Fmt.h"
#include "UI/Bars/DetailBar.h"
#include "UI/Bars/TopBar.h"
#include "UI/Search/SearchPanel.h"
#include "UI/Sidebar/ChangesList.h"
#include "UI/Sidebar/EmptyNote.h"
#include "UI/Sidebar/ModePicker.h"
#include "UI/Sidebar/SidebarHeader.h"
#include "UI/Sidebar/SidebarView.h"
#include "UI/Style/GhostButton.h"
#include "UI/Style/TextLine.h"
#include "UI/Welcome/WelcomeView.h"

#include <QLineEdit>

#include <functional>

namespace {

// The window on a volume without a label, as the system reports most Linux root file
// systems: the interface names it itself, in its own language.
class LanguageSwitch : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The empty last argument is the missing label. Any path gets the same figures, so the
        // disk text expected below follows from volumeTotal and volumeFree alone.
        scanServices.volumeFigures = [](const std::string&) {
            return std::optional<VolumeInfo>(VolumeInfo::fromFigures(volumeTotal, volumeFree, volumeFree, QString()));
        };
    }
};

// Each area, read after the language changed from French to English, shows its English
// texts at once, whatever it was showing.
TEST_F(LanguageSwitch, EveryAreaFollowsTheLanguageAtOnce)
{
    open();
    ASSERT_TRUE(scan());
    ScanModel& model = view->model();
    // Called from within the expected() functions, so a size is formatted after the switch to
    // English and not while the table is being built.
    const auto bytes = [](int64_t size) { return Fmt::bytes(size); };
    const struct {
        const char* area;
        std::function<void()> prepare;
        std::function<QStringList()> shown;
        std::function<QStringList()> expected; // in English
    } cases[] = {
        {"detail bar without a selection", [&] { model.select(nullptr, std::nullopt); },
         [&] {
             DetailBar& bar = *view->detailBar();
             return QStringList{bar.hintText()->text(), bar.volume()->text()};
         },
         [&] {
             return QStringList{QStringLiteral("Click a sector to inspect it · double-click to open a folder"),
                                "Disk: " + bytes(volumeTotal - volumeFree) + " used of " + bytes(volumeTotal) + " · " +
                                    bytes(volumeFree) + " free"};
         }},
        {"detail bar with a selection", [&] { model.select(nodeAt(model.root().get(), "big"), folder.path("big")); },
         [&] {
             DetailBar& bar = *view->detailBar();
             QStringList texts{bar.fileCount()->text()};
             // The buttons' order counts: their texts follow the file count in the list, which is
             // compared as a whole.
             for (const GhostButton* button : bar.buttons())
                 texts << button->text();
             return texts;
         },
         [] {
             return QStringList{"3 files", "Show in File Manager", "Copy the path", "Move to the Trash"};
         }},
        {"top bar", [] {},
         [&] {
             return QStringList{view->topBar()->rescanButton()->text(), view->topBar()->pickButton()->text()};
         },
         [] { return QStringList{"Scan again", "Choose a folder"}; }},
        {"sidebar", [&] { model.setSidebarMode(SidebarMode::contents); },
         [&] {
             const SidebarView& sidebar = *view->sidebar();
             // Section 1 is the second part: of "A · B · C" it keeps "B". The rest of the figures
             // is not compared.
             const QString figures = sidebar.header()->figures()->text();
             return QStringList{sidebar.picker()->toolTip(), figures.section(QStringLiteral(" · "), 1, 1)};
         },
         [&] { return QStringList{"Contents", bytes(model.root()->size) + " measured"}; }},
        {"changes list", [&] { model.setSidebarMode(SidebarMode::changes); },
         [&] {
             // If the sidebar shows another page the cast gives null, and the empty text then
             // fails the comparison instead of crashing the test.
             auto* changes = dynamic_cast<ChangesList*>(view->sidebar()->page());
             return QStringList{changes ? changes->emptyNote()->text() : QString()};
         },
         [] {
             return QStringList{"First scan of this folder. The next one will show what changed between the two."};
         }},
        {"search panel", [] {}, [&] { return QStringList{view->searchPanel()->field()->placeholderText()}; },
         [] { return QStringList{"Search for a file or folder"}; }},
        {"welcome screen", [] {}, [&] { return QStringList{view->welcome()->pickButton()->text()}; },
         [] { return QStringList{QStringLiteral("Choose another folder…")}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        // The case before left the language English, so without going back to French the switch
        // below would change nothing. The area is prepared in French, then read straight after the
        // switch with no events processed here in between: a text refreshed later from the event
        // loop would fail.
        Localizer::shared().setLanguage(Language::french);
        c.prepare();
        Localizer::shared().setLanguage(Language::english);
        EXPECT_EQ(c.shown(), c.expected());
    }
}

} // namespace
