/*
 * Checks a code, completes it to 13 digits and turns it into a string of bars and spaces.
 * EAN13Modules takes its digits from EAN13Text, which relies on EAN13CheckDigit, so a malformed
 * code raises before a table is indexed with it. Nothing is kept between calls.
 */
#include "platform/report/EAN13.h"

#include "platform/report/Report.h"

namespace report {

namespace {

// The published sets, each digit as 7 modules. G is R read backwards; R is L with bars and spaces swapped.
constexpr const char* kL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr const char* kG[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr const char* kR[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                "1001110", "1010000", "1000100", "1001000", "1110100"};
// Which of the six left digits use G (1) for each first digit.
constexpr const char* kParidade[10] = {"000000", "001011", "001101", "001110", "010011",
                                       "011001", "011100", "010101", "010110", "011010"};

bool SoDigitos(std::string_view s)
{
    // An empty text passes, so the callers test the length as well.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

int EAN13CheckDigit(std::string_view digits12)
{
    if (digits12.size() != 12 || !SoDigitos(digits12))
        throw EReportError("EAN-13 check digit needs 12 digits: '" + std::string(digits12) + "'");
    int soma = 0;
    // peso flips between 3 and 1 from the right. For 400638133393 the sum is 89, which gives 10 -
    // 9 = 1; the outer % 10 turns a 10 into 0 when the sum ends in 0.
    for (int i = 11, peso = 3; i >= 0; --i, peso = 4 - peso) soma += (digits12[static_cast<std::size_t>(i)] - '0') * peso;
    int d = (10 - soma % 10) % 10;
    return d;
}

std::string EAN13Text(std::string_view code)
{
    if ((code.size() != 12 && code.size() != 13) || !SoDigitos(code))
        throw EReportError("EAN-13 code must be 12 or 13 digits: '" + std::string(code) + "'");
    const int d = EAN13CheckDigit(code.substr(0, 12));
    if (code.size() == 13 && code[12] - '0' != d)
        throw EReportError("EAN-13 code has a wrong check digit: '" + std::string(code) + "'");
    return std::string(code.substr(0, 12)) + static_cast<char>('0' + d);
}

std::string EAN13Modules(std::string_view code)
{
    const std::string t = EAN13Text(code);
    // The first digit gets no bars of its own; it shows only in the choice of sets. A 4 gives
    // 010011, so the next six digits use L, G, L, L, G, G.
    const char* paridade = kParidade[t[0] - '0'];
    std::string m = "101";
    for (int i = 1; i <= 6; ++i) {
        const int d = t[static_cast<std::size_t>(i)] - '0';
        m += paridade[i - 1] == '1' ? kG[d] : kL[d];
    }
    m += "01010";
    for (int i = 7; i <= 12; ++i) m += kR[t[static_cast<std::size_t>(i)] - '0'];
    m += "101";
    return m;
}

} // namespace report
