/*
 * Keeps a widget's role as a dynamic property, which a factory reads when Qt asks for the widget's
 * accessible interface.
 */
#include "UI/Style/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace AccessibleRole {

namespace {

constexpr const char* roleProperty = "korvexAccessibleRole";

QAccessibleInterface* interfaceWithRole(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    // Null leaves the object to Qt's other factories.
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void set(QWidget& widget, QAccessible::Role role)
{
    // The static's initializer runs once, so later calls add no second factory.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(interfaceWithRole);
        return true;
    }();
    widget.setProperty(roleProperty, int(role));
}

} // namespace AccessibleRole
