// The payment forms of a sale: which model it is read from, the packet and its cut sizes, and whether
// a sale was paid by PIX or through a payment link.
#include "tests/db/acerto/AcertoFixture.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldTypes.h"
#include "tests/support/LinhasDoPacote.h"

#include <algorithm>

using namespace acertotest;

namespace {
using Formas = AcertoDb;
} // namespace

TEST_F(Formas, PixAndLinkOfASale)
{
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (85001, 'PIX', 10), (85002, 'Pagamento por link', 20),"
            " (85004, 'Dinheiro', 5), (85004, 'pix', 5);"
            " INSERT INTO VendaPagamentoLink (Venda_Id, Link) VALUES (85003, 'https://pague.test/x')");
    struct Caso {
        int venda;
        bool pix, link;
    };
    // 85003: a link row without any payment made through it; 85004: the type compares without case.
    for (const Caso c : {Caso{85001, true, false}, Caso{85002, false, true}, Caso{85003, false, true},
                         Caso{85004, true, false}, Caso{85005, false, false}, Caso{99999, false, false}}) {
        EXPECT_EQ(pagamento.VendaPIX(c.venda), c.pix) << c.venda;
        EXPECT_EQ(pagamento.VendaLinkDePagamento(c.venda), c.link) << c.venda;
    }
}

namespace {

const char* const kLegado =
    "INSERT INTO PlanoAcerto (Id, PlanoPagto_Id, Valor, ValorPago) VALUES (85001, 10, 20, 25), (85002, 14, 90, 90),"
    " (85003, 15, 30, 30), (85004, 39, 12.34, 12.34), (85005, 11, 8, 8);"
    " INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (85001, 85001, 85001), (85002, 85001, 85002),"
    " (85003, 85001, 85003), (85004, 85001, 85004), (85005, 85001, 85005);"
    " INSERT INTO AcertoTEF (Id, QtdParcela, CodigoAutorizacao, NSUComprovante, Comprovante1Via, Comprovante2Via, DataRegistro,"
    "  HoraRegistro, Valor) VALUES (85002, 3, 'AUTORIZACAO-COM-MAIS-DE-20', 'N2', 'via 1', 'via 2', '2026-05-06', '13:14:15', 90),"
    "  (85003, 1, 'A3', 'N3', 'd1', 'd2', '2026-05-06', '13:20:00', 30);"
    " INSERT INTO PlanoAcertoTEF (PlanoAcerto_Id, AcertoTEF_Id) VALUES (85002, 85002), (85003, 85003);"
    // The sale also has payments: they are not reported.
    " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (85001, 'Dinheiro', 150.34)";

} // namespace

TEST_F(Formas, FromTheSettlementLinesWhenTheSaleHasAny)
{
    ExecRaw(kLegado);
    const rtl::Variant p = pagamento.RetornarFormasDePagamento(85001);
    EXPECT_EQ(Campos(p), (V{"VendaPlanoAcerto_Id:ftInteger:0", "PlanoAcerto_Id:ftInteger:0", "PlanoPagto_Id:ftInteger:0",
                            "VendaPagamento_Id:ftInteger:0", "VendaPagamentoItem_Id:ftInteger:0", "TipoPagamento:ftString:50",
                            "Operacao:ftString:30", "Operadora:ftString:30", "QtdParcelas:ftInteger:0",
                            "CodigoAutorizacao:ftString:20", "NSUComprovante:ftString:50", "Comprovante1Via:ftMemo:0",
                            "Comprovante2Via:ftMemo:0", "Valor:ftCurrency:0", "DataHoraRegistro:ftDateTime:0"}));
    auto linhas = korvane::test::LinhasDoPacote(p.AsBytes());
    std::sort(linhas.begin(), linhas.end());
    // The value is the line's (not what was paid); a cheque line has no plan text; no card record
    // gives the zero date.
    EXPECT_EQ(linhas, (V{"85001|85001|10|0|0|Dinheiro|Debito||0|||||20,00|30/12/1899",
                         "85002|85002|14|0|0|Cartão crédito 3x |Crédito||3|AUTORIZACAO-COM-MAIS|N2|via 1|via 2|90,00|06/05/2026 13:14:15",
                         "85003|85003|15|0|0|Cartão débito|Débito||1|A3|N3|d1|d2|30,00|06/05/2026 13:20:00",
                         "85004|85004|39|0|0|PIX|Débito||0|||||12,34|30/12/1899",
                         "85005|85005|11|0|0||||0|||||8,00|30/12/1899"}));
}

TEST_F(Formas, FromTheSalePaymentsOtherwiseWithTextsCutToSize)
{
    const std::string longo(45, 'x');
    ExecRaw("INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, DataHoraRegistro) VALUES"
            " (85001, 85002, 'Cartão de crédito', 100.5, '2026-05-06 10:00:00'), (85002, 85002, 'Dinheiro', 10, '2026-05-06 10:01:00');"
            " INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo, ComprovanteNSU,"
            "  Comprovante1Via, Comprovante2Via) VALUES (85001, 85001, 'Crédito', '" + longo + "', 2, 'A1', 'N1', '" + std::string(900, 'r') +
            "', 'c2')");
    auto linhas = korvane::test::LinhasDoPacote(pagamento.RetornarFormasDePagamento(85002).AsBytes());
    std::sort(linhas.begin(), linhas.end());
    // Texts longer than their field are cut; memos keep the whole receipt.
    EXPECT_EQ(linhas, (V{"0|0|0|85001|85001|Cartão de crédito|Crédito|" + std::string(30, 'x') + "|2|A1|N1|" + std::string(900, 'r') +
                             "|c2|100,50|06/05/2026 10:00:00",
                         "0|0|0|85002|0|Dinheiro|||0|||||10,00|06/05/2026 10:01:00"}));
    EXPECT_TRUE(korvane::test::LinhasDoPacote(pagamento.RetornarFormasDePagamento(85009).AsBytes()).empty());
}

TEST_F(Formas, SituationsPaymentsAndTheirCheck)
{
    ExecRaw("DELETE FROM CarteiraDigitalItem WHERE Id BETWEEN 85000 AND 85999; DELETE FROM CarteiraDigitalItemVendaPagamento;"
            " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 85000 AND 85999; DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 85000 AND 85999;"
            " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 85000 AND 85999;"
            " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (85001, '85001', 1);"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id, DataHoraRegistro) VALUES"
            "  (85001, 85001, 'Cartão de débito', 100, 85001, '2026-05-06 10:00:00'), (85002, 85001, 'Carteira digital', 50, NULL, '2026-05-06 10:00:00');"
            " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, QtdParcela, ComprovanteNSU, CartaoNumero, DataHoraRegistro)"
            "  VALUES (85001, 'Débito', 1, 'N1', '4111111111111111', '2026-05-06 10:00:05');"
            " INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Tipo, Valor, Utilizado) VALUES (85001, 1, 'Cashback', 50, 'Sim');"
            " INSERT INTO CarteiraDigitalItemVendaPagamento (CarteiraDigitalItem_Id, VendaPagamento_Id) VALUES (85001, 85002);"
            " INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao, DataHoraRegistro, Mensagem, SituacaoAntifraude,"
            "  RecomendacaoAntifraude) VALUES (85001, 'Confirmado', '2026-05-06 10:00:06', 'ok', 'APR', 'aprovar'),"
            "  (85001, 'Cancelado', '2026-05-06 10:05:00', '" + std::string(120, 'm') + "', NULL, NULL);"
            // Two normal tickets of 100.00 with complements, a cancelled one and one without complement.
            " INSERT INTO MyOrb.MSGPA50 (Id, Tarifa, Seguro, Pedagio, TaxaEmb, Balsa, SitBilh) VALUES"
            "  (85001, 100, 0, 0, 0, 0, 'N'), (85002, 90, 5, 3, 2, 0, 'N'), (85003, 100, 0, 0, 0, 0, 'C'), (85004, 70, 0, 0, 0, 0, 'N');"
            " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES"
            "  (85001, 0, 0), (85002, 0, 0), (85003, 0, 0);"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (85001, 85001), (85001, 85002), (85001, 85003), (85001, 85004)");
    EXPECT_EQ(korvane::test::LinhasDoPacote(pagamento.SituacaoPagamento(85001).AsBytes()),
              (V{"06/05/2026 10:00:06|Confirmado|ok|APR|aprovar", "06/05/2026 10:05:00|Cancelado|" + std::string(100, 'm') + "||"}));
    // The stored card number is answered masked; the wallet payment names its credit's kind.
    auto pagamentos = korvane::test::LinhasDoPacote(pagamento.VendaPagamento(85001).AsBytes());
    ASSERT_EQ(pagamentos.size(), 2u);
    EXPECT_EQ(pagamentos[0].substr(0, pagamentos[0].find("|06/05")),
              "85001|85001|Cartão de débito|100|" + ScalarRaw("SELECT MIN(Id) FROM VendaPagamentoItem") + "|411111******1111|Débito|1|N1");
    EXPECT_EQ(pagamentos[0].substr(pagamentos[0].rfind("|8501")), "|8501|");
    EXPECT_EQ(pagamentos[1], "85002||Carteira digital|50|||||||8501|Cashback");

    rpc::Out<rtl::Currency> venda, formas, diferenca;
    EXPECT_TRUE(pagamento.ValidarFormasDePagamentoDaVenda(85001, venda, formas, diferenca));
    EXPECT_EQ(*venda, rtl::Currency(200));
    EXPECT_EQ(*formas, rtl::Currency(150));
    EXPECT_EQ(*diferenca, rtl::Currency(50));
    EXPECT_TRUE(pagamento.ValidarFormasDePagamentoDaVenda(85009, venda, formas, diferenca));
    EXPECT_EQ(*venda, rtl::Currency());
    EXPECT_EQ(*diferenca, rtl::Currency());
}

TEST_F(Formas, CardRecordsReceiptsAndConfirmedTransactions)
{
    ExecRaw("INSERT INTO AcertoTEF (Id, Agencia, BandeiraTEF_Id, GrupoTEF_Id, DataRegistro, Valor, DataCaixa, Codigo) VALUES"
            " (85001, '8501', 2, 2, '2026-05-07', 10, NULL, NULL), (85002, '8501', 3, 3, '2026-05-06', 20, NULL, NULL),"
            " (85003, '8501', 2, 2, '2026-05-06', 30, '2026-05-08', NULL), (85004, '8501', 2, 2, '2026-05-06', 40, NULL, 7),"
            " (85005, '8501', NULL, 2, '2026-05-06', 50, NULL, NULL), (85006, '8502', 2, 2, '2026-05-06', 60, NULL, NULL);"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (85001, 85001, 'Cartão de crédito', 100),"
            "  (85002, 85001, 'Cartão de débito', 50), (85003, 85001, 'PIX', 20), (85004, 85001, 'Cartão de crédito', 5);"
            " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, AutorizacaoCodigo, Comprovante1Via, Comprovante2Via, Operadora,"
            "  Operacao, ComprovanteNSU, CartaoNumero) VALUES"
            "  (85001, 'A1', '" + std::string(900, 'c') + "', 'loja', 'REDE', 'Crédito', 'N1', '5555666677778888'),"
            "  (85003, 'P1', 'pix', 'pix', 'PIX', 'Débito', 'N3', NULL);"
            " INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao) VALUES (85001, 'Confirmado'), (85001, 'Confirmado'),"
            "  (85003, 'Confirmado'), (85003, 'Cancelado')");
    EXPECT_EQ(korvane::test::LinhasDoPacote(vendas.CarregarCaixaCartao(85001).AsBytes()),
              (V{"85002|06/05/2026|Elo|Débito|20", "85001|07/05/2026|Visa|Crédito|10"}));
    const rtl::Variant comprovantes = vendas.CarregarComprovanteTEF(85001);
    EXPECT_EQ(Campos(comprovantes), (V{"AutorizacaoCodigo:ftString:20", "Comprovante1via:ftString:800", "Comprovante2via:ftString:800"}));
    auto c = korvane::test::LinhasDoPacote(comprovantes.AsBytes());
    std::sort(c.begin(), c.end());
    EXPECT_EQ(c, (V{"A1|" + std::string(800, 'c') + "|loja", "||", "||"}));
    auto t = korvane::test::LinhasDoPacote(vendas.TransacaoTEFNSU(85001).AsBytes());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].substr(0, t[0].find("|N1|N1|") + 7), "|555566******8888|REDE|N1|N1|");
    EXPECT_EQ(t[0].substr(t[0].rfind("|100|")), "|100||Crédito");

    vendas.ProcessarCaixaCartao(85001, "8501");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AcertoTEF WHERE DataCaixa IS NULL AND Codigo IS NULL"), "4");
}

TEST_F(Formas, ASaleIsPlacedUnderOneInstalmentExceptionOnly)
{
    ExecRaw("DELETE FROM VendaParcelamentoExcecaoItem WHERE Venda_Id BETWEEN 85000 AND 85999");
    EXPECT_TRUE(vendas.IncluirVendaParcelamentoExcecaoItem(1, 85001));
    EXPECT_TRUE(vendas.IncluirVendaParcelamentoExcecaoItem(2, 85001));
    EXPECT_TRUE(vendas.IncluirVendaParcelamentoExcecaoItem(2, 85002));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Venda_Id, ':', VendaParcelamentoExcecao_Id) FROM VendaParcelamentoExcecaoItem"
                        " WHERE Venda_Id BETWEEN 85000 AND 85999 ORDER BY Id"),
              (V{"85001:1", "85002:2"}));
}
