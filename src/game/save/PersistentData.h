#pragma once
// Typed, cached wrappers of one store entry each. An entry reads the store on its first read and
// keeps the value for the rest of the run; every write goes straight to the store and then calls
// the change callback. Building an entry touches no store, so entries can be static.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/save/DateTime.h"
#include "game/save/PlayerDataUtil.h"

namespace game {

class PersistentDataBase {
public:
    explicit PersistentDataBase(std::string id);
    virtual ~PersistentDataBase();
    PersistentDataBase(const PersistentDataBase&) = delete;
    PersistentDataBase& operator=(const PersistentDataBase&) = delete;

    // The store key: "PlayerData:" + dataId.
    std::string Key() const { return PlayerDataUtil::Key(dataId); }
    // The next read goes to the store again.
    void ForgetCachedValue() { hasValue = false; }

    // Every entry alive, in creation order.
    static const std::vector<PersistentDataBase*>& All();
    // Called when the current store is replaced, so no entry answers from another store's cache.
    static void ForgetAllCachedValues();

    std::string dataId;
    bool hasValue = false;
};

template <typename T>
class PersistentData : public PersistentDataBase {
public:
    using Callback = std::function<void(const T&)>;

    PersistentData(std::string id, T defaultValue_, Callback onValueChanged_ = {})
        : PersistentDataBase(std::move(id)),
          onValueChanged(std::move(onValueChanged_)),
          defaultValue(std::move(defaultValue_)) {}

    virtual const T& value() {
        if (!hasValue) {
            _value = GetValue();
            hasValue = true;
        }
        return _value;
    }
    // Writes at once and calls the callback, even when the value is unchanged. It leaves hasValue
    // as it is: an entry written before it was read fetches the (equal) stored value on its next read.
    virtual void value(T newValue) {
        _value = std::move(newValue);
        SetValue(_value);
        if (onValueChanged) onValueChanged(_value);
    }

    // Answers `v` from now on without writing it: a reading fallback that leaves the stored text
    // as it is until the entry is next written.
    void Hold(T v) {
        _value = std::move(v);
        hasValue = true;
    }

    Callback onValueChanged;
    T defaultValue;

protected:
    virtual T GetValue() = 0;
    virtual void SetValue(const T& v) = 0;

    T _value{};
};

class BoolData : public PersistentData<bool> {
public:
    using PersistentData::PersistentData;

protected:
    bool GetValue() override { return PlayerDataUtil::GetBool(dataId, defaultValue); }
    void SetValue(const bool& v) override { PlayerDataUtil::SetBool(dataId, v); }
};

// The whole numbers an IntData holds; the game never writes beyond them.
struct IntBounds {
    int32_t min = INT32_MIN;
    int32_t max = INT32_MAX;

    int32_t Clamp(int64_t v) const { return static_cast<int32_t>(v < min ? min : v > max ? max : v); }
};

// A stored number outside its bounds reads as the nearest bound, with one warning; the stored
// text stays until the entry is written. Add saturates at the bounds.
class IntData : public PersistentData<int32_t> {
public:
    IntData(std::string id, int32_t defaultValue_, Callback onValueChanged_ = {}, IntBounds bounds_ = {})
        : PersistentData(std::move(id), defaultValue_, std::move(onValueChanged_)), bounds(bounds_) {}

    // Writes value() + delta, held within the bounds (no overflow for any delta).
    void Add(int64_t delta) { value(bounds.Clamp(static_cast<int64_t>(value()) + delta)); }

    IntBounds bounds;

protected:
    int32_t GetValue() override;
    void SetValue(const int32_t& v) override { PlayerDataUtil::SetInt(dataId, v); }
};

class FloatData : public PersistentData<float> {
public:
    using PersistentData::PersistentData;

protected:
    float GetValue() override { return PlayerDataUtil::GetFloat(dataId, defaultValue); }
    void SetValue(const float& v) override { PlayerDataUtil::SetFloat(dataId, v); }
};

class StringData : public PersistentData<std::string> {
public:
    using PersistentData::PersistentData;

    // When set, a stored text it refuses reads as the default, with one warning; the stored text
    // stays until the entry is written.
    std::function<bool(std::string_view)> accepts;

protected:
    std::string GetValue() override;
    void SetValue(const std::string& v) override { PlayerDataUtil::SetString(dataId, v); }
};

// Ticks stored as decimal text. Text that is not a whole decimal number reads as the default.
class TimeData : public PersistentData<int64_t> {
public:
    using DateTimeCallback = std::function<void(DateTime)>;

    TimeData(std::string id, DateTime defaultTime, DateTimeCallback onChanged = {});

    DateTime time();
    void time(DateTime t) { value(t.ticks); }
    // Now minus the stored time.
    TimeSpan timeSince();
    // The stored time plus 24 hours, minus now; negative once the day is over.
    TimeSpan timeLeftTo24H();

protected:
    int64_t GetValue() override;
    void SetValue(const int64_t& v) override;
};

// A list stored as {"list":[...]}. Owners change a copy and assign it back; only the assignment
// persists and calls the callback.
template <typename T>
class ListData : public PersistentData<std::vector<T>> {
public:
    using Base = PersistentData<std::vector<T>>;
    using Base::Base;

    struct DataList {
        std::vector<T> list;
        static constexpr auto Fields() { return std::make_tuple(JsonField("list", &DataList::list)); }
    };

protected:
    std::vector<T> GetValue() override {
        return PlayerDataUtil::GetObject(this->dataId, DataList{this->defaultValue}).list;
    }
    void SetValue(const std::vector<T>& v) override { PlayerDataUtil::SetObject(this->dataId, DataList{v}); }
};

class IntListData : public ListData<int32_t> {
public:
    using ListData::ListData;
};

class StringListData : public ListData<std::string> {
public:
    using ListData::ListData;
};

}  // namespace game
