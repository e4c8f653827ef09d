#pragma once
// Text services on UTF-8 strings. Malformed bytes read as U+FFFD, so every operation accepts any
// input (typed names come from outside) and returns valid UTF-8.
#include <string>
#include <string_view>

namespace engine::text {

// Simple case mapping per code point, independent of any locale.
std::string ToLowerInvariant(std::string_view utf8);
// Drops white space (Unicode White_Space) at both ends.
std::string TrimWhiteSpace(std::string_view utf8);
// True for the empty text and for text of white space only.
bool IsNullOrWhiteSpace(std::string_view utf8);
// Unicode normalisation form KD (compatibility decomposition).
std::string DecomposeCompatibility(std::string_view utf8);
// Drops every code point of the general category Mn (non-spacing mark).
std::string RemoveNonSpacingMarks(std::string_view utf8);

// What a typed or stored name must be: "" when it is fine, else why not. Valid UTF-8 of 1 to
// `maxCodePoints` code points; no control, format (zero-width, bidi override), private-use or
// unassigned code point; and at least one that shows (not white space, not a mark alone).
std::string_view NameFault(std::string_view utf8, size_t maxCodePoints);
// Cyrillic and Greek letters that look like Latin ones, as those Latin letters ("рау" -> "pay");
// everything else as it is. Expects lower case.
std::string FoldLookAlikes(std::string_view utf8);

}  // namespace engine::text
