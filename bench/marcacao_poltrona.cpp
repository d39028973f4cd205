// The seat-marking check of a free senior ticket on a designated seat (TSMVendas::
// HorarioMarcarPoltronaFast, its longest road: the international block setting, the line's resource
// for the leg, the allowed delay setting and the local now of the boarding stop, the senior seats left)
// beside the same statements run directly through Connector/C prepared statements with the same values,
// at 1 and 16 sessions (one session or bare connection each, each on a departure of its own with one
// senior seat of two taken), three rounds interleaved, medians, with the statements a call costs
// from the database's counters (bench/Rodadas.h). Needs the test database
// (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/Rodadas.h"
#include "common/uTipo/Horario.h"
#include "host/uParametroSql.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kSessoes = 16;

// Agency and stops M901 (Id 68901, SP) and M902 (68902); line M900 (Id 68900) with a departure per
// session tomorrow at 06:00 + k minutes, each with one free senior ticket (MSGPA50 68900 + k); the two
// settings the road reads. kFim removes them, before and after the run.
const char* const kFim = R"SQL(
DELETE FROM Seccionamento WHERE Id IN (68901, 68902); DELETE FROM Linha WHERE Id = 68900;
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 68901 AND 68916;
)SQL";

const char* const kDados = R"SQL(
INSERT IGNORE INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', -180);
INSERT IGNORE INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1);
INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (68901, 'M901', 'Agência de carga', 1),
  (68902, 'M902', 'Parada de carga', 1);
INSERT INTO Linha (Id, Codigo, Descricao, Pessoa_Id) VALUES (68900, 'M900', 'Linha de carga', 1);
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('BloqueioInternacionalPorLinha', ''), ('MaxAtrasoConfirmarPassagem', '120');
INSERT INTO MyOrb.MSGPA50 (Id, CodLin, Sentido, Saida, HorInic, Viagem, Tarifa, SitBilh, Poltrona, TipoBilh)
  SELECT 68900 + s.seq, 'M900', '1', CURRENT_DATE + INTERVAL 1 DAY, SEC_TO_TIME(21600 + 60 * s.seq),
         CURRENT_DATE + INTERVAL 1 DAY, 0, 'N', '03', '11' FROM seq_1_to_16 s;
)SQL";

// The statements of the road, in their order.
const char* const kSqlAgora =
    "SELECT Func_HoraLocalSecc((SELECT Id FROM Seccionamento WHERE Codigo = :Codigo), CURRENT_TIMESTAMP) AS DataHora";
const char* const kSqlRecurso = "CALL Proc_VerificarRecurso_DS(:Linha_Codigo, :Embarque_Codigo, :Desembarque_Codigo)";
const char* const kSqlIdoso =
    "SELECT Func_VerificaPoltronaEspecial(:Linha_Codigo, :Sentido, :CodOrigem, :CodDestino, :DataSaida, :HoraSaida,"
    " :Tipo, :QtdOfertada)";

rtl::TDateTime Partida(int k)
{
    return rtl::TDateTime(rtl::IncDay(rtl::Date()) + rtl::EncodeTime(6, k, 0, 0));
}

boost::json::value Pedido(int k)
{
    auto p = std::make_shared<THorarioMarcarPoltronaFast>();
    TDadosConsultaHorario_V2& h = *p->DadosHorario;
    h.DataHoraInicial = h.DataHoraSaida = h.DataHoraViagem = Partida(k);
    h.Linha_Codigo = "M900";
    h.Sentido = "Ida";
    h.Categoria = "06";
    h.PoltronaEspecialIdoso = 2;
    p->Embarque_Codigo = p->Origem_Codigo = "M901";
    p->Desembarque_Codigo = p->Destino_Codigo = "M902";
    p->PoltronaEspecialIdosoIdent = "03,04";
    p->QuantidadePoltronaIdosoIdentDisp = 1;
    p->QuantidadePoltronaMarcadaNova = 1;
    p->MultiplicadorBeneficioOperacaoSimultanea = 1;
    p->PoltronaSelecionada = 4;
    p->Sessao->Seccionamento_Codigo = "M901";
    p->TiposDeBilhetes->IdosoGratuito = true;
    return json::Marshal(p);
}

// The module's call on a session of its own, on departure k.
std::function<void()> Marcacao(int k)
{
    struct Cliente {
        korvane::test::SessaoDeTeste sessao;
        TSMVendas vendas;
        boost::json::value pedido;
        explicit Cliente(int k) : sessao("marcacao" + std::to_string(k)), pedido(Pedido(k)) {}
    };
    auto c = std::make_shared<Cliente>(k % kSessoes + 1);
    return [c] {
        rpc::Out<std::string> msg;
        if (!c->vendas.HorarioMarcarPoltronaFast(c->pedido, msg)) throw std::runtime_error("the marking should be accepted");
    };
}

// The same statements with the same values on a bare connection.
std::function<void()> Direto(int k)
{
    k = k % kSessoes + 1;
    auto d = std::make_shared<bench::Direto>();
    const std::map<std::string, bench::Valor> idoso{
        {"Linha_Codigo", "M900"}, {"Sentido", "1"}, {"CodOrigem", "M901"}, {"CodDestino", "M902"},
        {"DataSaida", rtl::FormatDateTime("yyyy-mm-dd", Partida(k))}, {"HoraSaida", rtl::FormatDateTime("hh:nn", Partida(k))},
        {"Tipo", "Idoso"}, {"QtdOfertada", 2}};
    return [d, idoso] {
        d->Run(parametrosql::kSqlParametro, {{"Nome", "BloqueioInternacionalPorLinha"}, {"Seccionamento_Codigo", ""}});
        d->Run(kSqlRecurso, {{"Linha_Codigo", "M900"}, {"Embarque_Codigo", "M901"}, {"Desembarque_Codigo", "M902"}});
        d->Run(parametrosql::kSqlParametro, {{"Nome", "MaxAtrasoConfirmarPassagem"}, {"Seccionamento_Codigo", ""}});
        d->Run(kSqlAgora, {{"Codigo", "M901"}});
        if (d->Run(kSqlIdoso, idoso).at(0).at(0) != "1") throw std::runtime_error("a senior seat should be free");
    };
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(kFim);
    korvane::test::ExecRaw(kDados);
    bench::Rodadas rodadas({{"statements directly", Direto}, {"module call in process", Marcacao}});
    rodadas.Executar();
    rodadas.Imprimir();
    korvane::test::ExecRaw(kFim);
    return 0;
}
