/*
 * Turns the outcome of a move to the Trash into the sentence shown to the user, or into nothing
 * when the item was moved. The status picks a French sentence, which is translated and then filled
 * with the item's path, the Trash folder or the reason for the failure.
 */
#include "Desktop/TrashMoveText.h"

#include "Model/ErrorReason.h"
#include "Model/Localization.h"

#include <QFile>

#include <cerrno>
#include <initializer_list>

namespace {

// Translated first, then filled.
QString fill(const char* french, std::initializer_list<QString> values)
{
    // The French sentence with its %@ marks still in place is what gets looked up; once filled
    // with a path it would match no translation.
    return fillPlaceholders(translated(QString::fromUtf8(french)), values);
}

// Why a step failed, for the end of a sentence. A Trash folder that is not the user's own
// comes without an errno.
QString why(int error)
{
    // By their errno meanings, ELOOP points to symbolic links and ENOTDIR to something that is not
    // a folder, so both share the sentence for a missing errno. Other values go to the general
    // wording.
    switch (error) {
    case 0:
    case ELOOP:
    case ENOTDIR:
        return translated(QStringLiteral("ce n'est pas un dossier à vous (lien symbolique ou autre propriétaire)"));
    default:
        return ErrorReason::of(error);
    }
}

} // namespace

namespace TrashMoveText {

std::optional<QString> describe(const TrashMove::Outcome& outcome, const QString& path)
{
    using TrashMove::Status;
    const QString trash = QFile::decodeName(outcome.trash.c_str());
    // There is no default case: a status without a case falls through to the final return and
    // reads as a moved item, so a new status needs its sentence here.
    switch (outcome.status) {
    case Status::moved:
        return std::nullopt;
    case Status::refused:
        // Passed on as it stands, without translation or filling here.
        return outcome.refusal;
    case Status::changed:
        return fill("« %@ » a changé depuis sa confirmation : rien n'a été mis à la corbeille.", {path});
    case Status::missing:
        return fill("Cet élément n'existe plus sur le disque.", {});
    case Status::crossesFileSystems:
        return fill("« %@ » est sur un autre système de fichiers que votre corbeille, et ce volume n'a pas de "
                    "corbeille utilisable : rien n'a été copié ni supprimé.",
                    {path});
    case Status::noTrash:
        // The values follow the order of the marks in the sentence: the folder first, then the
        // reason.
        return fill("La corbeille « %@ » n'a pas pu être préparée (%@) : rien n'a été mis à la corbeille.",
                    {trash, why(outcome.error)});
    case Status::trashIsMountPoint:
        return fill("Le dossier « %@ » de la corbeille est le point de montage d'un autre dossier ou d'un autre "
                    "disque : rien n'a été mis à la corbeille.",
                    {trash});
    case Status::failed:
        return fill("« %@ » n'a pas pu être mis à la corbeille (%@).", {path, why(outcome.error)});
    case Status::otherObjectTrashed:
        return fill("« %@ » a été échangé avec un autre élément au dernier instant ; cet autre élément est allé à la "
                    "corbeille à sa place et n'a pas pu reprendre sa place : restaurez-le depuis la corbeille.",
                    {path});
    case Status::timedOut:
        return fill("La mise à la corbeille de « %@ » ne répond pas. Relancez l'analyse pour voir où en est "
                    "l'élément.",
                    {path});
    }
    return std::nullopt;
}

} // namespace TrashMoveText
