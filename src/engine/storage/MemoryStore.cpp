/*
 * Holds typed values directly in a map sorted by key, with no text encoding in between. Entries
 * takes its order from that map, and reads hand out copies.
 */
#include "engine/storage/MemoryStore.h"

namespace engine {

bool MemoryStore::HasKey(std::string_view key) {
    return entries_.find(key) != entries_.end();
}

void MemoryStore::DeleteAll() {
    entries_.clear();
}

std::vector<StoreEntry> MemoryStore::Entries() {
    std::vector<StoreEntry> result;
    result.reserve(entries_.size());
    for (const auto& [key, value] : entries_) result.push_back({key, value});
    return result;
}

std::optional<StoreValue> MemoryStore::Read(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::Write(std::string_view key, const StoreValue& value) {
    // The map's transparent comparison looks up a string_view as it is; a key string is built only
    // for a new entry.
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second = value;
    } else {
        entries_.emplace(std::string(key), value);
    }
}

}  // namespace engine
