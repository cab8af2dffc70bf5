#pragma once

#include "Model/Color.h"

#include <QString>
#include <QWidget>

// One symbol image (Symbols) at a size in points, in one of the interface's colours, as a
// widget of its own: the marks that stand beside a text (a lock, a hand, a chevron).
class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(const QString& symbol, double size, const ColorPair& color, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    double size_;
    const ColorPair& color_;
};
