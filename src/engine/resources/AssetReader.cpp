/*
 * Turns JSON nodes into typed values and keeps the first thing found wrong. Each reader pairs a
 * borrowed node with its path, while the file name and error text sit in a State that child
 * readers share, so a fault deep in a nested list also turns the root reader's Ok() false. The
 * ReadValue overloads check the node's type and limits, then hand over the value or call Fail and
 * return false. The Json must outlive the readers made on it.
 */
#include "engine/resources/AssetReader.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/math/AnimationCurve.h"

namespace engine {

AssetReader::AssetReader(const Json& node, std::string file)
    : state_(std::make_shared<State>(State{std::move(file), {}})), node_(&node) {}

AssetReader::AssetReader(const Json& node, std::string file, std::string path)
    : state_(std::make_shared<State>(State{std::move(file), {}})), node_(&node), path_(std::move(path)) {}

// Records no fault, unlike Member: a node that is not an object simply has no members. A member
// set to null counts as present.
bool AssetReader::Has(std::string_view name) const {
    return node_->is_object() && node_->find(name) != node_->end();
}

bool AssetReader::IsObject() const {
    return node_->is_object();
}

// Gives nullptr in two cases, which Field tells apart with IsObject before it reports a member as
// missing. The pointer refers into the parent node.
const Json* AssetReader::Member(std::string_view name) {
    if (!node_->is_object()) {
        Fail("must be an object");
        return nullptr;
    }
    auto it = node_->find(name);
    return it == node_->end() ? nullptr : &*it;
}

std::string AssetReader::Join(std::string_view name) const {
    // A root member gets no leading dot: "icon" at the root, but "spellData.icon" below
    // "spellData".
    if (path_.empty()) return std::string(name);
    return path_ + "." + std::string(name);
}

std::string AssetReader::Index(size_t i) const {
    return path_ + "[" + std::to_string(i) + "]";
}

std::string AssetReader::Describe(std::string_view file, std::string_view path, std::string_view what) {
    std::string text(file);
    text += ": ";
    if (!path.empty()) {
        text += "field '";
        text += path;
        text += "' ";
    }
    text += what;
    return text;
}

void AssetReader::Fail(std::string_view field, std::string_view what) {
    if (!Ok()) return;
    // Describe's text holds at least ": ", so Ok() turns false even when `what` is empty.
    state_->error = Describe(state_->file, field.empty() ? path_ : Join(field), what);
}

namespace {

std::string NumberText(double value) {
    char text[32];
    // Seven significant digits print 1e6 as 1000000; the default six would give 1e+06.
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

}  // namespace

std::string AssetReader::RangeText(Range range) {
    return "must be between " + NumberText(range.min) + " and " + NumberText(range.max);
}

std::string AssetReader::SizeText(size_t min, size_t max) {
    if (min == max) return "must hold " + std::to_string(min) + " entries";
    return "must hold " + std::to_string(min) + " to " + std::to_string(max) + " entries";
}

bool ReadValue(AssetReader& r, double& out) {
    if (!r.Node().is_number()) {
        r.Fail("must be a number");
        return false;
    }
    const double value = r.Node().get<double>();
    // Negated so that NaN, which fails every <=, is refused too. The limit itself passes.
    if (!(std::fabs(value) <= kMaxMagnitude)) {
        r.Fail(AssetReader::RangeText({-kMaxMagnitude, kMaxMagnitude}));
        return false;
    }
    out = value;
    return true;
}

bool ReadValue(AssetReader& r, float& out) {
    double value = 0;
    if (!ReadValue(r, value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadValue(AssetReader& r, int64_t& out) {
    const Json& node = r.Node();
    if (node.is_number_integer()) {
        // Must come before the signed conversion: 18446744073709551615 would turn into -1 and pass
        // the range check below.
        if (node.is_number_unsigned() &&
            node.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
            r.Fail("is out of range");
            return false;
        }
        out = node.get<int64_t>();
        if (out < -kMaxMagnitude || out > kMaxMagnitude) {
            r.Fail(AssetReader::RangeText({-kMaxMagnitude, kMaxMagnitude}));
            return false;
        }
        return true;
    }
    r.Fail("must be a whole number");
    return false;
}

bool ReadValue(AssetReader& r, int& out) {
    int64_t value = 0;
    if (!ReadValue(r, value)) return false;
    // The int64_t overload has already held the value within a million either way, so the cast
    // loses nothing.
    out = static_cast<int>(value);
    return true;
}

bool ReadValue(AssetReader& r, bool& out) {
    if (!r.Node().is_boolean()) {
        r.Fail("must be true or false");
        return false;
    }
    out = r.Node().get<bool>();
    return true;
}

bool ReadValue(AssetReader& r, std::string& out) {
    if (!r.Node().is_string()) {
        r.Fail("must be a text");
        return false;
    }
    out = r.Node().get<std::string>();
    return true;
}

bool ReadValue(AssetReader& r, Color& out) {
    // A node that is not a string and a string that FromHex refuses end in the same fault.
    if (r.Node().is_string()) {
        if (auto color = Color::FromHex(r.Node().get_ref<const std::string&>())) {
            out = *color;
            return true;
        }
    }
    r.Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return false;
}

namespace {

// Fills `values` up to the first bad entry, so callers use them only when it returns true. The
// fault names the whole list, not the entry.
bool ReadNumbers(AssetReader& r, float* values, size_t count, const char* what) {
    const Json& node = r.Node();
    bool ok = node.is_array() && node.size() == count;
    for (size_t i = 0; ok && i < count; ++i) {
        // The type test comes first because get<double>() throws on a text or a list.
        ok = node[i].is_number() && std::fabs(node[i].get<double>()) <= kMaxMagnitude;
        if (ok) values[i] = node[i].get<float>();
    }
    if (!ok) r.Fail(what);
    return ok;
}

}  // namespace

bool ReadValue(AssetReader& r, Vec2& out) {
    float v[2];
    // The limits are spelled out in this text and the Vec3 one, so both must follow a change of
    // kMaxMagnitude.
    if (!ReadNumbers(r, v, 2, "must be a list of 2 numbers between -1000000 and 1000000")) return false;
    out = Vec2{v[0], v[1]};
    return true;
}

bool ReadValue(AssetReader& r, Vec3& out) {
    float v[3];
    if (!ReadNumbers(r, v, 3, "must be a list of 3 numbers between -1000000 and 1000000")) return false;
    out = Vec3{v[0], v[1], v[2]};
    return true;
}

bool ReadValue(AssetReader& r, AnimationCurve& out) {
    std::string error;
    std::optional<AnimationCurve> curve = AnimationCurve::FromJson(r.Node(), error);
    if (!curve) {
        r.Fail(error);
        return false;
    }
    out = std::move(*curve);
    return true;
}

}  // namespace engine
