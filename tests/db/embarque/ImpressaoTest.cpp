// The printed boarding-fee form: which proof a ticket's form carries, and the form's fields.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/embarque/EmbarqueTeste.h"

using namespace embarquetest;

namespace {

// Prints through the module and reads the packet back into a client data set, so the tests check
// what a client would receive.
class Impressao : public EmbarqueDb {
protected:
    // The form of ticket `id` (its identity as a point of sale gives it: unpadded).
    void Form(int id, data::TClientDataSet& cds)
    {
        // Passagem() stores '0000581010' with padded model and series for ticket 58101, while this
        // sends "581010", "BPe" and "1": the lookup has to bridge the padding.
        cds.SetData(modulo.ImprimirTaxaVirtual("00012", "BPe", "1", std::to_string(id) + "0").AsBytes());
    }

    // The record as "QRCode_TaxaVirtual|QRCode_Erro|QRCode_DescricaoTaxa|eQRCode", or "(vazio)".
    std::string Resumo(int id)
    {
        data::TClientDataSet cds;
        Form(id, cds);
        // An empty form is a valid outcome here, told apart from a record whose fields are blank.
        if (cds.RecordCount() == 0) return "(vazio)";
        EXPECT_EQ(cds.RecordCount(), 1);
        cds.First();
        return cds.FieldByName("QRCode_TaxaVirtual").AsString() + "|" + cds.FieldByName("QRCode_Erro").AsString() + "|" +
               cds.FieldByName("QRCode_DescricaoTaxa").AsString() + "|" + (cds.FieldByName("eQRCode").AsBoolean() ? "1" : "0");
    }
};

} // namespace

TEST_F(Impressao, TheFormCarriesTheFieldsOfTheTicketAndTrip)
{
    Passagem(58101, "5804");
    data::TClientDataSet cds;
    Form(58101, cds);
    struct Campo {
        const char* nome;
        data::TFieldType tipo;
        int tamanho;
    };
    // Listed in the order of the packet, since the loop compares by position. A size of 0 means
    // that the size is not checked.
    const Campo campos[] = {
        {"QRCode_TaxaVirtual", data::ftString, 50},   {"QRCode_Erro", data::ftString, 1000},
        {"QRCode_DescricaoTaxa", data::ftString, 50}, {"EmpresaEmitente_NomeUsual", data::ftString, 50},
        {"Embarque_Nome", data::ftString, 50},        {"Desembarque_Nome", data::ftString, 50},
        {"DataViagem", data::ftDate, 0},              {"HoraViagem", data::ftTime, 0},
        {"TaxaEmbarque", data::ftCurrency, 0},        {"eQRCode", data::ftBoolean, 0},
    };
    // Fatal on a mismatch, as the loop below would otherwise index fields that may not exist.
    ASSERT_EQ(cds.FieldCount(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(campos[i].nome);
        EXPECT_EQ(cds.Fields(i).FieldName(), campos[i].nome);
        EXPECT_EQ(cds.Fields(i).DataType(), campos[i].tipo);
        if (campos[i].tamanho) {
            EXPECT_EQ(cds.Fields(i).Size(), campos[i].tamanho);
        }
    }
    ASSERT_EQ(cds.RecordCount(), 1);
    cds.First();
    // 123.9 km go as 123: the 123 km band, not the 200 km one.
    EXPECT_EQ(cds.FieldByName("QRCode_TaxaVirtual").AsString(), "TX123-1");
    EXPECT_EQ(cds.FieldByName("QRCode_DescricaoTaxa").AsString(), "Taxa até 123 km");
    EXPECT_EQ(cds.FieldByName("QRCode_Erro").AsString(), "");
    EXPECT_TRUE(cds.FieldByName("eQRCode").AsBoolean());
    EXPECT_EQ(cds.FieldByName("EmpresaEmitente_NomeUsual").AsString(), "Viação Araucária");
    EXPECT_EQ(cds.FieldByName("Embarque_Nome").AsString(), "Campo Largo");
    EXPECT_EQ(cds.FieldByName("Desembarque_Nome").AsString(), "Rodoferroviária de Curitiba");
    EXPECT_EQ(cds.FieldByName("DataViagem").AsDateTime(), rtl::EncodeDateTime(2027, 5, 10, 0, 0, 0, 0));
    // The time comes from HorPart (08:05), not from the schedule's or HorInic's 08:00.
    EXPECT_EQ(rtl::TimeOf(cds.FieldByName("HoraViagem").AsDateTime()), rtl::EncodeTime(8, 5, 0, 0));
    EXPECT_EQ(cds.FieldByName("TaxaEmbarque").AsCurrency(), rtl::Currency(6.5));
    // The print itself writes the issue row. The second print below finds the same fee ticket and
    // must add no row, or a reprint would use up another one.
    EXPECT_EQ(Embarques(), V{"58101:TX123-1:Normal"});
    // Printed again: the same fee ticket.
    EXPECT_EQ(Resumo(58101), "TX123-1||Taxa até 123 km|1");
    EXPECT_EQ(Embarques(), V{"58101:TX123-1:Normal"});
}

TEST_F(Impressao, EachProofOnItsTicket)
{
    // A single stocked ticket for stop 5805, so that the second passage boarding there finds none.
    ExecRaw("INSERT INTO TicketEmbarque (Id, TipoImpressao, Seccionamento_Id_Embarque, Confirmado) VALUES (58001, 0, 58005, 1);"
            " INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket) VALUES (58001, 58001, 'BAR-1')");
    struct Caso {
        int passagem;
        const char* embarque;
        const char* tipo;
        const char* tarifa;
        const char* esperado;
    };
    // The last three rows all board at the e-ticket stop 5804: type "05" or a zero fare leaves the
    // form empty, while type "22" with a fare gets an e-ticket.
    const Caso casos[] = {
        {58101, "5801", "11", "150.00", "99900370|||1"},       // terminal turnstile
        {58102, "5805", "01", "150.00", "BAR-1|||0"},          // stocked bar-code ticket
        {58103, "5805", "01", "150.00", "(vazio)"},            // stock spent, no electronic turnstile at 5805
        {58104, "5804", "05", "150.00", "(vazio)"},            // a type without e-ticket
        {58105, "5804", "01", "0.00", "(vazio)"},              // no fare
        {58106, "5804", "22", "150.00", "TX123-1||Taxa até 123 km|1"},
    };
    // All tickets exist before the first print, and the prints run in table order, which matters:
    // 58102 takes BAR-1 before 58103 asks, and 58106 takes TX123-1 before 58107 below.
    for (const Caso& c : casos) Passagem(c.passagem, c.embarque, c.tipo, c.tarifa);
    for (const Caso& c : casos) EXPECT_EQ(Resumo(c.passagem), c.esperado) << c.passagem;
    // The 123 km band spent: the 200 km one covers the trip.
    Passagem(58107, "5804");
    // The two free tickets of the 100 km band are passed over because 100 is less than 123; the
    // search moves up to 200 km, where TX200-1 is the only one left.
    EXPECT_EQ(Resumo(58107), "TX200-1||Taxa até 200 km|1");
    // Spends what remains in every band at once, leaving no fee ticket to issue.
    ExecRaw("UPDATE bilhete SET usado = 1", "Embarque_Eletronico");
    Passagem(58108, "5804");
    // Lack of credit is not an empty form: one record comes back with the message in QRCode_Erro,
    // no fee ticket and eQRCode still true.
    EXPECT_EQ(Resumo(58108), "|" + kSemCredito + "||1");
    // Printing tied the stocked ticket to 58102, and the later prints left that link alone.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Id, ':', IFNULL(Passagem_Id, '-')) FROM TicketEmbarqueEstoque"), V{"58001:58102"});
    // Not found: an empty form.
    data::TClientDataSet vazio;
    // Even with no ticket found the packet carries its ten field definitions, so a client can open
    // it and see zero records.
    vazio.SetData(modulo.ImprimirTaxaVirtual("00012", "BPe", "1", "999").AsBytes());
    EXPECT_EQ(vazio.FieldCount(), 10);
    EXPECT_EQ(vazio.RecordCount(), 0);
}
