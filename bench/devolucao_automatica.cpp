// The automatic refund of a substituted ticket (TSMVendas.GerarDevolucaoPassagemAutomatica_V3) with its
// own transaction and its day log, one ticket a call, every session on tickets of its own, all drawing
// their numbers from the one lock row. Beside it the same statements through Connector/C with the same
// locks: at READ COMMITTED, the agency's time, the ticket FOR UPDATE, the two settings, the header and
// item, the split (Proc_ConsDevolucaoPagamento and its table, its two settings, one row), the number
// under the lock row, the confirmation, the ticket's mark and its history note, then the commit. The
// module is called in process, at 1 and 16 sessions, three rounds interleaved, medians (bench/Rodadas.h),
// with the statements a call costs from the database's counters, and its throughput as a share of the
// bare one's. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); agency 9680501
// ("9685") and tickets 96800000 to 96899999 (the first half for the bare side, the second for the
// module, each sold by a sale of its own id paid in cash) are written and removed with their refunds.
#include "bench/ConectorDireto.h"
#include "bench/Rodadas.h"
#include "common/uTipo/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPorLado = 50000;
constexpr int kBare = 96800000, kModulo = kBare + kPorLado;

const std::string kDevolucoes = "(SELECT Id FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9680501)";
const std::string kLimpar =
    "DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9680501;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '09685';"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 96800000 AND 96899999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 96800000 AND 96899999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 96800000 AND 96899999;"
    " DELETE FROM Seccionamento WHERE Id = 9680501 OR Codigo = '9685';"
    " DELETE FROM Parametro WHERE Nome IN ('PrazoBaixaSCD', 'HabilitaDevolucaoSCD', 'TipoSituacaoDevolucaoDinheiro',"
    "  'HabilitaDevolucaoContaReembolso')";

const std::string kMundo =
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9680501, '9685', 'Automáticas em carga');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoBaixaSCD', '30'), ('HabilitaDevolucaoSCD', '0'),"
    "  ('TipoSituacaoDevolucaoDinheiro', 'Devolução'), ('HabilitaDevolucaoContaReembolso', '0');"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, TipoBilh, SitBilh, CodEmb, CodAgExt,"
    "  Tarifa, HistoricoOrdem)"
    " SELECT 96799999 + seq, '09685', '09685', '       BPE', '    1', LPAD(seq, 10, '0'), NOW(), '01', 'S', '9685', '9685',"
    "  50, 0 FROM seq_1_to_100000;"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) SELECT 96799999 + seq, 96799999 + seq FROM seq_1_to_100000;"
    " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) SELECT 96799999 + seq, 'Dinheiro', 50 FROM seq_1_to_100000";

// The next ticket of a side; a pool used up ends the run rather than refund a ticket twice.
std::atomic<int> gBare{0}, gModulo{0};
int Proximo(std::atomic<int>& contador, int base)
{
    const int k = contador.fetch_add(1);
    if (k >= kPorLado) throw std::runtime_error("the pool of tickets is used up");
    return base + k;
}

const char* const kHistorico =
    "Operação.....: Devolução de passagem automática (XE)\r\nData e hora..: 01/01/2027 10:00:00 ( Servidor ) \r\n";

void Parametro(bench::Direto& d, const char* nome)
{
    d.Run("SELECT P.Valor, EXISTS (SELECT 1 FROM ParametroSeccionamento PS WHERE PS.Parametro_Id = P.Id) AS ExisteSeccionamento,"
          " EXISTS (SELECT 1 FROM ParametroSeccionamento PS JOIN Seccionamento S ON S.Id = PS.Seccionamento_Id"
          " WHERE PS.Parametro_Id = P.Id AND S.Codigo = :S) AS SeccionamentoOk FROM Parametro P WHERE P.Nome = :Nome",
          {{"Nome", std::string(nome)}, {"S", std::string()}});
}

// The bare refund of ticket t.
std::function<void()> Bare(int)
{
    auto d = std::make_shared<bench::Direto>();
    return [d] {
        const int t = Proximo(gBare, kBare);
        d->Exec("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
        d->Exec("START TRANSACTION");
        d->Run("SELECT Func_HoraLocalSecc(:A, CURRENT_TIMESTAMP)", {{"A", 9680501}});
        d->Run("SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE", {{"Id", t}});
        Parametro(*d, "PrazoBaixaSCD");
        Parametro(*d, "HabilitaDevolucaoSCD");
        d->Run("INSERT INTO DevolucaoPassagem (DevolucaoPassagemTipo_Id, Seccionamento_Id_AgenciaEmitente, Usuario_Id,"
               " Pessoa_Id_AgenteEmitente, Obs, DataOperacao, DataRegistro, HoraRegistro, DevolverTaxaEmb, CobrarMulta,"
               " CobrarComissao, Situacao, Confirmada, ValorRestituirViaAgencia, ValorRestituirViaFatura, Automatica,"
               " ValorCashback, DataLiberarPagamento) VALUES (9, 9680501, 9680901, 9680901, 'automática', CURDATE(), CURDATE(),"
               " CURTIME(), 1, 0, 0, 'Devolução', 1, 40, 0, 1, 0, NULL)", {});
        const int id = std::stoi(d->Run("SELECT LAST_INSERT_ID()", {})[0][0]);
        d->Run("INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, Credito, DiferencaTrecho,"
               " ValorDinheiro, ValorCredito, ValorCashback, Identificador) VALUES (:D, :Id, 0, 0, 0, 40, 0, 0, NULL)",
               {{"D", id}, {"Id", t}});
        const int item = std::stoi(d->Run("SELECT LAST_INSERT_ID()", {})[0][0]);
        d->Run("CALL Proc_ConsDevolucaoPagamento(:Id)", {{"Id", t}});
        const auto pagamentos = d->Run("SELECT VendaPagamento_Id, Tipo, ValorDisponivel FROM Proc_ConsDevolucaoPagamento"
                                       " ORDER BY Ordem, ValorDisponivel DESC", {});
        Parametro(*d, "TipoSituacaoDevolucaoDinheiro");
        Parametro(*d, "HabilitaDevolucaoContaReembolso");
        if (pagamentos.empty()) throw std::runtime_error("no payment");
        d->Run("INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, Valor, ValorPontos, Obs, DevolucaoPassagem_Id,"
               " DevolucaoPassagemItem_Id, Sistema) VALUES (:P, 40, 0, 'Devolução Korvane PDV', :D, :I, 'Korvane PDV')",
               {{"P", std::stoi(pagamentos[0][0])}, {"D", id}, {"I", item}});
        d->Run("INSERT INTO DevolucaoNumeracao (Id, Ultimo) VALUES (1, NULL) ON DUPLICATE KEY UPDATE Id = Id", {});
        const int ultimo = std::stoi(d->Run("SELECT COALESCE(Ultimo, -1) FROM DevolucaoNumeracao WHERE Id = 1 FOR UPDATE", {})[0][0]);
        const int maior = std::stoi(d->Run("SELECT COALESCE(MAX(Numero), -1) FROM DevolucaoPassagem", {})[0][0]);
        const int numero = std::max(ultimo, maior) + 1;
        d->Run("UPDATE DevolucaoNumeracao SET Ultimo = :N WHERE Id = 1", {{"N", numero}});
        d->Run("UPDATE DevolucaoPassagem SET Confirmada = 1, Numero = :N WHERE Id = :Id", {{"N", numero}, {"Id", id}});
        d->Run("UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id = :Id", {{"Id", t}});
        d->Run("SELECT CURRENT_TIMESTAMP", {});
        const auto bilhete =
            d->Run("SELECT Codigo, Modelo, Serie, Bilhete, HistoricoOrdem FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE", {{"Id", t}});
        d->Run("SELECT MAX(CAST(IF(cOrdem REGEXP '^[0-9]+$', cOrdem, '0') AS UNSIGNED)) AS Ordem FROM MyOrb.MSATA63"
               " WHERE cCodigo = :C AND cMod = :M AND cSerie = :S AND cBilhet = :B",
               {{"C", bilhete[0][0]}, {"M", bilhete[0][1]}, {"S", bilhete[0][2]}, {"B", bilhete[0][3]}});
        d->Run("UPDATE MyOrb.MSGPA50 SET HistoricoOrdem = 1 WHERE Id = :Id", {{"Id", t}});
        d->Run("INSERT INTO MyOrb.MSATA63 (cCodigo, cMod, cSerie, cBilhet, cOrdem, mOp) VALUES (:C, :M, :S, :B, '01', :T)",
               {{"C", bilhete[0][0]}, {"M", bilhete[0][1]}, {"S", bilhete[0][2]}, {"B", bilhete[0][3]}, {"T", std::string(kHistorico)}});
        d->Exec("COMMIT");
    };
}

std::function<void()> Modulo(int k)
{
    struct Cliente {
        korvane::test::SessaoDeTeste sessao;
        TSMVendas vendas;
        std::shared_ptr<TContaReembolso> conta;
        explicit Cliente(int k) : sessao("devolucaoautomatica" + std::to_string(k)) {}
    };
    auto c = std::make_shared<Cliente>(k);
    return [c] {
        const int t = Proximo(gModulo, kModulo);
        if (c->vendas.GerarDevolucaoPassagemAutomatica_V3(9, 9680501, 9680901, 9680901, t, "automática", true, rtl::Currency(40),
                                                          rtl::Currency(), rtl::Currency(), c->conta, true, true) <= 0)
            throw std::runtime_error("no refund");
    };
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kMundo);
    bench::Rodadas rodadas({{"bare statements", Bare}, {"module call in process", Modulo}});
    rodadas.Executar();
    rodadas.Imprimir();
    rodadas.ImprimirRazoes("bare statements", "module call in process", "bare");
    std::printf("%s\n", korvane::test::ScalarRaw(
                            "SELECT CONCAT(COUNT(*), ' refunds, ', COUNT(DISTINCT Numero), ' numbers, ',"
                            " (SELECT COUNT(*) FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN " + kDevolucoes +
                            "), ' split rows') FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9680501")
                            .c_str());
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
