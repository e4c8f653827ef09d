/*
 * Runs the command line's save dump and save wipe. RunSaveCommand checks the arguments and finds
 * the save folder, then hands over to Dump or Wipe. A dump opens the save read-only, unless this
 * process already holds it, and prints it as escaped lines or as one JSON list. A wipe asks first,
 * then makes the save the current store just long enough for PPrefsHelper to clear it, and puts
 * the previous store and folder back.
 */
#include "game/save/SaveCommand.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/core/Json.h"
#include "engine/storage/SqliteStore.h"
#include "game/save/PPrefsHelper.h"
#include "game/save/SaveLocation.h"

namespace game {
namespace {

constexpr const char* kUsage = "usage: spinward [--save-dir DIR] save dump [--json] | save wipe [--yes]\n";

// Length of the valid UTF-8 sequence at text[i] that is not a C1 control, else 0.
size_t PrintableSequence(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // Also refuses a sequence cut off by the end of the text, before the loops read past it.
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // The mask leaves the lead byte's payload bits: for C3 A9, n is 2, C3 & 1F gives 3, and adding
    // the low six bits of A9 gives U+00E9.
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    // An overlong form spells a character in more bytes than it needs: E0 80 AF decodes to 2F,
    // which is below 0x800, so it is refused.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0x80 && cp <= 0x9F)) return 0;
    return n;
}

// Makes text printable on one line. Backslashes are doubled, so a stored backslash followed by n
// stays distinct from a real line break, which comes out as \n.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Where char is signed, bytes from 0x80 up are negative; unsigned, they compare correctly
        // and print as two hex digits.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            if (const size_t n = PrintableSequence(text, i)) {
                out.append(text.substr(i, n));
                // One less than the length, because the loop adds the last step itself.
                i += n - 1;
            } else {
                // Room for the backslash, the x, two digits and the closing NUL.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", u);
                out += hex;
            }
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02X", u);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// Returns the exit code so that callers can report and leave in one statement. Messages go to
// stderr, which keeps them out of dumped output.
int Fail(const std::string& message) {
    std::fprintf(stderr, "spinward save: %s\n", message.c_str());
    return cli::kExitFailure;
}

// The save file's store: the current one when this process already holds it (its lock would
// refuse a second opening), else the file opened now.
std::shared_ptr<engine::KeyValueStore> OpenSave(const std::string& path) {
    // Describe() is compared with the path as plain text, so the two must be spelled alike to
    // match.
    if (engine::Storage::Current().Describe() == path) return engine::Storage::CurrentShared();
    engine::SqliteStore::OpenResult opened = engine::SqliteStore::Open(path);
    if (!opened.store) {
        Fail(opened.message);
        return nullptr;
    }
    return std::shared_ptr<engine::KeyValueStore>(std::move(opened.store));
}

int Dump(const std::string& path, bool json) {
    // Looking at a save that was never written creates nothing.
    std::error_code ec;
    // An empty file counts as a save without entries, like a missing one.
    if (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0) {
        // A JSON reader still gets a valid, empty list; the plain form prints nothing.
        if (json) std::fputs("[]\n", stdout);
        return cli::kExitOk;
    }
    std::shared_ptr<engine::KeyValueStore> store;
    if (engine::Storage::Current().Describe() == path) {
        store = engine::Storage::CurrentShared();
    } else {
        engine::SqliteStore::OpenResult opened = engine::SqliteStore::OpenReadOnly(path);
        if (!opened.store) return Fail(opened.message);
        store = std::move(opened.store);
    }
    const std::vector<engine::StoreEntry> entries = store->Entries();
    if (json) {
        std::fputs((DumpJson(entries) + "\n").c_str(), stdout);
        return cli::kExitOk;
    }
    // fwrite, not fputs: an escaped line holds no NUL, but the length is what counts.
    for (const engine::StoreEntry& entry : entries) {
        const std::string line = DumpLine(entry) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return cli::kExitOk;
}

bool Confirmed(const std::string& path) {
    std::fprintf(stdout, "Delete every saved entry in \"%s\"? This cannot be undone. Type yes to confirm: ",
                 path.c_str());
    // The prompt ends without a line break, so it could otherwise sit in the buffer while the
    // program waits for the answer.
    std::fflush(stdout);
    std::string answer;
    // End of input counts as no.
    if (!std::getline(std::cin, answer)) return false;
    return answer == "yes" || answer == "y";
}

int Wipe(const std::string& folder, const std::string& path, bool yes) {
    if (!yes) {
        // Without a terminal nobody can answer the prompt, so a script has to pass --yes. This
        // comes before the save is opened.
        if (!isatty(STDIN_FILENO))
            return Fail(
                "refusing to wipe the save without confirmation: stdin is not a terminal (pass --yes)");
        if (!Confirmed(path)) {
            std::fputs("Nothing was deleted.\n", stdout);
            return cli::kExitFailure;
        }
    }
    std::shared_ptr<engine::KeyValueStore> store = OpenSave(path);
    // OpenSave has already printed the reason.
    if (!store) return cli::kExitFailure;
    // Holding a reference keeps the previous store alive while another one is current.
    const std::shared_ptr<engine::KeyValueStore> previous = engine::Storage::CurrentShared();
    const std::string previousFolder = SaveLocation::Folder();
    // DeleteSavedPrefs takes no arguments and works on the current store and save folder, so both
    // must point at the save being wiped before it runs. Setting only one would clear the entries
    // of one save and the "Worlds" folder of another.
    SaveLocation::SetFolder(folder);
    UseStore(std::move(store));
    PPrefsHelper::DeleteSavedPrefs();
    // Both are put back, so the rest of the process goes on with the store and folder it had
    // before.
    UseStore(previous);
    SaveLocation::SetFolder(previousFolder);
    std::fprintf(stdout, "Deleted every saved entry in \"%s\".\n", path.c_str());
    return cli::kExitOk;
}

}  // namespace

// Tabs and line breaks inside the key or the value are escaped, so neither can add a column or
// split the line.
std::string DumpLine(const engine::StoreEntry& entry) {
    return Escaped(entry.key) + "\t" + engine::StoreTypeName(entry.value.type) + "\t" +
           Escaped(entry.value.Text());
}

// Keys and texts go in as stored, without Escaped, because the JSON writer does its own escaping.
// Numbers stay JSON numbers, and the type name tells integers from floats.
std::string DumpJson(const std::vector<engine::StoreEntry>& entries) {
    engine::Json list = engine::Json::array();
    for (const engine::StoreEntry& entry : entries) {
        engine::Json item;
        item["key"] = entry.key;
        item["type"] = engine::StoreTypeName(entry.value.type);
        switch (entry.value.type) {
            case engine::StoreType::Int: item["value"] = entry.value.intValue; break;
            case engine::StoreType::Float: item["value"] = entry.value.floatValue; break;
            case engine::StoreType::String: item["value"] = entry.value.stringValue; break;
        }
        list.push_back(std::move(item));
    }
    // ASCII only, with bytes that are not UTF-8 replaced: safe for any terminal and any reader.
    return list.dump(-1, ' ', true, engine::Json::error_handler_t::replace);
}

// Accepts exactly dump, dump --json, wipe and wipe --yes; anything else, extra arguments included,
// prints the usage and touches no save.
int RunSaveCommand(const cli::Options& options) {
    const std::vector<std::string>& args = options.args;
    const bool json = args.size() == 2 && args[0] == "dump" && args[1] == "--json";
    const bool dump = (args.size() == 1 && args[0] == "dump") || json;
    const bool wipe =
        !args.empty() && args[0] == "wipe" && (args.size() == 1 || (args.size() == 2 && args[1] == "--yes"));
    if (!dump && !wipe) {
        std::fputs(kUsage, stderr);
        return cli::kExitUsage;
    }
    const std::string folder = SaveLocation::Resolve(options.saveDir);
    std::string error;
    // Looking creates no folder either: a read-only place can be dumped.
    if (dump && !folder.empty()) return Dump(SaveLocation::StorePath(folder), json);
    if (!SaveLocation::Ensure(folder, error)) return Fail(error);
    const std::string path = SaveLocation::StorePath(folder);
    // For a wipe, a second argument can only be --yes here, so the count alone tells whether to
    // skip the question.
    return Wipe(folder, path, args.size() == 2);
}

}  // namespace game
