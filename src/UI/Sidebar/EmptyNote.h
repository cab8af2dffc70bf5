#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// What a list shows when it has nothing to show: a symbol above a short text, both faint,
// centred in all the room the list is given. Assistive technology reads it as a static text.
class EmptyNote : public QWidget {
    Q_OBJECT
public:
    struct Look {
        double symbolSize = 0;
        double textSize = 0;
        double spacing = 0;
    };

    EmptyNote(QString symbol, Look look, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    void setText(const QString& text);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    Look look_;
    QString text_;
};
