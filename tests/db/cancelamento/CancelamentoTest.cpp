// The cancellation of a ticket with everything that hangs on it, called on a session's sales module
// against the test database (world in CancelamentoMundo.h): the chains it follows, the texts it
// writes, the record writer, a failure before the commit, a failing event after it.
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/vendas/Cancelamento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "tests/db/cancelamento/CancelamentoMundo.h"
#include "tests/support/FalhaDeTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cancelamentotest;
using korvane::test::FalhaDeTeste;
using korvane::test::Mensagem;
using korvane::test::Operacao;

namespace {

const std::string kRodape = "Seccionamento: 9801 - Agência Cancelamento\r\nSec. Origem..: 9802 - Agência Origem\r\n"
                            "Usuário......: S980 - Bia\r\n";
const std::string kNotaPassagem =
    "Operação.....: Cancelamento de passagem individual \r\nData e hora..: DH ( Servidor ) \r\n" + kRodape;

class Cancelamento : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(Mundo()); }

    // Cancels the ticket with the reason "desistência"; the message raised, "(sem erro)" for none.
    std::string Cancelar(int passagem)
    {
        return Mensagem([&] {
            EXPECT_TRUE(vendas.ConfirmarCancelamentoDePassagem(passagem, Sessao(), protocolo, chave, "desistência",
                                                               123, rtl::Currency(10)));
        });
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
    std::string protocolo = "antes";
    std::string chave = "antes";
};

} // namespace

TEST_F(Cancelamento, ATicketTakesItsChildrenBaggageInsuranceReceiptCouponsAndChannelStatusWithIt)
{
    Integracoes integracoes;
    ExecRaw("INSERT INTO SeguroViagemPassagemCancelamento (SeguroViagemPassagem_Id) VALUES (9800001)");
    EXPECT_EQ(Cancelar(9800001), "(sem erro)");

    // The child, its insurance voucher, the baggage and the first insurance voucher; the later
    // insurance link and the orphan child link are passed over.
    EXPECT_EQ(Situacoes("9800001, 9800002, 9800003, 9800004, 9800005, 9800006"),
              "9800001:C 9800002:C 9800003:C 9800004:C 9800005:C 9800006:N");
    // Records for the ticket and its child only; the child's policy keeps its one cancellation.
    EXPECT_EQ(Registros(), (V{"9800001|9800001|9800001|desistência", "9800002|9800001|9800001|desistência"}));
    EXPECT_EQ(ApolicesCanceladas(), (V{"9800001", "9800002"}));

    EXPECT_EQ(Notas(9800001),
              (V{kNotaPassagem,
                 "Operação.....: Cancelamento de passagem individual ( Excluindo Desconto )\r\nData e hora..: DH ( Servidor ) "
                 "\r\nDesconto.....: 9800001\r\n" + kRodape}));
    for (int id : {9800002, 9800003, 9800004, 9800005}) EXPECT_EQ(Notas(id), V{kNotaPassagem}) << id;

    // The receipt, the generated coupon and the coupon use are gone; the used coupon and the courtesy
    // authorisation of a ticket that is not a courtesy ticket stay.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS(',', (SELECT COUNT(*) FROM MyOrb.Desconto WHERE Id = 9800001),"
                        " (SELECT COUNT(*) FROM MyOrb.DescontoItem WHERE Bilhete = '0009800001'),"
                        " (SELECT GROUP_CONCAT(Id) FROM CupomDesconto WHERE Id BETWEEN 9800001 AND 9800002),"
                        " (SELECT GROUP_CONCAT(MSGPA50_Id) FROM CupomDescontoItem WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999),"
                        " (SELECT COUNT(*) FROM CortesiaAutorizacaoPassagem WHERE MSGPA50_Id = 9800001))"),
              "0,0,9800002,9800012,1");
    EXPECT_EQ(ColumnRaw("SELECT Status FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id = 9800001 ORDER BY Id"),
              (V{"confirmed", "canceled"}));

    // Events after the commit for the ticket and its child; the last one's protocol and key come back.
    EXPECT_EQ(integracoes.Enviados(), (std::vector<int>{9800001, 9800002}));
    EXPECT_EQ(protocolo, "P9800002");
    EXPECT_EQ(chave, "K9800002");
}

TEST_F(Cancelamento, AnETicketTakesTheVoucherItWasIssuedFromWithTheVouchersBaggageAndInsurance)
{
    struct Caso {
        const char* nome;
        const char* modelo;
        const char* preparo;
        const char* situacoes; // voucher, its baggage, its insurance voucher, the older voucher and its baggage
        V apolices;
    };
    const Caso casos[] = {
        {"e-ticket", "BPE", "", "9800012:C 9800013:C 9800014:C 9800015:N 9800016:C", {"9800003"}},
        // A cycle of issue links ends where it meets a ticket already seen.
        {"cycle", "BPE", "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
                         " VALUES (9800012, 9800015, 10)",
         "9800012:C 9800013:C 9800014:C 9800015:N 9800016:C", {"9800003"}},
        // The model is compared in its case: a lower-case "bpe" is no e-ticket, its voucher is still
        // cancelled as the ticket's issue voucher.
        {"lower case", "bpe", "", "9800012:C 9800013:N 9800014:N 9800015:N 9800016:N", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Modelo = LPAD('" + std::string(c.modelo) + "', 10, ' ') WHERE Id = 9800011");
        if (*c.preparo) ExecRaw(c.preparo);
        Integracoes integracoes;
        EXPECT_EQ(Cancelar(9800011), "(sem erro)");
        EXPECT_EQ(Situacoes("9800011"), "9800011:C");
        EXPECT_EQ(Situacoes("9800012, 9800013, 9800014, 9800015, 9800016"), c.situacoes);
        EXPECT_EQ(ApolicesCanceladas(), c.apolices);
        EXPECT_EQ(Registros(), (V{"9800011|9800001|9800001|desistência", "9800012|9800001|9800001|desistência"}));
        // The voucher's own note names the ticket; its receipt and coupon use stay.
        EXPECT_EQ(Notas(9800012), V{"Operação.....: Cancelamento de passagem vínculo individual \r\nData e hora..: DH"
                                    " ( Servidor ) \r\nSeccionamento: 9801 - Agência Cancelamento\r\n"
                                    "Usuário......: S980 - Bia\r\nPassagem Id  : 9800011\r\n"});
        EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.DescontoItem WHERE Bilhete = '0009800012'),"
                            " (SELECT COUNT(*) FROM CupomDescontoItem WHERE MSGPA50_Id = 9800012))"),
                  "11");
        EXPECT_EQ(integracoes.Enviados(), std::vector<int>{9800011});
    }
}

TEST_F(Cancelamento, APassTicketTakesTheValidTicketsOfThePassOnTheSameTrip)
{
    struct Caso {
        const char* companheiro; // the companion's situation before
        const char* situacoes;
        V registros;
        std::vector<int> eventos;
    };
    const Caso casos[] = {
        {"N", "9800021:C 9800022:C 9800023:C",
         {"9800021|9800001|9800001|desistência", "9800022|9800001|9800001|desistência",
          "9800023|9800001|9800001|desistência"},
         {9800021, 9800022}},
        // Already cancelled: left alone, with no record, note or event.
        {"C", "9800021:C 9800022:C 9800023:C",
         {"9800021|9800001|9800001|desistência", "9800023|9800001|9800001|desistência"},
         {9800021}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.companheiro);
        ExecRaw(Mundo());
        ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = '" + std::string(c.companheiro) + "' WHERE Id = 9800022");
        Integracoes integracoes;
        EXPECT_EQ(Cancelar(9800021), "(sem erro)");
        EXPECT_EQ(Situacoes("9800021, 9800022, 9800023"), c.situacoes);
        EXPECT_EQ(Registros(), c.registros);
        EXPECT_EQ(Notas(9800022).size(), *c.companheiro == 'N' ? 1u : 0u);
        // The main ticket has no issuing agency: an empty "Sec. Origem" line.
        EXPECT_EQ(Notas(9800021), V{"Operação.....: Cancelamento de passagem individual \r\nData e hora..: DH ( Servidor ) "
                                    "\r\nSeccionamento: 9801 - Agência Cancelamento\r\nSec. Origem..:  - \r\n"
                                    "Usuário......: S980 - Bia\r\n"});
        EXPECT_EQ(integracoes.Enviados(), c.eventos);
    }
}

TEST_F(Cancelamento, ACancelledTicketChangesNothingAndAMissingOneIsRefused)
{
    Integracoes integracoes;
    const std::string antes = Estado();
    EXPECT_EQ(Cancelar(9800031), "(sem erro)");
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(integracoes.Enviados().empty());
    EXPECT_EQ(protocolo + chave, "antesantes");

    EXPECT_EQ(Cancelar(9800098), "Erro ao cancelar passagem: Passagem não encontrada para cancelamento: 9800098");
    EXPECT_EQ(Estado(), antes);

    // A session is needed once there is something to cancel.
    EXPECT_EQ(Mensagem([&] { vendas.ConfirmarCancelamentoDePassagem(9800001, nullptr, protocolo, chave, "", 0, {}); }),
              "Erro ao cancelar passagem: Sessão não informada.");
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(integracoes.Enviados().empty());
}

TEST_F(Cancelamento, AFailureBeforeTheCommitLeavesEverythingAndSendsNoEvent)
{
    const std::string falha = "Erro ao cancelar passagem: ";
    struct Caso {
        const char* tabela;
        Operacao operacao;
        const char* quando;
        std::string mensagem; // after the prefix; the trigger's text follows
    };
    const Caso casos[] = {
        {"MyOrb.MSGPA50", Operacao::Update, "NEW.Id = 9800001", ""},
        {"MyOrb.MSATA63", Operacao::Insert, "", ""},
        {"MyOrb.Desconto", Operacao::Delete, "", ""},
        {"CupomDescontoItem", Operacao::Delete, "", ""},
        {"SeguroViagemPassagemCancelamento", Operacao::Insert, "", "Erro ao inserir cancelamento do seguro viagem: "},
        {"ZuPassagem.VendaItemStatus", Operacao::Insert, "", ""},
        {"PassagemCancelamento", Operacao::Insert, "NEW.MSGPA50_Id = 9800002", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        ExecRaw(Mundo());
        Integracoes integracoes;
        const std::string antes = Estado();
        FalhaDeTeste gatilho(c.tabela, c.operacao, c.quando);
        gatilho.Armar(KorvaneServidor->ConexaoMysqlGravacao());
        EXPECT_EQ(Cancelar(9800001), falha + c.mensagem + gatilho.Texto());
        gatilho.Desarmar();
        EXPECT_EQ(Estado(), antes);
        EXPECT_TRUE(integracoes.Enviados().empty());
    }
}

TEST_F(Cancelamento, AFailingEventKeepsTheCancellationAndStopsTheEventsAfterIt)
{
    Integracoes integracoes(9800001);
    EXPECT_EQ(Cancelar(9800001), "Erro ao realizar cancelamento: recusado");
    EXPECT_EQ(Situacoes("9800001, 9800002"), "9800001:C 9800002:C");
    EXPECT_EQ(Registros().size(), 2u);
    EXPECT_TRUE(integracoes.Enviados().empty());
    EXPECT_EQ(protocolo, "antes");
}

TEST_F(Cancelamento, TheRecordWriterKeepsOneRowPerTicketAndCancelsTheVirtualFeeOnce)
{
    for (int vez = 1; vez <= 2; ++vez)
        vendas.GravarPassagemCancelamento(9800041, Sessao(9800000 + vez, 9800000 + vez), "motivo " + std::to_string(vez));
    EXPECT_EQ(Registros(), V{"9800041|9800002|9800002|motivo 2"});
    EXPECT_EQ(ColumnRaw("SELECT status FROM Embarque_Eletronico.embarque WHERE id_passagem = 9800041 ORDER BY id"),
              (V{"Normal", "Cancelado"}));
    // Without a turnstile of the company at the boarding agency the fee stays.
    ExecRaw("UPDATE SeccionamentoCatracaEletronica SET Ativo = 0 WHERE Seccionamento_Id = 9800001;"
            " DELETE FROM Embarque_Eletronico.embarque WHERE id_passagem = 9800041 AND status = 'Cancelado'");
    vendas.GravarPassagemCancelamento(9800041, Sessao(), "motivo 3");
    EXPECT_EQ(ColumnRaw("SELECT status FROM Embarque_Eletronico.embarque WHERE id_passagem = 9800041"), V{"Normal"});
    EXPECT_EQ(Registros(), V{"9800041|9800001|9800001|motivo 3"});

    EXPECT_EQ(Mensagem([&] { vendas.GravarPassagemCancelamento(9800041, nullptr, ""); }), "Sessão não informada.");
}

TEST_F(Cancelamento, TheSingleTicketStepRemovesWhatTheTicketNamesByItsIdentity)
{
    // A courtesy ticket ("17") whose company is only in Codigo, and a normal ticket: each with a
    // receipt, a generated coupon, a coupon use and a courtesy authorisation.
    ExecRaw(std::string(kColunas) + Bilhete(9800007, "VIAGEM", "17") + "," + Bilhete(9800008, "VIAGEM", "01") + ";" +
            "UPDATE MyOrb.MSGPA50 SET Empresa = NULL WHERE Id = 9800007;" + Recibo(9800007, 9800007, "VIAGEM") +
            Recibo(9800008, 9800008, "VIAGEM") +
            " INSERT INTO CupomDesconto (Id, Cupom, Passagem_Id, DataVigenciaInicial, DataVigenciaFinal) VALUES"
            "  (9800007, 'G7', 9800007, '2027-01-01', '2027-12-31'), (9800008, 'G8', 9800008, '2027-01-01', '2027-12-31');"
            " INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) VALUES (9800002, 9800007), (9800002, 9800008);"
            " INSERT INTO CortesiaAutorizacaoPassagem (CortesiaAutorizacao_Id, MSGPA50_Id) VALUES"
            "  (9800007, 9800007), (9800008, 9800008)");
    vendas::cancelamento::TTextos textos;
    textos.Passagem = "Operação.....: Teste\r\nData e hora..: ";
    textos.Desconto = "Operação.....: Teste ( Excluindo Desconto )\r\nData e hora..: ";
    textos.SecOrigem = false;
    {
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        vendas.CancelamentoPassagemIndividual(9800007, *Sessao(), textos);
        vendas.CancelamentoPassagemIndividual(9800008, *Sessao(), textos);
        nivel.Confirmar();
    }
    EXPECT_EQ(Situacoes("9800007, 9800008"), "9800007:C 9800008:C");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS(',', (SELECT COUNT(*) FROM MyOrb.Desconto WHERE Id IN (9800007, 9800008)),"
                        " (SELECT COUNT(*) FROM CupomDesconto WHERE Id IN (9800007, 9800008)),"
                        " (SELECT COUNT(*) FROM CupomDescontoItem WHERE MSGPA50_Id IN (9800007, 9800008)),"
                        " (SELECT GROUP_CONCAT(MSGPA50_Id) FROM CortesiaAutorizacaoPassagem"
                        "  WHERE MSGPA50_Id IN (9800007, 9800008)))"),
              "0,0,0,9800008");
    const std::string rodape = "Seccionamento: 9801 - Agência Cancelamento\r\nUsuário......: S980 - Bia\r\n";
    EXPECT_EQ(Notas(9800007), (V{"Operação.....: Teste\r\nData e hora..: DH ( Servidor ) \r\n" + rodape,
                                 "Operação.....: Teste ( Excluindo Desconto )\r\nData e hora..: DH ( Servidor ) \r\n"
                                 "Desconto.....: 9800007\r\n" + rodape}));
}
