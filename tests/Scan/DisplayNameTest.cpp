#include "Scan/DisplayName.h"

#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(DisplayName, LastComponentIgnoringTrailingSlashes)
{
    EXPECT_EQ(displayName("/home/claire/"), "claire");
    EXPECT_EQ(displayName("/home/claire/Musique"), "Musique");
    EXPECT_FALSE(displayName("/").isEmpty());
}

// The user's Trash keeps its items in "files": that folder is the Trash, and is named as the
// Trash folder itself is.
TEST(DisplayName, TheTrashsFilesFolderIsNamedAfterTheTrash)
{
    const std::string trash = TestEnvironment::dataFolder().toStdString() + "/Trash";
    const struct {
        std::string path;
        const char* name;
    } cases[] = {
        {trash + "/files", "Trash"},
        {trash + "/files/", "Trash"},
        {trash + "//files", "Trash"},
        {trash, "Trash"},
        {trash + "/files/old", "old"},
        {trash + "/info", "info"},
        {"/media/usb/.Trash-1000/files", "files"},
        {"/home/claire/files", "files"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayName(c.path), QString::fromUtf8(c.name)) << c.path;
}
