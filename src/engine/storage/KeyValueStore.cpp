/*
 * Puts typed getters and setters on top of a backend's Read and Write, and holds the store the
 * whole process currently uses. Getters go through ReadTyped, which turns an absent or wrongly
 * typed entry into null so that the default is returned; setters wrap the value with its type and
 * hand it to Write.
 */
#include "engine/storage/KeyValueStore.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

namespace engine {

// Stores save these names with their entries and read them back through StoreTypeFromName, so the
// two must agree. Renaming one would make existing entries of that type unreadable.
const char* StoreTypeName(StoreType type) {
    switch (type) {
        case StoreType::Int:
            return "int";
        case StoreType::Float:
            return "float";
        case StoreType::String:
            return "string";
    }
    return "?";
}

std::optional<StoreType> StoreTypeFromName(std::string_view name) {
    if (name == "int") return StoreType::Int;
    if (name == "float") return StoreType::Float;
    if (name == "string") return StoreType::String;
    return std::nullopt;
}

StoreValue StoreValue::Int(int32_t v) {
    StoreValue s;
    s.type = StoreType::Int;
    s.intValue = v;
    return s;
}
StoreValue StoreValue::Float(float v) {
    StoreValue s;
    s.type = StoreType::Float;
    s.floatValue = v;
    return s;
}
StoreValue StoreValue::String(std::string v) {
    StoreValue s;
    s.type = StoreType::String;
    s.stringValue = std::move(v);
    return s;
}

std::string StoreValue::Text() const {
    // The longest int, -2147483648, needs 12 bytes with its terminator.
    char buffer[32];
    switch (type) {
        case StoreType::Int:
            std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(intValue));
            return buffer;
        case StoreType::Float:
            std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(floatValue));
            return buffer;
        case StoreType::String:
            return stringValue;
    }
    return {};
}

// The caller owns slot because the returned pointer points into it, and is good only while slot
// lives and is unchanged.
const StoreValue* KeyValueStore::ReadTyped(std::string_view key, StoreType type,
                                           std::optional<StoreValue>& slot) {
    slot = Read(key);
    if (!slot) return nullptr;
    // Numbers are not converted either: an entry written by SetInt gives GetFloat its default.
    if (slot->type != type) {
        Log::Warning("Save entry \"" + std::string(key) + "\" holds " + StoreTypeName(slot->type) + ", not " +
                     StoreTypeName(type) + "; reading the default");
        return nullptr;
    }
    return &*slot;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) {
    std::optional<StoreValue> slot;
    const StoreValue* v = ReadTyped(key, StoreType::Int, slot);
    return v ? v->intValue : defaultValue;
}
float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    std::optional<StoreValue> slot;
    const StoreValue* v = ReadTyped(key, StoreType::Float, slot);
    return v ? v->floatValue : defaultValue;
}
std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<StoreValue> slot;
    const StoreValue* v = ReadTyped(key, StoreType::String, slot);
    return v ? v->stringValue : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
    Write(key, StoreValue::Int(value));
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Write(key, StoreValue::Float(value));
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, StoreValue::String(std::string(value)));
}

namespace {
std::shared_ptr<KeyValueStore>& CurrentSlot() {
    // Created on first use, so code that runs during static initialisation can already ask for the
    // store.
    static std::shared_ptr<KeyValueStore> current = std::make_shared<MemoryStore>();
    return current;
}
}  // namespace

// The reference doesn't keep the store alive: SetCurrent may destroy it. Code that must hold on to
// a store across a replacement takes CurrentShared instead.
KeyValueStore& Storage::Current() {
    return *CurrentSlot();
}
std::shared_ptr<KeyValueStore> Storage::CurrentShared() {
    return CurrentSlot();
}
void Storage::SetCurrent(std::shared_ptr<KeyValueStore> store) {
    // The old store is released here, and destroyed if no one else shares it, before the listener
    // runs. A listener that calls Current therefore gets the new store.
    CurrentSlot() = store ? std::move(store) : std::make_shared<MemoryStore>();
    if (onReplaced) onReplaced();
}

}  // namespace engine
