#pragma once

#include "UI/Style/BarSurface.h"

class ScanModel;
class TextLine;

// Until the real detail bar: the selected item's name, place, size and file count, or,
// with nothing selected, the usage hint and the volume's figures.
class DetailBarPlaceholder : public BarSurface {
    Q_OBJECT
public:
    explicit DetailBarPlaceholder(ScanModel& model, QWidget* parent = nullptr);

    static constexpr int fixedHeight = 46;

private:
    void refresh();

    ScanModel& model_;
    TextLine* name_;
    TextLine* place_;
    TextLine* figures_;
    TextLine* volume_;
};
