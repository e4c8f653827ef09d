/*
 * Checks the text helpers on UTF-8 input. Lower-casing and trimming treat accented, Greek and
 * wide-space characters as whole code points, and decomposition followed by mark removal reduces
 * styled letters to base ones.
 */
#include <gtest/gtest.h>

#include "engine/text/Unicode.h"

using namespace engine::text;

TEST(Unicode, LowerCaseTrimAndBlankWorkOnWholeCodePoints) {
    EXPECT_EQ(ToLowerInvariant("ÉCOLE Straße ΣΑ"), "école straße σα");
    EXPECT_EQ(TrimWhiteSpace("\t\u00a0 Kai dor \u2003\n"), "Kai dor");
    EXPECT_EQ(TrimWhiteSpace("   "), "");
    EXPECT_TRUE(IsNullOrWhiteSpace(""));
    EXPECT_TRUE(IsNullOrWhiteSpace(" \t\u3000\r\n"));
    EXPECT_FALSE(IsNullOrWhiteSpace(" x "));
}

TEST(Unicode, CompatibilityDecompositionThenMarkRemovalLeavesBaseLetters) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"é", "e"},            // precomposed
        {"e\u0301", "e"},      // already decomposed
        {"ﬁ", "fi"},           // ligature
        {"ｆｕｌｌ", "full"},  // full-width forms
        {"Å²", "A2"},          // ring above falls away, superscript becomes a digit
        {"ø", "ø"},            // no decomposition: stays as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveNonSpacingMarks(DecomposeCompatibility(c.input)), c.expected) << c.input;
}

TEST(Unicode, MalformedBytesBecomeReplacementCharacters) {
    // 0xC3 opens a two-byte sequence, but "b" cannot continue it, so only the lead byte is
    // replaced and "b" survives. 0xFF never occurs in UTF-8 and becomes a replacement of its own.
    const std::string bad = std::string("a") + char(0xC3) + "b" + char(0xFF);
    EXPECT_EQ(ToLowerInvariant(bad), "a\uFFFDb\uFFFD");
    EXPECT_EQ(DecomposeCompatibility(bad), "a\uFFFDb\uFFFD");
}
