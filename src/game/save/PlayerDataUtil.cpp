/*
 * Forwards typed reads and writes to whichever store is current at the time of the call, adding
 * the key prefix on the way. No store is kept here, so a replaced store takes effect with the next
 * call. The two warnings only log; choosing the value to use instead is left to the callers.
 */
#include "game/save/PlayerDataUtil.h"

namespace game {

using engine::Storage;

bool PlayerDataUtil::GetBool(std::string_view key, bool defaultValue) {
    // The default goes in as 1 or 0, so it passes the same test as a stored number.
    return Storage::Current().GetInt(Key(key), defaultValue ? 1 : 0) == 1;
}
void PlayerDataUtil::SetBool(std::string_view key, bool value) {
    Storage::Current().SetInt(Key(key), value ? 1 : 0);
}

int32_t PlayerDataUtil::GetInt(std::string_view key, int32_t defaultValue) {
    return Storage::Current().GetInt(Key(key), defaultValue);
}
void PlayerDataUtil::SetInt(std::string_view key, int32_t value) {
    Storage::Current().SetInt(Key(key), value);
}

float PlayerDataUtil::GetFloat(std::string_view key, float defaultValue) {
    return Storage::Current().GetFloat(Key(key), defaultValue);
}
void PlayerDataUtil::SetFloat(std::string_view key, float value) {
    Storage::Current().SetFloat(Key(key), value);
}

std::string PlayerDataUtil::GetString(std::string_view key, std::string_view defaultValue) {
    return Storage::Current().GetString(Key(key), defaultValue);
}
void PlayerDataUtil::SetString(std::string_view key, std::string_view value) {
    Storage::Current().SetString(Key(key), value);
}

void PlayerDataUtil::WarnOutOfRange(std::string_view key, std::string_view stored, std::string_view held) {
    engine::Log::Warning("Save entry \"" + Key(key) + "\" holds " + std::string(stored) +
                         ", beyond what the game uses; reading " + std::string(held) +
                         " and keeping the stored text until the entry is written");
}

void PlayerDataUtil::WarnMalformed(std::string_view key, std::string_view what) {
    // `what` continues the sentence after the quoted key, so it has to start with a verb, as in
    // "is not a time of the calendar".
    engine::Log::Warning("Save entry \"" + Key(key) + "\" " + std::string(what) +
                         "; reading the default and keeping the stored text until the entry is written");
}

}  // namespace game
