#include "game/meta/Ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/content/GameSettings.h"
#include "game/meta/NameGenerator.h"

namespace game::PlayerData::Ranking {
namespace {

void SortByScore(std::vector<Rank>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Rank& a, const Rank& b) { return a.score < b.score; });
}

// Index of the first row whose score is above the player's trophies.
size_t InsertionIndex(const std::vector<Rank>& list, int trophies) {
    size_t i = 0;
    while (i < list.size() && list[i].score <= trophies) ++i;
    return i;
}

bool NameTaken(const std::vector<Rank>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const Rank& r) { return r.name == name; });
}

}  // namespace

std::vector<Rank> GetDefaultRanking() {
    std::vector<Rank> empty;
    return BuildNewTier(empty);
}

std::vector<Rank> BuildNewTier(std::vector<Rank>& list) {
    list.clear();
    const int a = PlayerStats::PlayerRank.value();
    std::vector<Rank> tier;
    tier.reserve(kTierSize);
    for (int i = 0; i < kTierSize; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kTierSize - 1);
        const float lo = static_cast<float>(a);
        const float hi = static_cast<float>(a + kTierSpan);
        const int base = static_cast<int>(std::nearbyint(lo + (hi - lo) * t));
        tier.push_back(GetNew(base + engine::Random::Range(-3, 3)));
    }
    SortByScore(tier);
    return tier;
}

void UpdateRanks() {
    std::vector<Rank> list = rankList.value();
    if (list.empty()) {
        rankList.value(BuildNewTier(list));
        return;
    }
    if (!HasReachedNewDivision()) {
        rankList.value(ShiftScores(std::move(list)));
        return;
    }
    rankBoardIdx.value(rankBoardIdx.value() + 1);
    rankList.value(BuildNewTier(list));
}

bool HasReachedNewDivision() {
    const std::vector<Rank>& list = rankList.value();
    return !list.empty() && PlayerStats::PlayerRank.value() > list.back().score;
}

std::vector<Rank> ShiftScores(std::vector<Rank> list) {
    for (Rank& row : list)
        if (engine::Random::Value() < 0.1f) row.score += engine::Random::Range(-5, 5);
    SortByScore(list);
    return list;
}

std::vector<Rank> GetRanksWithPlayer() {
    std::vector<Rank> list = rankList.value();
    const int trophies = PlayerStats::PlayerRank.value();
    const Rank me{PlayerStats::PlayerName.value(), PlayerStats::PlayerProfilePicIdx.value(), trophies};
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(InsertionIndex(list, trophies)), me);
    return list;
}

int PlayerPosition() {
    return static_cast<int>(InsertionIndex(rankList.value(), PlayerStats::PlayerRank.value()));
}

void DebugList() {
    const std::vector<Rank> list = GetRanksWithPlayer();
    const std::string& me = PlayerStats::PlayerName.value();
    std::string text = "Leaderboard tier: " + std::to_string(rankBoardIdx.value()) + "\n";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += "\n";
        text += std::to_string(list.size() - i) + (list[i].name == me ? ": ME!! " : ": ") +
                std::to_string(list[i].score) + " -> " + list[i].name;
    }
    engine::Log::Error(text);
}

Rank GetNew(int score) {
    bool numbered = true;
    if (score >= 50) numbered = engine::Random::Value() < (score < 150 ? 0.75f : 0.333f);
    Rank rank;
    rank.name = numbered ? GetRandomPlayerNameNumber() : NameGenerator::GenerateName();
    rank.profilePic = engine::Random::Range(0, GameSettings::ProfilePicsCount());
    rank.score = score;
    return rank;
}

std::string GetRandomPlayerNameNumber() {
    const std::vector<Rank>& stored = rankList.value();
    char name[32];
    // A table can hold at most a few hundred names, so a free one turns up quickly; the bound
    // only guards against a damaged save listing nearly every number.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        std::snprintf(name, sizeof name, "Player#%07d", engine::Random::Range(1, 99999));
        if (!NameTaken(stored, name)) break;
    }
    return name;
}

std::optional<Rank> PickOpponent() {
    std::vector<Rank> others;
    const std::string& me = PlayerStats::PlayerName.value();
    for (const Rank& row : rankList.value())
        if (row.name != me) others.push_back(row);
    if (others.empty()) return std::nullopt;
    return others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
}

}  // namespace game::PlayerData::Ranking
