#include "UI/Style/Divider.h"

#include "Chart/Theme.h"
#include "Desktop/QtColor.h"
#include "Model/DisplaySettings.h"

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
    painter.fillRect(rect(), toQColor(Theme::hairline(), DisplaySettings::shared().effectiveScheme()));
}
