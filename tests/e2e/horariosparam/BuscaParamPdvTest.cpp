// The schedule search with plain arguments served by korvane-servidor, called over TCP as a point of
// sale calls it and over REST as a web client does: the packet's 59 fields, a direct and a connection
// row, an invalid direction, and a failing discount-rule routine. A web client gets the packet alone.
#include "modules/horarios/LayoutBusca.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horarioconexao/RedeConexao.h"
#include "tests/support/Cenario.h"
#include "tests/support/RotinaSubstituta.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// The module's layout of the packet, as Decodificar writes it: "name:type:size " per field.
std::string CamposDoModulo()
{
    data::TFieldDefs defs;
    horarios::DefinirCamposBuscaV3(defs);
    std::string s;
    for (const data::TFieldDef& d : defs)
        s += d.Name + ":" + data::FieldTypeName(d.DataType) + ":" + std::to_string(d.Size) + " ";
    return s;
}
// Built once during static initialisation, before a test runs. It comes from the module's own
// layout function, so a changed layout moves this text too, and the literal 59 in the direct-row
// test is what notices an added or dropped field.
const std::string kCampos = CamposDoModulo();

const std::map<std::string, std::string> kWeb = {{"Authorization", Basic("web", "Senha")}};

struct Decodificado {
    int QuantidadeCampos = 0;
    std::string Campos;
    std::vector<std::string> Linhas; // "Campo=valor" of the fields asked for, joined by "; "
};

// Turns the packet, a JSON array with one number per byte, back into bytes and loads them into a
// data set. as_array() throws on null or an error object, so the answer has to hold a packet.
// Campos covers the whole layout, while Linhas takes the fields named in mostrar, in that order.
Decodificado Decodificar(const bj::value& v, const std::vector<std::string>& mostrar)
{
    rtl::TBytes bytes;
    // The cast keeps the low eight bits, so a byte written as -1 and one written as 255 both load
    // as 255.
    for (const auto& b : v.as_array()) bytes.push_back(static_cast<std::uint8_t>(b.to_number<int>()));
    data::TClientDataSet cds;
    cds.SetData(bytes);
    Decodificado d;
    d.QuantidadeCampos = cds.FieldCount();
    for (int i = 0; i < cds.FieldCount(); ++i)
        d.Campos += cds.Fields(i).FieldName() + ":" + data::FieldTypeName(cds.Fields(i).DataType()) + ":" +
                    std::to_string(cds.Fields(i).Size()) + " ";
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string linha;
        for (const std::string& nome : mostrar)
            linha += (linha.empty() ? "" : "; ") + nome + "=" + cds.FieldByName(nome).AsString();
        d.Linhas.push_back(linha);
    }
    return d;
}

const std::vector<std::string> kMostrar = {"Horario_Id", "Viagem_Id", "Conexao_Id", "Tarifa", "TarifaVisualizar",
                                           "CategVisualizar", "ListaDescontoPoltrona", "DataViagem"};

class BuscaParamPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        using korvane::test::ExecRaw;
        ExecRaw(korvane::test::kRedeConexao);
        // Trip 211 gets 10 percent off seat 1 and 20 percent off seat 2, which come back in
        // ListaDescontoPoltrona as 01=...&10,00 and 02=...&20,00. The deletes clear leftover
        // session and web user rows before the access rows are written below.
        ExecRaw("INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id,"
                " Vigencia_Id, Valor) VALUES (2, 5, 4, 1, 1, 100.00);"
                " INSERT INTO ViagemDescontoPoltrona (Viagem_Id, Poltrona, Percentagem) VALUES (211, 1, 10), (211, 2, 20);"
                " DELETE FROM ControleSessaoDatasnap; DELETE FROM Seccionamentopdv;"
                " DELETE FROM Parametro WHERE Nome IN ('DataSnapWebUser', 'DataSnapWebPassword');");
        korvane::test::Cenario().Agencia(9900, "001", "Agência Centro").AcessoPdv().Gravar();
        // Started last, so the network, the fares and the access rows are in the database before
        // the server runs.
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        korvane::test::ExecRaw(korvane::test::kRedeConexaoFim);
    }

    // Opens a connection and a session of its own on each call, so no test depends on another's
    // session. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    static bj::value Tcp(const char* origem, const char* destino, const char* sentido = "")
    {
        TcpClient pdv(servidor_->TcpPort);
        EXPECT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
        const double dia = rtl::EncodeDate(2027, 3, 1).Value;
        return pdv.Execute("TSMHorarios.CarregarHorariosParam_v3",
                           {origem, destino, origem, destino, dia, "0002", 0, 7, true, false, "", sentido, 0});
    }
    // The same arguments as Tcp, by position in the path. Dates go as text here: 1899-12-30 is day
    // zero of a TDateTime, the 0 that Tcp sends last. The double slash holds the place of the
    // blank argument before sentido.
    static e2e::RestReply Rest(const std::string& origem, const std::string& destino, const std::string& sentido = "")
    {
        return Get(servidor_->HttpPort, "/datasnap/rest/TSMHorarios/CarregarHorariosParam_v3/" + origem + "/" + destino +
                                            "/" + origem + "/" + destino + "/2027-03-01/0002/0/7/true/false//" +
                                            sentido + "/1899-12-30",
                   kWeb);
    }

    static inline Servidor* servidor_ = nullptr;
};

TEST_F(BuscaParamPdv, DirectRowsOverTcpAndRest)
{
    const bj::value tcp = Tcp("0002", "0004");
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp).substr(0, 300);
    const Decodificado d = Decodificar(tcp.at("result").at(0), kMostrar);
    EXPECT_EQ(d.QuantidadeCampos, 59);
    EXPECT_EQ(d.Campos, kCampos);
    // Trip 211 shows its lower seat price, 99,00 of seat 2, as the fare. Trip 221 has two
    // categories, so the seat list runs twice, TarifaVisualizar pairs 91,00 / 131,00 with 02,04,
    // and Tarifa holds the second price.
    EXPECT_EQ(d.Linhas, (std::vector<std::string>{
                            "Horario_Id=21; Viagem_Id=211; Conexao_Id=0; Tarifa=99,00; TarifaVisualizar=99,00; "
                            "CategVisualizar=06; ListaDescontoPoltrona=01=111,00&10,00;02=99,00&20,00; DataViagem=01/03/2027",
                            "Horario_Id=22; Viagem_Id=221; Conexao_Id=0; Tarifa=131,00; TarifaVisualizar=91,00 / 131,00; "
                            "CategVisualizar=02,04; ListaDescontoPoltrona=01=102,00&10,00;02=91,00&20,00;"
                            "01=147,00&10,00;02=131,00&20,00; DataViagem=01/03/2027",
                        }));

    const e2e::RestReply rest = Rest("0002", "0004");
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // The REST body is the packet itself, whereas over TCP it is the first element of "result".
    const Decodificado r = Decodificar(rest.Json(), kMostrar);
    EXPECT_EQ(r.Campos, kCampos);
    EXPECT_EQ(r.Linhas, d.Linhas);
}

TEST_F(BuscaParamPdv, ConnectionRowsOverTcpAndRest)
{
    const bj::value tcp = Tcp("0003", "0004");
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp).substr(0, 300);
    const Decodificado d = Decodificar(tcp.at("result").at(0), kMostrar);
    EXPECT_EQ(d.Campos, kCampos);
    // One row per connection: both repeat schedule 11 and trip 111, and among these fields only
    // Conexao_Id tells them apart. Direct rows carry 0 there. Fares stay zero or blank.
    EXPECT_EQ(d.Linhas, (std::vector<std::string>{
                            "Horario_Id=11; Viagem_Id=111; Conexao_Id=1; Tarifa=0,00; TarifaVisualizar=; "
                            "CategVisualizar=; ListaDescontoPoltrona=; DataViagem=01/03/2027",
                            "Horario_Id=11; Viagem_Id=111; Conexao_Id=2; Tarifa=0,00; TarifaVisualizar=; "
                            "CategVisualizar=; ListaDescontoPoltrona=; DataViagem=01/03/2027",
                        }));
    const e2e::RestReply rest = Rest("0003", "0004");
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(Decodificar(rest.Json(), kMostrar).Linhas, d.Linhas);
}

// Both failures come back as a normal answer holding null, not as an error. The route is the one
// that yields two rows in the direct test, so a null cannot be mistaken for a search that found
// nothing.
TEST_F(BuscaParamPdv, AnInvalidDirectionAndAFailingRuleRoutineGiveTheEmptyResult)
{
    auto conferirVazio = [](const char* caso) {
        SCOPED_TRACE(caso);
        // The label also picks the case: "direction" sends the invalid value "Subida", and another
        // label leaves the direction blank.
        const bool invalido = std::string(caso) == "direction";
        const bj::value tcp = Tcp("0002", "0004", invalido ? "Subida" : "");
        ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp).substr(0, 300);
        EXPECT_TRUE(tcp.at("result").at(0).is_null()) << bj::serialize(tcp).substr(0, 300);
        const e2e::RestReply rest = Rest("0002", "0004", invalido ? "Subida" : "");
        ASSERT_EQ(rest.Status, 200) << rest.Body;
        EXPECT_TRUE(rest.Json().is_null()) << rest.Body.substr(0, 300);
    };
    conferirVazio("direction");

    korvane::test::SubstituirPorFalha("Proc_ConsDesconto1");
    conferirVazio("rule routine");
    // The routine is replaced in the database itself, so it has to be loaded again for whatever
    // runs next. A failed ASSERT inside the lambda returns from the lambda only, so this line is
    // still reached.
    korvane::test::RecarregarRotina("Proc_ConsDesconto1");
}

} // namespace
