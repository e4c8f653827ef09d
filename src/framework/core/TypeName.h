#pragma once
// Names of C++ types as the framework's log lines print them: the qualified name with every "::"
// written as ".", so game::Grid reads "game.Grid" and its short name is "Grid". The name comes
// from the compiler's own spelling of the type, so classes need not register anything. Classes in
// an anonymous namespace get the compiler's spelling of it and should not be used as services.
#include <string>
#include <string_view>

namespace framework {

namespace detail {

template <typename T>
constexpr std::string_view RawTypeName() {
#if defined(__clang__) || defined(__GNUC__)
    // GCC: "... [with T = game::Grid; std::string_view = ...]"; Clang: "... [T = game::Grid]".
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "T = ";
    constexpr size_t start = pretty.find(key) + key.size();
    constexpr size_t semicolon = pretty.find(';', start);
    constexpr size_t end = semicolon != std::string_view::npos ? semicolon : pretty.rfind(']');
    return pretty.substr(start, end - start);
#else
#error "TypeName needs __PRETTY_FUNCTION__"
#endif
}

}  // namespace detail

// "game.Grid" for game::Grid, "Grid" for a class in the global namespace.
std::string DottedTypeName(std::string_view qualified);
// The last piece of a dotted name: "game.Grid" gives "Grid", "Grid" gives "Grid".
std::string LastNamePiece(std::string_view dotted);

template <typename T>
const std::string& FullTypeName() {
    static const std::string name = DottedTypeName(detail::RawTypeName<T>());
    return name;
}

template <typename T>
const std::string& ClassNameWithoutNamespace() {
    static const std::string name = LastNamePiece(FullTypeName<T>());
    return name;
}

}  // namespace framework
