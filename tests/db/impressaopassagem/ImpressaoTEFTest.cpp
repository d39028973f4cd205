// The sale print data by card settlement (both generations) and the tourism voucher on the test
// database (ids 9590000..9599999, ImpressaoPassagemDados.h): a sale settled on two plans, the fallback
// to the sale payments, a plan without a card settlement, the promotional free ticket, the form items'
// stops, an empty sale and the refusal; the voucher's rows, clock, customer and totals.
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "tests/db/impressaopassagem/ImpressaoPassagemDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using korvane::test::ExecRaw;

namespace {

using namespace impressaopassagemtest;

enum class Geracao { TEF, TEFv2 };

class ImpressaoTEF : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kDados); }
    static void TearDownTestSuite() { ExecRaw(kLimpar); }

    struct Resultado {
        bool ok = false;
        std::string msg;
        std::unique_ptr<data::TClientDataSet> dados, pagamento;
        boost::json::array layout;
    };

    Resultado Imprimir(Geracao g, int venda)
    {
        Resultado r;
        rpc::Out<rtl::Variant> dados, pagamento;
        rpc::Out<std::string> msg;
        r.layout = boost::json::array{1}; // replaced, never read
        r.ok = g == Geracao::TEF ? vendas.ImprimirVendaPassagemTEF(venda, 0, kTerminal, dados, pagamento, r.layout, msg)
                                 : vendas.ImprimirVendaPassagemTEF_v2(venda, 0, kTerminal, dados, pagamento, r.layout, msg);
        r.msg = *msg;
        if (r.ok) {
            r.dados = korvane::test::Abrir(*dados);
            r.pagamento = korvane::test::Abrir(*pagamento);
        }
        return r;
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

const Geracao kGeracoes[] = {Geracao::TEF, Geracao::TEFv2};
const char* Nome(Geracao g) { return g == Geracao::TEF ? "TEF" : "TEF_v2"; }

rtl::Currency Valor(const data::TField& f) { return f.IsNull() ? rtl::Currency() : f.AsCurrency(); }
rtl::Currency C(std::int64_t centavos) { return rtl::Currency::FromRaw(centavos * 100); }
std::string Texto(const data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsString(); }

} // namespace

// The field lists: the first generation without the stops' IBGE codes and eQRCode, with the older
// issuer fields at the place of the sixteen; the second with the sale print's; 17 payment fields.
TEST_F(ImpressaoTEF, TheFieldsOfBothGenerations)
{
    Resultado tef = Imprimir(Geracao::TEF, 9590100);
    ASSERT_TRUE(tef.ok) << tef.msg;
    ASSERT_EQ(tef.dados->FieldCount(), 171);
    EXPECT_EQ(tef.pagamento->FieldCount(), 17);
    EXPECT_EQ(tef.pagamento->Fields(0).FieldName(), "Forma");
    EXPECT_EQ(tef.dados->Fields(129).FieldName(), "Viagem_HoraSaida");
    EXPECT_EQ(tef.dados->Fields(130).FieldName(), "Empresa_TAR");
    EXPECT_EQ(tef.dados->Fields(143).FieldName(), "EmpresaEmitenteUF_UF");
    EXPECT_EQ(tef.dados->Fields(144).FieldName(), "ChaveAcesso");
    EXPECT_EQ(tef.dados->Fields(170).FieldName(), "TaxaServicoPercentagem");
    for (const char* ausente : {"Embarque_CodigoIBGE", "Desembarque_CodigoIBGE", "EmpresaEmitente_CRT", "eQRCode"})
        EXPECT_EQ(tef.dados->FindField(ausente), nullptr) << ausente;
    tef.dados->First();
    EXPECT_EQ(Texto(*tef.dados, "Empresa_TAR"), "TAR959");
    EXPECT_EQ(Texto(*tef.dados, "EmpresaEmitente_Nome"), "Emissora 959 Ltda");
    EXPECT_EQ(Texto(*tef.dados, "EmpresaEmitente_NomeUsual"), "Emissora 959");
    EXPECT_EQ(Texto(*tef.dados, "EmpresaEmitenteJuridica_CNPJ"), "11222333000144");
    EXPECT_EQ(Texto(*tef.dados, "EmpresaEmitenteLocalidade_Nome"), "Lages");
    EXPECT_EQ(Texto(*tef.dados, "EmpresaEmitenteUF_UF"), "YS");

    Resultado v2 = Imprimir(Geracao::TEFv2, 9590100);
    ASSERT_TRUE(v2.ok) << v2.msg;
    EXPECT_EQ(v2.dados->FieldCount(), 176);
    EXPECT_EQ(v2.pagamento->FieldCount(), 17);
    v2.dados->First();
    EXPECT_EQ(Texto(*v2.dados, "EmpresaEmitente_RazaoSocial"), "Emissora 959 Ltda");
}

// Two plans (cash, then credit in 3): two whole lines in plan order, written by the first ticket's
// pass, which also takes their totals, the last plan's description and the card's receipts; the
// second ticket settles nothing. The same in both generations.
TEST_F(ImpressaoTEF, ASaleSettledOnTwoPlans)
{
    for (Geracao g : kGeracoes) {
        SCOPED_TRACE(Nome(g));
        Resultado r = Imprimir(g, 9590100);
        ASSERT_TRUE(r.ok) << r.msg;
        auto& p = *r.pagamento;
        ASSERT_EQ(p.RecordCount(), 2);
        p.First();
        EXPECT_EQ(Texto(p, "Forma"), "Dinheiro");
        EXPECT_EQ(p.FieldByName("Forma_Id").AsInteger(), 10);
        EXPECT_TRUE(p.FieldByName("Cartao").IsNull());
        EXPECT_TRUE(p.FieldByName("Bandeira").IsNull());
        EXPECT_EQ(Valor(p.FieldByName("Valor")), C(5000));
        p.Next();
        EXPECT_EQ(Texto(p, "Forma"), "Cartão crédito 3x");
        EXPECT_EQ(p.FieldByName("Forma_Id").AsInteger(), 14);
        EXPECT_TRUE(p.FieldByName("Cartao").AsBoolean());
        EXPECT_EQ(Texto(p, "Bandeira"), "VISA959");
        EXPECT_EQ(p.FieldByName("Bandeira_Id").AsInteger(), 9590001);
        EXPECT_EQ(Texto(p, "NSU"), "NSU959");
        EXPECT_EQ(Texto(p, "CodigoAutorizacao"), "NSUC959");
        EXPECT_EQ(p.FieldByName("Parcelas").AsInteger(), 3);
        EXPECT_EQ(Texto(p, "Comprovante1Via"), "TEF 1");
        EXPECT_EQ(Valor(p.FieldByName("ValorPago")), C(5000));

        auto& d = *r.dados;
        ASSERT_EQ(d.RecordCount(), 2);
        d.First();
        EXPECT_EQ(d.FieldByName("Id").AsInteger(), 9590101);
        EXPECT_EQ(Valor(d.FieldByName("Acerto_Valor")), C(10000));
        EXPECT_EQ(Valor(d.FieldByName("Acerto_ValorPago")), C(10000));
        EXPECT_EQ(Texto(d, "TipoPagamento"), "Cartão de crédito 3x");
        EXPECT_EQ(Texto(d, "Comprovante1Via"), "TEF 1");
        EXPECT_EQ(Texto(d, "Comprovante2Via"), "TEF 2");
        d.Next();
        EXPECT_EQ(Valor(d.FieldByName("Acerto_Valor")), C(0));
        EXPECT_EQ(Valor(d.FieldByName("Acerto_ValorPago")), C(0));
        for (const char* nulo : {"TipoPagamento", "Comprovante1Via", "Comprovante2Via"})
            EXPECT_TRUE(d.FieldByName(nulo).IsNull()) << nulo;
    }
}

// No plan: every sale payment a whole line with Forma_Id 0; the paying ticket takes their sum, the
// last payment's description and the card's receipts; the free senior after it the first description.
TEST_F(ImpressaoTEF, WithoutPlansTheSalePaymentsWhole)
{
    for (Geracao g : kGeracoes) {
        SCOPED_TRACE(Nome(g));
        Resultado r = Imprimir(g, 9590110);
        ASSERT_TRUE(r.ok) << r.msg;
        auto& p = *r.pagamento;
        ASSERT_EQ(p.RecordCount(), 2);
        p.First();
        EXPECT_EQ(Texto(p, "Forma"), "Dinheiro");
        EXPECT_EQ(p.FieldByName("Forma_Id").AsInteger(), 0);
        EXPECT_EQ(Valor(p.FieldByName("Valor")), C(1000));
        p.Next();
        EXPECT_EQ(Texto(p, "Forma"), "Cartão de crédito");
        EXPECT_EQ(p.FieldByName("Forma_Id").AsInteger(), 0);
        EXPECT_TRUE(p.FieldByName("Cartao").AsBoolean());
        EXPECT_EQ(Valor(p.FieldByName("Valor")), C(2000));

        auto& d = *r.dados;
        ASSERT_EQ(d.RecordCount(), 2);
        d.First();
        EXPECT_EQ(Valor(d.FieldByName("Acerto_Valor")), C(3000));
        EXPECT_EQ(Texto(d, "TipoPagamento"), "Cartão de crédito");
        EXPECT_EQ(Texto(d, "Comprovante1Via"), "VIA C 1");
        d.Next();
        EXPECT_EQ(d.FieldByName("Id").AsInteger(), 9590112);
        EXPECT_EQ(Texto(d, "TipoPagamento"), "Dinheiro");
        EXPECT_EQ(Valor(d.FieldByName("Acerto_Valor")), C(0));
    }
}

// Plan 39 without a card settlement: the credit-card texts with 0 instalments, not a card. A free
// ticket of a promotional kind: its reason in the second generation only.
TEST_F(ImpressaoTEF, APlanWithoutCardAndThePromotionalReason)
{
    for (Geracao g : kGeracoes) {
        SCOPED_TRACE(Nome(g));
        Resultado r = Imprimir(g, 9590120);
        ASSERT_TRUE(r.ok) << r.msg;
        ASSERT_EQ(r.pagamento->RecordCount(), 1);
        r.pagamento->First();
        EXPECT_EQ(Texto(*r.pagamento, "Forma"), "Cartão crédito 0x");
        EXPECT_EQ(r.pagamento->FieldByName("Forma_Id").AsInteger(), 39);
        EXPECT_FALSE(r.pagamento->FieldByName("Cartao").AsBoolean());
        EXPECT_TRUE(r.pagamento->FieldByName("Comprovante1Via").IsNull());
        r.dados->First();
        EXPECT_EQ(Texto(*r.dados, "TipoPagamento"), "Cartão de crédito 0x");
        EXPECT_TRUE(r.dados->FieldByName("Comprovante1Via").IsNull());

        Resultado promo = Imprimir(g, 9590140);
        ASSERT_TRUE(promo.ok) << promo.msg;
        EXPECT_EQ(promo.pagamento->RecordCount(), 0);
        promo.dados->First();
        EXPECT_EQ(Texto(*promo.dados, "TipoPagamento"), g == Geracao::TEF ? " " : "Ação promocional");
    }
}

// Form items: the first generation names the stops' agencies and the issuing company's usual name,
// the second leaves them as the sale print does; each paying form runs the pass, the first one writes.
TEST_F(ImpressaoTEF, FormItemsStopsAndOnePaymentPass)
{
    for (Geracao g : kGeracoes) {
        SCOPED_TRACE(Nome(g));
        Resultado r = Imprimir(g, 9590010);
        ASSERT_TRUE(r.ok) << r.msg;
        EXPECT_EQ(r.layout.size(), 2u);
        EXPECT_EQ(r.pagamento->RecordCount(), 2);
        auto& d = *r.dados;
        ASSERT_EQ(d.RecordCount(), 2);
        d.First();
        EXPECT_EQ(Valor(d.FieldByName("Acerto_Valor")), C(13333));
        if (g == Geracao::TEF) {
            EXPECT_EQ(d.FieldByName("Embarque_Id").AsInteger(), 9590001);
            EXPECT_EQ(d.FieldByName("Desembarque_Id").AsInteger(), 9590002);
            EXPECT_EQ(Texto(d, "EmpresaEmitente_NomeUsual"), "Impressão 959");
        } else {
            EXPECT_TRUE(d.FieldByName("Embarque_Id").IsNull());
        }
        d.Next();
        EXPECT_EQ(Valor(d.FieldByName("Acerto_Valor")), C(0));
    }
}

TEST_F(ImpressaoTEF, AnEmptySaleAndOneNotConfirmed)
{
    for (Geracao g : kGeracoes) {
        SCOPED_TRACE(Nome(g));
        Resultado vazio = Imprimir(g, 9590030);
        ASSERT_TRUE(vazio.ok) << vazio.msg;
        EXPECT_EQ(vazio.dados->RecordCount(), 0);
        EXPECT_EQ(vazio.pagamento->RecordCount(), 0);
        Resultado recusa = Imprimir(g, 9590060);
        EXPECT_FALSE(recusa.ok);
        EXPECT_EQ(recusa.msg, "Venda não confirmada!\r\nnão é possível imprimir as passagens!");
    }
}

// ---- Tourism voucher ------------------------------------------------------------------------------

TEST_F(ImpressaoTEF, TheTourismVoucher)
{
    auto v = korvane::test::Abrir(vendas.ImprimirVoucherDeViagemDeTurismo(9590130));
    const char* colunas[] = {"Venda_Id", "Venda_DataRegistro", "Venda_HoraRegistro", "Venda_AgenciaEmitente",
                             "Venda_ClienteNome", "Venda_ClienteDocumento", "Venda_AgenteEmitente",
                             "Voucher_EmpresaCodigoNome", "Voucher_Numero", "Passageiro_Nome", "Passageiro_Telefone",
                             "Passageiro_NumDoc", "Passageiro_OrgExp", "Viagem_Itinerario", "Viagem_DataSaida",
                             "Viagem_HoraSaida", "Viagem_Poltrona", "Viagem_Sentido", "Viagem_Categoria", "ValorPago",
                             "TotalPago"};
    ASSERT_EQ(v->FieldCount(), 21);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(v->Fields(i).FieldName(), colunas[i]);
    // 132 boards at an agency that does not exist: out of the rows, in the total. By departure hour.
    ASSERT_EQ(v->RecordCount(), 2);
    v->First();
    EXPECT_EQ(Texto(*v, "Voucher_Numero"), "TUR/1/0000000133");
    EXPECT_EQ(Texto(*v, "Viagem_HoraSaida"), "09:00");
    EXPECT_TRUE(v->FieldByName("Viagem_Categoria").IsNull());
    v->Next();
    EXPECT_EQ(Texto(*v, "Venda_AgenciaEmitente"), "9591 - Agência Lages");
    EXPECT_EQ(Texto(*v, "Venda_ClienteNome"), "CONSUMIDOR FINAL");
    EXPECT_EQ(Texto(*v, "Venda_ClienteDocumento"), "CONSUMIDOR FINAL");
    EXPECT_EQ(Texto(*v, "Venda_AgenteEmitente"), "Vendedor Recibo");
    EXPECT_EQ(Texto(*v, "Voucher_EmpresaCodigoNome"), "IMPRESSÃO 959");
    EXPECT_EQ(Texto(*v, "Passageiro_Nome"), "PASSAGEIRO 9590131");
    EXPECT_EQ(Texto(*v, "Viagem_Itinerario"), "AGÊNCIA LAGES X AGÊNCIA CURITIBA");
    EXPECT_EQ(Texto(*v, "Viagem_HoraSaida"), "02:30");
    EXPECT_EQ(Texto(*v, "Viagem_Poltrona"), "05");
    EXPECT_EQ(Texto(*v, "Viagem_Sentido"), "IDA");
    EXPECT_EQ(Texto(*v, "Viagem_Categoria"), "LEITO");
    // 100 + 1,5 + 3 + 2 - 5 of discount; the total adds 56,5 and 26,5.
    EXPECT_EQ(v->FieldByName("ValorPago").AsCurrency(), C(10150));
    EXPECT_EQ(v->FieldByName("TotalPago").AsCurrency(), C(18450));

    auto vazio = korvane::test::Abrir(vendas.ImprimirVoucherDeViagemDeTurismo(9599999));
    EXPECT_EQ(vazio->FieldCount(), 21);
    EXPECT_EQ(vazio->RecordCount(), 0);
}

// The receipt code of a sale's or a voucher's card payment: the sale's card settlement (by its id when
// it has no code), the voucher's recorded code before its settlement's, NULL for none or another kind.
TEST_F(ImpressaoTEF, TheReceiptCodeOfACardPayment)
{
    struct Caso {
        const char* tipo;
        int id;
        const char* codigo;
    };
    const Caso casos[] = {
        {"Venda", 9590100, "9590102"}, {"Venda", 9590110, "NULL"}, {"ALP", 9590001, "REC959"},
        {"ALP", 9590002, "9590102"},   {"ALP", 9599999, "NULL"},   {"Outro", 9590100, "NULL"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(korvane::test::ScalarRaw("SELECT IFNULL(Func_ConsAcertoTEF('" + std::string(c.tipo) + "', " +
                                           std::to_string(c.id) + "), 'NULL')"),
                  c.codigo)
            << c.tipo << " " << c.id;
}

// A voucher without a web transaction: every ticket that runs the payment pass takes the voucher's
// whole totals, and the call writes its one payment line once.
TEST_F(ImpressaoTEF, AVoucherSettlesEveryTicketButWritesOneLine)
{
    for (Geracao g : kGeracoes) {
        SCOPED_TRACE(Nome(g));
        rpc::Out<rtl::Variant> dados, pagamento;
        rpc::Out<std::string> msg;
        boost::json::array layout;
        const bool ok = g == Geracao::TEF
                            ? vendas.ImprimirVendaPassagemTEF(9590100, 9590002, kTerminal, dados, pagamento, layout, msg)
                            : vendas.ImprimirVendaPassagemTEF_v2(9590100, 9590002, kTerminal, dados, pagamento, layout, msg);
        ASSERT_TRUE(ok) << *msg;
        auto d = korvane::test::Abrir(*dados);
        auto p = korvane::test::Abrir(*pagamento);
        ASSERT_EQ(p->RecordCount(), 1);
        p->First();
        EXPECT_EQ(Texto(*p, "Forma"), "Cartão de crédito");
        EXPECT_TRUE(p->FieldByName("Forma_Id").IsNull());
        ASSERT_EQ(d->RecordCount(), 2);
        for (d->First(); !d->Eof(); d->Next()) {
            EXPECT_EQ(Valor(d->FieldByName("Acerto_Valor")), C(5000));
            EXPECT_EQ(Valor(d->FieldByName("Acerto_ValorPago")), C(5000));
        }
    }
}
