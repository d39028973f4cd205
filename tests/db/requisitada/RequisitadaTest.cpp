// Requisitioned sales of TSMVendas against the database, on one small contract (ids 9_540_101…):
// the contract's state field by field, the itineraries still open for either kind of contract, the
// state pairs, an agency's right to sell under contracts, the contract of a voucher and the
// requisition links of a voucher's ticket lines.
#include "common/uTipo/Horario.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/requisitada/MundoRequisitada.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <string>
#include <vector>

using korvane::test::Abrir;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

class Requisitada : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(requisitada::kLimpar);
        ExecRaw(requisitada::kMundo);
    }
    void TearDown() override { ExecRaw(requisitada::kLimpar); }
    korvane::test::SessaoDeTeste sessao_;
};

std::vector<std::string> Linha(data::TDataSet& d)
{
    std::vector<std::string> r;
    for (int i = 0; i < d.FieldCount(); ++i) r.push_back(d.Fields(i).FieldName() + "=" + d.Fields(i).AsString());
    return r;
}

TEST_F(Requisitada, ContractStateFieldByField)
{
    TSMVendas vendas;
    auto c = Abrir(vendas.VerificarContratoRequisitada(9540101));
    ASSERT_EQ(c->RecordCount(), 1);
    const std::vector<std::string> esperado = {
        "Id=9540101", "PercAcrescimo=5", "PercDesconto=0", "Complemento=Orgao W", "ValorContrato=1000",
        "TemValor=1", "TemItiner=1", "TemUF=1", "TemPassageiro=1", "Liberado=0", "TotPasIti=80",
        "TotPasSemItiSemUf=0", "TotPasUF=20", "TotPasPassageiro=80", "ValorRequisicaoAvulsa=75",
        "ValorPorALP=200", "TemQtdSaldo=1", "FaltaEmitirPasIti=1", "FaltaEmitirPasItiAlp=1", "Combinacao=1111",
        "TotalPass=100", "DescontoFatura=27,5", "SaldoContrato=752,5", "AssumeRegraDescto=True"};
    std::vector<std::string> obtido = Linha(*c);
    // Amounts come with the decimals of their columns: compare their numbers.
    for (auto& s : obtido) {
        const auto virgula = s.find(',');
        if (virgula == std::string::npos) continue;
        while (s.back() == '0') s.pop_back();
        if (s.back() == ',') s.pop_back();
    }
    EXPECT_EQ(obtido, esperado);

    auto livre = Abrir(vendas.VerificarContratoRequisitada(9540102));
    ASSERT_EQ(livre->RecordCount(), 1); // valid until today
    EXPECT_EQ(livre->FieldByName("Liberado").AsInteger(), 1);
    EXPECT_EQ(livre->FieldByName("TemValor").AsInteger(), 0);
    EXPECT_EQ(livre->FieldByName("PercDesconto").AsString().substr(0, 1), "7");
    EXPECT_EQ(livre->FieldByName("Combinacao").AsString(), "0000");
    for (int fora : {9540103, 9540104, 9540199})
        EXPECT_EQ(Abrir(vendas.VerificarContratoRequisitada(fora))->RecordCount(), 0) << fora;
}

TEST_F(Requisitada, ItinerariesStillOpen)
{
    TSMVendas vendas;
    auto r = Abrir(vendas.BuscarContratoRequisitadaItinerario(9540101));
    ASSERT_EQ(r->RecordCount(), 1); // 9540102 used up by its quota and a voucher, 9540103 partial
    EXPECT_EQ(Linha(*r), (std::vector<std::string>{"Id=9540101", "Origem=95411", "Destino=95412",
                                                  "Itinerario=Origem R x Destino R", "CategoriaSAT=R1",
                                                  "QuantidadeRequisitada=10", "QuantidadeDisponivel=4",
                                                  "ValorPadrao=55,5"}));
    // A customer contract counts this month's pending tickets instead of vouchers.
    auto c = Abrir(vendas.BuscarContratoClienteItinerario(9540101));
    ASSERT_EQ(c->RecordCount(), 2);
    EXPECT_EQ(c->FieldByName("QuantidadeDisponivel").AsInteger(), 5);
    c->Next();
    EXPECT_EQ(c->FieldByName("Id").AsInteger(), 9540102);
    EXPECT_EQ(c->FieldByName("QuantidadeDisponivel").AsInteger(), 1);
    EXPECT_EQ(c->FieldByName("ValorPadrao").AsInteger(), 0);
}

TEST_F(Requisitada, StatePairs)
{
    TSMVendas vendas;
    auto u = Abrir(vendas.BuscarContratoRequisitadaUF(9540101));
    std::vector<std::string> pares;
    for (u->First(); !u->Eof(); u->Next())
        pares.push_back(u->FieldByName("UFCombinada").AsString() + "|" + u->FieldByName("UF_Origem_Sigla").AsString() +
                        "|" + u->FieldByName("UF_Destino_Sigla").AsString());
    EXPECT_EQ(pares, (std::vector<std::string>{"Estado A x Estado A|WA|WA", "Estado A x Estado B|WA|WB",
                                               "Estado B x Estado A|WB|WA", "Estado B x Estado B|WB|WB"}));
    EXPECT_EQ(Abrir(vendas.BuscarContratoRequisitadaUF(9540102))->RecordCount(), 0);
}

TEST_F(Requisitada, AgencyMaySellUnderContracts)
{
    TSMVendas vendas;
    struct Caso {
        const char* codigo;
        rtl::TDateTime data;
        int esperado;
    };
    const std::vector<Caso> casos = {
        {"95413", rtl::EncodeDate(2021, 6, 1), 0}, // its only contract ended
        {"95413", rtl::EncodeDate(2020, 12, 31), 1},
        {"95414", rtl::EncodeDate(2021, 6, 1), 1}, // no contract rows at all
        {"95415", rtl::EncodeDate(2021, 6, 1), 1}, // not a third-party agency
        {"00000", rtl::EncodeDate(2021, 6, 1), 0},
    };
    for (const auto& c : casos) EXPECT_EQ(vendas.VerificarSeccionamentoContrato(c.codigo, c.data), c.esperado) << c.codigo;
}

TEST_F(Requisitada, ContractOfAVoucher)
{
    TSMVendas vendas;
    auto contrato = std::make_shared<TContrato>();
    contrato->Id = 42;
    vendas.CarregarContratoRequisitada(contrato, 9540199);
    EXPECT_EQ(contrato->Id, 42);
    vendas.CarregarContratoRequisitada(contrato, 9540101);
    EXPECT_EQ(contrato->Id, 9540101);
}

// Each ticket line linked once however often it is asked; a voucher without lines, or not
// requisitioned, links nothing (no row for a line 0).
TEST_F(Requisitada, VoucherLinesLinkedOnce)
{
    TSMVendas vendas;
    for (int vez = 0; vez < 2; ++vez) {
        vendas.ValidarAlpRequisicao(9540101);
        vendas.ValidarAlpRequisicao(9540102);
        vendas.ValidarAlpRequisicao(9540103);
    }
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(AlpPassagem_Id, ':', Requisicao_Id, ':', RequisitadaItinerario_Id)"
                        " ORDER BY AlpPassagem_Id) FROM AlpRequisicao WHERE Requisicao_Id = 9540101"),
              "9540101:9540101:0,9540102:9540101:0");
}

// Eight sessions linking the same voucher at once end with each line linked once.
TEST_F(Requisitada, VoucherLinkedByManySessionsAtOnce)
{
    std::vector<std::thread> sessoes;
    for (int i = 0; i < 8; ++i)
        sessoes.emplace_back([i] {
            korvane::test::SessaoDeTeste sessao("requisitada-" + std::to_string(i));
            TSMVendas vendas;
            vendas.ValidarAlpRequisicao(9540101);
        });
    for (auto& t : sessoes) t.join();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AlpRequisicao WHERE Requisicao_Id = 9540101"), "2");
}

} // namespace
