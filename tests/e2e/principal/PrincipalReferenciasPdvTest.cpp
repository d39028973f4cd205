// The main module's postal-code look-up and the electronic ticket's contingency data served by
// korvane-servidor on the demo postal codes and issuer (db/seed/ZGV/205_*), called as a point of sale
// calls them over TCP and as a web client calls them over REST.
#include "platform/data/ClientDataSet.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

// The towns of the demo company (ZGV/010_*) and the look-ups' demo rows, loaded as the default run
// loads them, on the test tables.
const char* const kLimpar =
    "DELETE FROM Pais; DELETE FROM Regiao; DELETE FROM PaisRegiao; DELETE FROM UF; DELETE FROM Localidade;"
    "DELETE FROM LocalidadeCEP; DELETE FROM Bairro; DELETE FROM LocalidadeBairro; DELETE FROM Logradouro;"
    "DELETE FROM LocalidadeLogradouro; DELETE FROM UnidadeOperacionalCEP; DELETE FROM CaixaPostalComunitaria;"
    "DELETE FROM GrandeUsuarioCEP; DELETE FROM SeccionamentoContrato; DELETE FROM SeccionamentoSituacao;"
    "DELETE FROM NFSeEmpresa; DELETE FROM NFSeEmpresaUF; DELETE FROM BPeEmpresa; DELETE FROM TipoServicoBpe;"
    "DELETE FROM ConfigEmitirVoucherImprimir; DELETE FROM ConfigEmitirVoucherImprimirItem;"
    "UPDATE Seccionamento SET Localidade_Id = 2 WHERE Id = 3";

class PrincipalReferenciasPdv : public e2e::EventoNoServidor<kLimpar> {
protected:
    static void SetUpTestSuite()
    {
        e2e::EventoNoServidor<kLimpar>::SetUpTestSuite();
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/010_Localidades.sql")));
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/205_Referencias.sql")));
    }
};

using Campos = std::vector<std::pair<std::string, bj::value>>;

// A marshalled TClassLocalidade of Campinas, SP: every field in declaration order, unset ones 0 or
// empty, with the values given.
Campos EmCampinas(const Campos& valores)
{
    Campos campos = {{"Id", 2}, {"Nome", "Campinas"}, {"UnidadeOperacionalCEP_Id", 0}, {"LocalidadeLogradouro_Id", 0},
                     {"Logradouro_Id", 0}, {"Logradouro_Nome", ""}, {"Logradouro_Complemento", ""},
                     {"LocalidadeBairro_Id", 0}, {"BairroInicial_Id", 0}, {"BairroInicial_Nome", ""},
                     {"BairroFinal_Id", 0}, {"BairroFinal_Nome", ""}, {"CaixaPostal", ""}, {"CEP", ""}, {"CEP_Id", 0},
                     {"UF_Sigla", "SP"}, {"Pais_Nome", "Brasil"}, {"LocalidadeCEP_Id", 0}, {"GrandeUsuarioCEP_Id", 0},
                     {"CaixaPostalComunitariaCEP_Id", 0}};
    for (const auto& [nome, valor] : valores)
        for (auto& c : campos)
            if (c.first == nome) c.second = valor;
    return campos;
}

// The fields of a marshalled TClassLocalidade, in declaration order, with their values.
void ConfereLocalidade(const bj::value& objeto, const Campos& esperado,
                       const std::string& via)
{
    ASSERT_TRUE(objeto.is_object()) << via << ": " << bj::serialize(objeto);
    EXPECT_EQ(objeto.at("type"), "uClassLocalidade.TClassLocalidade") << via;
    const bj::object& campos = objeto.at("fields").as_object();
    ASSERT_EQ(campos.size(), esperado.size()) << via << ": " << bj::serialize(objeto);
    std::size_t i = 0;
    for (const auto& campo : campos) {
        EXPECT_EQ(campo.key(), esperado[i].first) << via;
        EXPECT_EQ(campo.value(), esperado[i].second) << via << " " << esperado[i].first;
        ++i;
    }
}

TEST_F(PrincipalReferenciasPdv, PostalCodeLookUpOverRestAndTcp)
{
    // The large user's code of the demo town: its own street and district.
    const Campos universidade = EmCampinas({{"LocalidadeLogradouro_Id", 59002},
                                            {"Logradouro_Nome", "Rua Sérgio Buarque de Holanda"},
                                            {"LocalidadeBairro_Id", 59001},
                                            {"BairroInicial_Nome", "Barão Geraldo"},
                                            {"GrandeUsuarioCEP_Id", 59001}});
    // The street from Centro to Cambuí: no district.
    const Campos avenida = EmCampinas({{"LocalidadeLogradouro_Id", 59001},
                                       {"Logradouro_Nome", "Avenida Norte-Sul"},
                                       {"Logradouro_Complemento", "até 1200"}});

    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMPrincipal/SetLogradouro_CEP/13083-970", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    ConfereLocalidade(bj::parse(r.Body), universidade, "REST");

    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value tcp = pdv.Execute("TSMPrincipal.SetLogradouro_CEP", {"13025-000"});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp);
    ConfereLocalidade(tcp.at("result").at(0), avenida, "TCP");

    // An unknown code: the message, unchanged, on both roads.
    auto invalido = Get(servidor_->HttpPort, "/datasnap/rest/TSMPrincipal/SetLogradouro_CEP/00000-000", Web());
    EXPECT_EQ(invalido.Status, 500);
    EXPECT_EQ(invalido.Body, R"({"error":"Número de CEP inválido: 00000-000"})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrincipal.SetLogradouro_CEP", {"00000-000"})),
              R"({"error":"Número de CEP inválido: 00000-000"})");
}

// The four packets come back as out values in declaration order; the issuer's packet opens as a
// client dataset with the demo issuer.
TEST_F(PrincipalReferenciasPdv, ContingencyIssuerPacketOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMPrincipal.CarregarDadosBPeContingencia", {});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    ASSERT_EQ(r.at("result").as_array().size(), 4u);

    data::TClientDataSet cds;
    cds.SetData(e2e::Bytes(r.at("result").at(1)));
    ASSERT_EQ(cds.RecordCount(), 1);
    const std::pair<const char*, const char*> esperado[] = {
        {"Emitente_CNPJ", "11.222.333/0001-81"},
        {"Emitente_IE", "110042490114"},
        {"Emitente_IM", "12345678"},
        {"Emitente_RazaoSocial", "Viação Korvane S.A."},
        {"Emitente_NomeFantasia", "Viação Korvane"},
        {"Emitente_Logradouro", "Avenida Cruzeiro do Sul"},
        {"Emitente_Numero", "1800"},
        {"Emitente_Bairro", "Santana"},
        {"CodigoIBGE", "3550308"},
        {"Emitente_Municipio", "São Paulo"},
        {"Emitente_CEP", "02030-000"},
        {"Emitente_UFSigla", "SP"},
        {"EmitenteUF_Id", "1"},
        {"Empresa_Codigo", "00001"},
        {"Empresa_TAR", "123456"},
        {"Emitente_CRT", "3"},
        {"Emitente_CNAE", "4922101"},
        {"Empresa_AliqICMS", ""}, // the demo state has no outgoing rate
    };
    ASSERT_EQ(cds.FieldCount(), static_cast<int>(std::size(esperado)));
    for (int i = 0; i < cds.FieldCount(); ++i) {
        EXPECT_EQ(cds.Fields(i).FieldName(), esperado[i].first);
        EXPECT_EQ(cds.Fields(i).AsString(), esperado[i].second) << esperado[i].first;
    }
}

} // namespace
