/*
 * Keeps each entry as a text tagged with its type, in the browser's storage while storage_ is set
 * and in memory_ after that. Values pass through Encode on the way in and Decode on the way out,
 * while Text and Texts hide which place is in use. The change to memory goes one way: GoToMemory
 * drops storage_ and nothing sets it again.
 */
#include "engine/storage/BrowserStore.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Stored(std::string_view key) {
    return BrowserStore::kPrefix + std::string(key);
}

}  // namespace

BrowserStore::BrowserStore(std::unique_ptr<TextStorage> storage) : storage_(std::move(storage)) {
    // There is nothing to copy in this case. onRefused is called from inside the constructor, so a
    // listener has to be set before the store is made.
    if (!storage_) GoToMemory("this browser has no storage for the page");
}

std::string BrowserStore::Encode(const StoreValue& value) {
    std::string text = std::string(StoreTypeName(value.type)) + ":";
    // Text() keeps seven digits, too few for a float to survive: 16777216 would become
    // "1.677722e+07" and read back as 16777220.
    if (value.type != StoreType::Float) return text + value.Text();
    // Nine digits give back every float exactly.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value.floatValue));
    return text + buffer;
}

std::optional<StoreValue> BrowserStore::Decode(std::string_view text) {
    // Only the first colon separates, so "string:a:b" gives the string "a:b".
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<StoreType> type = StoreTypeFromName(text.substr(0, colon));
    const std::string_view body = text.substr(colon + 1);
    if (!type) return std::nullopt;
    // Strings leave before the check for an empty body: "string:" is a valid empty string, while
    // "int:" is damaged.
    if (*type == StoreType::String) return StoreValue::String(std::string(body));
    if (body.empty()) return std::nullopt;
    if (*type == StoreType::Int) {
        int32_t v = 0;
        const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
        // The number must fill the whole body and fit 32 bits; "12x" and "2147483648" are both
        // refused.
        if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
        return StoreValue::Int(v);
    }
    // No floating-point from_chars in every standard library the game builds with.
    const std::string copy(body);
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    // An empty body would pass this test, since strtof stops where it began; the check above has
    // already refused it.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return StoreValue::Float(v);
}

std::optional<std::string> BrowserStore::Text(std::string_view key) {
    if (storage_) return storage_->Get(Stored(key));
    const auto it = memory_.find(key);
    if (it == memory_.end()) return std::nullopt;
    return it->second;
}

std::optional<StoreValue> BrowserStore::Parse(std::string_view key, const std::string& text) const {
    std::optional<StoreValue> value = Decode(text);
    if (!value)
        Log::Warning("Save entry \"" + std::string(key) + "\" in " + Describe() +
                     " is damaged; reading the default");
    return value;
}

std::optional<StoreValue> BrowserStore::Read(std::string_view key) {
    const std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    return Parse(key, *text);
}

void BrowserStore::Write(std::string_view key, const StoreValue& value) {
    const std::string text = Encode(value);
    if (storage_ && storage_->Set(Stored(key), text)) return;
    // Must come before the new text is stored, because GoToMemory replaces the whole of memory_
    // and would wipe it out.
    if (storage_) GoToMemory("the browser refused to keep entry \"" + std::string(key) + "\"");
    memory_[std::string(key)] = text;
}

bool BrowserStore::HasKey(std::string_view key) {
    return Text(key).has_value();
}

std::map<std::string, std::string, std::less<>> BrowserStore::Texts() {
    if (!storage_) return memory_;
    // Other pages of the same site keep their own keys beside ours.
    const std::string prefix = kPrefix;
    std::map<std::string, std::string, std::less<>> texts;
    for (const std::string& k : storage_->Keys()) {
        if (k.compare(0, prefix.size(), prefix) != 0) continue;
        if (std::optional<std::string> text = storage_->Get(k)) texts[k.substr(prefix.size())] = *text;
    }
    return texts;
}

void BrowserStore::DeleteAll() {
    if (storage_)
        for (const auto& entry : Texts()) storage_->Remove(Stored(entry.first));
    memory_.clear();
}

std::vector<StoreEntry> BrowserStore::Entries() {
    std::vector<StoreEntry> result;
    for (const auto& [key, text] : Texts())
        if (std::optional<StoreValue> value = Parse(key, text)) result.push_back({key, *value});
    return result;
}

std::string BrowserStore::Describe() const {
    return storage_ ? std::string("browser storage \"") + kPrefix + "\"" : "memory";
}

void BrowserStore::GoToMemory(const std::string& why) {
    // Copy first, then drop: with storage_ already gone, Texts would return memory_ and the saved
    // entries would be lost to this run.
    memory_ = Texts();
    storage_.reset();
    Log::Error("Cannot use the browser's storage: " + why + ". This run keeps its progress in memory only.");
    if (onRefused) onRefused();
}

}  // namespace engine
