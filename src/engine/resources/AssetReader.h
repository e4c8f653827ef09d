#pragma once
// Declarative reading of data assets from JSON. An asset type reads its fields with
//
//     void Read(engine::AssetReader& r) { r.Field("maxLevel", maxLevel); r.Optional("icon", icon); }
//
// Lists (std::vector), nested records (types with such a Read member), enumerations (named through
// an EnumNames(E) function found by argument-dependent lookup), numbers, texts, flags, colours
// ("#RRGGBB" or "#RRGGBBAA") and vectors ([x, y] / [x, y, z]) read the same way. The first fault is
// kept as "<file>: field '<path>' <what is wrong>", so every content error names its file and field.
// Every number must be finite and within ±kMaxMagnitude; fields whose size drives loops or memory
// name their own bounds with a Range (`r.Field("unitBaseCount", count, {0, 50})`), and lists
// theirs with Size.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace engine {

class AnimationCurve;

// One name of an enumeration as content files write it.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Inclusive bounds of a number, or of every number of a list of numbers.
struct Range {
    double min;
    double max;
};

// No authored number needs more: this keeps sums and products of them finite as floats.
inline constexpr double kMaxMagnitude = 1e6;

class AssetReader {
public:
    // Reads `node`, the content of `file` (the name shown in errors, e.g. "Cards/Archers.json").
    AssetReader(const Json& node, std::string file);
    // Reads a node found at `path` of `file` earlier, so that its errors name that field.
    AssetReader(const Json& node, std::string file, std::string path);

    // A member of the current object that must be there.
    template <class T>
    bool Field(std::string_view name, T& out) {
        const Json* member = Member(name);
        if (!member) {
            if (Ok() && IsObject()) Fail(name, "missing");
            return false;
        }
        AssetReader child(*this, *member, Join(name));
        return ReadValue(child, out);
    }

    // A member that may be left out; `out` keeps its value then. A wrong type is still a fault.
    template <class T>
    bool Optional(std::string_view name, T& out) {
        if (!IsObject()) return Field(name, out);
        const Json* member = Member(name);
        if (!member || member->is_null()) return Ok();
        AssetReader child(*this, *member, Join(name));
        return ReadValue(child, out);
    }

    template <class T>
    bool Field(std::string_view name, T& out, Range range) {
        return Field(name, out) && Within(name, out, range);
    }
    template <class T>
    bool Optional(std::string_view name, T& out, Range range) {
        return Optional(name, out) && Within(name, out, range);
    }
    // Records a fault unless the list `name`, read already, holds min to max entries.
    template <class T>
    bool Size(std::string_view name, const std::vector<T>& list, size_t min, size_t max) {
        if (list.size() >= min && list.size() <= max) return true;
        Fail(name, SizeText(min, max));
        return false;
    }

    // Reads the current node itself.
    template <class T>
    bool Read(T& out) {
        return ReadValue(*this, out);
    }

    bool Has(std::string_view name) const;
    const Json& Node() const { return *node_; }
    // Dotted path of the current node below the file's root ("spellData.appliesToTiles[1]").
    const std::string& Path() const { return path_; }
    const std::string& File() const { return state_->file; }

    bool Ok() const { return state_->error.empty(); }
    // The first fault, empty while there is none.
    const std::string& Error() const { return state_->error; }
    // Records a fault of the member `field` of the current node (the node itself when empty).
    // Only the first fault is kept.
    void Fail(std::string_view field, std::string_view what);
    // Records a fault of the current node.
    void Fail(std::string_view what) { Fail({}, what); }
    // Takes over the first fault of a reader of another node (when this one has none yet).
    void Adopt(const AssetReader& other) {
        if (Ok()) state_->error = other.Error();
    }

    // "must be between <min> and <max>".
    static std::string RangeText(Range range);
    // The error text for a fault at `path` of `file`; shared with checks that run after loading.
    static std::string Describe(std::string_view file, std::string_view path, std::string_view what);

private:
    struct State {
        std::string file;
        std::string error;
    };

    AssetReader(const AssetReader& parent, const Json& node, std::string path)
        : state_(parent.state_), node_(&node), path_(std::move(path)) {}

    bool IsObject() const;
    template <class T>
    bool Within(std::string_view name, const T& value, Range range) {
        if constexpr (std::is_arithmetic_v<T>) {
            if (value >= range.min && value <= range.max) return true;
            Fail(name, RangeText(range));
            return false;
        } else {
            for (size_t i = 0; i < value.size(); ++i) {
                if (!(value[i] >= range.min && value[i] <= range.max)) {
                    Fail(std::string(name) + "[" + std::to_string(i) + "]", RangeText(range));
                    return false;
                }
            }
            return true;
        }
    }
    static std::string SizeText(size_t min, size_t max);
    // The member, or nullptr; records "must be an object" when the current node is not one.
    const Json* Member(std::string_view name);
    std::string Join(std::string_view name) const;
    std::string Index(size_t i) const;

    template <class T>
    friend bool ReadValue(AssetReader& r, std::vector<T>& out);

    std::shared_ptr<State> state_;
    const Json* node_;
    std::string path_;
};

bool ReadValue(AssetReader& r, float& out);
bool ReadValue(AssetReader& r, double& out);
bool ReadValue(AssetReader& r, int& out);
bool ReadValue(AssetReader& r, int64_t& out);
bool ReadValue(AssetReader& r, bool& out);
bool ReadValue(AssetReader& r, std::string& out);
bool ReadValue(AssetReader& r, Color& out);
bool ReadValue(AssetReader& r, Vec2& out);
bool ReadValue(AssetReader& r, Vec3& out);
// A keyframed curve in either of AnimationCurve::FromJson's forms.
bool ReadValue(AssetReader& r, AnimationCurve& out);

// Records with a `void Read(AssetReader&)` member.
template <class T>
requires requires(T& t, AssetReader& r) {
    t.Read(r);
}
bool ReadValue(AssetReader& r, T& out) {
    out.Read(r);
    return r.Ok();
}

// Enumerations: a name from EnumNames(E{}) or the number of one of them.
template <class E>
requires std::is_enum_v<E>
bool ReadValue(AssetReader& r, E& out) {
    const auto names = EnumNames(E{});
    const Json& node = r.Node();
    for (const auto& entry : names) {
        if ((node.is_string() && node.get_ref<const std::string&>() == entry.name) ||
            (node.is_number_integer() &&
             node.get<int64_t>() ==
                 static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(entry.value)))) {
            out = entry.value;
            return true;
        }
    }
    std::string what = "must be one of";
    for (size_t i = 0; i < names.size(); ++i) {
        what += i == 0 ? " " : ", ";
        what += names[i].name;
    }
    r.Fail(what);
    return false;
}

template <class T>
bool ReadValue(AssetReader& r, std::vector<T>& out) {
    if (!r.Node().is_array()) {
        r.Fail("must be a list");
        return false;
    }
    std::vector<T> items(r.Node().size());
    for (size_t i = 0; i < items.size(); ++i) {
        AssetReader child(r, r.Node()[i], r.Index(i));
        if (!ReadValue(child, items[i])) return false;
    }
    out = std::move(items);
    return true;
}

}  // namespace engine
