// The P2 price table on the small fare network of the fare tests (tests/db/tarifa/RedeTarifa.h), its
// line 1001 renumbered as the listed line 16037 and its fares in force today, with three itinerary
// segments: 0002 x 0005 (fare 100, toll 5, boarding fee 5.25, insurance 3.60), 0002 x 0007 (no fare)
// and 0042 x 0005 (the fare 70 of the attached state line 1002, insurance 3.60).
#include "host/uRegistroP2.h"
#include "modules/pafbpe/uSMPAFBPe.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace korvane::test;
using V = std::vector<std::string>;

namespace {

const std::string kRede = kRedeTarifa + R"SQL(
UPDATE Linha SET Codigo = '16037', Tipo = 'Rodoviário', Situacao = 'Normal' WHERE Id = 1;
UPDATE Seccionamento SET Tipo = 'Agência' WHERE Id IN (2, 5, 42);
UPDATE Seccionamento SET Tipo = 'Agência Terceirizada' WHERE Id = 7;
DELETE FROM ItinerarioLinha; DELETE FROM Pessoa WHERE Id = 1; INSERT INTO Pessoa (Id, Nome) VALUES (1, 'Viação Korvane'); DELETE FROM Horario WHERE Linha_Id = 1; DELETE FROM PessoaEmpresa WHERE Pessoa_Id = 1;
INSERT INTO PessoaEmpresa (Codigo, Pessoa_Id) VALUES ('00001', 1);
INSERT INTO ItinerarioLinha (Linha_Id, SeccionamentoInicial_Id, SeccionamentoFinal_Id, Position) VALUES
  (1, 2, 5, 1), (1, 2, 7, 2), (1, 42, 5, 3);
UPDATE UF SET ICMSSaida = 12 WHERE Sigla = 'SP';
UPDATE Vigencia SET DataInicial = '2020-01-01' WHERE Id = 1;
UPDATE Vigencia SET DataInicial = '2099-01-01' WHERE Id = 2;
DELETE FROM Parametro WHERE Nome = 'PedagioAdicionalIntegrado';
INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', 'N');
)SQL";

V Linhas(const rtl::Variant& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V out;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string linha;
        bool primeiro = true;
        for (const char* campo : {"Linha", "Codigo_Origem", "Codigo_Destino", "Codigo_Produto", "Descricao_Produto",
                                  "Unidade", "Valor", "IAT", "Aliquota", "CEST", "NCM"})
            linha += (primeiro ? "" : "|") + cds.FieldByName(campo).AsString(), primeiro = false;
        out.push_back(linha);
    }
    return out;
}

class PAFBPeP2 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        ExecRaw(kRede);
    }
    static void TearDownTestSuite() { ExecRaw(kRedeTarifaFim); }
    void SetUp() override { std::filesystem::remove(host::ArquivoRegistroP2()); }
    SessaoDeTeste sessao;
    TSMPAFBPe paf;
};

} // namespace

// A segment without a fare gives no row, and the next one is listed with its product rows; the list is
// the file's content.
TEST_F(PAFBPeP2, SegmentsWithTheirFarePartsAndNoRowWithoutAFare)
{
    const V esperado = {
        "16037|0002|0005||Tietê - Belo Horizonte|UN||T|12|       |        ",
        "|||01|Tietê - Belo Horizonte Tarifa||100,00||||",
        "|||02|Tietê - Belo Horizonte Pedágio||5,00||||",
        "|||03|Tietê - Belo Horizonte Taxa embarque||5,25||||",
        "|||04|Tietê - Belo Horizonte Seguro||3,60||||",
        "16037|0042|0005||Pouso Alegre - Belo Horizonte|UN||T|12|       |        ",
        "|||01|Pouso Alegre - Belo Horizonte Tarifa||70,00||||",
        "|||04|Pouso Alegre - Belo Horizonte Seguro||3,60||||",
    };
    const rtl::Variant pacote = paf.PAFBPe_P2("1", "SP");
    EXPECT_EQ(Linhas(pacote), esperado);
    const std::optional<std::string> arquivo = host::LerRegistroP2();
    ASSERT_TRUE(arquivo);
    data::TClientDataSet lido;
    lido.SetXMLData(*arquivo);
    EXPECT_EQ(Linhas(rtl::Variant(lido.Data())), esperado);

    EXPECT_EQ(Linhas(paf.PAFBPe_P2("", "SP")), esperado); // every company
    EXPECT_TRUE(Linhas(paf.PAFBPe_P2("2", "SP")).empty());
}

// Sessions writing the list at once never leave a torn file.
TEST_F(PAFBPeP2, ConcurrentWritesLeaveAWholeFile)
{
    const std::vector<std::string> respostas = AoMesmoTempo<TSMPAFBPe>(
        8, "P2_", [](TSMPAFBPe& p, int) { p.PAFBPe_P2("", "SP"); });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    const std::optional<std::string> arquivo = host::LerRegistroP2();
    ASSERT_TRUE(arquivo);
    data::TClientDataSet lido;
    lido.SetXMLData(*arquivo);
    EXPECT_EQ(lido.RecordCount(), 8);
    const std::filesystem::path pasta = std::filesystem::path(host::ArquivoRegistroP2()).parent_path();
    for (const auto& e : std::filesystem::directory_iterator(pasta))
        EXPECT_EQ(e.path().filename().string().find("registroP2.cds.tmp"), std::string::npos) << e.path();
}
