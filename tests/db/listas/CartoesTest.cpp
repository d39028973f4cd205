// The settlement lists of card, PIX, payment-link, POS and cheque payments, from both payment models,
// on the test database.
#include "tests/db/listas/ListasFixture.h"

using namespace listastest;

namespace {

// Agency 90001 on the 10th.
// Sale 90301 (Ana): a credit payment of two items (the first one counts), two debit payments alike in
// every listed column, a PIX payment, a link payment approved twice, a payment of 0.00, a cancelled
// credit payment, a cancelled link payment and a PIX payment cancelled twice.
// Sale 90302 (Beto), legacy records with two plans: a credit TEF sale, a TEF sale of 0.00, a TEF
// cancellation of 0.00 and a "CARDSE" PIX settlement; POS cards and cheques on its plans.
// Voucher 90301 (Ana): a credit TEF sale, a POS card and a cheque without bank.
// Sale 90303 is cancelled, 90304 belongs to the other agency, 90305 is a collector sale, 90306 has
// no seller.
const char* const kCartoes = R"SQL(
DELETE FROM Venda WHERE Id BETWEEN 90000 AND 90999; DELETE FROM VendaCancelamento WHERE Venda_Id BETWEEN 90000 AND 90999;
DELETE FROM VendaPagamento WHERE Id BETWEEN 90000 AND 90999 OR Venda_Id BETWEEN 90000 AND 90999;
DELETE FROM VendaPagamentoItem WHERE Id BETWEEN 90000 AND 90999;
DELETE FROM VendaPagamentoSituacao WHERE VendaPagamento_Id BETWEEN 90000 AND 90999;
DELETE FROM PlanoAcerto WHERE Id BETWEEN 90000 AND 90999; DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 90000 AND 90999;
DELETE FROM ALPPlanoAcerto WHERE ALP_Id BETWEEN 90000 AND 90999; DELETE FROM ALP WHERE Id BETWEEN 90000 AND 90999;
DELETE FROM AcertoTEF WHERE Id BETWEEN 90000 AND 90999; DELETE FROM AcertoTEFPIX WHERE AcertoTEF_Id BETWEEN 90000 AND 90999;
DELETE FROM CartaoPOS WHERE Id BETWEEN 90000 AND 90999; DELETE FROM CartaoPOSCancelado WHERE CartaoPOS_Id BETWEEN 90000 AND 90999;
DELETE FROM VendaCartaoPOS WHERE Venda_Id BETWEEN 90000 AND 90999; DELETE FROM ALPCartaoPOS WHERE ALP_Id BETWEEN 90000 AND 90999;
DELETE FROM Cheque WHERE Id BETWEEN 90000 AND 90999; DELETE FROM ChequeCancelado WHERE Cheque_Id BETWEEN 90000 AND 90999;
DELETE FROM VendaCheque WHERE Venda_Id BETWEEN 90000 AND 90999; DELETE FROM ALPCheque WHERE ALP_Id BETWEEN 90000 AND 90999;
DELETE FROM Banco WHERE Id BETWEEN 90000 AND 90999 OR Codigo = '901';
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Sistema, Pessoa_Id_Vendedor, DataRegistro) VALUES
 (90301, 90001, 'Venda', 1, 'ZGV', 90001, '2026-03-10'), (90302, 90001, 'Venda', 1, 'ZGV', 90002, '2026-03-10'),
 (90303, 90001, 'Venda', 1, 'ZGV', 90001, '2026-03-10'), (90304, 90002, 'Venda', 1, 'ZGV', 90001, '2026-03-10'),
 (90305, 90001, 'Cobrador', 1, 'ZGV', 90001, '2026-03-10'), (90306, 90001, 'Venda', 1, 'ZGV', NULL, '2026-03-10');
INSERT INTO VendaCancelamento (Venda_Id) VALUES (90303);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id, DataHoraRegistro) VALUES
 (90301, 90301, 'Cartão de crédito', 100.00, 90011, '2026-03-10 10:00:00'),
 (90302, 90301, 'Cartão de débito', 30.00, 90011, '2026-03-10 10:01:00'),
 (90303, 90301, 'Cartão de débito', 30.00, 90011, '2026-03-10 10:02:00'),
 (90304, 90301, 'Pix', 20.00, 90011, '2026-03-10 10:03:00'),
 (90305, 90301, 'Pagamento por link', 45.00, 90011, '2026-03-10 10:04:00'),
 (90306, 90301, 'Cartão de crédito', 0.00, 90011, '2026-03-10 10:05:00'),
 (90307, 90301, 'Cartão de crédito', 60.00, 90011, '2026-03-10 10:06:00'),
 (90308, 90301, 'Pagamento por link', 15.00, 90011, '2026-03-10 10:07:00'),
 (90309, 90301, 'Pix', 12.00, 90011, '2026-03-10 10:08:00'),
 (90310, 90303, 'Cartão de crédito', 99.00, 90011, '2026-03-10 10:09:00'),
 (90311, 90304, 'Cartão de crédito', 98.00, 90011, '2026-03-10 10:10:00'),
 (90312, 90305, 'Cartão de débito', 33.00, 90011, '2026-03-10 10:11:00'),
 (90313, 90306, 'Cartão de crédito', 97.00, 90011, '2026-03-10 10:12:00');
INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, QtdParcela, AutorizacaoCodigo, ComprovanteNSU) VALUES
 (90301, 90301, 'Crédito', 3, 'A1', 'N1'), (90302, 90301, 'Crédito', 1, 'A2', 'N2'),
 (90303, 90302, 'Débito', 1, 'D1', 'ND'), (90304, 90303, 'Débito', 1, 'D1', 'ND'),
 (90305, 90304, 'Pix', 1, 'P4', 'N4'), (90306, 90305, 'Link', 1, 'K5', 'N5'), (90307, 90306, 'Crédito', 1, 'Z6', 'N6'),
 (90308, 90307, 'Crédito', 1, 'C7', 'N7'), (90309, 90308, 'Link', 1, 'K8', 'N8'), (90310, 90309, 'Pix', 1, 'P9', 'N9'),
 (90311, 90310, 'Crédito', 1, 'X0', 'X0'), (90312, 90311, 'Crédito', 1, 'X1', 'X1'), (90313, 90312, 'Débito', 1, 'C5', 'NC'),
 (90314, 90313, 'Crédito', 1, 'X3', 'X3');
INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao) VALUES
 (90301, 'Confirmado'), (90302, 'Confirmado'), (90303, 'Aprovado'), (90304, 'Confirmado'), (90305, 'Confirmado'),
 (90305, 'Aprovado'), (90306, 'Confirmado'), (90307, 'Cancelado'), (90308, 'Cancelado'), (90309, 'Cancelado'),
 (90309, 'Cancelado'), (90310, 'Confirmado'), (90311, 'Confirmado'), (90312, 'Confirmado'), (90313, 'Confirmado');
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, PessoaEmpresa_Id) VALUES
 (90301, 14, 80.00, 90012), (90302, 10, 20.00, 90012), (90303, 14, 70.00, 90011);
INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (90302, 90301), (90302, 90302);
INSERT INTO ALP (Id, Numero, Tipo, Confirmada, DataRegistro, DataOperacao, Seccionamento_Id_AgenciaEmitente,
  Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaDestino) VALUES
 (90301, 5501, 'Agência', 1, '2026-03-10', '2026-03-10', 90001, 90001, 90002);
INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (90301, 90303);
INSERT INTO AcertoTEF (Id, Venda_Id, ALP_Id, Valor, TipoTransacao, TipoCartao, Descricao, CodigoAutorizacao, QtdParcela)
 VALUES (90301, 90302, NULL, 80.00, 'VENDA', 1, 'REDECARD', 'L1', 2), (90302, 90302, NULL, 0.00, 'VENDA', 1, 'REDECARD', 'L2', 1),
 (90303, 90302, NULL, 0.00, 'CANCELAMENTO', 0, 'REDECARD', 'L3', 1), (90304, 90302, NULL, 25.00, 'VENDA', 0, 'CARDSE', 'L4', 1),
 (90305, NULL, 90301, 70.00, 'VENDA', 1, 'VISA', 'V1', 1);
INSERT INTO AcertoTEFPIX (AcertoTEF_Id, CodigoAutorizacao) VALUES (90304, 'PIXAUTH');
INSERT INTO CartaoPOS (Id, Valor, NumeroAutorizacao, NumeroDocumento, Tipo) VALUES
 (90301, 20.00, 'POS1', 'DOC1', 0), (90302, 80.00, 'POS2', 'DOC2', 1), (90303, 70.00, 'POS3', 'DOC3', 1);
INSERT INTO CartaoPOSCancelado (CartaoPOS_Id) VALUES (90302);
INSERT INTO VendaCartaoPOS (CartaoPOS_Id, PlanoAcerto_Id, Venda_Id) VALUES (90301, 90302, 90302), (90302, 90301, 90302);
INSERT INTO ALPCartaoPOS (CartaoPOS_Id, PlanoAcerto_Id, ALP_Id) VALUES (90303, 90303, 90301);
INSERT INTO Banco (Id, Codigo, Nome) VALUES (90001, '901', 'Banco Um');
INSERT INTO Cheque (Id, Valor, NumeroCheque, Banco_Id) VALUES (90301, 20.00, '000123', 90001), (90302, 70.00, '000456', NULL),
 (90303, 80.00, '000789', 90001);
INSERT INTO ChequeCancelado (Cheque_Id) VALUES (90303);
INSERT INTO VendaCheque (Cheque_Id, PlanoAcerto_Id, Venda_Id) VALUES (90301, 90302, 90302), (90303, 90301, 90302);
INSERT INTO ALPCheque (Cheque_Id, PlanoAcerto_Id, ALP_Id) VALUES (90302, 90303, 90301);
)SQL";

// The columns compared for each row, joined by "|" in this order. An empty place stands for a
// blank value: "90301||100|A1|3|..." is a sale row without a voucher id. DataHoraRegistro is left
// out and checked on its own.
const V kColunas = {"Venda_Id", "ALP_Id", "Valor", "CodigoAutorizacao", "QtdParcela", "Descricao", "Tipo"};

// One call of the TEF list: the agent and company filters, the period and the rows expected back.
struct Caso {
    const char* nome;
    const char* agente;
    const char* empresa;
    // Day numbers handed to Dia; the rows of the script are registered on day 10.
    int inicio, fim;
    V linhas;
};

class CartoesDb : public ListasDb {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the script refers to agencies, sellers and companies
        // by id without inserting them.
        ListasDb::SetUp();
        ExecRaw(kCartoes);
    }
};

} // namespace

// Some rows are in the script only to stay out of these lists: the 99.00 of the cancelled sale,
// the 98.00 of the other agency and the 97.00 of the sale without a seller, which is missing even
// when no agent is asked for. The payment of 0.00 and the cancelled ones are left out too.
TEST_F(CartoesDb, TefDosDoisModelosParaVendasEVouchers)
{
    // Payment 90301 has two items, A1 in 3 instalments and A2 in 1. One row is expected, with the
    // payment's full 100 and the data of item A1; a plain join would list the 100 twice.
    const std::string credito = "90301||100|A1|3|Cartão de crédito|Crédito";
    // Payments 90302 and 90303 agree in every listed column and fold into one row. Its value stays
    // 30, not 60, and its time is the earlier one, 10:01. Their situations differ, Confirmado and
    // Aprovado, and both count.
    const std::string debito = "90301||30|D1|1|Cartão de débito|Débito";
    const std::string cobrador = "90305||33|C5|1|Cartão de débito|Débito";
    // TipoCartao 1 reads as Crédito. The sale has two plans but its 80 appears once. Its other TEF
    // records stay out: L2 and L3 are 0.00, and L4 is the CARDSE settlement that the PIX list
    // shows.
    const std::string legado = "90302||80|L1|2|REDECARD|Crédito";
    // A voucher row fills ALP_Id and leaves Venda_Id blank, the reverse of a sale row.
    const std::string voucher = "|90301|70|V1|1|VISA|Crédito";
    // Filtering by A901 drops only the legacy row, since sale 90302 has seller 90002. Company 902
    // keeps only that row, because its plans belong to company 90012 and the other rows to 90011.
    // A period that ends before it starts gives no rows and raises no error.
    const Caso casos[] = {
        {"every agent and company", "", "", 10, 10, {credito, debito, cobrador, legado, voucher}},
        {"blank codes are no filter", "  ", " ", 10, 10, {credito, debito, cobrador, legado, voucher}},
        {"the seller of the sale or emitter of the voucher", "A901", "", 10, 10, {credito, debito, cobrador, voucher}},
        {"the payment's or the plan's company", "", "902", 10, 10, {legado}},
        {"reversed period", "", "", 11, 10, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const rtl::Variant pacote = agencia.ListarCartoesTEFAgente("9001", c.agente, c.empresa, Dia(c.inicio), Dia(c.fim));
        // Both sides go through Ordenadas, so the order in which the database returns rows is not
        // part of the expectation.
        EXPECT_EQ(Ordenadas(Campos(pacote, kColunas)), Ordenadas(c.linhas));
    }
    const rtl::Variant pacote = agencia.ListarCartoesTEFAgente("9001", "", "", Dia(10), Dia(10));
    V nomes = kColunas;
    nomes.push_back("DataHoraRegistro");
    // Compared without Ordenadas: the order of the columns counts, with DataHoraRegistro last.
    EXPECT_EQ(Nomes(pacote), nomes);
    // Sales and vouchers share the id columns, so both are text.
    data::TClientDataSet cds;
    // The packet is opened in a dataset because the field types are checked here, which the joined
    // row texts cannot show.
    cds.SetData(pacote.AsBytes());
    for (const char* campo : {"Venda_Id", "ALP_Id"})
        EXPECT_TRUE(cds.FieldByName(campo).DataType() == data::ftString ||
                    cds.FieldByName(campo).DataType() == data::ftWideString)
            << campo;
    // The legacy rows carry no registration time; a group of sale payments the earliest of its own.
    EXPECT_EQ(Ordenadas(Campos(pacote, {"Venda_Id", "DataHoraRegistro"})),
              (V{"90301|10/03/2026 10:00:00", "90301|10/03/2026 10:01:00", "90302|", "90305|10/03/2026 10:11:00", "|"}));

    // The collector list takes no company. It keeps the collector's sale and the voucher, and
    // leaves out the rows of ordinary sales.
    EXPECT_EQ(Ordenadas(Campos(agencia.ListarCartoesTEFCobrador("9001", "", Dia(10), Dia(10)), kColunas)),
              Ordenadas({cobrador, voucher}));
}

TEST_F(CartoesDb, CancelamentosPixELink)
{
    struct Lista {
        const char* nome;
        // The four methods share this signature, so one loop can call each of them through a
        // member pointer.
        rtl::Variant (TSMAgencia::*metodo)(const std::string&, const std::string&, const std::string&, rtl::TDateTime,
                                           rtl::TDateTime);
        // Expected rows in the order of kColunas. A sale row has a blank ALP_Id in the first two
        // lists and 0 in the PIX cancellation and link lists, so the two forms are not
        // interchangeable here.
        V linhas;
    } listas[] = {
        {"card cancellations, links included, 0.00 kept", &TSMAgencia::ListarCartoesTEFAgenteCancelamento,
         {"90301||60|C7|1|Cartão de crédito|Crédito", "90301||15|K8|1|Pagamento por link|Link",
          "90302||0|L3|1|REDECARD|Débito"}},
        {"PIX: a CARDSE settlement shows as PIX with its PIX authorization", &TSMAgencia::ListarPIXTEFAgente,
         {"90301||20|P4|1|Pix|Pix", "90302||25|PIXAUTH|1|PIX|Débito"}},
        {"PIX cancellations, once per cancellation", &TSMAgencia::ListarPIXTEFAgenteCancelamento,
         {"90301|0|12|P9|1|Pix|Pix", "90301|0|12|P9|1|Pix|Pix"}},
        {"link payments, once per good situation", &TSMAgencia::ListarCartoesPagamentoPorLink,
         {"90301|0|45|K5|1|Pagamento por link|Link", "90301|0|45|K5|1|Pagamento por link|Link"}},
    };
    // Repeated rows are expected on purpose: PIX payment 90309 has two Cancelado situations and
    // gives two rows of 12, and link payment 90305 is both Confirmado and Aprovado and gives two
    // rows of 45. The CARDSE record keeps its 25 and its Débito, while its code L4 gives way to
    // PIXAUTH.
    for (const auto& l : listas) {
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(Ordenadas(Campos((agencia.*l.metodo)("9001", "", "", Dia(10), Dia(10)), kColunas)), Ordenadas(l.linhas));
        // The filters must hold together. Each list has rows of only sales 90301 and 90302: the
        // first has company 90011 but seller 90001, the second seller 90002 but company 90012. No
        // row meets both, whereas joining the filters with OR would bring rows back.
        EXPECT_EQ(Campos((agencia.*l.metodo)("9001", "A902", "901", Dia(10), Dia(10)), kColunas), V{});
    }
}

TEST_F(CartoesDb, PosECheques)
{
    // Linhas joins all the columns of a row, so an added column would change these texts. Card
    // POS2 of 80.00 is absent because it has a CartaoPOSCancelado row.
    EXPECT_EQ(Ordenadas(Linhas(agencia.ListarCartoesPOSAgente("9001", "", "", Dia(10), Dia(10)))),
              Ordenadas({"Venda|20|POS1|DOC1|Débito", "ALP|70|POS3|DOC3|Crédito"}));
    EXPECT_EQ(Nomes(agencia.ListarCartoesPOSAgente("9001", "", "", Dia(10), Dia(10))),
              (V{"Processo", "Valor", "NumeroAutorizacao", "NumeroDocumento", "Tipo"}));
    // Only the voucher is left, as the POS sale belongs to seller 90002. With a single row there
    // is no order to even out.
    EXPECT_EQ(Linhas(agencia.ListarCartoesPOSAgente("9001", "A901", "", Dia(10), Dia(10))),
              V{"ALP|70|POS3|DOC3|Crédito"});
    // A cheque without a bank keeps its row and ends in an empty bank text, without the " - "
    // separator. Cheque 000789 is cancelled and does not appear.
    EXPECT_EQ(Ordenadas(Linhas(agencia.ListarChequesAgente("9001", "", "", Dia(10), Dia(10)))),
              Ordenadas({"Venda|20|000123|901 - Banco Um", "ALP|70|000456|"}));
    // The company is that of the plan the cheque settles: plan 90302 belongs to 90012, while the
    // voucher's plan 90303 belongs to 90011 and drops out.
    EXPECT_EQ(Linhas(agencia.ListarChequesAgente("9001", "", "902", Dia(10), Dia(10))),
              V{"Venda|20|000123|901 - Banco Um"});
}

TEST_F(CartoesDb, FalhaDoBancoLevaOPrefixoMenosNoLink)
{
    // It has to be a named object: an unnamed temporary would be destroyed at the end of this
    // statement, before the calls below.
    TabelaFora fora("VendaPagamentoItem");
    const std::string tef = Mensagem([&] { agencia.ListarCartoesTEFAgente("9001", "", "", Dia(10), Dia(10)); });
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the prefix. The list's own prefix comes first, then the one of the
    // transport step.
    EXPECT_EQ(tef.rfind("Erro ao listar cartões TEF do agente: Erro ao transportar ResultOleVariant: ", 0), 0u) << tef;
    const std::string link = Mensagem([&] { agencia.ListarCartoesPagamentoPorLink("9001", "", "", Dia(10), Dia(10)); });
    // The link list hands on the database's text without either prefix.
    EXPECT_EQ(link.find("Erro ao"), std::string::npos) << link;
    // An empty text would also pass the line above, so the table's name is looked for as proof
    // that the query failed for the intended reason. Lower case keeps the comparison independent
    // of how the server spells the name.
    EXPECT_NE(Minusculas(link).find("vendapagamentoitem"), std::string::npos) << link;
}
