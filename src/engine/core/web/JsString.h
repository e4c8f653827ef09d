#pragma once
// Texts between the page's script and C++ in the browser build. Text goes to the script as bytes
// with a length, so a NUL inside it stays; it comes back in a buffer the script allocated with
// malloc (see JsString.js), which TakeJsString frees.
#include <cstdlib>
#include <string>

namespace engine::web {

// Null (the script had nothing to give) is the empty text.
inline std::string TakeJsString(char* data, int size) {
    if (!data) return {};
    std::string text(data, static_cast<size_t>(size));
    std::free(data);
    return text;
}

}  // namespace engine::web
