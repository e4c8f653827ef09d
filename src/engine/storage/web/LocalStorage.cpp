/*
 * Stores text in the page through a handful of extern "C" functions, with each key and text passed
 * as a pointer and a byte count. Strings that come back are handed with their size to
 * TakeJsString. OpenLocalStorage asks whether storage is available before it hands out a
 * LocalStorage, so callers must expect null.
 */
#include "engine/storage/web/LocalStorage.h"

#include "engine/core/web/JsString.h"

extern "C" {
int spinward_storage_available();
char* spinward_storage_get(const char* key, int keySize, int* outSize);
int spinward_storage_set(const char* key, int keySize, const char* text, int textSize);
void spinward_storage_remove(const char* key, int keySize);
char* spinward_storage_keys(int* outSize);
}

namespace engine::web {
namespace {

int Size(const std::string& s) {
    return static_cast<int>(s.size());
}

class LocalStorage : public TextStorage {
public:
    std::optional<std::string> Get(const std::string& key) override {
        int size = 0;
        char* text = spinward_storage_get(key.data(), Size(key), &size);
        // A null pointer alone means no value; a non-null result is passed on whatever its size.
        if (!text) return std::nullopt;
        return TakeJsString(text, size);
    }
    bool Set(const std::string& key, const std::string& text) override {
        return spinward_storage_set(key.data(), Size(key), text.data(), Size(text)) != 0;
    }
    void Remove(const std::string& key) override { spinward_storage_remove(key.data(), Size(key)); }
    std::vector<std::string> Keys() override {
        int size = 0;
        const std::string all = TakeJsString(spinward_storage_keys(&size), size);
        std::vector<std::string> keys;
        // A null character closes each name: "a\0b\0" gives "a", then "b". Text after the last
        // null is dropped.
        for (size_t at = 0, end; (end = all.find('\0', at)) != std::string::npos; at = end + 1)
            keys.push_back(all.substr(at, end - at));
        return keys;
    }
};

}  // namespace

std::unique_ptr<TextStorage> OpenLocalStorage() {
    if (!spinward_storage_available()) return nullptr;
    return std::make_unique<LocalStorage>();
}

}  // namespace engine::web
