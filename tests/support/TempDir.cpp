/*
 * Makes a uniquely named folder for a test, fills it on request and deletes it on destruction.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false for a folder that already exists, so another number is drawn.
    do {
        path_ = base / ("spinward-test-" + std::to_string(device()));
    } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = path_ / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace testing_support
