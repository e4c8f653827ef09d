#pragma once
// One battle as it was played: what it started from (the save, the generator, the clocks, the
// screen) and every frame after that (its length and the input delivered in it). Playing the
// frames again from that state gives the same battle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RandomState.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/FrameLoop.h"

namespace game::replay {

struct ReplayInput {
    enum class Kind : uint8_t { Pointer, Key, Back };
    Kind kind = Kind::Pointer;
    engine::PointerEvent pointer;
    engine::KeyEvent key;
};

// An input and the frame it was delivered in.
struct FrameInput {
    uint32_t frame = 0;
    ReplayInput input;
};

struct ReplayResult {
    bool won = false;
    int waves = 0;
    int totalWaves = 0;
    int kingLives = 0;
    int unitsBuilt = 0;
    double gameSeconds = 0;
};

struct Replay {
    // Bumped whenever the layout below changes; older files are still read when it allows.
    static constexpr uint32_t kFormatVersion = 1;

    std::string gameVersion;
    std::string contentHash;
    uint64_t seed = 0;  // the seed the front end last gave the generator
    int level = 1;      // from 1
    std::string king;
    std::string opponent;
    int screenWidth = 0;
    int screenHeight = 0;
    float pixelScale = 1;
    // True: the battle began inside frame 0, before its physics steps (a tap, a screen's start);
    // false: between frames, before frame 0.
    bool startsInFrame = true;
    // The battle a new save goes straight into at its first frame, without the menu.
    bool firstStart = false;
    engine::FrameLoop::Clocks clocks;  // before frame 0
    engine::RandomState random;        // as StartGame found it
    std::vector<engine::StoreEntry> save;
    // Each frame's real seconds, as the loop was given them. Most frames have no input, so the
    // input is kept apart, in the order delivered: a long battle is a few bytes a frame.
    std::vector<float> deltas;
    std::vector<FrameInput> inputs;
    ReplayResult result;
};

// The file's bytes: a magic line, the format version, the description as JSON, the frames in
// little-endian binary, and a checksum over all of it.
std::string EncodeReplay(const Replay& replay);

enum class DecodeStatus { Ok, NotAReplay, NewerFormat, Damaged };
// Reads a file's bytes; on a fault `error` says what is wrong with it.
DecodeStatus DecodeReplay(std::string_view bytes, Replay& out, std::string& error);

// 64-bit FNV-1a, as 16 hex digits once finished.
class Fnv64 {
public:
    void Add(std::string_view bytes);
    uint64_t Value() const { return hash_; }
    std::string Hex() const;

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The game's version and a hash of every content file: a replay of another build would play a
// different battle.
std::string GameVersion();
std::string ContentHash();

}  // namespace game::replay
