#pragma once
// Runs the built game binary (SPINWARD_BINARY) with arguments, as a player's shell would.
#include <string>

namespace testing_support {

// The exit code (-1 when it did not exit normally); `output` gets stdout and stderr together.
int RunBinary(const std::string& args, std::string& output);

}  // namespace testing_support
