// The single-ticket print data and the discount receipt of a sale on the test database (ids
// 9590000..9599999): the record of a computerised form paid by two cards, the free tickets around a
// paying one, the round-trip link, a sale without forms and a form without its ticket; the receipt's
// ticket source (BPe before fiscal printer before forms) and its place and date in words.
#include "common/uLayoutImpressao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/impressaopassagem/ImpressaoPassagemDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using korvane::test::ExecRaw;
using korvane::test::Mensagem;

namespace {

using namespace impressaopassagemtest;

class ImpressaoPassagem : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kDados); }
    static void TearDownTestSuite() { ExecRaw(kLimpar); }

    std::unique_ptr<data::TClientDataSet> Imprimir(int venda)
    {
        return korvane::test::Abrir(vendas.ImprimirPassagem_NEW(venda, kTerminal));
    }
    std::unique_ptr<data::TClientDataSet> Recibo(int venda)
    {
        return korvane::test::Abrir(vendas.ImprimirReciboDesconto(venda));
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

std::string Texto(const data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsString(); }

} // namespace

// The computerised form paid by two cards: the ticket's and the sale's columns, the receipts of the
// second card, both payment types joined for the layout, the ICMS of the origin agency over the fare
// (cut to cents: 12 % of 33,33 is 3,99), the layout and printer settings and the round-trip link.
TEST_F(ImpressaoPassagem, TheComputerisedFormRecordsOfASalePaidByTwoCards)
{
    auto d = Imprimir(9590010);
    ASSERT_EQ(d->FieldCount(), 63);
    ASSERT_EQ(d->RecordCount(), 2);
    EXPECT_EQ(d->Fields(0).FieldName(), "Id");
    EXPECT_EQ(d->Fields(62).FieldName(), "PassagemVendaCasada");

    d->First();
    EXPECT_EQ(d->FieldByName("Id").AsInteger(), 9590011);
    EXPECT_EQ(Texto(*d, "Codigo"), "00959");
    EXPECT_EQ(Texto(*d, "Modelo"), "       FPN");
    EXPECT_EQ(Texto(*d, "Bilhete"), "0000000011");
    EXPECT_EQ(Texto(*d, "Descricao"), "Agência Lages x Agência Curitiba");
    EXPECT_EQ(Texto(*d, "AgenciaEmitente_Codigo"), "9591");
    EXPECT_EQ(Texto(*d, "AgenteEmitente_CodigoSAT"), "S959");
    EXPECT_EQ(Texto(*d, "Empresa_NomeUsual"), "Impressão 959");
    EXPECT_EQ(Texto(*d, "Agencia_Emitente"), "9591 - Agência Lages");
    EXPECT_EQ(Texto(*d, "Agente_Nome"), "Vendedor Recibo");
    EXPECT_EQ(Texto(*d, "Agente_Login"), "vend959");
    EXPECT_EQ(Texto(*d, "Cliente_Nome"), "cliente do recibo");
    EXPECT_EQ(Texto(*d, "Cliente_Documento"), "12345678901");
    EXPECT_EQ(Texto(*d, "Sentido"), "Ida");
    EXPECT_EQ(d->FieldByName("DataVenda").AsDateTime().Value, rtl::EncodeDate(2027, 6, 1).Value);
    EXPECT_EQ(Texto(*d, "HoraViagem"), "08:15:00");
    EXPECT_DOUBLE_EQ(d->FieldByName("Tarifa").AsFloat(), 100);
    EXPECT_DOUBLE_EQ(d->FieldByName("Adicional").AsFloat(), 5);
    EXPECT_DOUBLE_EQ(d->FieldByName("DescontoEfetivo").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(d->FieldByName("DescontoRecurso").AsFloat(), 5);
    EXPECT_DOUBLE_EQ(d->FieldByName("DescontoLimite").AsFloat(), 0);
    EXPECT_EQ(d->FieldByName("DescontoItem_Id").AsInteger(), 9590011);
    EXPECT_EQ(d->FieldByName("Passageiro_Id").AsInteger(), 9590005);
    EXPECT_EQ(Texto(*d, "Passageiro_OrgExpDocto"), "SSP");
    EXPECT_EQ(d->FieldByName("Venda_Id").AsInteger(), 9590010);
    EXPECT_EQ(d->FieldByName("VendaItem_Id").AsInteger(), 9590011);
    EXPECT_TRUE(d->FieldByName("Informatizado").AsBoolean());
    EXPECT_EQ(Texto(*d, "Comprovante1Via"), "VIA B 1");
    EXPECT_EQ(Texto(*d, "Comprovante2Via"), "VIA B 2");
    EXPECT_EQ(Texto(*d, "Impressora"), "IMP-959");
    EXPECT_EQ(Texto(*d, "LPP"), "66");
    EXPECT_EQ(d->FieldByName("Altura").AsInteger(), 600);
    EXPECT_EQ(d->FieldByName("Largura").AsInteger(), 800);
    EXPECT_EQ(Texto(*d, "TituloImpressao"), "FPN-1|11");
    EXPECT_EQ(Texto(*d, "Layout"), "Cartão de crédito | Cartão de débito_10_0___8_False_False_False@"
                                   "ICMS ( 12,00% )  Vlr ( 12,00 );_20_0___8_False_False_False@"
                                   "ZGV/0000000011/FPN/1_30_0___8_False_False_False@");
    EXPECT_EQ(d->FieldByName("PassagemVendaCasada").AsInteger(), 9590001);
    for (const char* nulo : {"CodigoRecebimento", "Cartao", "ALP_Id"}) EXPECT_TRUE(d->FieldByName(nulo).IsNull()) << nulo;

    d->Next();
    EXPECT_EQ(d->FieldByName("Id").AsInteger(), 9590012);
    EXPECT_EQ(Texto(*d, "Sentido"), "Volta");
    EXPECT_EQ(d->FieldByName("DescontoItem_Id").AsInteger(), 0);
    EXPECT_TRUE(d->FieldByName("Passageiro_Id").IsNull());
    EXPECT_EQ(d->FieldByName("PassagemVendaCasada").AsInteger(), 9590001);
    EXPECT_EQ(Texto(*d, "Layout"), "Cartão de crédito | Cartão de débito_10_0___8_False_False_False@"
                                   "ICMS ( 12,00% )  Vlr ( 3,99 );_20_0___8_False_False_False@"
                                   "ZGV/0000000012/FPN/1_30_0___8_False_False_False@");
}

// A free ticket before any paying one hands an empty description and no tax texts to the layout; a
// form not computerised gets no layout; a free ticket after a paying one prints that one's description.
TEST_F(ImpressaoPassagem, FreeTicketsAroundAPayingOne)
{
    auto d = Imprimir(9590020);
    ASSERT_EQ(d->RecordCount(), 3);
    d->First();
    const std::string primeiro = Texto(*d, "Layout");
    EXPECT_EQ(d->FieldByName("PassagemVendaCasada").AsInteger(), 0);
    EXPECT_TRUE(d->FieldByName("Comprovante1Via").IsNull());
    d->Next();
    EXPECT_FALSE(d->FieldByName("Informatizado").AsBoolean());
    for (const char* nulo : {"Layout", "Impressora", "LPP", "Altura", "Largura", "TituloImpressao"})
        EXPECT_TRUE(d->FieldByName(nulo).IsNull()) << nulo;
    d->Next();
    const std::string terceiro = Texto(*d, "Layout");
    EXPECT_EQ(primeiro, "_10_0___8_False_False_False@_20_0___8_False_False_False@"
                        "ZGV/0000000021/FPN/1_30_0___8_False_False_False@");
    EXPECT_EQ(terceiro, "Dinheiro_10_0___8_False_False_False@_20_0___8_False_False_False@"
                        "ZGV/0000000023/FPN/1_30_0___8_False_False_False@");
}

TEST_F(ImpressaoPassagem, NoFormItemsAndAFormWithoutItsTicket)
{
    auto vazio = Imprimir(9590030);
    EXPECT_EQ(vazio->FieldCount(), 63);
    EXPECT_EQ(vazio->RecordCount(), 0);
    EXPECT_EQ(Mensagem([&] { Imprimir(9590040); }), "Erro ao gerar layout de impressão! Quantidade de itens...");
}

// The receipt takes the BPe tickets of a sale that also has fiscal-printer ones; a sale of forms its
// forms; the month and the place in words; a sale without discounts none.
TEST_F(ImpressaoPassagem, TheDiscountReceiptBySource)
{
    auto bpe = Recibo(9590050);
    ASSERT_EQ(bpe->RecordCount(), 1);
    EXPECT_EQ(bpe->FieldByName("DescontoItem_Id").AsInteger(), 9590051);
    EXPECT_EQ(Texto(*bpe, "Modelo"), "       BPE");
    EXPECT_EQ(Texto(*bpe, "Bilhete"), "0000000051");
    EXPECT_EQ(Texto(*bpe, "MesExtenso"), "Dezembro");
    EXPECT_EQ(Texto(*bpe, "DataRecibo"), "Curitiba/YP, 1 de Dezembro de 2023");
    EXPECT_EQ(Texto(*bpe, "Agencia_Emitente"), "9592 - Agência Curitiba");
    EXPECT_EQ(Texto(*bpe, "Agente_Emitente"), "F959 - Vendedor Recibo");
    EXPECT_TRUE(bpe->FieldByName("Cliente_Nome").IsNull());

    auto formas = Recibo(9590010);
    ASSERT_EQ(formas->RecordCount(), 2);
    const char* colunas[] = {"Venda_Id", "Cliente_Nome", "Cliente_Documento", "Agencia_Emitente", "Agente_Emitente",
                             "Empresa", "Modelo", "Serie", "Bilhete", "Desconto_Id", "DescontoItem_Id", "Tipo",
                             "ValorDesconto", "MesExtenso", "DataRecibo"};
    ASSERT_EQ(formas->FieldCount(), 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(formas->Fields(i).FieldName(), colunas[i]);
    formas->First();
    EXPECT_EQ(Texto(*formas, "Cliente_Nome"), "CLIENTE DO RECIBO");
    EXPECT_EQ(Texto(*formas, "Cliente_Documento"), "12345678901");
    EXPECT_EQ(Texto(*formas, "Empresa"), "00959");
    EXPECT_EQ(Texto(*formas, "Modelo"), "FPN");
    EXPECT_EQ(Texto(*formas, "Bilhete"), "0000000011");
    EXPECT_EQ(Texto(*formas, "Tipo"), "Efetivo");
    EXPECT_EQ(Texto(*formas, "DataRecibo"), "Lages/YS, 5 de Março de 2024");
    formas->Next();
    EXPECT_EQ(Texto(*formas, "Tipo"), "Recurso");

    EXPECT_EQ(Recibo(9590020)->RecordCount(), 0);
}

// ---- Reprint ------------------------------------------------------------------------------------------

namespace {

// The printed values of a reprint layout by template field: payment, ICMS and the SAT description.
struct Reimpressao {
    bool ok = false;
    std::shared_ptr<TLayout> layout;
    std::vector<std::string> campos;
};

Reimpressao Reimprimir(TSMVendas& vendas, int numero, int venda, double tarifa, const std::string& agencia = "9591",
                       bool substituicao = false)
{
    Reimpressao r;
    rpc::Out<std::shared_ptr<TLayout>> layout;
    r.ok = vendas.GerarReImpressaoVenda(agencia, "00959", "FPN", "1", std::to_string(numero), venda, kTerminal, layout,
                                        tarifa, substituicao);
    r.layout = *layout;
    if (r.layout)
        for (const auto& c : *r.layout->Dados()) r.campos.push_back(c->Campo());
    return r;
}

} // namespace

// What the reprint hands to the layout: the sale's first payment or the web-sale text for a paying
// ticket with the boarding agency's ICMS over the given fare, cut to cents; the kind of gratuity for a
// free ticket without fees, nothing (so "Dinheiro") for one with a boarding fee, and no tax texts (the
// ticket has no complement: the ICMS prints empty); always the "/R" mark. (The texts themselves, e.g.
// "17,5;5,83;", are checked in tests/unit/vendas/TributosLayoutTest.cpp: the layout reformats them.)
TEST_F(ImpressaoPassagem, TheReprintLayoutByFareAndKind)
{
    struct Caso {
        const char* nome;
        int numero, venda;
        double tarifa;
        const char* pagamento;
        const char* icms;
    };
    const Caso casos[] = {
        {"fare 100 at 12 %", 11, 9590010, 100, "Cartão de crédito", "ICMS ( 12,00% )  Vlr ( 12,00 )"},
        {"fare 33,33 at 17,5 %", 12, 9590010, 33.33, "Cartão de crédito", "ICMS ( 17,50% )  Vlr ( 5,83 )"},
        {"web sale", 81, 9590080, 80, "CARTÃO DE CRÉDITO WEB/TELEVENDA", "ICMS ( 12,00% )  Vlr ( 9,60 )"},
        {"free senior", 82, 9590080, 0, "Bilhete de Viagem do Idoso", ""},
        {"free with a boarding fee", 83, 9590080, 0, "Dinheiro", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Reimpressao r = Reimprimir(vendas, caso.numero, caso.venda, caso.tarifa);
        ASSERT_TRUE(r.ok);
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.layout->Impressora(), "IMP-959");
        ASSERT_EQ(r.campos.size(), 3u);
        EXPECT_EQ(r.campos[0], caso.pagamento);
        EXPECT_EQ(r.campos[1], caso.icms);
        EXPECT_NE(r.campos[2].find("/R"), std::string::npos) << r.campos[2];
    }
}

TEST_F(ImpressaoPassagem, TheReprintRefusesASaleNotConfirmedAndIgnoresAgencyAndSubstitution)
{
    for (int venda : {9590060, 9599999})
        EXPECT_EQ(Mensagem([&] { Reimprimir(vendas, 61, venda, 100); }), "Venda não confirmada!") << venda;

    Reimpressao semBilhete = Reimprimir(vendas, 99, 9590010, 100);
    EXPECT_TRUE(semBilhete.ok);
    EXPECT_FALSE(semBilhete.layout);

    const std::vector<std::string> base = Reimprimir(vendas, 11, 9590010, 100).campos;
    EXPECT_EQ(Reimprimir(vendas, 11, 9590010, 100, "", true).campos, base);
    EXPECT_EQ(Reimprimir(vendas, 11, 9590010, 100, "0000", false).campos, base);
}
