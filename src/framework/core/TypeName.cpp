/*
 * Turns a type name as the compiler spells it into dotted form, and cuts a dotted name down to its
 * last piece.
 */
#include "framework/core/TypeName.h"

namespace framework {

std::string DottedTypeName(std::string_view qualified) {
    std::string out;
    out.reserve(qualified.size());
    for (size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            out += '.';
            // Steps over the second colon; a lone colon is copied as it is.
            ++i;
        } else {
            out += qualified[i];
        }
    }
    return out;
}

std::string LastNamePiece(std::string_view dotted) {
    // Dots inside template arguments (Pool<game.Unit>) do not split the outer name.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < dotted.size(); ++i) {
        const char c = dotted[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '.' && depth == 0)
            start = i + 1;
    }
    // For "game.Pool<game.Unit>" only the first dot is at depth 0, so start is 5 and the result
    // "Pool<game.Unit>".
    return std::string(dotted.substr(start));
}

}  // namespace framework
