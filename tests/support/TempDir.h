#pragma once
// A fresh folder under the system temp folder, removed with everything in it when the test ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes `text` to the relative path, making the folders it needs.
    void Write(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
