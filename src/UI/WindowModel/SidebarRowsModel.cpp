/*
 * Lays out the sidebar's contents as one flat list: the sectors first, then a summary row when
 * smaller items exist, then those items while unfolded. chartChanged() rebuilds the whole list for
 * a new layout; hoverChanged() and selectionChanged() only move the lit and selected rows within
 * it. In the other direction, a row's clicks, hovers and menu go to the chart for a sector and to
 * the model for a small item, which has no segment of its own. Row numbers hold until the next
 * reset or fold, so each is worked out again at those points.
 */
#include "UI/WindowModel/SidebarRowsModel.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Platform/Paths.h"
#include "Session/ScanModel.h"
#include "UI/WindowModel/ChartViewModel.h"
#include "UI/WindowModel/Hover.h"
#include "UI/WindowModel/ItemCommands.h"
#include "UI/WindowModel/SegmentMenu.h"

#include <utility>

namespace {

// What a sector that is not a file or folder stands for, on the tooltip's second line.
QString noteOf(Segment::Kind kind)
{
    switch (kind) {
    case Segment::Kind::unreadable:
        return translated(QStringLiteral("Contenu que Korvex n'a pas pu lire."));
    case Segment::Kind::free:
        return translated(QStringLiteral("Espace disponible sur le volume, tel que le système le compte."));
    case Segment::Kind::unmeasured:
        return translated(QStringLiteral(
            "Écart entre ce que le système compte comme occupé et ce que le parcours des fichiers sait attribuer. On y "
            "trouve les volumes non montés (Recovery), les instantanés APFS du système, les dossiers réservés au "
            "système, les métadonnées du système de fichiers, et les écarts dus aux fichiers clonés dont les blocs "
            "sont partagés. Ce n'est pas une mesure mais une soustraction : Korvex préfère la nommer plutôt que de la "
            "répartir au hasard dans vos dossiers."));
    case Segment::Kind::systemVolumes:
        return translated(QStringLiteral(
            "Volumes auxiliaires d'APFS (Preboot, Update…), chiffrés par le système. Leur contenu est fait de clones "
            "du système : le parcourir donnerait un total deux fois trop gros."));
    case Segment::Kind::normal:
    case Segment::Kind::other:
        break;
    }
    return {};
}

// "name : size · share", the tooltip of every row that stands for a part of the circle.
QString sizeAndShare(const QString& name, int64_t size, double share)
{
    return fillPlaceholders(translated(QStringLiteral("%@ : %@ · %@")), {name, Fmt::bytes(size), Fmt::percent(share)});
}

} // namespace

SidebarRowsModel::SidebarRowsModel(ScanModel& model, ChartViewModel& chart, QObject* parent)
    : QAbstractListModel(parent)
    , model_(model)
    , chart_(chart)
{
    // Both selection signals lead to one slot, which compares with the last row and stays silent
    // when the second signal changes nothing.
    connect(&chart, &ChartViewModel::changed, this, &SidebarRowsModel::chartChanged);
    connect(&chart.hover(), &Hover::changed, this, &SidebarRowsModel::hoverChanged);
    connect(&model, &ScanModel::selectedPathChanged, this, &SidebarRowsModel::selectionChanged);
    connect(&model, &ScanModel::selectedNodeChanged, this, &SidebarRowsModel::selectionChanged);
    // Loads the chart that is already there, for which no signal will come.
    chartChanged();
}

void SidebarRowsModel::chartChanged()
{
    // The same chart: only its selection may have changed, which has its own signals.
    if (chart_.layout() == layout_)
        return;
    // contents_ holds bare pointers into the layout and the folder, so all three are replaced
    // inside one reset. Between the new layout_ and the new contents_, nothing but the old
    // folderPath may be read, since the old pointers may no longer be valid.
    beginResetModel();
    layout_ = chart_.layout();
    folder_ = layout_ ? model_.current() : nullptr;
    std::string folderPath = layout_ ? model_.currentPath() : std::string();
    // Unfolded, the smaller items stay so for another chart of the same folder (after a move
    // to the Trash, another colouring); another folder starts folded.
    if (folderPath != contents_.folderPath)
        expanded_ = false;
    // Taken out after the comparison above and before contents_ is overwritten, for rowLeadingTo()
    // to find the way back to the folder just left.
    const std::string previousFolder = std::move(contents_.folderPath);
    contents_ = SidebarContents::of(layout_.get(), folder_.get(), std::move(folderPath));
    returnRow_ = rowLeadingTo(previousFolder);
    // The old lit and selected numbers meant rows of the old list, so both are looked up again
    // before views may read the new one.
    const auto& hovered = chart_.hover().segment();
    litRow_ = hovered ? rowOfSegment(hovered->id) : -1;
    selectedRow_ = findSelectedRow();
    endResetModel();
    // Sent after the reset, so that listeners find the new rows, and even for an equal number,
    // which now means a row of another list.
    emit selectedRowChanged(selectedRow_);
}

int SidebarRowsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (contents_.rows.empty())
        return 0;
    // With 5 sectors and 20 smaller items: 6 rows folded, 26 unfolded; with no smaller item there
    // is no summary, so 5.
    const size_t small = contents_.hidden.empty() ? 0 : 1 + (expanded_ ? contents_.hidden.size() : 0);
    return int(contents_.rows.size() + small);
}

// Works by position alone and checks no bounds: with 5 sectors, row 5 is the summary and any later
// number a small item, even past the end. Callers check the range first.
SidebarRowsModel::RowKind SidebarRowsModel::kind(int row) const
{
    if (row < sectorRows())
        return RowKind::sector;
    return row == sectorRows() ? RowKind::summary : RowKind::smallItem;
}

bool SidebarRowsModel::isSmallItem(int row) const
{
    return row >= 0 && row < rowCount() && kind(row) == RowKind::smallItem;
}

// Builds the row afresh from the segment or node; `row` must be below rowCount(). Fields that a
// kind does not set keep their defaults, such as the share of the summary.
SidebarRowsModel::Row SidebarRowsModel::row(int row) const
{
    Row r;
    r.kind = kind(row);
    switch (r.kind) {
    case RowKind::sector: {
        const Segment& s = sector(row);
        r.name = s.name;
        r.size = Fmt::bytes(s.size);
        r.share = share(s.size);
        r.color = s.color;
        // A band, such as the free space, has no node: it is neither an item nor a folder.
        r.isItem = s.node != nullptr;
        r.isFolder = s.node && s.node->isDir();
        // The hover is read from the chart at each call, not from litRow_, which serves to know
        // which rows to redraw.
        const auto& hovered = chart_.hover().segment();
        r.hovered = hovered && hovered->id == s.id;
        break;
    }
    case RowKind::summary:
        r.name = fillPlaceholders(translated(QStringLiteral("%@ éléments plus petits")),
                                  {Fmt::count(int64_t(contents_.hidden.size()))});
        r.size = Fmt::bytes(contents_.hiddenBytes);
        r.expanded = expanded_;
        break;
    case RowKind::smallItem: {
        const FileNode& node = *contents_.hidden[smallItem(row)];
        r.name = nameText(node.name());
        r.size = Fmt::bytes(node.size);
        r.share = share(node.size);
        r.isItem = true;
        r.isFolder = node.isDir();
        break;
    }
    }
    return r;
}

QVariant SidebarRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int i = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row(i).name;
    case Qt::AccessibleDescriptionRole: {
        const Row r = row(i);
        // The summary gives its size alone, since row() works out no share for it.
        return r.kind == RowKind::summary ? r.size : r.size + QStringLiteral(", ") + Fmt::percent(r.share);
    }
    case Qt::ToolTipRole:
        return toolTipLines(i).join(QLatin1Char('\n'));
    case KindRole:
        return QVariant::fromValue(kind(i));
    case RowRole:
        return QVariant::fromValue(row(i));
    case ToolTipLinesRole:
        return toolTipLines(i);
    case EnterToolTipRole:
        // Entering is worded for sector rows alone: enterToolTip() reads the sector at that row,
        // which the other kinds do not have.
        return kind(i) == RowKind::sector ? enterToolTip(i) : QVariant();
    default:
        break;
    }
    return {};
}

QStringList SidebarRowsModel::toolTipLines(int row) const
{
    switch (kind(row)) {
    case RowKind::sector: {
        const Segment& s = sector(row);
        QStringList lines{sizeAndShare(s.name, s.size, share(s.size))};
        // An ordinary file or folder has an empty note and keeps a single line.
        if (const QString note = noteOf(s.kind); !note.isEmpty())
            lines << note;
        return lines;
    }
    case RowKind::summary:
        return {expanded_ ? translated(QStringLiteral("Replier"))
                          : translated(QStringLiteral("Trop petits pour être dessinés, mais listés ici"))};
    case RowKind::smallItem: {
        const FileNode& node = *contents_.hidden[smallItem(row)];
        return {sizeAndShare(nameText(node.name()), node.size, share(node.size))};
    }
    }
    return {};
}

QString SidebarRowsModel::enterToolTip(int row) const
{
    return fillPlaceholders(translated(QStringLiteral("Entrer dans « %@ »")), {sector(row).name});
}

QString SidebarRowsModel::enterAccessibleName(int row) const
{
    return fillPlaceholders(translated(QStringLiteral("Entrer dans %@")), {sector(row).name});
}

// Gives -1 for a segment that has no row, so hovering it lights nothing in the list.
int SidebarRowsModel::rowOfSegment(int64_t segmentId) const
{
    for (size_t i = 0; i < contents_.rows.size(); ++i) {
        if (contents_.rows[i]->id == segmentId)
            return int(i);
    }
    return -1;
}

// Empty for a row out of range, a band, the summary or a small item; rowOfItem() answers an empty
// path with -1, so the two can be chained.
std::string SidebarRowsModel::itemPathOf(int row) const
{
    if (row < 0 || row >= sectorRows() || !sector(row).node)
        return {};
    return sector(row).path;
}

int SidebarRowsModel::rowOfItem(const std::string& path) const
{
    if (path.empty())
        return -1;
    for (size_t i = 0; i < contents_.rows.size(); ++i) {
        if (contents_.rows[i]->node && contents_.rows[i]->path == path)
            return int(i);
    }
    return -1;
}

// Looks among the sectors by path first, then among the smaller items, which have rows only while
// unfolded.
int SidebarRowsModel::findSelectedRow() const
{
    const auto& path = model_.selectedPath();
    if (!path)
        return -1;
    if (const int row = rowOfItem(*path); row >= 0)
        return row;
    // A small item is known by its node: no path is made for the other hundred thousand.
    const FileNode* node = model_.selectedNode().get();
    if (!expanded_ || !node)
        return -1;
    for (size_t i = 0; i < contents_.hidden.size(); ++i) {
        // The 1 skips the summary: with 5 sectors, the third small item (index 2) is row 8.
        if (contents_.hidden[i] == node)
            return sectorRows() + 1 + int(i);
    }
    return -1;
}

// Finds the row to take from this folder to go back down to `place`, or -1 when `place` is this
// folder itself or lies elsewhere.
int SidebarRowsModel::rowLeadingTo(const std::string& place) const
{
    const std::string& here = contents_.folderPath;
    if (here.empty() || place == here || !Paths::isSameOrBelow(place, here))
        return -1;
    // The name of the child of this folder on the way down to `place`.
    std::string_view below = std::string_view(place).substr(here.size());
    // `below` is not empty here, as `place` lies strictly under `here`. From "/home/u" to
    // "/home/u/docs/a" it is "/docs/a" and loses its slash; from "/" to "/usr/lib" it is already
    // "usr/lib".
    if (below.front() == '/')
        below.remove_prefix(1);
    // With no further slash, find() gives npos and substr() takes the whole rest, as when `place`
    // is a direct child.
    const std::string_view child = below.substr(0, below.find('/'));
    for (size_t i = 0; i < contents_.rows.size(); ++i) {
        const FileNode* node = contents_.rows[i]->node;
        if (node && node->isDir() && node->name() == child)
            return int(i);
    }
    // Another folder's smaller items start folded: their summary leads back.
    for (const FileNode* hidden : contents_.hidden) {
        if (hidden->isDir() && hidden->name() == child)
            return sectorRows();
    }
    return -1;
}

// Ignores a row out of range, so callers may pass -1 for "no row" without a test.
void SidebarRowsModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row), index(row));
}

void SidebarRowsModel::hoverChanged()
{
    const auto& hovered = chart_.hover().segment();
    const int lit = hovered ? rowOfSegment(hovered->id) : -1;
    // Moving between segments without a row, or within the same one, redraws nothing.
    if (lit == litRow_)
        return;
    // The new row is stored before any signal goes out; then both rows are redrawn, one to lose
    // the highlight and one to gain it.
    const int previous = std::exchange(litRow_, lit);
    rowChanged(previous);
    rowChanged(lit);
    emit hoveredRowChanged(previous, lit);
}

void SidebarRowsModel::selectionChanged()
{
    const int selected = findSelectedRow();
    if (selected == selectedRow_)
        return;
    selectedRow_ = selected;
    emit selectedRowChanged(selected);
}

// Smaller items and the summary are left out: neither has a segment for the chart to light.
void SidebarRowsModel::enter(int row)
{
    if (row >= 0 && row < sectorRows())
        chart_.hover().set(sector(row));
}

void SidebarRowsModel::leave(int row)
{
    if (row >= 0 && row < sectorRows())
        chart_.hover().leave(sector(row).id);
}

// A small item is selected in the model directly, its path made just now from its index; the
// summary row and numbers out of range do nothing.
void SidebarRowsModel::select(int row)
{
    if (row >= 0 && row < sectorRows()) {
        chart_.select(sector(row));
    } else if (isSmallItem(row)) {
        const size_t i = smallItem(row);
        model_.select(contents_.hidden[i], contents_.hiddenPath(i));
    }
}

void SidebarRowsModel::click(int row)
{
    if (row >= 0 && row < rowCount() && kind(row) == RowKind::summary)
        toggleSmallItems();
    else
        select(row);
}

void SidebarRowsModel::open(int row)
{
    if (row >= 0 && row < sectorRows()) {
        chart_.open(sector(row));
    } else if (isSmallItem(row)) {
        const size_t i = smallItem(row);
        // A small file is left alone: only a folder can be entered.
        if (contents_.hidden[i]->isDir())
            model_.open(contents_.hidden[i], contents_.hiddenPath(i));
    } else if (row >= 0 && row < rowCount()) {
        // Sectors and small items were taken above, so a valid row that gets here is the summary.
        toggleSmallItems();
    }
}

void SidebarRowsModel::toggleSmallItems()
{
    // Without sectors the list shows no row at all, and without smaller items there is no summary
    // to unfold.
    if (contents_.hidden.empty() || contents_.rows.empty())
        return;
    // With 5 sectors and 20 smaller items, rows 6 to 25 come and go; the summary, row 5, stays.
    const int first = sectorRows() + 1;
    const int last = first + int(contents_.hidden.size()) - 1;
    if (expanded_) {
        // expanded_ must change between the begin and end calls, because rowCount() depends on it
        // and Qt expects the count to change just there. litRow_ needs no update: it is a sector's
        // row or -1, and sectors come before the rows that move.
        beginRemoveRows({}, first, last);
        expanded_ = false;
        endRemoveRows();
    } else {
        beginInsertRows({}, first, last);
        expanded_ = true;
        endInsertRows();
    }
    // The summary shows whether it is unfolded, so it is redrawn.
    rowChanged(first - 1);
    // Folding away a selected small item leaves no selected row (-1); unfolding finds it again, as
    // the model keeps the selection.
    selectionChanged();
}

MenuEntries SidebarRowsModel::menu(int row)
{
    if (row >= 0 && row < sectorRows()) {
        // Copied, not referenced: the menu's action may run after a new chart has replaced the
        // layout that holds the sector. The action also captures this model, which must still
        // exist when it runs.
        const Segment segment = sector(row);
        return SegmentMenu::entries(segment, model_, [this, segment] { chart_.open(segment); });
    }
    if (isSmallItem(row)) {
        const size_t i = smallItem(row);
        return ItemCommands(model_, contents_.hiddenPath(i), contents_.hidden[i]).smallItemMenu();
    }
    // The summary and numbers out of range have no menu.
    return {};
}
