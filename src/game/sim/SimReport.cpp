/*
 * Turns battle records and the state of the save into text lines and JSON, and reads a single
 * battle back from JSON. The tallies are counted afresh from the list of battles at each call, so
 * a record added later needs no update elsewhere. ResultName gives both outputs their word for a
 * result, and BattleFromJson compares against the same words, so the two must change together.
 */
#include "game/sim/SimReport.h"

#include <cstdio>
#include <type_traits>

namespace game::sim {

const char* ResultName(BattleResult result) {
    switch (result) {
        case BattleResult::Won:
            return "won";
        case BattleResult::Lost:
            return "lost";
        // Stuck shares the final return, which also gives a value outside the enum a valid string.
        case BattleResult::Stuck:
            break;
    }
    return "stuck";
}

int SimReport::Count(BattleResult result) const {
    int n = 0;
    for (const BattleRecord& b : battles)
        if (b.result == result) ++n;
    return n;
}

int SimReport::Errors() const {
    int n = 0;
    for (const BattleRecord& b : battles) n += b.errors;
    return n;
}

// An empty report passes too, as both counts are then 0. Lost battles do not count against it.
bool SimReport::Sound() const {
    return Count(BattleResult::Stuck) == 0 && Errors() == 0;
}

std::string SimReport::Line(const BattleRecord& b) {
    char line[256];
    // snprintf stops at 255 characters and ends the text, so overlong king names shorten the line
    // instead of overrunning the buffer.
    std::snprintf(
        line, sizeof line,
        "level %d  %s vs %s  %s  waves %d/%d  king lives %d  units built %d  game %.1f s  wall %.2f s",
        b.level, b.king.c_str(), b.opponent.c_str(), ResultName(b.result), b.waves, b.totalWaves, b.kingLives,
        b.unitsBuilt, b.gameSeconds, b.wallSeconds);
    // The optional parts go on a std::string, outside the buffer's limit, and appear only when
    // there is something to tell.
    std::string text = line;
    if (b.talentDraws > 0) text += "  talent draws " + std::to_string(b.talentDraws);
    if (b.leaderboardVisits > 0) text += "  leaderboard";
    if (!b.unlockedKing.empty()) text += "  unlocked " + b.unlockedKing;
    return text;
}

std::string SimReport::SummaryLine() const {
    char line[256];
    std::snprintf(
        line, sizeof line,
        "%zu battles: %d won, %d lost, %d stuck; %d error lines; save: level %d, %d coins, %d trophies",
        battles.size(), Count(BattleResult::Won), Count(BattleResult::Lost), Count(BattleResult::Stuck),
        Errors(), save.level, save.coins, save.trophies);
    std::string text = line;
    text += ", league " + std::to_string(save.league) + ", division " + std::to_string(save.division) + ", " +
            std::to_string(save.talentCards) + " talent cards (" + std::to_string(save.talentDraws) +
            " drawn), kings:";
    // The first king follows the colon after a space, later ones after a comma, as in "kings: A,
    // B". With no kings the line ends at the colon.
    for (size_t i = 0; i < save.kings.size(); ++i) text += (i ? ", " : " ") + save.kings[i];
    return text;
}

namespace {

// Seconds to the millisecond, so the report does not carry float noise.
double Rounded(double seconds) {
    // The cast cuts toward zero, so adding 0.5 first rounds times of zero or more to the nearest
    // millisecond: 1.2346 gives 1234.6, then 1235.1, then 1235, then 1.235.
    return static_cast<double>(static_cast<long long>(seconds * 1000 + 0.5)) / 1000;
}

}  // namespace

engine::Json BattleToJson(const BattleRecord& b, bool wallSeconds) {
    engine::Json o = engine::Json::object();
    o["seed"] = b.seed;
    o["level"] = b.level;
    o["king"] = b.king;
    o["opponent"] = b.opponent;
    o["result"] = ResultName(b.result);
    o["waves"] = b.waves;
    o["totalWaves"] = b.totalWaves;
    o["kingLives"] = b.kingLives;
    o["unitsBuilt"] = b.unitsBuilt;
    o["gameSeconds"] = Rounded(b.gameSeconds);
    o["playerSeconds"] = Rounded(b.playerSeconds);
    if (wallSeconds) o["wallSeconds"] = Rounded(b.wallSeconds);
    o["errors"] = b.errors;
    o["talentDraws"] = b.talentDraws;
    o["leaderboardVisits"] = b.leaderboardVisits;
    // Left out when empty; BattleFromJson treats the key as optional to match.
    if (!b.unlockedKing.empty()) o["unlockedKing"] = b.unlockedKing;
    return o;
}

namespace {

// `out` is written only once the key is found and its type fits, so a failed read keeps the value
// it had.
template <typename T>
bool Read(const engine::Json& o, const char* key, T& out) {
    const auto it = o.find(key);
    if (it == o.end()) return false;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
        out = it->template get<std::string>();
    } else {
        if (!it->is_number()) return false;
        out = it->template get<T>();
    }
    return true;
}

}  // namespace

bool BattleFromJson(const engine::Json& o, BattleRecord& b) {
    if (!o.is_object()) return false;
    std::string result;
    // The chain stops at the first missing or mistyped key, so on false `b` may already hold the
    // fields read before it.
    const bool ok = Read(o, "seed", b.seed) && Read(o, "level", b.level) && Read(o, "king", b.king) &&
                    Read(o, "opponent", b.opponent) && Read(o, "result", result) &&
                    Read(o, "waves", b.waves) && Read(o, "totalWaves", b.totalWaves) &&
                    Read(o, "kingLives", b.kingLives) && Read(o, "unitsBuilt", b.unitsBuilt) &&
                    Read(o, "gameSeconds", b.gameSeconds) && Read(o, "playerSeconds", b.playerSeconds) &&
                    Read(o, "errors", b.errors) && Read(o, "talentDraws", b.talentDraws) &&
                    Read(o, "leaderboardVisits", b.leaderboardVisits);
    if (!ok) return false;
    // These two may be absent, as BattleToJson can omit them; `b` then keeps the values it came
    // with.
    Read(o, "wallSeconds", b.wallSeconds);
    Read(o, "unlockedKing", b.unlockedKing);
    // Any word other than "won" or "lost" reads as Stuck, not just "stuck".
    b.result = result == "won"    ? BattleResult::Won
               : result == "lost" ? BattleResult::Lost
                                  : BattleResult::Stuck;
    return true;
}

engine::Json SimReport::ToJson(bool wallSeconds) const {
    engine::Json list = engine::Json::array();
    for (const BattleRecord& b : battles) list.push_back(BattleToJson(b, wallSeconds));
    engine::Json summary = engine::Json::object();
    summary["won"] = Count(BattleResult::Won);
    summary["lost"] = Count(BattleResult::Lost);
    summary["stuck"] = Count(BattleResult::Stuck);
    summary["errors"] = Errors();
    engine::Json stored = engine::Json::object();
    stored["level"] = save.level;
    stored["coins"] = save.coins;
    stored["trophies"] = save.trophies;
    stored["league"] = save.league;
    stored["division"] = save.division;
    stored["talentCards"] = save.talentCards;
    stored["talentDraws"] = save.talentDraws;
    engine::Json kings = engine::Json::array();
    for (const std::string& k : save.kings) kings.push_back(k);
    stored["kings"] = std::move(kings);
    engine::Json report = engine::Json::object();
    report["battles"] = std::move(list);
    report["summary"] = std::move(summary);
    report["save"] = std::move(stored);
    return report;
}

}  // namespace game::sim
