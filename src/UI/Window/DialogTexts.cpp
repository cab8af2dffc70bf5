/*
 * Puts together the wording of the dialogs from French sentences that serve as the keys for
 * translation. Each sentence is translated first and filled afterwards: with a name or a size
 * already in it, it would no longer match its key.
 */
#include "UI/Window/DialogTexts.h"

#include "Model/Fmt.h"
#include "Model/Localization.h"

namespace DialogTexts {

DialogText trash(const TrashRequest& request)
{
    // Two whole sentences rather than a shared one with a part added, so that each can be
    // translated on its own; only the folder's says that the size is freed.
    const QString message = request.isDir
        ? QStringLiteral("%@ libérés. L'élément restera récupérable depuis la corbeille du Finder.")
        : QStringLiteral("%@. L'élément restera récupérable depuis la corbeille du Finder.");
    return {
        fillPlaceholders(translated(QStringLiteral("Mettre « %@ » à la corbeille ?")), {request.name}),
        fillPlaceholders(translated(message), {Fmt::bytes(request.size)}),
        translated(QStringLiteral("Mettre à la corbeille")),
        translated(QStringLiteral("Annuler")),
    };
}

DialogText emptyTrash(const EmptyTrashRequest& request)
{
    // The values follow the order of the placeholders in the sentence: the count, then the size.
    return {
        translated(QStringLiteral("Vider la corbeille définitivement ?")),
        fillPlaceholders(translated(QStringLiteral("%@ fichiers, %@. Cette suppression est définitive : contrairement "
                                                   "à la mise à la corbeille, rien ne sera récupérable.")),
                         {Fmt::count(request.fileCount), Fmt::bytes(request.size)}),
        translated(QStringLiteral("Vider la corbeille")),
        translated(QStringLiteral("Annuler")),
    };
}

DialogText error(const QString& message)
{
    return {translated(QStringLiteral("Opération impossible")), message, translated(QStringLiteral("OK")), {}};
}

} // namespace DialogTexts
