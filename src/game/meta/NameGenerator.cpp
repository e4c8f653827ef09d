#include "game/meta/NameGenerator.h"

#include "engine/core/Random.h"

namespace game {
namespace {

const std::string& Pick(const std::vector<std::string>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

const std::vector<std::string>& NameGenerator::Beginnings() {
    static const std::vector<std::string> list = {
        "Ala", "Ada", "Ara",  "Ari", "Ava",  "Axe", "Bri", "Bra", "Bex", "Bar", "Ben", "Bel", "Bla", "Bon",
        "Bod", "Cal", "Caz",  "Cor", "Cyn",  "Cyx", "Dax", "Dal", "Dre", "Dav", "Den", "Dex", "Dia", "Dom",
        "Don", "Dov", "Eli",  "Era", "Eon",  "Esa", "Fay", "Fae", "Fal", "Fen", "Fin", "Fro", "Gal", "Gar",
        "Gio", "Gus", "Hax",  "Hal", "Hav",  "Hel", "Hik", "Ian", "Ira", "Ivo", "Jax", "Jan", "Jas", "Jay",
        "Kia", "Kai", "Kor",  "Ken", "Kel",  "Kip", "Kit", "Kol", "Lax", "Lan", "Lex", "Lia", "Lio", "Lyn",
        "Mav", "Max", "Mel",  "Mia", "Mor",  "Nex", "Nik", "Nol", "Nov", "Ora", "Oni", "Ori", "Pax", "Pal",
        "Pen", "Pia", "Quin", "Rae", "Raj",  "Ram", "Ray", "Ren", "Rex", "Ria", "Rin", "Rox", "Sam", "Sar",
        "Sid", "Sim", "Sol",  "Syl", "Tae",  "Tan", "Tas", "Tay", "Tex", "Tia", "Tor", "Van", "Vex", "Via",
        "Viv", "Vox", "Wes",  "Xan", "Xeon", "Xen", "Zac", "Zae", "Zan", "Zep", "Zen", "Zia", "Zin", "Ziv",
    };
    return list;
}

const std::vector<std::string>& NameGenerator::Middles() {
    static const std::vector<std::string> list = {
        "tis", "sil", "cin", "sen", "ton", "ron", "ris", "dal", "vik", "nek", "rex", "zam", "zen", "xon",
        "mon", "nor", "cor", "jar", "eth", "yth", "xen", "gyn", "lyx", "fey", "nox", "vro", "zod", "dan",
        "lir", "rie", "mia", "syl", "kin", "dex", "qin", "vor", "tre", "dil", "wyn", "ren",
    };
    return list;
}

const std::vector<std::string>& NameGenerator::Endings() {
    static const std::vector<std::string> list = {
        "dor",  "mar",  "lan",  "lin",  "len",  "tan",  "tor",  "vin",  "vel",
        "ral",  "ran",  "thor", "stet", "arin", "erin", "alon", "elyn", "ella",
        "omar", "enor", "ulon", "ogan", "anor", "olin", "aros",
    };
    return list;
}

std::string NameGenerator::GenerateName() {
    std::string name = Pick(Beginnings());
    includeMiddleSyllable = engine::Random::Value() > 0.5f;
    if (includeMiddleSyllable && !Middles().empty()) name += Pick(Middles());
    name += Pick(Endings());
    for (int i = 0; i < 4; ++i)
        if (engine::Random::Value() < 0.25f) name += std::to_string(engine::Random::Range(0, 10));
    return name;
}

}  // namespace game
