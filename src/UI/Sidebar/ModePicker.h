#pragma once

#include "Session/ScanModelTypes.h"

#include <QWidget>

#include <array>

class QAbstractButton;
class SidebarViewModel;

// The segmented picker over the sidebar's four modes, each segment a symbol. It is one stop
// of the Tab order: the arrow keys move the choice, and a focus ring shows on the chosen
// segment while the keyboard is there. Assistive technology meets a group of four radio
// buttons, each named for its mode; the picker's tooltip names the mode in force.
class ModePicker : public QWidget {
    Q_OBJECT
public:
    explicit ModePicker(SidebarViewModel& sidebar, QWidget* parent = nullptr);

    void refresh();
    // The segment of `mode`, for tests.
    QAbstractButton* segment(SidebarMode mode) const;
    // The symbol image that stands for `mode`.
    static QString symbol(SidebarMode mode);

    static constexpr int height = 26;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void choose(SidebarMode mode);

    SidebarViewModel& sidebar_;
    std::array<QAbstractButton*, 4> segments_{};
};
