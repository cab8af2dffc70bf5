#pragma once

#include <QObject>
#include <QString>

#include <array>

class ScanModel;

// The scanning panel, as its widgets show it: the title, the folder being read (home written
// "~"), the four live figures with their labels and the stop button's text, in the interface
// language. `changed` fires on each progress tick (15 a second).
//
// A tick only sets texts: whoever shows the panel builds nothing on `changed`, so that a tick
// stays well under a millisecond. stop() cancels the scan.
class ScanningPanelViewModel : public QObject {
    Q_OBJECT
public:
    struct Figure {
        QString value;
        QString label;
        bool operator==(const Figure&) const = default;
    };

    explicit ScanningPanelViewModel(ScanModel& model, QObject* parent = nullptr);

    QString title() const;
    QString currentFolder() const;
    // Files, folders, bytes and seconds, in that order.
    std::array<Figure, 4> figures() const;
    QString stopText() const;
    // "12.3 s": one decimal and a point, whatever the language.
    static QString seconds(double elapsed);

    void stop();

signals:
    void changed();

private:
    ScanModel& model_;
};
