// Look-alike letters, shared by every build: a table and UTF-8, no Unicode tables.
#include "engine/text/Unicode.h"
#include "engine/text/Utf8.h"

namespace engine::text {

// Decodes one code point at a time and writes either the table's Latin letter or the code point
// itself. U+0440, the bytes D1 80, comes out as the single byte "p". Capitals are not in the
// table, so they pass through unfolded.
std::string FoldLookAlikes(std::string_view utf8) {
    struct Fold {
        char32_t from;
        char to;
    };
    // Lower-case letters drawn like a Latin letter in common fonts.
    static constexpr Fold kFolds[] = {
        // Cyrillic
        {0x0430, 'a'}, {0x0435, 'e'}, {0x0451, 'e'}, {0x043E, 'o'}, {0x0440, 'p'}, {0x0441, 'c'},
        {0x0443, 'y'}, {0x0445, 'x'}, {0x0456, 'i'}, {0x0457, 'i'}, {0x0458, 'j'}, {0x0455, 's'},
        {0x043A, 'k'}, {0x043C, 'm'}, {0x043D, 'h'}, {0x0442, 't'}, {0x0432, 'b'}, {0x0433, 'r'},
        {0x043F, 'n'}, {0x0438, 'u'}, {0x0501, 'd'}, {0x051B, 'q'}, {0x051D, 'w'}, {0x04BB, 'h'},
        {0x0491, 'r'}, {0x0497, 'x'}, {0x04CF, 'l'},
        // Greek
        {0x03B1, 'a'}, {0x03B2, 'b'}, {0x03B5, 'e'}, {0x03B7, 'n'}, {0x03B9, 'i'}, {0x03BA, 'k'},
        {0x03BD, 'v'}, {0x03BF, 'o'}, {0x03C1, 'p'}, {0x03C4, 't'}, {0x03C5, 'u'}, {0x03C7, 'x'},
        {0x03C9, 'w'}, {0x03B3, 'y'}, {0x03BC, 'u'}, {0x03C2, 's'}, {0x03F2, 'c'}, {0x03F3, 'j'},
    };
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        bool valid = false;
        // Next moves pos by at least one byte even on bad input, so the loop ends. The valid flag
        // is not needed: a malformed byte comes back as U+FFFD, which has no fold and is written
        // as three bytes.
        const char32_t cp = utf8::Next(utf8, pos, valid);
        const Fold* fold = nullptr;
        for (const Fold& f : kFolds)
            if (f.from == cp) fold = &f;
        if (fold)
            out.push_back(fold->to);
        else
            utf8::Append(out, cp);
    }
    return out;
}

}  // namespace engine::text
