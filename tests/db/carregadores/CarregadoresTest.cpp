// The sale and ticket loaders of the sales module on the test database (rows of CarregadoresDados.h):
// the fiscal-printer record (unknown ticket, free ticket, seat NULL, payment texts, company as Codigo),
// the tickets of a mixed sale from its four item tables, the pending sale in the priced-seat layout,
// the amounts per passenger with a division by 0, the routines' lists and their failure prefix, the
// passenger data and its refusals, and the terminal registration, also from many sessions at once.
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "tests/db/carregadores/CarregadoresDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/RotinaSubstituta.h"
#include "tests/support/TestEnv.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

namespace {

// Runs the sales loaders on seeded rows and compares what they return, mostly as text. A loader's
// packet is unpacked either through a client data set into maps of field name to text, where a
// NULL reads "NULL", or by LinhasDoPacote into one string a row with the columns split by '|',
// where a NULL reads as nothing. The seed script runs before each test and there is no TearDown,
// so tests that rename a table, replace a routine or add voucher and boarding rows put that back
// in their own body. A change to the seed data can therefore move the expected values of several
// tests at once.
class Carregadores : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(carregadorestest::kDados); }

    // The record of the ticket of the identity in sale pVenda_Id; the packet's field count in campos.
    std::map<std::string, std::string> ECF(const std::string& empresa, const std::string& modelo, const std::string& bilhete,
                                           int venda, int* campos = nullptr, int* linhas = nullptr)
    {
        rpc::Out<rtl::Variant> dados;
        // The loader answers true even for a ticket it does not find, so the return value says
        // nothing about a match; the record count does. The series is fixed at "1" for the tests
        // that go through here.
        EXPECT_TRUE(vendas.CarregarDadosImpressaoECF(empresa, modelo, "1", bilhete, dados, venda));
        data::TClientDataSet cds;
        cds.SetData(dados.Value.AsBytes());
        if (campos) *campos = cds.FieldCount();
        if (linhas) *linhas = cds.RecordCount();
        return Registro(cds);
    }

    // The current record as name -> text, "NULL" for a NULL field.
    static std::map<std::string, std::string> Registro(const data::TClientDataSet& cds)
    {
        std::map<std::string, std::string> r;
        // An empty packet gives an empty map, which lets a caller test ECF(...).empty() for
        // "ticket not found".
        if (cds.RecordCount() == 0) return r;
        // Writing "NULL" keeps a NULL apart from an empty text: the pending sale expects "" for
        // Prefixo but "NULL" for Ordem. Reading a name the packet does not have through operator[]
        // gives "", not "NULL".
        for (int i = 0; i < cds.FieldCount(); ++i)
            r[cds.Fields(i).FieldName()] = cds.Fields(i).IsNull() ? "NULL" : cds.Fields(i).AsString();
        return r;
    }

    // Every record by the text of its field `chave`.
    static std::map<std::string, std::map<std::string, std::string>> PorChave(const rtl::Variant& pacote,
                                                                            const std::string& chave)
    {
        data::TClientDataSet cds;
        cds.SetData(pacote.AsBytes());
        std::map<std::string, std::map<std::string, std::string>> out;
        // Records with the same key text overwrite one another, so size() counts distinct keys,
        // not rows. The map also sorts by key and loses the packet's order. Tests that care about
        // row count or order read the packet itself.
        for (cds.First(); !cds.Eof(); cds.Next()) out[cds.FieldByName(chave).AsString()] = Registro(cds);
        return out;
    }

    // Declared before vendas because members are built in declaration order and destroyed in
    // reverse: the session exists before the sales module is constructed and outlives it.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

TEST_F(Carregadores, FiscalPrinterRecordOfAnUnknownTicketHasTheFieldsAndNoRecord)
{
    // The row count starts at -1 so that the 0 expected below can only have come from the packet,
    // not from the initial value.
    int campos = 0, linhas = -1;
    EXPECT_TRUE(ECF("49", "ECF", "99999", 49001, &campos, &linhas).empty());
    EXPECT_EQ(campos, 88);
    EXPECT_EQ(linhas, 0);
}

TEST_F(Carregadores, FiscalPrinterRecordOfATicketWithoutSeatPaidInCashAndCredit)
{
    int linhas = 0;
    auto r = ECF("49", "ECF", "49002", 49001, nullptr, &linhas);
    ASSERT_EQ(linhas, 1);
    EXPECT_EQ(r["Id"], "49002");
    // The company goes in as "49" and comes back as five digits; the model goes in as "ECF" and
    // comes back right-aligned in ten characters, seven blanks and three letters.
    EXPECT_EQ(r["Codigo"], "00049");
    EXPECT_EQ(r["Modelo"], "       ECF");
    EXPECT_EQ(r["Descricao"], "Origem Carga x Destino Carga");
    // This ticket's seat is NULL in the table and reads "0" in this record, whereas the
    // pending-sale layout leaves such a seat NULL.
    EXPECT_EQ(r["Poltrona"], "0");
    EXPECT_EQ(r["Sentido"], "Ida");
    EXPECT_EQ(r["Prefixo"], "ANTT-49");
    EXPECT_EQ(r["Embarque"], "4901-Origem Carga");
    EXPECT_EQ(r["Embarque_UF"], "YA");
    EXPECT_EQ(r["Desembarque_UF"], "YB");
    EXPECT_EQ(r["Viagem_Tipo"], "Extra");
    EXPECT_EQ(r["HoraVenda"], "10:31:00");
    EXPECT_EQ(r["DataSaida"], "10/05/2027");
    EXPECT_EQ(r["Adicional"], "0");
    EXPECT_EQ(r["Venda_Id"], "49001");
    EXPECT_EQ(r["Informatizado"], "True");
    // A text longer than its field is cut to the field's width.
    EXPECT_EQ(r["Passageiro_Telefone"], "11 3333-0000 r.");
    // Cash and a credit card in 3 instalments, in the order the payment module lists the sale's lines
    // (it gives them no order of its own); the receipts and amount are the last line's.
    TSMPagamento pagamento;
    data::TClientDataSet formas;
    formas.SetData(pagamento.RetornarFormasDePagamento(49001).AsBytes());
    ASSERT_EQ(formas.RecordCount(), 2);
    // The data set stands on its first record after SetData, so this asks which plan comes first.
    // Plan 10 is the cash one.
    if (formas.FieldByName("PlanoPagto_Id").AsInteger() == 10) {
        EXPECT_EQ(r["TipoPagamento"], "Dinheiro | Cartão crédito 3x ");
        // FormaPagamento is cut at 25 characters. The full text "Dinheiro | Cartão crédito 3x "
        // has 29, and 8 + 3 + 14 = 25 ends exactly after "crédito". In the other order the card
        // part with its instalments takes 18 and the separator 3, which leaves 4 for "Dinh".
        // TipoPagamento is wide enough for both.
        EXPECT_EQ(r["FormaPagamento"], "Dinheiro | Cartão crédito");
        EXPECT_EQ(r["TEF1Via"], "VIA CLIENTE 49");
        EXPECT_EQ(r["TEF2Via"], "VIA LOJA 49");
        EXPECT_EQ(r["Acerto_Valor"], "131");
    } else {
        EXPECT_EQ(r["TipoPagamento"], "Cartão crédito 3x  | Dinheiro");
        EXPECT_EQ(r["FormaPagamento"], "Cartão crédito 3x  | Dinh");
        EXPECT_EQ(r["TEF1Via"], "NULL");
        EXPECT_EQ(r["Acerto_Valor"], "50");
    }
    EXPECT_EQ(r["Acerto_ValorPago"], "NULL");
    EXPECT_EQ(r["ICMS"], "12");
    // The rates and amounts agree on one base of 80: 12% of 80 is 9,6 and 3,65% of 80 is 2,92.
    // Numbers are texts with a decimal comma.
    EXPECT_EQ(r["ICMSVlr"], "9,6");
    EXPECT_EQ(r["Outros"], "3,65");
    EXPECT_EQ(r["OutrosVlr"], "2,92");
    EXPECT_EQ(r["TarifaReal"], "0,00");
    for (const char* vazio : {"Empresa_NomeUsual", "Cliente_Nome", "VendaItem_Id", "Layout", "Observer_COO"})
        EXPECT_EQ(r[vazio], "NULL") << vazio;
}

TEST_F(Carregadores, FiscalPrinterRecordOfAFreeTicketReadsNoPayment)
{
    // A free ticket gets a fixed text as its payment type, and the fields that would come from
    // payments or taxes stay NULL instead of 0.
    auto r = ECF("49", "ECF", "49005", 49002);
    EXPECT_EQ(r["TipoPagamento"], "GRATUITO - VENDA PROIBIDA");
    for (const char* vazio : {"FormaPagamento", "ICMS", "ICMSVlr", "Outros", "OutrosVlr", "TEF1Via", "TEF2Via",
                              "Acerto_Valor"})
        EXPECT_EQ(r[vazio], "NULL") << vazio;
}

TEST_F(Carregadores, FiscalPrinterRecordMatchesTheCompanyOnCodigoOrAMissingOne)
{
    // Codigo 00049, Empresa 00050: only the company code finds it.
    EXPECT_EQ(ECF("49", "ECF", "49007", 49002)["Id"], "49007");
    EXPECT_TRUE(ECF("50", "ECF", "49007", 49002).empty());
    // A ticket without Codigo is found whatever the company; cash then a plan without a name.
    auto r = ECF("77", "ECF", "49006", 49002);
    EXPECT_EQ(r["Id"], "49006");
    // The separator is written before the second plan even though that plan has no name, so the
    // text ends in " | ".
    EXPECT_EQ(r["TipoPagamento"], "Dinheiro | ");
    EXPECT_EQ(r["Acerto_Valor"], "20");
    EXPECT_EQ(r["TEF1Via"], "NULL");
}

TEST_F(Carregadores, TicketsOfAMixedSaleFromTheFourItemTables)
{
    const rtl::Variant pacote = vendas.CarregarPassagensDaVenda(49001);
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    EXPECT_EQ(cds.FieldCount(), 66);
    EXPECT_EQ(korvane::test::LinhasDoPacote(pacote.AsBytes()).size(), 4u);
    // In sale-item order: the BPe item, the fiscal-printer item, the printed form, the other agency's.
    std::vector<std::string> ordem;
    // The order is read by walking the packet, since PorChave would return the rows sorted by key
    // whatever order the loader gave them.
    for (cds.First(); !cds.Eof(); cds.Next())
        ordem.push_back(cds.FieldByName("VendaItem_Id").AsString() + ":" + cds.FieldByName("Id").AsString());
    EXPECT_EQ(ordem, (std::vector<std::string>{"49001:49001", "49002:49002", "49003:49003", "49004:49004"}));

    auto linhas = PorChave(pacote, "Id");
    // A reference into the map stays valid while later lookups such as linhas["49002"] run,
    // because std::map does not move its elements on insertion.
    auto& bpe = linhas["49001"];
    EXPECT_EQ(bpe["MotivoViagem"], "7");
    EXPECT_EQ(bpe["Sentido"], "Ida");
    EXPECT_EQ(bpe["Adicional"], "4");
    EXPECT_EQ(bpe["DescontoRecurso"], "2");
    EXPECT_EQ(bpe["DescontoEfetivo"], "3");
    EXPECT_EQ(bpe["DescontoLimite"], "0");
    EXPECT_NE(bpe["DescontoItem_Id"], "0");
    EXPECT_EQ(bpe["TipoBilhete_Descricao"], "Passagem de carga");
    EXPECT_EQ(bpe["Passageiro_Id"], "49004");
    EXPECT_EQ(bpe["CPF"], "555.666.777-88");
    EXPECT_NE(bpe["PassagemVendaCasada"], "0");
    EXPECT_EQ(bpe["Agencia_Emitente"], "4901 - Origem Carga");
    EXPECT_EQ(bpe["Cliente_Nome"], "Cliente Carga");
    EXPECT_EQ(bpe["Cliente_Documento"], "111.222.333-44");
    EXPECT_EQ(bpe["Agente_Nome"], "Vendedor Carga");
    EXPECT_EQ(bpe["Agente_Login"], "carga");
    EXPECT_EQ(bpe["RequisicaoDados"], "REQ-1");
    EXPECT_EQ(bpe["IsentarGeral"], "1");
    EXPECT_EQ(bpe["CupomDesconto_Id"], "49001");
    EXPECT_EQ(bpe["Viagem_Id"], "49001");
    EXPECT_EQ(bpe["IntermediacaoValor"], "2");
    EXPECT_EQ(bpe["SeguroViagem"], "0");
    // A card settlement among the sale's plan lines.
    for (auto& [id, linha] : linhas) EXPECT_EQ(linha["Cartao"], "1") << id;
    // Only the printed form is computerised; the tickets without a complement read passenger 0.
    EXPECT_EQ(linhas["49003"]["Informatizado"], "1");
    EXPECT_EQ(linhas["49002"]["Informatizado"], "0");
    EXPECT_EQ(linhas["49003"]["Sentido"], "Volta");
    EXPECT_EQ(linhas["49002"]["Passageiro_Id"], "0");
    // Two ways of showing an absent value stand side by side here: the exemption column passes the
    // NULL through, while the coupon id falls back to 0.
    EXPECT_EQ(linhas["49004"]["IsentarGeral"], "NULL");
    EXPECT_EQ(linhas["49004"]["CupomDesconto_Id"], "0");
    // A sale without items: no row.
    EXPECT_TRUE(korvane::test::LinhasDoPacote(vendas.CarregarPassagensDaVenda(49999).AsBytes()).empty());
}

TEST_F(Carregadores, PendingSaleGivesItsBPeTicketsInForceInThePricedSeatLayout)
{
    const rtl::Variant pacote = vendas.CarregarDadosVendaPendentePDV(49003);
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    // Fatal on purpose: with another field count the loop and the value checks below would only
    // bury the real cause under follow-up failures.
    ASSERT_EQ(cds.FieldCount(), 129);
    // Every field is the priced-seat packet's, of its type.
    for (int i = 0; i < cds.FieldCount(); ++i) {
        const auto& campo = cds.Fields(i);
        bool achado = false;
        // The comparison runs one way. A packet field must be in the reference list with the same
        // type, but a list entry that the packet lacks is not reported here; the fixed count of
        // 129 above guards against dropped fields.
        for (const auto& c : korvane::test::CamposPassagem())
            if (c.Nome == campo.FieldName()) {
                achado = true;
                EXPECT_EQ(campo.DataType(), c.Tipo) << c.Nome;
                // A size of 0 in the list means there is none to compare.
                if (c.Tamanho) EXPECT_EQ(campo.Size(), c.Tamanho) << c.Nome;
            }
        EXPECT_TRUE(achado) << campo.FieldName();
    }
    // Cancelled, without a complement and fiscal-printer tickets are left out.
    auto linhas = PorChave(pacote, "Bilhete_Numero");
    // The keys are ticket numbers without leading zeros, "49011", while the cancelled and linked
    // lists give the same kind of number as ten digits, "0000049012". The check is fatal because
    // the lookups below would otherwise create empty rows.
    ASSERT_EQ(linhas.size(), 2u);
    auto& um = linhas["49011"];
    EXPECT_EQ(um["Poltrona"], "21");
    EXPECT_EQ(um["Passageiro_Nome"], "Passageira Pessoa");
    EXPECT_EQ(um["Passageiro_RG"], "RG-49004");
    EXPECT_EQ(um["Passageiro_CPF"], "555.666.777-88");
    EXPECT_EQ(um["Passageiro_DataNascimento"], "03/02/1985");
    EXPECT_EQ(um["Passageiro_Celular"], "11 99999-0000");
    EXPECT_EQ(um["Passageiro_Email"], "passageira@carga.test");
    EXPECT_EQ(um["Passageiro_Genero"], "Feminino");
    // The amounts hold together: 113,00 on screen less the 10,00 of the coupon gives the 103,00 to
    // be saved and the net fare, while the real fare and the total stay at 113,00.
    EXPECT_EQ(um["TarifaTela"], "113,00");
    EXPECT_EQ(um["TarifaGravar"], "103,00");
    EXPECT_EQ(um["TarifaLiquida"], "103,00");
    EXPECT_EQ(um["TarifaReal"], "113,00");
    EXPECT_EQ(um["Total"], "113,00");
    EXPECT_EQ(um["Adicional"], "4,00");
    EXPECT_EQ(um["DescontoAutorizado"], "4,00");
    EXPECT_EQ(um["DescontoRecurso"], "0,00");
    EXPECT_EQ(um["DescontoCupomDesconto"], "10,00");
    EXPECT_EQ(um["CupomDesconto"], "CARGA10");
    EXPECT_EQ(um["DescontoCupomDescontoValor"], "11,00");
    EXPECT_EQ(um["Linha_Descricao"], "Linha de carga");
    EXPECT_EQ(um["Embarque_Nome"], "Origem Carga");
    EXPECT_EQ(um["Sentido"], "Ida");
    EXPECT_EQ(um["Marcacao_Sentido"], "Ida");
    EXPECT_EQ(um["DataHoraSaida"], "10/05/2027 08:00:00");
    EXPECT_EQ(um["Semaforo_Id"], "49003");
    // The link is held by the principal: 49011 names 49012 and carries the save flag, while the
    // linked ticket 49012 has the flag False further down.
    EXPECT_EQ(um["PassagemVinculada_Id"], "49012");
    EXPECT_EQ(um["PassagemVinculada_Gravar"], "True");
    EXPECT_EQ(um["MelhorIdade"], "True");
    EXPECT_EQ(um["VendaEmAberto"], "False");
    EXPECT_EQ(um["IdAmigo"], "4711");
    EXPECT_EQ(um["CortesiaAutorizacao_Id"], "49001");
    EXPECT_EQ(um["Fidelidade_Id"], "49001");
    EXPECT_EQ(um["Fidelidade_Descricao"], "Fidelidade carga");
    EXPECT_EQ(um["Fidelidade_ValorDesconto"], "5,00");
    EXPECT_EQ(um["ValorPagoSubstituicao"], "111,00");
    EXPECT_EQ(um["PodeSobrePorReserva"], "True");
    EXPECT_EQ(um["Registrada"], "False");
    EXPECT_EQ(um["Prefixo"], "");
    EXPECT_EQ(um["Ordem"], "NULL");
    EXPECT_EQ(um["PasseLivre_Id"], "NULL");
    EXPECT_EQ(um["Conexao_Id"], "0");
    auto& dois = linhas["49012"];
    EXPECT_EQ(dois["Poltrona"], "NULL");
    EXPECT_EQ(dois["VendaEmAberto"], "True");
    EXPECT_EQ(dois["Semaforo_Id"], "NULL");
    EXPECT_EQ(dois["Passageiro_Nome"], "Pendente Dois");
    // 30/12/1899 is day zero of the Delphi date type, so a birth date of 0 shows as this date and
    // not as "NULL".
    EXPECT_EQ(dois["Passageiro_DataNascimento"], "30/12/1899");
    EXPECT_EQ(dois["Sentido"], "Volta");
    EXPECT_EQ(dois["PassagemVinculada_Gravar"], "False");
    EXPECT_EQ(dois["MelhorIdade"], "False");
    EXPECT_EQ(dois["IdAmigo"], "NULL"); // "AMG-7" is no number
    EXPECT_EQ(dois["TarifaGravar"], "90,00");
    // A BPe ticket carries over what the principal of its type-10 link was paid; none: 0.
    EXPECT_EQ(dois["ValorPagoSubstituicao"], "0,00");
}

TEST_F(Carregadores, AmountsPerPassengerOfAPartialPayment)
{
    // One passenger person: 100 + 2.50 + 3 + 1 + 4.50 + 2 (intermediation) = 113.
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarPassagensVendaPorCliente(49001, rtl::Currency()).AsBytes()),
              (std::vector<std::string>{"49004|Passageira Pessoa|555.666.777-88|113,0000|113,0000|0,000000000000|113,000000000000|56,5000000000000"}));
    // With 50 already paid, the single passenger takes the whole of it: 113 - 50 = 63, and the
    // available amount is half of that, 31,5, just as 56,5 is half of 113 when nothing is paid.
    // The texts carry the scale of the database columns, 12 decimals here and 13 after the
    // halving, so a rewritten expression in the query can change them without changing the value.
    auto parcial = PorChave(vendas.CarregarPassagensVendaPorCliente(49001, rtl::Currency(50)), "Pessoa_Id");
    EXPECT_EQ(parcial["49004"]["ValorAbatido"], "50,000000000000");
    EXPECT_EQ(parcial["49004"]["Total"], "63,000000000000");
    EXPECT_EQ(parcial["49004"]["TotalDisponivel"], "31,5000000000000");
    // Tickets adding up to 0: the divided columns are NULL.
    auto zero = PorChave(vendas.CarregarPassagensVendaPorCliente(49004, rtl::Currency(10)), "Pessoa_Id");
    ASSERT_EQ(zero.size(), 1u);
    // MySQL yields NULL for a division by 0, and a NULL operand makes the following subtraction
    // and halving NULL too. TotalGeral involves no division and stays 0.
    for (const char* nulo : {"ValorAbatido", "Total", "TotalDisponivel"}) EXPECT_EQ(zero["49004"][nulo], "NULL") << nulo;
    EXPECT_EQ(zero["49004"]["TotalGeral"], "0,0000");
}

TEST_F(Carregadores, RoutineListsCancelledAndLinkedTickets)
{
    auto passagens = PorChave(vendas.CarregarPassagens(49001), "Id");
    EXPECT_EQ(passagens.size(), 4u);
    EXPECT_EQ(passagens["49001"]["TipoBilh"], "W9");
    EXPECT_NE(passagens["49001"]["PassagemVendaCasada"], "0");
    EXPECT_EQ(passagens["49002"]["PassagemVendaCasada"], "0");
    EXPECT_EQ(passagens["49003"]["CodOrig"], "4901");
    // Cancellable: the BPe and fiscal-printer tickets in force of the open sale.
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarPassagensCancelamento(49003).AsBytes()).size(), 4u);
    // Ticket 49013 belongs to the same sale but is cancelled, so it shows up here and is left out
    // of the pending-sale packet. Company, model, series and number come back padded to 5, 10, 5
    // and 10 characters.
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarPassagensCanceladas(49003).AsBytes()),
              (std::vector<std::string>{"49013|00049|   BPE4901|    1|0000049013|CHAVE-49013|PROT-49013"}));
    // Takes the id of the principal and returns the ticket linked to it, with the link type, 2, as
    // the last column.
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarPassagem50(49011).AsBytes()),
              (std::vector<std::string>{"49012|00049|   BPE4901|    1|0000049012|Pendente Dois|DOC-12|2"}));
}

TEST_F(Carregadores, RoutineListFailureCarriesItsPrefix)
{
    // The real routine is put back before the first check. Mensagem turns the exception into text,
    // so the restoring line runs even though the loader fails, and later tests find the routine
    // working.
    korvane::test::SubstituirPorFalha("Proc_ConsVendaItem1");
    const std::string msg = Mensagem([&] { vendas.CarregarPassagens(49001); });
    korvane::test::RecarregarRotina("Proc_ConsVendaItem1");
    // rfind with start position 0 can only match at the beginning, so this is a "starts with"
    // test; the database's own text must follow the prefix.
    EXPECT_EQ(msg.rfind("1164 CarregarPassagens - ", 0), 0u) << msg;
    EXPECT_NE(msg.find("rotina indisponível"), std::string::npos) << msg;
}

// A passenger object of the identity of a BPe ticket of company 00049.
template <class T> std::shared_ptr<T> DoBilhete(const std::string& bilhete)
{
    // One template serves both passenger types because they share these four identity fields. The
    // model goes in without padding, but the number is passed as given, so callers supply the
    // ten-digit form.
    auto o = std::make_shared<T>();
    o->Codigo = "00049";
    o->Modelo = "BPE4901";
    o->Serie = "1";
    o->Bilhete = bilhete;
    return o;
}

TEST_F(Carregadores, PassengerDataAndItsRefusals)
{
    auto p = DoBilhete<TMSGPA50>("0000049001");
    // The web check is on, and it passes because 49001 has no voucher rows yet. The same object is
    // used again below once they exist.
    vendas.CarregarDadosPassageiro(p, true);
    EXPECT_EQ(p->Id, 49001);
    EXPECT_EQ(p->NomePass, "Passageira Bilhete");
    EXPECT_EQ(p->TipoBilh, "W9");

    auto d = DoBilhete<TDadosPassageiro>("0000049011");
    vendas.CarregarDadosPassageiroPassagem(d, false);
    EXPECT_EQ(d->Passageiro_Id, 49004);
    EXPECT_EQ(d->Passageiro_Documento, "DOC-11");
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", d->Passageiro_DataNascimento), "03/02/1985");

    d->Bilhete = "49011"; // the number as given: not padded
    // "0000049011" was found just above and "49011" is refused, so this loader needs the stored
    // form. The fiscal-printer and confirmation loaders do accept the short number.
    EXPECT_EQ(Mensagem([&] { vendas.CarregarDadosPassageiroPassagem(d, false); }), "Dados do passageiro não encontrado...");

    // The ticket of an internet voucher, only when the check is asked for.
    ExecRaw("DELETE FROM ALP WHERE Id = 49001; DELETE FROM ALPPassagem WHERE Id = 49001;"
            " DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id = 49001;"
            " INSERT INTO ALP (Id, Tipo) VALUES (49001, 'INTERNET');"
            " INSERT INTO ALPPassagem (Id, ALP_Id) VALUES (49001, 49001);"
            " INSERT INTO ALPPassagemEmitida (ALPPassagemItinerario_Id, MSGPA50_Id, ALPPassagem_Id) VALUES (1, 49001, 49001)");
    EXPECT_EQ(Mensagem([&] { vendas.CarregarDadosPassageiro(p, true); }),
              "Não é possível alterar os dados do passageiro\rpois se trata de uma passagem web.");
    // The same ticket with the voucher rows still in place: without the check the call goes
    // through, and "(sem erro)" is what Mensagem returns when nothing was thrown.
    EXPECT_EQ(Mensagem([&] { vendas.CarregarDadosPassageiro(p, false); }), "(sem erro)");
    // Taken out again so that 49001 is not a web ticket for whatever runs next. The same deletes
    // also precede the inserts, so rows left by an interrupted run do not collide with them.
    ExecRaw("DELETE FROM ALP WHERE Id = 49001; DELETE FROM ALPPassagem WHERE Id = 49001;"
            " DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id = 49001");
}

TEST_F(Carregadores, TerminalIsRegisteredOnceAndAnUnknownAgencyNever)
{
    const std::string contar = "SELECT COUNT(*) FROM Seccionamentopdv WHERE Terminal = 'T-CARGA'";
    auto primeira = korvane::test::LinhasDoPacote(vendas.CarregarProdutoImpressora("4901", "T-CARGA").AsBytes());
    ASSERT_EQ(primeira.size(), 1u);
    EXPECT_EQ(primeira[0].rfind("49001|4901|Origem Carga|", 0), 0u) << primeira[0];
    // The second call must find the registration made by the first and return an identical row,
    // not add another; the count below confirms it in the table.
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarProdutoImpressora("4901", "T-CARGA").AsBytes()), primeira);
    EXPECT_EQ(ScalarRaw(contar), "1");
    // An agency code that names no agency: nothing registered, the empty packet.
    EXPECT_TRUE(korvane::test::LinhasDoPacote(vendas.CarregarProdutoImpressora("9949", "T-CARGA").AsBytes()).empty());
    EXPECT_EQ(ScalarRaw(contar), "1");

    // The printer products of the terminal, by printer.
    const std::string pdv = ScalarRaw("SELECT Id FROM Seccionamentopdv WHERE Terminal = 'T-CARGA'");
    // The terminal's id is read back from the table because the registration created it. Inserting
    // 'Z-Térmica' under the lower id makes the order by printer visible: 49002 has to come first.
    // Its NULL product also shows that a printer without a product is still listed, with the six
    // product columns empty.
    ExecRaw("INSERT INTO ProdutoImpressora (Id, SeccionamentoPDV_Id, Produto_Id, Impressora) VALUES"
            " (49001, " + pdv + ", 49001, 'Z-Térmica'), (49002, " + pdv + ", NULL, 'A-Matricial')");
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarDadosProdutoImpressora(std::stoi(pdv)).AsBytes()),
              (std::vector<std::string>{"49002|" + pdv + "|||||||A-Matricial",
                                        "49001|" + pdv + "|49001|P49|Bilhete de carga|49|BPR|A|Z-Térmica"}));
}

TEST_F(Carregadores, FirstRegistrationsOfOneTerminalAtOnceLeaveOneRow)
{
    // Each round uses a new terminal name, because the sessions can only compete while the
    // terminal has no row yet.
    for (int rodada = 0; rodada < 3; ++rodada) {
        const std::string terminal = "T-JUNTO-" + std::to_string(rodada);
        auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(8, "terminal", [&](TSMVendas& v, int) {
            auto linhas = korvane::test::LinhasDoPacote(v.CarregarProdutoImpressora("4902", terminal).AsBytes());
            // A wrong row count is thrown so that it comes back as that session's text in
            // respostas and fails the comparison with "(sem erro)" below. The callback works on
            // the module it is handed, not on the fixture's.
            if (linhas.size() != 1) throw std::runtime_error("linhas: " + std::to_string(linhas.size()));
        });
        for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
        // Every session may see exactly one row and the table could still hold duplicates, so the
        // table is counted as well.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Seccionamentopdv WHERE Terminal = '" + terminal + "'"), "1");
    }
}

TEST_F(Carregadores, TicketForAConfirmationByCodigoOrEmpresaWithoutItsExcessBaggage)
{
    // Gives the ticket a value that is not 0. The 0 expected for ExcBag below then proves that the
    // loader leaves the column out, and not that the row had nothing in it.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET ExcBag = 9 WHERE Id = 49001");
    db::Connection* gravacao = KorvaneServidor->ConexaoMysqlGravacao();
    auto p = vendas.CarregarPassagemConfirmacao("00049", "BPE4901", "1", "49001", gravacao);
    EXPECT_EQ(p->Id, 49001);
    EXPECT_EQ(p->Modelo, "   BPE4901");
    EXPECT_EQ(p->ExcBag, rtl::Currency());
    EXPECT_EQ(p->MotViag, 7);
    EXPECT_EQ(p->Pessoa_Id, 49004);
    EXPECT_EQ(p->IntermediacaoValor, rtl::Currency(2));
    EXPECT_EQ(p->PassagemVinculada_Id, 49011);
    EXPECT_EQ(p->OpConfir, "S4901");
    // Times are fractions of a day, so 08:00 is 8 / 24, about 0,3333; hence the floating-point
    // comparison.
    EXPECT_DOUBLE_EQ(p->HorInic.Value, 8.0 / 24);
    // The company matches Codigo or Empresa; without a complement or link the columns read 0.
    EXPECT_EQ(vendas.CarregarPassagemConfirmacao("00050", "ECF", "1", "49007", gravacao)->Id, 49007);
    // The same ticket as just above, now by its Codigo. The fiscal-printer loader differs: it
    // refuses company 50 for 49007, since it looks at Empresa in no case where Codigo is set.
    auto outra = vendas.CarregarPassagemConfirmacao("00049", "ECF", "1", "49007", gravacao);
    EXPECT_EQ(outra->Id, 49007);
    EXPECT_EQ(outra->Pessoa_Id, 0);
    EXPECT_EQ(outra->PassagemVinculada_Id, 0);
    EXPECT_EQ(outra->MotViag, 0);
    // An unknown identity: Id 0 and empty fields.
    auto nenhuma = vendas.CarregarPassagemConfirmacao("00049", "ECF", "1", "99999", gravacao);
    // An unknown ticket raises no error, so a caller can tell it only by Id 0. That is why a
    // failed read has to throw: returned as Id 0 it would look like a ticket that does not exist
    // yet.
    EXPECT_EQ(nenhuma->Id, 0);
    EXPECT_EQ(nenhuma->NomePass, "");
}

TEST_F(Carregadores, TicketForAConfirmationThatCannotBeReadIsAFailureNotANewTicket)
{
    db::Connection* gravacao = KorvaneServidor->ConexaoMysqlGravacao();
    // With the complement table renamed the query itself fails. The name is restored before the
    // check, and Mensagem has caught the exception by then, so the table is back whatever the
    // outcome.
    ExecRaw("RENAME TABLE MyOrb.MSGPA50Complemento TO MyOrb.MSGPA50Complemento_Fora");
    const std::string msg = Mensagem([&] { vendas.CarregarPassagemConfirmacao("00049", "BPE4901", "1", "49001", gravacao); });
    ExecRaw("RENAME TABLE MyOrb.MSGPA50Complemento_Fora TO MyOrb.MSGPA50Complemento");
    EXPECT_NE(msg.find("doesn't exist"), std::string::npos) << msg;
}

TEST_F(Carregadores, BoardingOfALinkedTicketIsItsPrincipalsAndBaggageByItsLabel)
{
    ExecRaw("DELETE FROM Embarque WHERE Id = 49001; DELETE FROM EmbarqueItem WHERE Id = 49001;"
            " DELETE FROM EmbarqueItemBagagem WHERE Id = 49001;"
            " INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, UsuarioAbertura_Id, DataHoraAbertura, UsuarioFechamento_Id,"
            "  DataHoraFechamento) VALUES (49001, 49001, 49001, 49001, '2027-05-10 07:00:00', NULL, NULL);"
            " INSERT INTO EmbarqueItem (Id, Embarque_Id, MSGPA50_Id, DataHoraEmbarque) VALUES"
            "  (49001, 49001, 49011, '2027-05-10 07:40:00');"
            " INSERT INTO EmbarqueItemBagagem (Id, EmbarqueItem_Id, Empresa, Modelo, Serie, Numero) VALUES"
            "  (49001, 49001, '00049', 'ETQ', 'B', 77)");
    // The two empty columns at the end are the closing user and closing time, which are NULL
    // because the boarding is still open.
    const std::vector<std::string> principal{
        "10/05/2027 07:40:00|4901 - Origem Carga|49001 - Usuária Carga|10/05/2027 07:00:00||"};
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarEmbarquePorPassagem(49011).AsBytes()), principal);
    // 49012 is the linked ticket of 49011 (type 2) and has no boarding record of its own.
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarEmbarquePorPassagem(49012).AsBytes()), principal);
    // 49002 has no boarding item and no principal to take one from, so there is no row.
    EXPECT_TRUE(korvane::test::LinhasDoPacote(vendas.CarregarEmbarquePorPassagem(49002).AsBytes()).empty());
    // The label is found by company, model, series and number, the number given as text and stored
    // as 77. The row shows the boarding without the time of the item, then the identity of the
    // ticket that the baggage belongs to, 49011.
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarDadosBagagem("00049", "ETQ", "B", "77").AsBytes()),
              (std::vector<std::string>{
                  "4901 - Origem Carga|49001 - Usuária Carga|10/05/2027 07:00:00|||00049|   BPE4901|    1|0000049011"}));
    EXPECT_TRUE(korvane::test::LinhasDoPacote(vendas.CarregarDadosBagagem("00049", "ETQ", "B", "78").AsBytes()).empty());
    ExecRaw("DELETE FROM Embarque WHERE Id = 49001; DELETE FROM EmbarqueItem WHERE Id = 49001;"
            " DELETE FROM EmbarqueItemBagagem WHERE Id = 49001");
}

TEST_F(Carregadores, AgencyWithTheCompanysCentralisingCNPJOfItsState)
{
    // Builds the whole chain the loader follows: agency 49001 gets person 49010 with an address
    // and a CNPJ, and the centralising row ties that CNPJ to company 49001 and state 49001.
    // Company and state must both match for the CNPJ to appear.
    ExecRaw("UPDATE Seccionamento SET Pessoa_Id = 49010 WHERE Id = 49001;"
            " DELETE FROM PessoaEndereco WHERE Pessoa_Id = 49010; DELETE FROM cnpjcentralizador WHERE PessoaEmpresa_Id = 49001;"
            " INSERT INTO PessoaEndereco (Pessoa_Id, Logradouro, Numero, Bairro) VALUES (49010, 'Rua da Carga', 49, 'Centro');"
            " INSERT INTO PessoaJuridica (Id, Pessoa_Id, CNPJ) VALUES (49010, 49010, '49.049.049/0001-49');"
            " INSERT INTO cnpjcentralizador (PessoaEmpresa_Id, PessoaJuridica_Id, UF_Id) VALUES (49001, 49010, 49001)");
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarDadosCNPJCentralizadorAgencia("49", "4901").AsBytes()),
              (std::vector<std::string>{
                  "4901 - Origem Carga|Rua da Carga, 49, Centro|Cidade A - YA|49.049.049/0001-49|Empresa Carga|"}));
    // Another state, or another company: the agency alone.
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarDadosCNPJCentralizadorAgencia("49", "4902").AsBytes()),
              (std::vector<std::string>{"4902 - Destino Carga||Cidade B - YB|||"}));
    // For company 77 the agency, its address and its city are unchanged, and the CNPJ and company
    // columns are empty: a missing centralising row does not drop the agency.
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarDadosCNPJCentralizadorAgencia("77", "4901").AsBytes()),
              (std::vector<std::string>{"4901 - Origem Carga|Rua da Carga, 49, Centro|Cidade A - YA|||"}));
    ExecRaw("DELETE FROM PessoaEndereco WHERE Pessoa_Id = 49010; DELETE FROM cnpjcentralizador WHERE PessoaEmpresa_Id = 49001");
}
