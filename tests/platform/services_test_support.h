/*
 * Gives tests two scoped helpers, a temporary folder and a collector of logged errors. Each sets
 * itself up in its constructor and undoes that in its destructor, and neither can be copied, since
 * a copy would undo the same thing twice.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/log.h"

namespace chainfall::platform::testing {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        static int counter = 0;
        std::string name = test ? test->name() : "test";
        // A slash, as in the names of parameterised tests, would split the path. The cast matters
        // because isalnum is undefined for negative char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // The process id keeps test programs running at the same time apart, and the counter keeps
        // folders within one process apart.
        path = std::filesystem::temp_directory_path() /
               ("chainfall-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // Process ids come round again, so a folder left by an earlier run may have this name.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // With an error_code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

    void Write(const std::string& relative, const std::string& text) const {
        const auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path;
};

// Collects the error lines logged while it lives.
class LoggedErrors {
public:
    LoggedErrors() {
        // The sink captures this, so it must be replaced before the object dies. Lines of other
        // levels are dropped, not passed on to the previous sink.
        previous = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) Lines.emplace_back(line);
        });
    }
    ~LoggedErrors() { Log::SetSink(previous); }
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    std::vector<std::string> Lines;

private:
    Log::Sink previous;
};

}  // namespace chainfall::platform::testing
