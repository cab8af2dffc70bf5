#pragma once

#include "UI/Style/BarSurface.h"

class DetailBarViewModel;
class TextLine;

// Until the real detail bar: the selected item's name, place, size and file count, or,
// with nothing selected, the usage hint and the volume's figures, as its view model gives
// them.
class DetailBarPlaceholder : public BarSurface {
    Q_OBJECT
public:
    explicit DetailBarPlaceholder(DetailBarViewModel& bar, QWidget* parent = nullptr);

    static constexpr int fixedHeight = 46;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    DetailBarViewModel& bar_;
    TextLine* name_;
    TextLine* place_;
    TextLine* figures_;
    TextLine* volume_;
};
