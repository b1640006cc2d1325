#pragma once
// A fresh temporary folder for each test, with the log kept quiet, and the
// helpers the file tests (the store, the leaderboard) look at it with.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"

class FolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "swatter_files.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Log::setQuiet(true);
        Log::drain();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Log::setQuiet(false);
    }

    static std::string readBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The names in a folder, sorted.
    static std::vector<std::string> folderNames(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Some line holds both texts.
    static bool anyLineHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "") {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        });
    }

    std::filesystem::path dir_;
};

// A file's contents for a table of cases, named for the test's name.
struct FileCase {
    const char* name;
    std::string bytes;
};
inline std::string fileCaseName(const testing::TestParamInfo<FileCase>& p) { return p.param.name; }
