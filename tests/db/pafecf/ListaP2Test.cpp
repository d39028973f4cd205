// The P2 product list on the network of ListaP2Rede.h. The list is kept in "registroP2.cds" with the
// company and state it was built for; the file answers only those, and a rewrite replaces it whole.
#include "host/uRegistroP2.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/pafecf/ListaP2Rede.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace korvane::test;
using listap2::kRede;
using listap2::Lista;
using V = std::vector<std::string>;

namespace {

const V kCampos = {"Linha", "Codigo_Origem", "Codigo_Destino", "Codigo_Produto", "Descricao_Produto", "Unidade",
                   "Valor", "IAT", "IPPT", "Cod_SitTrib", "Aliquota", "CNPJ"};

V Linhas(const rtl::Variant& pacote) { return LinhasDoPacote(pacote.AsBytes()); }

class ListaP2 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        ExecRaw(kRede);
    }
    static void TearDownTestSuite() { ExecRaw(kRedeTarifaFim); }
    void SetUp() override
    {
        ExecRaw("UPDATE Tarifa SET Valor = 10.00 WHERE Linha_Id = 1 AND Seccionamento_Id_Origem = 2"
                " AND Seccionamento_Id_Destino = 3");
        std::filesystem::remove(host::ArquivoRegistroP2());
    }
    std::optional<host::TChaveRegistroP2> ChaveDoArquivo()
    {
        const std::optional<std::string> arquivo = host::LerRegistroP2();
        EXPECT_TRUE(arquivo);
        return arquivo ? host::ChaveRegistroP2(*arquivo) : std::nullopt;
    }
    SessaoDeTeste sessao;
    TSMPAFECF modulo;
};

} // namespace

// Three product rows for the priced itinerary, none for the one without fare; the fields in their
// order and sizes (a description of more than 50 characters cut); the file holds the list and its key.
TEST_F(ListaP2, ProductRowsOfTheFareAndTheFileKey)
{
    const rtl::Variant pacote = modulo.RegistrosP2_ListaDeProdutos("00001", "SP");
    EXPECT_EQ(Linhas(pacote), Lista("12"));
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V campos;
    for (int i = 0; i < cds.FieldCount(); ++i) campos.push_back(cds.Fields(i).FieldName());
    EXPECT_EQ(campos, kCampos);
    EXPECT_EQ(cds.FieldByName("Valor").DataType(), data::ftCurrency);
    EXPECT_EQ(cds.FieldByName("Descricao_Produto").Size(), 50);

    const std::optional<host::TChaveRegistroP2> chave = ChaveDoArquivo();
    ASSERT_TRUE(chave);
    EXPECT_EQ(chave->Empresa, "00001");
    EXPECT_EQ(chave->UF, "SP");
    data::TClientDataSet lido;
    lido.SetXMLData(*host::LerRegistroP2());
    EXPECT_EQ(Linhas(rtl::Variant(lido.Data())), Lista("12"));

    EXPECT_TRUE(Linhas(modulo.RegistrosP2_ListaDeProdutos("00002", "SP")).empty()); // a company without lines
}

// The file answers its own company and state even after the fares change; another company or state
// rebuilds it with the fares of now.
TEST_F(ListaP2, TheFileAnswersOnlyItsCompanyAndState)
{
    EXPECT_EQ(Linhas(modulo.RegistrosP2_ListaDeProdutos("00001", "SP")), Lista("12"));
    ExecRaw("UPDATE Tarifa SET Valor = 11.00 WHERE Linha_Id = 1 AND Seccionamento_Id_Origem = 2"
            " AND Seccionamento_Id_Destino = 3");
    EXPECT_EQ(Linhas(modulo.RegistrosP2_ListaDeProdutos("00001", "SP")), Lista("12"));
    EXPECT_EQ(Linhas(modulo.RegistrosP2_ListaDeProdutos("00001", "MG")), Lista("18", "11,00"));
    EXPECT_EQ(ChaveDoArquivo()->UF, "MG");
    EXPECT_EQ(Linhas(modulo.RegistrosP2_ListaDeProdutos("", "MG")), Lista("18", "11,00")); // every company
    EXPECT_EQ(ChaveDoArquivo()->Empresa, "");
}

// A list saved without a key (as the PAF-BPe register writes it) answers every company and state.
TEST_F(ListaP2, AFileWithoutKeyAnswersEveryCall)
{
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Linha", data::ftString, 10);
    cds.FieldDefs().Add("Valor", data::ftCurrency, 0);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("Linha").SetAsString("7777");
    cds.FieldByName("Valor").SetAsCurrency(rtl::Currency(3));
    cds.Post();
    host::GravarRegistroP2(cds.XMLData());
    EXPECT_FALSE(ChaveDoArquivo());
    for (const auto& [empresa, uf] : {std::pair{"00001", "SP"}, std::pair{"00009", "RS"}})
        EXPECT_EQ(Linhas(modulo.RegistrosP2_ListaDeProdutos(empresa, uf)), V{"7777|3,00"}) << empresa;
}

// Sessions asking for different keys at once: each gets a whole list, the file is whole and of one
// of the keys, and no temporary file is left.
TEST_F(ListaP2, ConcurrentRebuildsLeaveAWholeFile)
{
    std::vector<V> listas(8);
    const std::vector<std::string> respostas = AoMesmoTempo<TSMPAFECF>(8, "P2_", [&](TSMPAFECF& m, int i) {
        listas[static_cast<std::size_t>(i)] = Linhas(m.RegistrosP2_ListaDeProdutos("00001", i % 2 ? "SP" : "MG"));
    });
    for (std::size_t i = 0; i < listas.size(); ++i) {
        EXPECT_EQ(respostas[i], "(sem erro)");
        EXPECT_EQ(listas[i], Lista(i % 2 ? "12" : "18")) << i;
    }
    const std::optional<host::TChaveRegistroP2> chave = ChaveDoArquivo();
    ASSERT_TRUE(chave);
    data::TClientDataSet lido;
    lido.SetXMLData(*host::LerRegistroP2());
    EXPECT_EQ(Linhas(rtl::Variant(lido.Data())), Lista(chave->UF == "SP" ? "12" : "18"));
    const std::filesystem::path pasta = std::filesystem::path(host::ArquivoRegistroP2()).parent_path();
    for (const auto& e : std::filesystem::directory_iterator(pasta))
        EXPECT_EQ(e.path().filename().string().find("registroP2.cds.tmp"), std::string::npos) << e.path();
}
