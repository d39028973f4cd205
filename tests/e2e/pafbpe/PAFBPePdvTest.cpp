// The PAF-BPe and service-invoice modules served by korvane-servidor, on the tickets of the database
// tests (tests/db/pafbpe/PAFBPeFixture.h) and an invoice request of ticket 1 whose invoice is in both
// stores, once with equal values: the A2 register and the invoice data as a point of sale asks for them
// over TCP and a web client over REST, each packet read field by field.
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "tests/db/pafbpe/PAFBPeFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;
using V = std::vector<std::string>;

namespace {

// The request row ties ticket 9790001 to invoice 9790201. The second store names its columns
// differently (Motivo_Situacao for SituacaoMotivo, Link_PDF for LinkPDF), so the values must be
// kept equal column by column if either insert changes. Deleting the Id range first lets the
// inserts run again on a used database.
const std::string kDados = pafbpetest::Mundo() +
    " DELETE FROM VendaPassagemNFSe WHERE Id BETWEEN 9790000 AND 9799999;"
    " DELETE FROM NFSe WHERE Id BETWEEN 9790000 AND 9799999;"
    " DELETE FROM ZuMais.NFSe WHERE Id BETWEEN 9790000 AND 9799999;"
    " INSERT INTO VendaPassagemNFSe (Id, Venda_Id, MSGPA50_Id, NFSe_Id, TipoNota, TipoPessoa, CPF_CNPJ, Nome, Email,"
    "  Telefone, Logradouro, Numero, Complemento, UF, Localidade, Bairro, CEP) VALUES (9790201, 9790001, 9790001,"
    "  9790201, 'Comissão', 'F', '979.000.001-01', 'Ana Souza', 'ana@exemplo.com', '51 97900-0001', 'Rua da Praia',"
    "  '100', '', 'RS', 'Porto Alegre', 'Centro', '90010-000');"
    " INSERT INTO NFSe (Id, Situacao, SituacaoMotivo, DataRegistro, DataCompetencia, DataUltimaTentativa, LinkPDF, XML)"
    "  VALUES (9790201, 'Autorizada', 'Nota emitida', '2024-02-10 10:00:00', '2024-02-10', '2024-02-10 10:05:00',"
    "  'https://nfse/9790201.pdf', '<nfse/>');"
    " INSERT INTO ZuMais.NFSe (Id, Situacao, Motivo_Situacao, Data_Registro, Data_Competencia, Data_Ultima_Tentativa,"
    "  Link_PDF, XML) VALUES (9790201, 'Autorizada', 'Nota emitida', '2024-02-10 10:00:00', '2024-02-10',"
    "  '2024-02-10 10:05:00', 'https://nfse/9790201.pdf', '<nfse/>');";

// Both tests only read, so they share this data and can run in either order.
class PAFBPePdv : public e2e::EventoNoServidor<kDados> {};

// A field the packet must have; its position in the list matters as much as its name and type.
struct Campo {
    const char* nome;
    data::TFieldType tipo;
};

// The packet's field names and types in order, then its rows (fields joined by "|", sorted).
V Ler(const rtl::TBytes& pacote, const std::vector<Campo>& campos)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    // A wrong count does not end the check: the loop stops at the shorter of the two lists, so the
    // fields that are there still get compared and the failure shows where they part.
    EXPECT_EQ(cds.FieldCount(), static_cast<int>(campos.size()));
    V nomes;
    for (int i = 0; i < cds.FieldCount() && i < static_cast<int>(campos.size()); ++i) {
        EXPECT_EQ(cds.Fields(i).FieldName(), campos[static_cast<std::size_t>(i)].nome);
        EXPECT_EQ(cds.Fields(i).DataType(), campos[static_cast<std::size_t>(i)].tipo) << campos[static_cast<std::size_t>(i)].nome;
        nomes.push_back(cds.Fields(i).FieldName());
    }
    // Rows are read with the names found in the packet, not the expected ones, so a renamed field
    // is reported above and its values can still be compared.
    return pafbpetest::Linhas(rtl::Variant(pacote), nomes);
}

const std::vector<Campo> kA2 = {
    {"Data", data::ftDate}, {"Descricao", data::ftString}, {"Valor", data::ftBCD}, {"ValorPago", data::ftBCD}};
// The rows are listed in sorted order, as Ler returns them: "-" sorts before "1", which puts the
// cash row ahead of the card row. A new row has to be placed by the same rule.
const V kA2Linhas = {"-|Dinheiro|5|5", "10/02/2024|Cartão de crédito|110|110"};

// Fields of the request and of the invoice are interleaved: Situacao comes from the invoice, Nome
// from the request, DataRegistro from the invoice again. Swapping two of them fails the test even
// if the values are right.
const std::vector<Campo> kNFSe = {
    {"VendaPassagemNFSe_Id", data::ftInteger}, {"Venda_Id", data::ftInteger}, {"MSGPA50_Id", data::ftInteger},
    {"NFSe_Id", data::ftInteger}, {"TipoNota", data::ftString}, {"Situacao", data::ftString},
    {"SituacaoMotivo", data::ftString}, {"Nome", data::ftString}, {"DataRegistro", data::ftDateTime},
    {"DataCompetencia", data::ftDate}, {"DataUltimaTentativa", data::ftDateTime}, {"LinkPDF", data::ftString},
    {"XML", data::ftMemo}, {"TipoPessoa", data::ftString}, {"CPF_CNPJ", data::ftString}, {"Email", data::ftString},
    {"Telefone", data::ftString}, {"UF", data::ftString}, {"Localidade", data::ftString},
    {"Logradouro", data::ftString}, {"Numero", data::ftString}, {"Complemento", data::ftString},
    {"Bairro", data::ftString}, {"CEP", data::ftString}};
// The empty place between 100 and Centro is Complemento, stored as an empty string.
// DataCompetencia is a pure date and shows no time, unlike the two date-time fields around it.
const V kNFSeLinhas = {"9790201|9790001|9790001|9790201|Comissão|Autorizada|Nota emitida|Ana Souza|10/02/2024 10:00:00|"
                       "10/02/2024|10/02/2024 10:05:00|https://nfse/9790201.pdf|<nfse/>|F|979.000.001-01|ana@exemplo.com|"
                       "51 97900-0001|RS|Porto Alegre|Rua da Praia|100||Centro|90010-000"};

// Builds the date text with the server's own formatter, so both transports send the same form.
std::string Data(int ano, int mes, int dia) { return rpc::FormatJsonDateTime(rtl::EncodeDate(ano, mes, dia)); }

} // namespace

TEST_F(PAFBPePdv, PointOfSaleReadsTheA2RegisterAndTheInvoiceOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The same day is passed as both dates and its card row is expected back, so a period of one
    // day must not come out empty.
    bj::value a2 = pdv.Execute("TSMPAFBPe.PAFBPe_A2", {"9791", "979", Data(2024, 2, 10), Data(2024, 2, 10), 0});
    ASSERT_TRUE(a2.as_object().contains("result")) << bj::serialize(a2);
    EXPECT_EQ(Ler(Bytes(a2.at("result").at(0)), kA2), kA2Linhas);

    bj::value nfse = pdv.Execute("TSMNFSe.CarregarDadosNFSePorPassagem", {9790001});
    ASSERT_TRUE(nfse.as_object().contains("result")) << bj::serialize(nfse);
    EXPECT_EQ(Ler(Bytes(nfse.at("result").at(0)), kNFSe), kNFSeLinhas);
}

TEST_F(PAFBPePdv, WebClientReadsTheA2RegisterAndTheInvoiceOverRest)
{
    // The date text is encoded for the path, because a character such as a slash in it would split
    // the argument in two.
    auto a2 = Get(servidor_->HttpPort,
                  "/datasnap/rest/TSMPAFBPe/PAFBPe_A2/9791/979/" + e2e::Encode(Data(2024, 2, 10)) + "/" +
                      e2e::Encode(Data(2024, 2, 10)) + "/0",
                  Web());
    ASSERT_EQ(a2.Status, 200) << a2.Body;
    // The packet is the whole answer here, not the first entry of "result". Comparing with the
    // same constants as the TCP test holds both transports to identical fields and rows.
    EXPECT_EQ(Ler(Bytes(a2.Json()), kA2), kA2Linhas);

    auto nfse = Get(servidor_->HttpPort, "/datasnap/rest/TSMNFSe/CarregarDadosNFSePorPassagem/9790001", Web());
    ASSERT_EQ(nfse.Status, 200) << nfse.Body;
    EXPECT_EQ(Ler(Bytes(nfse.Json()), kNFSe), kNFSeLinhas);

    // A ticket without an invoice request: the same fields, no row.
    auto vazio = Get(servidor_->HttpPort, "/datasnap/rest/TSMNFSe/CarregarDadosNFSePorPassagem/9790002", Web());
    ASSERT_EQ(vazio.Status, 200) << vazio.Body;
    // Ler still checks all 24 fields before the rows are found empty, so a packet without its
    // structure would fail here.
    EXPECT_TRUE(Ler(Bytes(vazio.Json()), kNFSe).empty());
}
