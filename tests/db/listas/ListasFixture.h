#pragma once
// The agency module on a test session and the small world the settlement tests share: agencies
// 90001 ("9001") and 90002 ("9002"), agents Ana (person 90001, SAT code "A901"), Beto (90002, "A902")
// and Caio (90003, SAT code of two blanks), companies "901" (person 90011) and "902" (person 90012).
// The day of the tests is 10 March 2026; each test writes its own rows, and every table the tests
// write is emptied of the fixture's ids before each test.
#include "modules/agencia/uSMAgencia.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/movimento/CamposDoPacote.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace listastest {

using korvane::test::ExecRaw;
using V = std::vector<std::string>;

inline rtl::TDateTime Dia(int d) { return rtl::EncodeDate(2026, 3, d); }

inline const std::string kBase =
    "DELETE FROM Seccionamento WHERE Id BETWEEN 90000 AND 90999 OR Codigo IN ('9001', '9002');"
    " DELETE FROM Pessoa WHERE Id BETWEEN 90000 AND 90999;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM OcorrenciaTipo WHERE Id BETWEEN 90000 AND 90999;"
    " DELETE FROM OcorrenciaMovimento WHERE Id BETWEEN 90000 AND 90999;"
    + korvane::test::Cenario().Agencia(90001, "9001", "Agência Centro").Agencia(90002, "9002", "Agência Norte").Sql() +
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (90001, 'Ana Lima', 'Ana'), (90002, 'Beto Reis', 'Beto'),"
    "  (90003, 'Caio Dias', 'Caio'), (90011, 'Viação Um', 'Um'), (90012, 'Viação Dois', 'Dois');"
    " INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (90001, 'F901', 'A901'), (90002, 'F902', 'A902'),"
    "  (90003, 'F903', '  ');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (90011, '901', 90011), (90012, '902', 90012)";

// Credit kind 90001, debit kind 90002; the unconfirmed movement 90004 is never listed.
inline const char* const kOcorrencias =
    "INSERT INTO OcorrenciaTipo (Id, Tipo, Descricao) VALUES (90001, 'Crédito', 'Sobra de caixa'), (90002, 'Débito', 'Vale');"
    " INSERT INTO OcorrenciaMovimento (Id, OcorrenciaTipo_Id, Seccionamento_Id, Pessoa_Id, Empresa_Id, DataMovimento, Valor,"
    "  Confirmado) VALUES"
    "  (90001, 90001, 90001, 90001, 90011, '2026-03-10', 15.50, 1),"
    "  (90002, 90002, 90001, 90002, 90012, '2026-03-10', -30.00, 1),"
    "  (90003, 90002, 90002, 90001, 90011, '2026-03-11', -20.00, 1),"
    "  (90004, 90002, 90001, 90001, 90011, '2026-03-10', -99.00, 0),"
    "  (90005, 90002, 90001, 90003, 90011, '2026-03-09', -5.00, 1)";

inline void ReiniciarTabelas() { ExecRaw(kBase); }

using korvane::test::Mensagem;

// Every field of every row joined by "|", decimals in plain form (15.5).
inline V Linhas(const rtl::Variant& pacote);

// The named fields of every row joined by "|", decimals in plain form.
inline V Campos(const rtl::Variant& pacote, const V& nomes) { return movimentotest::CamposDoPacote(pacote.AsBytes(), nomes); }

inline V Nomes(const rtl::Variant& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V nomes;
    for (int i = 0; i < cds.FieldCount(); ++i) nomes.push_back(cds.Fields(i).FieldName());
    return nomes;
}

inline V Linhas(const rtl::Variant& pacote) { return Campos(pacote, Nomes(pacote)); }

// The rows of a list without an order, sorted.
inline V Ordenadas(V v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The database names tables in lower case in its messages.
inline std::string Minusculas(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Renames a table for the lifetime of the object, so that the statements reading it fail.
class TabelaFora {
public:
    explicit TabelaFora(std::string tabela) : tabela_(std::move(tabela))
    {
        ExecRaw("RENAME TABLE " + tabela_ + " TO " + tabela_ + "Fora");
    }
    ~TabelaFora() { ExecRaw("RENAME TABLE " + tabela_ + "Fora TO " + tabela_); }
    TabelaFora(const TabelaFora&) = delete;
    TabelaFora& operator=(const TabelaFora&) = delete;

private:
    std::string tabela_;
};

class ListasDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    TSMAgencia agencia; // created inside the session, as the server creates it
};

} // namespace listastest
