// An ALP's passengers and the ALP as an entity served by korvane-servidor: a web client over REST and a
// point of sale over TCP. Fixture ids 9435000-9435999: ALP 9435001 ("Agência", agency "001", Id 3, of
// the e2e reset) with itinerary 9435011 (ordinary passengers) and ALP 9435002 ("Requisitada") with
// itinerary 9435012 (requisition passengers).
#include "common/uBaseObject.h"
#include "orm/tbAlp.h"
#include "tests/db/alp/PacotePassageiros.h"
#include "tests/e2e/alp/ServidorAlp.h"

#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using V = std::vector<std::string>;

namespace {

const char* const kLimpar =
    "DELETE FROM AlpPassagemPassageiro WHERE AlpPassagem_Id BETWEEN 9435000 AND 9435999;"
    " DELETE FROM AlpRequisitadaPassageiro WHERE AlpPassagem_Id BETWEEN 9435000 AND 9435999;"
    " DELETE FROM ALPPassagem WHERE Id BETWEEN 9435000 AND 9435999;"
    " DELETE FROM ALP WHERE Id BETWEEN 9435000 AND 9435999 OR Obs = 'alterada no pdv'; DELETE FROM Pessoa WHERE Id BETWEEN 9435000 AND 9435999";

class AlpItensPdv : public alpe2e::ServidorAlp {
protected:
    void SetUp() override
    {
        ExecRaw(std::string(kLimpar) +
                "; INSERT INTO Pessoa (Id, Codigo, Nome) VALUES (9435005, '9435005', 'Agente Remoto');"
                " INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Seccionamento_Id_AgenciaEmitente,"
                "  Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, DataOperacao, DataValidade, ValorDespesa, Obs)"
                "  VALUES (9435001, 0, 'Agência', 0, 3, 3, 9435005, '2027-04-01', '2027-10-01', 12.5, 'remota'),"
                "  (9435002, 0, 'Requisitada', 0, 3, 3, 9435005, '2027-04-01', '2027-10-01', 0, NULL);"
                " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino)"
                "  VALUES (9435011, 9435001, 2, 3, 3), (9435012, 9435002, 1, 3, 3);"
                " INSERT INTO AlpRequisitadaPassageiro (AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc, DataNascimento)"
                "  VALUES (9435012, '12345678901', 'Rita Requisitada', 'SSP', 'RG5', '1975-05-06')");
    }
    void TearDown() override { ExecRaw(kLimpar); }
};

// A passenger packet (CPF "98765432100") as JSON; an Id of 0 travels blank, a name "" as NULL.
bj::value Passageiros(const std::vector<std::pair<int, std::string>>& linhas)
{
    std::vector<alptest::Passageiro> pacote;
    for (const auto& [id, nome] : linhas)
        pacote.push_back({id == 0 ? std::nullopt : std::optional<int>(id), nome, "98765432100", std::nullopt});
    return rpc::BytesToJson(alptest::PacotePassageiros(pacote));
}

// Inserted over TCP, corrected over REST; a failing packet is reported to the client and stores nothing.
TEST_F(AlpItensPdv, PassengersOverTcpAndRest)
{
    auto pdv = Pdv();

    bj::value r = pdv->Execute("TSMAlp.InserirPassageirosAlp", {Passageiros({{0, "Paulo Pdv"}, {0, "Maria Pdv"}}), 9435011, "Agência"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const std::string paulo = ScalarRaw("SELECT MIN(Id) FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = 9435011");

    auto w = Post("TSMAlp", "InserirPassageirosAlp", {Passageiros({{std::stoi(paulo), "Paulo Corrigido"}}), 9435011, "Agência"});
    ASSERT_EQ(w.Status, 200) << w.Body;
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Nome, CPF, IFNULL(DataNascimento, 'NULL')) FROM AlpPassagemPassageiro"
                        " WHERE AlpPassagem_Id = 9435011 ORDER BY Id"),
              (V{"Paulo Corrigido|98765432100|NULL", "Maria Pdv|98765432100|NULL"}));

    // A passenger without a name: the database's message, nothing of the packet stored.
    r = pdv->Execute("TSMAlp.InserirPassageirosAlp", {Passageiros({{0, "Nao Fica"}, {0, ""}}), 9435011, "Agência"});
    ASSERT_TRUE(r.as_object().contains("error")) << bj::serialize(r);
    EXPECT_NE(bj::serialize(r).find("Nome"), std::string::npos) << bj::serialize(r);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = 9435011"), "2");

    // Read back over TCP as the passenger packet.
    auto lidos = Pacote(pdv->Execute("TSMAlp.CarregarPassageirosAlp", {9435011, "Agência"}));
    EXPECT_EQ(Campos(*lidos), (V{"Id", "CPF", "Nome", "OrgExp", "NumDoc", "DataNascimento"}));
    ASSERT_EQ(lidos->RecordCount(), 2);
    EXPECT_EQ(lidos->FieldByName("Id").AsString(), paulo);
    EXPECT_EQ(lidos->FieldByName("Nome").AsString(), "Paulo Corrigido");
}

// The requisition passengers of an itinerary over both transports, field by field; an itinerary without
// them gives its ordinary passengers in four columns.
TEST_F(AlpItensPdv, RequisitionedItineraryPassengersOverRestAndTcp)
{
    auto rest = Get("TSMAlp/CarregarPassageirosRequisitadaItinerario/9435012");
    ASSERT_EQ(rest.Status, 200) << rest.Body.substr(0, 200);
    auto pdv = Pdv();
    const bj::value tcp = pdv->Execute("TSMAlp.CarregarPassageirosRequisitadaItinerario", {9435012});
    for (const bj::value& resposta : {bj::parse(rest.Body), tcp}) {
        auto cds = Pacote(resposta);
        EXPECT_EQ(Campos(*cds), (V{"Id", "Nome", "CPF", "OrgExp", "DataNascimento", "NumDoc"}));
        ASSERT_EQ(cds->RecordCount(), 1);
        EXPECT_TRUE(cds->FieldByName("Id").IsNull());
        EXPECT_EQ(cds->FieldByName("Nome").AsString(), "Rita Requisitada");
        EXPECT_EQ(cds->FieldByName("CPF").AsString(), "12345678901");
        EXPECT_EQ(cds->FieldByName("OrgExp").AsString(), "SSP");
        EXPECT_EQ(cds->FieldByName("NumDoc").AsString(), "RG5");
        EXPECT_EQ(cds->FieldByName("DataNascimento").AsDateTime().Value, rtl::EncodeDate(1975, 5, 6).Value);
    }

    ExecRaw("INSERT INTO AlpPassagemPassageiro (AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc) VALUES"
            " (9435011, '555', 'Caio Comum', 'DETRAN', 'CNH1')");
    auto comuns = Pacote(pdv->Execute("TSMAlp.CarregarPassageirosRequisitadaItinerario", {9435011}));
    EXPECT_EQ(Campos(*comuns), (V{"Nome", "CPF", "OrgExp", "NumDoc"}));
    ASSERT_EQ(comuns->RecordCount(), 1);
    EXPECT_EQ(comuns->FieldByName("NumDoc").AsString(), "CNH1");
}

// The ALP as a JSON object over REST; changed and stored over TCP as the same row; read back over TCP.
TEST_F(AlpItensPdv, TheAlpEntityOverRestAndTcp)
{
    auto rest = Get("TSMAlpOO/CarregarAlp/9435001");
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    const bj::value j = bj::parse(rest.Body);
    EXPECT_EQ(j.at("type"), "tbAlp.TCLAlp") << rest.Body;
    const auto& f = j.at("fields");
    EXPECT_EQ(f.at("FId").to_number<int>(), 9435001);
    EXPECT_EQ(f.at("FTipo"), "Agência");
    EXPECT_EQ(f.at("FAgenciaEmitente_Codigo"), "001");
    EXPECT_EQ(f.at("FAgenciaEmitente_Nome"), "Agência Centro");
    EXPECT_EQ(f.at("FAgenteEmitente_Nome"), "Agente Remoto");
    EXPECT_EQ(f.at("FPessoa_Nome_Cliente"), ""); // no client: a left join
    EXPECT_EQ(f.at("FObs"), "remota");
    EXPECT_EQ(f.at("FValorDespesa").to_number<double>(), 12.5);

    auto pdv = Pdv();
    auto alp = TZuBaseObject::JSONParaObjeto<TCLAlp>(j);
    ASSERT_TRUE(alp);
    alp->SetObs("alterada no pdv");
    bj::value r = pdv->Execute("TSMAlpOO.Execute", {TZuBaseObject::ObjetoParaJSON(alp)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ALP WHERE Id BETWEEN 9435000 AND 9435999 OR Obs = 'alterada no pdv'"), "2");

    r = pdv->Execute("TSMAlpOO.CarregarAlp", {9435001});
    auto lida = TZuBaseObject::JSONParaObjeto<TCLAlp>(r.at("result").at(0));
    ASSERT_TRUE(lida) << bj::serialize(r);
    EXPECT_EQ(lida->Obs(), "alterada no pdv");
    EXPECT_EQ(lida->ValorDespesa(), rtl::Currency(12.5L));
}

} // namespace
