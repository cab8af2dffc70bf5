// Times, on the main thread, how long the scan model takes to patch a scanned tree and
// republish it after a confirmed move to the Trash and after emptying the Trash; then how
// long a real move takes from the confirmation to the patched tree (the guard on both
// threads, the pinned folder, the record, the rename and the hop back).
// Usage: trash-patch TREE [MOVES]
// The tree must lie in a folder of its own: its parent becomes HOME for the run, and a
// Trash with a thousand entries and the files moved for real are made inside it (and
// removed at the end).
#include "Statistics.h"

#include "Session/ScanModel.h"
#include "Platform/TrashMove.h"
#include "Platform/Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Reveals, copies, opens and draws nothing: only moves to the Trash matter here. First it
// acknowledges every move at once without touching the disk, so that only the model's patch
// is timed; then it moves for real, as the desktop's workspace does.
class BenchWorkspace final : public Workspace {
public:
    void reveal(const std::string&) override {}
    void copyPath(const std::string&) override {}
    void openUrl(const QUrl&) override {}
    QVariant icon(const QString&) const override { return {}; }

    void moveToTrash(const QString&, const ScannedItem& item, TrashJudge judge, QObject* context,
                     TrashCompletion completion) override
    {
        if (!movesForReal) {
            pending = std::move(completion);
            return;
        }
        // The failure names the outcome.
        TrashMove::start(item, std::move(judge), context,
                         [completion = std::move(completion)](const TrashMove::Outcome& outcome) {
                             if (outcome.status == TrashMove::Status::moved)
                                 completion(std::nullopt);
                             else
                                 completion(QStringLiteral("status %1, error %2, %3")
                                                .arg(int(outcome.status))
                                                .arg(outcome.error)
                                                .arg(outcome.refusal));
                         });
    }

    bool movesForReal = false;
    TrashCompletion pending;
};

void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TREE [MOVES]\n", argv[0]);
        return 2;
    }
    const QString tree = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int moves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const QString data = tree + "/.korvex-trash-bench";
    const int trashEntries = 1000;
    QTemporaryDir config;
    qputenv("HOME", QFileInfo(tree).path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    QDir().mkpath(data + "/Trash/files");
    QDir().mkpath(data + "/Trash/info");
    for (int i = 0; i < trashEntries; ++i) {
        QFile file(data + "/Trash/files/entry" + QString::number(i));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }

    QDir().mkpath(data + "/moves");
    for (int i = 0; i < moves; ++i) {
        QFile file(data + "/moves/item" + QString::number(i));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }

    QCoreApplication app(argc, argv);
    BenchWorkspace workspace;
    ScanServices services;
    services.workspace = &workspace;
    ScanModel model(std::move(services));
    model.start(tree.toStdString());
    waitFor([&] { return model.phase() == ScanModel::Phase::ready; });
    std::printf("scanned %lld files\n", static_cast<long long>(model.root()->fileCount));

    std::vector<double> moveMs;
    for (int i = 0; i < moves; ++i) {
        const auto largest = model.largestFiles();
        if (largest.empty())
            break;
        const LargeFile& file = largest.front();
        model.requestTrash(file.path);
        model.confirmTrash();
        if (!workspace.pending) {
            std::fprintf(stderr, "the guard refused %s: %s\n", file.path.c_str(),
                         model.errorMessage().value_or(QString()).toLocal8Bit().constData());
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        std::exchange(workspace.pending, nullptr)(std::nullopt);
        moveMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    QElapsedTimer emptying;
    double emptyingMs = -1;
    QObject::connect(&model, &ScanModel::isEmptyingTrashChanged, [&] {
        if (!model.isEmptyingTrash())
            emptying.start();
    });
    QObject::connect(&model, &ScanModel::versionChanged, [&] {
        if (emptying.isValid() && emptyingMs < 0)
            emptyingMs = double(emptying.nsecsElapsed()) / 1e6;
    });
    model.setEmptyTrashRequest(EmptyTrashRequest{QUuid::createUuid(), trashEntries, trashEntries * 4096});
    model.confirmEmptyTrash();
    waitFor([&] { return !model.isEmptyingTrash() && emptyingMs >= 0; });

    workspace.movesForReal = true;
    std::vector<double> realMs;
    for (int i = 0; i < moves; ++i) {
        const QString name = "item" + QString::number(i);
        const int64_t version = model.version();
        QElapsedTimer timer;
        timer.start();
        model.requestTrash((data + "/moves/" + name).toStdString());
        model.confirmTrash();
        waitFor([&] { return model.version() != version || model.errorMessage(); });
        if (model.errorMessage()) {
            std::fprintf(stderr, "a real move failed: %s\n", model.errorMessage()->toLocal8Bit().constData());
            return 1;
        }
        realMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    std::printf("move to the Trash, patch and republish: median %.3f ms, max %.3f ms over %zu moves\n",
                median(moveMs), percentile(moveMs, 1), moveMs.size());
    std::printf("emptying the Trash (%d entries), patch and republish: %.3f ms\n", trashEntries, emptyingMs);
    std::printf("real move, from the confirmation to the patched tree: median %.3f ms, max %.3f ms over %zu moves\n",
                median(realMs), percentile(realMs, 1), realMs.size());
    QDir(data).removeRecursively();
    return 0;
}
