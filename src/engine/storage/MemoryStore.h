#pragma once
// A store that lives as long as the process: tests, and the fallback when the save file cannot
// be used.
#include <map>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class MemoryStore : public KeyValueStore {
public:
    bool HasKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override {}
    std::vector<StoreEntry> Entries() override;
    std::string Describe() const override { return "memory"; }

protected:
    std::optional<StoreValue> Read(std::string_view key) override;
    void Write(std::string_view key, const StoreValue& value) override;

private:
    std::map<std::string, StoreValue, std::less<>> entries_;
};

}  // namespace engine
