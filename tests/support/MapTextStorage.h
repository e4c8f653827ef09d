#pragma once
// A browser's string storage for tests of the browser store: a map the test can look into, that
// refuses every write once `refuse` is set (a full store, a private mode).
#include <map>
#include <memory>
#include <string>

#include "engine/storage/BrowserStore.h"

namespace testing_support {

struct MapTextStorage : engine::TextStorage {
    std::map<std::string, std::string> texts;
    bool refuse = false;
    int writes = 0;

    std::optional<std::string> Get(const std::string& key) override {
        const auto it = texts.find(key);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const std::string& key, const std::string& text) override {
        if (refuse) return false;
        ++writes;
        texts[key] = text;
        return true;
    }
    void Remove(const std::string& key) override { texts.erase(key); }
    std::vector<std::string> Keys() override {
        std::vector<std::string> keys;
        for (const auto& entry : texts) keys.push_back(entry.first);
        return keys;
    }
};

}  // namespace testing_support
