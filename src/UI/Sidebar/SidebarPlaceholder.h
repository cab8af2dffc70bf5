#pragma once

#include <QWidget>

class SidebarViewModel;
class TextLine;

// Until the real sidebar: the displayed folder's name, the bytes the circle stands for,
// its figures, and the hovered segment shared with the chart, as its view model gives them. Its leading edge carries the
// hairline that separates it from the chart.
class SidebarPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit SidebarPlaceholder(SidebarViewModel& sidebar, QWidget* parent = nullptr);

    static constexpr int fixedWidth = 358;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    SidebarViewModel& sidebar_;
    TextLine* title_;
    TextLine* total_;
    TextLine* figures_;
    TextLine* hovered_;
};
