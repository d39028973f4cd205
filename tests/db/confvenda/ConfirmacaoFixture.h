/*
 * Builds the database state for the sale confirmation tests and reads the results back as plain
 * text. Each test starts with SetUp, which resets the fixed rows and the log. The test then adds
 * tickets and payments to a sale, runs the confirmation, and compares the rows and log lines left
 * behind. State passes between these steps through the database and the log folder, so tests
 * sharing them must not run at the same time.
 */
#pragma once
// The sale confirmation on a test session, and its small world: agencies 84001 "8401" (SP), 84002
// "8402" (RJ), 84003 "8403" and 84004 "8404" (both MG, whose intra-state fares are taxed on 80 % of
// the base) and 84009 "8409" without a state; ICMS 12 % between them (12.5 % from RJ to MG); ICMS on
// the ticket total for SP and PR, other taxes 4.5 %; sales 84001..84099 at agency 84001, unconfirmed.
// Tickets and payments are added by each test.
#include "common/uTipo/Pagamento.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/rtl/Currency.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace confvendatest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// The deletes come first so that the script can run again over whatever an earlier test left.
// Agencies and states are also deleted by code, because a row with the same code may have an id
// outside the range. Tickets are cleared only by id, so a test must number them between 84000 and
// 84999. Parameters are inserted afresh, which undoes a test that changed or deleted one.
inline const std::string kMundo =
    "DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 84000 AND 84999;"
    " DELETE FROM VendaPagamentoAcrescimo WHERE Venda_Id BETWEEN 84000 AND 84999;"
    " DELETE FROM VendaPagamentoLink WHERE Venda_Id BETWEEN 84000 AND 84999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 84000 AND 84999;"
    " DELETE FROM Venda WHERE Id BETWEEN 84000 AND 84999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 84000 AND 84999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 84000 AND 84999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Id BETWEEN 84000 AND 84999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 84000 AND 84999 OR Codigo IN ('8401', '8402', '8403', '8404', '8409');"
    " DELETE FROM Localidade WHERE Id BETWEEN 84000 AND 84999;"
    " DELETE FROM UF WHERE Id BETWEEN 84000 AND 84999 OR Sigla IN ('SP', 'RJ', 'MG');"
    " DELETE FROM ICMSUFEquivalencia WHERE UF_Origem IN ('SP', 'RJ', 'MG');"
    " DELETE FROM Parametro WHERE Nome IN ('UFICMSTotal', 'OutrosTributos');"
    " INSERT INTO UF (Id, Nome, Sigla, AliquotaReducaoBaseCalculo) VALUES (84001, 'São Paulo', 'SP', NULL),"
    "  (84002, 'Rio de Janeiro', 'RJ', 0), (84003, 'Minas Gerais', 'MG', 80);"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (84001, 'São Paulo', 84001), (84002, 'Rio de Janeiro', 84002),"
    "  (84003, 'Belo Horizonte', 84003);"
    + korvane::test::Cenario()
          .Agencia(84001, "8401", "Tietê").Com("Localidade_Id", 84001)
          .Agencia(84002, "8402", "Novo Rio").Com("Localidade_Id", 84002)
          .Agencia(84003, "8403", "BH").Com("Localidade_Id", 84003)
          .Agencia(84004, "8404", "Juiz de Fora").Com("Localidade_Id", 84003)
          .Agencia(84009, "8409", "Sem estado").Nulo("Localidade_Id")
          .Sql() +
    " INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('SP', 'RJ', 12), ('RJ', 'SP', 12),"
    "  ('RJ', 'MG', 12.5), ('MG', 'MG', 12), ('SP', 'SP', 12);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('UFICMSTotal', 'SP,PR'), ('OutrosTributos', '4,5');"
    " INSERT INTO Venda (Id, Seccionamento_Id) SELECT 84000 + seq, 84001 FROM seq_1_to_99";

inline void ReiniciarMundo() { ExecRaw(kMundo); }

// A ticket of a sale with its complement (real and promotional fare = fare, paid = the ticket total).
struct Bilhete {
    int id;
    int venda;
    // The text fields are pointers that own nothing, so their strings must live until Inserir has
    // run. Amounts are written with a decimal point, as in "30.01".
    const char* tarifa;
    const char* taxa = "0";
    const char* seguro = "0";
    const char* pedagio = "0";
    const char* origem = "8401";
    const char* destino = "8402";
    const char* modelo = "VOUCHER";
    const char* situacao = "N";
    // The tests use "13" for excess baggage, whose value counts towards the residue although its
    // fare never takes it.
    const char* tipo = "01";
    // In a sale of several companies, this ties the ticket to one of them: a request for company
    // "2" reaches the tickets with "00002".
    const char* codigo = "00001";
};

inline std::string Inserir(const Bilhete& b)
{
    const std::string id = std::to_string(b.id);
    // The sum is left to the database: fare 50 and fee 5 give "(50 + 5 + 0 + 0)", stored as 55.
    const std::string total = std::string("(") + b.tarifa + " + " + b.taxa + " + " + b.seguro + " + " + b.pedagio + ")";
    return "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, SitBilh, TipoBilh, Tarifa, TaxaEmb, Seguro, Pedagio, CodOrig, CodDes)"
           " VALUES (" + id + ", '" + b.codigo + "', LPAD('" + b.modelo + "', 10, ' '), '" + b.situacao + "', '" + b.tipo + "', " +
           b.tarifa + ", " + b.taxa + ", " + b.seguro + ", " + b.pedagio + ", '" + b.origem + "', '" + b.destino + "');"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, TarifaPromocional, ValorTotalPago) VALUES (" +
           id + ", " + b.tarifa + ", " + b.tarifa + ", " + total + ");"
           " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (" + std::to_string(b.venda) + ", " + id + ");";
}

inline void Bilhetes(const std::vector<Bilhete>& bilhetes)
{
    std::string sql;
    for (const Bilhete& b : bilhetes) sql += Inserir(b);
    ExecRaw(sql);
}

// The amount goes in as a bare number, so the database does any rounding: 100.015 against tickets
// worth 100.00 gives a residue of 0.02.
inline void Pagar(int venda, const std::string& valor, const std::string& tipo = "Dinheiro")
{
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (" + std::to_string(venda) + ", " +
            korvane::test::QuotedRaw(tipo) + ", " + valor + ")");
}

// The sale's tickets as "id|fare|real|promotional|discount|percent|message|paid|ICMS|other taxes".
inline V Passagens(int venda)
{
    // CONCAT_WS drops NULL arguments, which would shift the later fields, so each nullable figure
    // becomes "-". The LEFT JOIN keeps a ticket that has no complement.
    return ColumnRaw(
        "SELECT CONCAT_WS('|', M.Id, M.Tarifa, IFNULL(C.TarifaReal, '-'), IFNULL(C.TarifaPromocional, '-'),"
        " IFNULL(C.DescontoValor, '-'), IFNULL(C.DescontoPercentagem, '-'), IFNULL(C.DescontoMsgPassagem, '-'),"
        " IFNULL(C.ValorTotalPago, '-'), IFNULL(C.ICMSValor, '-'), IFNULL(C.OutrosTributosValor, '-'))"
        " FROM VendaItemBPe VB JOIN MyOrb.MSGPA50 M ON M.Id = VB.MSGPA50_Id"
        " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = M.Id"
        " WHERE VB.Venda_Id = " + std::to_string(venda) + " ORDER BY M.Id");
}
inline V Tarifas(int venda)
{
    return ColumnRaw("SELECT CONCAT(M.Id, '|', M.Tarifa) FROM VendaItemBPe VB JOIN MyOrb.MSGPA50 M ON M.Id = VB.MSGPA50_Id"
                     " WHERE VB.Venda_Id = " + std::to_string(venda) + " ORDER BY M.Id");
}
inline V Acrescimos(int venda)
{
    return ColumnRaw("SELECT CONCAT(Passagem_Id, '|', Valor) FROM VendaPagamentoAcrescimo WHERE Venda_Id = " +
                     std::to_string(venda) + " ORDER BY Id");
}
inline std::string Confirmada(int venda)
{
    return ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = " + std::to_string(venda));
}

// Turns success and failure into one comparable text, so a single EXPECT_EQ checks both.
inline std::string Mensagem(const std::function<void()>& chamada)
{
    const std::string m = korvane::test::ErrorMessage(chamada);
    return m == "(no error)" ? "(sem erro)" : m;
}

// The service log's lines of the test home, without their time stamps; ApagarLog starts afresh.
inline void ApagarLog()
{
    // With an error code, remove_all does not throw when the folder is absent or cannot be
    // removed.
    std::error_code ec;
    std::filesystem::remove_all(korvane::test::HomeDeTeste() + "Log", ec);
}
inline V LinhasDoLog()
{
    V linhas;
    std::error_code ec;
    // A missing Log folder gives an empty result, which tests expecting no log lines rely on.
    // Files are visited in no guaranteed order; only the lines within one file keep theirs.
    for (const auto& e : std::filesystem::recursive_directory_iterator(korvane::test::HomeDeTeste() + "Log", ec)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path());
        for (std::string l; std::getline(in, l);) {
            const auto fim = l.find("] ");
            // "[stamp] Residuo calculado: 0" becomes "Residuo calculado: 0"; a line without a
            // leading bracket is kept whole.
            linhas.push_back(l.rfind('[', 0) == 0 && fim != std::string::npos ? l.substr(fim + 2) : l);
        }
    }
    return linhas;
}

inline std::shared_ptr<TFormaPagamentoPDV> Pedido(int venda, rtl::Currency desconto, rtl::Currency acrescimo = 0,
                                                  bool multiEmpresa = false, const std::string& empresa = "")
{
    auto p = std::make_shared<TFormaPagamentoPDV>();
    p->Venda_Id = venda;
    p->ValorDesconto = desconto;
    p->ValorAcrescimo = acrescimo;
    // The percentage is only recorded on the tickets and does not drive the spread: a discount of
    // 10 over three equal tickets gives 3.33, 3.33 and 3.34, each stored with 5.0000.
    p->DescontoPercentual = rtl::Currency(5);
    p->DescontoMsg = "Desconto no guichê";
    p->MultiEmpresa = multiEmpresa;
    p->Empresa = empresa;
    return p;
}

class ConfirmacaoDb : public ::testing::Test {
protected:
    // Cleaning before the test rather than after it means an aborted test cannot spoil the next
    // one.
    void SetUp() override
    {
        ReiniciarMundo();
        ApagarLog();
    }

    std::string Confirmar(int venda, rtl::Currency desconto, rtl::Currency acrescimo = 0, bool multiEmpresa = false,
                          const std::string& empresa = "")
    {
        // A False answer fails the test through EXPECT_TRUE, while an exception comes back as text
        // for the caller to compare.
        return Mensagem([&] { EXPECT_TRUE(pagamento.ConfirmarVendaPagamento_Id(Pedido(venda, desconto, acrescimo, multiEmpresa, empresa))); });
    }

    // Declared before the module so that it is built first and destroyed last. Tests with threads
    // give each thread its own session and module.
    korvane::test::SessaoDeTeste sessao;
    TSMPagamento pagamento; // created inside the session, as the server creates it
};

} // namespace confvendatest
