// The wallet statements served by korvane-servidor on the demo wallets (db/seed/*/294_CarteiraDigital.sql),
// as a web client asks for them over REST and a point of sale over TCP, each packet decoded field by
// field; and the withdrawal of a credit at the agency.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// Besides the demo wallets: credit 82002 spent by wallet payment 82901 of sale 82901, which paid
// ticket 82002.
const std::string kDados =
    "DELETE FROM CarteiraDigital; DELETE FROM CarteiraDigitalSituacao; DELETE FROM CarteiraDigitalItem;"
    " DELETE FROM CarteiraDigitalItemCashback; DELETE FROM CarteiraDigitalItemVendaPagamento;"
    " DELETE FROM CarteiraDigitalRestituicao; DELETE FROM CarteiraDigitalRestituicaoItem;"
    " DELETE FROM VendaPagamento; DELETE FROM VendaPagamentoPassagem;"
    " DELETE FROM Pessoa WHERE Id IN (82001, 82002); DELETE FROM PessoaFisica WHERE Pessoa_Id IN (82001, 82002);"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 82000 AND 82999;"
    + korvane::test::Cenario().Agencia(2, "0002", "Rodoviária do Tietê").Sql();

// Spends credit 82002 in full. The UPDATE expects the row to exist, so this runs after the seeds.
// The payment is dated two days back at 7:45, a moment the printable statement later shows as the
// time of use, and the last INSERT ties the payment to ticket 82002, which the web statement shows
// as Passagem_Id.
const char* const kGasto =
    "UPDATE CarteiraDigitalItem SET Utilizado = 'Pagamento' WHERE Id = 82002;"
    " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, DataHoraRegistro)"
    "  VALUES (82901, 82901, 'Carteira digital', 50.00, CURDATE() - INTERVAL 2 DAY + INTERVAL '7:45' HOUR_MINUTE);"
    " INSERT INTO CarteiraDigitalItemVendaPagamento (CarteiraDigitalItem_Id, VendaPagamento_Id) VALUES (82002, 82901);"
    " INSERT INTO VendaPagamentoPassagem (VendaPagamento_Id, Passagem_Id, Valor) VALUES (82901, 82002, 50.00)";

// The tests share one server and one set of rows, built once for the suite, so a test that changes
// a wallet has to put it back before it ends.
class CarteiraPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void SetUpTestSuite()
    {
        // The base set-up comes before the seeds because kDados empties the wallet tables; in the
        // other order it would wipe the demo credits.
        e2e::EventoNoServidor<kDados>::SetUpTestSuite();
        korvane::test::ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/294_CarteiraDigital.sql")),
                               "MyOrb");
        korvane::test::ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/294_CarteiraDigital.sql")));
        // Comes last: kDados has emptied CarteiraDigitalItem, so the credit 82002 updated here can
        // only come from the seeds.
        korvane::test::ExecRaw(kGasto);
    }
};

// A field's value as text: "-" for NULL, amounts as "50.00", dates as "yyyy-mm-dd[ hh:nn]".
std::string Texto(const data::TField& f)
{
    // Tested before the type, so a NULL amount or date also reads "-". The TOTAL row depends on
    // this to show that its ids and dates are empty.
    if (f.IsNull()) return "-";
    if (f.DataType() == data::ftCurrency || f.DataType() == data::ftBCD || f.DataType() == data::ftFMTBcd) {
        // Raw() counts ten-thousandths, so dividing by 100 leaves cents and drops anything finer.
        // Adding 100 and cutting the first digit keeps a leading zero: 30.05 gives 3005 cents,
        // then 105, then "05", and so "30.05".
        const std::int64_t centavos = f.AsCurrency().Raw() / 100;
        std::string c = std::to_string(100 + centavos % 100).substr(1);
        return std::to_string(centavos / 100) + "." + c;
    }
    // A value at midnight prints as a date alone, which lets DataValidade match Dia(365); any
    // other keeps its hours and minutes, as Registro writes them.
    if (data::IsDateTimeType(f.DataType())) {
        const rtl::TDateTime d = f.AsDateTime();
        return rtl::FormatDateTime(d == rtl::DateOf(d) ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn", d);
    }
    return f.AsString();
}

// One expected column of a packet. A negative tamanho means that the size is not compared, only
// the name and the type.
struct Campo {
    const char* nome;
    data::TFieldType tipo;
    int tamanho;
};

// The packet's fields in order (name, type, size) and every row, fields joined by "|".
std::vector<std::string> Conferir(const rtl::TBytes& pacote, const std::vector<Campo>& campos)
{
    // Decodes the packet as a client would and checks the columns before reading the rows. The
    // checks are EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    data::TClientDataSet cds;
    cds.SetData(pacote);
    EXPECT_EQ(cds.FieldCount(), static_cast<int>(campos.size()));
    // Bounded by both counts: after a wrong field count the common columns are still compared and
    // neither side is read past its end.
    for (int i = 0; i < cds.FieldCount() && i < static_cast<int>(campos.size()); ++i) {
        SCOPED_TRACE(campos[i].nome);
        EXPECT_EQ(cds.Fields(i).FieldName(), campos[i].nome);
        EXPECT_EQ(cds.Fields(i).DataType(), campos[i].tipo);
        if (campos[i].tamanho >= 0) {
            EXPECT_EQ(cds.Fields(i).Size(), campos[i].tamanho);
        }
    }
    std::vector<std::string> linhas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string l;
        // The bar goes before each field except the first, so a row of 11 fields has ten bars and
        // a NULL still keeps its place as "-".
        for (int i = 0; i < cds.FieldCount(); ++i) l += (i ? "|" : "") + Texto(cds.Fields(i));
        linhas.push_back(l);
    }
    return linhas;
}

// The day comes from the database's CURDATE(), the same clock kGasto uses, not from the test
// process.
std::string Dia(int dias)
{
    return korvane::test::ScalarRaw("SELECT DATE_FORMAT(CURDATE() + INTERVAL " + std::to_string(dias) + " DAY, '%Y-%m-%d')");
}
// Reads the registration time back from the row, since it depends on when the data was loaded. The
// format has to equal the one Texto gives a date with a time.
std::string Registro(int item)
{
    return korvane::test::ScalarRaw("SELECT DATE_FORMAT(DataHoraRegistro, '%Y-%m-%d %H:%i') FROM CarteiraDigitalItem WHERE Id = " +
                                    std::to_string(item));
}

// Order matters: Conferir compares by position, and the REST test inserts its extra column at
// index 6 of a copy of this list. A field added before Referencia_Id would shift that place.
const std::vector<Campo> kCamposAgencia = {
    {"Marcado", data::ftBoolean, 0},           {"Credito", data::ftCurrency, 0},
    {"Debito", data::ftCurrency, 0},           {"Saldo", data::ftCurrency, 0},
    {"CarteiraDigital_Id", data::ftInteger, 0}, {"CarteiraDigitalItem_Id", data::ftInteger, 0},
    {"Referencia_Id", data::ftInteger, 0},     {"Referencia_Tipo", data::ftString, 15},
    {"DataHoraRegistro", data::ftDateTime, 0}, {"Utilizado", data::ftString, 15},
    {"DataValidade", data::ftDateTime, 0},
};

} // namespace

TEST_F(CarteiraPdv, WebClientReadsTheWalletStatementOverRest)
{
    std::vector<Campo> campos = kCamposAgencia;
    // The web statement has one column more than the agency's: Passagem_Id, between
    // CarteiraDigitalItem_Id and Referencia_Id. It is filled only for the spent credit.
    campos.insert(campos.begin() + 6, {"Passagem_Id", data::ftInteger, 0});
    const std::string ano = Dia(365);
    auto extrato = Get(servidor_->HttpPort, "/datasnap/rest/TSMCarteiraDigital/ConsultarExtratoCarteiraDigital/82001/0/0", Web());
    ASSERT_EQ(extrato.Status, 200) << extrato.Body;
    // Saldo is a running balance: 30.00, then 30.00 + 50.00 - 50.00 = 30.00, then 70.00. The
    // closing row sums the columns, 120.00 - 50.00 = 70.00, and carries its label in
    // Referencia_Tipo.
    EXPECT_EQ(Conferir(Bytes(extrato.Json()), campos),
              (std::vector<std::string>{
                  "False|30.00|0.00|30.00|82001|82001|-|82001|Cashback|" + Registro(82001) + "|-|" + ano,
                  "False|50.00|50.00|30.00|82001|82002|82002|82002|Cashback|" + Registro(82002) + "|Pagamento|" + ano,
                  "False|40.00|0.00|70.00|82001|82003|-|82003|Cashback|" + Registro(82003) + "|-|" + ano,
                  "-|120.00|50.00|70.00|-|-|-|-|TOTAL|-|-|-",
              }));

    // Only what is still available, in the month of the last credit.
    const std::string mes = korvane::test::ScalarRaw("SELECT MONTH(DataHoraRegistro) FROM CarteiraDigitalItem WHERE Id = 82003");
    auto disponivel = Get(servidor_->HttpPort,
                          "/datasnap/rest/TSMCarteiraDigital/ConsultarExtratoCarteiraDigital/82001/1/" + mes, Web());
    ASSERT_EQ(disponivel.Status, 200) << disponivel.Body;
    const auto linhas = Conferir(Bytes(disponivel.Json()), campos);
    // Which credits share the month of 82003 depends on the day of the run, so only that credit
    // and the total row are certain.
    ASSERT_GE(linhas.size(), 2u);
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                            [](const std::string& l) { return l.find("|82003|-|82003|Cashback|") != std::string::npos; }));
    // The search starts at 2 to skip the bar after the leading "-", and so finds the one that
    // closes Credito. In "-|40.00|0.00|40.00|" that is position 7, and six characters from there
    // are "|0.00|".
    EXPECT_EQ(linhas.back().substr(linhas.back().find('|', 2), 6), "|0.00|"); // no debit in the total
    for (const auto& l : linhas) EXPECT_EQ(l.find("Pagamento"), std::string::npos) << l;

    // The blocked customer has no credit: the error comes back as the client reads it.
    auto vazio = Get(servidor_->HttpPort, "/datasnap/rest/TSMCarteiraDigital/ConsultarExtratoCarteiraDigital/82002/0/0", Web());
    EXPECT_NE(vazio.Body.find("Erro ao gerar o extrato da carteira digital: Nenhum registro encontrado."), std::string::npos)
        << vazio.Body;

    // The printable statement.
    auto impressao = Get(servidor_->HttpPort, "/datasnap/rest/TSMAgencia/ImprimirExtratoCarteiraDigital/82001", Web());
    ASSERT_EQ(impressao.Status, 200) << impressao.Body;
    // %k writes the hour without a leading zero, so the payment of kGasto reads "7:45" and not
    // "07:45".
    const std::string usado = korvane::test::ScalarRaw(
        "SELECT DATE_FORMAT(DataHoraRegistro, '%d/%m/%Y %k:%i') FROM VendaPagamento WHERE Id = 82901");
    auto quando = [](int item) {
        return korvane::test::ScalarRaw("SELECT DATE_FORMAT(DataHoraRegistro, '%d/%m/%Y %k:%i') FROM CarteiraDigitalItem WHERE Id = " +
                                        std::to_string(item));
    };
    // Here the balance belongs to each credit alone and does not run on: the spent one ends at
    // 0.00 and the next stands at 40.00. There is no total row, and a spent credit shows its time
    // of use in place of a validity date.
    EXPECT_EQ(Conferir(Bytes(impressao.Json()),
                       {{"Ordenacao", data::ftString, -1},
                        {"Pessoa_Id", data::ftInteger, 0},
                        {"Pessoa_Nome", data::ftString, -1},
                        {"CarteiraDigital_Id", data::ftString, -1},
                        {"Operacao_DataHora", data::ftString, -1},
                        {"Operacao_Referencia", data::ftString, -1},
                        {"Operacao_ValorCredito", data::ftBCD, -1},
                        {"Operacao_ValorDebito", data::ftBCD, -1},
                        {"Operacao_ValorSaldo", data::ftBCD, -1},
                        {"Operacao_Situacao", data::ftString, -1},
                        {"Operacao_DataValidade", data::ftDate, -1},
                        {"Operacao_DataUtilizado", data::ftString, -1}}),
              (std::vector<std::string>{
                  "1|82001|Helena Prado|0000082001|" + quando(82001) + "|0000082001-Cashback|30.00|0.00|30.00|-|" + ano + "|-",
                  "1|82001|Helena Prado|0000082001|" + quando(82002) + "|0000082002-Cashback|50.00|50.00|0.00|Pagamento|-|" + usado,
                  "1|82001|Helena Prado|0000082001|" + quando(82003) + "|0000082003-Cashback|40.00|0.00|40.00|-|" + ano + "|-",
              }));
}

TEST_F(CarteiraPdv, PointOfSaleReadsTheAgencyStatementsOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const std::string ano = Dia(365);

    bj::value extrato = pdv.Execute("TSMAgencia.ConsultarExtratoCarteiraDigital", {82001, 0});
    // Stops here on an error reply, because at("result") below would throw without that key; the
    // message then shows the server's answer.
    ASSERT_TRUE(extrato.as_object().contains("result")) << bj::serialize(extrato);
    EXPECT_EQ(Conferir(Bytes(extrato.at("result").as_array().at(0)), kCamposAgencia),
              (std::vector<std::string>{
                  "False|30.00|0.00|30.00|82001|82001|82001|Cashback|" + Registro(82001) + "|-|" + ano,
                  "False|50.00|50.00|30.00|82001|82002|82002|Cashback|" + Registro(82002) + "|Pagamento|" + ano,
                  "False|40.00|0.00|70.00|82001|82003|82003|Cashback|" + Registro(82003) + "|-|" + ano,
                  "-|120.00|50.00|70.00|-|-|-|TOTAL|-|-|-",
              }));

    bj::value impressao = pdv.Execute("TSMAgencia.ImprimirExtratoCarteiraDigital", {82001});
    ASSERT_TRUE(impressao.as_object().contains("result")) << bj::serialize(impressao);
    data::TClientDataSet cds;
    cds.SetData(Bytes(impressao.at("result").as_array().at(0)));
    EXPECT_EQ(cds.RecordCount(), 3);
    // Read without moving the cursor, so it also checks that the first record is the oldest
    // credit.
    EXPECT_EQ(cds.FieldByName("Operacao_Referencia").AsString(), "0000082001-Cashback");

    // A withdrawal of the last available credit, sent with another amount: paid at 40.00, once.
    data::TClientDataSet saque;
    saque.FieldDefs().Add("CarteiraDigitalItem_Id", data::ftInteger);
    saque.FieldDefs().Add("Valor", data::ftCurrency);
    saque.CreateDataSet();
    saque.Append();
    saque.FieldByName("CarteiraDigitalItem_Id").SetAsInteger(82003);
    saque.FieldByName("Valor").SetAsCurrency(rtl::Currency(400));
    // Post puts the appended row into the dataset; Data() is taken after it so that the packet
    // carries the row.
    saque.Post();
    bj::array bytes;
    // The packet travels as a JSON array of byte values, and the same array is sent again for the
    // refused second withdrawal.
    for (auto b : saque.Data()) bytes.push_back(b);
    bj::value pago = pdv.Execute("TSMAgencia.ConfirmarSaqueCarteiraDigital", {bytes, 82001, 2, 60002});
    ASSERT_TRUE(pago.as_object().contains("result")) << bj::serialize(pago);
    EXPECT_EQ(pago.at("result").as_array().at(0), true);
    // The stored amount is the credit's own 40.00, not the 400 that was sent. The query has no
    // WHERE, so it counts on this being the only withdrawal item.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT CONCAT(CarteiraDigitalItem_Id, '=', Valor) FROM CarteiraDigitalRestituicaoItem"),
              "82003=40.0000");
    // The same request again: credit 82003 is no longer available, and the error names it.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMAgencia.ConfirmarSaqueCarteiraDigital", {bytes, 82001, 2, 60002})),
              R"({"error":"Erro ao realizar o saque da carteira digital: Crédito digital não disponível para saque: 82003"})");
    // Makes credit 82003 available again and removes the withdrawal, so the REST test finds the
    // same wallet whichever test runs first.
    korvane::test::ExecRaw("DELETE FROM CarteiraDigitalRestituicaoItem; DELETE FROM CarteiraDigitalRestituicao;"
                           " UPDATE CarteiraDigitalItem SET Utilizado = 'NÃO' WHERE Id = 82003");
}
