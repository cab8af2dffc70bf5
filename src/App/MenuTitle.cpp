/*
 * Qt reads a single & as the mnemonic mark, so those in the title are doubled before the prefix is
 * added: "A&B" gives "&A&&B".
 */
#include "App/MenuTitle.h"

namespace MenuTitle {

QString withMnemonic(const QString& title)
{
    QString escaped = title;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + escaped;
}

} // namespace MenuTitle
