/*
 * Two SQL scripts carry the fixture: one deletes everything in the test range, the other starts
 * with that deletion and then inserts the known rows, so PreparadaDb can run it before each test
 * whatever an earlier run left behind. Refund data takes the client's path: Cabecalho builds the
 * header, Execute stores it and gives it an id, and PacoteItens turns the tickets into the packet
 * ExecuteItens takes. Confirmar then confirms by id under a chosen agency's session, and Rastro
 * gives a text to compare around a call. The keys are fixed, so two runs against one database at
 * once would delete each other's rows.
 */
#pragma once
// Refunds prepared as entities and their stored confirmation on a test session, and their small
// world: agency 9690001 "9691" (user 9690001), agency 9690002 "9692" listed in SeccNaoConfDevolucao,
// company 00969, customer 9690050, refund type 9690001, and tickets 9690001..9690020 of company 00969
// in situation "N" (odd ids "BPE", even ids "ECF"), fare 100.00, insurance 2.00, boarding fee 5.00,
// trip in five days. Each test adds the sales, settlements and refunds it needs; everything of the
// range and every refund of the two agencies is removed before and after each test. The module's
// entity JSON (fields by name) is read with Campo().
#include "common/uTipo/Comum.h"
#include "common/uTipo/Substituicao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "orm/tbDevolucao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/Currency.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace devprep {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline constexpr int kAgencia = 9690001;
// The setting SeccNaoConfDevolucao holds agency codes, not ids: "9692;9699" matches this agency
// through its code "9692", so the code given in kMundo and in Sessao() has to stay in step with
// the list.
inline constexpr int kAgenciaBloqueada = 9690002;
inline constexpr int kUsuario = 9690001;
inline const std::string kPrefixo = "Erro ao confirmar devolução de passagem: ";

// A subquery, evaluated afresh by each statement that embeds it. It finds refunds only while their
// header rows exist, so child rows selected through it must be deleted before DevolucaoPassagem.
inline const std::string kDevolucoes =
    "(SELECT Id FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente IN (9690001, 9690002))";

// The order matters: rows found through another table go before that table's own rows, as with
// MovimentoFinanceiroItem before MovimentoFinanceiro, and PlanoAcerto before the VendaPlanoAcerto
// links that name it. The text has no closing semicolon, so whoever appends to it adds one. It is
// built from kDevolucoes at start-up and must stay below it.
inline const std::string kLimpar =
    "DELETE FROM MovimentoFinanceiroItem WHERE MovimentoFinanceiro_Id IN (SELECT Id FROM MovimentoFinanceiro"
    "  WHERE Seccionamento_Id IN (9690001, 9690002));"
    " DELETE FROM MovimentoFinanceiro WHERE Seccionamento_Id IN (9690001, 9690002);"
    " DELETE FROM Historico.Historico WHERE Usuario = 9690001;"
    " DELETE FROM EnviarEmail WHERE Remetente = 'devprep@korvane.test';"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id IN " + kDevolucoes + " OR MSGPA50_Id BETWEEN 9690001 AND 9690099;"
    " DELETE FROM DevolucaoPassagemCancel WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagemSaldo WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM VendaTransacaoCartao WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id IN (9690001, 9690002);"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente IN (9690001, 9690002);"
    " DELETE FROM RequisitadaFaturaCredito WHERE MSGPA50_Id BETWEEN 9690001 AND 9690099;"
    " DELETE FROM PassagemTemp WHERE A50Codigo = '00969';"
    " DELETE FROM AcertoTEF WHERE Venda_Id BETWEEN 9690001 AND 9690099;"
    " DELETE FROM PlanoAcerto WHERE Id IN (SELECT PlanoAcerto_Id FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 9690001 AND 9690099);"
    " DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 9690001 AND 9690099;"
    " DELETE FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Tipo = 'VendaItemBPe' AND VendaItem_Id BETWEEN 9690001 AND 9690099;"
    " DELETE FROM VendaItemBPe WHERE Id BETWEEN 9690001 AND 9690099;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 9690001 AND 9690099;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9690001 AND 9690099"
    "  OR Passagem_Id_Vinculada BETWEEN 9690001 AND 9690099;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00969';"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9690001 AND 9690099;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '00969' OR Id BETWEEN 9690001 AND 9690099;"
    " DELETE FROM DevolucaoPassagemTipo WHERE Id = 9690001;"
    " DELETE FROM Parametro WHERE Nome IN ('SeccNaoConfDevolucao', 'HabilitarFechamentoDeTurno',"
    "  'Email_SolicitacaoDevolucaoRemetente', 'Email_SolicitacaoDevolucaoDestinatario', 'PrazoBaixaSCD',"
    "  'HabilitarCatracaEletronicaEmitente', 'TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso');"
    " DELETE FROM Seccionamento WHERE Id IN (9690001, 9690002) OR Codigo IN ('9691', '9692');"
    " DELETE FROM Pessoa WHERE Id IN (9690009, 9690050); DELETE FROM PessoaEmpresa WHERE Id = 9690009 OR Codigo = '969'";

// Starts with the cleanup so that rows left by an aborted run cannot collide with the fixed keys.
// The tickets come from MariaDB's sequence table: seq 3 gives Id 9690003, an odd number and so
// model BPE, and number "0009690003". Model and series are stored left-padded with spaces, to ten
// and five characters.
inline const std::string kMundo =
    kLimpar + ";" +
    korvane::test::Cenario()
        .Agencia(kAgencia, "9691", "Preparada Centro")
        .Agencia(kAgenciaBloqueada, "9692", "Preparada Bloqueada")
        .Empresa(9690009, "Viação Preparada", "969")
        .Parametro("SeccNaoConfDevolucao", "9692;9699")
        .Parametro("HabilitarFechamentoDeTurno", "0")
        .Parametro("Email_SolicitacaoDevolucaoRemetente", "devprep@korvane.test")
        .Parametro("Email_SolicitacaoDevolucaoDestinatario", "financeiro@korvane.test")
        // what the packet-driven confirmation reads, for the race with it
        .Parametro("PrazoBaixaSCD", "30")
        .Parametro("HabilitarCatracaEletronicaEmitente", "0")
        .Parametro("TipoSituacaoDevolucaoDinheiro", "Devolução")
        .Parametro("HabilitaDevolucaoContaReembolso", "0")
        .Sql() +
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9690050, 'Davi Cliente', 'Davi');"
    " INSERT INTO DevolucaoPassagemTipo (Id, Descricao, Agencia) VALUES (9690001, 'Desistência', 1);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Viagem, HorPart, CodLin, Linha,"
    "  Sentido, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, CodAgExt, Agencia,"
    "  TipoBilh, SitBilh, NomePass, Operador)"
    " SELECT 9690000 + seq, '00969', '00969', IF(seq % 2 = 1, '       BPE', '       ECF'), '    1',"
    "  LPAD(9690000 + seq, 10, '0'), NOW() - INTERVAL 2 DAY, CURDATE() + INTERVAL 5 DAY, '08:00:00', '9691', '9691', '1',"
    "  '01', '9691', '9692', '9691', '9692', 100, 2, 5, 0, 0, '9691', '9691', '01', 'N', 'ANA', 'S969'"
    " FROM seq_1_to_20";

// Also fit for use in the middle of a test, since the script wipes the range before filling it;
// refunds stored up to then are lost.
inline void ReiniciarMundo() { ExecRaw(kMundo); }

// Plain digits without the stored padding: ticket 9690001 gives "9690001", while its Bilhete
// column holds "0009690001".
inline std::string Numero(int passagem) { return std::to_string(passagem); }
// Repeats the odd/even rule of the insert in kMundo, without the leading spaces of the column; the
// two must change together.
inline std::string Modelo(int passagem) { return passagem % 2 == 1 ? "BPE" : "ECF"; }

// Each call builds a new session, so a test may alter its own. The user is the same for both
// agencies, which leaves the agency as the difference that matters, and any id other than kAgencia
// gets the code "9692".
inline std::shared_ptr<TSessao> Sessao(int agencia = kAgencia)
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = kUsuario;
    s->Seccionamento_Id = agencia;
    s->Seccionamento_Codigo = agencia == kAgencia ? "9691" : "9692";
    s->Seccionamento_Nome = "Preparada Centro";
    s->Funcionario_CodigoSAT = "S969";
    s->Funcionario_NomeUsual = "Ana";
    return s;
}

// A new refund header as a client prepares it.
inline std::shared_ptr<TCLDevolucao> Cabecalho(int agencia = kAgencia, bool cobrarMulta = true, bool devolverTaxa = true)
{
    auto d = std::make_shared<TCLDevolucao>();
    d->SetSeccionamento_Id_AgenciaEmitente(agencia);
    d->SetPessoa_Id_Cliente(9690050);
    d->SetDevolucaoPassagemTipo_Id(9690001);
    d->SetCobrarMulta(cobrarMulta ? 1 : 0);
    d->SetDevolverTaxaEmb(devolverTaxa ? 1 : 0);
    d->SetSituacao("Devolução");
    d->SetObs("Preparada");
    // A fixed amount that does not follow the tickets: Preparar puts 50 in money on each item, so
    // two tickets happen to add up to 100, while one or three do not.
    d->SetValorRestituirViaAgencia(rtl::Currency(100));
    d->SetUsuarioHistorico(kUsuario);
    return d;
}

// One row of ExecuteItens' packet.
struct ItemPacote {
    // Left at zero by Preparar, whose rows are new. The members must keep this order, because
    // Preparar names them in designated initializers, which C++ accepts only in declaration order.
    int Id = 0;
    int Devolucao_Id = 0;
    int MSGPA50_Id = 0;
    int Credito = 0;
    double ValorDinheiro = 0;
    double ValorCredito = 0;
};

// An empty list still gives a valid packet with its columns and no rows. Commission, stretch
// difference and the late flag are constant here, so a test that needs other values has to extend
// ItemPacote as well.
inline rtl::Variant PacoteItens(const std::vector<ItemPacote>& itens)
{
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Id", data::ftInteger);
    cds.FieldDefs().Add("DevolucaoPassagem_Id", data::ftInteger);
    cds.FieldDefs().Add("MSGPA50_Id", data::ftInteger);
    cds.FieldDefs().Add("Comissao", data::ftFloat);
    cds.FieldDefs().Add("Credito", data::ftInteger);
    cds.FieldDefs().Add("DiferencaTrecho", data::ftFloat);
    cds.FieldDefs().Add("eForaDoPrazo", data::ftBoolean);
    cds.FieldDefs().Add("ValorDinheiro", data::ftCurrency);
    cds.FieldDefs().Add("ValorCredito", data::ftCurrency);
    // Creates the in-memory table from the definitions above, so every column must be added before
    // this call.
    cds.CreateDataSet();
    for (const ItemPacote& i : itens) {
        cds.Append();
        cds.FieldByName("Id").SetAsInteger(i.Id);
        cds.FieldByName("DevolucaoPassagem_Id").SetAsInteger(i.Devolucao_Id);
        cds.FieldByName("MSGPA50_Id").SetAsInteger(i.MSGPA50_Id);
        cds.FieldByName("Comissao").SetAsFloat(0);
        cds.FieldByName("Credito").SetAsInteger(i.Credito);
        cds.FieldByName("DiferencaTrecho").SetAsFloat(0);
        cds.FieldByName("eForaDoPrazo").SetAsBoolean(false);
        cds.FieldByName("ValorDinheiro").SetAsCurrency(rtl::Currency(i.ValorDinheiro));
        cds.FieldByName("ValorCredito").SetAsCurrency(rtl::Currency(i.ValorCredito));
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// The fields of an entity's JSON (the marshaller's "fields" object).
inline const boost::json::object& Campos(const boost::json::value& v) { return v.at("fields").as_object(); }

// Counts of every row the stored confirmation may write for the fixture, as one text: a refused call
// must leave it as it was.
inline std::string Rastro()
{
    // CONCAT_WS skips NULL arguments, so the parts that could be NULL are wrapped to keep all
    // eight positions. Right after a reset the text is "0|0|0||0|0|0|" and then the highest number
    // issued. The cleanup does not touch DevolucaoNumeracao, so that last part varies between
    // runs: compare two calls, not a literal.
    return ScalarRaw(
        "SELECT CONCAT_WS('|',"
        " (SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '00969' AND SitBilh <> 'N'),"
        " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00969'),"
        " (SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente IN (9690001, 9690002) AND Confirmada = 1),"
        " (SELECT IFNULL(GROUP_CONCAT(IFNULL(Numero, '-') ORDER BY Id), '') FROM DevolucaoPassagem"
        "   WHERE Seccionamento_Id_AgenciaEmitente IN (9690001, 9690002)),"
        " (SELECT COUNT(*) FROM RequisitadaFaturaCredito WHERE MSGPA50_Id BETWEEN 9690001 AND 9690099),"
        " (SELECT COUNT(*) FROM MovimentoFinanceiroItem WHERE DocumentoFinanceiro_Id = 3 AND DocumentoFinanceiro_Documento_Id IN " +
        kDevolucoes + "),"
        " (SELECT COUNT(*) FROM EnviarEmail WHERE Remetente = 'devprep@korvane.test'),"
        " (SELECT COALESCE(MAX(Ultimo), -1) FROM DevolucaoNumeracao))");
}

class PreparadaDb : public ::testing::Test {
protected:
    // The world is rebuilt for each test instead of being rolled back, so the rows are there for
    // other sessions too.
    void SetUp() override { ReiniciarMundo(); }
    void TearDown() override { ExecRaw(kLimpar); }

    // A stored refund of the tickets given, built through Execute and ExecuteItens; its id.
    int Preparar(const std::vector<int>& passagens, int agencia = kAgencia, bool cobrarMulta = true,
                 bool devolverTaxa = true, int credito = 0)
    {
        // The header has to be stored first, because the items below need the id that Execute
        // leaves in the object.
        auto d = Cabecalho(agencia, cobrarMulta, devolverTaxa);
        devolucao.Execute(d);
        std::vector<ItemPacote> itens;
        for (int p : passagens) itens.push_back({.Devolucao_Id = d->Id(), .MSGPA50_Id = p, .Credito = credito, .ValorDinheiro = 50});
        // With no tickets the refund stays a header without items, and ExecuteItens is not called
        // at all.
        if (!itens.empty()) {
            rtl::Variant pacote = PacoteItens(itens);
            // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value
            // and cannot be used in a function that returns int.
            EXPECT_TRUE(devolucao.ExecuteItens(pacote));
        }
        return d->Id();
    }

    // The result is the flag the service hands back through its out parameter, not whether the
    // refund was confirmed; a test must read that from the database.
    bool Confirmar(int id, int agencia = kAgencia)
    {
        rpc::Out<bool> prazo;
        devolucao.ConfirmarDevolucaoPassagem(id, Sessao(agencia), false, prazo);
        return prazo.Value;
    }

    // Members are built in declaration order and destroyed in reverse, so the session must stay
    // above the module: it then exists before the module and outlives it.
    korvane::test::SessaoDeTeste sessao;
    TSMDevolucao devolucao; // created inside the session, as the server creates it
};

} // namespace devprep
