// Sale queries of the sales module on the test database: contracts with and without agency
// restriction, the requisitioned contract of a voucher, requisition numbers and agency and agent
// codes with quotes and backslashes matched literally, fiscal coupons, both halves of the pending
// card and cheque unions, the certificate query, the confirmed sales with their optional filters and
// values, a sale's payment rows, the date-time helpers and the discount receipt.
#include "common/uTipo/Horario.h"
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/vendasconsulta/ModuloComDados.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using consultatest::V;

namespace {

class Consultas : public consultatest::ModuloComDados {
protected:
    // The first n fields of each row.
    static V Inicio(const rtl::Variant& pacote, int n)
    {
        V out;
        for (const std::string& l : Linhas(pacote)) {
            std::string::size_type fim = 0;
            for (int i = 0; i < n && fim != std::string::npos; ++i) fim = l.find('|', fim + (i ? 1 : 0));
            out.push_back(l.substr(0, fim));
        }
        return out;
    }

    // The union's halves come in no fixed order.
    static V Ordenadas(V linhas)
    {
        std::sort(linhas.begin(), linhas.end());
        return linhas;
    }
};

rtl::TDateTime Data(int ano, int mes, int dia, int hora = 0, int minuto = 0)
{
    return rtl::TDateTime(rtl::EncodeDate(ano, mes, dia).Value + rtl::EncodeTime(hora, minuto, 0, 0).Value);
}

} // namespace

TEST_F(Consultas, RequisitionedContractsHonourTheAgencyRestriction)
{
    // Approved, valid until today or without end; a restricted contract only at its agencies.
    EXPECT_EQ(Linhas(vendas.ConsultarContratoRequisitada(41001, 41001)),
              (V{"41002|1|41001|41001|Horizonte|Construtora Horizonte Ltda|compras@horizonte.test|Só Centro|1|False",
                 "41001|3|41001|41001|Horizonte|Construtora Horizonte Ltda|compras@horizonte.test|Sem restrição|0|True",
                 "41007|7|41001|41001|Horizonte|Construtora Horizonte Ltda|compras@horizonte.test|Até hoje|0|False"}));
    EXPECT_EQ(Inicio(vendas.ConsultarContratoRequisitada(41001, 41002), 2), (V{"41001|3", "41006|6", "41007|7"}));
    EXPECT_EQ(Inicio(vendas.ConsultarContratoRequisitada(41001, 41003), 2), (V{"41001|3", "41007|7"}));
    EXPECT_TRUE(Linhas(vendas.ConsultarContratoRequisitada(41021, 41001)).empty());
    // The customer-discount kind, without agency condition and without the restriction column.
    EXPECT_EQ(Linhas(vendas.ConsultarContratoCliente(41001)),
              (V{"41005|5|41001|41001|Horizonte|Construtora Horizonte Ltda|compras@horizonte.test|Desconto|False"}));
}

TEST_F(Consultas, VoucherContractFillsTheObjectOrZeroesIt)
{
    auto contrato = std::make_shared<TContrato>();
    contrato->Itinerario_Id = 77;
    vendas.ConsultarContratoRequisitadaAlp(contrato, 41001);
    EXPECT_EQ(contrato->Id, 41001);
    EXPECT_EQ(contrato->Numero, 3);
    EXPECT_EQ(contrato->Requisicao_Id, 41001);
    EXPECT_EQ(contrato->Itinerario_Id, 41001);

    // A voucher without requisitioned contract: the ids become 0, the itinerary stays.
    contrato->Itinerario_Id = 77;
    vendas.ConsultarContratoRequisitadaAlp(contrato, 41002);
    EXPECT_EQ(contrato->Id, 0);
    EXPECT_EQ(contrato->Numero, 0);
    EXPECT_EQ(contrato->Requisicao_Id, 0);
    EXPECT_EQ(contrato->Itinerario_Id, 77);

    // A requisition without itinerary leaves the itinerary as it was.
    ExecRaw("UPDATE AlpRequisicao SET RequisitadaItinerario_Id = NULL WHERE Id = 41001");
    vendas.ConsultarContratoRequisitadaAlp(contrato, 41001);
    EXPECT_EQ(contrato->Id, 41001);
    EXPECT_EQ(contrato->Itinerario_Id, 77);
    std::shared_ptr<TContrato> nenhum;
    EXPECT_EQ(Mensagem([&] { vendas.ConsultarContratoRequisitadaAlp(nenhum, 41001); }), "Parâmetro não informado: Contrato");
}

TEST_F(Consultas, QuotesAndBackslashesAreMatchedLiterally)
{
    struct Caso {
        const char* numero;
        int cliente;
        const char* existe;
    };
    for (const Caso& c : {Caso{"REQ-7", 41001, "1"}, Caso{"A'B\\C", 41001, "1"}, Caso{"A'B%", 41001, "0"},
                          Caso{"A'B\\\\C", 41001, "0"}, Caso{"REQ-8", 41001, "0"}, Caso{"REQ-7", 41021, "0"},
                          Caso{"' OR '1'='1", 41001, "0"}}) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(Linhas(vendas.ConsultarNumCupomDescto(c.cliente, c.numero)), V{c.existe});
    }
    // The agency "4'\1" and the seller "S'\7"; near spellings find nothing.
    const rtl::TDateTime zero{};
    EXPECT_EQ(Inicio(vendas.ConsultarVenda(0, 0, "4'\\1", "S'\\7", zero), 2), (V{"0|41014", "1|41011", "0|41010"}));
    // "S'%" is another seller's code as stored, not a pattern.
    EXPECT_EQ(Inicio(vendas.ConsultarVenda(0, 0, "4'\\1", "S'%", zero), 2), V{"0|41013"});
    for (const auto& [agencia, agente] : {std::pair{"4'%", "S'\\7"}, std::pair{"4'\\\\1", "S'\\7"}, std::pair{"4'\\1", "S'_7"},
                                          std::pair{"4\\'\\1", "S'\\7"}}) {
        SCOPED_TRACE(std::string(agencia) + " " + agente);
        EXPECT_TRUE(Linhas(vendas.ConsultarVenda(0, 0, agencia, agente, zero)).empty());
    }
}

TEST_F(Consultas, ConfirmedSalesOfTheAgentWithTheirOptionalFilters)
{
    // Cancelled, id, date, type (re-marking), agency, SAT code, seller, customer, six blanks,
    // confirmed, value: the plan lines of 41010 (10 + 15,5) win over its payments, each summed once.
    EXPECT_EQ(Linhas(vendas.ConsultarVenda(0, 0, "4'\\1", "S'\\7", rtl::TDateTime{})),
              (V{"0|41014|04/11/2026|Cobrador|Agência Aspas|S'\\7|Vendedor Aspas|CONSUMIDOR FINAL|||||||Sim|0,0000",
                 "1|41011|03/11/2026|Remarcação|Agência Aspas|S'\\7|Vendedor Aspas|Cliente Venda|||||||Sim|42,2500",
                 "0|41010|02/11/2026|Venda|Agência Aspas|S'\\7|Vendedor Aspas|CONSUMIDOR FINAL|||||||Sim|25,5000"}));
    struct Caso {
        const char* nome;
        int venda;
        int cliente;
        rtl::TDateTime data;
        V ids;
    };
    const Caso casos[] = {
        {"sale", 41010, 0, rtl::TDateTime{}, {"0|41010"}},
        {"date, whatever its time", 0, 0, Data(2026, 11, 3, 17, 45), {"1|41011"}},
        {"customer", 0, 41021, rtl::TDateTime{}, {"1|41011"}},
        {"all three", 41011, 41021, Data(2026, 11, 3), {"1|41011"}},
        {"not confirmed", 41012, 0, rtl::TDateTime{}, {}},
        {"another seller's", 41013, 0, rtl::TDateTime{}, {}},
        {"date without sales", 0, 0, Data(2026, 11, 5), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Inicio(vendas.ConsultarVenda(c.venda, c.cliente, "4'\\1", "S'\\7", c.data), 2), c.ids);
    }
}

TEST_F(Consultas, PendingCardsAndChequesOfSalesAndVouchers)
{
    // The sale half (41002's pending card; the completed one left out) and the voucher half (41001,
    // issued by the user's employee); another user's sale and voucher are not listed.
    EXPECT_EQ(Ordenadas(Inicio(vendas.ConsultarPOSPendente("4101", 41001), 8)),
              (V{"0|41001|41103|41003||70|POS3|0", "41002|0|41101|41001||50|POS1|1"}));
    EXPECT_EQ(Ordenadas(Inicio(vendas.ConsultarPOSPendente("4101", 41002), 4)), (V{"0|41002|41105|41005", "41003|0|41104|41004"}));
    EXPECT_TRUE(Linhas(vendas.ConsultarPOSPendente("4102", 41001)).empty());
    EXPECT_EQ(Ordenadas(Inicio(vendas.ConsultarChequePendente("4101", 41001), 4)), (V{"0|41001|41203|41003", "41002|0|41201|41001"}));
    EXPECT_TRUE(Linhas(vendas.ConsultarChequePendente("4101", 41002)).empty());
    // Completed later by the agent, the card leaves the list.
    ExecRaw("UPDATE CartaoPOS SET BandeiraTEF_Id = 3 WHERE Id = 41003");
    EXPECT_EQ(Inicio(vendas.ConsultarPOSPendente("4101", 41001), 4), (V{"41002|0|41101|41001"}));
}

TEST_F(Consultas, FiscalCouponsCertificatesAndPaymentRows)
{
    EXPECT_EQ(Linhas(vendas.ConsultarCupomFiscalVenda(41001)), V{"100|50|ECF01"});
    EXPECT_TRUE(Linhas(vendas.ConsultarCupomFiscalVenda(41010)).empty());

    // The insured ticket's stored number; the latest cancellation.
    EXPECT_EQ(Linhas(vendas.ConsultarCertificadoSeguroViagem(7001, "0000041800")),
              (V{"41001|00041|A1|7001|00077|41801|00041|       BPE|    1|0000041801|00041|       BPE|    1|0000041800|"
                 "4,35|386,5|Guiche|05/11/2026 10:00:00|07/11/2026 09:00:00"}));
    // The number is compared as given: unpadded it finds nothing.
    EXPECT_TRUE(Linhas(vendas.ConsultarCertificadoSeguroViagem(7001, "41800")).empty());
    EXPECT_TRUE(Linhas(vendas.ConsultarCertificadoSeguroViagem(7002, "0000041800")).empty());

    const V pagamentos = Linhas(vendas.DadosDaVenda(41011));
    ASSERT_EQ(pagamentos.size(), 2u);
    EXPECT_EQ(pagamentos[0], "41011|41003|41021|41020|41001|03/11/2026|03/11/2026|11:00:00|Venda|True|||ZGV|41003|1|"
                             "Cartão de crédito|30|03/11/2026 11:00:05|Crédito|Rede|AUT123");
    EXPECT_EQ(pagamentos[1], "41011|41003|41021|41020|41001|03/11/2026|03/11/2026|11:00:00|Venda|True|||ZGV|41004||"
                             "Dinheiro|12,25|03/11/2026 11:00:06|||");
    EXPECT_TRUE(Linhas(vendas.DadosDaVenda(41014)).empty());
}

TEST_F(Consultas, AgencyTimeComesFromTheServicesRoutine)
{
    // The agency's local time is the service's own answer for the same agency, at the database clock.
    const double agencia = vendas.DataHoraSeccionamento(41001).Value;
    const double servico = KorvaneServidor->DataHoraSeccionamento(41001).Value;
    EXPECT_LT(std::fabs(agencia - servico), 5.0 / 86400);
    EXPECT_GT(agencia, 40000);
}

TEST_F(Consultas, DiscountReceiptWritesThreeLinesInTheCallersTransaction)
{
    auto itens = [] {
        return ColumnRaw("SELECT CONCAT(Tipo, '|', ValorDesconto) FROM DescontoItem WHERE Empresa = '00041' ORDER BY Id",
                         "MyOrb");
    };
    auto gravar = [&](double recurso, double efetivo, double limite) {
        vendas.DescontoPassagem("00041", "       BPE", "    1", "0000041001", "4101", "S41010", "Recibo de teste",
                                "41 3000-0000", Data(2026, 11, 1, 9), false, recurso, efetivo, 9.99, limite, 4.5,
                                "CUPOM-IGNORADO");
    };
    // Its writes are the caller's: rolled back, nothing stays.
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    gravar(1.5, 2.25, 3);
    conexao->Rollback();
    EXPECT_TRUE(itens().empty());

    // Autorizado, CupomDesconto and the coupon take no part.
    gravar(1.5, 2.25, 3);
    EXPECT_EQ(itens(), (V{"Recurso|1.5000", "Efetivo|2.2500", "Limite|3.0000"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CupomDescontoItem WHERE MSGPA50_Id = 41001"), "0");
    // All three at 0 still reach the writer three times: each line goes.
    gravar(0, 0, 0);
    EXPECT_TRUE(itens().empty());

    // Once in a cash closing the writer refuses; the message comes through as it is.
    gravar(1, 1, 1);
    ExecRaw("UPDATE DescontoItem SET DataCaixa = '2026-11-01' WHERE Empresa = '00041' AND Tipo = 'Efetivo'", "MyOrb");
    const std::string m = Mensagem([&] { gravar(2, 2, 2); });
    EXPECT_EQ(m.rfind("Error Message: O desconto Efetivo desta passagem já está vinculado ao caixa.", 0), 0u) << m;
}
