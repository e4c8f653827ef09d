/*
 * Converts a replay to and from one checksummed byte string, and computes the version and content
 * hash that tie a replay to its build. EncodeReplay writes the magic, format, JSON description and
 * frames through Writer, then appends an FNV-1a sum of those bytes. DecodeReplay walks the same
 * layout with Reader, checking the sum before it parses the description or frames. Describe and
 * ReadDescription are a pair, as are WriteInput and ReadInput: a change to one side's field order,
 * width or type needs the same change on the other, and a new format version if the layout moves.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/resources/Resources.h"
#include "game/replay/Replay.h"

namespace game::replay {
namespace {

// 16 bytes with the newline; the decoder's offsets are derived from this size.
constexpr std::string_view kMagic = "SPINWARD REPLAY\n";
// A frame holds a handful of events; far more is a damaged count, not a battle.
constexpr uint32_t kMaxInputsPerFrame = 4096;

// Appends to one growing string. Integers are split by shifting, so the file is little-endian
// whatever the host's byte order: U32(0x01020304) gives the bytes 04 03 02 01.
class Writer {
public:
    void Bytes(std::string_view b) { out.append(b); }
    void U8(uint8_t v) { out.push_back(static_cast<char>(v)); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // Stores the float's bit pattern rather than text, so it reads back as exactly the same value.
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    std::string out;
};

// A cursor over bytes it does not own: the viewed memory must outlive the reader and the views
// Bytes hands out. A read past the end returns false. A failed multi-byte read may already have
// moved the cursor, so callers give up instead of retrying.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool Bytes(size_t n, std::string_view& b) {
        // at_ never passes the size, so the subtraction cannot wrap; testing at_ + n instead could
        // overflow for a huge n.
        if (in_.size() - at_ < n) return false;
        b = in_.substr(at_, n);
        at_ += n;
        return true;
    }
    bool U8(uint8_t& v) {
        if (at_ >= in_.size()) return false;
        v = static_cast<uint8_t>(in_[at_++]);
        return true;
    }
    bool U32(uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!U8(b)) return false;
            v |= static_cast<uint32_t>(b) << (8 * i);
        }
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u;
        if (!U32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool F32(float& v) {
        uint32_t bits;
        if (!U32(bits)) return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }
    size_t Left() const { return in_.size() - at_; }

private:
    std::string_view in_;
    size_t at_ = 0;
};

// The bits of a number as another type of the same size (clocks and floats are stored exactly).
template <class To, class From>
To Bits(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Pads to 16 digits, the one length ParseHex64 accepts; the 17th char is the terminator. 32-bit
// values are widened first: the float 1.0 becomes 000000003f800000.
std::string Hex64(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Takes only what Hex64 writes: exactly 16 lowercase digits. That check keeps stoull from
// throwing, since 16 hex digits always fit in 64 bits and no sign, space or prefix gets through.
bool ParseHex64(const engine::Json& j, uint64_t& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    out = std::stoull(s, nullptr, 16);
    return true;
}

// Builds the JSON part of the file. Array positions matter here: ReadDescription takes the screen,
// clocks, generator words and save entries by index.
engine::Json Describe(const Replay& r) {
    engine::Json j = engine::Json::object();
    j["gameVersion"] = r.gameVersion;
    j["contentHash"] = r.contentHash;
    j["seed"] = r.seed;
    j["level"] = r.level;
    j["king"] = r.king;
    j["opponent"] = r.opponent;
    j["screen"] = {r.screenWidth, r.screenHeight, r.pixelScale};
    j["startsInFrame"] = r.startsInFrame;
    j["firstStart"] = r.firstStart;
    // Clocks and generator words as exact bits: a rounded clock moves the physics steps.
    j["clocks"] = {
        Hex64(Bits<uint64_t>(r.clocks.time)),      Hex64(Bits<uint64_t>(r.clocks.unscaledTime)),
        Hex64(Bits<uint64_t>(r.clocks.fixedTime)), Hex64(Bits<uint64_t>(r.clocks.fixedUnscaledTime)),
        Hex64(Bits<uint32_t>(r.clocks.timeScale)), r.clocks.frameCount};
    j["random"] = {Hex64(r.random.seed), Hex64(r.random.words[0]), Hex64(r.random.words[1]),
                   Hex64(r.random.words[2]), Hex64(r.random.words[3])};
    engine::Json save = engine::Json::array();
    // The type name travels with each value because the JSON alone would not tell: a Float is
    // written as a hex string and would look like a String.
    for (const engine::StoreEntry& e : r.save) {
        engine::Json v;
        if (e.value.type == engine::StoreType::Int) v = e.value.intValue;
        if (e.value.type == engine::StoreType::Float) v = Hex64(Bits<uint32_t>(e.value.floatValue));
        if (e.value.type == engine::StoreType::String) v = e.value.stringValue;
        save.push_back({e.key, engine::StoreTypeName(e.value.type), v});
    }
    j["save"] = save;
    j["result"] = {{"won", r.result.won},
                   {"waves", r.result.waves},
                   {"totalWaves", r.result.totalWaves},
                   {"kingLives", r.result.kingLives},
                   {"unitsBuilt", r.result.unitsBuilt},
                   {"gameSeconds", r.result.gameSeconds}};
    return j;
}

// `out` keeps its old value when the key is missing or holds something else; a number written as
// 3.0 does not count as an integer.
bool ReadInt(const engine::Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}

bool ReadString(const engine::Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// The description's fields; the name of the first one missing or malformed, else empty.
std::string ReadDescription(const engine::Json& j, Replay& r) {
    if (!j.is_object()) return "description";
    if (!ReadString(j, "gameVersion", r.gameVersion)) return "gameVersion";
    if (!ReadString(j, "contentHash", r.contentHash)) return "contentHash";
    // Must be an unsigned number, so a negative seed is refused rather than wrapped into a large
    // one.
    if (auto it = j.find("seed"); it != j.end() && it->is_number_unsigned())
        r.seed = it->get<uint64_t>();
    else
        return "seed";
    if (!ReadInt(j, "level", r.level) || r.level < 1) return "level";
    if (!ReadString(j, "king", r.king)) return "king";
    if (!ReadString(j, "opponent", r.opponent)) return "opponent";
    const auto screen = j.find("screen");
    if (screen == j.end() || !screen->is_array() || screen->size() != 3 ||
        !(*screen)[0].is_number_integer() || !(*screen)[1].is_number_integer() || !(*screen)[2].is_number())
        return "screen";
    r.screenWidth = (*screen)[0].get<int>();
    r.screenHeight = (*screen)[1].get<int>();
    r.pixelScale = (*screen)[2].get<float>();
    // Each side must be 1 to 16384. The scale test is written as a negation so that NaN would fail
    // it too.
    if (r.screenWidth <= 0 || r.screenHeight <= 0 || r.screenWidth > 16384 || r.screenHeight > 16384 ||
        !(r.pixelScale > 0))
        return "screen";
    if (auto it = j.find("startsInFrame"); it != j.end() && it->is_boolean())
        r.startsInFrame = it->get<bool>();
    else
        return "startsInFrame";
    if (auto it = j.find("firstStart"); it != j.end() && it->is_boolean())
        r.firstStart = it->get<bool>();
    else
        return "firstStart";
    const auto clocks = j.find("clocks");
    uint64_t bits[5];
    // The size is checked before any element is indexed. The first five are bit patterns in hex,
    // the sixth is the frame count as a plain integer.
    if (clocks == j.end() || !clocks->is_array() || clocks->size() != 6 || !(*clocks)[5].is_number_integer())
        return "clocks";
    for (int i = 0; i < 5; ++i)
        if (!ParseHex64((*clocks)[static_cast<size_t>(i)], bits[i])) return "clocks";
    r.clocks.time = Bits<double>(bits[0]);
    r.clocks.unscaledTime = Bits<double>(bits[1]);
    r.clocks.fixedTime = Bits<double>(bits[2]);
    r.clocks.fixedUnscaledTime = Bits<double>(bits[3]);
    // The scale is a 32-bit float, so only the low half of its 16 digits carries it.
    r.clocks.timeScale = Bits<float>(static_cast<uint32_t>(bits[4]));
    r.clocks.frameCount = (*clocks)[5].get<int64_t>();
    const auto random = j.find("random");
    if (random == j.end() || !random->is_array() || random->size() != 5) return "random";
    if (!ParseHex64((*random)[0], r.random.seed)) return "random";
    for (size_t i = 0; i < 4; ++i)
        if (!ParseHex64((*random)[i + 1], r.random.words[i])) return "random";
    const auto save = j.find("save");
    if (save == j.end() || !save->is_array()) return "save";
    for (const engine::Json& e : *save) {
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string()) return "save";
        const auto type = engine::StoreTypeFromName(e[1].get<std::string>());
        if (!type) return "save";
        engine::StoreEntry entry;
        entry.key = e[0].get<std::string>();
        uint64_t floatBits = 0;
        // The named type and the JSON value must agree: an Int entry holding the string "5"
        // reaches the last branch and the whole save is refused.
        if (*type == engine::StoreType::Int && e[2].is_number_integer())
            entry.value = engine::StoreValue::Int(e[2].get<int32_t>());
        else if (*type == engine::StoreType::Float && ParseHex64(e[2], floatBits))
            entry.value = engine::StoreValue::Float(Bits<float>(static_cast<uint32_t>(floatBits)));
        else if (*type == engine::StoreType::String && e[2].is_string())
            entry.value = engine::StoreValue::String(e[2].get<std::string>());
        else
            return "save";
        // Appends, so r.save has to be empty on entry; DecodeReplay resets the replay first.
        r.save.push_back(std::move(entry));
    }
    const auto result = j.find("result");
    if (result == j.end() || !result->is_object()) return "result";
    const auto won = result->find("won");
    const auto seconds = result->find("gameSeconds");
    // The order of the tests matters: each iterator is compared with end() before it is
    // dereferenced.
    if (won == result->end() || !won->is_boolean() || seconds == result->end() || !seconds->is_number() ||
        !ReadInt(*result, "waves", r.result.waves) || !ReadInt(*result, "totalWaves", r.result.totalWaves) ||
        !ReadInt(*result, "kingLives", r.result.kingLives) ||
        !ReadInt(*result, "unitsBuilt", r.result.unitsBuilt))
        return "result";
    r.result.won = won->get<bool>();
    r.result.gameSeconds = seconds->get<double>();
    return "";
}

// The kind byte decides what follows, so events differ in length: Back takes 1 byte, a key 6 and a
// pointer event 15. No length is stored, so ReadInput must consume exactly the same bytes.
void WriteInput(Writer& w, const ReplayInput& in) {
    w.U8(static_cast<uint8_t>(in.kind));
    if (in.kind == ReplayInput::Kind::Back) return;
    if (in.kind == ReplayInput::Kind::Key) {
        w.U32(static_cast<uint32_t>(in.key.key));
        // Bit 0 is down and bit 1 is repeat: a held key that repeats is written as 3.
        w.U8(static_cast<uint8_t>((in.key.down ? 1 : 0) | (in.key.repeat ? 2 : 0)));
        return;
    }
    w.U8(static_cast<uint8_t>(in.pointer.type));
    w.U8(static_cast<uint8_t>(in.pointer.source));
    w.I32(in.pointer.id);
    w.F32(in.pointer.position.x);
    w.F32(in.pointer.position.y);
}

// Numbers are range-checked before they are cast to enums, so no value outside the enumerators
// reaches the game. The bounds name Back, Cancel and Mouse: an enumerator added after one of them
// needs its bound moved.
bool ReadInput(Reader& rd, ReplayInput& in) {
    uint8_t kind;
    if (!rd.U8(kind) || kind > static_cast<uint8_t>(ReplayInput::Kind::Back)) return false;
    in.kind = static_cast<ReplayInput::Kind>(kind);
    if (in.kind == ReplayInput::Kind::Back) return true;
    if (in.kind == ReplayInput::Kind::Key) {
        uint32_t key;
        uint8_t flags;
        // Only two flag bits are defined, so anything above 3 is malformed.
        if (!rd.U32(key) || key >= static_cast<uint32_t>(engine::Key::Count) || !rd.U8(flags) || flags > 3)
            return false;
        in.key.key = static_cast<engine::Key>(key);
        in.key.down = flags & 1;
        in.key.repeat = flags & 2;
        return true;
    }
    uint8_t type, source;
    if (!rd.U8(type) || type > static_cast<uint8_t>(engine::PointerEvent::Type::Cancel) || !rd.U8(source) ||
        source > static_cast<uint8_t>(engine::PointerEvent::Source::Mouse))
        return false;
    in.pointer.type = static_cast<engine::PointerEvent::Type>(type);
    in.pointer.source = static_cast<engine::PointerEvent::Source>(source);
    return rd.I32(in.pointer.id) && rd.F32(in.pointer.position.x) && rd.F32(in.pointer.position.y);
}

}  // namespace

// The state carries over between calls, so adding "ab" equals adding "a" and then "b".
void Fnv64::Add(std::string_view bytes) {
    for (const char c : bytes) {
        // Without the cast to unsigned, a byte from 0x80 up would be sign-extended where char is
        // signed and give another hash there.
        hash_ ^= static_cast<uint8_t>(c);
        hash_ *= 0x100000001b3ull;
    }
}

std::string Fnv64::Hex() const {
    return Hex64(hash_);
}

// Needs r.inputs sorted by frame, with each frame below deltas.size(), because the inputs are
// consumed in a single pass beside the frames.
std::string EncodeReplay(const Replay& r) {
    Writer w;
    w.Bytes(kMagic);
    w.U32(Replay::kFormatVersion);
    const std::string description = engine::ToJsonText(Describe(r));
    w.U32(static_cast<uint32_t>(description.size()));
    w.Bytes(description);
    w.U32(static_cast<uint32_t>(r.deltas.size()));
    size_t next = 0;
    for (uint32_t frame = 0; frame < r.deltas.size(); ++frame) {
        // [next, end) is the run of inputs for this frame. With three frames and inputs in frames
        // 0, 0 and 2, the counts written are 2, 0 and 1.
        size_t end = next;
        while (end < r.inputs.size() && r.inputs[end].frame == frame) ++end;
        w.F32(r.deltas[frame]);
        w.U32(static_cast<uint32_t>(end - next));
        for (; next < end; ++next) WriteInput(w, r.inputs[next].input);
    }
    // Taken after the last frame is written, so it covers the magic and format too; the sum itself
    // is the only part outside it.
    Fnv64 sum;
    sum.Add(w.out);
    w.U64(sum.Value());
    // A member of a local is not moved implicitly; without std::move the whole file would be
    // copied.
    return std::move(w.out);
}

// Resets `out` and fills it as it reads, so after any status but Ok it may hold part of a replay.
// `error` is set on each failing path and left alone on Ok.
DecodeStatus DecodeReplay(std::string_view bytes, Replay& out, std::string& error) {
    out = Replay{};
    // For input shorter than the magic, substr just gives a shorter view, which compares unequal.
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a Spinward replay";
        return DecodeStatus::NotAReplay;
    }
    Reader rd(bytes);
    std::string_view skip;
    uint32_t format = 0;
    rd.Bytes(kMagic.size(), skip);
    if (!rd.U32(format)) {
        error = "the file is cut short";
        return DecodeStatus::Damaged;
    }
    // Judged before the checksum, because another format may not keep its checksum in the same
    // place. Format 0 is never written and gets the same status.
    if (format > Replay::kFormatVersion || format == 0) {
        error = "replay format " + std::to_string(format) + " is not one this build reads (it reads " +
                std::to_string(Replay::kFormatVersion) + ")";
        return DecodeStatus::NewerFormat;
    }
    // The checksum first: a damaged file says so, rather than whatever field the damage hit.
    if (bytes.size() < kMagic.size() + 4 + 8) {
        error = "the file is cut short";
        return DecodeStatus::Damaged;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader tail(bytes.substr(bytes.size() - 8));
    uint32_t lo = 0, hi = 0;
    // Low word first, matching the byte order of Writer::U64.
    tail.U32(lo);
    tail.U32(hi);
    Fnv64 sum;
    sum.Add(body);
    if ((static_cast<uint64_t>(hi) << 32 | lo) != sum.Value()) {
        error = "the file is damaged or cut short (its checksum does not match)";
        return DecodeStatus::Damaged;
    }
    // Reads the body only, so the checksum bytes can never be taken for frames. The first 20
    // bytes, magic and format, have been dealt with already.
    Reader in(body);
    in.Bytes(kMagic.size() + 4, skip);
    uint32_t length = 0;
    std::string_view text;
    // The length needs no limit of its own: Bytes refuses one that is longer than what is left.
    if (!in.U32(length) || !in.Bytes(length, text)) {
        error = "the description is cut short";
        return DecodeStatus::Damaged;
    }
    const std::optional<engine::Json> description = engine::ParseJson(text);
    if (!description) {
        error = "the description is not JSON";
        return DecodeStatus::Damaged;
    }
    if (const std::string field = ReadDescription(*description, out); !field.empty()) {
        error = "the description's '" + field + "' is missing or malformed";
        return DecodeStatus::Damaged;
    }
    uint32_t frames = 0;
    // The smallest frame takes 8 bytes: a count beyond what is left is damage.
    if (!in.U32(frames) || frames > in.Left() / 8) {
        error = "the frame count does not fit the file";
        return DecodeStatus::Damaged;
    }
    // Sized only after the count was checked, so a damaged count cannot ask for a huge allocation:
    // 800 bytes left allow at most 100 frames.
    out.deltas.resize(frames);
    for (uint32_t frame = 0; frame < frames; ++frame) {
        float& delta = out.deltas[frame];
        uint32_t inputs = 0;
        // Written as !(delta >= 0) so that NaN is refused along with negative lengths; a frame of
        // 0 seconds is accepted.
        if (!in.F32(delta) || !(delta >= 0) || !in.U32(inputs) || inputs > kMaxInputsPerFrame) {
            error = "a frame is malformed";
            return DecodeStatus::Damaged;
        }
        for (uint32_t i = 0; i < inputs; ++i) {
            FrameInput& timed = out.inputs.emplace_back();
            // The file stores no frame number per input; it comes from the loop, which leaves the
            // inputs in the sorted order EncodeReplay needs.
            timed.frame = frame;
            if (!ReadInput(in, timed.input)) {
                error = "an input event is malformed";
                return DecodeStatus::Damaged;
            }
        }
    }
    // The counts must use up the body exactly; a remainder means they do not describe this file.
    if (in.Left() != 0) {
        error = "the file has bytes after its last frame";
        return DecodeStatus::Damaged;
    }
    return DecodeStatus::Ok;
}

std::string GameVersion() {
    return SPINWARD_VERSION;
}

// Hashes the names and bytes of the .json files under the data folder, subfolders included. The
// result is kept for the rest of the run, so later edits to the files do not change it.
std::string ContentHash() {
    // Content is loaded once per run; so is its hash, per folder.
    static std::map<std::filesystem::path, std::string> cache;
    const std::filesystem::path folder = engine::Resources::DataFolder();
    if (auto it = cache.find(folder); it != cache.end()) return it->second;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code overloads report a failure through ec instead of throwing; an error in moving
    // on ends the walk.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified and the hash depends on order, so without the sort equal
    // content could hash differently.
    std::sort(files.begin(), files.end());
    Fnv64 hash;
    for (const std::filesystem::path& file : files) {
        // Relative, with forward slashes, so the install folder and the platform's separator do
        // not enter the hash.
        hash.Add(file.lexically_relative(folder).generic_string());
        // The zero byte marks where the name ends; without it "ab" followed by "c" would hash like
        // "a" followed by "bc".
        hash.Add(std::string_view("\0", 1));
        // Binary mode keeps line endings untranslated, so the hash is of the bytes on disk.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        hash.Add(text.str());
        hash.Add(std::string_view("\0", 1));
    }
    return cache[folder] = hash.Hex();
}

}  // namespace game::replay
