#pragma once

#include <QWidget>

#include <span>

// Tab visits the widgets in the order given, each after the one before.
void setTabChain(std::span<QWidget* const> chain);
