/*
 * Implements the registry behind the typed save entries and the reads that check what the store
 * returns. Constructing an entry adds its address to one shared list, and replacing the store
 * walks that list to drop the cached values. The GetValue overrides run from value() while nothing
 * is cached, so a bad stored value warns once per fetch, not on each read.
 */
#include "game/save/PersistentData.h"

#include <algorithm>
#include <charconv>

#include "engine/storage/KeyValueStore.h"

namespace game {
namespace {
// Never destroyed: static entries unregister during exit, after other statics may be gone.
std::vector<PersistentDataBase*>& Registry() {
    // Built on the first call, so static entries of other source files can register whatever order
    // they are initialised in.
    static auto* registry = new std::vector<PersistentDataBase*>();
    return *registry;
}
}  // namespace

PersistentDataBase::PersistentDataBase(std::string id) : dataId(std::move(id)) {
    Registry().push_back(this);
    engine::Storage::onReplaced = &PersistentDataBase::ForgetAllCachedValues;
}

PersistentDataBase::~PersistentDataBase() {
    auto& registry = Registry();
    // Closes the gap without reordering, which keeps All() in creation order.
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

const std::vector<PersistentDataBase*>& PersistentDataBase::All() {
    return Registry();
}

void PersistentDataBase::ForgetAllCachedValues() {
    for (PersistentDataBase* entry : Registry()) entry->ForgetCachedValue();
}

TimeData::TimeData(std::string id, DateTime defaultTime, DateTimeCallback onChanged)
    : PersistentData(std::move(id), defaultTime.ticks) {
    // An empty callback must not be wrapped: the wrapper would count as set, and the next write
    // would call an empty std::function, which throws.
    if (onChanged)
        onValueChanged = [callback = std::move(onChanged)](const int64_t& ticks) { callback({ticks}); };
}

DateTime TimeData::time() {
    return {value()};
}
TimeSpan TimeData::timeSince() {
    return DateTime::Now() - time();
}
TimeSpan TimeData::timeLeftTo24H() {
    return (time() + std::chrono::hours(24)) - DateTime::Now();
}

std::string StringData::GetValue() {
    std::string stored = PlayerDataUtil::GetString(dataId, defaultValue);
    if (!accepts || accepts(stored)) return stored;
    PlayerDataUtil::WarnMalformed(dataId, "is not a text the game shows");
    return defaultValue;
}

int32_t IntData::GetValue() {
    const int32_t stored = PlayerDataUtil::GetInt(dataId, defaultValue);
    // With bounds {0, 2}, a stored 7 is held as 2.
    const int32_t held = bounds.Clamp(stored);
    if (held != stored)
        PlayerDataUtil::WarnOutOfRange(dataId, std::to_string(stored), std::to_string(held));
    return held;
}

int64_t TimeData::GetValue() {
    const std::string text = PlayerDataUtil::GetString(dataId, std::to_string(defaultValue));
    int64_t ticks = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // from_chars stops at the first character that does not fit, so "12ab" gives 12 with end
    // before the "a"; only the end check refuses it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        PlayerDataUtil::WarnMalformed(dataId, "is not a whole number of ticks");
        return defaultValue;
    }
    // Beyond the calendar (up to 9999-12-31 23:59:59.9999999), the time left or passed would overflow.
    constexpr int64_t kLastTick = 3'155'378'975'999'999'999;
    if (ticks < 0 || ticks > kLastTick) {
        PlayerDataUtil::WarnMalformed(dataId, "is not a time of the calendar");
        return defaultValue;
    }
    return ticks;
}

void TimeData::SetValue(const int64_t& v) {
    // Text, because the store's integers are passed as 32 bits and ticks need 64.
    PlayerDataUtil::SetString(dataId, std::to_string(v));
}

}  // namespace game
