/*
 * Works on UTF-8 text with utf8proc's tables. Most operations decode the bytes to code points,
 * map, filter or trim those, and encode the result again. Decode replaces what it cannot read, so
 * the steps after it see only code points that can be encoded. NameFault walks the bytes itself
 * instead, because it has to report malformed input rather than repair it.
 */
#include "engine/text/Unicode.h"

#include <utf8proc.h>

#include <cstdlib>
#include <vector>

namespace engine::text {
namespace {

constexpr utf8proc_int32_t kReplacement = 0xFFFD;

std::vector<utf8proc_int32_t> Decode(std::string_view utf8) {
    std::vector<utf8proc_int32_t> out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t pos = 0;
    const auto size = static_cast<utf8proc_ssize_t>(utf8.size());
    while (pos < size) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + pos, size - pos, &cp);
        // Skips a single byte, so a good character right after a bad one is still read: 41 FF 42
        // gives U+0041, U+FFFD, U+0042.
        if (n <= 0) {
            out.push_back(kReplacement);
            ++pos;
        } else {
            out.push_back(cp);
            pos += n;
        }
    }
    return out;
}

void Append(std::string& out, utf8proc_int32_t cp) {
    // Four bytes hold the longest UTF-8 form. utf8proc_encode_char writes no terminator, so the
    // returned length decides how much is appended.
    utf8proc_uint8_t buf[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

std::string Encode(const std::vector<utf8proc_int32_t>& cps) {
    std::string out;
    out.reserve(cps.size());
    for (utf8proc_int32_t cp : cps) Append(out, cp);
    return out;
}

bool IsWhiteSpace(utf8proc_int32_t cp) {
    // These controls count as white space but have category Cc, so the separator categories below
    // would miss them.
    if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x85) return true;
    const utf8proc_category_t c = utf8proc_category(cp);
    return c == UTF8PROC_CATEGORY_ZS || c == UTF8PROC_CATEGORY_ZL || c == UTF8PROC_CATEGORY_ZP;
}

}  // namespace

std::string ToLowerInvariant(std::string_view utf8) {
    std::vector<utf8proc_int32_t> cps = Decode(utf8);
    // One code point gives exactly one, yet the byte length can change: the Kelvin sign U+212A
    // takes three bytes and its lower case "k" one.
    for (utf8proc_int32_t& cp : cps) cp = utf8proc_tolower(cp);
    return Encode(cps);
}

std::string TrimWhiteSpace(std::string_view utf8) {
    const std::vector<utf8proc_int32_t> cps = Decode(utf8);
    size_t begin = 0;
    size_t end = cps.size();
    while (begin < end && IsWhiteSpace(cps[begin])) ++begin;
    while (end > begin && IsWhiteSpace(cps[end - 1])) --end;
    // The second loop stops at begin, so text of white space only leaves an empty range and gives
    // "".
    return Encode(std::vector<utf8proc_int32_t>(cps.begin() + static_cast<std::ptrdiff_t>(begin),
                                                cps.begin() + static_cast<std::ptrdiff_t>(end)));
}

bool IsNullOrWhiteSpace(std::string_view utf8) {
    // A malformed byte decodes to U+FFFD, which is not white space, so such text counts as having
    // content.
    for (utf8proc_int32_t cp : Decode(utf8))
        if (!IsWhiteSpace(cp)) return false;
    return true;
}

std::string DecomposeCompatibility(std::string_view utf8) {
    // Re-encoding first makes the input valid, so the decomposition cannot fail on it.
    const std::string valid = Encode(Decode(utf8));
    utf8proc_uint8_t* mapped = nullptr;
    // Compatibility mapping also splits ligatures: U+FB01 becomes "f" and "i". Without the
    // NULLTERM option the size bounds the input, so a null character inside the text does not cut
    // it short.
    const utf8proc_ssize_t n = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(valid.data()), static_cast<utf8proc_ssize_t>(valid.size()),
        &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT));
    // A negative result is an error code, not a length. The caller then gets the repaired text
    // without decomposition.
    if (n < 0) {
        std::free(mapped);
        return valid;
    }
    // utf8proc allocates the buffer with malloc and leaves it to the caller, so it is copied and
    // then released with free.
    std::string out(reinterpret_cast<const char*>(mapped), static_cast<size_t>(n));
    std::free(mapped);
    return out;
}

// Sees only marks that stand as their own code points. A precomposed U+00E9 is a letter and stays
// whole; after DecomposeCompatibility it is "e" plus U+0301, and the mark is dropped.
std::string RemoveNonSpacingMarks(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (utf8proc_int32_t cp : Decode(utf8))
        if (utf8proc_category(cp) != UTF8PROC_CATEGORY_MN) Append(out, cp);
    return out;
}

// Reports the first fault met from the front. The results are views of string literals, so they
// stay valid after the call.
std::string_view NameFault(std::string_view utf8, size_t maxCodePoints) {
    if (utf8.empty()) return "is empty";
    // A cheap bound first: no code point takes more than 4 bytes.
    if (utf8.size() > 4 * maxCodePoints) return "is too long";
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    const auto size = static_cast<utf8proc_ssize_t>(utf8.size());
    size_t count = 0;
    bool shows = false;
    for (utf8proc_ssize_t pos = 0; pos < size;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + pos, size - pos, &cp);
        if (n <= 0) return "is not valid UTF-8";
        pos += n;
        if (++count > maxCodePoints) return "is too long";
        switch (utf8proc_category(cp)) {
            case UTF8PROC_CATEGORY_CC:
            case UTF8PROC_CATEGORY_CF:
            case UTF8PROC_CATEGORY_ZL:
            case UTF8PROC_CATEGORY_ZP:
            case UTF8PROC_CATEGORY_CO:
            case UTF8PROC_CATEGORY_CS:
            case UTF8PROC_CATEGORY_CN:
                return "holds an invisible or control character";
            // Marks are allowed but do not set shows, so a name made of marks alone is refused at
            // the end.
            case UTF8PROC_CATEGORY_MN:
            case UTF8PROC_CATEGORY_MC:
            case UTF8PROC_CATEGORY_ME:
                break;
            default:
                // Spaces reach this case and are accepted without counting as visible: "a b"
                // passes, two spaces alone do not. A tab never gets here, as its category is Cc.
                shows = shows || !IsWhiteSpace(cp);
        }
    }
    return shows ? "" : "shows nothing";
}

}  // namespace engine::text
