/*
 * Runs single save entries, built inside each test, against a fresh memory store that the fixture
 * installs. An entry reads its value from the store under "PlayerData:" plus its id, caches it,
 * and falls back to its default when the stored data is absent or unusable; a write goes to the
 * store and then to the entry's callback. Many tests change the store directly, behind an entry,
 * to tell the cached value from the stored one. That works only before the entry's first read or
 * after its cache has been dropped.
 */
#include <gtest/gtest.h>

#include "game/save/PersistentData.h"
#include "game/save/SaveFixture.h"
#include "game/save/SaveRecords.h"

using namespace game;
using engine::LogLevel;

using PersistentDataTest = MemorySaveTest;

TEST_F(PersistentDataTest, OnlyAStoredOneReadsTrue) {
    const struct {
        int32_t stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        // The default is true, so a false result for 0, 2 or -1 must come from the stored number
        // and not from the fallback. A new entry for each row keeps the previous row's cached
        // value out.
        BoolData entry("flag", true);
        store->SetInt("PlayerData:flag", c.stored);
        EXPECT_EQ(entry.value(), c.expected) << "stored " << c.stored;
    }
}

TEST_F(PersistentDataTest, ABoolIsStoredAsOneOrZero) {
    BoolData entry("flag", false);
    entry.value(true);
    // The fallback -1 is neither of the two stored forms, so a write that never reached the store
    // cannot pass as 0 or 1.
    EXPECT_EQ(store->GetInt("PlayerData:flag", -1), 1);
    entry.value(false);
    EXPECT_EQ(store->GetInt("PlayerData:flag", -1), 0);
}

TEST_F(PersistentDataTest, AbsentEntriesReadTheDefaultAndStayAbsent) {
    IntData i("i", 4);
    FloatData f("f", 0.5f);
    StringData s("s", "dflt");
    StringListData l("l", {"x"});
    EXPECT_EQ(i.value(), 4);
    EXPECT_EQ(f.value(), 0.5f);
    EXPECT_EQ(s.value(), "dflt");
    EXPECT_EQ(l.value(), std::vector<std::string>{"x"});
    // Reading must not write the default back. Otherwise a default changed in a later build would
    // not reach players who had merely read the entry.
    EXPECT_TRUE(store->Entries().empty());
}

TEST_F(PersistentDataTest, TheFirstReadIsCachedForTheRun) {
    IntData entry("i", 0);
    store->SetInt("PlayerData:i", 5);
    EXPECT_EQ(entry.value(), 5);
    store->SetInt("PlayerData:i", 6);  // behind the entry's back
    EXPECT_EQ(entry.value(), 5);
    // Dropping the cached value makes the next read go to the store again, which is why 6 shows up
    // only now.
    entry.ForgetCachedValue();
    EXPECT_EQ(entry.value(), 6);
}

TEST_F(PersistentDataTest, AListReadIsANewListOnceAndThenTheSameList) {
    IntListData entry("l", {1, 2});
    const std::vector<int32_t>& first = entry.value();
    EXPECT_EQ(first, entry.defaultValue);
    // The read gives a list of its own even when it falls back, so the default is not the object
    // callers hold a reference to. The next read returns that same object.
    EXPECT_NE(&first, &entry.defaultValue);
    EXPECT_EQ(&entry.value(), &first);
}

TEST_F(PersistentDataTest, EveryWriteGoesToTheStoreAndCallsBackOnce) {
    std::vector<int32_t> calls;
    IntData entry("i", 0, [&](const int32_t& v) { calls.push_back(v); });
    entry.value(3);
    EXPECT_EQ(store->GetInt("PlayerData:i", -1), 3);
    // The second write has the same value and still calls back: a write is not skipped for being
    // equal to the current value.
    entry.value(3);
    EXPECT_EQ(calls, (std::vector<int32_t>{3, 3}));
}

TEST_F(PersistentDataTest, AWriteBeforeAnyReadIsReadBackFromTheStore) {
    StringListData entry("l", {});
    entry.value({"a"});
    // A write to an entry that was never read leaves its cache empty. The read below therefore has
    // to parse the stored text, which makes this a round trip through the store.
    EXPECT_FALSE(entry.hasValue);
    EXPECT_EQ(entry.value(), std::vector<std::string>{"a"});
}

TEST_F(PersistentDataTest, ListTextIsCompactJsonWithStandardEscapes) {
    StringListData strings("s", {});
    strings.value({"a", "b"});
    EXPECT_EQ(store->GetString("PlayerData:s", ""), R"({"list":["a","b"]})");
    strings.value({"q\"uote", "tab\t", "é"});
    EXPECT_EQ(store->GetString("PlayerData:s", ""), "{\"list\":[\"q\\\"uote\",\"tab\\t\",\"é\"]}");
    strings.value({});
    EXPECT_EQ(store->GetString("PlayerData:s", ""), R"({"list":[]})");
    IntListData ints("i", {});
    ints.value({-1, 0, 2147483647});
    EXPECT_EQ(store->GetString("PlayerData:i", ""), R"({"list":[-1,0,2147483647]})");
}

// Parsing is all or nothing: one bad element gives the whole default, here {7}. For example 0.5 is
// not an integer, and 4294967296 is 2^32, beyond what int32_t holds. The stored text stays as it
// was, so reading does not destroy data that could still be recovered.
TEST_F(PersistentDataTest, MalformedListTextReadsTheDefaultAndIsKept) {
    const char* texts[] = {
        "not json",
        R"([0,2,3])",
        R"({"list":"0,2,3"})",
        R"({"list":[0,"2",3]})",
        R"({"list":[0.5]})",
        R"({"list":[4294967296]})",
        R"({"list":null})",
        R"({"list":[{"currencyType":0}]})",
        R"({"list":[0,2,3])",
    };
    for (const char* text : texts) {
        game::UseStore(store);
        IntListData entry("UnlockedButtons", {7});
        store->SetString("PlayerData:UnlockedButtons", text);
        // Clearing the log here limits the count below to the warnings of this row.
        log.Clear();
        EXPECT_EQ(entry.value(), std::vector<int32_t>{7}) << text;
        EXPECT_EQ(log.Count("\"PlayerData:UnlockedButtons\"", LogLevel::Warning), 1) << text;
        EXPECT_EQ(store->GetString("PlayerData:UnlockedButtons", ""), text);
    }
}

// Absence is not an error, unlike a wrong type. {"amount":5} keeps the record's default currency,
// Coins; the second record keeps amount 0 and its unknown member "extra" is ignored. An object
// without "list" reads as an empty list, not as the entry's default.
TEST_F(PersistentDataTest, AMissingMemberKeepsItsFieldsDefault) {
    ListData<CurrencyContainer> wallet("w", {});
    store->SetString("PlayerData:w", R"({"list":[{"amount":5},{"currencyType":1,"extra":true}]})");
    EXPECT_EQ(wallet.value(),
              (std::vector<CurrencyContainer>{{CurrencyType::Coins, 5}, {CurrencyType::Gems, 0}}));
    StringListData names("n", {"default"});
    store->SetString("PlayerData:n", "{}");
    EXPECT_TRUE(names.value().empty());
    EXPECT_EQ(log.Count("", LogLevel::Warning), 0);
}

TEST_F(PersistentDataTest, ARecordMemberOfTheWrongTypeSpoilsTheEntry) {
    ListData<Rank> ranks("r", {{"a", 1, 2}});
    // Only profilePic is wrong, a string where a number belongs, yet the whole list falls back to
    // the default instead of that one field.
    store->SetString("PlayerData:r", R"({"list":[{"name":"b","profilePic":"3","score":1}]})");
    EXPECT_EQ(ranks.value(), (std::vector<Rank>{{"a", 1, 2}}));
    EXPECT_EQ(log.Count("\"PlayerData:r\"", LogLevel::Warning), 1);
}

TEST_F(PersistentDataTest, AnIntReadOfAStringEntryGivesTheDefaultAndALogLine) {
    IntData entry("playerRank", 0);
    // The text would parse as a number, but the stored type decides: no conversion is tried, and
    // the text is kept.
    store->SetString("PlayerData:playerRank", "120");
    EXPECT_EQ(entry.value(), 0);
    EXPECT_EQ(log.Count("\"PlayerData:playerRank\" holds string, not int", LogLevel::Warning), 1);
    EXPECT_EQ(store->GetString("PlayerData:playerRank", ""), "120");
}

TEST_F(PersistentDataTest, EntriesKnowTheirKeysAndAreListed) {
    // The id itself contains a colon; it is appended to the prefix unchanged.
    StringData entry("Tutorial:HasDraggedCard", "");
    EXPECT_EQ(entry.Key(), "PlayerData:Tutorial:HasDraggedCard");
    const auto& all = PersistentDataBase::All();
    // Constructing an entry is enough to have it listed; no separate registration call is made.
    EXPECT_NE(std::find(all.begin(), all.end(), &entry), all.end());
}

// ---- Time entries ----

TEST(DateTimeTest, TicksCountFromTheFirstDayOfYearOne) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
    // A tick is 100 nanoseconds, so one day is 86,400 seconds times 10,000,000.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 2).ticks, 864'000'000'000);
    EXPECT_EQ(DateTime::FromCivil(2000, 1, 1).ticks, 630'822'816'000'000'000);
    // From midnight on the 28th to 12:30:15 on the leap day is 24 + 12 = 36 hours, 30 minutes and
    // 15 seconds, or 131,415 seconds.
    EXPECT_EQ(DateTime::FromCivil(2024, 2, 29, 12, 30, 15).ticks - DateTime::FromCivil(2024, 2, 28).ticks,
              (36 * 3600 + 30 * 60 + 15) * 10'000'000LL);
}

using TimeDataTest = MemorySaveTest;

TEST_F(TimeDataTest, TicksAreStoredAsDecimalText) {
    std::vector<int64_t> seen;
    TimeData entry("t", DateTime::FromCivil(2000, 1, 1), [&](DateTime d) { seen.push_back(d.ticks); });
    EXPECT_EQ(entry.time(), DateTime::FromCivil(2000, 1, 1));
    EXPECT_TRUE(store->Entries().empty());
    // Writing takes a tick count before the calendar's start and stores it as it is. Both setters,
    // time() and value(), store the same text form and reach the same callback.
    entry.time(DateTime{-12345});
    EXPECT_EQ(store->GetString("PlayerData:t", ""), "-12345");
    entry.value(638'000'000'000'000'000);
    EXPECT_EQ(store->GetString("PlayerData:t", ""), "638000000000000000");
    EXPECT_EQ(seen, (std::vector<int64_t>{-12345, 638'000'000'000'000'000}));
}

TEST_F(TimeDataTest, TextThatIsNotATimeOfTheCalendarReadsTheDefaultAndIsKept) {
    // The last two would overflow the time passed and the time left.
    for (const char* text : {"", "12a", "1.5", " 12", "+", "99999999999999999999", "-9223372036854775808",
                             "9223372036854775807"}) {
        game::UseStore(store);
        TimeData entry("t", DateTime{77});
        store->SetString("PlayerData:t", text);
        log.Clear();
        EXPECT_EQ(entry.value(), 77) << '"' << text << '"';
        EXPECT_EQ(log.Count("\"PlayerData:t\"", LogLevel::Warning), 1) << text;
        EXPECT_EQ(store->GetString("PlayerData:t", "?"), text);
    }
}

TEST_F(TimeDataTest, TheCalendarsFirstAndLastTicksRead) {
    // The last tick is one below the start of year 10000: the final whole second plus 9,999,999
    // ticks. Both ends are inclusive. The time differences are computed at each end just to
    // exercise the arithmetic; their results are not checked.
    const int64_t last = DateTime::FromCivil(9999, 12, 31, 23, 59, 59).ticks + 9'999'999;
    for (int64_t ticks : {int64_t{0}, last}) {
        TimeData entry("t", DateTime{77});
        store->SetString("PlayerData:t", std::to_string(ticks));
        EXPECT_EQ(entry.value(), ticks);
        (void)entry.timeSince();
        (void)entry.timeLeftTo24H();
    }
}

TEST_F(TimeDataTest, TheDayRunsOutTwentyFourHoursAfterTheStoredTime) {
    TimeData entry("t", DateTime{});
    entry.time(DateTime::Now() + std::chrono::duration_cast<TimeSpan>(std::chrono::hours(-25)));
    // Twenty-five hours after the stored time about minus one hour is left: the result goes
    // negative and is not clamped to zero.
    EXPECT_LT(entry.timeLeftTo24H().count(), 0);
    EXPECT_GT(entry.timeSince(), std::chrono::hours(24));
    entry.time(DateTime::Now());
    // The bound is 23 hours and not 24 because some time passes between the write and this read.
    EXPECT_GT(entry.timeLeftTo24H(), std::chrono::hours(23));
}

// Crafted saves: numbers beyond what the game uses read as the nearest bound, once warned, with
// the stored value kept; growth saturates instead of wrapping.
TEST_F(PersistentDataTest, BoundedNumbersReadWithinTheirBoundsAndSaturate) {
    const struct {
        int32_t stored;
        int32_t read;
    } cases[] = {{5, 5}, {-1, 0}, {INT32_MIN, 0}, {1000000, 9999}, {INT32_MAX, 9999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        IntData entry("level", 0, {}, {0, 9999});
        store->SetInt("PlayerData:level", c.stored);
        log.Clear();
        EXPECT_EQ(entry.value(), c.read);
        // The second read must give the same bounded value without a second warning.
        EXPECT_EQ(entry.value(), c.read);
        EXPECT_EQ(log.Count("PlayerData:level", LogLevel::Warning), c.stored == c.read ? 0 : 1);
        EXPECT_EQ(store->GetInt("PlayerData:level", 0), c.stored);
    }
    IntData rank("rank", 0, {}, {-100, 100});
    store->SetInt("PlayerData:rank", -100);
    // -100 - 4 would be -104, so the sum stops at the lower bound. The next call adds INT64_MAX
    // and stops at 100.
    rank.Add(-4);
    EXPECT_EQ(store->GetInt("PlayerData:rank", 0), -100);
    rank.Add(INT64_MAX);
    EXPECT_EQ(store->GetInt("PlayerData:rank", 0), 100);
    // Without bounds given, the limits of int32_t apply, so adding 1 stays at INT32_MAX instead of
    // wrapping to a negative number.
    IntData open("open", INT32_MAX);
    open.Add(1);
    EXPECT_EQ(store->GetInt("PlayerData:open", 0), INT32_MAX);
}

TEST_F(PersistentDataTest, AStoredTextTheEntryRefusesReadsTheDefault) {
    StringData name("name", "Player#1");
    // The predicate judges the stored text on reading. A refused text is treated like a malformed
    // one: default, one warning, stored value kept.
    name.accepts = [](std::string_view s) { return s.size() <= 20; };
    store->SetString("PlayerData:name", std::string(10 * 1024 * 1024, 'x'));
    EXPECT_EQ(name.value(), "Player#1");
    EXPECT_EQ(log.Count("PlayerData:name", LogLevel::Warning), 1);
    EXPECT_EQ(store->GetString("PlayerData:name", "").size(), 10u * 1024 * 1024);
    // The store is changed directly below, so the value cached by the first read has to go first.
    name.ForgetCachedValue();
    store->SetString("PlayerData:name", "Kaidor");
    EXPECT_EQ(name.value(), "Kaidor");
}
