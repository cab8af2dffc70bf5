/*
 * Links each neighbouring pair; an empty or one-widget chain changes nothing.
 */
#include "UI/Style/TabChain.h"

void setTabChain(std::span<QWidget* const> chain)
{
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
