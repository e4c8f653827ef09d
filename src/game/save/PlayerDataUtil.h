#pragma once
// Typed access to the current store under the save's key prefix. Every key given here is an
// entry id: "playerRank" is stored as "PlayerData:playerRank".
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/save/SaveJson.h"

namespace game {

class PlayerDataUtil {
public:
    static constexpr std::string_view kKeyPrefix = "PlayerData:";
    static std::string Key(std::string_view id) { return std::string(kKeyPrefix).append(id); }

    // Only a stored 1 is true: any other integer reads false.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);

    // The entry as JSON of W. Stored text that is not JSON of W's shape reads as the default and
    // logs one warning; the text stays stored until the entry is next written.
    template <typename W>
    static W GetObject(std::string_view key, const W& defaultValue) {
        const std::string text = GetString(key, ToSaveJson(defaultValue));
        W result{};
        if (FromSaveJson(text, result)) return result;
        WarnMalformed(key, "is not JSON of the expected shape");
        return defaultValue;
    }
    template <typename W>
    static void SetObject(std::string_view key, const W& value) {
        SetString(key, ToSaveJson(value));
    }

    static void WarnMalformed(std::string_view key, std::string_view what);
    // One warning for a stored number read as `held` because `stored` lies beyond its bounds.
    static void WarnOutOfRange(std::string_view key, std::string_view stored, std::string_view held);
};

}  // namespace game
