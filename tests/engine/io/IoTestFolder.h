/*
 * Gives each test a directory of its own, named from the process id and a counter, so tests
 * running in parallel processes do not share one. Derived fixtures that override SetUp or TearDown
 * must call these versions too.
 */
#pragma once
// A fresh folder under the system temporary folder, removed again when the test ends.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace eng::test {

class IoTestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("tomo-io-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are added back first, since a folder without them could not be emptied; the
        // error code keeps cleanup from throwing.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace eng::test
