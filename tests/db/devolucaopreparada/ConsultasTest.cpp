// The refund look-ups and small updates: number of a ticket's refund, issuing agency and cash date,
// the two refund packets and the child travel-insurance link.
#include "tests/db/devolucaopreparada/PreparadaFixture.h"

#include "platform/rtl/DateTime.h"

using namespace devprep;

namespace {

// The packet's rows, one text per row: the fields named, joined by "|".
V Linhas(const rtl::Variant& pacote, const std::vector<const char*>& campos)
{
    // Loads the packet into a dataset of its own, so that the rows are checked through the fields
    // a client would read.
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V linhas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string l;
        // The separator is added only once the line has text, so empty fields at the start leave
        // no mark: "" and "x" give "x". Name a field that is always filled first.
        for (const char* c : campos) l += (l.empty() ? "" : "|") + cds.FieldByName(c).AsString();
        linhas.push_back(l);
    }
    return linhas;
}

// A filter wide enough for every refund prepared at kAgencia. Each case then changes one
// criterion, so a difference in the result is due to that one. The dates are text in
// day/month/year order.
std::shared_ptr<TDevolucaoPassagemV2> Filtro()
{
    auto f = std::make_shared<TDevolucaoPassagemV2>();
    f->DataRegistro_Inicial = "01/01/2000";
    f->DataRegistro_Final = "31/12/2099";
    f->AgenciaEmitente_Id = kAgencia;
    return f;
}

} // namespace

TEST_F(PreparadaDb, TheNumberAgencyAndCashDateOfARefund)
{
    const int id = Preparar({9690002});
    // The look-up takes the ticket's key without padding: "969", "ECF", "1" and "9690002" must
    // find the ticket stored as "00969", "       ECF", "    1" and "0009690002". Before the
    // confirmation there is no number, and the answer is empty text, not an error.
    EXPECT_EQ(devolucao.DevolucaoNumero("969", "ECF", "1", "9690002"), "");
    Confirmar(id);
    const std::string numero = ScalarRaw("SELECT Numero FROM DevolucaoPassagem WHERE Id = " + std::to_string(id));
    EXPECT_EQ(devolucao.DevolucaoNumero("969", "ECF", "1", "9690002"), numero);
    // The same look-up with the company already padded, for a ticket that is in no refund: empty
    // as well.
    EXPECT_EQ(devolucao.DevolucaoNumero("00969", "ECF", "1", "9690004"), "");
    ExecRaw("INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id, Obs) VALUES (" + std::to_string(id) + ", 'x')");
    // Once the refund is reversed its number is no longer given for the ticket.
    EXPECT_EQ(devolucao.DevolucaoNumero("969", "ECF", "1", "9690002"), "");

    // The refund is confirmed and reversed by now, and the agency can still be changed. The result
    // tells whether the refund exists: false for the unknown id.
    EXPECT_TRUE(devolucao.AlterarAgenciaEmitente(id, kAgenciaBloqueada));
    EXPECT_FALSE(devolucao.AlterarAgenciaEmitente(9699999, kAgencia));
    EXPECT_EQ(ScalarRaw("SELECT Seccionamento_Id_AgenciaEmitente FROM DevolucaoPassagem WHERE Id = " + std::to_string(id)),
              "9690002");

    // Only the day is kept: 15:30 is dropped.
    EXPECT_TRUE(devolucao.AlterarDataCaixa(id, rtl::EncodeDateTime(2026, 3, 4, 15, 30, 0, 0)));
    EXPECT_EQ(ScalarRaw("SELECT DataCaixa FROM DevolucaoPassagem WHERE Id = " + std::to_string(id)), "2026-03-04");
    // A zero date clears the column to NULL instead of storing a day.
    EXPECT_TRUE(devolucao.AlterarDataCaixa(id, rtl::TDateTime{}));
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(DataCaixa, 'NULL') FROM DevolucaoPassagem WHERE Id = " + std::to_string(id)), "NULL");
    EXPECT_FALSE(devolucao.DevolucaoConfirmada(9699999));
}

TEST_F(PreparadaDb, TheRefundPacketsByIdAndByFilter)
{
    const int a = Preparar({9690002});
    const int b = Preparar({9690004});
    const int zero = Preparar({9690006});
    // Sets the three refunds apart for the filters: the first in January with an agent and a NULL
    // fine, the second in February and automatic, the third in January with nothing to pay through
    // the agency.
    ExecRaw("UPDATE DevolucaoPassagem SET DataRegistro = '2026-01-10', HoraRegistro = '10:00:00', ValorMulta = NULL,"
            " Pessoa_Id_AgenteEmitente = 9690050 WHERE Id = " + std::to_string(a) + ";"
            " UPDATE DevolucaoPassagem SET DataRegistro = '2026-02-10', Automatica = 1 WHERE Id = " + std::to_string(b) + ";"
            " UPDATE DevolucaoPassagem SET DataRegistro = '2026-01-10', ValorRestituirViaAgencia = 0 WHERE Id = " +
            std::to_string(zero));
    // Confirms only the second refund, so the "Sim" and "Não" cases have one match each.
    Confirmar(b);

    const V porId = Linhas(devolucao.CarregarDevolucaoPassagemPorId(a),
                           {"DevolucaoPassagem_Id", "DevolucaoPassagem_Agencia", "DevolucaoPassagem_Agente",
                            "DevolucaoPassagem_Cliente", "DevolucaoPassagem_Situacao", "DevolucaoPassagem_Tipo",
                            "DevolucaoPassagem_ValorMulta", "DevolucaoPassagem_ValorViaAgencia", "DevolucaoPassagem_Obs",
                            "DevolucaoPassagem_Confirmada"});
    // The NULL fine arrives as 0, people and type as "id - name", and the flag as the text of a
    // boolean.
    EXPECT_EQ(porId, (V{std::to_string(a) + "|9691 - Preparada Centro|9690050 - Davi Cliente|9690050 - Davi Cliente|Devolução|"
                        "9690001 - Desistência|0|100|Preparada|False"}));
    // An unknown id gives a packet that still loads but has no rows.
    EXPECT_TRUE(Linhas(devolucao.CarregarDevolucaoPassagemPorId(9699999), {"DevolucaoPassagem_Id"}).empty());

    // The third refund is expected nowhere, not even in January, as its amount is 0. An empty
    // final date yields nothing instead of an open-ended range. The lambdas capture nothing, which
    // is what lets them be stored as plain function pointers.
    struct Caso {
        const char* nome;
        void (*ajuste)(TDevolucaoPassagemV2&);
        std::vector<int> ids;
    } casos[] = {
        {"every refund with an amount", [](TDevolucaoPassagemV2&) {}, {a, b}},
        {"no final date", [](TDevolucaoPassagemV2& f) { f.DataRegistro_Final = ""; }, {}},
        {"january", [](TDevolucaoPassagemV2& f) { f.DataRegistro_Final = "31/01/2026"; }, {a}},
        {"confirmed", [](TDevolucaoPassagemV2& f) { f.Confirmado = "Sim"; }, {b}},
        {"not confirmed", [](TDevolucaoPassagemV2& f) { f.Confirmado = "Não"; }, {a}},
        {"automatic", [](TDevolucaoPassagemV2& f) { f.Automatica = "Sim"; }, {b}},
        {"situation", [](TDevolucaoPassagemV2& f) { f.Situacao = "Solicitação"; }, {}},
        {"customer", [](TDevolucaoPassagemV2& f) { f.PessoaCliente_Id = 9690051; }, {}},
        {"agent", [](TDevolucaoPassagemV2& f) { f.AgenteEmitente_Id = 9690050; }, {a}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new filter for each case, or the criteria of earlier cases would add up.
        auto f = Filtro();
        c.ajuste(*f);
        V esperado;
        for (int id : c.ids) esperado.push_back(std::to_string(id));
        // Compared as a sequence, so the first refund has to come before the second.
        EXPECT_EQ(Linhas(devolucao.CarregarDevolucaoPassagemV2(f), {"DevolucaoPassagem_Id"}), esperado);
    }
}

TEST_F(PreparadaDb, TheChildInsuranceLinkOfATicket)
{
    // Two links that differ in type: 11 is the one the look-up follows, 2 must be ignored.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
            " VALUES (9690002, 9690004, 11), (9690006, 9690008, 2)");
    // The row returned is that of the main ticket asked for, not of the ticket linked to it.
    EXPECT_EQ(Linhas(devolucao.CarregarSeguroViagemCrianca(9690002), {"Id", "Codigo", "Modelo", "Serie", "Bilhete"}),
              (V{"9690002|00969|       ECF|    1|0009690002"}));
    // Asked from the linked side, the same link is not found.
    EXPECT_TRUE(Linhas(devolucao.CarregarSeguroViagemCrianca(9690004), {"Id"}).empty());
    EXPECT_TRUE(Linhas(devolucao.CarregarSeguroViagemCrianca(9690006), {"Id"}).empty());
}
