// Opening a sale on korvane-servidor as a point of sale does over TCP and a web client over REST:
// the new sale's id, stamped in the agency's own time, and the refusal of an unknown sale type.
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace bj = boost::json;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// Agency 0908 in Manaus (UTC-4).
const char* const kManaus =
    "DELETE FROM UF WHERE Id = 902 OR Sigla = 'AM'; DELETE FROM Localidade WHERE Id = 902; DELETE FROM Seccionamento WHERE Id = 908;"
    " INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (902, 'Amazonas', 'AM', -240);"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (902, 'Manaus', 902);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (908, '0908', 'Rodoviária de Manaus', 902);";

class VendaPdv : public e2e::EventoNoServidor<kManaus> {
protected:
    void SetUp() override { ExecRaw("DELETE FROM Venda"); }

    // The sale's type, agency, seller, user, system and its stamp's distance from UTC in minutes.
    static std::string Venda(std::int64_t id)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', Tipo, Confirmada, Seccionamento_Id, Pessoa_Id_Vendedor, Usuarios_Id, Sistema,"
                         " ROUND(TIMESTAMPDIFF(SECOND, UTC_TIMESTAMP(), TIMESTAMP(DataRegistro, HoraRegistro)) / 60))"
                         " FROM Venda WHERE Id = " + std::to_string(id));
    }
};

} // namespace

TEST_F(VendaPdv, APointOfSaleOpensASaleOverTcpAndAWebClientOverRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value tcp = pdv.Execute("TSMVendas.GravarVenda", {1, 908, 501, 601});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp);
    ASSERT_EQ(tcp.at("result").as_array().size(), 1u);
    const std::int64_t porTcp = tcp.at("result").at(0).to_number<std::int64_t>();
    EXPECT_EQ(Venda(porTcp), "Venda|0|908|501|601|ZGV|-240");

    auto rest = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/GravarVenda/4/908/502/602", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    const std::int64_t porRest = rest.Json().to_number<std::int64_t>();
    EXPECT_EQ(Venda(porRest), "Televenda|0|908|502|602|ZGV|-240");
    EXPECT_GT(porRest, porTcp);

    // A type the server does not know: refused, nothing written.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.GravarVenda", {9, 908, 501, 601})),
              R"({"error":"Erro ao gravar venda: Tipo de venda desconhecido: 9"})");
    auto recusa = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/GravarVenda/0/908/502/602", Web());
    EXPECT_NE(recusa.Status, 200);
    EXPECT_NE(recusa.Body.find("Erro ao gravar venda: Tipo de venda desconhecido: 0"), std::string::npos) << recusa.Body;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda"), "2");
}
