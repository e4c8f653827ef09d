/*
 * Reads and writes whole files as plain text, Base64 text or CBOR, and generates C++ headers from
 * lists of names. Paths go through CheckPath, or through PathIn when the file name comes
 * separately, before the disk is touched; a refusal is logged and comes back as false or an empty
 * optional. The header's templates convert objects to and from text or JSON and leave the file
 * work to the functions here. No state is kept between calls, so they need no particular order.
 */
#include "game/save/FileManager.h"

#include <cstdio>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

namespace game {
namespace fs = std::filesystem;
using engine::Log;

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64: 'b' gives 27 and '0' gives 52. Padding '=' gives -1 like any other
// foreign character, so the decoder has to deal with it first.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// One '?' per character outside ASCII, so a two-byte letter does not turn into two marks.
std::string ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        // The lead byte tells the length of a UTF-8 sequence; a stray continuation byte counts as
        // a character of its own.
        size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        size_t taken = 1;
        // Takes only real continuation bytes, so a cut sequence does not swallow the text after
        // it: the bytes C3 41 become "?A".
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80)
            ++taken;
        out += '?';
        i += taken;
    }
    return out;
}

// Compares whole path parts, so "a/../b" is caught while a folder called "a..b" is not.
bool HasParentStep(const fs::path& path) {
    for (const fs::path& part : path)
        if (part == "..") return true;
    return false;
}

bool CheckPath(const std::string& path) {
    if (!path.empty() && !HasParentStep(path)) return true;
    Log::Error("Refused file path \"" + path + "\": it must name a place inside the game's folders");
    return false;
}

bool WriteWhole(const fs::path& path, std::string_view bytes) {
    std::string error;
    if (engine::WriteWholeFile(path, bytes, error)) return true;
    Log::Error("Could not write file \"" + path.string() + "\": " + error);
    return false;
}

// The text goes into a // comment of a generated header, where a line break would end the comment
// and turn the rest into code.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string CppString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The accepted names of data, in input order, each once.
std::vector<std::string> AcceptedNames(const std::vector<std::string>& data) {
    std::vector<std::string> accepted;
    // Holds accepted names only, so a repeat of one is refused, while a rejected name is judged by
    // its own form each time it appears.
    std::set<std::string> added;
    for (const std::string& name : data) {
        if (!FileManager::ValidateName(name, added.count(name) > 0)) continue;
        added.insert(name);
        accepted.push_back(name);
    }
    return accepted;
}

}  // namespace

bool FileManager::SaveFile(const std::string& path, std::string_view text, bool encrypt) {
    if (!CheckPath(path)) return false;
    return WriteWhole(path, encrypt ? EncryptString(text) : std::string(text));
}

std::optional<std::string> FileManager::ReadText(const std::string& path, bool decrypt) {
    if (!CheckPath(path)) return std::nullopt;
    std::error_code ec;
    // A missing file is no error and stays out of the log: LoadFile answers it with the default
    // value. Only a file that exists but cannot be read is logged.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::optional<std::string> text = engine::ReadTextFile(path);
    if (!text) {
        Log::Error("Could not read file \"" + path + "\"");
        return std::nullopt;
    }
    // Text that fails to decode arrives as "" and not as an empty optional, so LoadFile goes on to
    // parse it, or returns it when T is std::string.
    if (decrypt) return DecryptString(*text);
    return text;
}

void FileManager::LogUnreadable(const std::string& path) {
    Log::Error("File \"" + path + "\" does not hold the expected object; using the default");
}

std::string FileManager::EncryptString(std::string_view text) {
    const std::string bytes = ToAscii(text);
    std::string out;
    // Each started group of three bytes becomes four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        // The bytes fill a 24-bit block from the top, so missing ones leave zeros at the low end:
        // "A" gives 0x410000 and is written "QQ==".
        uint32_t block = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (n > 1) block |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (n > 2) block |= static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(block >> 18) & 63];
        out += kBase64[(block >> 12) & 63];
        out += n > 1 ? kBase64[(block >> 6) & 63] : '=';
        out += n > 2 ? kBase64[block & 63] : '=';
    }
    return out;
}

std::string FileManager::DecryptString(std::string_view text) {
    // White space between the groups is allowed, as line-wrapped Base64 has it.
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits += c;
    // Failure gives the same "" as empty input does; only the log line tells them apart.
    auto fail = [](const std::string& why) {
        Log::Error("Could not decrypt: " + why);
        return std::string();
    };
    if (digits.size() % 4 != 0) return fail("the length of the Base64 text is not a multiple of 4");
    std::string bytes;
    for (size_t i = 0; i < digits.size(); i += 4) {
        const bool last = i + 4 == digits.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = digits[i + k];
            // Padding is accepted only in the last two places of the last group. An '=' anywhere
            // else falls through to Base64Digit and is refused.
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            // Once a '=' has been seen, a digit may not follow it: "QQ=A" is refused.
            values[k] = padding > 0 ? -1 : Base64Digit(c);
            if (values[k] < 0) return fail(std::string("invalid Base64 character '") + c + "'");
        }
        // Four values of six bits make three bytes. "QUI=" has the values 16, 20, 8 and 0, so the
        // block is 0x414200; one '=' drops the last byte and leaves "AB".
        const uint32_t block =
            static_cast<uint32_t>(values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3]);
        bytes += static_cast<char>((block >> 16) & 0xFF);
        if (padding < 2) bytes += static_cast<char>((block >> 8) & 0xFF);
        if (padding < 1) bytes += static_cast<char>(block & 0xFF);
    }
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return bytes;
}

std::optional<fs::path> FileManager::PathIn(const std::string& folder, const std::string& fileName) {
    // Stricter than CheckPath: ".." is refused anywhere in the name, even in "a..b", and both
    // kinds of slash are refused on every platform.
    if (fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos || fileName.find("..") != std::string::npos) {
        Log::Error("Refused file name \"" + fileName +
                   "\": a name may not be empty, hold a path separator or \"..\"");
        return std::nullopt;
    }
    if (!CheckPath(folder)) return std::nullopt;
    return fs::path(folder) / fileName;
}

bool FileManager::DeleteFile(const std::string& path, const std::string& fileName) {
    const std::optional<fs::path> full = PathIn(path, fileName);
    if (!full) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        Log::Error("Could not create folder \"" + path + "\": " + ec.message());
        return false;
    }
    // Removing a file that is not there sets no error, so the result is true in that case too.
    fs::remove(*full, ec);
    if (ec) Log::Error("Could not delete file \"" + full->string() + "\": " + ec.message());
    return !ec;
}

bool FileManager::WriteBinary(const std::string& path, const std::string& fileName,
                              const engine::Json& json) {
    const std::optional<fs::path> full = PathIn(path, fileName);
    if (!full) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    const std::vector<uint8_t> bytes = engine::Json::to_cbor(json);
    // The view carries its length because CBOR may hold zero bytes, and it points into `bytes`,
    // which has to live until the write returns.
    return WriteWhole(*full, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<engine::Json> FileManager::ReadBinary(const std::string& path, const std::string& fileName) {
    const std::optional<fs::path> full = PathIn(path, fileName);
    if (!full) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*full, ec)) return std::nullopt;
    const std::optional<std::string> bytes = engine::ReadTextFile(full->string());
    if (!bytes) {
        Log::Error("Could not read file \"" + full->string() + "\"");
        return std::nullopt;
    }
    // The two flags demand that the whole input be one value and ask for a discarded value instead
    // of an exception when it is malformed.
    engine::Json json = engine::Json::from_cbor(*bytes, true, false);
    if (json.is_discarded()) {
        LogUnreadable(full->string());
        return std::nullopt;
    }
    return json;
}

bool FileManager::IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Keeps no record of names itself: the caller tracks repeats and passes the answer in inAdded, as
// AcceptedNames does with its set. The first failing test decides which message is logged.
bool FileManager::ValidateName(const std::string& n, bool inAdded) {
    if (n.empty()) {
        Log::Error("Empty clipName");
        return false;
    }
    if (inAdded) {
        Log::Error("clipName exists more than once? " + n);
        return false;
    }
    if (!IsAsciiLetter(n[0])) {
        Log::Error("clipName start character is invalid? " + n);
        return false;
    }
    return true;
}

bool FileManager::SaveAsEnumList(const std::string& enumName, const std::string& filePath,
                                 const std::vector<std::string>& data, const std::string& msg) {
    std::string text = "// " + OneLine(msg) + "\n#pragma once\n\nenum class " + enumName + " {\n";
    // The last name gets a comma too, which C++ allows in an enumeration, and with no accepted
    // names the braces are simply empty.
    for (const std::string& name : AcceptedNames(data)) text += "    " + name + ",\n";
    text += "};\n";
    return SaveFile(filePath, std::string_view(text), false);
}

bool FileManager::SaveAsStringConstsInClass(const std::string& className, const std::string& filePath,
                                            const std::vector<std::string>& data, const std::string& msg,
                                            bool addAllIdsList) {
    // Filtered once and used for both the constants and allIds, so the two agree and a rejection
    // is logged only once.
    const std::vector<std::string> names = AcceptedNames(data);
    std::string text = "// " + OneLine(msg) + "\n#pragma once\n\n";
    if (addAllIdsList) text += "#include <string>\n#include <vector>\n\n";
    text += "struct " + className + " {\n";
    for (const std::string& name : names)
        text += "    static constexpr const char* " + name + " = " + CppString(name) + ";\n";
    if (addAllIdsList) {
        // The leading "" lets each name bring its own comma, and puts the first name at index 1.
        text += "    static inline const std::vector<std::string> allIds = {\"\"";
        for (const std::string& name : names) text += ", " + CppString(name);
        text += "};\n";
    }
    text += "};\n";
    return SaveFile(filePath, std::string_view(text), false);
}

}  // namespace game
