// The trip check on the small test network: each case changes the request of a sale on trip 11
// (line 1001, 0002 x 0005, 2027-03-01 08:00, category 06) and gives the outcome: passed, refused with
// MsgErro, or raised.
#include "common/ZuHorario.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace korvane::test;
using rtl::EncodeDate;
using rtl::EncodeTime;

namespace {

using Ajuste = std::function<void(TZuHorarioVerifica&)>;

// HoraSaida holds the full date and time, not the time alone: day 1, hour 8 gives DataSaida
// 2027-03-01 and HoraSaida 2027-03-01 08:00. A case that moves the departure has to keep the two
// in step.
void Saida(TZuHorarioVerifica& v, int dia, int hora)
{
    v.DataSaida = EncodeDate(2027, 3, dia);
    v.HoraSaida = rtl::TDateTime(v.DataSaida + EncodeTime(hora, 0, 0, 0));
}

// Replaces the category as well as the departure, so a case at 08:00 that leaves it out asks for
// "02" instead of the baseline "06". DataRef is not moved with the day.
Ajuste Em(int dia, int hora, const char* categoria = "02")
{
    // Captures by value because the adjustment runs after this call has returned. For the category
    // only the pointer is copied, so pass a literal.
    return [=](TZuHorarioVerifica& v) {
        Saida(v, dia, hora);
        v.Categoria = categoria;
    };
}

// Applies a first, then b, so b wins where both set the same field and can build on what a has
// set.
Ajuste E(Ajuste a, Ajuste b)
{
    return [=](TZuHorarioVerifica& v) {
        a(v);
        b(v);
    };
}

struct Caso {
    const char* nome;
    Ajuste ajuste;
    // Compared as a whole string, so the accents and the final full stop of a message count.
    const char* esperado; // "ok", the refusal in MsgErro, or "raised: " and the exception's text
};

class HorarioVerifica : public ::testing::Test {
protected:
    // The network is loaded once for the suite, so the cases share its rows, while every test
    // opens its own connection.
    static void SetUpTestSuite() { ExecRaw(kRede); }
    void SetUp() override { conexao = OpenTestConnection(); }

    // Fills in the baseline sale, applies the adjustment and turns the three possible outcomes
    // into one string. The caller owns v and can read what the run left in it. Validacao, the
    // boarding stops and the permission flags are not reset here, so v should be new for each
    // case.
    std::string Resultado(const Ajuste& ajuste, TZuHorarioVerifica& v)
    {
        v.Connection = conexao.get();
        v.Linha = "1001";
        v.Origem = "0002";
        v.Destino = "0005";
        v.SetSentido("Ida");
        Saida(v, 1, 8);
        v.Categoria = "06";
        v.DataRef = EncodeDate(2027, 3, 1);
        // Has to follow the baseline assignments, which would otherwise overwrite what the case
        // changed.
        ajuste(v);
        try {
            // A pass that still leaves a message becomes "ok with ...", which does not equal "ok",
            // so a stray MsgErro fails the case.
            if (v.Executar())
                return v.MsgErro().empty() ? "ok" : "ok with " + v.MsgErro();
            return v.MsgErro();
        } catch (const std::exception& e) {
            // The prefix keeps an exception apart from a refusal with the same text: a restriction
            // is expected to raise, a blocked trip to return false.
            return std::string("raised: ") + e.what();
        }
    }

    // Requests borrow this as a raw pointer. They are locals of the test body, so they are gone
    // before the fixture releases it.
    std::unique_ptr<db::Connection> conexao;
};

const Ajuste kNada = [](TZuHorarioVerifica&) {};
// By the cases below this lifts a blocked schedule and a concluded trip, but not a paralysed
// schedule.
const Ajuste kPodeBloqueado = [](TZuHorarioVerifica& v) { v.PodeMarcarHorarioBloqueado = true; };
const Ajuste kSemFrequencia = [](TZuHorarioVerifica& v) { v.Validacao.Excluir(hvFrequencia); };

TEST_F(HorarioVerifica, ChecksInOrderStopAtTheFirstFailure)
{
    // 2027-03-01 is a Monday, so Em(3, 20) is a Wednesday and Em(5, 20) a Friday. The order of the
    // checks shows on the 14:00 schedule, which is both blocked and paralysed: it is refused as
    // blocked, and once blocked ones may be sold, as paralysed.
    const Caso casos[] = {
        {"a regular trip", kNada, "ok"},
        {"no reference date", [](TZuHorarioVerifica& v) { v.DataRef = rtl::TDateTime(0); },
         "raised: Data de referência indefinida na verificação do horário."},
        {"no trip or schedule at that time", Em(1, 7), "Horário não cadastrado."},
        {"another category", [](TZuHorarioVerifica& v) { v.Categoria = "02"; }, "A categoria do horário é diferente."},
        {"category not checked", [](TZuHorarioVerifica& v) { v.Categoria = "02"; v.Validacao.Excluir(hvCategoria); }, "ok"},
        // Trip situations.
        {"trip blocked", Em(2, 8, "06"), "Viagem bloqueada."},
        {"trip blocked, not checked", E(Em(2, 8, "06"), [](TZuHorarioVerifica& v) { v.Validacao.Excluir(hvBloqueio); }), "ok"},
        {"trip blocked for the Internet only", Em(1, 12, "02"), "ok"},
        {"trip cancelled", Em(3, 8, "06"), "Viagem cancelada."},
        {"trip concluded", Em(4, 8, "06"), "Viagem concluída."},
        {"trip concluded, may sell", E(Em(4, 8, "06"), kPodeBloqueado), "ok"},
        // Schedule checks.
        {"schedule blocked for the agencies", Em(1, 14), "Horário bloqueado."},
        {"schedule blocked, may sell, but paralysed", E(Em(1, 14), kPodeBloqueado), "Horário paralisado."},
        {"schedule cancelled, no trip", Em(1, 16), "Horário cancelado."},
        {"schedule paralysed", Em(1, 18), "Horário paralisado."},
        {"schedule paralysed, may sell", E(Em(1, 18), kPodeBloqueado), "Horário paralisado."},
        {"schedule paralysed, not checked", E(Em(1, 18), [](TZuHorarioVerifica& v) { v.Validacao.Excluir(hvParalisacao); }), "ok"},
        {"weekend schedule on a Monday", Em(1, 20), "A data informada não está na frequência do horário."},
        {"frequency runs even when left out", E(Em(1, 20), kSemFrequencia), "A data informada não está na frequência do horário."},
        {"weekend schedule on its extra day", Em(3, 20), "ok"},
        {"weekend schedule on a holiday it includes", Em(5, 20), "ok"},
        {"weekday schedule on a holiday it excludes", Em(5, 10), "A data informada não está na frequência do horário."},
        {"another state's holiday does not count", Em(4, 10), "ok"},
        // Itinerary.
        {"journey the wrong way round", [](TZuHorarioVerifica& v) { std::swap(v.Origem, v.Destino); },
         "O itinerário 0005 x 0002 não está disponível."},
        {"leg the wrong way round", [](TZuHorarioVerifica& v) { v.SetEmbarque("0041"); v.SetDesembarque("0003"); },
         "O itinerário 0041 x 0003 não está disponível."},
        {"leg inside the journey", [](TZuHorarioVerifica& v) { v.SetEmbarque("0003"); v.SetDesembarque("0041"); }, "ok"},
        {"stop not on the trip", [](TZuHorarioVerifica& v) { v.Destino = "0006"; }, "O seccionamento 0006 não está na viagem."},
        {"stop not on the schedule", E(Em(1, 10), [](TZuHorarioVerifica& v) { v.Destino = "0006"; }),
         "O seccionamento 0006 não está no horário."},
        {"no journey, no itinerary", [](TZuHorarioVerifica& v) { v.Origem.clear(); v.Destino.clear(); }, "ok"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new request per case, or an exclusion such as hvCategoria would carry over into the
        // cases after it.
        TZuHorarioVerifica v;
        EXPECT_EQ(Resultado(c.ajuste, v), c.esperado);
    }
}

TEST_F(HorarioVerifica, ExtraTripsCategoriesAndRestrictions)
{
    const Ajuste linha2 = [](TZuHorarioVerifica& v) {
        v.Linha = "2001";
        v.Origem = "0005";
        v.Destino = "0006";
        Saida(v, 1, 18);
        v.Categoria = "02";
    };
    const Caso casos[] = {
        // The extra trip of the blocked schedule skips the schedule's checks, frequency included.
        {"extra trip on a blocked schedule", [](TZuHorarioVerifica& v) {
             Em(1, 14)(v);
             // Only the time moves, from the schedule's 14:00 to the extra trip at 14:30. Em has
             // to run first, since DataSaida is the base of the sum.
             v.HoraSaida = rtl::TDateTime(v.DataSaida + EncodeTime(14, 30, 0, 0));
         }, "ok"},
        // A mixed seat map accepts each of its categories.
        {"mixed map, one of its categories", Em(1, 12, "04"), "ok"},
        {"mixed map, another category", Em(1, 12, "06"), "A categoria do horário é diferente."},
        // Advice does not refuse unless the caller asks for restrictions.
        {"advice only", kNada, "ok"},
        {"advice with VerificaRestricao", [](TZuHorarioVerifica& v) { v.VerificaRestricao = true; },
         "raised: Atenção: venda com restrição."},
        {"advice for another channel", [](TZuHorarioVerifica& v) {
             // Stays on so that the channel alone makes the difference; without it the case would
             // pass just as "advice only" does.
             v.VerificaRestricao = true;
             v.TipoRestricao = "Internet";
         }, "ok"},
        {"blocking restriction", linha2, "raised: Venda bloqueada neste trecho."},
        {"fare query without VerificaRestricao skips it", E(linha2, [](TZuHorarioVerifica& v) { v.ConsultaTarifa = true; }), "ok"},
        {"restriction of a direct sale on a connection leg", E(linha2, [](TZuHorarioVerifica& v) { v.Conexao_Id = 1; }), "ok"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TZuHorarioVerifica v;
        EXPECT_EQ(Resultado(c.ajuste, v), c.esperado);
    }

    TZuHorarioVerifica misto;
    // The text is dropped because the table already covers this refusal. What matters here is that
    // a refused request still reports the trip and schedule it found.
    Resultado(Em(1, 12, "06"), misto);
    EXPECT_TRUE(misto.CategHorarioDifCategMapa());
    EXPECT_EQ(misto.Viagem_Id(), 13);
    EXPECT_EQ(misto.Horario_Id(), 3);
}

TEST_F(HorarioVerifica, ByTravelDateTheSearchFindsTheTrip)
{
    const Ajuste porData = [](TZuHorarioVerifica& v) {
        v.Metodo = hvDataViagem;
        v.DataViagem = EncodeDate(2027, 3, 1);
        // Cleared so that the date expected at the end of this test can only come from the run.
        // HoraSaida keeps the baseline's 2027-03-01 08:00.
        v.DataSaida = rtl::TDateTime(0);
    };
    const Caso casos[] = {
        {"the trip of the day", porData, "ok"},
        {"boarding further on", E(porData, [](TZuHorarioVerifica& v) { v.SetEmbarque("0003"); }), "ok"},
        {"nothing that day", E(porData, [](TZuHorarioVerifica& v) { v.DataViagem = EncodeDate(2027, 3, 6); }),
         "Horário não disponível."},
        {"another category", E(porData, [](TZuHorarioVerifica& v) { v.Categoria = "02"; }),
         "A categoria do horário é diferente."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TZuHorarioVerifica v;
        EXPECT_EQ(Resultado(c.ajuste, v), c.esperado);
    }
    TZuHorarioVerifica v;
    Resultado(porData, v);
    EXPECT_EQ(v.Viagem_Id(), 11);
    EXPECT_EQ(v.Horario_Id(), 1);
    EXPECT_EQ(v.Categoria, "06");
    EXPECT_DOUBLE_EQ(v.DataSaida, EncodeDate(2027, 3, 1));
}

TEST_F(HorarioVerifica, ALegOfALineResourceTakesTheResourcesEnds)
{
    TZuHorarioVerifica v;
    // Resultado is not used here, so the connection has to be set by hand.
    v.Connection = conexao.get();
    struct Caso {
        const char* sentido;
        const char* origem;
        const char* destino;
        const char* novaOrigem;
        const char* novoDestino;
        const char* embarque;
        const char* desembarque;
    };
    // On the outbound direction 0003 x 0041 becomes the journey 0002 x 0005, with 0003 and 0041
    // kept as boarding and alighting stops. On the return the ends are swapped too.
    const Caso casos[] = {
        {"Ida", "0003", "0041", "0002", "0005", "0003", "0041"},
        {"volta", "0041", "0003", "0005", "0002", "0041", "0003"},
        {"Ida", "0003", "0006", "0003", "0006", "", ""}, // not on the line: nothing changes
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " x " + c.destino);
        // The call rewrites these four strings in place, so each case starts from its own copies.
        // The last two start empty, which is how the third case shows that nothing was written.
        std::string origem = c.origem, destino = c.destino, embarque, desembarque;
        v.VerificarRecurso_NEW(origem, destino, embarque, desembarque, "1001", c.sentido);
        EXPECT_EQ(origem, c.novaOrigem);
        EXPECT_EQ(destino, c.novoDestino);
        EXPECT_EQ(embarque, c.embarque);
        EXPECT_EQ(desembarque, c.desembarque);
    }
    EXPECT_EQ(v.TipoRestricao, "Agência");
    // With no boarding stop set, Embarque falls back to Origem: empty while Origem is empty,
    // "0002" once it is assigned.
    EXPECT_EQ(v.Embarque(), "");
    v.Origem = "0002";
    EXPECT_EQ(v.Embarque(), "0002");
}

} // namespace
