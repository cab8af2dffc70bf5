#pragma once

#include "Support/PreservedSettings.h"
#include "Support/ScanModelTesting.h"
#include "UI/Window/ContentView.h"
#include "UI/Window/ContextMenuPopup.h"
#include "UI/Window/PhaseStage.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A main window's content on a folder made by the test below the test home, shown as a
// window on the offscreen screen, with the scan model's fakes (stores, a recording
// workspace, a volume of 2 MB with 300 kB free), a folder panel that answers what the test
// tells it, and a short double-click interval. The shared settings are put back afterwards.
//
// The folder:
//   big/        a.bin 400 kB, b.bin 200 kB, sub/c.bin 100 kB
//   file.bin    300 kB
//   small.txt   60 kB
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes and shows the view; `arguments` are its launch arguments.
    ContentView& open(LaunchArguments arguments = {});
    // Scans `path` (the folder when empty) and waits for the chart at rest.
    ::testing::AssertionResult scan(const std::string& path = {});
    // Waits until the chart shows the current layout at rest.
    ::testing::AssertionResult chartAtRest();

    const Segment& segment(const std::string& relative, Segment::Kind kind = Segment::Kind::normal) const;
    // The middle of `segment` on the chart, in the window's coordinates.
    QPoint on(const Segment& segment) const;
    // A point of the chart's margin, outside every sector.
    QPoint inMargin() const;
    QWindow* window() const;

    // Presses a key with modifiers on the window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    static constexpr int clickInterval = 150;
    static constexpr int64_t volumeTotal = 2'000'000;
    static constexpr int64_t volumeFree = 300'000;

    PreservedSettings preserved;
    TestServices services;
    HomeFolder folder;
    ScanServices scanServices;
    std::unique_ptr<ContentView> view;
    // What the folder panel answers, in order; none when it runs out (a cancel).
    std::vector<std::optional<QString>> panelAnswers;
    int panelsShown = 0;
};

// The user's Trash holding the given items (paths below files/, each with its size), each
// top-level item with its record in info/; gone again when the test ends, whatever happened.
class FilledTrash {
public:
    explicit FilledTrash(const std::vector<std::pair<std::string, int>>& items);
    ~FilledTrash();
    FilledTrash(const FilledTrash&) = delete;
    FilledTrash& operator=(const FilledTrash&) = delete;

    static std::string folder();
    // What files/ holds now, at its top level.
    static int itemsLeft();
};

