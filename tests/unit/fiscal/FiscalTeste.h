#pragma once
// What the fiscal unit tests share: the message of an expected exception, and a fixture with a
// temporary folder of its own per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fiscalteste {

// The message of the exception of class E that f raises ("" when it raises none).
template <class E, class F> std::string Falha(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return "";
}

class ComPasta : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = std::filesystem::temp_directory_path() /
                ("fiscal-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(pasta);
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    // Writes a file in the folder and gives its path.
    std::string Arquivo(const std::string& nome, const std::string& conteudo)
    {
        std::string p = (pasta / nome).string();
        std::ofstream(p, std::ios::binary) << conteudo;
        return p;
    }

    std::filesystem::path pasta;
};

} // namespace fiscalteste
