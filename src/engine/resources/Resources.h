#pragma once
// Data assets by resource path: "<data folder>/<path>.json", read once and kept for the whole
// run (pointers stay valid; nothing is unloaded). A type T is readable when it has a member
// `void Read(engine::AssetReader&)`; types derived from engine::Asset get their `name` from
// the file name. A malformed file logs one error naming the file and the field and loads as
// nullptr; a missing file loads as nullptr without a log line (the caller knows what it wanted).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Json.h"
#include "engine/resources/Asset.h"
#include "engine/resources/AssetReader.h"

namespace engine {

class Resources {
public:
    // The content folder. Default: "data" beside the running executable.
    static const std::filesystem::path& DataFolder();
    // Loads after this read from `folder`; what was loaded before stays loaded.
    static void SetDataFolder(const std::filesystem::path& folder);

    template <class T>
    static T* Load(std::string_view path) {
        if (!ValidPath(path)) return nullptr;
        const std::filesystem::path file = FileOf(path);
        const std::string key = std::string(typeid(T).name()) + '\n' + file.string();
        if (auto it = Cache().find(key); it != Cache().end()) return static_cast<T*>(it->second.get());
        std::optional<Json> json;
        if (!ReadJson(file, path, json)) return nullptr;
        auto asset = std::make_shared<T>();
        if constexpr (std::is_base_of_v<Asset, T>) asset->name = file.stem().string();
        AssetReader reader(*json, DisplayName(path));
        ReadValue(reader, *asset);
        if (!reader.Ok()) {
            Report(reader.Error());
            return nullptr;
        }
        T* raw = asset.get();
        Cache().emplace(key, std::move(asset));
        return raw;
    }

    // Every "*.json" directly in `<data>/<folder>/`, sorted by file name; malformed ones are
    // reported and left out.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> assets;
        for (const std::string& path : ListFolder(folder)) {
            if (T* asset = Load<T>(path)) assets.push_back(asset);
        }
        return assets;
    }

    // Resource paths ("Cards/Archers") of the JSON files in a folder, sorted by file name.
    static std::vector<std::string> ListFolder(std::string_view folder);
    static bool Exists(std::string_view path);

    // Every load fault since start (or the last ClearErrors), in order; start-up checks read it.
    static const std::vector<std::string>& Errors();
    static void ClearErrors();

    // The text that names a resource in errors: "Cards/Archers.json".
    static std::string DisplayName(std::string_view path);

private:
    // Relative, without "." or ".." parts: a path taken from content cannot leave the folder.
    static bool ValidPath(std::string_view path);
    static std::filesystem::path FileOf(std::string_view path);
    static bool ReadJson(const std::filesystem::path& file, std::string_view path, std::optional<Json>& out);
    static void Report(const std::string& error);
    static std::map<std::string, std::shared_ptr<void>>& Cache();
};

}  // namespace engine
