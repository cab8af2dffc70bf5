/*
 * Turns changes in the scan model and the display settings into a fresh chart layout, and the
 * window's commands into calls on the model. Version changes go straight to rebuildLayout; setting
 * changes first pass through settingsChanged, which stops them when no value differs from those
 * last seen. A rebuild hands the family totals to the sidebar and the layout to the chart, then
 * emits layoutChanged. Without a displayed folder, dropLayout empties the chart instead.
 */
#include "UI/WindowModel/ContentViewModel.h"

#include "UI/WindowModel/ChartAreaMenu.h"
#include "UI/WindowModel/SegmentMenu.h"

#include <QFile>

namespace {

constexpr int64_t maxRings = 7;
constexpr double minSweepDegrees = 0.3;

// A layout holds plain pointers into its tree: the two travel together.
struct LayoutOfTree {
    // Declared before the layout, so destroyed after it: the layout's pointers never outlive the
    // tree.
    ConstNodeRef tree;
    SunburstLayout layout;
};

} // namespace

ContentViewModel::ContentViewModel(ScanServices services, QObject* parent)
    : QObject(parent)
    , model_(std::move(services))
    , chart_(model_, hover_)
    , sidebar_(model_, chart_)
    , search_(model_)
    , actions_(*this)
    , topBar_(model_, actions_)
    , welcome_(model_, actions_)
    , scanning_(model_)
    , detailBar_(model_)
    , seen_(current())
{
    DisplaySettings& display = DisplaySettings::shared();
    connect(&model_, &ScanModel::versionChanged, this, &ContentViewModel::rebuildLayout);
    // A new scan drops the tree: the chart of the old one must not keep it alive meanwhile.
    connect(&model_, &ScanModel::rootChanged, this, [this] {
        // The test on layout() avoids announcing a drop when no chart is shown.
        if (!model_.root() && layout())
            dropLayout();
    });
    connect(&display, &DisplaySettings::colorModeChanged, this, &ContentViewModel::settingsChanged);
    connect(&display, &DisplaySettings::showFreeSpaceChanged, this, &ContentViewModel::settingsChanged);
    connect(&display, &DisplaySettings::highlightedChanged, this, &ContentViewModel::settingsChanged);
    connect(&Localizer::shared(), &Localizer::languageChanged, this, &ContentViewModel::settingsChanged);
    connect(&display, &DisplaySettings::themeModeChanged, this, &ContentViewModel::settingsChanged);
    connect(&display, &DisplaySettings::systemIsDarkChanged, this, &ContentViewModel::settingsChanged);
}

ContentViewModel::Triggers ContentViewModel::current()
{
    const DisplaySettings& display = DisplaySettings::shared();
    return {display.colorMode(),  display.showFreeSpace(), display.highlighted(), Localizer::shared().language(),
            display.themeMode(), display.systemIsDark()};
}

void ContentViewModel::settingsChanged()
{
    const Triggers now = current();
    if (now == seen_)
        return;
    // Stored before the rebuild, so a second signal for the same change finds equal values and
    // stops.
    seen_ = now;
    rebuildLayout();
}

QString ContentViewModel::centerName() const
{
    return model_.crumbs().empty() ? QString() : model_.crumbs().back().name;
}

bool ContentViewModel::canGoUp() const
{
    // One entry is the displayed folder alone; with 2, the first is its parent.
    return model_.nodeStack().size() >= 2;
}

void ContentViewModel::rebuildLayout()
{
    const ConstNodeRef folder = model_.current();
    if (!folder) {
        dropLayout();
        return;
    }
    const DisplaySettings& display = DisplaySettings::shared();
    const ColorMode mode = display.colorMode();
    const std::vector<DiskBand> bands = model_.trailingBands(display.effectiveScheme());
    // A highlight left over from colouring by type is not applied in the other modes.
    const std::optional<FileCategory> highlighted =
        mode == ColorMode::type ? display.highlighted() : std::nullopt;
    auto built = std::make_shared<const LayoutOfTree>(LayoutOfTree{
        folder, SunburstLayout(*folder, model_.currentPath(), mode, bands, highlighted, display.effectiveScheme(),
                               maxRings, minSweepDegrees)});
    // Set before layoutChanged is emitted, so its listeners read totals that match the new chart.
    sidebar_.showBreakdown(mode == ColorMode::type ? CategoryBreakdown::compute(folder.get()) : CategoryBreakdown{});
    // The hover goes with the chart it was on.
    chart_.show(std::shared_ptr<const SunburstLayout>(built, &built->layout), centerName(), canGoUp());
    emit layoutChanged();
}

void ContentViewModel::dropLayout()
{
    // The hovered segment points into the tree that goes with the layout: it goes too.
    chart_.show(nullptr, QString(), false);
    emit layoutChanged();
}

void ContentViewModel::pickFolder()
{
    if (!picker_)
        return;
    // A cancelled picker gives none and starts nothing. encodeName converts the name to the bytes
    // the file system uses.
    if (const std::optional<QString> folder = picker_())
        model_.start(QFile::encodeName(*folder).toStdString());
}

void ContentViewModel::openSelection()
{
    const ConstNodeRef& node = model_.selectedNode();
    if (node && node->isDir() && model_.selectedPath())
        model_.open(node.get(), *model_.selectedPath());
}

void ContentViewModel::goUpIfPossible()
{
    if (canGoUp())
        model_.goUp();
}

void ContentViewModel::scanLaunchArgument(const LaunchArguments& arguments)
{
    if (model_.phase() != ScanModel::Phase::idle)
        return;
    if (const auto folder = launchFolder(arguments))
        model_.start(*folder);
}

MenuEntries ContentViewModel::contextMenu()
{
    if (const auto& hovered = hover_.segment()) {
        // Copied, and captured by value, because the menu's action runs later, when the hover may
        // have moved or been cleared.
        const Segment segment = *hovered;
        return SegmentMenu::entries(segment, model_, [this, segment] { chart_.open(segment); });
    }
    return ChartAreaMenu::entries(model_, actions_);
}
