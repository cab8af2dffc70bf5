#pragma once

#include "Session/ScanModel.h"
#include "Support/TreeChecks.h"

#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Records, in order, every ...Changed signal of a scan model, by property name ("phase").
class SignalLog : public QObject {
    Q_OBJECT
public:
    explicit SignalLog(const ScanModel& model);

    std::vector<std::string> entries;

private slots:
    void record();
};

// A folder made by the test below the test home (the Trash guard allows only what lies
// there), removed afterwards.
class HomeFolder {
public:
    HomeFolder();
    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const { return root_ + "/" + std::string(relative); }
    void file(std::string_view relative, size_t bytes = 1) const;
    void dir(std::string_view relative) const;

private:
    QTemporaryDir dir_;
    std::string root_;
};

// Lets every background job end and every hop back run.
void settle();

// Starts a scan of `path` and waits for its chart; false when it never came.
bool scanToReady(ScanModel& model, const std::string& path);
