/*
 * Checks the SidebarModes helpers: ids must map to modes and back in the order of allCases, and
 * labels must follow the language in force at the moment of the call.
 */
#include "Session/ScanModelTypes.h"

#include "Model/Localization.h"

#include <gtest/gtest.h>

TEST(SidebarModes, IdsRoundTripInPickerOrderAndNothingElseIsAMode)
{
    // One id per entry of allCases, in the same order, since the loop below indexes both with i.
    const char* ids[] = {"contents", "largest", "cleanup", "changes"};
    for (size_t i = 0; i < SidebarModes::allCases.size(); ++i) {
        EXPECT_EQ(SidebarModes::id(SidebarModes::allCases[i]), QString::fromLatin1(ids[i]));
        EXPECT_EQ(SidebarModes::fromId(QString::fromLatin1(ids[i])), SidebarModes::allCases[i]);
    }
    // Matching is exact: a capital letter or a trailing space is enough to give nullopt.
    for (const char* id : {"", "Contents", "contents ", "search"})
        EXPECT_EQ(SidebarModes::fromId(QString::fromLatin1(id)), std::nullopt) << id;
}

TEST(SidebarModes, LabelsAreTranslatedEachTimeTheyAreRead)
{
    const struct {
        SidebarMode mode;
        const char* french;
        const char* english;
    } cases[] = {
        {SidebarMode::contents, "Contenu", "Contents"},
        {SidebarMode::largest, "Plus gros fichiers", "Largest files"},
        {SidebarMode::cleanup, "Nettoyage", "Cleanup"},
        {SidebarMode::changes, "Évolution", "Changes"},
    };
    for (const auto& c : cases) {
        // The label is read inside the callback, while the temporary language applies.
        EXPECT_EQ(Localizer::shared().withTemporaryLanguage(Language::french, [&] { return SidebarModes::label(c.mode); }),
                  QString::fromUtf8(c.french));
        EXPECT_EQ(Localizer::shared().withTemporaryLanguage(Language::english, [&] { return SidebarModes::label(c.mode); }),
                  QString::fromUtf8(c.english));
    }
}
