// The pass checks (tickets of the day against the setting, the validity in force through its last
// day), the packet contract (optional fields, a missing field, the required-field check, the packet
// left as sent on a refusal), the request without its objects, and many sessions numbering BPe seats
// of one agency and company at once.
#include "tests/db/motor/ConfirmacaoTeste.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

using namespace motorconf;
using korvane::test::ExecRaw;
using korvane::test::PacoteAberto;
using korvane::test::PacotePassagem;

namespace {

using Passe = ConfirmacaoTeste;

// Pass 75010 of person 1, with the validity 75030 (from 2026-01-01 to the given last day) and `n`
// tickets with a seat on the departure day 2027-03-10 (and one without a seat, one cancelled, one on
// another day, which do not count).
void PasseComPassagens(const std::string& dataFinal, int n, const char* tipo = "Normal")
{
    ExecRaw("DELETE FROM PessoaPasse; DELETE FROM PessoaPasseVigencia; DELETE FROM PessoaPassePassagem;"
            " DELETE FROM MyOrb.MSGPA50; DELETE FROM Vigencia WHERE Id >= 75000; DELETE FROM VigenciaCancel;");
    ExecRaw(std::string("INSERT INTO PessoaPasse (Id, DataEmissao, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario,"
                        " Confirmado) VALUES (75010, '2026-01-01', '") + tipo + "', 1, 1, 1);"
            " INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (75030, '2026-01-01', '" + dataFinal + "');"
            " INSERT INTO PessoaPasseVigencia (PessoaPasse_Id, Vigencia_Id) VALUES (75010, 75030);");
    int id = 75040;
    auto passagem = [&id](const char* saida, const char* sit, const char* poltrona) {
        ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Saida, Viagem, SitBilh, Poltrona) VALUES (" + std::to_string(id) + ", '" +
                saida + "', '" + saida + "', '" + sit + "', " + poltrona + ");"
                " INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (75010, " + std::to_string(id) + ")");
        ++id;
    };
    for (int i = 0; i < n; ++i) passagem("2027-03-10", i % 2 ? "E" : "N", "'1'");
    passagem("2027-03-10", "N", "NULL");
    passagem("2027-03-10", "C", "'2'");
    passagem("2027-03-11", "N", "'3'");
}

Pedido PedidoComPasse(bool deficiente = false)
{
    auto p = PedidoPadrao();
    (deficiente ? p->PasseDeficiente : p->PasseLivre) = true;
    p->DadosPasseLivre->Id = 75010;
    p->DadosPasseLivre->Pessoa_Id = 1;
    p->DadosPasseLivre->Pessoa_Nome = "Maria Souza";
    return p;
}

TEST_F(Passe, TicketsOfTheDayAgainstTheSetting)
{
    const char* const duasVezes = "O passe já esta marcado duas vezes para este dia.";
    PasseComPassagens("2027-12-31", 1);
    EXPECT_EQ(Recusa(PedidoComPasse()), "(aceita)");       // one below QtdMaxPasseLivreNormal 2
    PasseComPassagens("2027-12-31", 2);
    EXPECT_EQ(Recusa(PedidoComPasse()), duasVezes);        // equal
    EXPECT_EQ(Recusa(PedidoComPasse(true)), duasVezes);    // the disabled-person pass too
    ExecRaw("UPDATE Parametro SET Valor = '3' WHERE Nome = 'QtdMaxPasseLivreNormal'");
    EXPECT_EQ(Recusa(PedidoComPasse()), "(aceita)");
    ExecRaw("UPDATE Parametro SET Valor = '1' WHERE Nome = 'QtdMaxPasseLivreNormal'");
    EXPECT_EQ(Recusa(PedidoComPasse()), duasVezes);        // the text says twice whatever the setting
    ExecRaw("UPDATE Parametro SET Valor = '2' WHERE Nome = 'QtdMaxPasseLivreNormal'");
    PasseComPassagens("2027-12-31", 5, "Estudante");
    EXPECT_EQ(Recusa(PedidoComPasse()), "(aceita)");       // only passes of kind Normal are counted
}

TEST_F(Passe, ValidityInForceEndsOnItsLastDay)
{
    const char* const vencida = "Este passe esta com a vigência vencida para esta data de viagem.";
    PasseComPassagens("2027-03-10", 0);                    // the travel day itself, at 08:00
    EXPECT_EQ(Recusa(PedidoComPasse()), "(aceita)");
    PasseComPassagens("2027-03-09", 0);
    EXPECT_EQ(Recusa(PedidoComPasse()), vencida);
    ExecRaw("INSERT INTO VigenciaCancel (Vigencia_Id) VALUES (75030)");
    EXPECT_EQ(Recusa(PedidoComPasse()), "(aceita)");       // a cancelled validity is none
    PasseComPassagens("2026-01-31", 0);                    // not in force today: nothing to check
    EXPECT_EQ(Recusa(PedidoComPasse()), "(aceita)");
    PasseComPassagens("2027-03-09", 0);
    ExecRaw("UPDATE PessoaPasse SET Confirmado = 0");
    EXPECT_EQ(Recusa(PedidoComPasse()), "(aceita)");       // an unconfirmed pass has no validity here
}

using Pacote = ConfirmacaoTeste;

TEST_F(Pacote, OptionalFieldsMayBeAbsentAnyOtherMissingFieldFails)
{
    korvane::test::OpcoesPacotePassagem semOpcionais;
    semOpcionais.Sem = korvane::test::CamposOpcionaisPassagem();
    PacoteAberto r(Confirmar(PedidoPadrao(), PacotePassagem(semOpcionais)));
    EXPECT_EQ(r.Linhas(), 1);
    EXPECT_FALSE(r.Definido("Pedagio"));
    for (const char* campo : {"TarifaTela", "Bilhete_Numero", "ICMS", "TarifaPadrao"}) {
        korvane::test::OpcoesPacotePassagem sem;
        sem.Sem = {campo};
        EXPECT_EQ(Recusa(PedidoPadrao(), PacotePassagem(sem)), std::string("Field '") + campo + "' not found");
    }
}

TEST_F(Pacote, ARequiredFieldLeftEmptyFailsOnPost)
{
    korvane::test::OpcoesPacotePassagem obrigatorio;
    obrigatorio.Obrigatorios = {"Passageiro_Nome"};
    EXPECT_EQ(Recusa(PedidoPadrao(), PacotePassagem(obrigatorio)), "Field 'Passageiro_Nome' must have a value");
    // the pass holder fills it
    PasseComPassagens("2027-12-31", 0);
    EXPECT_EQ(Recusa(PedidoComPasse(), PacotePassagem(obrigatorio)), "(aceita)");
}

TEST_F(Pacote, ARequestWithoutItsObjectsFailsPlainly)
{
    boost::json::value nulo = nullptr;
    EXPECT_EQ(Recusa(nulo), "Requisição de confirmação não informada.");
    struct {
        std::function<void(THorarioConfirmarFastPrecificacao&)> tirar;
        const char* esperado;
    } casos[] = {
        {[](auto& p) { p.DadosHorario.reset(); }, "Requisição de confirmação sem DadosHorario."},
        {[](auto& p) { p.Sessao.reset(); }, "Requisição de confirmação sem Sessao."},
        {[](auto& p) { p.FImpresso.reset(); }, "Requisição de confirmação sem FImpresso."},
        {[](auto& p) { p.Contrato.reset(); }, "Requisição de confirmação sem Contrato."},
        {[](auto& p) { p.PasseLivre = true; p.DadosPasseLivre.reset(); }, "Requisição de confirmação sem DadosPasseLivre."},
    };
    for (const auto& c : casos) {
        auto p = PedidoPadrao();
        c.tirar(*p);
        EXPECT_EQ(Recusa(p), c.esperado);
    }
    auto semPasse = PedidoPadrao();
    semPasse->DadosPasseLivre.reset(); // not read without a pass flag
    EXPECT_EQ(Recusa(semPasse), "(aceita)");
}

TEST(ConfirmacaoConcorrente, SessionsAtOnceGetDistinctTicketNumbers)
{
    // The suite's network, loaded by a first confirmation on this thread's own session.
    ExecRaw(motortest::kRedeMotor);
    ExecRaw(motortest::kSubstitutoRegra);
    ExecRaw(kRedeVenda);
    ReiniciarNumeracao();
    constexpr int kSessoes = 12;
    constexpr int kPorSessao = 3;
    std::vector<std::vector<int>> numeros(kSessoes);
    std::vector<std::string> erros(kSessoes);
    std::vector<std::thread> threads;
    for (int s = 0; s < kSessoes; ++s) {
        threads.emplace_back([s, &numeros, &erros] {
            try {
                korvane::test::SessaoDeTeste sessao("motor-" + std::to_string(s));
                TSMVendas vendas;
                for (int i = 0; i < kPorSessao; ++i) {
                    auto p = PedidoPadrao();
                    p->Modelo_Codigo = "BPE";
                    p->PoltronaSelecionada = s + 1;
                    boost::json::value pedido = korvane::test::PedidoJson(p);
                    rtl::Variant pacote = PacotePassagem();
                    rpc::Out<std::string> msg;
                    vendas.ConfirmarMarcacaoPoltronaPDV(pedido, pacote, msg);
                    PacoteAberto r(pacote);
                    numeros[s].push_back(r["Bilhete_Numero"].AsInteger());
                }
            } catch (const std::exception& e) {
                erros[s] = e.what();
            }
        });
    }
    for (auto& t : threads) t.join();
    std::set<int> todos;
    for (int s = 0; s < kSessoes; ++s) {
        EXPECT_EQ(erros[s], "") << "session " << s;
        todos.insert(numeros[s].begin(), numeros[s].end());
    }
    EXPECT_EQ(todos.size(), static_cast<std::size_t>(kSessoes * kPorSessao));
    // two numbers per confirmation: the form object's and the row's
    EXPECT_EQ(UltimoBilhete("00001", "BPE0002SP"), 1000 + 2 * kSessoes * kPorSessao);
    korvane::test::RecarregarRotina("Proc_ConsDesconto1");
}

} // namespace
