#pragma once
// Files beside the key-value store: objects as JSON text (optionally Base64-armoured), objects in
// a binary form, deletion, and the generators of the sound and music name sources. Nothing here
// runs during normal play. Paths come from the game's own folders; a file name holding a path
// separator or "..", or a path with a ".." part, is refused with a log line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "game/save/SaveJson.h"

namespace game {

class FileManager {
public:
    // The text is written as it is; armoured when encrypt is set. The file is created or
    // replaced as a whole: a reader never sees half a file.
    static bool SaveFile(const std::string& path, std::string_view text, bool encrypt);
    template <typename T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static bool SaveFile(const std::string& path,
                                                                                      const T& obj,
                                                                                      bool encrypt) {
        return SaveFile(path, std::string_view(ToSaveJson(obj)), encrypt);
    }

    // The file's object, or the default T when the file is missing (or, logged, unreadable).
    // A std::string is the file's text itself.
    template <typename T>
    static T LoadFile(const std::string& path, bool decrypt) {
        std::optional<std::string> text = ReadText(path, decrypt);
        if (!text) return T{};
        if constexpr (std::is_same_v<T, std::string>) {
            return *text;
        } else {
            T result{};
            if (FromSaveJson(*text, result)) return result;
            LogUnreadable(path);
            return T{};
        }
    }

    // Base64 of the text's ASCII bytes (a character outside ASCII becomes '?'). No key, no cipher.
    static std::string EncryptString(std::string_view text);
    // The reverse. Text that is not Base64 logs "Could not decrypt: ..." and gives "".
    static std::string DecryptString(std::string_view text);

    // Creates the folder when missing; deletes the file when present.
    static bool DeleteFile(const std::string& path, const std::string& fileName);

    // Writes the object in a self-describing binary form (CBOR of its JSON form), replacing the file.
    template <typename T>
    static bool CreateFileBinary(const std::string& path, const std::string& fileName, const T& dataToWrite) {
        return WriteBinary(path, fileName, JsonCodec<T>::Write(dataToWrite));
    }
    // True with t read back when the file holds such an object; otherwise t = T{} and false.
    template <typename T>
    static bool LoadFileBinary(const std::string& path, const std::string& fileName, T& t) {
        t = T{};
        std::optional<engine::Json> json = ReadBinary(path, fileName);
        if (!json) return false;
        T result{};
        if (!JsonCodec<T>::Read(*json, result)) {
            LogUnreadable(path + "/" + fileName);
            return false;
        }
        t = std::move(result);
        return true;
    }

    // Filters the generators' input: a name must be new (inAdded false), not empty and start
    // with an ASCII letter. Rejections are logged.
    static bool ValidateName(const std::string& n, bool inAdded);
    static bool IsAsciiLetter(char c);

    // A header with an enumeration of the accepted names, in input order.
    static bool SaveAsEnumList(const std::string& enumName, const std::string& filePath,
                               const std::vector<std::string>& data, const std::string& msg);
    // A header with a struct of string constants named like their values; with addAllIdsList
    // also allIds: "" and then every accepted name.
    static bool SaveAsStringConstsInClass(const std::string& className, const std::string& filePath,
                                          const std::vector<std::string>& data, const std::string& msg,
                                          bool addAllIdsList);

    // folder/fileName, or empty (logged) when the name could leave the folder.
    static std::optional<std::filesystem::path> PathIn(const std::string& folder,
                                                       const std::string& fileName);

private:
    static std::optional<std::string> ReadText(const std::string& path, bool decrypt);
    static bool WriteBinary(const std::string& path, const std::string& fileName, const engine::Json& json);
    static std::optional<engine::Json> ReadBinary(const std::string& path, const std::string& fileName);
    static void LogUnreadable(const std::string& path);
};

}  // namespace game
