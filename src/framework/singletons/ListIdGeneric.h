#pragma once
// A by-name reference from content to an item: `name` is the key, `value()` the item. The base
// answers the value stored with it; catalogue references override value() to resolve `name`
// (FindByName is the exact, case-sensitive search they share).
//
// In content a reference is written as its name ("Archers") or as {"name": "Archers"}.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetReader.h"

namespace framework {

template <typename T>
class ListIdGeneric {
public:
    std::string name;

    ListIdGeneric() = default;
    explicit ListIdGeneric(std::string name_) : name(std::move(name_)) {}
    virtual ~ListIdGeneric() = default;
    ListIdGeneric(const ListIdGeneric&) = default;
    ListIdGeneric& operator=(const ListIdGeneric&) = default;

    // Null when nothing is referenced; never an error.
    virtual T* value() const { return storedValue_; }
    void SetStoredValue(T* item) { storedValue_ = item; }

    void Read(engine::AssetReader& r) {
        if (r.Node().is_string())
            r.Read(name);
        else
            r.Field("name", name);
    }

    // First item whose `name` equals `key` exactly; null when none does.
    template <typename Item>
    static Item* FindByName(const std::vector<Item*>& items, std::string_view key) {
        for (Item* item : items)
            if (item && item->name == key) return item;
        return nullptr;
    }

private:
    T* storedValue_ = nullptr;
};

}  // namespace framework
