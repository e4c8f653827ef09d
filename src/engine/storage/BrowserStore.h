#pragma once
// The save of the browser build: typed entries kept as texts ("int:3", "float:0.5", "string:…") in
// a browser's string storage under a key prefix. Writes go through at once, so a closed tab loses
// nothing that was set. Reads go to the storage too (another tab's writes are seen), and never
// write: an entry whose text is damaged reads as the default and keeps its text.
// When the browser refuses a write (quota, private mode) or has no storage at all, the refusal is
// logged once, the store carries on with every entry in memory, and onRefused is called once.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// A browser's string-keyed storage (localStorage on the page, a map in tests).
class TextStorage {
public:
    virtual ~TextStorage() = default;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // False when the browser refused it.
    virtual bool Set(const std::string& key, const std::string& text) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() = 0;
};

class BrowserStore : public KeyValueStore {
public:
    static constexpr const char* kPrefix = "spinward:";

    // A null storage (none in this browser) starts the store in memory, as a refusal does.
    explicit BrowserStore(std::unique_ptr<TextStorage> storage);

    // The entry's text as stored and the value it holds; empty when the text is damaged.
    static std::string Encode(const StoreValue& value);
    static std::optional<StoreValue> Decode(std::string_view text);

    bool InMemoryOnly() const { return !storage_; }

    bool HasKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override {}
    std::vector<StoreEntry> Entries() override;
    std::string Describe() const override;

    // Told once, when the store has gone over to memory; the page says so on the screen.
    static inline void (*onRefused)() = nullptr;

protected:
    std::optional<StoreValue> Read(std::string_view key) override;
    void Write(std::string_view key, const StoreValue& value) override;

private:
    std::optional<std::string> Text(std::string_view key);
    // Every entry's text by key (without the prefix), sorted by key.
    std::map<std::string, std::string, std::less<>> Texts();
    std::optional<StoreValue> Parse(std::string_view key, const std::string& text) const;
    // Copies every entry into memory and drops the storage.
    void GoToMemory(const std::string& why);

    std::unique_ptr<TextStorage> storage_;
    std::map<std::string, std::string, std::less<>> memory_;  // key without prefix → text
};

}  // namespace engine
