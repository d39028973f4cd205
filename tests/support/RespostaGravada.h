#pragma once
// Answers recorded once and compared byte for byte afterwards: an answer is written as lines of
// text ("name value", binary values in hex), kept in a file beside its test, and compared line by
// line so that a difference names its part. KORVANE_GRAVAR_RESPOSTAS=1 writes the file anew instead
// of comparing (only on purpose, when an answer is meant to change).
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvane::test {

inline std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static const char* const kHex = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        s += kHex[b >> 4];
        s += kHex[b & 15];
    }
    return s;
}

// Compares `atual` with the file `relativo` (a path from the source folder); lines beginning with
// "== " name the case the next lines belong to.
inline void CompararComGravado(const std::string& relativo, const std::string& atual)
{
    const std::string arquivo = SourcePath(relativo);
    if (const char* gravar = std::getenv("KORVANE_GRAVAR_RESPOSTAS"); gravar && std::string(gravar) == "1") {
        std::ofstream(arquivo, std::ios::binary) << atual;
        GTEST_SKIP() << "recorded " << arquivo;
    }
    std::ifstream in(arquivo, std::ios::binary);
    ASSERT_TRUE(in) << "no recorded answers: " << arquivo;
    std::stringstream gravado;
    gravado << in.rdbuf();
    std::istringstream a(gravado.str()), b(atual);
    std::string la, lb, caso;
    while (true) {
        const bool fa = static_cast<bool>(std::getline(a, la)), fb = static_cast<bool>(std::getline(b, lb));
        if (!fa && !fb) break;
        if (fb && lb.rfind("== ", 0) == 0) caso = lb;
        ASSERT_EQ(fa, fb) << "answers of different lengths after " << caso;
        ASSERT_EQ(la.substr(0, la.find(' ')), lb.substr(0, lb.find(' '))) << caso;
        ASSERT_TRUE(la == lb) << caso << ": " << lb.substr(0, lb.find(' ')) << " differs (" << la.size()
                              << " recorded characters, " << lb.size() << " now)";
    }
}

} // namespace korvane::test
