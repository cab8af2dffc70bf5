#pragma once

#include "Model/Localization.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace Translations {

// The (French, English) pairs in their fixed order; every French text occurs once.
const std::vector<std::pair<QString, QString>>& englishPairs();

// French text -> English text, built once from englishPairs().
const QHash<QString, QString>& english();

// The map of each language that has one; French has none.
const QHash<Language, const QHash<QString, QString>*>& table();

} // namespace Translations
