#include "game/meta/NameValidator.h"

#include "engine/text/Unicode.h"

namespace game {

const std::unordered_set<std::string>& NameValidator::BadWords() {
    // Plain letters only, as Normalize leaves them; short words that sit inside ordinary names
    // ("ass" in "Cassandra") are left out because the test matches substrings.
    static const std::unordered_set<std::string> words = {
        "fuck",       "fucker", "fucking",  "motherfucker", "fuk",       "shit",     "bullshit", "shithead",
        "shitface",   "bitch",  "bastard",  "asshole",      "arsehole",  "jackass",  "dumbass",  "dickhead",
        "cocksucker", "pussy",  "cunt",     "twat",         "wanker",    "wank",     "bollocks", "bellend",
        "slut",       "whore",  "skank",    "douchebag",    "piss",      "goddamn",  "tits",     "titties",
        "boobs",      "penis",  "vagina",   "dildo",        "blowjob",   "handjob",  "rimjob",   "cumshot",
        "jizz",       "orgasm", "porn",     "masturbate",   "erection",  "nympho",   "clitoris", "testicle",
        "scrotum",    "milf",   "hentai",   "buttplug",     "nigger",    "nigga",    "faggot",   "retard",
        "spastic",    "tranny", "chink",    "gook",         "kike",      "wetback",  "raghead",  "towelhead",
        "beaner",     "darkie", "sodomite", "incest",       "pedophile", "molester",
    };
    return words;
}

bool NameValidator::IsWellFormed(std::string_view name) {
    return engine::text::NameFault(name, kMaxLength).empty();
}

bool NameValidator::IsNameAllowed(std::string_view newName) {
    if (!IsWellFormed(newName)) return false;
    const std::string n = Normalize(newName);
    // Normalize leaves only lower-case letters and digits, so plain comparison ignores case; a
    // name equal to a bad word contains it too.
    for (const std::string& word : BadWords())
        if (n.find(word) != std::string::npos) return false;
    return true;
}

std::string NameValidator::Normalize(std::string_view input) {
    std::string s = engine::text::TrimWhiteSpace(engine::text::ToLowerInvariant(input));
    s = engine::text::RemoveNonSpacingMarks(engine::text::DecomposeCompatibility(s));
    s = engine::text::FoldLookAlikes(s);

    // Letters and digits only, with every run of three or more of one kept as two ("heeey" is
    // "heey"); a loop, so any length of input takes linear time and no stack.
    std::string letters;
    letters.reserve(s.size());
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) continue;
        const size_t n = letters.size();
        if (n >= 2 && letters[n - 1] == c && letters[n - 2] == c) continue;
        letters.push_back(c);
    }
    s = std::move(letters);

    for (char& c : s) {
        switch (c) {
            case '4':
                c = 'a';
                break;
            case '0':
                c = 'o';
                break;
            case '1':
                c = 'i';
                break;
            case '3':
                c = 'e';
                break;
            default:
                break;
        }
    }
    return s;
}

}  // namespace game
