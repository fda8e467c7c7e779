// A fresh persistent data directory for one test, removed afterwards. It looks at the files as the
// player would find them after quitting: saves still on their way are written first.
#pragma once

#include "core/save_writer.h"
#include "engine/core/paths.h"

#include <algorithm>
#include <vector>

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
        Settle();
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
        Settle();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& Path() const { return path_; }

    std::string Read(const std::string& file) const {
        Settle();
        std::ifstream in(path_ / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        Settle();
        std::ofstream(path_ / file, std::ios::binary) << text;
    }
    bool Exists(const std::string& file) const {
        Settle();
        return std::filesystem::exists(std::filesystem::symlink_status(path_ / file));
    }
    // The names of the files whose names start with `prefix`, sorted.
    std::vector<std::string> Names(const std::string& prefix = "") const {
        Settle();
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            if (const std::string name = entry.path().filename().string(); name.starts_with(prefix))
                names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static void Settle() { Kernel::SaveWriter::Shared().Flush(); }

    std::filesystem::path path_;
};

} // namespace testing_support
