// The fiscal menu's queries over both transports, as a point of sale calls them: a fiscal file's
// figures, the boarding coupons of the stored procedure and the P2 list, each packet decoded field by
// field; the P2 list built by the first call is answered from the server's file by the next one.
#include "tests/db/pafecf/ListaP2Rede.h"
#include "tests/db/pafecf/RegistrosFixture.h"
#include "tests/e2e/pafecf/PAFECFPdv.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TransportePdv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace bj = boost::json;
using V = std::vector<std::string>;
using Chamada = std::function<e2e::RespostaPdv(const std::string&, bj::array)>;

// The line network and the server are set up once for the suite; SetUp reloads the fiscal records
// and removes the stored P2 list before each test. Percorrer holds the expectations once, and each
// test hands it a function that calls the server over its own transport.
class RegistrosPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        korvane::test::ExecRaw(listap2::kRede);
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH, "");
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        korvane::test::ExecRaw(std::string(registrosteste::kLimpar) + korvane::test::kRedeTarifaFim);
    }
    void SetUp() override
    {
        registrosteste::Preparar();
        // Without this, the second test's first P2 call could be answered from the file the first
        // test left, and the check that the file exists would prove nothing. A file that is not
        // there is no error for remove.
        std::filesystem::remove(servidor_->Home.File("registroP2.cds"));
    }

    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. On an
    // error or no output it returns no rows, so the caller's comparison fails too and Saidas[0] is
    // not touched.
    static V Pacote(const e2e::RespostaPdv& r, const V& campos)
    {
        EXPECT_EQ(r.Erro, "");
        if (!r.Erro.empty() || r.Saidas.empty()) return {};
        return pafecfpdv::Linhas(r.Saidas[0], campos);
    }

    void Percorrer(const Chamada& chamar)
    {
        // Linhas sorts the rows, so the expected ones are written in text order. Amounts come with
        // a decimal comma, as in 107,5. Coupon 2001 has no fare, so its total of 5 equals its
        // TotalSeguro.
        EXPECT_EQ(Pacote(chamar("RegistroC460_SPED", {"98401", "2024-02-10 00:00:00.000", "2024-02-11 00:00:00.000"}),
                         {"DataEmissao", "COO", "NumeroECF", "NomePass", "Tarifa", "CodigoTarifa", "TotalTarifa",
                          "Seguro", "TotalSeguro", "Total"}),
                  (V{"10/02/2024|1001|RG984000001|ANA|1|123|100|1|2|107,5",
                     "10/02/2024|1002|RG984000001|BRUNO|1|123|50|0|0|50",
                     "11/02/2024|1003|RG984000001|CARLA|1|123|80|0|0|83",
                     "11/02/2024|2001|RG984000002|ELIS|0|123|0|1|5|5"}));

        // The one row is coupon 2001 of the second ECF, the last row of the query above; the "-"
        // is a NULL TipoViagem.
        EXPECT_EQ(Pacote(chamar("CupomDeEmbarque", {"98401", 0, "2024-02-10 00:00:00.000", "2024-02-11 00:00:00.000",
                                                    true, "", ""}),
                         {"Numero", "NumeroECF", "COO", "Categoria", "Embarque", "Desembarque", "TipoViagem",
                          "Tarifa", "Seguro", "ValorTotal"}),
                  (V{"000105|RG984000002|2001|Interestadual|98402-RODOVIÁRIA JOINVILLE|98401-RODOVIÁRIA CURITIBA|-|0|5|5"}));

        const V campos = {"Linha", "Codigo_Origem", "Codigo_Destino", "Codigo_Produto", "Descricao_Produto", "Unidade",
                          "Valor", "IAT", "IPPT", "Cod_SitTrib", "Aliquota", "CNPJ"};
        V esperado = listap2::Lista("12");
        // Pacote returns sorted rows, so the expected list must be sorted the same way before the
        // two are compared.
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(Pacote(chamar("RegistrosP2_ListaDeProdutos", {"00001", "SP"}), campos), esperado);
        EXPECT_TRUE(std::filesystem::exists(servidor_->Home.File("registroP2.cds")));
        // The fares change: the file still answers its company and state.
        korvane::test::ExecRaw("UPDATE Tarifa SET Valor = 11.00 WHERE Linha_Id = 1 AND Seccionamento_Id_Origem = 2"
                               " AND Seccionamento_Id_Destino = 3");
        // Compared with the list made before the UPDATE: a list rebuilt from the tables would have
        // read the fare of 11.00.
        EXPECT_EQ(Pacote(chamar("RegistrosP2_ListaDeProdutos", {"00001", "SP"}), campos), esperado);
        // The network is loaded once for the suite, so the fare goes back to 10.00 for the next
        // test. The checks above are non-fatal, so this line is reached even when one of them
        // fails.
        korvane::test::ExecRaw("UPDATE Tarifa SET Valor = 10.00 WHERE Linha_Id = 1 AND Seccionamento_Id_Origem = 2"
                               " AND Seccionamento_Id_Destino = 3");
    }

    static inline e2e::Servidor* servidor_ = nullptr;
};

TEST_F(RegistrosPdv, FiscalMenuOverRest)
{
    Percorrer([](const std::string& metodo, bj::array entradas) {
        return pafecfpdv::PorRest(servidor_->HttpPort, metodo, std::move(entradas));
    });
}

TEST_F(RegistrosPdv, FiscalMenuOverTcp)
{
    // The client logs in first and the session is asserted before any method is called. PorTcp's
    // function takes the class name with each call, which PorRest has fixed in its path.
    e2e::TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(e2e::Pdv("CAIXA-01", "7")).as_object().contains("session"));
    const e2e::TransportePdv tcp = e2e::PorTcp(pdv);
    Percorrer([&](const std::string& metodo, bj::array entradas) { return tcp("TSMPAFECF", metodo, entradas); });
}

} // namespace
