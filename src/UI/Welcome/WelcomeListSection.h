#pragma once

#include <QWidget>

#include <vector>

class QVBoxLayout;
class SectionTitle;
class WelcomeListRow;
class WelcomeRowsModel;

// A list of the welcome screen under its header in small capitals: one row per row of its
// model, made again only when the model is reset, and nothing at all while the model is empty.
class WelcomeListSection : public QWidget {
    Q_OBJECT
public:
    WelcomeListSection(WelcomeRowsModel& rows, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setForgetToolTip(const QString& toolTip);
    const std::vector<WelcomeListRow*>& rows() const { return rows_; }

signals:
    void activated(int row);
    void forgetRequested(int row);
    // The rows were made again: the focus chain needs them in place.
    void rebuilt();
    // The list emptied while one of its rows held the focus.
    void focusLost();

private:
    void rebuild();

    WelcomeRowsModel& model_;
    SectionTitle* title_;
    QVBoxLayout* list_;
    QString forgetToolTip_;
    std::vector<WelcomeListRow*> rows_;
};
