// TSMAlp against the database: numbering and confirmation (one number per kind, kept on a retry, the
// card-operator sale once, nothing left by a failure), many sessions at once, validity, fee bands, the
// voucher form check, the manual form's spending and the manual ticket link. Fixture ids 9420000-9420699;
// agencies 9420001 "9421" (with an active card-operator terminal) and 9420002 "9422".
#include "tests/db/alp/AlpFixture.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace alptest;
using korvane::test::AoMesmoTempo;

const std::string kLimpar =
    LimparAlp(9420000, 9420699, {"9421", "9422"}) +
    " DELETE FROM PlanoAcerto WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM ProdutoIndividual WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM Produto WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM ViagemItem WHERE Viagem_Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM ComplementoRota WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM Viagem WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM Horario WHERE Id BETWEEN 9420000 AND 9420699;"
    " DELETE FROM AlpNumeracao WHERE Tipo IN ('Agência', 'Remessa', 'Televenda');";

// Pending ALPs (Id, Tipo) with a cash plan; the base numbers of the kinds (9420600 "Agência",
// 9420200 "Remessa", 9420300 "Televenda") are held by confirmed ALPs.
const std::string kMundo =
    korvane::test::Cenario().Agencia(9420001, "9421", "ALP Confirma").Agencia(9420002, "9422", "ALP Outra").Sql() +
    " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9420001, 9420001, 1), (9420002, 9420001, 1),"
    "  (9420003, 9420001, 0);"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada) VALUES (9420600, 9420600, 'Agência', 1), (9420200, 9420200, 'Remessa', 1),"
    "  (9420300, 9420300, 'Televenda', 1);"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Seccionamento_Id_AgenciaEmitente) VALUES"
    "  (9420001, 0, 'Agência', 0, 9420001), (9420002, 0, 'Internet', 0, 9420001), (9420003, NULL, 'Agência', 0, 9420001),"
    "  (9420004, 0, 'Televenda', 0, 9420001), (9420005, 0, 'Agência', 0, 9420001);"
    " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (9420001, 10, 50), (9420002, 10, 50), (9420003, 14, 50);"
    " INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (9420001, 9420001), (9420002, 9420002), (9420003, 9420003)";

class AlpConfirmacao : public AlpDbTeste {
protected:
    AlpConfirmacao() : AlpDbTeste(kLimpar, kMundo) {}

    std::string Confirmar(std::int32_t id, rtl::Currency valor = rtl::Currency(50))
    {
        return Mensagem([&] { alp.GerarNumeroEConfirmarALP(id, 9420001, "Agência", "9421", valor); });
    }
    static std::string Alp(std::int32_t id)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Numero, 'NULL'), Confirmada, DataRegistro IS NOT NULL) FROM ALP WHERE Id = " +
                         std::to_string(id));
    }
    static std::string VendasCartao(std::int32_t id)
    {
        return ScalarRaw("SELECT CONCAT(COUNT(*), '|', IFNULL(GROUP_CONCAT(CONCAT(SeccionamentoCartaoZuCard_Id, ':', Valor)), ''))"
                         " FROM VendaTransacaoCartao WHERE Tipo = 'Venda' AND ALP_Id = " + std::to_string(id));
    }
};

// The kind's next number, the registration date and one "Venda" posting with the newest active
// terminal; a retried call changes nothing; "Internet" gets 0; without a cash plan no posting.
TEST_F(AlpConfirmacao, ConfirmationNumbersWithinTheKindAndPostsTheCashSaleOnce)
{
    EXPECT_EQ(alp.GerarNumero("Agência"), 9420601);
    EXPECT_EQ(alp.GerarNumero("Internet"), 0);
    EXPECT_EQ(Confirmar(9420001), "(sem erro)");
    EXPECT_EQ(Alp(9420001), "9420601|1|1");
    EXPECT_EQ(VendasCartao(9420001), "1|9420002:50.0000");

    // A retry (the first answer lost) keeps number and posting, even with another value.
    EXPECT_EQ(Confirmar(9420001), "(sem erro)");
    EXPECT_EQ(Confirmar(9420001, rtl::Currency(60)), "(sem erro)");
    EXPECT_EQ(Alp(9420001), "9420601|1|1");
    EXPECT_EQ(VendasCartao(9420001), "1|9420002:50.0000");

    EXPECT_EQ(Confirmar(9420002), "(sem erro)");
    EXPECT_EQ(Alp(9420002), "0|1|1");
    EXPECT_EQ(Confirmar(9420003), "(sem erro)"); // a NULL number is no number; a card plan posts nothing
    EXPECT_EQ(Alp(9420003), "9420602|1|1");
    EXPECT_EQ(VendasCartao(9420003), "0|");

    // Back to pending through the record: confirmed again, it keeps its printed number.
    ExecRaw("UPDATE ALP SET Confirmada = 0 WHERE Id = 9420001");
    EXPECT_EQ(Confirmar(9420001), "(sem erro)");
    EXPECT_EQ(Alp(9420001), "9420601|1|1");
    EXPECT_EQ(VendasCartao(9420001), "1|9420002:50.0000");
}

// A failure at the last write leaves the ALP pending and unnumbered, no posting, and the number free.
TEST_F(AlpConfirmacao, AFailedConfirmationLeavesNothing)
{
    ExecRaw("INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (9420005, 9420001);"
            " DROP TRIGGER IF EXISTS TR_ALP_FalhaTeste9420;"
            " CREATE TRIGGER TR_ALP_FalhaTeste9420 BEFORE UPDATE ON ALP FOR EACH ROW BEGIN"
            "  IF NEW.Id = 9420005 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'; END IF; END");
    const std::string m = Confirmar(9420005);
    ExecRaw("DROP TRIGGER IF EXISTS TR_ALP_FalhaTeste9420");
    EXPECT_EQ(m, "Erro ao confirmar e gerar número da ALP: 9420005\r\nfalha de teste");
    EXPECT_EQ(Alp(9420005), "0|0|0");
    EXPECT_EQ(VendasCartao(9420005), "0|");
    EXPECT_EQ(alp.GerarNumero("Agência"), 9420601);
    EXPECT_EQ(Confirmar(9420099), "Erro ao confirmar e gerar número da ALP: 9420099\r\nALP não encontrada.");
}

// 16 sessions confirm 16 ALPs of one kind: consecutive numbers, none twice.
TEST_F(AlpConfirmacao, SixteenSessionsGetConsecutiveNumbers)
{
    std::string valores;
    for (int i = 0; i < 16; ++i)
        valores += std::string(i ? "," : "") + "(" + std::to_string(9420101 + i) + ", 0, 'Remessa', 0)";
    ExecRaw("INSERT INTO ALP (Id, Numero, Tipo, Confirmada) VALUES " + valores);
    const auto respostas = AoMesmoTempo<TSMAlp>(16, "alpconf", [](TSMAlp& m, int i) {
        m.GerarNumeroEConfirmarALP(9420101 + i, 9420001, "Remessa", "9421", rtl::Currency(10));
    });
    EXPECT_EQ(respostas, V(16, "(sem erro)"));
    V esperados;
    for (int i = 1; i <= 16; ++i) esperados.push_back(std::to_string(9420200 + i));
    EXPECT_EQ(ColumnRaw("SELECT Numero FROM ALP WHERE Id BETWEEN 9420101 AND 9420116 ORDER BY Numero"), esperados);
}

// One ALP confirmed twice at once: one number, one posting.
TEST_F(AlpConfirmacao, OneAlpConfirmedTwiceAtOnceGetsOneNumber)
{
    const auto respostas = AoMesmoTempo<TSMAlp>(4, "alpdupla", [](TSMAlp& m, int) {
        m.GerarNumeroEConfirmarALP(9420001, 9420001, "Agência", "9421", rtl::Currency(50));
    });
    EXPECT_EQ(respostas, V(4, "(sem erro)"));
    EXPECT_EQ(Alp(9420001), "9420601|1|1");
    EXPECT_EQ(VendasCartao(9420001), "1|9420002:50.0000");
}

// While a session holds the "Agência" counter, a "Televenda" ALP is confirmed at once and an
// "Agência" one waits for the holder's end.
TEST_F(AlpConfirmacao, KindsNeverWaitOnEachOther)
{
    ExecRaw("INSERT INTO AlpNumeracao (Tipo, Numero) VALUES ('Agência', 0) ON DUPLICATE KEY UPDATE Numero = Numero");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    KorvaneServidor->GetDataSet("SELECT Numero FROM AlpNumeracao WHERE Tipo = 'Agência' FOR UPDATE", c);
    auto outra = std::async(std::launch::async, [] {
        korvane::test::SessaoDeTeste s("alpoutra");
        TSMAlp m;
        return Mensagem([&] { m.GerarNumeroEConfirmarALP(9420004, 9420001, "Televenda", "9421", rtl::Currency(10)); });
    });
    auto mesma = std::async(std::launch::async, [] {
        korvane::test::SessaoDeTeste s("alpmesma");
        TSMAlp m;
        return Mensagem([&] { m.GerarNumeroEConfirmarALP(9420005, 9420001, "Agência", "9421", rtl::Currency(10)); });
    });
    ASSERT_EQ(outra.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(outra.get(), "(sem erro)");
    EXPECT_EQ(mesma.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    c->Rollback();
    EXPECT_EQ(mesma.get(), "(sem erro)");
    EXPECT_EQ(Alp(9420004), "9420301|1|1");
    EXPECT_EQ(Alp(9420005), "9420601|1|1");
}

// The highest fee of the bands at or below the total (a higher band may charge less); 0 below all.
TEST_F(AlpConfirmacao, FeeBands)
{
    ExecRaw("DELETE FROM ALPDespesa; INSERT INTO ALPDespesa (ValorTeto, ValorTaxa) VALUES (100, 5), (200, 8.5), (300, 7)");
    const std::vector<std::pair<double, std::string>> casos = {
        {50, "0"}, {99.99, "0"}, {100, "5"}, {150, "5"}, {200, "8,5"}, {299.99, "8,5"}, {300, "8,5"}, {1000, "8,5"}};
    for (const auto& [total, taxa] : casos)
        EXPECT_EQ(rtl::CurrToStr(alp.CalculaDespesa(rtl::Currency(total))), taxa) << total;
    ExecRaw("DELETE FROM ALPDespesa");
}

// The checks in order, each failure with its message; with neither stock control nor a stock record
// the form passes whatever follows.
TEST_F(AlpConfirmacao, TheVoucherFormCheckRunsInOrder)
{
    const std::string id = "\rEmpresa: 01, Modelo: ALP, Série: 1, Número: 7.";
    struct Caso {
        const char* nome;
        void (*ajuste)(TImpressoPersistent&);
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        {"em ordem", [](TImpressoPersistent&) {}, "(sem erro)"},
        {"não é ALP", [](TImpressoPersistent& f) { f.Tipo = "Passagem"; f.Utilizado = true; },
         "Operação não permitida porque o impresso não é passagem." + id},
        {"utilizado", [](TImpressoPersistent& f) { f.Utilizado = true; f.Cancelado = true; },
         "Atenção: Impresso já utilizado \rVerifique a sua remessa com a empresa e modelo!"},
        {"sem estoque, sem controle", [](TImpressoPersistent& f) { f.ExisteEstoque = false; f.ControlaEstoque = false; f.Cancelado = true; f.Seccionamento_Codigo = "9999"; },
         "(sem erro)"},
        {"controla, sem registro", [](TImpressoPersistent& f) { f.ExisteEstoque = false; f.Cancelado = true; },
         "Impresso não cadastrado ou indisponível." + id},
        {"cancelado", [](TImpressoPersistent& f) { f.Cancelado = true; f.Extraviado = true; },
         "Operação não permitida porque o impresso está cancelado." + id},
        {"extraviado", [](TImpressoPersistent& f) { f.Extraviado = true; f.EmTransito = true; },
         "Impresso não disponível. Contate a conferência." + id},
        {"destruído", [](TImpressoPersistent& f) { f.Destruido = true; }, "Impresso não disponível. Contate a conferência." + id},
        {"em trânsito", [](TImpressoPersistent& f) { f.EmTransito = true; f.Seccionamento_Codigo = "9999"; },
         "Operação não permitida porque o impresso está em trânsito." + id},
        {"outra agência", [](TImpressoPersistent& f) { f.Seccionamento_Codigo = "9422"; },
         "O impresso número 7 está disponível para o seccionamento 9422."},
    };
    for (const auto& caso : casos) {
        auto f = std::make_shared<TImpressoPersistent>();
        f->Empresa_Codigo = "01";
        f->Modelo_Codigo = "ALP";
        f->Serie_Codigo = "1";
        f->Bilhete_Numero = 7;
        f->Tipo = "ALP";
        f->ControlaEstoque = true;
        f->ExisteEstoque = true;
        f->Seccionamento_Codigo = "9421";
        caso.ajuste(*f);
        EXPECT_EQ(Mensagem([&] { alp.VerificarImpresso(f, "9421"); }), caso.esperado) << caso.nome;
    }
}

// The manual ALP's form (company 09420, model ALPM, series 1, number 77, held by 9421) is spent once:
// a second spending, also at the same time, is refused; a form held by another agency is refused.
TEST_F(AlpConfirmacao, AManualFormIsSpentOnce)
{
    ExecRaw("INSERT INTO Pessoa (Id, NomeUsual) VALUES (9420001, 'Empresa ALP');"
            " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9420001, '09420', 9420001);"
            " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9420001, 'ALPM'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (9420001, '1');"
            " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque) VALUES"
            "  (9420001, 'ALPM9420', 'ALP manual', 9420001, 'Impresso', 1);"
            " INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (9420001, 9420001, 'Alp', 9420001, 9420001);"
            " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id) VALUES (9420001, 9420001, 77, 9420001),"
            "  (9420002, 9420001, 78, 9420002);"
            " INSERT INTO AlpManual (Alp_Id, ProdutoIndividual_Id) VALUES (9420001, 9420001), (9420005, 9420001), (9420003, 9420002)");
    const auto respostas = AoMesmoTempo<TSMAlp>(2, "alpmanual", [](TSMAlp& m, int i) { m.ConcluiAlpManual(i ? 9420005 : 9420001); });
    V ordenadas = respostas;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(ordenadas, (V{"(sem erro)", "Atenção: Impresso já utilizado \rVerifique a sua remessa com a empresa e modelo!"}));
    EXPECT_EQ(ScalarRaw("SELECT Utilizado FROM ProdutoIndividual WHERE Id = 9420001"), "1");
    EXPECT_EQ(Mensagem([&] { alp.ConcluiAlpManual(9420001); }),
              "Atenção: Impresso já utilizado \rVerifique a sua remessa com a empresa e modelo!");
    EXPECT_EQ(Mensagem([&] { alp.ConcluiAlpManual(9420003); }), "O impresso número 78 está disponível para o seccionamento 9422.");
    EXPECT_EQ(ScalarRaw("SELECT Utilizado FROM ProdutoIndividual WHERE Id = 9420002"), "0");
}

// A ticket is linked once, also by eight sessions at once.
TEST_F(AlpConfirmacao, AManualTicketIsLinkedOnce)
{
    ExecRaw("INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade) VALUES (9420011, 9420001, 2)");
    EXPECT_EQ(Mensagem([&] { alp.InserirPassagemManual(9420011, 9420501); }), "(sem erro)");
    EXPECT_EQ(Mensagem([&] { alp.InserirPassagemManual(9420011, 9420501); }), "(sem erro)");
    const auto respostas = AoMesmoTempo<TSMAlp>(8, "alpemitida", [](TSMAlp& m, int) { m.InserirPassagemManual(9420011, 9420502); });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(MSGPA50_Id, ':', ALPPassagem_Id, ':', ALPPassagemItinerario_Id) FROM ALPPassagemEmitida"
                        " WHERE MSGPA50_Id BETWEEN 9420000 AND 9420699 ORDER BY MSGPA50_Id"),
              (V{"9420501:9420011:9420011", "9420502:9420011:9420011"}));
}

// Validity: a last departure exactly PrazoValidadeALP days ahead is inside the window (the time of day
// counts); one day further it moves DataValidade to the day after the trip. Without the setting, the
// setting's message.
TEST_F(AlpConfirmacao, ValidityFollowsTheLastDepartureOutsideTheWindow)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'PrazoValidadeALP';"
            " INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Seccionamento_Id_Referencia) VALUES (9420001, 9420001, '00:00:00', 'Ida', 9420001);"
            " INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES"
            "  (9420001, 9420001, CURRENT_DATE + INTERVAL 30 DAY, '00:00:00'), (9420002, 9420001, CURRENT_DATE + INTERVAL 31 DAY, '00:00:00'),"
            "  (9420003, 9420001, CURRENT_DATE + INTERVAL 2 DAY, '00:00:00');"
            " INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (9420001, 9420001);"
            " INSERT INTO ViagemItem (Viagem_Id, ComplementoRota_Id, Ativa, TempoTotal, TempoParada) VALUES"
            "  (9420001, 9420001, 1, 0, 0), (9420002, 9420001, 1, 0, 0), (9420003, 9420001, 1, 0, 0);"
            " UPDATE ALP SET DataValidade = '2030-01-01' WHERE Id IN (9420001, 9420003, 9420004);"
            " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Viagem_Id, Seccionamento_Id_Origem) VALUES"
            "  (9420021, 9420001, 1, 9420003, 9420001), (9420022, 9420001, 1, 9420001, 9420001),"
            "  (9420023, 9420003, 1, 9420002, 9420001), (9420024, 9420003, 1, 9420003, 9420001)");
    EXPECT_EQ(Mensagem([&] { alp.CriarDataValidadeDaALP(9420001); }), "Parametro não configurado: PrazoValidadeALP");
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoValidadeALP', '30')");
    EXPECT_EQ(Mensagem([&] { alp.CriarDataValidadeDaALP(9420001); }), "(sem erro)");
    EXPECT_EQ(Mensagem([&] { alp.CriarDataValidadeDaALP(9420003); }), "(sem erro)");
    EXPECT_EQ(Mensagem([&] { alp.CriarDataValidadeDaALP(9420004); }), "(sem erro)"); // no itinerary
    EXPECT_EQ(ColumnRaw("SELECT DATEDIFF(DataValidade, CURRENT_DATE) FROM ALP WHERE Id IN (9420001, 9420003, 9420004) ORDER BY Id"),
              (V{ScalarRaw("SELECT DATEDIFF('2030-01-01', CURRENT_DATE)"), "32", ScalarRaw("SELECT DATEDIFF('2030-01-01', CURRENT_DATE)")}));
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'PrazoValidadeALP'");
}

// The change-history row of a confirmation and of a return to pending.
TEST_F(AlpConfirmacao, TheReturnToPendingIsLogged)
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 9420007;
    EXPECT_TRUE(alp.ALPConfirmarVoltarPendente(false, 9420001, s));
    EXPECT_TRUE(alp.ALPConfirmarVoltarPendente(true, 9420001, s));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Usuario, Atributo, Operacao, Tipo, Valor) FROM Historico.Historico"
                        " WHERE Entidade = 'ALP' AND Chave = 9420001 ORDER BY Id"),
              (V{"9420007|Confirmada|1|25|0", "9420007|Confirmada|1|25|1"}));
    EXPECT_EQ(Alp(9420001), "0|0|0");
}

} // namespace
