// TSMBPe's look-ups and checks around a BPe document, and the BPe-issue rule functions, against the
// database: each as a table of its cases, a missing row answering empty or 0.
#include "common/uTipo/Comum.h"
#include "modules/bpe/uSMBPe.h"
#include "tests/db/bpe/ParametrosBPe.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// Agencies 54401 (ANTT code) and 54402 (NULL code); line "5441" with two vehicle kinds, an inactive
// prefix before the active one of category "06"; ticket types with Intransferivel 1, 0 and NULL;
// tickets: 54401 type "06" companion (holder "ANA", passenger "BIA"), 54402 type "06" the holder
// herself, 54403 type "06" with complement person 0, 54404 type "07" (Intransferivel 1) without a
// complement, 54405 type "08" (NULL); sale item 54401 with its outcome; a trip 54401 on line 5441.
const char* const kMundo =
    "DELETE FROM Seccionamento WHERE Id IN (54401, 54402); DELETE FROM Linha WHERE Id = 54401;"
    " DELETE FROM TipoVeiculo WHERE Id IN (54401, 54402); DELETE FROM VeiculoPoderConcedente WHERE Id IN (54401, 54402);"
    " DELETE FROM PrefixoLinha WHERE Linha_Id = 54401; DELETE FROM TipoBilhete WHERE Codigo IN ('06', '07', '08');"
    " DELETE FROM Pessoa WHERE Id = 54401; DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 54401 AND 54499;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 54401 AND 54499;"
    " DELETE FROM VendaItemBPe WHERE Id IN (54401, 54402); DELETE FROM BPeComplemento; DELETE FROM BPeRegraEmissao;"
    " DELETE FROM Viagem WHERE Id = 54401; DELETE FROM Horario WHERE Id = 54401;"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, CodigoInstalacaoANTT) VALUES (54401, '5441', 'A', 'ANTT-77'),"
    "  (54402, '5442', 'B', NULL);"
    " INSERT INTO Linha (Id, Codigo, Pessoa_Id) VALUES (54401, '5441', 1);"
    " INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (54401, 'Leito', '06'), (54402, 'Conv', '01');"
    " INSERT INTO VeiculoPoderConcedente (Id, TipoVeiculo_Id) VALUES (54401, 54401), (54402, 54402);"
    " INSERT INTO PrefixoLinha (Linha_Id, VeiculoPoderConcedente_Id, Prefixo, Ativo) VALUES"
    "  (54401, 54401, 'VELHO', 0), (54401, 54401, '12-0001-06', 1), (54401, 54402, NULL, 1);"
    " INSERT INTO TipoBilhete (Codigo, Descricao, Intransferivel) VALUES ('06', 'Passe', 0), ('07', 'Idoso', 1),"
    "  ('08', 'Grat', NULL);"
    " INSERT INTO Pessoa (Id, Nome) VALUES (54401, 'ANA');"
    " INSERT INTO MyOrb.MSGPA50 (Id, TipoBilh, NomePass) VALUES (54401, '06', 'BIA'), (54402, '06', 'ANA'),"
    "  (54403, '06', 'CAIO'), (54404, '07', 'DITO'), (54405, '08', 'EVA');"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (54401, 54401), (54402, 54401), (54403, 0),"
    "  (54405, 54401);"
    " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo, DataHoraAutorizacao,"
    "  DataHoraContingencia, Processado, ChaveAcessoZGV) VALUES"
    "  (54401, 1, 54401, 'K', 'P', NOW(), NOW(), 1, 'KZ'), (54402, 1, 54402, 'K2', 'P2', NULL, NULL, 1, NULL);"
    " INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido) VALUES (54401, 54401, '08:00', 'Ida');"
    " INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES (54401, 54401, '2027-01-10', '08:00')";

class BPeVerificacao : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(kParametrosBPe);
        ExecRaw(kMundo);
    }
    korvane::test::SessaoDeTeste sessao_;
};

TEST_F(BPeVerificacao, DocumentLookUps)
{
    TSMBPe bpe;
    EXPECT_EQ(bpe.RetornaCodigoInstalacaoANTT("5441"), "ANTT-77");
    EXPECT_EQ(bpe.RetornaCodigoInstalacaoANTT("5442"), "");
    EXPECT_EQ(bpe.RetornaCodigoInstalacaoANTT("9999"), "");
    EXPECT_EQ(bpe.RetornaPrefixoSGP("5441", "06"), "12-0001-06"); // the inactive one passed over
    EXPECT_EQ(bpe.RetornaPrefixoSGP("5441", "01"), "");           // NULL prefix
    EXPECT_EQ(bpe.RetornaPrefixoSGP("5441", "99"), "");
    EXPECT_EQ(bpe.RetornaPrefixoSGP("0000", "06"), "");
}

TEST_F(BPeVerificacao, TicketTypeChecks)
{
    TSMBPe bpe;
    struct Caso {
        int id, intransferivel, acompanhante;
    } casos[] = {
        {54401, 0, 1}, // the companion: another name than the holder's
        {54402, 0, 0}, // the holder herself
        {54403, 0, 0}, // complement person 0
        {54404, 1, 0}, // no complement row
        {54405, 0, 0}, // Intransferivel NULL; not type "06"
        {54499, 0, 0}, // no ticket
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(bpe.VerificaBilheteIntransferivel(k.id), k.intransferivel);
        EXPECT_EQ(bpe.VerificaTipoBilheteAcompanhante(k.id), k.acompanhante);
    }
}

TEST_F(BPeVerificacao, ClearingASaleItemsOutcomeAndTheAdditionalInformation)
{
    TSMBPe bpe;
    bpe.BPe_LimparDadosVendaItemBPe(54401);
    bpe.BPe_LimparDadosVendaItemBPe(54499); // no row: nothing, no error
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(ChaveAcesso, '-'), IFNULL(Protocolo, '-'),"
                        " IFNULL(DataHoraAutorizacao, '-'), IFNULL(DataHoraContingencia, '-'), IFNULL(Processado, '-'),"
                        " ChaveAcessoZGV) FROM VendaItemBPe WHERE Id = 54401"),
              "-|-|-|-|-|KZ");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(ChaveAcesso, Protocolo) FROM VendaItemBPe WHERE Id = 54402"), "K2P2");

    rpc::Out<std::string> fisco, contribuinte;
    fisco = "x";
    contribuinte = "y";
    bpe.BPe_RetornaInformacaoAdicional(54401, fisco, contribuinte);
    EXPECT_EQ(*fisco + "|" + *contribuinte, "|");
    bpe.BPe_GravaInformacaoAdicional(54401, "F", "C");
    bpe.BPe_RetornaInformacaoAdicional(54401, fisco, contribuinte);
    EXPECT_EQ(*fisco + "|" + *contribuinte, "F|C");
}

// The benefit text by ticket type: the pass for "06" and "22" (confirmed only), the youth card for
// "10", the senior card for any other; RG and CPF only when set; empty without the benefit.
TEST_F(BPeVerificacao, PassengersBenefitText)
{
    ExecRaw("DELETE FROM Pessoa WHERE Id BETWEEN 54411 AND 54414;"
            " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 54411 AND 54414;"
            " DELETE FROM PessoaPasse WHERE Pessoa_Id_Beneficiario BETWEEN 54411 AND 54414;"
            " DELETE FROM PessoaJovem WHERE Pessoa_Id BETWEEN 54411 AND 54414;"
            " DELETE FROM PessoaIdoso WHERE Pessoa_Id BETWEEN 54411 AND 54414;"
            " INSERT INTO Pessoa (Id, Nome) VALUES (54411, 'IDA'), (54412, 'PIO'), (54413, 'JOTA'), (54414, 'NINA');"
            " INSERT INTO PessoaFisica (Pessoa_Id, RG, CPF) VALUES (54411, NULL, '11122233344'), (54412, '55', ''),"
            "  (54413, '66', '777'), (54414, NULL, NULL);"
            " INSERT INTO PessoaIdoso (Pessoa_Id, NumeroDocumento) VALUES (54411, 'ID-1'), (54412, 'ID-2');"
            " INSERT INTO PessoaPasse (Numero, DataEmissao, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado)"
            "  VALUES ('PA-2', '2026-01-01', 'Deficiente', 1, 54412, 1), ('PA-3', '2026-01-01', 'Deficiente', 1, 54413, 0);"
            " INSERT INTO PessoaJovem (Pessoa_Id, NISNumero) VALUES (54413, NULL);"
            " INSERT INTO MyOrb.MSGPA50 (Id, TipoBilh) VALUES (54411, '07'), (54412, '22'), (54413, '10'),"
            "  (54414, '06'), (54415, '07'), (54416, '07');"
            " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (54411, 54411), (54412, 54412),"
            "  (54413, 54413), (54414, 54413), (54415, 54414)");
    TSMBPe bpe;
    struct Caso {
        int id;
        const char* texto;
    } casos[] = {
        {54411, "Passageiro: IDA\r\n CPF: 11122233344 Benefício: ID-1"}, // senior card, no RG
        {54412, "Passageiro: PIO RG: 55\r\n Benefício: PA-2"},           // "22": the pass, not the senior card
        {54413, "Passageiro: JOTA RG: 66\r\n CPF: 777"},                 // youth card without a number
        {54414, ""},                                                       // "06": the pass is not confirmed
        {54415, ""},                                                       // no senior card
        {54416, ""},                                                       // no complement
        {54499, ""},                                                       // no ticket
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(bpe.RetornaDadosBeneficioPassageiro(k.id), k.texto);
    }
}

TEST_F(BPeVerificacao, DatabaseTimeAndTicketEvents)
{
    TSMBPe bpe;
    const std::string agora = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", bpe.DataHoraBanco());
    EXPECT_EQ(ScalarRaw("SELECT ABS(TIMESTAMPDIFF(SECOND, '" + agora + "', CURRENT_TIMESTAMP)) < 60"), "1") << agora;
    ExecRaw("DELETE FROM PassagemEvento WHERE MSGPA50_Id IN (54401, 54499)");
    TSessao sessao;
    sessao.Usuario_Id = 7;
    sessao.Seccionamento_Id = 54401;
    bpe.GravarPassagemEvento(sessao, 54401, "1");
    bpe.GravarPassagemEvento(sessao, 54499, "1"); // a ticket that does not exist: still written
    EXPECT_EQ(korvane::test::ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Usuario_Id, Agencia_Id, Tipo) FROM PassagemEvento"
                                       " WHERE MSGPA50_Id IN (54401, 54499) ORDER BY Id"),
              (std::vector<std::string>{"54401|7|54401|1", "54499|7|54401|1"}));
}

// The rules: the most specific that holds decides, an unasked criterion holds only for rules without
// it, no rule gives 0; the four forms the sales module calls.
TEST_F(BPeVerificacao, IssueRules)
{
    ExecRaw("INSERT INTO BPeRegraEmissao (Seccionamento_Id, Embarque_Id, Linha_Id, TipoBilhete_Codigo, TarifaZero, Emite,"
            " Ativo) VALUES"
            " (54401, NULL, NULL, NULL, NULL, 1, 1),"   // agency 54401 issues
            " (54401, NULL, NULL, '08', NULL, 0, 1),"   // but not type 08
            " (54401, NULL, NULL, NULL, 1, 0, 1),"      // nor a fare of 0
            " (54401, 54402, 54401, NULL, NULL, 0, 1),"  // nor boarding 54402 on the line of trip 54401
            " (54402, NULL, NULL, NULL, NULL, 1, 0)");   // an inactive rule
    struct Caso {
        const char* chamada;
        const char* resultado;
    } casos[] = {
        {"Func_ConsConfigEmitirBPeTipoBilhete(54401, 54401, '01', 10)", "1"},
        {"Func_ConsConfigEmitirBPeTipoBilhete(54401, 54401, '08', 10)", "0"},
        {"Func_ConsConfigEmitirBPeTipoBilhete(54401, 54401, '01', 0)", "0"},
        {"Func_ConsConfigEmitirBPeTipoBilhete(54402, 54401, '01', 10)", "0"}, // inactive: no rule
        {"Func_ConsConfigEmitirBPe(54401, 54401, 54401, '01', 10)", "1"},
        {"Func_ConsConfigEmitirBPe(54401, 54401, 54402, '01', 10)", "0"},
        {"Func_ConsConfigEmitirBPe(54401, 0, 54402, '01', 10)", "1"},          // no trip: no line
        {"Func_ConsConfigEmitirBPeViagem(54401, 54401)", "1"},
        {"Func_ConsConfigEmitirBPeViagem(9, 54401)", "0"},
        {"Func_ConsConfigEmitirBPeEmbarque(54401, 54401, 54402)", "0"},
        {"Func_ConsConfigEmitirBPeEmbarque(54401, 54401, 54401)", "1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.chamada);
        EXPECT_EQ(ScalarRaw(std::string("SELECT ") + k.chamada), k.resultado);
    }
}

} // namespace
