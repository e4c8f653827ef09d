// The text services of the browser build: the browser's Unicode tables (String.prototype.normalize,
// toLowerCase and the \p{…} classes of its regular expressions) instead of utf8proc. Malformed
// bytes read as U+FFFD here too.
#include <string>

#include "engine/core/web/JsString.h"
#include "engine/text/Unicode.h"
#include "engine/text/Utf8.h"

extern "C" char* spinward_text(int op, const char* data, int size, int* outSize);

namespace engine::text {
namespace {

enum Op { kLower = 0, kTrim = 1, kDecompose = 2, kDropMarks = 3, kNameCategories = 4 };

std::string Apply(Op op, std::string_view utf8) {
    int size = 0;
    char* out = spinward_text(op, utf8.data(), static_cast<int>(utf8.size()), &size);
    return web::TakeJsString(out, size);
}

}  // namespace

std::string ToLowerInvariant(std::string_view utf8) {
    return Apply(kLower, utf8);
}
std::string TrimWhiteSpace(std::string_view utf8) {
    return Apply(kTrim, utf8);
}
bool IsNullOrWhiteSpace(std::string_view utf8) {
    return Apply(kTrim, utf8).empty();
}
std::string DecomposeCompatibility(std::string_view utf8) {
    return Apply(kDecompose, utf8);
}
std::string RemoveNonSpacingMarks(std::string_view utf8) {
    return Apply(kDropMarks, utf8);
}

std::string_view NameFault(std::string_view utf8, size_t maxCodePoints) {
    if (utf8.empty()) return "is empty";
    if (utf8.size() > 4 * maxCodePoints) return "is too long";
    size_t count = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        bool valid = false;
        utf8::Next(utf8, pos, valid);
        if (!valid) return "is not valid UTF-8";
        if (++count > maxCodePoints) return "is too long";
    }
    // The categories come from the browser's tables: "c" a hidden or control character, "n"
    // nothing that shows, "" fine.
    const std::string verdict = Apply(kNameCategories, utf8);
    if (verdict == "c") return "holds an invisible or control character";
    if (verdict == "n") return "shows nothing";
    return "";
}

}  // namespace engine::text
