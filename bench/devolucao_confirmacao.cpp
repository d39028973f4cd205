// The refund confirmation (TSMDevolucao.ConfirmarDevolucaoPassagemV4) of two tickets a call, every
// session on tickets of its own, all drawing their numbers from the one lock row. Beside it the same
// work as bare statements through Connector/C with the same locks: at READ COMMITTED, the two tickets
// FOR UPDATE in ascending id, the duplicate check as a locking read, the header, per ticket its mark,
// history note, item and split (Proc_ConsDevolucaoPagamento and its table), the number under the lock
// row and the header's totals, then the commit. The module is called in process, at 1 and 16 sessions,
// three rounds interleaved, medians (bench/Rodadas.h), and its throughput as a share of the bare one's.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); agency 9570501 ("9575") and
// tickets 95700000 to 95799999 (the first half for the bare side, the second for the module) are
// written and removed with the refunds they get.
#include "bench/ConectorDireto.h"
#include "bench/Rodadas.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Substituicao.h"
#include "modules/devolucao/PacoteDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kPorLado = 50000;
constexpr int kBare = 95700000, kModulo = kBare + kPorLado;

const std::string kDevolucoes = "(SELECT Id FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570501)";
const std::string kLimpar =
    "DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570501;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '09575';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 95700000 AND 95799999;"
    " DELETE FROM Seccionamento WHERE Id = 9570501 OR Codigo = '9575';"
    " DELETE FROM Parametro WHERE Nome IN ('PrazoBaixaSCD', 'HabilitarCatracaEletronicaEmitente',"
    "  'TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso')";

const std::string kMundo =
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9570501, '9575', 'Devoluções em carga');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoBaixaSCD', '30'), ('HabilitarCatracaEletronicaEmitente', '0'),"
    "  ('TipoSituacaoDevolucaoDinheiro', 'Devolução'), ('HabilitaDevolucaoContaReembolso', '0');"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, TipoBilh, SitBilh, CodEmb, CodAgExt,"
    "  Tarifa, HistoricoOrdem)"
    " SELECT 95699999 + seq, '09575', '09575', '       ECF', '    1', LPAD(seq, 10, '0'), NOW(), '01', 'N', '9575', '9575',"
    "  50, 0 FROM seq_1_to_100000";

// The next pair of tickets of a side; a pool used up ends the run rather than refund a ticket twice.
std::atomic<int> gBare{0}, gModulo{0};
int Proximo(std::atomic<int>& contador, int base)
{
    const int k = contador.fetch_add(2);
    if (k + 1 >= kPorLado) throw std::runtime_error("the pool of tickets is used up");
    return base + k;
}

const char* const kHistorico =
    "Operação.....: Devolução de passagem (PDV)\r\nSeccionamento: 9575 - Devoluções em carga\r\n"
    "Data e hora..: 01/01/2027 10:00:00 ( Servidor ) \r\nUsuário......: S957 - Ana\r\n";

// The bare confirmation of tickets t and t + 1.
std::function<void()> Bare(int)
{
    auto d = std::make_shared<bench::Direto>();
    return [d] {
        const int t = Proximo(gBare, kBare);
        d->Exec("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
        d->Exec("START TRANSACTION");
        if (d->Run("SELECT @@in_transaction", {})[0][0] != "1") throw std::runtime_error("no transaction");
        for (int p : {t, t + 1}) d->Run("SELECT Id, SitBilh FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE", {{"Id", p}});
        for (int p : {t, t + 1}) {
            d->Run("SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id AND Tipo = 10"
                   " ORDER BY Id DESC LIMIT 1", {{"Id", p}});
            d->Run("SELECT P.Empresa, P.Modelo, P.Serie, P.Bilhete, D.Numero"
                   " FROM DevolucaoPassagemItem I FORCE INDEX (IX_DevolucaoPassagemItem_MSGPA50)"
                   " JOIN DevolucaoPassagem D ON D.Id = I.DevolucaoPassagem_Id JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
                   " WHERE I.MSGPA50_Id IN (:Id, 0) AND D.Situacao IN ('SCD', 'Solicitação', 'Devolução')"
                   " AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel C WHERE C.DevolucaoPassagem_Id = D.Id)"
                   " ORDER BY I.Id LIMIT 1 FOR UPDATE", {{"Id", p}});
        }
        d->Run("INSERT INTO DevolucaoPassagem (DevolucaoPassagemTipo_Id, Seccionamento_Id_AgenciaEmitente, Usuario_Id,"
               " Pessoa_Id_AgenteEmitente, DataOperacao, DataRegistro, HoraRegistro, Situacao, Confirmada)"
               " VALUES (1, 9570501, 9570001, 9570002, CURDATE(), CURDATE(), CURTIME(), 'Devolução', 0)", {});
        const int id = std::stoi(d->Run("SELECT LAST_INSERT_ID()", {})[0][0]);
        for (int p : {t, t + 1}) {
            d->Run("UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id = :Id", {{"Id", p}});
            d->Run("UPDATE MyOrb.MSGPA50 SET HistoricoOrdem = HistoricoOrdem + 1 WHERE Id = :Id", {{"Id", p}});
            d->Run("INSERT INTO MyOrb.MSATA63 (CCODIGO, CMOD, CSERIE, CBILHET, cOrdem, MOP)"
                   " SELECT Codigo, Modelo, Serie, Bilhete, LPAD(HistoricoOrdem, 5, '0'), :Texto FROM MyOrb.MSGPA50 WHERE Id = :Id",
                   {{"Id", p}, {"Texto", kHistorico}});
            d->Run("SELECT Id FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = :D AND MSGPA50_Id = :Id", {{"D", id}, {"Id", p}});
            d->Run("INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, Credito, DiferencaTrecho,"
                   " ValorDinheiro, ValorCredito, ValorCashback) VALUES (:D, :Id, 0, 0, 0, 40, 0, 0)", {{"D", id}, {"Id", p}});
            d->Run("CALL Proc_ConsDevolucaoPagamento(:Id)", {{"Id", p}});
            d->Run("SELECT VendaPagamento_Id, Tipo, ValorDisponivel FROM Proc_ConsDevolucaoPagamento"
                   " ORDER BY VendaPagamento_Id DESC, Ordem, ValorDisponivel DESC", {});
        }
        if (d->Run("SELECT @@in_transaction", {})[0][0] != "1") throw std::runtime_error("transaction ended before the number");
        d->Run("INSERT INTO DevolucaoNumeracao (Id, Ultimo) VALUES (1, NULL) ON DUPLICATE KEY UPDATE Id = Id", {});
        const int ultimo = std::stoi(d->Run("SELECT COALESCE(Ultimo, -1) FROM DevolucaoNumeracao WHERE Id = 1 FOR UPDATE", {})[0][0]);
        const int maior = std::stoi(d->Run("SELECT COALESCE(MAX(Numero), -1) FROM DevolucaoPassagem WHERE Confirmada = 1", {})[0][0]);
        const int numero = std::max(ultimo, maior) + 1;
        d->Run("UPDATE DevolucaoNumeracao SET Ultimo = :N WHERE Id = 1", {{"N", numero}});
        d->Run("UPDATE DevolucaoPassagem SET Confirmada = 1, Numero = :N, ValorMulta = 0, ValorCashback = 0,"
               " ValorRestituirViaFatura = 0, ValorRestituirViaAgencia = 80 WHERE Id = :Id", {{"N", numero}, {"Id", id}});
        d->Exec("COMMIT");
    };
}

rtl::Variant Pacote(int t)
{
    data::TClientDataSet cds;
    data::DefinirCampos(cds.FieldDefs(), devolucao::kCamposPacoteDevolucao);
    cds.CreateDataSet();
    for (int p : {t, t + 1}) {
        cds.Append();
        cds.FieldByName("Passagem_Id").SetAsInteger(p);
        cds.FieldByName("Passagem_Empresa").SetAsString("09575");
        cds.FieldByName("Passagem_Modelo").SetAsString("       ECF");
        cds.FieldByName("TipoBilhete_Codigo").SetAsString("01");
        cds.FieldByName("DataVenda").SetAsDateTime(rtl::Now());
        cds.FieldByName("DevolverViaAgencia").SetAsCurrency(rtl::Currency(40));
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

std::function<void()> Modulo(int k)
{
    struct Cliente {
        korvane::test::SessaoDeTeste sessao;
        TSMDevolucao devolucao;
        std::shared_ptr<TSessao> s = std::make_shared<TSessao>();
        std::shared_ptr<TDevolucaoPassagemV2> pedido = std::make_shared<TDevolucaoPassagemV2>();
        explicit Cliente(int k) : sessao("devolucaoconfirmacao" + std::to_string(k))
        {
            s->Usuario_Id = 9570001;
            s->Seccionamento_Codigo = "9575";
            s->Seccionamento_Nome = "Devoluções em carga";
            s->Funcionario_CodigoSAT = "S957";
            s->Funcionario_NomeUsual = "Ana";
            pedido->AgenciaEmitente_Id = 9570501;
            pedido->AgenteEmitente_Id = 9570002;
            pedido->DevolucaoPassagemTipo_Id = 1;
            pedido->Situacao = "Devolução";
        }
    };
    auto c = std::make_shared<Cliente>(k);
    return [c] {
        const rtl::Variant pacote = Pacote(Proximo(gModulo, kModulo));
        if (c->devolucao.ConfirmarDevolucaoPassagemV4(pacote, rtl::Variant(), c->s, c->pedido, nullptr) <= 0)
            throw std::runtime_error("no refund");
    };
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kMundo);
    bench::Rodadas rodadas(std::getenv("SO_MODULO") ? std::vector<bench::Lado>{{"module call in process", Modulo}} : std::getenv("SO_BARE") ? std::vector<bench::Lado>{{"bare statements", Bare}} : std::vector<bench::Lado>{{"bare statements", Bare}, {"module call in process", Modulo}});
    rodadas.Executar();
    rodadas.Imprimir();
    for (int s : {1, 16}) {
        const auto bare = rodadas.Mediana("bare statements", s);
        const auto modulo = rodadas.Mediana("module call in process", s);
        std::printf("module at %2d sessions: p50 %.2f x the bare one's, %.0f %% of the bare throughput\n", s,
                    modulo.p50 / std::max(1e-9, bare.p50), 100.0 * modulo.porSegundo / std::max(1.0, bare.porSegundo));
    }
    std::printf("%s\n", korvane::test::ScalarRaw(
                            "SELECT CONCAT(COUNT(*), ' refunds, ', COUNT(DISTINCT Numero), ' numbers') FROM DevolucaoPassagem"
                            " WHERE Seccionamento_Id_AgenciaEmitente = 9570501")
                            .c_str());
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
