/*
 * Checks the name filter and the name generator. The filter first brings a name to a plain
 * lower-case form and then looks for bad words in it, so the tests cover that form, the verdict on
 * whole names and the word list itself. Generated names are random, so they are checked for shape
 * one by one and for frequency over a seeded batch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/meta/NameGenerator.h"
#include "game/meta/NameValidator.h"

using game::NameGenerator;
using game::NameValidator;

namespace {

// Keeps the length of the longest matching item in len, which must be 0 on entry: a larger start
// value would hide shorter matches and still return true.
bool StartsWithAny(const std::string& s, const std::vector<std::string>& list, size_t& len) {
    for (const auto& item : list)
        if (s.compare(0, item.size(), item) == 0 && item.size() > len) len = item.size();
    return len > 0;
}

}  // namespace

TEST(NameValidator, NormalizeUndoesSpellingTricks) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // The order of steps shows in the results. In "aaaa1111" runs are first cut to two, giving
    // "aa11", and only then do digits become letters, giving "aaii". Digits without a letter form
    // stay, as in "5899".
    const Case cases[] = {
        {"L33T", "leet"},
        {"Heeeey", "heey"},
        {"Na-me", "name"},
        {"  Zoë Ångström  ", "zoeangstrom"},
        {"ＢＩＧ ｂｏｓｓ", "bigboss"},
        {"Ki11er_40", "kiiierao"},  // digits turn to letters after runs were collapsed
        {"aaaa1111", "aaii"},
        {"Player#0015899", "playerooi5899"},
        {"", ""},
        {"!!!", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NameValidator::Normalize(c.input), c.expected) << c.input;
}

TEST(NameValidator, RefusesBlankAndOffensiveNames) {
    struct Case {
        const char* name;
        bool allowed;
    };
    const Case cases[] = {
        {"", false},
        {"   \t", false},
        {"Kaidor", true},
        {"Player#0015899", true},
        {"Cassandra", true},
        {"Shit", false},         // whole word, any case
        {"xXshitXx", false},     // inside a name
        {"sh1t", false},         // digit for letter
        {"s.h.i.t", false},      // separators
        {"shït", false},         // accents
        {"Asssssshole", false},  // stretched letters
        {"ＳＨＩＴ", false},     // full-width
    };
    for (const Case& c : cases) EXPECT_EQ(NameValidator::IsNameAllowed(c.name), c.allowed) << c.name;
}

TEST(NameValidator, EveryBadWordCanMatchANormalizedName) {
    // A word that Normalize can never produce would never refuse anything.
    for (const std::string& word : NameValidator::BadWords()) {
        // A new entry must already be in normalized form: lower case, without separators and with
        // no letter more than twice in a row. An entry "l33t" would fail, as it normalizes to
        // "leet".
        EXPECT_EQ(NameValidator::Normalize(word), word) << word;
        EXPECT_FALSE(NameValidator::IsNameAllowed(word)) << word;
    }
}

TEST(NameGenerator, NamesAreSyllablesThenUpToFourDigits) {
    // A fixed seed makes the counts below the same on each run.
    engine::Random::Seed(7);
    int withMiddle = 0, withDigits = 0;
    std::set<std::string> distinct;
    for (int i = 0; i < 400; ++i) {
        const std::string name = NameGenerator::GenerateName();
        distinct.insert(name);
        size_t len = 0;
        ASSERT_TRUE(StartsWithAny(name, NameGenerator::Beginnings(), len)) << name;
        const size_t digitsAt = name.find_first_of("0123456789");
        const std::string letters = name.substr(0, digitsAt);
        // With no digits the position is npos, and substr would throw for it.
        const std::string digits = digitsAt == std::string::npos ? "" : name.substr(digitsAt);
        ASSERT_LE(digits.size(), 4u) << name;
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
        withDigits += digits.empty() ? 0 : 1;
        const bool endsWell = std::any_of(
            NameGenerator::Endings().begin(), NameGenerator::Endings().end(), [&](const std::string& e) {
                // Strictly longer, so something stands before the ending and the subtraction below
                // cannot wrap around.
                return letters.size() > e.size() &&
                       letters.compare(letters.size() - e.size(), e.size(), e) == 0;
            });
        ASSERT_TRUE(endsWell) << name;
        // The flag is read after the call, so it tells about the name just made.
        withMiddle += NameGenerator::includeMiddleSyllable ? 1 : 0;
    }
    // About half draw a middle syllable; about 68% (1 - 0.75^4) carry digits.
    EXPECT_GT(withMiddle, 150);
    EXPECT_LT(withMiddle, 250);
    // 68% of 400 is about 273, and the limits leave room on both sides.
    EXPECT_GT(withDigits, 230);
    EXPECT_LT(withDigits, 320);
    EXPECT_GT(distinct.size(), 300u);
}

// One long run shrinks to two letters, while "abab..." has no runs and keeps its full 200000. A
// version calling itself once per character could exhaust the stack here.
TEST(NameValidator, NormalizeTakesAnyLengthWithoutRecursion) {
    EXPECT_EQ(NameValidator::Normalize(std::string(1000000, 'a')), "aa");
    std::string mixed;
    for (int i = 0; i < 100000; ++i) mixed += "ab";
    EXPECT_EQ(NameValidator::Normalize(mixed).size(), 200000u);
}

TEST(NameValidator, NamesAreVisibleBoundedUtf8AndLookAlikesDoNotHideWords) {
    struct Case {
        // A std::string rather than a char pointer, because one row holds a NUL in the middle.
        std::string name;
        bool allowed;
    };
    // Some literals are split because a hex escape swallows the hex digits after it: the d of
    // "dlrow" would otherwise join \xAE. The 20 and 21 letter rows mark the length limit, and
    // names wholly in Cyrillic or Greek pass unless they read as a bad word.
    const Case cases[] = {
        {"\xE2\x80\x8B\xE2\x80\x8B", false},          // zero-width spaces only
        {"\xE2\x80\xAE" "dlrow", false},               // right-to-left override
        {"ab\xE2\x81\xA6" "cd", false},                // left-to-right isolate
        {"a\x07" "b", false},                          // bell
        {"a\x1B]0;x\x07", false},                      // terminal title escape
        {std::string("a\0b", 3), false},               // NUL
        {"\xFF\xFE" "abc", false},                     // not UTF-8
        {"\xC0\xAF", false},                           // overlong
        {std::string(20, 'k'), true},
        {std::string(21, 'k'), false},
        {"\xD0\x9C\xD0\xB0\xD1\x80\xD0\xB8\xD1\x8F", true},  // Мария
        {"\xCE\x9D\xCE\xAF\xCE\xBA\xCE\xB7", true},          // Νίκη
        {"\xD1\x95\xD2\xBB\xD1\x96t", false},                // Cyrillic ѕһі + t
        {"\xD1\x81unt", false},                              // Cyrillic с
        {"\xD1\x80\xCE\xBFrn", false},                       // Cyrillic р, Greek ο
        {"\xCF\x84\xCE\xB9ts", false},                       // Greek τι + ts
    };
    for (const Case& c : cases) EXPECT_EQ(NameValidator::IsNameAllowed(c.name), c.allowed) << c.name;
}
