#pragma once

#include <QWidget>

class ContentViewModel;
class TextLine;

// Until the real sidebar: the displayed folder's name, the bytes the circle stands for,
// its figures, and the hovered segment shared with the chart. Its leading edge carries the
// hairline that separates it from the chart.
class SidebarPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit SidebarPlaceholder(ContentViewModel& view, QWidget* parent = nullptr);

    static constexpr int fixedWidth = 358;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    ContentViewModel& view_;
    TextLine* title_;
    TextLine* total_;
    TextLine* figures_;
    TextLine* hovered_;
};
