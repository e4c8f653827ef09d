/*
 * Splits a command's arguments into name and value pairs, checking names against the command's own
 * list.
 */
#include "game/cli/CommandFlags.h"

#include <algorithm>

namespace game::cli {

// Stops at the first fault, leaving the flags read so far in `out`. Repeated flags are all kept.
bool ReadFlags(const std::vector<std::string>& args, std::initializer_list<std::string_view> known,
               const std::string& command, std::vector<Flag>& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        Flag flag{args[i], {}};
        const size_t eq = flag.name.find('=');
        const bool inlineValue = eq != std::string::npos;
        if (inlineValue) {
            // Cut at the first '=', so "--json=a=b" gives "a=b"; the value is copied before the
            // name is shortened.
            flag.value = flag.name.substr(eq + 1);
            flag.name = flag.name.substr(0, eq);
        }
        if (std::find(known.begin(), known.end(), flag.name) == known.end()) {
            error = command + ": unknown argument " + args[i];
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = command + ": " + flag.name + " needs a value";
                return false;
            }
            // Steps past the value, so it is not read as a flag.
            flag.value = args[++i];
        }
        out.push_back(std::move(flag));
    }
    return true;
}

bool AsksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace game::cli
