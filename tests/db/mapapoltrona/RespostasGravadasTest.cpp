// The seat map's answers byte for byte: every generation's packets, map id and multiplier on the
// generated trip (OnibusGerado.h) of a 46-seat and a 200-seat bus on a fixed day, compared with the
// answers recorded in respostas/. A change to how the map is read must give the same bytes.
#include "tests/db/mapapoltrona/MapaPoltronaTeste.h"
#include "tests/db/mapapoltrona/OnibusGerado.h"
#include "tests/support/RespostaGravada.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>

using namespace mapapoltrona_teste;
using G = horarios::TGeracaoMapa;

namespace {

const rtl::TDateTime kDia = rtl::EncodeDate(2031, 3, 4);

// One answer as text of its parts: each packet's bytes in hex, the map id and the multiplier.
std::string Resposta(const TSaida& s)
{
    std::string r = "mapa " + std::to_string(s.MapaPoltrona_Id) + " multiplicador " + std::to_string(s.Multiplicador);
    const std::pair<const char*, const rtl::Variant*> pacotes[] = {
        {"andar1", &s.Andar1},   {"andar2", &s.Andar2}, {"marcacao", &s.Marcacao},
        {"situacao", &s.Situacao}, {"espaco", &s.Espaco}, {"marcada", &s.Marcada}};
    for (const auto& [nome, v] : pacotes)
        r += std::string("\n") + nome + " " +
             (v->VarType() == rtl::TVarType::varBytes ? korvane::test::Hex(v->AsBytes()) : "(" + v->AsString() + ")");
    return r + "\n";
}

struct Caso {
    const char* nome;
    G geracao;
    const char* embarque;
    const char* desembarque;
    const char* agencia;
    bool operacaoSimultanea;
};

// Every generation on the whole route from M001, and the partial legs where reuse is graded.
const Caso kCasos[] = {
    {"inteira-CarregarMapaPoltrona", G::CarregarMapaPoltrona, "M001", "M008", "M001", false},
    {"inteira-CarregarMapaPoltronaNew", G::CarregarMapaPoltronaNew, "M001", "M008", "M001", false},
    {"inteira-CarregarMapaPoltrona_V2", G::CarregarMapaPoltrona_V2, "M001", "M008", "M001", false},
    {"inteira-CarregarMapaPoltronaPrecificacao", G::CarregarMapaPoltronaPrecificacao, "M001", "M008", "M001", false},
    {"inteira-CarregarMapaPoltronaPrecificacao_v2", G::CarregarMapaPoltronaPrecificacao_v2, "M001", "M008", "M001",
     false},
    {"inteira-CarregarMapaPoltronaOperacaoSimultanea", G::CarregarMapaPoltronaOperacaoSimultanea, "M001", "M008",
     "M001", true},
    {"parcial-CarregarMapaPoltronaOperacaoSimultanea", G::CarregarMapaPoltronaOperacaoSimultanea, "M002", "M005",
     "M002", true},
    {"parcial-CarregarMapaPoltrona_V2", G::CarregarMapaPoltrona_V2, "M004", "M007", "M004", false},
};

class RespostasGravadas : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        korvane::test::HomeDeTeste();
        korvane::test::ExecRaw(mapalugar_teste::kLimpar);
        korvane::test::ExecRaw(onibus_gerado::Gerar(GetParam(), "'2031-03-04'"));
    }
    void TearDown() override { korvane::test::ExecRaw(onibus_gerado::kApagar); }

    korvane::test::SessaoDeTeste sessao;
    TSMHorarios horarios;
};

TEST_P(RespostasGravadas, SameBytesAsRecorded)
{
    const int assentos = GetParam();
    std::string todas;
    for (const Caso& c : kCasos) {
        TEntrada e;
        e.Viagem_Id = 63000;
        e.DataSaida = kDia;
        e.DataViagemFiltro = kDia;
        e.Embarque = c.embarque;
        e.Desembarque = c.desembarque;
        e.Agencia = c.agencia;
        e.OperacaoSimultanea = c.operacaoSimultanea;
        e.ListaDesconto = onibus_gerado::ListaDesconto(assentos);
        const TSaida s = Chamar(horarios, c.geracao, e);
        ASSERT_EQ(s.MapaPoltrona_Id, 63000) << c.nome;
        todas += std::string("== ") + c.nome + "\n" + Resposta(s);
    }
    korvane::test::CompararComGravado(
        "tests/db/mapapoltrona/respostas/mapa_" + std::to_string(assentos) + ".txt", todas);
}

std::atomic<int> gComandos{0};
void Contar(const std::string&, const void*, unsigned) { ++gComandos; }

// The statements of one call of each generation: the same for a bus of 46 and of 200 seats with
// three times the markings, and few (the rows of a kind are read together, whatever their number).
TEST_P(RespostasGravadas, StatementsDoNotGrowWithTheBus)
{
    static std::map<std::string, int> porCaso; // case -> statements at the first size run
    for (const Caso& c : kCasos) {
        TEntrada e;
        e.Viagem_Id = 63000;
        e.DataSaida = e.DataViagemFiltro = kDia;
        e.Embarque = c.embarque;
        e.Desembarque = c.desembarque;
        e.Agencia = c.agencia;
        e.OperacaoSimultanea = c.operacaoSimultanea;
        e.ListaDesconto = onibus_gerado::ListaDesconto(GetParam());
        Chamar(horarios, c.geracao, e); // connections open, settings read
        gComandos = 0;
        db::DefinirRastroSql(&Contar);
        Chamar(horarios, c.geracao, e);
        db::DefinirRastroSql(nullptr);
        EXPECT_LE(gComandos.load(), 17) << c.nome;
        const auto [it, novo] = porCaso.emplace(c.nome, gComandos.load());
        if (!novo) {
            EXPECT_EQ(gComandos.load(), it->second) << c.nome << " with " << GetParam() << " seats";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Assentos, RespostasGravadas, ::testing::Values(46, 200));

} // namespace
