// The printed-form stock queries in korvane-servidor as the point of sale calls them over TCP and a web
// client over REST, on the stock-query tests' world: TSMImpressos.CarregarProdutoIndividual,
// TSMVendas.VerificarImpressoDisponivel and a remittance pick list, each packet decoded field by field.
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "tests/db/estoqueconsulta/ConsultaDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Pdv;
using e2e::TcpClient;
using namespace std::chrono_literals;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

// One expected column of a packet. Its position in the list matters, because Pacote compares by
// index and not by name.
struct Campo {
    const char* nome;
    data::TFieldType tipo;
};

// The server is started once, but the stock rows are rebuilt before every test, so a test can
// alter them without affecting the next.
class EstoqueConsultaPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    // Ana holds forms 1 to 3 (2 lost); P966A computerised in divisible packages; terminal "CAIXA966".
    void SetUp() override
    {
        // The statements after Mundo() adjust rows it has just inserted, so they have to follow it
        // in the script. Deleting row 9660005 leaves a gap in the numbering, which the Intervalo
        // column of the first test depends on. The terminal row links CAIXA966 to the printer
        // through SeccionamentoPDV_Id 9660001.
        ExecRaw(consultatest::Mundo() + R"SQL(
UPDATE ProdutoImpresso SET Informatizado = 1 WHERE Id = 9660001;
UPDATE Embalagem SET Divisivel = 1 WHERE Id = 9660001;
UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = 9660021 WHERE Id BETWEEN 9660001 AND 9660003;
UPDATE ProdutoIndividual SET Extraviado = 1 WHERE Id = 9660002;
UPDATE ProdutoIndividual SET Utilizado = 1 WHERE Id = 9660001;
DELETE FROM ProdutoIndividual WHERE Id = 9660005;
INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao, Terminal) VALUES (9660001, 9660001, 'Caixa 966', 'CAIXA966');
INSERT INTO ProdutoImpressora (SeccionamentoPDV_Id, Produto_Id, Impressora) VALUES (9660001, 9660001, 'Termica 966');
)SQL");
    }
    static void TearDownTestSuite()
    {
        // The server is deleted before the rows it works on are erased.
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(consultatest::kApagar);
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }
    static e2e::RawHttpReply Post(const std::string& classe, const std::string& metodo, const bj::array& entradas)
    {
        // The method name is quoted in the path and the inputs travel in the body, so an object
        // such as the TImpresso filter can be sent as it is.
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/" + classe + "/%22" + metodo + "%22/", Web(),
                                 bj::serialize(bj::object{{"_parameters", entradas}}), 20s);
    }
    // The packet's fields (names and types, in order) and its rows, each joined by "|".
    static std::vector<std::string> Pacote(const bj::value& bytes, const std::vector<Campo>& campos)
    {
        data::TClientDataSet cds;
        cds.SetData(rpc::BytesFromJson(bytes));
        // A wrong column count is recorded without stopping, since this function returns a value.
        // The loop below is bounded by both counts, so a packet with too many or too few fields is
        // still compared as far as possible without reading past either end.
        EXPECT_EQ(cds.FieldCount(), static_cast<int>(campos.size()));
        for (int i = 0; i < cds.FieldCount() && i < static_cast<int>(campos.size()); ++i) {
            EXPECT_EQ(cds.Fields(i).FieldName(), campos[i].nome);
            EXPECT_EQ(cds.Fields(i).DataType(), campos[i].tipo) << campos[i].nome;
        }
        // The rows are decoded again from the same bytes; cds serves only for the column check. An
        // empty packet gives an empty list, but its columns have been checked all the same.
        return korvane::test::LinhasDoPacote(bytes);
    }
    // The result of a TCP call and of a REST one.
    static bj::value Tcp(TcpClient& pdv, const std::string& metodo, const bj::array& entradas)
    {
        // The method is given here as "Class.Method", while Rest takes the two parts separately to
        // build its path.
        const bj::value r = pdv.Execute(metodo, entradas);
        EXPECT_TRUE(r.is_object() && r.as_object().contains("result")) << bj::serialize(r);
        // Out values come before the function's result, so the packet is the last element. After a
        // failed call a null JSON value is returned, with the failure already recorded.
        return r.is_object() && r.as_object().contains("result") ? r.at("result").as_array().back() : bj::value();
    }
    static bj::value Rest(const std::string& classe, const std::string& metodo, const bj::array& entradas)
    {
        const auto r = Post(classe, metodo, entradas);
        EXPECT_EQ(r.Status, 200) << r.Body;
        // A lone packet result comes back as the packet's bytes themselves.
        const bj::value j = bj::parse(r.Body);
        EXPECT_TRUE(j.is_array()) << r.Body;
        return j;
    }
    // ASSERT leaves only this helper: if the connection fails, the failure is recorded but the
    // calling test goes on to its next line.
    static void Conectar(TcpClient& pdv)
    {
        const bj::value r = pdv.Connect(Pdv("GUICHE-01", "7"));
        ASSERT_TRUE(r.is_object() && r.as_object().contains("session")) << bj::serialize(r);
    }
    static inline e2e::Servidor* servidor_ = nullptr;
};

// Both transports are held to one list of columns and one list of rows, so a difference between
// TCP and REST shows as a failure of one of the two checks.
TEST_F(EstoqueConsultaPdv, IndividualFormsOverTcpAndRest)
{
    const std::vector<Campo> campos = {{"Seccionamento", data::ftString}, {"Funcionario", data::ftString}, {"Numero", data::ftInteger},
                                       {"Utilizado", data::ftBoolean},    {"Cancelado", data::ftBoolean},  {"Destruido", data::ftBoolean},
                                       {"EmTransito", data::ftBoolean},   {"Extraviado", data::ftBoolean}, {"Intervalo", data::ftInteger}};
    // The filter is written out in the JSON form of a marshalled object, with type, id and fields.
    // Only the product and the number range are given, from 2 to 7, so form 1 falls outside it.
    const bj::value filtro = {{"type", "uTipo.TImpresso"},
                              {"id", 1},
                              {"fields", {{"Produto_Codigo", "P966A"}, {"Produto_NumeroInicial", 2}, {"Produto_NumeroFinal", 7}}}};
    // Forms 2 and 3 carry Ana's name and the others have an empty employee column. Number 5 is
    // missing because its row was deleted, and Intervalo rises from 0 to 1 at number 6, the first
    // one after the gap. That column thus tells consecutive runs apart.
    const std::vector<std::string> esperado = {
        "9661 - Origem 966|F9661 - Ana 966|2|False|False|False|False|True|0",
        "9661 - Origem 966|F9661 - Ana 966|3|False|False|False|False|False|0",
        "9661 - Origem 966||4|False|False|False|False|False|0",
        "9661 - Origem 966||6|False|False|False|False|False|1",
        "9661 - Origem 966||7|False|False|False|False|False|1"};
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    EXPECT_EQ(Pacote(Tcp(pdv, "TSMImpressos.CarregarProdutoIndividual", {filtro}), campos), esperado);
    EXPECT_EQ(Pacote(Rest("TSMImpressos", "CarregarProdutoIndividual", {filtro}), campos), esperado);
}

TEST_F(EstoqueConsultaPdv, AvailableComputerisedFormOverTcpAndRest)
{
    // The packet puts the form, its product and company, and the printer of the terminal in one
    // row, so the third input decides the last column.
    const std::vector<Campo> campos = {
        {"Seccionamento_Id", data::ftInteger}, {"Produto_Id", data::ftInteger},    {"Produto_Codigo", data::ftString},
        {"Produto_Descricao", data::ftString}, {"Empresa_Codigo", data::ftString}, {"Empresa_NomeUsual", data::ftString},
        {"Tipo", data::ftString},              {"SubTipo", data::ftString},        {"Modelo_Codigo", data::ftString},
        {"Serie_Codigo", data::ftString},      {"Numero", data::ftInteger},        {"DataValidade_AIDF", data::ftDate},
        {"Impressora", data::ftString}};
    // Form 1 is marked used, so number 2 is the one expected. The empty place after it is
    // DataValidade_AIDF, which has no value in this world, and Termica 966 is the printer tied to
    // terminal CAIXA966.
    const std::vector<std::string> esperado = {"9660001|9660001|P966A|Bilhete 966|96600|Viação 966|Passagem|Normal|MD6|S6|2||Termica 966"};
    const bj::array entradas = {"9661", "F9661", "CAIXA966", "96600", "Normal"};
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    EXPECT_EQ(Pacote(Tcp(pdv, "TSMVendas.VerificarImpressoDisponivel", entradas), campos), esperado);
    EXPECT_EQ(Pacote(Rest("TSMVendas", "VerificarImpressoDisponivel", entradas), campos), esperado);
    // Another employee, F9662, gets no row instead of an error. The columns are still compared,
    // because Pacote checks them before it returns the rows.
    EXPECT_TRUE(Pacote(Rest("TSMVendas", "VerificarImpressoDisponivel", {"9661", "F9662", "CAIXA966", "", ""}), campos).empty());
}

TEST_F(EstoqueConsultaPdv, PickListOverTcpAndRest)
{
    const std::vector<Campo> campos = {{"Produto_Id", data::ftInteger},    {"Produto_Codigo", data::ftString}, {"Produto_Descricao", data::ftString},
                                       {"Empresa_Codigo", data::ftString}, {"Modelo_Codigo", data::ftString},  {"Serie_Codigo", data::ftString},
                                       {"Produto_Numero", data::ftInteger}};
    // These changes come on top of those made in SetUp and last for this test alone, as the next
    // SetUp builds the world anew.
    ExecRaw("UPDATE ProdutoIndividual SET Cancelado = 1 WHERE Id = 9660009; UPDATE ProdutoIndividual SET EmTransito = 1 WHERE Id = 9660001");
    // The dates are passed as text with milliseconds, in the same form for TCP and REST, so one
    // argument list serves both calls.
    const bj::array entradas = {1, "96600", "9661", "P966A", "2027-02-10 00:00:00.000", "2027-02-12 00:00:00.000"};
    const std::vector<std::string> esperado = {"9660001|P966A|Bilhete 966|96600|MD6|S6|9"};
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The two calls expect the same single row, so the first must leave the form available: asking
    // for the pick list doesn't reserve it.
    EXPECT_EQ(Pacote(Tcp(pdv, "TSMRemessaEstoqueOO.CarregarItensRemessaEstoqueAutoDlg", entradas), campos), esperado);
    EXPECT_EQ(Pacote(Rest("TSMRemessaEstoqueOO", "CarregarItensRemessaEstoqueAutoDlg", entradas), campos), esperado);
}

} // namespace
