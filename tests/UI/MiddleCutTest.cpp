/*
 * Checks how MiddleCut::lines breaks a text into at most two lines and, when they can't hold it,
 * drops its middle and puts a single ellipsis there. A table pins exact results for chosen texts,
 * then a sweep over widths checks what must hold at each of them. Both measure one unit per
 * character, so a room reads as a number of characters.
 */
#include "UI/Sidebar/MiddleCut.h"

#include <gtest/gtest.h>

namespace {

// Every character one unit wide.
double characters(const QString& text)
{
    return double(text.size());
}

TEST(MiddleCut, ATextTooLongForItsLinesLosesItsMiddleOnceBetweenWholeWords)
{
    const struct {
        const char* what;
        QString text;
        double room;
        QStringList lines;
    } cases[] = {
        {"fits", "abc", 5, {"abc"}},
        {"no room at all", "abc", 0, {"abc"}},
        {"two lines hold it", "aa bb cc dd", 6, {"aa bb", "cc dd"}},
        {"prose", "aa bb cc dd ee ff gg", 7, {QStringLiteral("aa bb …"), "ff gg"}},
        {"a path", "a/bb/cc/dd/ee/ff/g", 6, {"a/bb/", QStringLiteral("…/ff/g")}},
        {"one long word", "abcdefghijklmnopqrstuvwxyz", 5, {"abcde", QStringLiteral("…wxyz")}},
    };
    // The prose case has 20 characters for two lines of 7: "aa bb …" fills the first exactly and
    // "ff gg" takes 5 of the second.
    for (const auto& c : cases)
        EXPECT_EQ(MiddleCut::lines(c.text, c.room, 2, characters), c.lines) << c.what;
}

// Whatever the room, one ellipsis at most, every line within the room, the ends kept.
TEST(MiddleCut, EveryRoomGivesOneEllipsisAtMostAndLinesThatFit)
{
    const QString text = QStringLiteral("Reconstruits automatiquement. Les vider ralentit le premier lancement, rien "
                                        "de plus.");
    // Four is the least room that takes the ellipsis and "us." on one line; the last room is one
    // more than the whole text needs.
    for (int room = 4; room <= text.size() + 1; ++room) {
        SCOPED_TRACE(room);
        const QStringList lines = MiddleCut::lines(text, room, 2, characters);
        ASSERT_GE(lines.size(), 1);
        EXPECT_LE(lines.size(), 2);
        for (const QString& line : lines)
            EXPECT_LE(line.size(), room) << line.toStdString();
        const QString joined = lines.join(QString());
        EXPECT_LE(joined.count(QChar(0x2026)), 1);
        EXPECT_TRUE(joined.startsWith(QStringLiteral("Re")));
        EXPECT_TRUE(joined.endsWith(QStringLiteral("us.")));
    }
}

} // namespace
