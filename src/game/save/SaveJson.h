#pragma once
// The JSON form of stored values: compact, fields in declaration order, enumerations as their
// integers. Reading is strict about types (a string where a number belongs fails the whole read)
// but lenient about absence: a member that is missing leaves its field at the field's default.
//
// A record opts in with a static Fields() listing its public members in declaration order:
//     static constexpr auto Fields() {
//         return std::make_tuple(JsonField("currencyType", &CurrencyContainer::currencyType),
//                                JsonField("amount", &CurrencyContainer::amount));
//     }
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"

namespace game {

template <typename Record, typename Member>
struct JsonFieldRef {
    const char* name;
    Member Record::*member;
};

template <typename Record, typename Member>
constexpr JsonFieldRef<Record, Member> JsonField(const char* name, Member Record::*member) {
    return {name, member};
}

template <typename T, typename = void>
struct JsonCodec;

template <>
struct JsonCodec<int32_t> {
    static engine::Json Write(int32_t v) { return v; }
    static bool Read(const engine::Json& j, int32_t& out) {
        if (!j.is_number_integer()) return false;
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
            out = static_cast<int32_t>(u);
            return true;
        }
        const int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static engine::Json Write(const std::string& v) { return v; }
    static bool Read(const engine::Json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};

// Enumerations travel as their integer value; values outside the named ones are kept as they are.
template <typename E>
struct JsonCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static engine::Json Write(E v) { return static_cast<int32_t>(v); }
    static bool Read(const engine::Json& j, E& out) {
        int32_t v = 0;
        if (!JsonCodec<int32_t>::Read(j, v)) return false;
        out = static_cast<E>(v);
        return true;
    }
};

template <typename T>
struct JsonCodec<std::vector<T>> {
    static engine::Json Write(const std::vector<T>& v) {
        engine::Json array = engine::Json::array();
        for (const T& e : v) array.push_back(JsonCodec<T>::Write(e));
        return array;
    }
    static bool Read(const engine::Json& j, std::vector<T>& out) {
        if (!j.is_array()) return false;
        std::vector<T> result;
        result.reserve(j.size());
        for (const engine::Json& e : j) {
            T element{};
            if (!JsonCodec<T>::Read(e, element)) return false;
            result.push_back(std::move(element));
        }
        out = std::move(result);
        return true;
    }
};

template <typename R>
struct JsonCodec<R, std::void_t<decltype(R::Fields())>> {
    static engine::Json Write(const R& r) {
        engine::Json object = engine::Json::object();
        std::apply(
            [&](const auto&... f) {
                ((object[f.name] = JsonCodec<MemberType<decltype(f)>>::Write(r.*(f.member))), ...);
            },
            R::Fields());
        return object;
    }
    static bool Read(const engine::Json& j, R& out) {
        if (!j.is_object()) return false;
        R result{};
        const bool ok =
            std::apply([&](const auto&... f) { return (ReadMember(j, f.name, result.*(f.member)) && ...); },
                       R::Fields());
        if (ok) out = std::move(result);
        return ok;
    }

private:
    template <typename F>
    using MemberType =
        std::remove_cv_t<std::remove_reference_t<decltype(std::declval<R&>().*(std::declval<F>().member))>>;

    template <typename M>
    static bool ReadMember(const engine::Json& j, const char* name, M& field) {
        const auto it = j.find(name);
        if (it == j.end()) return true;
        return JsonCodec<M>::Read(*it, field);
    }
};

template <typename T>
std::string ToSaveJson(const T& value) {
    return engine::ToJsonText(JsonCodec<T>::Write(value));
}

// False when the text is not JSON of T's shape; out is then unchanged.
template <typename T>
bool FromSaveJson(std::string_view text, T& out) {
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json) return false;
    return JsonCodec<T>::Read(*json, out);
}

}  // namespace game
