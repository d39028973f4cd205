// The seat-marking checks of both generations, called on a session as the point of sale's request
// arrives (the request in the JSON object form): one row per outcome, with what leads to it.
#include "common/uTipo/Horario.h"
#include "modules/evento/uSMEvento.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/vendas/MarcacaoFixture.h"
#include "tests/support/SessaoLogada.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <map>
#include <utility>
#include <vector>

using namespace marcacaotest;
using korvane::test::ExecRaw;

namespace {

// What a marking asks, in terms both generations share.
struct Marca {
    // Each name must be a key of the flag map in the builder used. "Crianca", for one, is known to
    // PedidoFast only, so a case naming it must not run in V2.
    std::vector<std::string> tipos; // kind flags by name
    // The quotas repeat the seats the fixture gives trip 1, but they travel in the request, so a
    // case changes them here and not in the table.
    int idoso = 2, idosoParcial = 2, jovem = 2, deficiente = 1, multiplicador = 1, nova = 1, poltrona = 9;
    // Comma-separated two-digit seat numbers: "07,09" contains the default seat 9, "07,08" does
    // not.
    std::string identIdoso, identJovem, identDeficiente;
    // Designated seats still free. With 2 left and 1 being marked, a seat outside the list is
    // refused; with 1 left it is accepted.
    int dispIdoso = 0, dispJovem = 0, dispDeficiente = 0;
    // Category 06 is in the fixture's "Melhor Idade" list (01,06) and is not the 04 refused to
    // partial seniors, so the defaults pass both checks.
    std::string categoria = "06", agencia = "0002";
    // agenciaId and agencia name the same agency and have to change together. usuario is only what
    // the request claims.
    int agenciaId = 2, usuario = 7, passe = 10;
    int logado = 7; // the user logged in on the calling session
    // Both stops are in SP, the one state that free pass 10 covers.
    std::string embarque = "0002", desembarque = "0003";
    // Negative values mean a trip already gone: -130 is 130 minutes late.
    int minutosAteViagem = 24 * 60; // DataHoraViagem from the local now
    bool melhorIdade = false, eConexao = false, jovemParcialV2 = false;
    // 0 sends no sale rule; 9 is the fixture's military rule. PedidoV2 does not send this field or
    // the TipoBilhete ones below.
    int regraVenda = 0;
    std::string tipoBilheteCodigo = "16", tipoBilheteUF, tipoTrecho = "Ambos", categorias;
};

// Bit values: kAmbas is 1 | 2, so Conferir can test each generation with a bitwise and.
enum Geracao { kFast = 1, kV2 = 2, kAmbas = 3 };
// kErro stands for a call that raises; the other two are returned values.
enum Resultado { kTrue, kFalse, kErro };

// Filled by position in the tables below, so the order of the members matters. A null pedido sends
// the defaults of Marca, and a null antes leaves the fixture as it is.
struct Caso {
    const char* nome;
    int geracoes;
    std::function<void(Marca&)> pedido;
    // May change tickets, settings and VigenciaCancel, which Conferir puts back before each run. A
    // change to another table would stay for the cases after it.
    std::function<void()> antes; // tickets, settings
    Resultado resultado;
    // Compared on accepted markings too, since some return true with a signal such as
    // "MelhorIdade".
    std::string msg; // fMsg, or the raised text
};

// Builds the request of either generation from one Marca and runs the case tables against the
// module.
class Marcacao : public MarcacaoDb {
protected:
    void SetUp() override
    {
        // Has to come first: agency 0002, whose clock is read next, is among the rows it writes.
        MarcacaoDb::SetUp();
        // Read once per test, so the trip times sent and the deadline text expected start from the
        // same instant.
        agora_ = TSMEvento().Seccionamento_DataHora("0002");
    }

    rtl::TDateTime Viagem(const Marca& m) const { return rtl::IncMinute(agora_, m.minutosAteViagem); }

    // A template, so that it fills whatever schedule type a request holds, provided it has these
    // fields.
    template <class D>
    void Horario(D& h, const Marca& m) const
    {
        // These stay at tomorrow 08:00 whatever the case, matching the departure on which Bilhete
        // seats its tickets. Only DataHoraViagem moves, which lets a case be late or near a
        // deadline without losing sight of those tickets.
        h.DataHoraInicial = Partida();
        h.DataHoraSaida = Partida();
        h.DataHoraViagem = Viagem(m);
        h.Linha_Id = 1;
        h.Linha_Codigo = "1001";
        h.PoltronaEspecialIdoso = m.idoso;
        h.PoltronaEspecialIdosoParcial = m.idosoParcial;
        h.PoltronaEspecialJovem = m.jovem;
        h.PoltronaEspecialDeficiente = m.deficiente;
        h.Sentido = "Ida";
        h.Horario_Id = 1;
        h.Viagem_Id = 1;
        h.Categoria = m.categoria;
    }

    // The fields both generations have under the same names. DadosHorario, DadosPasseLivre and
    // Sessao are dereferenced without being created here, so the request's constructor must supply
    // them.
    template <class P>
    void Comuns(P& p, const Marca& m) const
    {
        Horario(*p.DadosHorario, m);
        p.Embarque_Codigo = p.Origem_Codigo = m.embarque;
        p.Desembarque_Codigo = p.Destino_Codigo = m.desembarque;
        p.PoltronaEspecialIdosoIdent = m.identIdoso;
        p.PoltronaEspecialJovemIdent = m.identJovem;
        p.PoltronaEspecialDeficienteIdent = m.identDeficiente;
        p.QuantidadePoltronaMarcadaNova = m.nova;
        p.QuantidadePoltronaIdosoIdentDisp = m.dispIdoso;
        p.QuantidadePoltronaJovemIdentDisp = m.dispJovem;
        p.QuantidadePoltronaDeficienteIdentDisp = m.dispDeficiente;
        p.PoltronaSelecionada = m.poltrona;
        // Sent in every request, even for kinds that use no pass; the kind flags tell the cases
        // apart.
        p.DadosPasseLivre->Id = m.passe;
        // May differ from the user logged in on the session, which Conferir takes from logado.
        p.Sessao->Usuario_Id = m.usuario;
        p.Sessao->Seccionamento_Id = m.agenciaId;
        p.Sessao->Seccionamento_Codigo = m.agencia;
        p.MelhorIdade = m.melhorIdade;
    }

    boost::json::value PedidoFast(const Marca& m) const
    {
        auto p = std::make_shared<THorarioMarcarPoltronaFast>();
        Comuns(*p, m);
        // Sent in this generation only: a senior quota of 2 with multiplier 2 admits 4 seats.
        p->MultiplicadorBeneficioOperacaoSimultanea = m.multiplicador;
        p->TipoBilheteVendaBilhete_Id = m.regraVenda;
        p->TipoBilheteCodigo = m.tipoBilheteCodigo;
        p->TipoBilheteUF = m.tipoBilheteUF;
        p->TipoBilheteTipoTrecho = m.tipoTrecho;
        p->TipoBilheteCategorias = m.categorias;
        TTipoBilhete& t = *p->TiposDeBilhetes;
        // Pointers into the request's own flags, so the map is of use only while p is alive.
        const std::map<std::string, bool*> flags = {
            {"IdosoParcial", &t.IdosoParcial}, {"IdosoGratuito", &t.IdosoGratuito}, {"JovemParcial", &t.JovemParcial},
            {"Jovem", &t.Jovem}, {"EstudanteParcial", &t.EstudanteParcial}, {"Estudante", &t.Estudante},
            {"Crianca", &t.Crianca}, {"AcaoPromocional", &t.AcaoPromocional}, {"PasseLivre", &t.PasseLivre},
            {"PasseDeficiente", &t.PasseDeficiente}, {"PasseDeficienteParcial", &t.PasseDeficienteParcial},
            {"Militar", &t.Militar}};
        // at() throws on a name missing from the map, so a misspelt kind fails the test instead of
        // sending a request without it.
        for (const std::string& f : m.tipos) *flags.at(f) = true;
        return json::Marshal(p);
    }

    // Here the kind flags sit directly in the request and are fewer: JovemParcial, Estudante,
    // Crianca and PasseDeficienteParcial have no entry.
    boost::json::value PedidoV2(const Marca& m) const
    {
        auto p = std::make_shared<THorarioMarcarPoltrona_V2>();
        Comuns(*p, m);
        p->eConexao = m.eConexao;
        // A flag beside Jovem and not a kind in the map, hence its own member in Marca.
        p->TipoBilheteJovemParcial = m.jovemParcialV2;
        const std::map<std::string, bool*> flags = {
            {"IdosoParcial", &p->IdosoParcial}, {"IdosoGratuito", &p->IdosoGratuito}, {"Jovem", &p->Jovem},
            {"EstudanteParcial", &p->EstudanteParcial}, {"AcaoPromocional", &p->AcaoPromocional},
            {"PasseLivre", &p->PasseLivre}, {"PasseDeficiente", &p->PasseDeficiente}, {"Militar", &p->Militar}};
        for (const std::string& f : m.tipos) *flags.at(f) = true;
        return json::Marshal(p);
    }

    // Runs every case in the generations it names, each from the fixture's tickets and settings.
    void Conferir(const std::vector<Caso>& casos)
    {
        for (const Caso& c : casos) {
            for (Geracao g : {kFast, kV2}) {
                if (!(c.geracoes & g)) continue;
                // Without this a ticket or a cancelled senior rule from one run would change the
                // verdict of the next, including the same case in the other generation.
                ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM VigenciaCancel");
                ReiniciarParametros();
                // Runs after the resets, which would otherwise wipe the tickets and settings it
                // prepares.
                if (c.antes) c.antes();
                Marca m;
                if (c.pedido) c.pedido(m);
                boost::json::value pedido = g == kFast ? PedidoFast(m) : PedidoV2(m);
                // A copy taken before the call, because the call receives pedido itself and the
                // last check needs the value as it was sent.
                const boost::json::value enviado = pedido;
                rpc::Out<std::string> msg;
                // Keeps a defined value when the call raises and the assignment below never
                // happens.
                bool resultado = false;
                // Opened anew for each run with the case's own user, and in scope until the checks
                // are done.
                korvane::test::SessaoLogada logada(m.logado);
                const std::string erro = Mensagem([&] {
                    resultado = g == kFast ? vendas.HorarioMarcarPoltronaFast(pedido, msg)
                                           : vendas.HorarioMarcarPoltrona_V2(pedido, msg);
                });
                const char* nome = g == kFast ? "Fast" : "V2";
                // After a raise there is no returned result to compare, so only the text is
                // checked.
                if (c.resultado == kErro) {
                    EXPECT_EQ(erro, c.msg) << c.nome << " / " << nome;
                    continue;
                }
                // An unexpected raise shows its text here; the checks go on, so the ones below may
                // fail as a consequence.
                EXPECT_EQ(erro, "(sem erro)") << c.nome << " / " << nome;
                EXPECT_EQ(resultado, c.resultado == kTrue) << c.nome << " / " << nome;
                EXPECT_EQ(*msg, c.msg) << c.nome << " / " << nome;
                EXPECT_EQ(pedido, enviado) << c.nome << " / " << nome; // the request comes back as sent
            }
        }
    }

    // The local time of agency 0002, used for the RO and AM cases as well. That holds because the
    // fixture gives all its states the same TimeZone, -180.
    rtl::TDateTime agora_;
};

// Expected both as a returned message (quota used up) and as a raised one (the seat of a military
// sale rule taken).
const std::string M1 = "Já foram marcadas todas poltronas especiais disponíveis para este horário.";
const std::string M2 = "Já foram marcadas todas poltronas \"compartilhadas\" para este horário.";
const std::string M3 = "Não existem poltronas especiais disponíveis para este horário.";
// The 9 is the default poltrona of Marca; the two have to change together.
const std::string kIdentidade =
    "A poltrona 9 não está disponível para esta operação.\rMarque primeiramente todas as poltronas obrigatórias.";

// Takes whole hours, so a setting in minutes is cut down: 120 gives 2 and 90 gives 1. The line
// break here is \r\n, unlike the lone \r of the other texts.
std::string M6(int horas)
{
    return "O Prazo para marcação de passagem com atraso\r\npassou do limite máximo de " + std::to_string(horas) + " horas";
}

// Replaces the whole list and does not add to it.
void Tipos(Marca& m, std::vector<std::string> tipos) { m.tipos = std::move(tipos); }

// Two type 11 tickets at fare 0, exactly the senior quota of 2.
void DoisIdosos()
{
    Bilhete(1, "11", "0");
    Bilhete(2, "11", "0");
}

} // namespace

// One table for both generations, grouped by outcome: raised refusals, accepted markings, soft
// verdicts and signals. Where the generations differ in wording or rule, each has its own case.
TEST_F(Marcacao, RefusalsVerdictsAndSignals)
{
    // The 60 has to equal minutosAteViagem in militarRO, or the time in m5 would not match.
    const rtl::TDateTime viagemMilitar = rtl::IncMinute(agora_, 60);
    // The limit is the trip less the 180 minutes of MinAntConfPasMilitar_RO: agora_ + 60 - 180,
    // two hours ago, so the deadline has passed.
    const std::string m5 = "Passagem gratuita!\r\rO atendimento a este tipo de passagem não está mais disponível.\r"
                           "*** A disponibilidade para este horário era até " +
                           rtl::DateTimeToStr(rtl::IncMinute(viagemMilitar, -180)) + ".";
    // Agency and both stops are in RO, one of the two states with military rules, and the trip
    // leaves in 60 minutes, inside the 180 of advance. Cases that need a variation call this first
    // and then change their one field.
    auto militarRO = [](Marca& m) {
        Tipos(m, {"Militar"});
        m.agencia = "0010";
        m.agenciaId = 10;
        m.embarque = "0010";
        m.desembarque = "0011";
        m.minutosAteViagem = 60;
    };
    // Agency and stops are all in AM, a state the fixture allows child tickets in.
    auto criancaAM = [](Marca& m) {
        Tipos(m, {"Crianca"});
        m.agencia = m.embarque = "0008";
        m.agenciaId = 8;
        m.desembarque = "0009";
        m.minutosAteViagem = 60; // inside the military advance: a child marking has no deadline
    };
    // The lambdas that capture by reference use militarRO, a local of this test, so the table must
    // be run before the test returns.
    const std::vector<Caso> casos = {
        // Hard refusals.
        {"international block of the line, direction and agency", kFast, nullptr,
         [] {
             // The entry joins line code and direction, and matches the "1001" and "Ida" that
             // Horario sends. The fixture leaves this list empty and the agency setting at "N".
             Parametro("BloqueioInternacionalPorLinha", "1001 Ida");
             Parametro("BloqueioInternacionalPorAgencia", "S");
         },
         kErro, "Agência com restrição para venda nesta linha e sentido!"},
        {"the line blocked in the other direction only", kFast, nullptr,
         [] {
             Parametro("BloqueioInternacionalPorLinha", "1001 Volta");
             Parametro("BloqueioInternacionalPorAgencia", "S");
         },
         kTrue, ""},
        {"student service off", kFast, [](Marca& m) { Tipos(m, {"Estudante"}); },
         [] { Parametro("HabilitarAtendimentoDeEstudante", "N"); }, kErro,
         "Atendimento de \"Estudante\" não autorizado!"},
        {"a partial disabled pass to another state than the agency's", kFast,
         [](Marca& m) {
             // The agency is in SP, the state allowed for partial disabled passes, while stop 0005
             // is in MG.
             Tipos(m, {"PasseDeficienteParcial"});
             m.desembarque = "0005";
         },
         nullptr, kErro, "MG não é uma UF permitida para este tipo de operação."},
        {"free senior on a seat outside the designated ones", kAmbas,
         [](Marca& m) {
             // Seat 9 is not in the list and two designated seats are left for a marking of one,
             // so they must be taken first.
             Tipos(m, {"IdosoGratuito"});
             m.identIdoso = "07,08";
             m.dispIdoso = 2;
         },
         nullptr, kErro, kIdentidade},
        {"free pass not covering the alighting stop", kAmbas,
         [](Marca& m) {
             // Pass 10 covers SP only and 0005 is in MG.
             Tipos(m, {"PasseDeficiente"});
             m.desembarque = "0005";
         },
         nullptr, kErro, "O Desembarque \"0005\" não é permitido para este passe."},
        {"a lone free pass has its stops checked", kAmbas,
         [](Marca& m) {
             Tipos(m, {"PasseLivre"});
             m.desembarque = "0005";
         },
         nullptr, kErro, "O Desembarque \"0005\" não é permitido para este passe."},
        {"a lone free pass has its stops checked with every quota 0", kAmbas,
         [](Marca& m) {
             // Zero quotas give a free senior a soft "no seat" verdict; here the stop check still
             // raises.
             Tipos(m, {"PasseLivre"});
             m.idoso = m.idosoParcial = m.jovem = m.deficiente = 0;
             m.desembarque = "0005";
         },
         nullptr, kErro, "O Desembarque \"0005\" não é permitido para este passe."},
        {"military sale rule offering fewer seats than marked", kFast,
         [](Marca& m) {
             // The fixture offers one seat under rule 9, and two are marked.
             Tipos(m, {"Militar"});
             m.regraVenda = 9;
             m.nova = 2;
         },
         nullptr, kErro, "Não existem poltronas disponíveis para este tipo de venda!"},
        {"military sale rule of other categories", kFast,
         [](Marca& m) {
             // The schedule goes out with category 06, which is not in this list.
             Tipos(m, {"Militar"});
             m.regraVenda = 9;
             m.categorias = "01,02";
         },
         nullptr, kErro, "Categoria não permitida para este tipo de operação "},
        {"military sale rule whose seat is taken", kFast,
         [](Marca& m) {
             // The rule's only seat is held by a type 16 ticket. The text is the one of a used-up
             // quota, but here it is raised, not returned.
             Tipos(m, {"Militar"});
             m.regraVenda = 9;
         },
         [] { Bilhete(1, "16", "0"); }, kErro, M1},

        // Accepted.
        {"free senior on a designated seat", kAmbas,
         [](Marca& m) {
             Tipos(m, {"IdosoGratuito"});
             m.identIdoso = "07,09";
             m.dispIdoso = 2;
         },
         nullptr, kTrue, ""},
        {"free senior marking every designated seat left", kAmbas,
         [](Marca& m) {
             // Seat 9 is outside the list, yet the marking takes as many seats as are left (1 of
             // 1), so the order of seats no longer matters.
             Tipos(m, {"IdosoGratuito"});
             m.identIdoso = "07,08";
             m.dispIdoso = 1;
         },
         nullptr, kTrue, ""},
        {"military sale rule with a free seat, every category, any leg", kFast,
         [](Marca& m) {
             // categorias stays empty, which here restricts nothing.
             Tipos(m, {"Militar"});
             m.regraVenda = 9;
             m.tipoTrecho = "Qualquer";
         },
         nullptr, kTrue, ""},
        {"disabled pass covering the leg", kAmbas, [](Marca& m) { Tipos(m, {"PasseDeficiente"}); }, nullptr, kTrue, ""},
        {"military after the deadline by a user allowed to", kAmbas,
         [&](Marca& m) {
             // User 8 holds the grant to mark military tickets after the deadline; the only
             // difference from the refused case is who is logged in.
             militarRO(m);
             m.logado = 8;
         },
         nullptr, kTrue, ""},
        {"military after the deadline, the request naming a user allowed to", kAmbas,
         [&](Marca& m) {
             // The session stays with user 7, who has no grant: naming user 8 in the request does
             // not lend it.
             militarRO(m);
             m.usuario = 8;
         },
         nullptr, kFalse, m5},
        {"child ticket in AM with shared seats left, whatever the military deadline", kFast, criancaAM, nullptr, kTrue,
         ""},

        // Soft verdicts. M1: quotas used up.
        {"free senior with both senior seats taken", kAmbas, [](Marca& m) { Tipos(m, {"IdosoGratuito"}); }, DoisIdosos,
         kFalse, M1},
        {"free senior marking more seats than the quota", kFast,
         [](Marca& m) {
             // Three seats against a quota of 2, with no ticket sold yet.
             Tipos(m, {"IdosoGratuito"});
             m.nova = 3;
         },
         nullptr, kFalse, M1},
        {"the quota times the simultaneous-operation multiplier", kFast,
         [](Marca& m) {
             // The quota becomes 2 x 2 = 4: three seats sold plus the one marked just fit.
             Tipos(m, {"IdosoGratuito"});
             m.multiplicador = 2;
         },
         [] {
             DoisIdosos();
             Bilhete(3, "11", "0");
         },
         kTrue, ""},
        {"the second generation takes the quota as sent", kV2,
         [](Marca& m) { Tipos(m, {"IdosoGratuito"}); },
         [] {
             // The same three tickets as in the case above, against a plain quota of 2.
             DoisIdosos();
             Bilhete(3, "11", "0");
         },
         kFalse, M1},
        {"partial youth of three seats ends at once", kFast,
         [](Marca& m) {
             // The limit is raised to 9 to show that it is not what refuses the three seats.
             Tipos(m, {"JovemParcial"});
             m.nova = 3;
         },
         [] { Parametro("MaxPasJovemParcial", "9"); }, kFalse, M1},
        // M2: the shared seats of Amazonas.
        {"child ticket in AM with the shared seats taken", kFast, criancaAM,
         [] {
             // Five tickets, as many as the senior, youth and disabled quotas sent: 2 + 2 + 1.
             for (int id = 1; id <= 5; ++id) Bilhete(id, "08", "0");
         },
         kFalse, M2},
        // M3: no seat of the kind.
        {"free senior on a trip without senior seats", kAmbas,
         [](Marca& m) {
             // The youth and disabled quotas stay above 0, so this differs from the cases below
             // with no special seat at all.
             Tipos(m, {"IdosoGratuito"});
             m.idoso = 0;
         },
         nullptr, kFalse, M3},
        {"promotional action without seats", kAmbas, [](Marca& m) { Tipos(m, {"AcaoPromocional"}); }, nullptr, kFalse,
         M3},
        {"no special seat at all", kFast,
         [](Marca& m) {
             Tipos(m, {"IdosoGratuito"});
             m.idoso = m.idosoParcial = m.jovem = m.deficiente = 0;
         },
         nullptr, kFalse, "Não existe poltrona especial para marcação disponível"},
        {"no special seat at all, second generation", kV2,
         [](Marca& m) {
             Tipos(m, {"IdosoGratuito"});
             m.idoso = m.idosoParcial = m.jovem = m.deficiente = 0;
         },
         nullptr, kFalse, M3},
        // M5: the military deadline.
        {"military after the deadline", kAmbas, militarRO, nullptr, kFalse, m5},
        // M6: the allowed delay, in whole hours.
        {"a marking 130 minutes late with 2 hours allowed", kAmbas, [](Marca& m) { m.minutosAteViagem = -130; }, nullptr,
         kFalse, M6(2)},
        {"a marking 130 minutes late with 90 minutes allowed", kAmbas, [](Marca& m) { m.minutosAteViagem = -130; },
         [] { Parametro("MaxAtrasoConfirmarPassagem", "90"); }, kFalse, M6(1)},
        // A later verdict of the quota road replaces an earlier one.
        {"partial senior on a refused category", kFast,
         [](Marca& m) {
             // Three seats exceed the quota of 2, which alone would give M1; the category verdict
             // comes later and is the one returned.
             Tipos(m, {"IdosoParcial"});
             m.nova = 3;
             m.categoria = "04";
         },
         nullptr, kFalse, "Categoria 04 não permitida para venda idoso parcial."},
        {"partial senior on a refused category, second generation", kV2,
         [](Marca& m) {
             Tipos(m, {"IdosoParcial"});
             m.categoria = "04";
         },
         nullptr, kFalse, "Não é possível confirmar passagem idoso em carro executivo"},
        {"senior schedule outside its category", kFast,
         [](Marca& m) {
             // The setting CategoriaVendaMelhorIdade admits 01 and 06 only.
             m.melhorIdade = true;
             m.categoria = "02";
         },
         nullptr, kFalse, "Categoria não permitida para este tipo de operação  \"Melhor Idade\""},
        {"senior schedule without its rule in force", kFast, [](Marca& m) { m.melhorIdade = true; },
         [] { ExecRaw("INSERT INTO VigenciaCancel (Id, Vigencia_Id) VALUES (1, 1)"); }, kFalse,
         "Regras de vigência para o \"Melhor idade\" não vigente!Não existe poltrona disponível para venda melhor idade"},
        {"senior schedule without its rule in force, second generation", kV2, [](Marca& m) { m.melhorIdade = true; },
         [] { ExecRaw("INSERT INTO VigenciaCancel (Id, Vigencia_Id) VALUES (1, 1)"); }, kFalse,
         "Regras de vigência para o \"Melhor idade\" não vigente!"},

        // Signals.
        {"senior schedule: accepted as such, the delay text dropped", kAmbas,
         [](Marca& m) {
             // 130 minutes late exceeds the 120 allowed and would give M6(2) on an ordinary
             // marking.
             m.melhorIdade = true;
             m.minutosAteViagem = -130;
         },
         nullptr, kTrue, "MelhorIdade"},
        {"partial youth", kFast, [](Marca& m) { Tipos(m, {"JovemParcial"}); }, nullptr, kFalse,
         "TipoBilheteJovemParcial"},
        {"youth as partial youth, second generation", kV2,
         [](Marca& m) {
             Tipos(m, {"Jovem"});
             m.jovemParcialV2 = true;
         },
         nullptr, kFalse, "TipoBilheteJovemParcial"},
        {"youth seats taken: sold as partial youth, second generation", kV2, [](Marca& m) { Tipos(m, {"Jovem"}); },
         [] {
             // Two type 10 tickets at fare 0 use up the youth quota of 2, and the answer turns
             // into the signal for partial youth instead of M1.
             Bilhete(1, "10", "0");
             Bilhete(2, "10", "0");
         },
         kFalse, "TipoBilheteJovemParcial"},
        {"student", kFast, [](Marca& m) { Tipos(m, {"Estudante"}); }, nullptr, kFalse, "PodeMarcarEstudanteParcial"},
        {"partial student, second generation", kV2, [](Marca& m) { Tipos(m, {"EstudanteParcial"}); }, nullptr, kFalse,
         "PodeMarcarEstudanteParcial"},
        {"student with the partial seats taken", kFast, [](Marca& m) { Tipos(m, {"Estudante"}); },
         [] {
             // Both tickets carry a fare; one of type 18 and one of type 10 together use up the
             // partial seats.
             Bilhete(1, "18", "10");
             Bilhete(2, "10", "10");
         },
         kFalse, M1},
    };
    Conferir(casos);
}

// Calls the senior-schedule check directly, without a marking request, to see its message on each
// way out.
TEST_F(Marcacao, SeniorScheduleAndItsRuleByDate)
{
    // Starts with a text so that the next check proves the call clears it.
    std::string msg = "anterior";
    const rtl::TDateTime oito(rtl::EncodeTime(8, 0, 0, 0));
    EXPECT_TRUE(vendas.VerificarHorarioMelhorIdade("1001", 2, oito, Partida(), msg));
    EXPECT_EQ(msg, "");
    EXPECT_FALSE(vendas.VerificarHorarioMelhorIdade("1001", 2, rtl::TDateTime(rtl::EncodeTime(9, 0, 0, 0)), Partida(), msg));
    EXPECT_EQ(msg, ""); // the 09:00 schedule does not sell them
    // One day before the fixture's validity, which begins on 2026-01-01 and has no end.
    EXPECT_FALSE(vendas.VerificarHorarioMelhorIdade("1001", 2, oito, rtl::TDateTime(rtl::EncodeDate(2025, 12, 31)), msg));
    EXPECT_EQ(msg, "Regras de vigência para o \"Melhor idade\" não vigente!"); // before the rule's period
}

// Both generations raise the same text for a missing request, before any verdict.
TEST_F(Marcacao, AnAbsentRequestIsRefused)
{
    // A default-constructed JSON value is null, which stands for the absent request.
    boost::json::value nada;
    rpc::Out<std::string> msg;
    EXPECT_EQ(Mensagem([&] { vendas.HorarioMarcarPoltronaFast(nada, msg); }),
              "Parâmetro não informado: FHorarioMarcarPoltrona");
    EXPECT_EQ(Mensagem([&] { vendas.HorarioMarcarPoltrona_V2(nada, msg); }),
              "Parâmetro não informado: FHorarioMarcarPoltrona");
}
