// The cancellation of a ticket (TSMVendas.ConfirmarCancelamentoDePassagem) with a child-seat ticket,
// an insurance voucher with its policy, a discount receipt, a generated coupon and a coupon use (no
// e-ticket: the BPe module finds no sale item and sends nothing), every call on tickets of its own.
// Beside it the very statements the call runs, replayed directly through Connector/C in one
// transaction and in the same order with the same locks (bench/ReproducaoChamada.h). The module is
// called in process, at 1 and 16 sessions, three rounds interleaved, medians (bench/Rodadas.h), with
// the statements a call costs on each side from the database's counters, and its throughput as a
// share of the direct one's.
//
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD). Company "09800", agency
// 9800501 ("9805") and the rows 98000000 to 98999999 (the first half for the direct side, the second
// for the module) are written and removed with what the cancellations wrote. Call i of a side with
// base B: ticket p = B + 4i (its receipt and coupon p), child p + 1, insurance voucher and policy p + 2.
#include "bench/ReproducaoChamada.h"
#include "common/uTipo/Comum.h"
#include "host/uEventoBPe.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/bpe/BilhetesEventos.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kChamadas = 20000; // calls a side may make
constexpr int kPorChamada = 4;   // ids a call owns
constexpr long long kDireto = 98000000, kModulo = 98500000;

const std::string kFaixa = " BETWEEN 98000000 AND 98999999";

const std::string kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE cCodigo = '09800';"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixa + ";"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '09800';"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '09800'; DELETE FROM MyOrb.Desconto WHERE Id" + kFaixa + ";"
    " DELETE FROM CupomDesconto WHERE Id" + kFaixa + " OR Id = 9800501;"
    " DELETE FROM CupomDescontoItem WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id" + kFaixa + ";"
    " DELETE FROM SeguroViagemPassagem WHERE Id" + kFaixa + ";"
    " DELETE FROM PassagemCancelamento WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM Seccionamento WHERE Id = 9800501 OR Codigo = '9805';"
    " DELETE FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente'";

std::string Mundo()
{
    const std::string lados = "(SELECT 98000000 AS B UNION ALL SELECT 98500000) l JOIN seq_0_to_19999 s";
    const std::string p = "(l.B + 4 * s.seq)";
    return "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9800501, '9805', 'Cancelamentos em carga');"
           " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCatracaEletronicaEmitente', 'N');"
           " INSERT INTO CupomDesconto (Id, Cupom, DataVigenciaInicial, DataVigenciaFinal)"
           "  VALUES (9800501, 'CARGA980', '2026-01-01', '2030-12-31');"
           " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, HorPart,"
           "  CodEmb, Desemb, Tarifa, CodAgExt, TipoBilh, SitBilh, NomePass, Poltrona)"
           " SELECT " + p + " + k.k, '09800', '09800', IF(k.k = 2, '   VOUCHER', '    VIAGEM'), '    1',"
           "  LPAD(" + p + " + k.k, 10, '0'), CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY, '9805',"
           "  '08:00:00', '9805', '9806', 50, '9805', IF(k.k = 2, '27', '01'), 'N', CONCAT('CLIENTE ', " + p + "),"
           "  IF(k.k = 2, NULL, '10') FROM " + lados + " JOIN (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) k;"
           " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
           "  SELECT " + p + ", " + p + " + 1 + k.k, IF(k.k = 0, 2, 11) FROM " + lados +
           "  JOIN (SELECT 0 AS k UNION ALL SELECT 1) k;"
           " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, Seguradora) SELECT " + p + " + 2, " + p +
           " + 2, 'Capemisa' FROM " + lados + ";"
           " INSERT INTO MyOrb.Desconto (Id, Agencia, UsuarioSAT) SELECT " + p + ", '9805', 'S980' FROM " + lados + ";"
           " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto)"
           "  SELECT " + p + ", '09800', 'VIAGEM', '1', LPAD(" + p + ", 10, '0'), 'Recurso', 5 FROM " + lados + ";"
           " INSERT INTO CupomDesconto (Id, Cupom, Passagem_Id, DataVigenciaInicial, DataVigenciaFinal)"
           "  SELECT " + p + ", CONCAT('G', " + p + "), " + p + ", '2026-01-01', '2030-12-31' FROM " + lados + ";"
           " INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) SELECT 9800501, " + p + " FROM " + lados;
}

// The next call of a side; a pool used up ends the run rather than cancel a ticket twice.
std::atomic<int> gDireto{0}, gModulo{0};
long long Proximo(std::atomic<int>& contador, long long base)
{
    const int n = contador.fetch_add(1);
    if (n >= kChamadas) throw std::runtime_error("the pool of tickets is used up");
    return base + static_cast<long long>(kPorChamada) * n;
}

// ---- The module's side ----------------------------------------------------------------------------------

struct Cliente {
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
    std::shared_ptr<TSessao> agente = std::make_shared<TSessao>();
    explicit Cliente(int k) : sessao("cancelamento" + std::to_string(k))
    {
        agente->Usuario_Id = 9800901;
        agente->Seccionamento_Id = 9800501;
        agente->Seccionamento_Codigo = "9805";
        agente->Seccionamento_Nome = "Cancelamentos em carga";
        agente->Funcionario_CodigoSAT = "S980";
        agente->Funcionario_NomeUsual = "Ana";
    }
    void Cancelar(long long p)
    {
        std::string protocolo, chave;
        if (!vendas.ConfirmarCancelamentoDePassagem(static_cast<std::int32_t>(p), agente, protocolo, chave, "carga", 0, {}))
            throw std::runtime_error("the cancellation did not answer True");
    }
};

std::function<void()> Modulo(int k)
{
    auto c = std::make_shared<Cliente>(k);
    return [c] { c->Cancelar(Proximo(gModulo, kModulo)); };
}

std::string TrocarProprios(const std::string& s, long long p, long long q)
{
    return bench::reproducao::TrocarIds(s, p, q, kPorChamada);
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    korvane::test::ServicoDeTeste();
    // The BPe module sends the events, as the server's registration has it.
    host::DefinirEventosBPe({[](std::int32_t id, std::string& protocolo, std::string& chave) {
                                 TSMBPe bpe;
                                 bpe.BPe_EnviarEventoDeCancelamento(id, protocolo, chave);
                             },
                             nullptr, nullptr});
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(Mundo());
    bpeeventos::Parametros("http://127.0.0.1:9/"); // the BPe module's settings; no event reaches it

    bench::reproducao::Comparar({kPorChamada, TrocarProprios, [] { return Proximo(gDireto, kDireto); },
                                 [] { return Proximo(gModulo, kModulo); },
                                 [] {
                                     auto c = std::make_shared<Cliente>(99);
                                     return std::function<void(long long)>([c](long long p) { c->Cancelar(p); });
                                 },
                                 Modulo});
    // Each side's tickets cancelled once: one record a ticket and its child, one policy cancellation.
    std::printf("%s\n", korvane::test::ScalarRaw(
                            "SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '09800' AND SitBilh = 'C'),"
                            " ' tickets cancelled, ', COUNT(*), ' records, ', COUNT(DISTINCT MSGPA50_Id), ' tickets recorded, ',"
                            " (SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id" + kFaixa +
                            "), ' policies cancelled') FROM PassagemCancelamento WHERE MSGPA50_Id" + kFaixa)
                            .c_str());
    korvane::test::ExecRaw(kLimpar);
    bpeeventos::LimparParametros();
    return 0;
}
