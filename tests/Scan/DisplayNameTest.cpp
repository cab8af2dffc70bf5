#include "Scan/DisplayName.h"

#include <gtest/gtest.h>

TEST(DisplayName, LastComponentIgnoringTrailingSlashes)
{
    EXPECT_EQ(displayName("/home/claire/"), "claire");
    EXPECT_EQ(displayName("/home/claire/Musique"), "Musique");
    EXPECT_FALSE(displayName("/").isEmpty());
}
