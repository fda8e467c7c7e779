// A fresh persistent data directory for one test, removed afterwards.
#pragma once

#include "engine/core/paths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testing_support {

class TempDataDir {
public:
    TempDataDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "ridehop-" + std::to_string(getpid()) + "-";
        if (test) name += std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Paths::SetPersistentDataPath(path_.string());
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& Path() const { return path_; }

    std::string Read(const std::string& file) const {
        std::ifstream in(path_ / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(path_ / file, std::ios::binary) << text;
    }
    bool Exists(const std::string& file) const { return std::filesystem::exists(path_ / file); }

private:
    std::filesystem::path path_;
};

} // namespace testing_support
