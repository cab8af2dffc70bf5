/*
 * Pins down how SvgText::escaped makes a string fit for XML text: markup characters become
 * entities, forbidden characters become U+FFFD, and other bytes pass unchanged.
 */
#include "Export/SvgText.h"

#include <gtest/gtest.h>

#include <string>

TEST(SvgText, EscapesMarkupCharactersOnly)
{
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"a&b<\"c\">", "a&amp;b&lt;&quot;c&quot;&gt;"},
        {"&amp;", "&amp;amp;"}, // an entity in a name is text, escaped again
        {"l'été", "l'été"},     // apostrophe and accents as they are
        {"", ""},
        {"tab\there", "tab\there"},
        {"line\nfeed\r", "line\nfeed\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SvgText::escaped(c.text), c.escaped) << c.text;
}

TEST(SvgText, CharactersNoXmlMayHoldBecomeReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // The literals are split because a hex escape would swallow a following b or c as a further
    // digit; the length 6 counts three letters and three control bytes, of which \x7f stays.
    EXPECT_EQ(SvgText::escaped(std::string("a\x01" "b\x1b" "c\x7f", 6)), "a" + replacement + "b" + replacement + "c\x7f");
    EXPECT_EQ(SvgText::escaped(std::string("x\0y", 3)), "x" + replacement + "y");
    EXPECT_EQ(SvgText::escaped("\xEF\xBF\xBE|\xEF\xBF\xBF|\xEF\xBF\xBD"), replacement + "|" + replacement + "|" + replacement);
    EXPECT_EQ(SvgText::escaped("\xEF\xBF"), "\xEF\xBF"); // a cut-off sequence is left alone
}
