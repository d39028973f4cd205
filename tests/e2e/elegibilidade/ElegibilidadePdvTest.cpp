// Refund eligibility served by korvane-servidor as a point of sale (TCP, terminal 7) and a web
// client (REST) call it: VerificarPassagem's packet decoded field by field (names, types, sizes,
// values) with its out flags, the session and the empty cash-back packet it hands back over TCP, the
// REST answer, and a refusal reaching either client with its own text.
#include "common/uTipo/Comum.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "tests/db/elegibilidade/ElegibilidadeDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

using e2e::Bytes;
using e2e::CampoEsperado;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ScalarRaw;
using namespace elegibilidadetest;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Ticket 9561001: fare 60.00 and boarding fee 5.00, sold today, paid card 50.00 and cash 30.00 (the
// cash listed first); ticket 9561002 already refunded.
inline const std::string kDados = std::string(kLimpeza) + kBase +
                                  Sql({.id = 9561001, .tarifa = 60, .taxa = 5}) +
                                  Pagamento(9561001, 1, "Cartão de crédito", 50) + Pagamento(9561001, 2, "Dinheiro", 30) +
                                  Sql({.id = 9561002, .situacao = "D"});

class ElegibilidadePdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        korvane::test::ExecRaw(kLimpeza);
    }
    static bj::value Sessao()
    {
        auto s = std::make_shared<TSessao>();
        s->Usuario_Id = kUsuarioSemPermissao;
        s->Seccionamento_Codigo = "9561";
        return json::Marshal(s);
    }
    // In and var arguments in declaration order: identity, CobrarMulta, DevolverTaxaEmbarque, the three
    // amounts already taken, pSessao, cdsCashback.
    static bj::array Argumentos(int id)
    {
        return bj::array{kEmpresa, kModelo, kSerie, Numero(id), true, true, 0, 0, 0, Sessao(), nullptr};
    }
    static void ConferirPacote(const bj::value& resultado)
    {
        // [TemPagtoCartaoCredito, TemPagtoCupomDesconto, pSessao, cdsCashback, result]
        const bj::array& r = resultado.as_array();
        ASSERT_EQ(r.size(), 5u) << bj::serialize(resultado);
        EXPECT_EQ(r[0], false);
        EXPECT_EQ(r[1], false);
        EXPECT_EQ(r[2].at("fields").at("Usuario_Id"), kUsuarioSemPermissao);
        data::TClientDataSet cashback;
        cashback.SetData(Bytes(r[3]));
        EXPECT_EQ(cashback.FieldCount(), 1);
        EXPECT_EQ(cashback.Fields(0).FieldName(), "Venda_Id");
        EXPECT_EQ(cashback.RecordCount(), 0);

        data::TClientDataSet cds;
        cds.SetData(Bytes(r[4]));
        ASSERT_EQ(cds.RecordCount(), 1);
        const std::string venda = ScalarRaw("SELECT DATE_FORMAT(CURRENT_DATE, '%d/%m/%Y')");
        // Type "01" is everyone's: its description is whatever the shared table holds (cut to the field's 30).
        const std::string tipo = ScalarRaw("SELECT LEFT(CONCAT('01 - ', IFNULL((SELECT Descricao FROM TipoBilhete"
                                           " WHERE Codigo = '01' ORDER BY Id LIMIT 1), '')), 30)");
        const CampoEsperado esperado[] = {
            {"Passagem_Id", data::ftInteger, 0, "9561001"},
            {"Passagem_Empresa", data::ftString, 5, "95601"},
            {"Passagem_Modelo", data::ftString, 10, "       BPE"},
            {"Passagem_Serie", data::ftString, 5, "    1"},
            {"Passagem_Bilhete", data::ftString, 10, "0000001001"},
            {"Empresa_CodigoNome", data::ftString, 70, "95601 - Viação Elegível"},
            {"AgenciaEmitente_CodigoNome", data::ftString, 70, "9561 - Rodoviária Elegível"},
            {"TipoBilhete_Codigo", data::ftString, 2, "01"},
            {"TipoBilhete_CodigoDescricao", data::ftString, 30, tipo.c_str()},
            {"Linha_CodigoDescricao", data::ftString, 70, ""},
            {"Sentido", data::ftString, 5, "Ida"},
            {"DataVenda", data::ftDateTime, 0, venda.c_str()},
            {"DataSaida", data::ftDateTime, 0, ""},
            {"HoraSaida", data::ftDateTime, 0, ""},
            {"Categoria", data::ftString, 2, "01"},
            {"NomePass", data::ftString, 100, "Passageiro 9561001"},
            {"NumDoc", data::ftString, 30, "123"},
            {"DataViagem", data::ftDateTime, 0, ""},
            {"HoraViagem", data::ftDateTime, 0, ""},
            {"Poltrona", data::ftString, 2, ""},
            {"Origem_CodigoNome", data::ftString, 70, "9561 - Rodoviária Elegível"},
            {"Destino_CodigoNome", data::ftString, 70, "9562 - Destino Elegível"},
            {"Embarque_CodigoNome", data::ftString, 70, "9561 - Rodoviária Elegível"},
            {"Desembarque_CodigoNome", data::ftString, 70, "9562 - Destino Elegível"},
            {"Tarifa", data::ftCurrency, 0, "60,00"},
            {"Seguro", data::ftCurrency, 0, "0,00"},
            {"Pedagio", data::ftCurrency, 0, "0,00"},
            {"Outros", data::ftCurrency, 0, "0,00"},
            {"TaxaEmbarque", data::ftCurrency, 0, "5,00"},
            {"Intermediacao", data::ftCurrency, 0, "0,00"},
            {"TaxaServicoValor", data::ftCurrency, 0, "0,00"},
            {"Descontos", data::ftCurrency, 0, "0,00"},
            {"TotalPago", data::ftCurrency, 0, "65,00"},
            {"Multa", data::ftCurrency, 0, "3,00"},
            {"TotalCashback", data::ftCurrency, 0, ""},
            {"TotalDevolver", data::ftCurrency, 0, "62,00"},
            {"DevolverViaAgencia", data::ftCurrency, 0, "30,00"},
            {"DevolverViaFatura", data::ftCurrency, 0, "32,00"},
            {"TemPagtoCartaoCredito", data::ftInteger, 0, "1"},
            {"TemPagtoCupomDesconto", data::ftInteger, 0, "0"},
            {"ALP_Id", data::ftInteger, 0, "0"},
            {"Venda_Id", data::ftInteger, 0, "9561001"},
            {"VendaTrecho_Id", data::ftInteger, 0, "0"},
            {"VendaPagamento_VendaId", data::ftInteger, 0, "0"},
            {"PassagemVinculada_Id", data::ftInteger, 0, "0"},
            {"Contrato_Id", data::ftInteger, 0, "0"},
            {"Credito", data::ftInteger, 0, "1"},
            {"Cliente_Id", data::ftInteger, 0, "9560002"},
            {"Cliente_Nome", data::ftString, 70, "Cliente Elegível"},
            {"Cliente_NumDocto", data::ftString, 30, "111.222.333-44"},
            {"Cliente_Telefone", data::ftString, 30, "(69) 3333-0001"},
            {"VoucherSeguroViagem_Id", data::ftInteger, 0, "0"},
            {"JaRemarcada", data::ftInteger, 0, ""},
            {"VoucherSeguroViagem_Valor", data::ftCurrency, 0, "0,00"},
            {"QtdItens", data::ftInteger, 0, "1"},
        };
        e2e::ConferirCampos(cds, esperado);
        EXPECT_TRUE(cds.FieldByName("TotalCashback").IsNull());
        EXPECT_TRUE(cds.FieldByName("JaRemarcada").IsNull());
    }
};

} // namespace

TEST_F(ElegibilidadePdv, PointOfSaleReadsThePacketOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMDevolucao.VerificarPassagem", Argumentos(9561001));
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    ConferirPacote(r.at("result"));

    bj::value recusa = pdv.Execute("TSMDevolucao.VerificarPassagem", Argumentos(9561002));
    ASSERT_TRUE(recusa.as_object().contains("error")) << bj::serialize(recusa);
    EXPECT_EQ(recusa.at("error"), "A passagem informada já foi devolvida!");
}

// Over REST the service answers the first value of the result array only (its result format), which
// here is the out flag TemPagtoCartaoCredito: a web client learns that the ticket passed the rules,
// and hears a refusal with its own text.
TEST_F(ElegibilidadePdv, WebClientHearsTheAnswerAndTheRefusalOverRest)
{
    const std::string url = "/datasnap/rest/TSMDevolucao/%22VerificarPassagem%22/";
    auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", url, Web(),
                               bj::serialize(bj::object{{"_parameters", Argumentos(9561001)}}), 10s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(bj::parse(r.Body), false);

    auto recusa = e2e::HttpExchange(servidor_->HttpPort, "POST", url, Web(),
                                    bj::serialize(bj::object{{"_parameters", Argumentos(9561002)}}), 10s);
    EXPECT_EQ(recusa.Status, 500);
    EXPECT_EQ(bj::parse(recusa.Body).at("error"), "A passagem informada já foi devolvida!");
}
