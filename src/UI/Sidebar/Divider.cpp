/*
 * Fills a strip of height 1 with the theme's hairline colour, looked up at each paint, and
 * stretches only sideways.
 */
#include "UI/Sidebar/Divider.h"

#include "Chart/Theme.h"
#include "UI/Style/StyleColors.h"

#include <QPainter>

Divider::Divider(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), StyleColors::color(*this, Theme::hairline()));
}
