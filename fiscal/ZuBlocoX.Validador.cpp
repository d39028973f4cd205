/*
 * Checks Brazilian document numbers, state registrations, postal codes and e-mail addresses, and
 * lays several of them out with punctuation. Validar cleans FDocumento into FDoctoValidado, runs
 * the routine for TipoDocto, and turns a non-empty FMsgErro into the event and then an exception
 * or false; the routines themselves report only through that message. Check digits are recomputed
 * through FModulo, which is reset to its defaults before use, or with sums of their own. State
 * registrations follow a table of forms, weights and moduli. ErroDeDocumento wraps all this for
 * one-off checks.
 */
#include "fiscal/ZuBlocoX.Validador.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fiscal {

namespace {

// Empty text is not accepted as digits, so callers need no separate test for it.
bool SoDigitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// A character that is not a digit counts as 0 instead of failing; it still takes up its place in a
// weighted sum.
int Dig(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
// Gives exactly n characters: "123" with 5 becomes "00123", while "123456" is cut to its first
// five, "12345".
std::string Zeros(const std::string& s, std::size_t n) {
    return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), '0') + s;
}
bool Repeticao(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [&](char c) { return c == s[0]; });
}
// Characters of the mask's "*" filled from the text's end, "0" where it runs out.
std::string Mascarar(const std::string& mascara, const std::string& texto) {
    // Working from the right keeps the last digits aligned with the mask's end: "***.***" with
    // "12345" gives "012.345". If the text is longer than the mask has stars, its leading
    // characters are dropped.
    std::string r = mascara;
    std::size_t i = texto.size();
    for (std::size_t k = r.size(); k-- > 0;)
        if (r[k] == '*') r[k] = i > 0 ? texto[--i] : '0';
    return r;
}
// Pattern with "9" standing for a digit.
std::string Padrao(const std::string& padrao, const std::string& digitos) {
    // Fills from the left, and a "9" with no digit left stays a literal 9. Callers therefore pad
    // the digits to the pattern's full count first.
    std::string r;
    std::size_t i = 0;
    for (char c : padrao) r += (c == '9' && i < digitos.size()) ? digitos[i++] : c;
    return r;
}

// Indexed directly by TipoDocto, so the order here has to follow the enum's values.
const char* const kNomes[] = {"CPF", "CNPJ", "UF", "Inscrição Estadual", "Número de Cheque", "PIS", "CEP",
                              "Número de Cartão", "SUFRAMA", "GTIN", "Renavam", "E-Mail",
                              "Carteira Nacional de Habilitação"};
// The commas at both ends let ValidarUF search for "," + code + "," and match whole codes, the
// first and last included.
const char kUFs[] = ",AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,RR,SC,SP,SE,TO,EX,";

// Both bounds are inclusive. They have eight digits like the text compared with them, which makes
// string order the same as numeric order.
struct FaixaCEP {
    const char* de;
    const char* ate;
    const char* uf;
};
// A state may own several ranges, as AM, DF and GO do, so a search has to go on after a row of the
// right state that does not match.
const FaixaCEP kFaixasCEP[] = {
    {"01000000", "19999999", "SP"}, {"20000000", "28999999", "RJ"}, {"29000000", "29999999", "ES"},
    {"30000000", "39999999", "MG"}, {"40000000", "48999999", "BA"}, {"49000000", "49999999", "SE"},
    {"50000000", "56999999", "PE"}, {"57000000", "57999999", "AL"}, {"58000000", "58999999", "PB"},
    {"59000000", "59999999", "RN"}, {"60000000", "63999999", "CE"}, {"64000000", "64999999", "PI"},
    {"65000000", "65999999", "MA"}, {"66000000", "68899999", "PA"}, {"68900000", "68999999", "AP"},
    {"69000000", "69299999", "AM"}, {"69300000", "69399999", "RR"}, {"69400000", "69899999", "AM"},
    {"69900000", "69999999", "AC"}, {"70000000", "72799999", "DF"}, {"72800000", "72999999", "GO"},
    {"73000000", "73699999", "DF"}, {"73700000", "76799999", "GO"}, {"77000000", "77999999", "TO"},
    {"78000000", "78899999", "MT"}, {"76800000", "76999999", "RO"}, {"79000000", "79999999", "MS"},
    {"80000000", "87999999", "PR"}, {"88000000", "89999999", "SC"}, {"90000000", "99999999", "RS"},
};

// ---- State tax registration: one table, one checker ------------------------------------------

// A check digit: formula letters (A adds each product's tens digit, B multiplies the sum by 10,
// C adds 5 + 4 × the digit for 11, E takes modulus − remainder, otherwise the remainder is the
// digit), modulus and weights by position from the first.
struct DigitoIE {
    // Also tells the checker to skip this digit, as for states with a single one.
    const char* formula = nullptr; // nullptr: no such digit
    int modulo = 11;
    // A weight of 0 keeps a position out of the sum without shifting the others.
    std::vector<int> pesos;
};

// Rows whose override applies to documents from de to ate (compared as text).
struct FaixaIE {
    const char* de;
    const char* ate;
    const char* formula; // replaces X's formula when not null
    int digito10, digito11;
};

// One layout of a state's registration. A state with several layouts has several rows, told apart
// by length or first character, and the first row that fits is taken.
struct RegraIE {
    const char* uf;
    int quando = 0;            // document length that selects the row, 0 for any
    char primeiro = 0;         // first character that selects the row ('P'), '-' for "not P", 0 any
    // A document whose length lies in completarDe..completarAte is first left-padded with "0" to
    // completarPara (0: never).
    int completarDe = 0, completarAte = 0, completarPara = 0;
    // Each d, bracket group or letter stands for one character, so the count of these is the
    // required document length.
    const char* forma;         // positions: d, [n], [n,m], [n-m], P, X, Y
    DigitoIE x, y;
    // Digits used when the calculation yields 10 or 11, which do not fit in one position. For PE
    // with 14 digits, a remainder of 0 gives 11 - 0 = 11, written as 1.
    int digito10 = 0, digito11 = 0;
    const char* modulo10SeSegundo = nullptr; // both digits modulus 10 when the 2nd character is one of these
    std::vector<FaixaIE> faixas = {};
};

const std::vector<int> k98765432 = {9, 8, 7, 6, 5, 4, 3, 2};
const std::vector<int> kAC13X = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
const std::vector<int> kAC13Y = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

// Built on the first call and shared from then on. Row order matters: the 11-digit TO row stands
// before the TO row for any length, which would otherwise take its documents. In the BA row the
// second digit Y sits before X; its weights hold 0 at Y's own place and 2 at X's, so Y covers the
// body and X.
const std::vector<RegraIE>& TabelaIE() {
    static const std::vector<RegraIE> tabela = {
        {"AC", 9, 0, 0, 0, 0, "[0][1]ddddddX", {"E", 11, k98765432}, {}},
        {"AC", 13, 0, 0, 0, 0, "[0][1]dddddddddXY", {"E", 11, kAC13X}, {"E", 11, kAC13Y}},
        {"AL", 0, 0, 0, 0, 0, "[2][4]ddddddX", {"BD", 11, k98765432}, {}},
        {"AP", 9, 0, 0, 0, 0, "[0][3]ddddddX", {"CE", 11, k98765432}, {}, 0, 0, nullptr,
         {{"000000000", "030170009", "CE", 0, 0}, {"030170010", "030190229", "CE", 0, 1},
          {"030190230", "999999999", "E", 0, 0}}},
        {"AM", 0, 0, 0, 0, 0, "ddddddddX", {"E", 11, k98765432}, {}},
        {"BA", 0, 0, 1, 8, 9, "dddddddYX", {"E", 11, {8, 7, 6, 5, 4, 3, 2}}, {"E", 11, {9, 8, 7, 6, 5, 4, 3, 0, 2}}, 0, 0,
         "0123458"},
        {"CE", 0, 0, 0, 0, 0, "[0]dddddddX", {"E", 11, k98765432}, {}},
        {"DF", 0, 0, 0, 0, 0, "[0][7]dddddddddXY", {"E", 11, kAC13X}, {"E", 11, kAC13Y}},
        {"ES", 0, 0, 0, 0, 0, "ddddddddX", {"E", 11, k98765432}, {}},
        {"GO", 9, 0, 0, 0, 0, "[1][0,1,5]ddddddX", {"E", 11, k98765432}, {}, 0, 0, nullptr,
         {{"101031050", "101199979", nullptr, 1, 0}}},
        {"MA", 0, 0, 0, 0, 0, "[1][2]ddddddX", {"E", 11, k98765432}, {}},
        {"MT", 0, 0, 9, 9, 11, "ddddddddddX", {"E", 11, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}, {}},
        {"MS", 0, 0, 0, 0, 0, "[2][8]ddddddX", {"E", 11, k98765432}, {}},
        {"MG", 0, 0, 0, 0, 0, "dddddddddddXY", {"AE", 10, {1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2}},
         {"E", 11, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}}},
        {"PA", 0, 0, 0, 0, 0, "[1][5]ddddddX", {"E", 11, k98765432}, {}},
        {"PB", 0, 0, 0, 0, 0, "[1][6]ddddddX", {"E", 11, k98765432}, {}},
        {"PR", 0, 0, 0, 0, 0, "ddddddddXY", {"E", 11, {3, 2, 7, 6, 5, 4, 3, 2}}, {"E", 11, {4, 3, 2, 7, 6, 5, 4, 3, 2}}},
        {"PE", 14, 0, 0, 0, 0, "[1][8][1-9]ddddddddddX", {"E", 11, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}}, {}, 0, 1},
        {"PE", 9, 0, 0, 0, 0, "dddddddXY", {"E", 11, {8, 7, 6, 5, 4, 3, 2}}, {"E", 11, k98765432}},
        {"PI", 0, 0, 0, 0, 0, "[1][9]ddddddX", {"E", 11, k98765432}, {}},
        {"RJ", 0, 0, 0, 0, 0, "[1,7,8,9]ddddddX", {"E", 11, {2, 7, 6, 5, 4, 3, 2}}, {}},
        {"RN", 9, 0, 0, 0, 0, "[2][0]ddddddX", {"BD", 11, k98765432}, {}},
        {"RN", 10, 0, 0, 0, 0, "[2][0]dddddddX", {"BD", 11, {10, 9, 8, 7, 6, 5, 4, 3, 2}}, {}},
        {"RS", 0, 0, 0, 0, 0, "[0-4]ddddddddX", {"E", 11, {2, 9, 8, 7, 6, 5, 4, 3, 2}}, {}},
        {"RO", 9, 0, 0, 0, 0, "[1-9]dddddddX", {"E", 11, {0, 0, 0, 6, 5, 4, 3, 2}}, {}, 0, 1},
        {"RO", 14, 0, 0, 0, 0, "dddddddddddddX", {"E", 11, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}, {}, 0, 1},
        {"RR", 0, 0, 0, 0, 0, "[2][4]ddddddX", {"D", 9, {1, 2, 3, 4, 5, 6, 7, 8}}, {}},
        {"SC", 0, 0, 0, 0, 0, "ddddddddX", {"E", 11, k98765432}, {}},
        {"SE", 0, 0, 0, 0, 0, "ddddddddX", {"E", 11, k98765432}, {}},
        {"SP", 0, 'P', 0, 0, 0, "PddddddddXddd", {"D", 11, {0, 1, 3, 4, 5, 6, 7, 8, 10}}, {}},
        {"SP", 0, '-', 0, 0, 0, "ddddddddXddY", {"D", 11, {1, 3, 4, 5, 6, 7, 8, 10}},
         {"D", 11, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}}},
        {"TO", 11, 0, 0, 0, 0, "[2][9][0,9][1,2,3,9]ddddddX", {"E", 11, {9, 8, 0, 0, 7, 6, 5, 4, 3, 2}}, {}},
        {"TO", 0, 0, 0, 0, 0, "ddddddddX", {"E", 11, k98765432}, {}},
    };
    return tabela;
}

// The positions of a form: "d", "P", "X", "Y" or the text inside brackets.
std::vector<std::string> Posicoes(const char* forma) {
    std::vector<std::string> r;
    for (const char* p = forma; *p; ++p) {
        if (*p == '[') {
            // A bracket's content is one position, so "[0,1,5]" yields the single entry "0,1,5".
            // The scan relies on every "[" in the table having its "]".
            const char* f = p + 1;
            while (*f != ']') ++f;
            r.emplace_back(p + 1, f);
            p = f;
        } else {
            r.emplace_back(1, *p);
        }
    }
    return r;
}

bool Atende(const std::string& regra, char c) {
    if (regra == "d" || regra == "X" || regra == "Y") return c >= '0' && c <= '9';
    if (regra == "P") return c == 'P';
    // Has to precede the list test, as "0-4" and "0,9" are both three characters long and only the
    // middle one tells a range from a list.
    if (regra.size() == 3 && regra[1] == '-') return c >= regra[0] && c <= regra[2];
    // Steps over the commas: "0,1,5" is compared at indexes 0, 2 and 4, and a single "2" just
    // once.
    for (std::size_t i = 0; i < regra.size(); i += 2)
        if (regra[i] == c) return true;
    return false;
}

// Wording for the error message; a bracket rule is shown as it stands in the table, for example
// "0,1,5".
std::string TextoDaRegra(const std::string& regra) {
    if (regra == "d") return "0-9";
    if (regra == "X") return "DVX";
    if (regra == "Y") return "DVY";
    return regra;
}

// Computes one check digit with weights counted from the first character. For MA 120000385, the
// weights 9 to 2 give 9 + 16 + 9 + 16 = 50, remainder 6, and 11 - 6 = 5, the last digit.
int CalcularIE(const std::string& doc, const DigitoIE& d, const char* formula, int modulo, int dig10, int dig11) {
    std::string f = formula;
    int soma = 0;
    for (std::size_t i = 0; i < d.pesos.size() && i < doc.size(); ++i) {
        // The leading "P" of an SP number is skipped, yet its weight is used up, so the digits
        // after it keep their own weights.
        if (doc[i] < '0' || doc[i] > '9') continue;
        int produto = Dig(doc[i]) * d.pesos[i];
        soma += produto;
        // With modulus 10, adding the tens digit equals summing the product's digits: 18 becomes
        // 19, and both 19 and 1 + 8 leave 9.
        if (f.find('A') != std::string::npos) soma += produto / 10;
    }
    if (f.find('B') != std::string::npos) soma *= 10;
    // Ties the added constant to the replacement for 11: it is 5 when dig11 is 0 and 9 when it is
    // 1, as in the first two AP ranges.
    if (f.find('C') != std::string::npos) soma += 5 + 4 * dig11;
    int resto = soma % modulo;
    int digito = f.find('E') != std::string::npos ? modulo - resto : resto;
    // With modulus 11 and "E", remainder 1 gives 10 and remainder 0 gives 11. With modulus 10,
    // remainder 0 gives 10.
    if (digito == 10) return dig10;
    if (digito == 11) return dig11;
    return digito;
}

} // namespace

// ---- TZuCalcDigito -----------------------------------------------------------------------------

void TZuCalcDigito::CalculoPadrao() {
    // Resets weights and formula but not Documento. A current multiplier of 0 lies outside 2 to 9,
    // which makes Calcular start from the initial one.
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    FormulaDigito = frModulo11;
}

// Weights the document from its last character to its first, cycling between the two multipliers,
// and leaves sum, remainder and digit in the fields. Documento and the multipliers are not
// changed, so it can be run again after a digit is appended.
void TZuCalcDigito::Calcular() {
    FSomaDigitos = FModuloFinal = FDigitoFinal = 0;
    const int menor = std::min(MultiplicadorInicial, MultiplicadorFinal);
    const int maior = std::max(MultiplicadorInicial, MultiplicadorFinal);
    int peso = (MultiplicadorAtual >= menor && MultiplicadorAtual <= maior) ? MultiplicadorAtual : MultiplicadorInicial;
    for (std::size_t i = Documento.size(); i-- > 0;) {
        int produto = Dig(Documento[i]) * peso;
        // Reduces a two-digit product to the sum of its digits: 14 counts as 5.
        if (FormulaDigito == frModulo10 && produto > 9) produto = produto / 10 + produto % 10;
        FSomaDigitos += produto;
        // The cycle runs upward or downward depending on which multiplier is larger, and restarts
        // at the initial one once past the final one.
        if (MultiplicadorFinal >= MultiplicadorInicial) {
            if (++peso > MultiplicadorFinal) peso = MultiplicadorInicial;
        } else if (--peso < MultiplicadorFinal) {
            peso = MultiplicadorInicial;
        }
    }
    if (FormulaDigito == frModulo10) {
        FModuloFinal = FSomaDigitos % 10;
        FDigitoFinal = FModuloFinal == 0 ? 0 : 10 - FModuloFinal;
    } else {
        // Every formula other than frModulo10 ends here, frModulo10PIS included. Remainders 0 and
        // 1 would give 11 and 10, so both become 0.
        FModuloFinal = FSomaDigitos % 11;
        FDigitoFinal = FModuloFinal < 2 ? 0 : 11 - FModuloFinal;
    }
}

// ---- TZuValidador ------------------------------------------------------------------------------

TZuValidador::TZuValidador(TZuComponent* AOwner) : TZuComponent(AOwner) {}

void TZuValidador::SetDocumento(const std::string& valor) {
    // Setting the same text again keeps the last result and message; a new text discards them
    // until Validar runs.
    if (valor == FDocumento) return;
    FDocumento = valor;
    FMsgErro = "Função Validar não foi chamada";
    FDigitoCalculado.clear();
    Limpar();
}

void TZuValidador::Limpar() {
    // An e-mail keeps its case and all inner characters, since IgnorarChar may hold signs such as
    // the dot that an address needs.
    if (TipoDocto == docEmail) {
        FDoctoValidado = rtl::Trim(FDocumento);
        return;
    }
    // Compares code points, not bytes, so a multi-byte character in either text is kept or dropped
    // whole.
    const auto ignorar = rtl::CodePoints(IgnorarChar);
    std::vector<std::uint32_t> mantidos;
    for (std::uint32_t cp : rtl::CodePoints(FDocumento))
        if (std::find(ignorar.begin(), ignorar.end(), cp) == ignorar.end()) mantidos.push_back(cp);
    FDoctoValidado = rtl::Trim(rtl::AnsiUpperCase(rtl::FromCodePoints(mantidos)));
}

void TZuValidador::Ajustar(std::size_t tamanho) {
    // Changes FDoctoValidado itself, and cuts text that is too long as well as padding text that
    // is too short.
    if (AjustarTamanho) FDoctoValidado = Zeros(FDoctoValidado, tamanho);
}

// Shared gate of the fixed-length documents. False means the message is already set and the caller
// must stop, because its substr calls and indexes count on the exact length.
bool TZuValidador::TamanhoFixo(std::size_t tamanho, const char* mensagem) {
    Ajustar(tamanho);
    if (FDoctoValidado.size() == tamanho && SoDigitos(FDoctoValidado)) return true;
    FMsgErro = mensagem;
    return false;
}

std::string TZuValidador::DigitoPadrao(const std::string& corpo, TZuCalcDigFormula formula) {
    // FModulo is shared by the checks, so settings left by an earlier document type must be
    // cleared before the formula is chosen.
    FModulo.CalculoPadrao();
    FModulo.FormulaDigito = formula;
    FModulo.Documento = corpo;
    FModulo.Calcular();
    return std::to_string(FModulo.DigitoFinal());
}

// The two check digits of CPF and CNPJ: the second one over the body and the first one.
std::string TZuValidador::DoisDigitos(const std::string& corpo, int multiplicadorFinal) {
    // For CPF 111444777 with weights up to 11, the first sum is 162, remainder 8, digit 3; with
    // the 3 appended the sum is 204, remainder 6, digit 5, so the result is "35". CNPJ passes 9,
    // so its weights start again at 2 after eight digits.
    FModulo.CalculoPadrao();
    FModulo.MultiplicadorFinal = multiplicadorFinal;
    FModulo.Documento = corpo;
    FModulo.Calcular();
    FModulo.Documento += static_cast<char>('0' + FModulo.DigitoFinal());
    FModulo.Calcular();
    // The last character of Documento is the first check digit, appended before the second run.
    return FModulo.Documento.substr(FModulo.Documento.size() - 1) + std::to_string(FModulo.DigitoFinal());
}

void TZuValidador::Conferir(const std::string& calculado, const std::string& informado, const std::string& mensagem,
                            const std::string& apendice) {
    // Stored before the comparison because Apendice reads it, and kept when the digits match, so
    // the calculated digit can be read after a success too.
    FDigitoCalculado = calculado;
    if (calculado != informado) FMsgErro = mensagem + Apendice(apendice);
}

std::string TZuValidador::Apendice(const std::string& texto) const {
    // The calculated digit reaches the message only when ExibeDigitoCorreto is set.
    return ExibeDigitoCorreto ? texto + FDigitoCalculado : std::string();
}

// An empty FMsgErro after the routine means valid. On failure the event is raised before the
// exception, so a handler sees the message even when RaiseExcept makes the call throw instead of
// returning false.
bool TZuValidador::Validar() {
    FMsgErro.clear();
    FDigitoCalculado.clear();
    // Repeated here because TipoDocto or IgnorarChar may have changed since SetDocumento cleaned
    // the text.
    Limpar();
    if (FDoctoValidado.empty()) {
        if (PermiteVazio) return true;
        FMsgErro = std::string(kNomes[TipoDocto]) + " não pode ser vazio.";
    } else {
        switch (TipoDocto) {
        case docCPF: ValidarCPF(); break;
        case docCNPJ: ValidarCNPJ(); break;
        case docUF: ValidarUF(FDoctoValidado); break;
        case docInscEst: ValidarInscEst(); break;
        case docNumCheque: ValidarCheque(); break;
        case docPIS: ValidarPIS(); break;
        case docCEP: ValidarCEP(); break;
        case docCartaoCredito: ValidarCartao(); break;
        case docSuframa: ValidarSuframa(); break;
        case docGTIN: ValidarGTIN(); break;
        case docRenavam: ValidarRenavam(); break;
        case docEmail: ValidarEmail(); break;
        case docCNH: ValidarCNH(); break;
        }
    }
    if (FMsgErro.empty()) return true;
    if (OnMsgErro) OnMsgErro(FMsgErro);
    if (RaiseExcept) throw rtl::Exception(FMsgErro);
    return false;
}

void TZuValidador::ValidarCPF() {
    if (!TamanhoFixo(11, "CPF deve ter 11 dígitos. (Apenas números)")) return;
    const std::string& d = FDoctoValidado;
    // A repeated digit satisfies the arithmetic: eleven 1s give sums 54 and 65, both with
    // remainder 10 and so digit 1. Such numbers have to be refused before the calculation.
    if (Repeticao(d)) {
        FMsgErro = "CPF inválido !";
        return;
    }
    Conferir(DoisDigitos(d.substr(0, 9), 11), d.substr(9, 2), "CPF inválido.", ".. Dígito calculado: ");
}

void TZuValidador::ValidarCNPJ() {
    if (!TamanhoFixo(14, "CNPJ deve ter 14 dígitos. (Apenas números)")) return;
    const std::string& d = FDoctoValidado;
    // All zeros would pass, since a sum of 0 yields check digits 00.
    if (d == "00000000000000") {
        FMsgErro = "CNPJ inválido.";
        return;
    }
    // For 112223330001 the sums are 102 and 120, remainders 3 and 10, giving "81".
    Conferir(DoisDigitos(d.substr(0, 12), 9), d.substr(12, 2), "CNPJ inválido.", ".. Digito calculado: ");
}

// Reports only through FMsgErro, which callers test afterwards. The match is case-sensitive:
// FDoctoValidado arrives in upper case from Limpar, whereas Complemento is compared as it was
// given.
void TZuValidador::ValidarUF(const std::string& uf) {
    if (std::string_view(kUFs).find("," + uf + ",") == std::string_view::npos) FMsgErro = "UF inválido: " + uf;
}

void TZuValidador::ValidarCheque() {
    const std::string& d = FDoctoValidado;
    if (!SoDigitos(d)) {
        FMsgErro = "Digite apenas os números do Cheque";
        return;
    }
    // There is no fixed length: whatever precedes the last digit is the body. A single digit
    // leaves an empty body, for which 0 is expected.
    Conferir(DigitoPadrao(d.substr(0, d.size() - 1), frModulo11), d.substr(d.size() - 1), "Número de Cheque inválido.", ".. Dígito correto: ");
}

void TZuValidador::ValidarPIS() {
    if (!TamanhoFixo(11, "PIS deve ter 11 dígitos. (Apenas números)")) return;
    const std::string& d = FDoctoValidado;
    // The weights from the left come out as 3, 2, 9, 8 down to 2. For 1234567890 the sum is 231, a
    // multiple of 11, so the digit is 0.
    Conferir(DigitoPadrao(d.substr(0, 10), frModulo10PIS), d.substr(10, 1), "PIS inválido.", ".. Dígito calculado: ");
}

void TZuValidador::ValidarCEP() {
    if (AjustarTamanho) FDoctoValidado = Zeros(rtl::Trim(FDoctoValidado), 8);
    const std::string& d = FDoctoValidado;
    if (d.size() != 8 || !SoDigitos(d)) {
        FMsgErro = "CEP deve ter 8 dígitos. (Apenas números)";
        return;
    }
    // The state is optional. Without it a range of any state will do; with it the range must be
    // that state's own, so 01310100 passes for SP and fails for RJ.
    const std::string uf = rtl::Trim(Complemento);
    if (!uf.empty()) {
        ValidarUF(uf);
        // Keeps the message about the unknown state from being replaced by the postal code one.
        if (!FMsgErro.empty()) return;
    }
    for (const auto& f : kFaixasCEP)
        if (d >= f.de && d <= f.ate && (uf.empty() || uf == f.uf)) return;
    FMsgErro = uf.empty() ? "CEP inválido !" : "CEP inválido para " + uf + " !";
}

void TZuValidador::ValidarCartao() {
    const std::string& d = FDoctoValidado;
    if (!SoDigitos(d)) {
        FMsgErro = "Cartão deve ter apenas Números";
        return;
    }
    int soma = 0;
    // The last digit is left out of the sum. Doubling starts at the first digit from the left; for
    // 4111111111111111 the sum is 8 + 7 + 14 = 29, so the check digit is 1.
    for (std::size_t i = 0; i + 1 < d.size(); ++i) {
        int produto = Dig(d[i]) * (i % 2 == 0 ? 2 : 1);
        soma += produto / 10 + produto % 10;
    }
    Conferir(std::to_string((10 - soma % 10) % 10), d.substr(d.size() - 1), "Numero do Cartão Inválido.", ".. Dígito calculado: ");
}

void TZuValidador::ValidarSuframa() {
    const std::string& d = FDoctoValidado;
    if (d.size() < 9 || !SoDigitos(d)) {
        FMsgErro = "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)";
        return;
    }
    // The ninth digit checks the first eight; digits after it do not take part.
    Conferir(DigitoPadrao(d.substr(0, 8), frModulo11), d.substr(8, 1), "Número SUFRAMA inválido.", " Dígito calculado: ");
}

void TZuValidador::ValidarGTIN() {
    const std::string& d = FDoctoValidado;
    if (!SoDigitos(d)) {
        FMsgErro = "Código GTIN inválido, o código GTIN deve conter somente números.";
        return;
    }
    if (d.size() != 8 && d.size() != 12 && d.size() != 13 && d.size() != 14) {
        FMsgErro = "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.";
        return;
    }
    // Padding the body to 13 puts weight 3 on its last digit for all four lengths, so one loop
    // serves them all. For 4006381333931 the sum is 89 and the digit 1.
    const std::string corpo = Zeros(d.substr(0, d.size() - 1), 13);
    int soma = 0;
    for (std::size_t i = 0; i < corpo.size(); ++i) soma += Dig(corpo[i]) * (i % 2 == 0 ? 3 : 1);
    Conferir(std::to_string((10 - soma % 10) % 10), d.substr(d.size() - 1), "Código GTIN inválido.", " Dígito calculado: ");
}

void TZuValidador::ValidarRenavam() {
    if (!TamanhoFixo(11, "RENAVAM deve ter 11 dígitos. (Apenas números)")) return;
    const std::string& d = FDoctoValidado;
    static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i) soma += Dig(d[static_cast<std::size_t>(i)]) * pesos[i];
    // Multiplying by 10 gives the complement to 11 directly. For 0063988496 the sum is 284, and
    // 2840 leaves 2; a result of 10 is written as 0.
    int digito = (soma * 10) % 11;
    Conferir(std::to_string(digito == 10 ? 0 : digito), d.substr(10, 1), "RENAVAM inválido.", ".. Dígito calculado: ");
}

// The length is tested directly, without Ajustar, so a short number is refused even when
// AjustarTamanho is set.
void TZuValidador::ValidarCNH() {
    const std::string& d = FDoctoValidado;
    if (d.size() != 11 || !SoDigitos(d)) {
        FMsgErro = "C.N.H. deve ter 11 dígitos. (Apenas números)";
        return;
    }
    if (Repeticao(d)) {
        FMsgErro = "C.N.H. não deve conter números repetidos !";
        return;
    }
    // Two sums over the same nine digits, with weights 9 down to 1 for the first check digit and 1
    // up to 9 for the second.
    int soma1 = 0, soma2 = 0;
    for (int i = 0; i < 9; ++i) {
        soma1 += Dig(d[static_cast<std::size_t>(i)]) * (9 - i);
        soma2 += Dig(d[static_cast<std::size_t>(i)]) * (i + 1);
    }
    int resto1 = soma1 % 11;
    int primeiro = resto1 == 10 ? 0 : resto1;
    int segundo = soma2 % 11;
    // A first remainder of 10 is written as 0 and takes 2 off the second digit, wrapping round
    // below zero. For 100000001 both sums are 10, so the first digit is 0 and the second 10 - 2 =
    // 8, giving "08".
    if (resto1 == 10) {
        segundo -= 2;
        if (segundo < 0) segundo += 11;
    }
    if (segundo == 10) segundo = 0;
    FDigitoCalculado = std::to_string(primeiro) + std::to_string(segundo);
    if (FDigitoCalculado != d.substr(9, 2)) FMsgErro = "C.N.H. Inválida !!";
}

void TZuValidador::ValidarEmail() {
    // Uses the text as given, not the trimmed copy, so a blank at either end makes the address
    // invalid.
    const std::string& e = FDocumento;
    const auto cps = rtl::CodePoints(e);
    if (e.empty()) {
        FMsgErro = "e-mail não pode ser vazio!";
        return;
    }
    // Counts characters, not bytes: an accented letter counts once.
    if (cps.size() < 8) {
        FMsgErro = "e-mail não pode conter menos do que 8 caracteres!";
        return;
    }
    static const auto proibidos =
        rtl::CodePoints(" àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    const std::size_t arroba = e.find('@');
    bool ok = arroba != std::string::npos && e.find('@', arroba + 1) == std::string::npos &&
              e.find('.') != std::string::npos && e.find("..") == std::string::npos && e.front() != '.' &&
              e.front() != '@' && e.back() != '.' && e.back() != '@';
    // Depends on the conditions above: exactly one "@", neither first nor last, so both neighbours
    // can be indexed. A dot is also required somewhere after the "@".
    ok = ok && e[arroba - 1] != '.' && e[arroba + 1] != '.' && e.find('.', arroba) != std::string::npos;
    for (std::uint32_t cp : cps)
        if (ok && std::find(proibidos.begin(), proibidos.end(), cp) != proibidos.end()) ok = false;
    if (!ok) FMsgErro = "e-mail inválido!";
}

// Picks the state's row, checks the form position by position, then recomputes one or two check
// digits. Work is done on the copy doc, and FDoctoValidado receives the padded number only on full
// success. "ISENTO" passes at once, without a state.
void TZuValidador::ValidarInscEst() {
    if (FDoctoValidado == "ISENTO") return;
    const std::string uf = rtl::Trim(Complemento);
    if (uf.empty()) {
        FMsgErro = "Informe a UF no campo Complemento";
        return;
    }
    ValidarUF(uf);
    if (!FMsgErro.empty()) return;
    std::string doc = FDoctoValidado;
    // Only digits are let through, apart from a "P" in first place; whether that "P" fits the
    // state is settled by the row's form.
    for (std::size_t i = 0; i < doc.size(); ++i)
        if (!(doc[i] >= '0' && doc[i] <= '9') && !(i == 0 && doc[i] == 'P')) {
            FMsgErro = "Caracteres inválidos na Inscrição Estadual";
            return;
        }

    const RegraIE* regra = nullptr;
    for (const auto& r : TabelaIE()) {
        if (uf != r.uf) continue;
        // Each row pads its own copy, so a row that does not fit leaves doc untouched. An 8-digit
        // BA number gains one zero to reach nine, and a 9-digit MT number two zeros to reach
        // eleven, whatever AjustarTamanho says.
        std::string alvo = doc;
        const int n = static_cast<int>(alvo.size());
        if (r.completarPara && n >= r.completarDe && n <= r.completarAte)
            alvo = Zeros(alvo, static_cast<std::size_t>(r.completarPara));
        if (r.quando && static_cast<int>(alvo.size()) != r.quando) continue;
        if (r.primeiro == 'P' && (alvo.empty() || alvo[0] != 'P')) continue;
        if (r.primeiro == '-' && !alvo.empty() && alvo[0] == 'P') continue;
        regra = &r;
        doc = alvo;
        break;
    }
    const auto posicoes = regra ? Posicoes(regra->forma) : std::vector<std::string>{};
    // Pads short numbers only; one that is too long stays so and fails the length test below.
    if (AjustarTamanho && doc.size() < posicoes.size()) doc = Zeros(doc, posicoes.size());
    auto falhar = [&](const std::string& msg) { FMsgErro = "Insc.Estadual inválida para " + uf + " " + msg; };
    // Also covers a state without a row, such as "EX". From here on regra is not null and each
    // position has its character in doc.
    if (posicoes.empty() || doc.size() != posicoes.size()) return falhar("Tamanho Inválido");
    for (std::size_t i = 0; i < posicoes.size(); ++i)
        if (!Atende(posicoes[i], doc[i]))
            return falhar("Dígito " + std::to_string(i + 1) + " deveria ser " + TextoDaRegra(posicoes[i]) + " ");

    // 0 leaves each digit its own modulus. In the BA row the second character decides for both: 10
    // for one of "0123458", otherwise 11.
    int modulo = 0;
    if (regra->modulo10SeSegundo)
        modulo = std::string_view(regra->modulo10SeSegundo).find(doc[1]) != std::string_view::npos ? 10 : 11;
    const char* formulaX = regra->x.formula;
    int dig10 = regra->digito10, dig11 = regra->digito11;
    // The whole number, check digit included, is compared as text. A GO number within its range
    // keeps formula "E" but turns a result of 10 into 1 instead of 0.
    for (const auto& f : regra->faixas)
        if (doc >= f.de && doc <= f.ate) {
            if (f.formula) formulaX = f.formula;
            dig10 = f.digito10;
            dig11 = f.digito11;
        }
    // When the form lacks the letter, the position equals the form's length, which the loop below
    // skips.
    const std::size_t posX = std::find(posicoes.begin(), posicoes.end(), "X") - posicoes.begin();
    const std::size_t posY = std::find(posicoes.begin(), posicoes.end(), "Y") - posicoes.begin();
    struct Passo {
        const DigitoIE* d;
        const char* formula;
        std::size_t pos;
    };
    // X comes first, so by the time Y is calculated the X it may cover has been confirmed.
    const Passo passos[] = {{&regra->x, formulaX, posX}, {&regra->y, regra->y.formula, posY}};
    for (const auto& p : passos) {
        if (!p.formula || p.pos >= doc.size()) continue;
        int digito = CalcularIE(doc, *p.d, p.formula, modulo ? modulo : p.d->modulo, dig10, dig11);
        // Must be set before falhar, whose message may quote it through Apendice. After a success
        // with two digits it holds Y alone.
        FDigitoCalculado = std::to_string(digito);
        if (Dig(doc[p.pos]) != digito)
            return falhar("Dígito verificador inválido." + Apendice(".. Calculado: "));
    }
    FDoctoValidado = doc;
}

// ---- Formatar ----------------------------------------------------------------------------------

std::string TZuValidador::Formatar() {
    // Formatting checks nothing: it cleans the text again, refreshing FDoctoValidado, and lays out
    // whatever remains.
    Limpar();
    const std::string& d = FDoctoValidado;
    // Non-digits may survive the cleaning, as only the characters in IgnorarChar are dropped.
    const std::string digitos = [&] {
        std::string r;
        for (char c : d)
            if (c >= '0' && c <= '9') r += c;
        return r;
    }();
    switch (TipoDocto) {
    // Padding to the pattern's digit count leaves no "9" unfilled: 11144477735 becomes
    // 111.444.777-35.
    case docCPF: return Padrao("999.999.999-99", Zeros(digitos, 11));
    case docCNPJ: return Padrao("99.999.999/9999-99", Zeros(digitos, 14));
    case docNumCheque: return Padrao("999999-9", Zeros(rtl::Trim(d), 7));
    case docPIS: return Padrao("99.99999.999.9", Zeros(rtl::Trim(d), 11));
    case docCEP: {
        // Five digits or fewer are taken as the first part of the code: "1310" becomes 01310-000.
        // Longer text is padded on the left instead: "1310100" becomes 01310-100.
        std::string c = digitos;
        if (c.size() < 5) c = Zeros(c, 5);
        if (c.size() == 5) c += "000";
        else c = Zeros(c, 8);
        return Padrao("99999-999", c);
    }
    case docInscEst: {
        // An exempt registration has no digits to lay out and would be broken up by a state's
        // mask.
        if (rtl::AnsiUpperCase(rtl::Trim(d)) == "ISENTO") return d;
        const std::string uf = rtl::Trim(Complemento);
        // The length chooses between the masks of PE, RN, RO and TO, which have more than one. A
        // state not listed gets as many stars as characters, leaving the text as it is.
        const std::size_t n = d.size();
        std::string mascara;
        if (uf == "AC") mascara = "**.***.***/***-**";
        else if (uf == "AL" || uf == "AP" || uf == "ES" || uf == "MA" || uf == "PI") mascara = "*********";
        else if (uf == "AM" || uf == "GO" || uf == "MS" || uf == "SE") mascara = "**.***.***-*";
        else if (uf == "BA") mascara = "*******-**";
        else if (uf == "CE" || uf == "PB" || uf == "RR") mascara = "********-*";
        else if (uf == "DF") mascara = "***********-**";
        else if (uf == "MT") mascara = "**********-*";
        else if (uf == "MG") mascara = "***.***.***/****";
        else if (uf == "PA") mascara = "**-******-*";
        else if (uf == "PR") mascara = "***.*****-**";
        else if (uf == "PE") mascara = n < 10 ? "*******-**" : "**.*.***.*******-*";
        else if (uf == "RJ") mascara = "**.***.**-*";
        else if (uf == "RN") mascara = n < 10 ? "**.***.***-*" : "**.*.***.***-*";
        else if (uf == "RS") mascara = "***/*******";
        else if (uf == "RO") mascara = n < 14 ? "***.*****-*" : "*************-*";
        else if (uf == "SC") mascara = "***.***.***";
        else if (uf == "SP") mascara = (n > 1 && d[0] == 'P') ? "*-********.*/***" : "***.***.***.***";
        else if (uf == "TO") mascara = n == 11 ? "**.**.******-*" : "**.***.***-*";
        else mascara = std::string(n, '*');
        return Mascarar(mascara, d);
    }
    // The remaining types have no punctuation and come back merely cleaned.
    default: return d;
    }
}

// ---- Stand-alone checks ------------------------------------------------------------------------

std::string ErroDeDocumento(TZuValTipoDocto tipo, const std::string& documento, const std::string& complemento) {
    // A fresh validator per call shares no state. Exceptions are off so that a failure comes back
    // as text, and an empty document counts as an error.
    TZuValidador v;
    v.RaiseExcept = false;
    v.PermiteVazio = false;
    // Set before SetDocumento, whose cleaning depends on the type.
    v.TipoDocto = tipo;
    v.SetDocumento(documento);
    v.Complemento = complemento;
    return v.Validar() ? std::string() : v.MsgErro();
}

// Returns "" for a valid number, otherwise the message; the same holds for the CNPJ version.
std::string ErroDeCPF(const std::string& documento) { return ErroDeDocumento(docCPF, documento, ""); }
std::string ErroDeCNPJ(const std::string& documento) { return ErroDeDocumento(docCNPJ, documento, ""); }

} // namespace fiscal
