#pragma once

#include <QAccessible>

class QWidget;

// Qt shows a widget that paints itself to assistive technology as a bare client area (a
// "filler" to a screen reader, which passes it by). A widget that stands for something else,
// a group of choices or a chart, says so here; Qt's own widgets keep the roles Qt gives them.
namespace AccessibleRole {

// Before anything asks for the widget's accessible interface: first thing in its
// constructor, since naming it already makes one.
void set(QWidget& widget, QAccessible::Role role);

} // namespace AccessibleRole
