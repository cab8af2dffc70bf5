/*
 * Finds folders that can be emptied to regain space, in two ways. Walk::advance() goes through the
 * scanned tree in slices and gathers folders whose name is in one table; Walk::suggestions() turns
 * these findings into translated entries, then looks up the fixed places of a second table
 * directly in the tree. The free function suggestions() does both in one go. A caller working in
 * slices repeats advance() until it returns true, since suggestions() reports only the named
 * folders met so far.
 */
#include "Insights/CleanupScanner.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"
#include "Model/NodeLookup.h"
#include "Model/NodePathStack.h"
#include "Platform/Paths.h"

#include <QStandardPaths>

#include <algorithm>
#include <array>

// Each result seeds the next step, so the order of the paths counts: the same paths in another
// order generally hash differently.
size_t qHash(const CleanupSuggestion& suggestion, size_t seed)
{
    seed = qHashMulti(seed, suggestion.title, suggestion.detail, suggestion.size);
    for (const std::string& path : suggestion.paths)
        seed = qHashMulti(seed, QByteArrayView(path.data(), qsizetype(path.size())));
    return seed;
}

namespace CleanupScanner {

namespace {

// A row's index is also the index of its entry in findings_, so rows and findings must stay in
// step. The texts are French keys for translated(), and the row order decides between suggestions
// of equal size.
constexpr std::array<NameRow, Walk::nameRowCount> nameRows = {{
    {"node_modules", "Dépendances npm", "Reconstruites par « npm install ». Sans intérêt sur un projet dormant."},
    {".build", "Compilations Swift", "Cache de compilation de SwiftPM, régénéré à la prochaine compilation."},
    {"__pycache__", "Cache Python", "Bytecode compilé, régénéré automatiquement."},
    {"Pods", "Dépendances CocoaPods", "Restaurées par « pod install »."},
    {".venv", "Environnements Python", "Environnements virtuels, recréés depuis un fichier de dépendances."},
    {".gradle", "Cache Gradle", "Dépendances et résultats de compilation Java ou Android."},
}};

using Base = PlaceRow::Base;

// Paths are relative to their base and have no leading slash; placePath() joins the two.
constexpr std::array<PlaceRow, 8> placeRows = {{
    {Base::home, ".cache", "Caches des applications",
     "Reconstruits automatiquement. Les vider ralentit le premier lancement, rien de plus."},
    {Base::home, ".cargo/registry", "Registre Cargo",
     "Sources des crates téléchargées. Cargo les retélécharge à la prochaine compilation."},
    {Base::home, ".npm", "Cache npm", "Paquets téléchargés par npm, retéléchargés au besoin."},
    {Base::home, ".m2/repository", "Dépôt Maven local",
     "Dépendances Java téléchargées par Maven. Retéléchargées au besoin."},
    {Base::home, ".android/avd", "Appareils virtuels Android",
     "Émulateurs et leurs données. Le gestionnaire d'appareils d'Android Studio fait le tri."},
    {Base::home, "Android/Sdk/system-images", "Images système Android",
     "Images d'émulateur pour chaque version d'Android installée. Retéléchargées au besoin."},
    {Base::root, "var/log", "Journaux", "Traces d'exécution des applications."},
    {Base::dataHome, "Trash", "Corbeille", "Éléments en attente de suppression définitive."},
}};

QString translatedText(const char* french)
{
    return translated(QString::fromUtf8(french));
}

std::string placePath(const PlaceRow& row, const Bases& bases)
{
    switch (row.base) {
    case Base::home:
        return Paths::child(bases.home, row.relativePath);
    case Base::dataHome:
        return Paths::child(bases.dataHome, row.relativePath);
    // The root base needs nothing from Bases and falls through to the return below: "var/log"
    // becomes "/var/log".
    case Base::root:
        break;
    }
    return Paths::child("/", row.relativePath);
}

} // namespace

std::span<const NameRow> byName()
{
    return nameRows;
}

std::span<const PlaceRow> wellKnown()
{
    return placeRows;
}

Bases Bases::current()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Both bases are standardized because suggestions() later compares paths built on them with
    // the scanned folder's path.
    return {Paths::standardize(Paths::home()), Paths::standardize(data.toStdString())};
}

std::vector<CleanupSuggestion> suggestions(const FileNode& folder, std::string_view folderPath, const Bases& bases)
{
    Walk walk(folder, folderPath);
    // The largest possible budget lets a single call finish the walk.
    walk.advance(SIZE_MAX);
    return walk.suggestions(bases);
}

Walk::Walk(const FileNode& folder, std::string_view folderPath)
    : folder_(folder)
    , folderPath_(folderPath)
    , stack_(folder, folderPath)
{
}

bool Walk::advance(size_t budget)
{
    size_t met = 0;
    // The budget is checked between folders, never inside one: with a budget of 100, a folder of
    // 250 children is still handled whole before the call returns. Files count towards it as well
    // as folders.
    while (!stack_.empty() && met < budget) {
        const auto children = stack_.pop().children();
        met += children.size();
        for (const FileNode* child : children) {
            if (!child->isDir())
                continue;
            // Only children are compared with the table, so the scanned folder itself is not
            // suggested by its own name.
            const auto row = std::find_if(nameRows.begin(), nameRows.end(),
                                          [&](const NameRow& r) { return r.name == child->name(); });
            if (row == nameRows.end()) {
                // Only unmatched folders are walked further. A matched one is taken whole, so a
                // "node_modules" nested in another is neither listed nor added a second time to
                // the total.
                stack_.pushChild(*child);
                continue;
            }
            Finding& finding = findings_[size_t(row - nameRows.begin())];
            finding.total += child->size;
            finding.paths.push_back(stack_.childPath(child->name()));
        }
    }
    return stack_.empty();
}

std::vector<CleanupSuggestion> Walk::suggestions(const Bases& bases) const
{
    std::vector<CleanupSuggestion> out;

    for (size_t i = 0; i < nameRows.size(); ++i) {
        const Finding& finding = findings_[i];
        // Skips names never met and those whose folders add up to no bytes.
        if (finding.total <= 0)
            continue;
        QString detail = translatedText(nameRows[i].detail);
        if (finding.paths.size() >= 2) {
            // The count is put in after translation, so each language can place it where its
            // sentence needs it. A single location adds no such sentence.
            detail += QLatin1Char(' ')
                + translated(QStringLiteral("%@ emplacements."))
                      .replace(QLatin1String("%@"), Fmt::count(int64_t(finding.paths.size())));
        }
        // Sorted on a copy, as this method is const and the walk may still add to the findings
        // afterwards.
        std::vector<std::string> paths = finding.paths;
        std::stable_sort(paths.begin(), paths.end(),
                         [](const std::string& a, const std::string& b) { return nameLess(a, b); });
        out.push_back({translatedText(nameRows[i].title), detail, finding.total, std::move(paths)});
    }

    for (const PlaceRow& row : placeRows) {
        std::string path = placePath(row, bases);
        // Places outside the scanned folder are dropped before the lookup: when "/home/u/projects"
        // is scanned, "/home/u/.cache" is not suggested.
        if (!Paths::isSameOrBelow(path, folderPath_))
            continue;
        const FileNode* node = NodeLookup::find(folder_, folderPath_, path);
        // A place missing from the tree or holding no bytes gives no suggestion.
        if (node && node->size > 0)
            out.push_back({translatedText(row.title), translatedText(row.detail), node->size, {std::move(path)}});
    }

    // Largest first; being stable, the sort keeps equal sizes in the order added, named folders
    // before fixed places.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.size > b.size; });
    return out;
}

} // namespace CleanupScanner
