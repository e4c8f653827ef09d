/*
 * Fills numbered placeholders in one pass from left to right. Inserted text is not scanned again,
 * so braces inside a value stay as they are.
 */
#include "framework/ui/TextDataDisplayerBase.h"

#include <charconv>

namespace framework {

std::optional<std::string> CompositeFormat(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view number = format.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
        // Only plain digits below the argument count pass: "{}", "{-1}", "{0:N}" and, with two
        // arguments, "{2}" all fail the whole format.
        if (number.empty() || ec != std::errc() || p != number.data() + number.size() || index >= args.size())
            return std::nullopt;
        out += args[index];
        // Lands on the closing brace, which the loop's increment then steps over.
        i = close;
    }
    return out;
}

}  // namespace framework
