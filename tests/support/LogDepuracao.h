#pragma once
// What the test service's debug log holds (LogServidor/ of the test home, every day's file in name
// order); "" when nothing was logged.
#include "tests/support/HostFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvane::test {

inline std::string LogDepuracao()
{
    const std::filesystem::path pasta = HomeDeTeste() + "LogServidor";
    if (!std::filesystem::is_directory(pasta)) return {};
    std::vector<std::filesystem::path> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    std::string texto;
    for (const auto& a : arquivos) {
        std::ifstream in(a);
        std::stringstream ss;
        ss << in.rdbuf();
        texto += ss.str();
    }
    return texto;
}

} // namespace korvane::test
