/*
 * Runs the game binary through the shell and reads its output to the end before collecting its
 * status.
 */
#include "support/RunBinary.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

int RunBinary(const std::string& args, std::string& output) {
    const std::string cmd = std::string(SPINWARD_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buf{};
    output.clear();
    while (fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    const int status = pclose(pipe);
    // The wait status is not the exit code itself, so it has to be unpacked.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
