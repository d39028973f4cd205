#pragma once
// A temporary application folder for the host tests: set once for the test program (before the
// configuration object is first used), emptied before each test.
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hosttest {

inline const std::string& Home()
{
    static const std::string home = [] {
        std::string templ = (std::filesystem::temp_directory_path() / "korvane-host-XXXXXX").string();
        if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        SetPastaAplicacao(templ);
        static const std::string made = templ;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return PastaAplicacao();
    }();
    return home;
}

inline void ClearHome()
{
    for (const auto& entry : std::filesystem::directory_iterator(Home())) std::filesystem::remove_all(entry.path());
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string IniPath() { return host::IniFilePath(); }
inline void WriteIni(const std::string& text) { WriteFile(IniPath(), text); }
inline std::string ReadIni() { return ReadFile(IniPath()); }

// 15 December 2026, 09:05:07: the logs' clock in the tests that fix it.
inline rtl::TDateTime FixedNow() { return rtl::EncodeDateTime(2026, 12, 15, 9, 5, 7, 0); }

// A test whose folder is emptied first and whose log clock is fixed for its length.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Home();
        ClearHome();
        zulog::SetClock(&FixedNow);
    }
    void TearDown() override { zulog::SetClock(nullptr); }
    static std::string H(const std::string& rel) { return Home() + rel; }
};

} // namespace hosttest
