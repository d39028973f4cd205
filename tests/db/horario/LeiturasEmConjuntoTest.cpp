// The search's look-ups that run over all its rows in one statement answer each row as the per-row
// database function does: whether a schedule runs on its departure day (Func_HorarioFrequencia), the
// vehicle categories of a trip's seat map, a trip's restriction text and restriction on the search's
// stops, and its kilometres. Each is compared with the function over every row of the small network's
// searches on every leg and on a fortnight of days, with holidays, validity windows, running days and
// restrictions added that walk the rules' conditions.
#include "bench/GeradorRede.h"
#include "common/ZuHorario.h"
#include "common/ZuHorarioSql.h"
#include "host/uSMContainer.h"
#include "modules/horarios/HorariosConsulta.h"
#include "modules/horarios/ViagensDaBusca.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Holidays of the line's state (SP) by date and by day, a national one, one of another state (PR, in
// the network already); a pattern valid up to a day, one from a day, one that runs on holidays only; a
// schedule without any pattern that runs on given days only; restrictions by channel, stop, kind of
// journey, priority and state.
const char* const kAcrescimos = R"SQL(
INSERT INTO Feriado (Id, Descricao, Tipo, Dia, Mes, DataMovel, UF_Id) VALUES
  (3, 'Feriado paulista', 'Móvel', NULL, NULL, '2027-03-02', 1), (4, 'Aniversário', 'Fixo', 8, 3, NULL, 1),
  (5, 'Nacional móvel', 'Móvel', NULL, NULL, '2027-03-06', NULL);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (3, NULL, '2027-03-03'), (4, '2027-03-06', NULL);
INSERT INTO Frequencia (Id, Descricao, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Domingo, Feriado) VALUES
  (4, 'Quintas', 0, 0, 0, 1, 0, 0, 0, 'Normal'), (5, 'Terças e sábados', 0, 1, 0, 0, 0, 1, 0, 'Excluir'),
  (6, 'Feriados', 0, 0, 0, 0, 0, 0, 0, 'Incluir');
INSERT INTO FrequenciaVigencia (Frequencia_Id, Vigencia_Id) VALUES (4, 3), (5, 4), (6, 1);
INSERT INTO HorarioFrequencia (Horario_Id, Frequencia_Id) VALUES (21, 4), (22, 5), (3, 4), (3, 6);
DELETE FROM HorarioFrequencia WHERE Horario_Id = 9;
INSERT INTO HorarioData (Horario_Id, Data) VALUES (2, '2027-03-06'), (9, '2027-03-02'), (9, '2027-03-07');
INSERT INTO ViagemRestricaoVenda (Id, Viagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque, TipoVenda,
  TipoTrecho, BloquearAproveitamento, Mensagem, Ativo) VALUES
  (4, 13, NULL, NULL, 'Internet', 'Ambos', 1, 'Só pela internet.', 1),
  (5, 13, 3, NULL, 'Agência', 'Ambos', 0, 'Embarque em Campinas.', 1),
  (6, 13, NULL, 5, 'Ambos', 'Direto', 0, 'Desembarque em BH.', 1),
  (7, 16, NULL, NULL, 'Ambos', 'Ambos', 1, 'Inativa.', 0),
  (8, 16, NULL, NULL, 'Agência', 'Conexão', 1, 'Só na conexão.', 1),
  (9, 14, NULL, NULL, 'Ambos', 'Ambos', 0, 'Aviso.', 1),
  (10, 14, NULL, NULL, 'Ambos', 'Ambos', 1, 'Bloqueio.', 1),
  (11, 15, 41, NULL, 'Ambos', 'Ambos', 1, '', 1);
UPDATE ViagemItem SET Ativa = 0 WHERE Viagem_Id = 13 AND ComplementoRota_Id = 4;
)SQL";

struct Trecho {
    const char* origem;
    const char* destino;
};
const Trecho kTrechos[] = {{"0002", "0005"}, {"0003", "0005"}, {"0002", "0041"}, {"0003", "0041"},
                           {"0005", "0002"}, {"0005", "0006"}, {"0002", "0006"}, {"0041", "0003"}};

std::string Chave(db::Query& q)
{
    return q.FieldByName("Horario_Id").AsString() + "/" + q.FieldByName("Viagem_Id").AsString() + "/" +
           q.FieldByName("Conexao_Id").AsString() + "@" + q.FieldByName("DataSaidaRef").AsString();
}

class LeiturasEmConjunto : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        ExecRaw(kRede + kAcrescimos);
        bench::ConfigurarBusca(); // the module's switches
    }
    void SetUp() override { conexao = OpenTestConnection(); }

    // Proc_ConsHorarios's rows of a leg and day, every kind of schedule kept but those that do not run
    // (when `semFrequencia` is 0), each with whether the function lets it run.
    std::vector<std::pair<std::string, bool>> Linhas(rtl::TDateTime dia, const Trecho& t, int semFrequencia)
    {
        db::Query p;
        p.SetConnection(conexao.get());
        p.SetSQL(zuhorario::kProcConsHorarios);
        p.ParamByName("DataViagem").SetAsDate(dia);
        for (const char* n : {"Origem", "Embarque"})
            p.ParamByName(n).SetAsString(t.origem);
        for (const char* n : {"Destino", "Desembarque"})
            p.ParamByName(n).SetAsString(t.destino);
        for (const char* n : {"IncluirParalisado", "IncluirBloqueado", "IncluirCancelado", "IncluirConcluido"})
            p.ParamByName(n).SetAsInteger(1);
        p.ParamByName("IncluirSemFreq").SetAsInteger(semFrequencia);
        for (const char* n : {"Linha", "HoraSaida", "Sentido"}) {
            p.ParamByName(n).DataType = data::ftString;
            p.ParamByName(n).Clear();
        }
        p.ExecSQL();
        db::Query r;
        r.SetConnection(conexao.get());
        r.SetSQL("SELECT Horario_Id, Viagem_Id, Conexao_Id, DataSaidaRef,"
                 " Extra = 1 OR Func_HorarioFrequencia(Horario_Id, DataSaidaRef) = 1 AS Roda FROM Proc_ConsHorarios");
        r.Open();
        std::vector<std::pair<std::string, bool>> linhas;
        for (; !r.Eof(); r.Next())
            linhas.emplace_back(Chave(r), r.FieldByName("Roda").AsInteger() == 1);
        std::sort(linhas.begin(), linhas.end());
        return linhas;
    }

    std::unique_ptr<db::Connection> conexao;
};

// The rows the routine leaves out for not running are those the function says do not run, on each
// leg and day.
TEST_F(LeiturasEmConjunto, HorarioQueNaoRodaNoDia)
{
    int mantidas = 0, retiradas = 0;
    for (int d = 0; d < 14; ++d) {
        const rtl::TDateTime dia = rtl::IncDay(rtl::EncodeDate(2027, 2, 26), d);
        for (const Trecho& t : kTrechos) {
            SCOPED_TRACE(rtl::FormatDateTime("yyyy-mm-dd", dia) + " " + t.origem + " x " + t.destino);
            std::vector<std::string> esperadas, obtidas;
            for (const auto& [chave, roda] : Linhas(dia, t, 1)) {
                if (roda)
                    esperadas.push_back(chave);
                ++(roda ? mantidas : retiradas);
            }
            for (const auto& linha : Linhas(dia, t, 0))
                obtidas.push_back(linha.first);
            EXPECT_EQ(obtidas, esperadas);
        }
    }
    // The days and patterns are meant to reach both answers.
    EXPECT_GT(mantidas, 20);
    EXPECT_GT(retiradas, 20);
}

// Per row of the searches: the seat map's category lists, the restriction text of each direct trip
// (the search's own statement), and the trip's kilometres and whether it is restricted for agencies
// (read for all the trips at once), each against its function or routine.
TEST_F(LeiturasEmConjunto, CategoriasRestricoesEQuilometros)
{
    SessaoDeTeste sessao("leituras-em-conjunto");
    TSMHorarios modulo;
    std::set<std::string> restricoes;
    int comMapa = 0, restritas = 0, livres = 0;
    for (int d = 0; d < 5; ++d) {
        const rtl::TDateTime dia = rtl::IncDay(rtl::EncodeDate(2027, 2, 28), d);
        for (const Trecho& t : kTrechos) {
            SCOPED_TRACE(rtl::FormatDateTime("yyyy-mm-dd", dia) + " " + t.origem + " x " + t.destino);
            TZuHorarioBusca busca;
            busca.Connection = conexao.get();
            busca.Origem = busca.Embarque = t.origem;
            busca.Destino = busca.Desembarque = t.destino;
            busca.DataViagem = dia;
            busca.Validacao = TZuHorarioValidacaoLista();
            busca.Executar();
            std::vector<std::string> linhas;
            std::string ids;
            for (const auto& h : busca.Horarios()) {
                db::Query f;
                f.SetConnection(conexao.get());
                f.SetSQL("SELECT IFNULL(Func_ViagemMapaPoltrona_Categoria(V.MapaPoltrona_Id), '') AS Categorias,"
                         " IFNULL(Func_ViagemMapaPoltrona_Categoria_DescricaoReduzida(V.MapaPoltrona_Id), '') AS Nomes,"
                         " Func_VerificarViagemRestricaoVenda(:Viagem_Id, :Origem, :Destino, :Origem, :Destino, 0,"
                         "   'Agência', 'Ambos') AS Restricao,"
                         " Func_ViagemKmTotal(:Viagem_Id) AS Km"
                         " FROM (SELECT 1) X LEFT JOIN Viagem V ON V.Id = :Viagem_Id");
                f.ParamByName("Viagem_Id").SetAsInteger(h->Viagem_Id);
                f.ParamByName("Origem").SetAsString(t.origem);
                f.ParamByName("Destino").SetAsString(t.destino);
                f.Open();
                const std::string trecho = std::to_string(h->Id) + "/" + std::to_string(h->Viagem_Id);
                EXPECT_EQ(h->TipoVeiculo().CategoriaSAT_Lista, f.FieldByName("Categorias").AsString()) << trecho;
                EXPECT_EQ(h->TipoVeiculo().Categoria_DescricaoReduzida_Lista, f.FieldByName("Nomes").AsString())
                    << trecho;
                comMapa += h->TipoVeiculo().CategoriaSAT_Lista.empty() ? 0 : 1;
                if (h->Conexao_Id == 0 && h->Viagem_Id > 0) {
                    const std::string texto = f.FieldByName("Restricao").AsString();
                    restricoes.insert(texto);
                    EXPECT_EQ(h->Viagem_Restrita, texto) << trecho;
                }
            }
            horarios::TViagensDaBusca viagens(busca.Horarios(), t.origem, t.destino, t.origem, t.destino);
            for (const auto& h : busca.Horarios()) {
                if (h->Viagem_Id == 0)
                    continue;
                const std::string trecho = std::to_string(h->Id) + "/" + std::to_string(h->Viagem_Id);
                EXPECT_EQ(viagens.KmTotal(modulo, *h), modulo.ViagemKmTotal(*h)) << trecho;
                const bool restrita =
                    horarios::ViagemComRestricaoVendaAgencia(h->Viagem_Id, t.origem, t.destino, t.origem, t.destino);
                EXPECT_EQ(viagens.Restrita(h->Viagem_Id, t.origem, t.destino, t.origem, t.destino), restrita) << trecho;
                ++(restrita ? restritas : livres);
            }
        }
    }
    EXPECT_GT(comMapa, 0);
    EXPECT_GE(restricoes.size(), 5u); // '' and several messages
    EXPECT_GT(restritas, 0);
    EXPECT_GT(livres, 0);
}

} // namespace
