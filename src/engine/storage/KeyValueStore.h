#pragma once
// The persistent key-value store: string keys holding a 32-bit int, a 32-bit float or a string.
// Every entry remembers its type, so a read of the wrong type is answered by the default (and a
// log line) instead of a reinterpretation of someone else's bytes. Reads never write.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StoreType { Int, Float, String };

// "int", "float" or "string": the names used in dumps and in the SQLite type column.
const char* StoreTypeName(StoreType type);
std::optional<StoreType> StoreTypeFromName(std::string_view name);

struct StoreValue {
    StoreType type = StoreType::Int;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    static StoreValue Int(int32_t v);
    static StoreValue Float(float v);
    static StoreValue String(std::string v);
    // The value as one line of text: ints in decimal, floats by "%.7g", strings as they are.
    std::string Text() const;
};

struct StoreEntry {
    std::string key;
    StoreValue value;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Typed access. An absent key, or an entry of another type, gives the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    std::string GetString(std::string_view key, std::string_view defaultValue);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write permanent. Backends whose writes are durable on return may do little.
    virtual void Flush() = 0;
    // Every entry, sorted by key (byte order).
    virtual std::vector<StoreEntry> Entries() = 0;
    // A short name for messages: the file path, or "memory".
    virtual std::string Describe() const = 0;

protected:
    virtual std::optional<StoreValue> Read(std::string_view key) = 0;
    virtual void Write(std::string_view key, const StoreValue& value) = 0;

private:
    const StoreValue* ReadTyped(std::string_view key, StoreType type, std::optional<StoreValue>& slot);
};

// The store the game reads and writes. The front end sets it at start-up; until then (and in
// tests that set nothing) it is a fresh memory store.
class Storage {
public:
    static KeyValueStore& Current();
    static std::shared_ptr<KeyValueStore> CurrentShared();
    // A null store puts a fresh memory store in its place. Then tells the one listener (the
    // game's cached entries), so nothing answers from the replaced store's values.
    static void SetCurrent(std::shared_ptr<KeyValueStore> store);
    static inline void (*onReplaced)() = nullptr;
};

}  // namespace engine
