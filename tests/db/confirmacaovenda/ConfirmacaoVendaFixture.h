/*
 * Seeds and resets the database rows for the sale-confirmation tests, and builds the two inputs a
 * confirmation needs: recorded tickets and the packet that refers to them. A test describes its
 * tickets as Bilhete values, records them with Bilhetes, wraps the same values in Linha for
 * Pacote, and hands the result to Confirmar, which returns the raised message. The rows must be
 * recorded before the call, since the packet carries only identities and contract terms, not fare
 * or status. Database state is shared between tests and is rebuilt before each one.
 */
#pragma once
// The sale confirmation on a test session, and its small world: agency 87001 "8701" with the fiscal
// printer "SER8701" of company 08701 at point of sale 3 (ECF 87001, ECFItem 87001); the PIX voucher
// company 08799 with a "VOUCHER" counter at 8701 (series 7, last number 500); sales 87001..87099 at
// 87001, open; the requisition contract 87001; the ALP 87001 ("Agência") with one itinerary 87011 of
// two seats from 8701 to 8702. Tickets (company 08701, ids 87101..) and their items are added by each
// test with Bilhete below.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Pagamento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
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

namespace confirmacaovendatest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// Deletes come first so that the script can run again over whatever an earlier test left behind.
// They go by the range 87000 to 87999 or by the fixed company, agency and parameter codes, so a
// row a test adds outside these stays in the database and can disturb later runs. Dependent rows
// are removed before the rows they point to, and inserts follow the same rule in reverse. The last
// insert takes its numbers from MariaDB's sequence table: 87000 + 1 to 87000 + 99.
inline const std::string kMundo =
    "DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM VendaPagamentoLink WHERE Venda_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM TransacaoFidelidadeItens WHERE MSGPA50_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM TransacaoFidelidade WHERE Referencia_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM Venda WHERE Id BETWEEN 87000 AND 87999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 87000 AND 87999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM MyOrb.MSGPA50EmbarqueAlternativo WHERE MSGPA50_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada BETWEEN 87000 AND 87999;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO IN ('08701', '08799');"
    " DELETE FROM PassagemTemp WHERE A50Codigo IN ('08701', '08799');"
    " DELETE FROM Requisicao WHERE Contrato_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM Contrato WHERE Id BETWEEN 87000 AND 87999;"
    " DELETE FROM ECFItem WHERE Id BETWEEN 87000 AND 87999; DELETE FROM ECF WHERE Id BETWEEN 87000 AND 87999;"
    " DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM AlpPassagemRecurso WHERE AlpPassagem_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM ALPPassagem WHERE Id BETWEEN 87000 AND 87999; DELETE FROM ALP WHERE Id BETWEEN 87000 AND 87999;"
    " DELETE FROM BPeNumeracao WHERE Empresa = '08799';"
    " DELETE FROM CartaoPOS WHERE Id BETWEEN 87000 AND 87999;"
    " DELETE FROM Parametro WHERE Nome IN ('EmpresaVoucherPix', 'TipoBilheteNaoPontuaFidelidade');"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 87000 AND 87999 OR Codigo IN ('8701', '8702');"
    " DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 87000 AND 87999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 87000 AND 87999;"
    + korvane::test::Cenario()
          .Agencia(87001, "8701", "Agência da Confirmação")
          .Agencia(87002, "8702", "Destino da Confirmação")
          .Empresa(87050, "Viação da Confirmação", "08701")
          .Sql() +
    " INSERT INTO Pessoa (Id, Nome) VALUES (87060, 'Clara Pontua');"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (87060, '529.982.247-25');"
    " INSERT INTO ECF (Id, Seccionamento_Id) VALUES (87001, 87001);"
    " INSERT INTO ECFItem (Id, ECF_Id, Serial, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete)"
    "  VALUES (87001, 87001, 'SER8701', 87050, 3, 1, 'A', 0);"
    " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('08799', '8701', 'VOUCHER', '7', 500);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('EmpresaVoucherPix', '08799'), ('TipoBilheteNaoPontuaFidelidade', '06,15');"
    " INSERT INTO Contrato (Id, Pessoa_Id_Cliente, TipoContrato, StatusContrato) VALUES (87001, 87060, 'Passagem Requisitada', 'Aprovado');"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada) VALUES (87001, 1, 'Agência', 1);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino)"
    "  VALUES (87011, 87001, 2, 87001, 87002);"
    " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
    "  VALUES (87011, 87001, 87002);"
    " INSERT INTO Venda (Id, Seccionamento_Id) SELECT 87000 + seq, 87001 FROM seq_1_to_99";

// A test that loops over cases calls this again for each one, because a confirmation changes
// headers and counters: after two renumbered PIX tickets the voucher counter stands at 502, not
// 500.
inline void ReiniciarMundo() { ExecRaw(kMundo); }

// A recorded ticket of a sale with its sale item (ECF or BPe; the item's id is the ticket's id).
struct Bilhete {
    // Tests fill this struct by position, and several neighbouring fields share a type, so
    // reordering them would still compile while changing what the tests record.
    int id;
    // Sale items are cleaned up by this id and not by their own, so it too must stay within 87000
    // to 87999.
    int venda;
    // Text pasted unquoted into the SQL, so a fare such as 20.125 gets there without passing
    // through a double.
    const char* tarifa = "40";
    const char* tipo = "01";
    const char* situacao = "N";
    // The record holds it left-padded to ten characters ("BPE" gets seven spaces), the packet
    // holds it as written here.
    const char* modelo = "BPE";
    // Chooses only the item table; a fiscal-printer ticket also needs its modelo set, as the tests
    // do with "ECF87011".
    bool ecf = false;
    // Fills the Codigo column alone; Empresa is 08701 for every ticket recorded here.
    const char* codigo = "08701";
    // Carries its own quotes because it is pasted into the SQL as is, which lets NULL be passed as
    // a keyword.
    const char* viagem = "'2027-01-10'"; // NULL: an open-date ticket
    int pessoa = 0;                       // the buyer (complement's Pessoa_Id), 0 none
};

// Pads to ten digits: 87101 has five, so five zeros go in front, giving "0000087101". A
// non-negative int has at most ten digits, so the subtraction cannot wrap.
inline std::string Numero(const Bilhete& b) { return std::string(10 - std::to_string(b.id).size(), '0') + std::to_string(b.id); }

// Writes three rows per ticket (record, complement, sale item) and sends them as one script.
// Insurance 1.50, boarding tax 2.25 and toll 0.75 are the same for every ticket, and tests compare
// against them.
inline void Bilhetes(const std::vector<Bilhete>& bilhetes)
{
    std::string sql;
    for (const Bilhete& b : bilhetes) {
        const std::string id = std::to_string(b.id);
        sql += "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Linha, Venda, Viagem,"
               " CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, SitBilh, TipoBilh, CodAgExt)"
               " VALUES (" + id + ", '" + b.codigo + "', '08701', LPAD('" + b.modelo + "', 10, ' '), '    1', '" +
               Numero(b) + "', 'L870', 'L870', '2027-01-05', " + b.viagem + ", '8701', '8702', '8701', '8702', " +
               b.tarifa + ", 1.50, 2.25, 0.75, 0, '" + b.situacao + "', '" + b.tipo + "', '8701');"
               " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (" + id + ", " +
               (b.pessoa ? std::to_string(b.pessoa) : "NULL") + ");"
               " INSERT INTO " + (b.ecf ? "VendaItemECF" : "VendaItemBPe") + " (Id, Venda_Id, MSGPA50_Id) VALUES (" + id +
               ", " + std::to_string(b.venda) + ", " + id + ");";
    }
    ExecRaw(sql);
}

struct Linha {
    Bilhete bilhete;
    int itinerario = 0;                  // Contrato_ItinerarioID, 0 NULL
    // The recorded fare is already net of the contract terms, and the pending row is expected to
    // undo them: 45 with a discount of 5 gives 50, and 30 with a surcharge of 2 gives 28. Both
    // fields have the same type, so swapping them would go unnoticed by the compiler.
    rtl::Currency desconto;              // Contrato_ValorDesconto
    rtl::Currency acrescimo;             // Contrato_ValorAcrescimo
    std::string embarqueAlternativo;     // empty NULL
};

// The priced packet as the point of sale sends it to the sale confirmation: one row per ticket.
inline rtl::Variant Pacote(const std::vector<Linha>& linhas)
{
    data::TClientDataSet cds;
    auto& d = cds.FieldDefs();
    d.Add("Bilhete_Empresa", data::ftString, 5);
    d.Add("Bilhete_Modelo", data::ftString, 10);
    d.Add("Bilhete_Serie", data::ftString, 5);
    d.Add("Bilhete_Numero", data::ftString, 10);
    d.Add("VendaItem_Id", data::ftInteger, 0);
    d.Add("Seccionamento_Origem", data::ftString, 4);
    d.Add("PDV", data::ftInteger, 0);
    d.Add("Contrato_ItinerarioID", data::ftInteger, 0);
    d.Add("Contrato_ValorAcrescimo", data::ftCurrency, 0);
    d.Add("Contrato_ValorDesconto", data::ftCurrency, 0);
    d.Add("DataHoraSaida", data::ftDateTime, 0);
    d.Add("Embarque_Alternativo", data::ftString, 10);
    cds.CreateDataSet();
    for (const Linha& l : linhas) {
        cds.Append();
        cds.FieldByName("Bilhete_Empresa").SetAsString(l.bilhete.codigo);
        cds.FieldByName("Bilhete_Modelo").SetAsString(l.bilhete.modelo);
        cds.FieldByName("Bilhete_Serie").SetAsString("1");
        // Number, series and model travel without the padding used in the ticket record, so the
        // confirmation has to match "87101" to "0000087101".
        cds.FieldByName("Bilhete_Numero").SetAsString(std::to_string(l.bilhete.id));
        cds.FieldByName("VendaItem_Id").SetAsInteger(l.bilhete.id);
        cds.FieldByName("Seccionamento_Origem").SetAsString("8701");
        // Must agree with the PDV of the seeded ECFItem; a test moves that row to 4 to provoke the
        // missing-printer message.
        cds.FieldByName("PDV").SetAsInteger(3);
        if (l.itinerario) cds.FieldByName("Contrato_ItinerarioID").SetAsInteger(l.itinerario);
        cds.FieldByName("Contrato_ValorAcrescimo").SetAsCurrency(l.acrescimo);
        cds.FieldByName("Contrato_ValorDesconto").SetAsCurrency(l.desconto);
        // Fixed for every row, whatever the ticket's viagem says; the history note is expected to
        // show 10/01/2027 and 14:30.
        cds.FieldByName("DataHoraSaida").SetAsDateTime(rtl::EncodeDateTime(2027, 1, 10, 14, 30, 0, 0));
        if (!l.embarqueAlternativo.empty()) cds.FieldByName("Embarque_Alternativo").SetAsString(l.embarqueAlternativo);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// Returns a new session object on each call. Its values reappear in expected results, such as
// 87091 as the requisition's agent and "8709 - Caixa da Confirmação" in the ALP history line.
inline std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 87090;
    s->Seccionamento_Id = 87001;
    s->Seccionamento_Codigo = "8701";
    s->Seccionamento_Nome = "Agência da Confirmação";
    s->Funcionario_Id = 87091;
    s->Funcionario_CodigoSAT = "8709";
    s->Funcionario_Nome = "Caixa da Confirmação";
    s->Funcionario_NomeUsual = "Caixa";
    return s;
}

inline std::string Id(int id) { return std::to_string(id); }

// There is no clean-up after a test, so its rows stay until the next reset and can be inspected.
class ConfirmacaoVendaDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarMundo(); }

    // ConfirmarValidarVenda; the message it raised ("(sem erro)") and Id after it.
    std::string Confirmar(const rtl::Variant& pacote, int venda, int alp = 0,
                          std::shared_ptr<TZuDadosECF> ecf = std::make_shared<TZuDadosECF>(), TSMVendas* modulo = nullptr)
    {
        rpc::Out<double> desconto;
        rpc::Out<std::int32_t> id;
        // Preset to a value other than zero, so that even a write of 0 would fail the check below.
        desconto = -1;
        TSMVendas& v = modulo ? *modulo : vendas;
        const std::string m =
            Mensagem([&] { EXPECT_TRUE(v.ConfirmarValidarVenda(pacote, venda, "Linha da Confirmação", Sessao(), alp, desconto, id, ecf)); });
        // Runs after a refused call too, because Mensagem turns the error into text; the
        // EXPECT_TRUE above is reached only when the call returns normally.
        EXPECT_EQ(*id, 1000);
        EXPECT_EQ(*desconto, -1) << "FTotalDesconto is never written";
        return m;
    }

    // Must stay declared before vendas: members are built in declaration order and destroyed in
    // reverse, so the session outlives the module.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas; // created inside the session, as the server creates it
};

} // namespace confirmacaovendatest
