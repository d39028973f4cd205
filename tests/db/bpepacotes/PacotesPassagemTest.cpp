// The BPe ticket and payment packets of TSMBPe against the database: the ticket row of a dated and
// of an open ticket, what the two variants read differently, the empty packet of a cancelled
// ticket with its payments still listed, the payments per item (A) and per form shared over the
// voucher passengers (B), and the stored procedure giving variant B's row.
#include "host/uSMContainer.h"
#include "modules/bpe/uSMBPe.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "tests/db/bpe/ParametrosBPe.h"
#include "tests/db/bpepacotes/MundoPacotes.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using korvane::test::Abrir;
using korvane::test::Mensagem;

namespace {

// Rebuilds the world for each test, so no test depends on rows another one left or on the order
// they run in. A and B call the two packet methods for one ticket and open both results, which
// lets the tests compare the variants field by field.
class BPePacotes : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        korvane::test::ExecRaw(kParametrosBPe);
        bpepacotes::Montar();
    }
    // GoogleTest also calls this after a failed ASSERT in the test body, so the rows go away even
    // when a test stops early.
    void TearDown() override { bpepacotes::Desmontar(); }

    // Owns both opened data sets. The tests take references into them, so the returned struct must
    // be kept in a local variable; a reference taken from a temporary would dangle at the end of
    // the statement.
    struct Pacotes {
        std::unique_ptr<data::TClientDataSet> passagem, pagamento;
    };
    Pacotes A(int id)
    {
        TSMBPe bpe;
        rpc::Out<rtl::Variant> p, g;
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. A
        // false answer is recorded as a failure and the packets are opened all the same.
        EXPECT_TRUE(bpe.BPe_CarregarDadosPassagem(id, p, g));
        return {Abrir(*p), Abrir(*g)};
    }
    Pacotes B(int id)
    {
        TSMBPe bpe;
        rpc::Out<rtl::Variant> p, g;
        EXPECT_TRUE(bpe.BPe_CarregarDadosPassagemPagamentoRateio(id, p, g));
        return {Abrir(*p), Abrir(*g)};
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans all the
    // database work of a test.
    korvane::test::SessaoDeTeste sessao_;
};

std::string S(const data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsString(); }

TEST_F(BPePacotes, DatedTicketRow)
{
    auto a = A(bpepacotes::kDatada);
    auto& p = *a.passagem;
    // Fatal, since the field checks below need a current row.
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.FieldCount(), 164);
    // The line code 9541 comes from the ticket's recorded line, while Linha_Passagem_Codigo keeps
    // the ticket's own 9540. The passenger's CPF is that of person 9540004, named by the
    // complement, and Cliente_Documento is that of the sale's client, 9540003. The NULL company
    // number reads 0, and the name stored as Ana Souza comes back in capitals.
    const std::vector<std::pair<const char*, std::string>> esperado = {
        {"Id", "9540001"},
        {"Passagem_Id_SeguroViagem", "0"},
        {"LinhaSimultanea_Codigo", "9541"},
        {"Linha_Codigo", "9541"},
        {"Linha_Passagem_Codigo", "9540"},
        {"Linha_Descricao", "Ponto A x Ponto B"},
        {"BPeTipoServico_Codigo", "1"},
        {"BPeTipoCST_Codigo", "00"},
        {"BPeTipoCST_CodigoParcial", "20"},
        {"BPeTipoCST_CobrarICMS", "1"},
        {"Embarque_Codigo", "95401"},
        {"Embarque_Nome", "Ponto A"},
        {"Embarque_UF", "WX"},
        {"Embarque_CodigoInstalacaoANTT", "ANTT-W"},
        {"Desembarque_CodigoInstalacaoANTT", ""},
        {"AliquotaReducaoBaseCalculo", "40"},
        {"VandaMelhorIdade", "1"},
        {"ViagemId", "9540001"},
        {"Viagem_Tipo", "01"},
        {"Viagem_SeccInicioID", "9540001"},
        {"ConsultaPublica", "https://consulta.wx/bpe"},
        {"URLConsultaPublica", "https://consulta.wx/bpe"},
        {"Passageiro_Nome", "ANA SOUZA"},
        {"Passageiro_CPF", "98765432100"},
        {"TipoBilhete", "W1"},
        {"Sentido", "Ida"},
        {"Tarifa", "80,5"},
        {"Balsa", "0"},
        {"Adicional", "1,5000"},
        {"TaxaEmbarque", "4,1"},
        {"Descontos", "3,5"},
        {"ExisteComplemento", "1"},
        {"DescontoRecurso", "0,0000"},
        {"Venda_Id", "9540001"},
        {"VendaItem_Id", "9540001"},
        {"AgenciaEmitente_RazaoSocial", "Agencia W Ltda"},
        {"AgenciaEmitente_EnderecoNumero", "120"},
        {"AgenciaEmitente_Nome", "95401 - Ponto A"},
        {"AgenciaAutorizada_CodigoIBGE", "98"},
        {"Cliente_Documento", "12345678909"},
        {"AgenteEmitente_Nome", "Vendedor W"},
        {"AgenteEmitente_Login", "w.login"},
        {"EmpresaEmitente_Id", "9540001"},
        {"EmpresaEmitente_Numero", "0"},
        {"EmpresaEmitente_Municipio", "Vila W"},
        {"PassagemSubstituida_Bilhete", "0000000006"},
        {"ChaveAcesso", "98270311222333000181630010000000011000000010"},
        {"TipoCortesia", ""},
        {"UF_Id_Poder", "9540001"},
        {"eFeriado", "0"},
        {"TipoBilheteIntransferivel", "1"},
    };
    for (const auto& [campo, valor] : esperado) EXPECT_EQ(S(p, campo), valor) << campo;
    // The table above compares text, and there an empty string and NULL look the same; this tells
    // them apart.
    EXPECT_TRUE(p.FieldByName("TipoCortesia").IsNull());
}

TEST_F(BPePacotes, OpenTicketHasNoTrip)
{
    auto a = A(bpepacotes::kAberta);
    auto& p = *a.passagem;
    ASSERT_EQ(p.RecordCount(), 1);
    for (const char* campo : {"Embarque_ViagemData", "Embarque_ViagemHora", "ViagemId", "Viagem_DataSaida",
                              "Viagem_HoraSaida", "Viagem_SeccInicioID", "Viagem_Plataforma"})
        EXPECT_TRUE(p.FieldByName(campo).IsNull()) << campo;
    // Without a trip the type is still filled, with 00; the dated ticket's 'Extra' trip gives 01.
    EXPECT_EQ(S(p, "Viagem_Tipo"), "00");
    EXPECT_EQ(S(p, "Sentido"), "Volta");
    EXPECT_EQ(S(p, "ExisteComplemento"), "0");
    EXPECT_EQ(S(p, "Seguro"), "0"); // NULL amounts read 0
}

// The three fragments that tell B from A, and nothing else.
TEST_F(BPePacotes, VariantsDifferInTheirFragmentsOnly)
{
    auto a = A(bpepacotes::kDatada);
    auto b = B(bpepacotes::kDatada);
    ASSERT_EQ(b.passagem->RecordCount(), 1);
    ASSERT_EQ(a.passagem->FieldCount(), b.passagem->FieldCount());
    // Each entry holds the field, A's value and B's value. For the replaced ticket, A follows the
    // link in which 9540001 is the principal and reaches 9540006; B follows the one in which it is
    // the linked ticket and reaches 9540007.
    const std::vector<std::pair<const char*, std::pair<std::string, std::string>>> diferentes = {
        {"LinhaSimultanea_Codigo", {"9541", "9542"}},
        {"Linha_Codigo", {"9541", "9542"}},
        {"Linha_Descricao", {"Ponto A x Ponto B", "Ponto B x Ponto A"}},
        {"Embarque_Nome", {"Ponto A", "PONTO A (WX)"}},
        {"PassagemSubstituida_Empresa", {"95400", "95401"}},
        {"PassagemSubstituida_Bilhete", {"0000000006", "0000000007"}},
        {"PassagemSubstituida_DataVenda", {"20/02/2027", "02/03/2027"}},
        {"PassagemSubstituida_HoraVenda", {"15:45:00", "11:15:00"}},
    };
    std::vector<std::string> nomes;
    for (const auto& d : diferentes) {
        EXPECT_EQ(S(*a.passagem, d.first), d.second.first) << d.first;
        EXPECT_EQ(S(*b.passagem, d.first), d.second.second) << d.first;
        nomes.push_back(d.first);
    }
    // One index serves both packets, which the equal field counts asserted above allow. Names are
    // compared too, so a changed column order fails even where the values agree.
    for (int i = 0; i < a.passagem->FieldCount(); ++i) {
        const std::string nome = a.passagem->Fields(i).FieldName();
        EXPECT_EQ(nome, b.passagem->Fields(i).FieldName());
        // These fields were checked against their two expected values already; every other field
        // must be equal in A and B.
        if (std::find(nomes.begin(), nomes.end(), nome) != nomes.end()) continue;
        EXPECT_EQ(a.passagem->Fields(i).AsString(), b.passagem->Fields(i).AsString()) << nome;
    }
}

// The sale has one cash payment and one debit payment with two card items. A gives a row per item,
// 1 + 2 = 3, and B a row per form, 2.
TEST_F(BPePacotes, CancelledTicketHasNoRowButItsPayments)
{
    auto a = A(bpepacotes::kCancelada);
    EXPECT_EQ(a.passagem->RecordCount(), 0);
    // The empty packet keeps all its columns, the same 164 as a filled one.
    EXPECT_EQ(a.passagem->FieldCount(), 164);
    EXPECT_EQ(a.pagamento->RecordCount(), 3);
    auto b = B(bpepacotes::kCancelada);
    EXPECT_EQ(b.passagem->RecordCount(), 0);
    EXPECT_EQ(b.pagamento->RecordCount(), 2);
}

// Packet A: one row per payment and payment item; the second authorisation code comes back as a
// second column.
TEST_F(BPePacotes, PaymentsPerItem)
{
    auto a = A(bpepacotes::kDatada);
    auto& g = *a.pagamento;
    ASSERT_EQ(g.RecordCount(), 3);
    struct Linha {
        std::string forma, valor, bandeira, bandeiraId, autorizacao;
    };
    // The cash payment has no item row, so its brand and authorisation are empty and the brand id
    // is 99. Both card rows repeat the payment's full 50, so adding up Valor over the rows would
    // give 150 for a sale paid with 100.
    const std::vector<Linha> esperado = {
        {"Dinheiro", "50", "", "99", ""},
        {"Cartao de Debito", "50", "Visa", "1", "AUT1"},
        {"Cartao de Debito", "50", "Diners", "6", "AUT2"},
    };
    g.First();
    for (const auto& e : esperado) {
        // Id is the ticket asked for, on every row, and not the payment's id.
        EXPECT_EQ(S(g, "Id"), "9540001");
        EXPECT_EQ(S(g, "FormaDePagamento"), e.forma);
        EXPECT_EQ(S(g, "Valor"), e.valor);
        EXPECT_EQ(S(g, "ValorPago"), e.valor);
        EXPECT_EQ(S(g, "Bandeira"), e.bandeira);
        EXPECT_EQ(S(g, "Bandeira_Id"), e.bandeiraId);
        EXPECT_EQ(S(g, "CodigoAutorizacao"), e.autorizacao);
        EXPECT_EQ(S(g, "CodigoAutorizacao_1"), e.autorizacao);
        g.Next();
    }
}

// Packet B over a sale of two vouchers paid half cash, half debit: each form once, halved.
TEST_F(BPePacotes, PaymentsPerFormSharedOverVouchers)
{
    auto b = B(bpepacotes::kVoucher);
    auto& g = *b.pagamento;
    ASSERT_EQ(g.RecordCount(), 2);
    const std::vector<std::string> campos = {"Passagem_Id", "Forma", "Forma_Id", "Bandeira_Id", "Valor",
        "ValorPago", "Cartao", "Bandeira", "Tipo", "Parcelas", "Comprovante1Via", "Comprovante2Via", "NSU",
        "CodigoAutorizacao", "CarteiraDigital_Id", "CarteiraDigital_Nome", "CarteiraDigitalItem_Id",
        "CarteiraDigital_Valor", "TotalSeguroViagem"};
    // Fatal, because the loop below indexes campos by the packet's field count.
    ASSERT_EQ(g.FieldCount(), static_cast<int>(campos.size()));
    for (int i = 0; i < g.FieldCount(); ++i) EXPECT_EQ(g.Fields(i).FieldName(), campos[i]);
    g.First();
    EXPECT_EQ(S(g, "Forma"), "Dinheiro");
    // 50 over two vouchers. B gives the amount with two decimals, where A gives a plain 50.
    EXPECT_EQ(S(g, "Valor"), "25,00");
    EXPECT_EQ(S(g, "ValorPago"), "25,00");
    EXPECT_EQ(S(g, "Cartao"), "False");
    EXPECT_EQ(S(g, "Bandeira"), "");
    // The row stands for a form of payment of the whole sale, and stays without a ticket even
    // though one was passed in.
    EXPECT_TRUE(g.FieldByName("Passagem_Id").IsNull());
    EXPECT_EQ(S(g, "TotalSeguroViagem"), "0,00");
    g.Next();
    EXPECT_EQ(S(g, "Forma"), "Cartao de Debito");
    EXPECT_EQ(S(g, "Valor"), "25,00");
    EXPECT_EQ(S(g, "Cartao"), "True");
    EXPECT_EQ(S(g, "Bandeira"), "Mastercard");
    EXPECT_EQ(S(g, "Bandeira_Id"), "2");
    EXPECT_EQ(S(g, "Parcelas"), "2");
    EXPECT_EQ(S(g, "NSU"), "NSU4");
    EXPECT_EQ(S(g, "CodigoAutorizacao"), "AUT4");
    EXPECT_EQ(S(g, "Comprovante1Via"), "v1");
    EXPECT_EQ(S(g, "CarteiraDigital_Id"), "0");
}

// A sale whose only voucher is travel insurance has no passenger to share the payment over.
TEST_F(BPePacotes, InsuranceOnlySaleSharesNothing)
{
    auto b = B(bpepacotes::kSeguro);
    auto& g = *b.pagamento;
    // The payment of 20 is still listed; only its share is zero, as there are no passengers to
    // divide by.
    ASSERT_EQ(g.RecordCount(), 1);
    EXPECT_EQ(S(g, "Valor"), "0,00");
    EXPECT_EQ(S(g, "ValorPago"), "0,00");
}

// No row has id 9540099. B needs the sale to share the payments and raises an error, while A
// answers true with two empty packets. The calls are made directly because the helper B expects
// success.
TEST_F(BPePacotes, TicketWithoutSaleItem)
{
    TSMBPe bpe;
    rpc::Out<rtl::Variant> p, g;
    EXPECT_EQ(Mensagem([&] { bpe.BPe_CarregarDadosPassagemPagamentoRateio(9540099, p, g); }),
              "Problemas ao gerar dados para impressão passagem e formas de pagamento: "
              "Venda não encontrada para o bilhete informado.");
    EXPECT_TRUE(bpe.BPe_CarregarDadosPassagem(9540099, p, g));
    EXPECT_EQ(Abrir(*p)->RecordCount(), 0);
    EXPECT_EQ(Abrir(*g)->RecordCount(), 0);
}

// The voucher flow's procedure gives variant B's row, column by column.
TEST_F(BPePacotes, ProcedureEqualsVariantB)
{
    auto b = B(bpepacotes::kDatada);
    // The procedure returns its row as a result set, hence Open below.
    auto q = KorvaneServidor->CriarADQueryGravacao("CALL Proc_ConsDadosVendaBPe_Passagem(:Id)");
    q->Params().ParamByName("Id").SetAsInteger(bpepacotes::kDatada);
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    // The voucher filling's own last column, the boarding agency's id, follows the packet's.
    ASSERT_EQ(q->FieldCount(), b.passagem->FieldCount() + 1);
    EXPECT_EQ(q->FieldByName("Embarque_Id").AsInteger(), 9540001);
    // Runs over the packet's 164 columns, so the procedure's additional last one, checked just
    // above, is left out of the comparison.
    for (int i = 0; i < b.passagem->FieldCount(); ++i) {
        EXPECT_EQ(q->Fields(i).FieldName(), b.passagem->Fields(i).FieldName());
        EXPECT_EQ(q->Fields(i).AsString(), b.passagem->Fields(i).AsString()) << q->Fields(i).FieldName();
    }
}

} // namespace
