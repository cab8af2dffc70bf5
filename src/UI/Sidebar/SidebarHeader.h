#pragma once

#include <QWidget>

class SidebarViewModel;
class TextLine;

// The top of the sidebar: a dot in the displayed folder's colour, the folder's name, the
// bytes the whole circle stands for, and under them the folder's figures.
class SidebarHeader : public QWidget {
    Q_OBJECT
public:
    explicit SidebarHeader(SidebarViewModel& sidebar, QWidget* parent = nullptr);

    void refresh();

    // Parts, for tests and pictures.
    QWidget* dot() const { return dot_; }
    TextLine* title() const { return title_; }
    TextLine* total() const { return total_; }
    TextLine* figures() const { return figures_; }

private:
    SidebarViewModel& sidebar_;
    QWidget* dot_;
    TextLine* title_;
    TextLine* total_;
    TextLine* figures_;
};
