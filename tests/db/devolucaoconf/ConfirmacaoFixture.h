/*
 * Rebuilds a fixed set of rows with raw SQL before each test, deletes it afterwards, and supplies
 * the arguments of a confirmation call. Pacote() turns Linha values into the dataset packet, while
 * Sessao() and Pedido() give the session and the request that go with it. A test passes these to a
 * TSMDevolucao and can compare Rastro() before and after the call to see whether rows were
 * written. All of them rely on the same reserved ids and codes, so a changed id has to be changed
 * in the SQL, the builders and the clean-up together.
 */
#pragma once
// The refund confirmation on a test session, and its small world: agency 9570001 "9571" (user
// 9570001, agent 9570002), company 00957 with its "VOUCHER" counter at 9571, customer 9570050, ticket
// type "08" (the link look-up names the types of the tickets it finds), and
// tickets 9570001..9570040 of company 00957 in situation "N" (odd ids "BPE", even ids "ECF"), each
// with its own number. Each test adds the links, sale items and insurance it needs and builds its
// packet with Pacote(); everything of the range and every refund of agency 9570001 is removed before
// and after each test.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Substituicao.h"
#include "modules/devolucao/PacoteDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace devconf {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline constexpr int kAgencia = 9570001;
// Tests put this in front of the expected error text, so it has to match the confirmation's
// message to the last space.
inline const std::string kPrefixo = "Erro ao gravar a devolução de passagem: ";

// Refunds of the test agency and what hangs on them.
inline const std::string kDevolucoes = "(SELECT Id FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570001)";

// The order matters. Rows found through a subselect go before the rows that subselect reads: with
// DevolucaoPassagem emptied first, kDevolucoes would return nothing and the refund's items would
// stay behind. The same holds for CarteiraDigital and its items, and for MSGPA50 and its links.
// Tickets are removed by company code as well as by id, which also catches tickets of 00957 whose
// id lies outside the range. DevolucaoNumeracao is not touched, so tests should not expect a fixed
// refund number. A test that writes to a further table needs a delete here.
inline const std::string kLimpar =
    "DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN " + kDevolucoes + " OR VendaPagamento_Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM VendaPagamento WHERE Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM EnviarEmail WHERE Remetente = 'devconf@korvane.test';"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id IN " + kDevolucoes + " OR MSGPA50_Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM DevolucaoPassagemCancel WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM VendaTransacaoCartao WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570001 OR Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM RequisitadaFaturaCredito WHERE MSGPA50_Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Tipo = 'VendaItemBPe' AND VendaItem_Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM VendaItemBPe WHERE Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM SeguroViagemPassagem WHERE Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id = 9570001;"
    " DELETE FROM CarteiraDigitalItem WHERE CarteiraDigital_Id IN (SELECT Id FROM CarteiraDigital WHERE Pessoa_Id = 9570050);"
    " DELETE FROM CarteiraDigitalSituacao WHERE CarteiraDigital_Id IN (SELECT Id FROM CarteiraDigital WHERE Pessoa_Id = 9570050);"
    " DELETE FROM CarteiraDigital WHERE Pessoa_Id = 9570050;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00957')"
    "  OR Passagem_Id_Vinculada IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00957');"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00957';"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00957');"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '00957' OR Id BETWEEN 9570001 AND 9570099;"
    " DELETE FROM BPeNumeracao WHERE Agencia = '9571';"
    " DELETE FROM TipoBilhete WHERE Id = 9570008 OR Codigo = '08';"
    " DELETE FROM Parametro WHERE Nome IN ('PrazoBaixaSCD', 'HabilitarCatracaEletronicaEmitente',"
    "  'TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso', 'Email_SolicitacaoDevolucaoRemetente',"
    "  'Email_SolicitacaoDevolucaoDestinatario');"
    " DELETE FROM Seccionamento WHERE Id = 9570001 OR Codigo = '9571';"
    " DELETE FROM Pessoa WHERE Id IN (9570009, 9570050); DELETE FROM PessoaEmpresa WHERE Id = 9570009 OR Codigo = '957'";

// Starts with kLimpar, so it can run over leftovers of an interrupted run or in the middle of a
// test. The text is put together once at start-up from kLimpar, which must therefore stay defined
// above it; the dates are SQL expressions and are worked out at each run. The tickets come from
// MariaDB's sequence table: seq 7 gives id 9570007, model BPE and Bilhete 0009570007, sold two
// days ago for a trip in five days.
inline const std::string kMundo =
    kLimpar + ";" +
    korvane::test::Cenario()
        .Agencia(kAgencia, "9571", "Devolução Centro").Com("Pessoa_Id_Emitente", 9570009)
        .Empresa(9570009, "Viação Devolução", "957")
        .Parametro("PrazoBaixaSCD", "30")
        .Parametro("HabilitarCatracaEletronicaEmitente", "0")
        .Parametro("TipoSituacaoDevolucaoDinheiro", "Devolução")
        .Parametro("HabilitaDevolucaoContaReembolso", "0")
        .Parametro("Email_SolicitacaoDevolucaoRemetente", "devconf@korvane.test")
        .Parametro("Email_SolicitacaoDevolucaoDestinatario", "financeiro@korvane.test")
        .Sql() +
    " INSERT INTO Pessoa (Id, NomeUsual) VALUES (9570050, 'Carla Cliente');"
    " INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (9570008, '08', 'Excesso de bagagem');"
    " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00957', '9571', 'VOUCHER', '1', 0);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Viagem, HorPart, CodLin, Linha,"
    "  Sentido, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, CodAgExt, Agencia,"
    "  TipoBilh, SitBilh, NomePass, Operador)"
    " SELECT 9570000 + seq, '00957', '00957', IF(seq % 2 = 1, '       BPE', '       ECF'), '    1',"
    "  LPAD(9570000 + seq, 10, '0'), NOW() - INTERVAL 2 DAY, CURDATE() + INTERVAL 5 DAY, '08:00:00', '9571', '9571', '1',"
    "  '01', '9571', '9572', '9571', '9572', 100, 0, 5, 0, 0, '9571', '9571', '01', 'N', 'ANA', 'S957'"
    " FROM seq_1_to_40";

// Besides SetUp(), a test may call this between rounds to refund the same tickets again.
inline void ReiniciarMundo() { ExecRaw(kMundo); }

// A packet row: the eligibility packet's fields, the amounts of the test's choice.
struct Linha {
    // Has to be set to one of the fixture's tickets, since the default 0 matches none of them.
    int Passagem_Id = 0;
    double Multa = 0;
    double DevolverViaAgencia = 0;
    double DevolverViaFatura = 0;
    // The three refund amounts are independent inputs: nothing here checks them against the fare
    // or the fine.
    double TotalCashback = 0;
    std::string TipoBilhete = "01";
    int Contrato_Id = 0;
    int PassagemVinculada_Id = 0;
    int VoucherSeguroViagem_Id = 0;
    int Venda_Id = 0;
    // Equals the Tarifa that kMundo writes for each ticket; change both together.
    double Tarifa = 100;
    // A fixed date, unlike the sale date in the ticket row, which moves with the day of the run.
    rtl::TDateTime DataVenda = rtl::EncodeDateTime(2025, 1, 5, 10, 0, 0, 0);
};

// Model of a fixture ticket: odd ids are electronic.
inline std::string Modelo(int passagem) { return passagem % 2 == 1 ? "       BPE" : "       ECF"; }

// Builds the packet in memory, one dataset row for each Linha and in the same order. An empty list
// gives a packet that has the fields but no rows.
inline rtl::Variant Pacote(const std::vector<Linha>& linhas)
{
    data::TClientDataSet cds;
    // The field list comes from the module's own definition and has to be in place before
    // CreateDataSet(), which creates the fields that FieldByName() looks up below.
    data::DefinirCampos(cds.FieldDefs(), devolucao::kCamposPacoteDevolucao);
    cds.CreateDataSet();
    for (const Linha& l : linhas) {
        cds.Append();
        cds.FieldByName("Passagem_Id").SetAsInteger(l.Passagem_Id);
        cds.FieldByName("Passagem_Empresa").SetAsString("00957");
        cds.FieldByName("Passagem_Modelo").SetAsString(Modelo(l.Passagem_Id));
        cds.FieldByName("Passagem_Serie").SetAsString("    1");
        // Goes in without leading zeros, 9570002, whereas the ticket row holds 0009570002.
        cds.FieldByName("Passagem_Bilhete").SetAsString(std::to_string(l.Passagem_Id));
        cds.FieldByName("TipoBilhete_Codigo").SetAsString(l.TipoBilhete);
        cds.FieldByName("DataVenda").SetAsDateTime(l.DataVenda);
        cds.FieldByName("Tarifa").SetAsCurrency(rtl::Currency(l.Tarifa));
        // These amounts are set to zero explicitly, so the fare, the boarding fee and the amounts
        // in Linha are the only ones that can differ from zero.
        for (const char* zero : {"Seguro", "Pedagio", "Outros", "Intermediacao", "TaxaServicoValor", "Descontos"})
            cds.FieldByName(zero).SetAsCurrency(rtl::Currency());
        // The same 5 that kMundo stores in TaxaEmb.
        cds.FieldByName("TaxaEmbarque").SetAsCurrency(rtl::Currency(5));
        cds.FieldByName("Multa").SetAsCurrency(rtl::Currency(l.Multa));
        cds.FieldByName("TotalCashback").SetAsCurrency(rtl::Currency(l.TotalCashback));
        cds.FieldByName("DevolverViaAgencia").SetAsCurrency(rtl::Currency(l.DevolverViaAgencia));
        cds.FieldByName("DevolverViaFatura").SetAsCurrency(rtl::Currency(l.DevolverViaFatura));
        // An invoice amount implies a credit card sale: DevolverViaFatura 10 sets both flags to 1,
        // and 0 sets both to 0. A test cannot choose the flags separately.
        const bool credito = rtl::Currency(l.DevolverViaFatura) > rtl::Currency();
        cds.FieldByName("Credito").SetAsInteger(credito ? 1 : 0);
        cds.FieldByName("TemPagtoCartaoCredito").SetAsInteger(credito ? 1 : 0);
        cds.FieldByName("Contrato_Id").SetAsInteger(l.Contrato_Id);
        cds.FieldByName("PassagemVinculada_Id").SetAsInteger(l.PassagemVinculada_Id);
        cds.FieldByName("VoucherSeguroViagem_Id").SetAsInteger(l.VoucherSeguroViagem_Id);
        cds.FieldByName("Venda_Id").SetAsInteger(l.Venda_Id);
        cds.FieldByName("ALP_Id").SetAsInteger(0);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// Returns a new object at each call, so a test may change its copy without affecting others. The
// agency matches kMundo, and S957 is also the Operador of the tickets.
inline std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 9570001;
    s->Seccionamento_Id = kAgencia;
    s->Seccionamento_Codigo = "9571";
    s->Seccionamento_Nome = "Devolução Centro";
    s->Funcionario_CodigoSAT = "S957";
    s->Funcionario_NomeUsual = "Ana";
    return s;
}

// Only the situation is a parameter; a test changes other fields on the returned object before the
// call. The customer is the Pessoa row kMundo inserts, and it is through this id that kLimpar
// finds the wallet to remove.
inline std::shared_ptr<TDevolucaoPassagemV2> Pedido(const std::string& situacao = "Devolução")
{
    auto p = std::make_shared<TDevolucaoPassagemV2>();
    p->AgenciaEmitente_Id = kAgencia;
    p->AgenteEmitente_Id = 9570002;
    p->DevolucaoPassagemTipo_Id = 1;
    p->PessoaCliente_Id = 9570050;
    p->PessoaCliente_nome = "Carla Cliente";
    p->PessoaCliente_doc = "111.222.333-44";
    p->DevolverTaxaEmbarque = false;
    p->CobrarMulta = true;
    p->Observacao = "Desistência";
    p->Situacao = situacao;
    return p;
}

// Counts of every row the confirmation may write for the fixture, as one text: a failed call must
// leave it as it was.
inline std::string Rastro()
{
    // The values are mostly counts, so a changed amount in an existing row does not show. Tickets
    // are counted twice: those no longer in situation N, and all of the company, which reveals a
    // newly created one. The links of Tipo 9 and the last drawn number are read over the whole
    // table, so other activity in the database also changes the text. CONCAT_WS skips nulls, hence
    // the COALESCE: an empty DevolucaoNumeracao shows as -1 instead of dropping out.
    return ScalarRaw(
        "SELECT CONCAT_WS('|',"
        " (SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570001),"
        " (SELECT COUNT(*) FROM DevolucaoPassagemItem WHERE MSGPA50_Id BETWEEN 9570001 AND 9570099),"
        " (SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '00957' AND SitBilh <> 'N'),"
        " (SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '00957'),"
        " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00957'),"
        " (SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Tipo = 9),"
        " (SELECT COUNT(*) FROM VendaPagamentoReembolso WHERE VendaPagamento_Id BETWEEN 9570001 AND 9570099),"
        " (SELECT COUNT(*) FROM EnviarEmail WHERE Remetente = 'devconf@korvane.test'),"
        " (SELECT COUNT(*) FROM RequisitadaFaturaCredito WHERE MSGPA50_Id BETWEEN 9570001 AND 9570099),"
        " (SELECT COUNT(*) FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id BETWEEN 9570001 AND 9570099),"
        " (SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id BETWEEN 9570001 AND 9570099),"
        " (SELECT COUNT(*) FROM CarteiraDigitalItem I JOIN CarteiraDigital C ON C.Id = I.CarteiraDigital_Id"
        "   WHERE C.Pessoa_Id = 9570050),"
        " (SELECT COUNT(*) FROM VendaTransacaoCartao WHERE DevolucaoPassagem_Id IS NOT NULL AND Valor > 0"
        "   AND SeccionamentoCartaoZuCard_Id IN (SELECT Id FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id = 9570001)),"
        " (SELECT COALESCE(MAX(Ultimo), -1) FROM DevolucaoNumeracao))");
}

class ConfirmacaoDb : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it first, before adding rows of its own.
    void SetUp() override { ReiniciarMundo(); }
    // Only deletes. Rows that kLimpar does not cover must be removed by the test or fixture that
    // added them.
    void TearDown() override { ExecRaw(kLimpar); }

    // Must stay declared before devolucao: members are built in this order and destroyed in
    // reverse, so the session exists for the module's whole life.
    korvane::test::SessaoDeTeste sessao;
    TSMDevolucao devolucao; // created inside the session, as the server creates it
};

} // namespace devconf
