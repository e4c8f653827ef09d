#pragma once
// A command's own flags, each "--name value" or "--name=value", read one way for every command.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace game::cli {

struct Flag {
    std::string name, value;
};

// The flags in order; false with "<command>: unknown argument X" or "<command>: --x needs a
// value" in `error` on a fault.
bool ReadFlags(const std::vector<std::string>& args, std::initializer_list<std::string_view> known,
               const std::string& command, std::vector<Flag>& out, std::string& error);

// True when one of the arguments is --help or -h.
bool AsksForHelp(const std::vector<std::string>& args);

}  // namespace game::cli
