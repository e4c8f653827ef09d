#pragma once
// The league shown in the main menu, counted from the trophies: league 1 takes 100 trophies,
// each later one 100 more than the one before.
namespace game {

struct LeagueProgress {
    static constexpr int requiredTrophies = 100;
    static constexpr int maxLeague = 10;

    int league = 0;
    int have = 0;  // trophies gained inside the current league; negative below zero trophies
    int need = 0;  // trophies the current league asks for

    static LeagueProgress FromTrophies(int trophies) {
        LeagueProgress p{0, trophies, requiredTrophies};
        for (int i = 0; i < maxLeague && p.have >= p.need; ++i) {
            p.have -= p.need;
            p.need += 100;
            ++p.league;
        }
        return p;
    }
    // Bar fill; negative trophies leave it empty.
    float Fill() const { return have <= 0 ? 0.0f : static_cast<float>(have) / static_cast<float>(need); }
};

}  // namespace game
