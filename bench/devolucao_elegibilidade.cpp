// Refund eligibility (TSMDevolucao.VerificarPassagem) of ticket 9561001 of the eligibility tests (fare
// 60.00, boarding fee 5.00, paid by card and cash), served by korvane-servidor over REST and TCP,
// beside the statements of one such call, captured once in process by the data-access layer's trace
// and replayed directly through Connector/C, every result set read. All sides at 1 and 16 sessions,
// 3 interleaved rounds, medians (bench/Comparacao.h). Target: at most 1.5 times the statements' time.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD) with Proc_ConsDevolucaoPagamento;
// the rows of the eligibility tests (ids 9560000..9569999) are written and removed.
// Measured (Release, a machine shared with seven other builds, load about 13): 14 statements a call;
// at 1 session REST 1.20x and TCP 1.21x the statements' p50 (an earlier run 1.35x and 1.68x), at 16
// sessions 1.00x and 0.87x.
#include "bench/Carga.h"
#include "bench/Comparacao.h"
#include "bench/LadosCarregador.h"
#include "bench/RastroSql.h"
#include "common/uTipo/Comum.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/json/Marshal.h"
#include "platform/rpc/Out.h"
#include "tests/db/elegibilidade/ElegibilidadeDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace elegibilidadetest;
namespace bj = boost::json;

constexpr int kPassagem = 9561001;

bj::array Argumentos()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = kUsuarioSemPermissao;
    return bj::array{kEmpresa, kModelo, kSerie, Numero(kPassagem), true, true, 0, 0, 0, json::Marshal(s), nullptr};
}

e2e::Servidor* gServidor = nullptr;

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    korvane::test::ExecRaw(std::string(kLimpeza) + kBase + Sql({.id = kPassagem, .tarifa = 60, .taxa = 5}) +
                           Pagamento(kPassagem, 1, "Cartão de crédito", 50) + Pagamento(kPassagem, 2, "Dinheiro", 30));
    const auto comandos = bench::CapturarChamada<TSMDevolucao>("bench-elegibilidade-captura", [](TSMDevolucao& d) {
        rpc::Out<bool> cartao, cupom;
        auto sessao = std::make_shared<TSessao>();
        sessao->Usuario_Id = kUsuarioSemPermissao;
        rtl::Variant cashback;
        d.VerificarPassagem(kEmpresa, kModelo, kSerie, Numero(kPassagem), cartao, cupom, true, true, rtl::Currency(),
                            rtl::Currency(), rtl::Currency(), sessao, cashback);
    });
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    const std::string corpo = bj::serialize(bj::object{{"_parameters", Argumentos()}});
    const bool ok = bench::Comparar(
        "Refund eligibility of one ticket (VerificarPassagem): its statements replayed directly, REST and TCP",
        {{"statements", [&](int) { return bench::AbrirDireto(comandos, 1); }},
         {"REST",
          [&](int) -> std::function<bool()> {
              auto http = carga::AbrirSessaoHttp(gServidor->HttpPort, "web", "Senha");
              return [http, &corpo] {
                  const auto& r = http->Get("/datasnap/rest/TSMDevolucao/%22VerificarPassagem%22/", corpo);
                  if (r.result_int() == 200 && r.body() == "false") return true;
                  std::fprintf(stderr, "REST status %d: %s\n", r.result_int(), r.body().substr(0, 200).c_str());
                  return false;
              };
          }},
         {"TCP", [&](int) -> std::function<bool()> {
              auto pdv = std::make_shared<e2e::TcpClient>(gServidor->TcpPort);
              pdv->Connect(e2e::Pdv("GUICHE-01", "7"));
              const bj::array args = Argumentos();
              return [pdv, args] {
                  const bj::value r = pdv->Execute("TSMDevolucao.VerificarPassagem", args);
                  return r.is_object() && r.as_object().contains("result");
              };
          }}});
    delete gServidor;
    korvane::test::ExecRaw(kLimpeza);
    return ok ? 0 : 1;
}
