/*
 * Maps an errno value to a translated phrase, giving codes with the same practical cause one
 * wording.
 */
#include "Model/ErrorReason.h"

#include "Model/Localization.h"

#include <cerrno>
#include <cstring>

namespace ErrorReason {

QString of(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return translated(QStringLiteral("vos droits ne le permettent pas"));
    case EROFS:
        return translated(QStringLiteral("le volume est en lecture seule"));
    case ENOSPC:
    case EDQUOT:
        return translated(QStringLiteral("le disque est plein"));
    case EBUSY:
        return translated(QStringLiteral("l'élément est en cours d'utilisation"));
    default:
        // strerror answers in the locale's encoding, hence the local 8-bit conversion instead of
        // UTF-8.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace ErrorReason
