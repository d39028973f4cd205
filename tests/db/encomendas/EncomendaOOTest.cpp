// TSMEncomendaOO on a session: the parcel as an entity (loaded with its legs and return, stored through
// the entity persistence), the authorized discount on the entity's own legs, legs, returns, cash date
// and packaging.
#include "common/uBaseObject.h"
#include "modules/encomendas/uSMEncomendaOO.h"
#include "orm/tbEncomenda.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/encomendas/EncomendasFixture.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/Mensagem.h"

#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace korvane::test;
using namespace encomendastest;

namespace {

// Runs TSMEncomendaOO against a real database and checks both what its calls return and what they
// leave in the tables. The fixture has two sources of parcels: Parcela writes rows with plain SQL,
// for the calls that take a stored id, while Nova and Perna build entities in memory, for the
// calls that store them. Results are mostly read back with ScalarRaw, so an assertion compares the
// row itself and not the entity's view of it. Several checks count all rows of Encomenda, so the
// tests need that table empty at the start. Refusals are compared by their exact message text
// through Mensagem.
class EncomendaOO : public EncomendasComTrechos {
protected:
    // A stored parcel (tariff 99.5, as stored) with legs A→B and B→C under the given leg ids.
    int Parcela(int primeiraPerna = 0)
    {
        ExecRaw("INSERT INTO Encomenda (Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Pessoa_Id_Remetente,"
                " Pessoa_Nome_Destinatario, DataRegistro, HoraRegistro, ValorTarifa, CaixaTipo)"
                " VALUES (98001, 98003, 98001, 'Ana', '2027-01-09', '10:00:00', 99.5, 2)");
        // The key is read back as the highest Id, which is right only while no other session
        // inserts parcels at the same time.
        const std::string id = ScalarRaw("SELECT MAX(Id) FROM Encomenda");
        // With 0 the parcel gets no legs. Otherwise three consecutive leg ids are taken and must
        // be free: 98007 gives 98007 A→B on v1, then 98008 and 98009, both B→C on v2.
        if (primeiraPerna != 0) {
            const std::string p = std::to_string(primeiraPerna);
            ExecRaw("INSERT INTO EncomendaExpedicao (Id, Encomenda_Id, Viagem_Id, Seccionamento_Id_Inicial, Seccionamento_Id_Final)"
                    " VALUES (" + p + ", " + id + ", " + std::to_string(v1) + ", 98001, 98002), (" +
                    std::to_string(primeiraPerna + 1) + ", " + id + ", " + std::to_string(v2) + ", 98002, 98003), (" +
                    std::to_string(primeiraPerna + 2) + ", " + id + ", " + std::to_string(v2) + ", 98002, 98003)");
        }
        return std::stoi(id);
    }
    // Builds a parcel in memory only. Its Id is left unset, which is what makes a later store
    // insert a row instead of updating one. The sender is a parameter because the discount check
    // compares it with the authorization's customer.
    std::shared_ptr<TCLEncomenda> Nova(int remetente, double tarifa)
    {
        auto e = std::make_shared<TCLEncomenda>();
        e->SetSeccionamento_Id_AgenciaEmitente(A);
        e->SetPessoa_Id_AgenteEmitente(98003);
        e->SetPessoa_Id_Remetente(remetente);
        e->SetPessoa_Nome_Destinatario("Ana");
        e->SetDataRegistro(rtl::EncodeDateTime(2027, 1, 9, 10, 30, 0, 0));
        e->SetHoraRegistro(rtl::EncodeTime(10, 30, 0, 0));
        e->SetValorTarifa(tarifa);
        return e;
    }
    // Builds an unsaved leg with no parcel or trip set. The names are read from the database by
    // code, so that messages quoting them match the stored agencies; each code must therefore
    // belong to the id passed beside it.
    std::shared_ptr<TCLExpedicao> Perna(int de, const char* deCodigo, int ate, const char* ateCodigo)
    {
        auto x = std::make_shared<TCLExpedicao>();
        x->SetSeccionamento_Id_Inicial(de);
        x->SetSeccInicial_Codigo(deCodigo);
        x->SetSeccInicial_Nome(ScalarRaw(std::string("SELECT Nome FROM Seccionamento WHERE Codigo = '") + deCodigo + "'"));
        x->SetSeccionamento_Id_Final(ate);
        x->SetSeccFinal_Codigo(ateCodigo);
        x->SetSeccFinal_Nome(ScalarRaw(std::string("SELECT Nome FROM Seccionamento WHERE Codigo = '") + ateCodigo + "'"));
        return x;
    }

    TSMEncomendaOO m;
};

TEST_F(EncomendaOO, LoadsTheParcelWithItsLegsNewestFirstAndItsReturn)
{
    const int id = Parcela(98007);
    auto e = m.CarregarEncomenda(id);
    EXPECT_EQ(e->Id(), id);
    EXPECT_EQ(e->ValorTarifa(), 99.5); // as stored, not recomputed
    EXPECT_EQ(e->CaixaTipo(), 2);
    EXPECT_EQ(e->AgenciaEmitente_Nome(), "Agência A");
    EXPECT_EQ(e->Remetente_Nome(), "Remetente Um");
    EXPECT_EQ(e->HoraRegistro().Value, rtl::EncodeTime(10, 0, 0, 0).Value);
    ASSERT_EQ(e->Expedicao()->Count(), 3);
    // Newest first means descending leg id, the reverse of the order in which Parcela inserted
    // them, so the A→B leg comes last.
    EXPECT_EQ((*e->Expedicao())[0]->Id(), 98009);
    EXPECT_EQ((*e->Expedicao())[1]->Id(), 98008);
    EXPECT_EQ((*e->Expedicao())[2]->Id(), 98007);
    // Parcela stores neither the distance nor the agency name in the leg row, so both have to be
    // filled in by the load.
    EXPECT_EQ((*e->Expedicao())[2]->KmTrecho(), 100);
    EXPECT_EQ((*e->Expedicao())[2]->SeccInicial_Nome(), "Agência A");
    // The return object exists even when the parcel has no return; callers tell the two cases
    // apart by its Id being 0, not by a null pointer.
    ASSERT_TRUE(e->EncomendaDevolucao());
    EXPECT_EQ(e->EncomendaDevolucao()->Id(), 0);

    // The JSON form: private fields as keys, the legs 9, 8, 7, the return present with FId 0.
    const boost::json::value j = TZuBaseObject::ObjetoParaJSON(e);
    const auto& f = j.at("fields");
    EXPECT_EQ(j.at("type"), "tbEncomenda.TCLEncomenda");
    EXPECT_EQ(f.at("FId").to_number<int>(), id);
    EXPECT_EQ(f.at("FValorTarifa").to_number<double>(), 99.5);
    // The list's item array may hold null entries, so they are skipped and only real legs are
    // compared.
    const auto& itens = f.at("FExpedicao").at("fields").at("FItems").as_array();
    std::vector<int> ids;
    for (const auto& i : itens)
        if (!i.is_null()) ids.push_back(i.at("fields").at("FId").to_number<int>());
    EXPECT_EQ(ids, (std::vector<int>{98009, 98008, 98007}));
    EXPECT_EQ(f.at("FEncomendaDevolucao").at("fields").at("FId").to_number<int>(), 0);

    // With a return, the return is loaded; an unknown id gives an empty parcel.
    ExecRaw("INSERT INTO EncomendaDevolucao (Encomenda_Id, Pessoa_Id_AgenteEmitente, DataRegistro, HoraRegistro, Motivo)"
            " VALUES (" + std::to_string(id) + ", 98003, '2027-01-10', '09:00:00', 'Recusada')");
    auto devolvida = m.CarregarEncomenda(id);
    EXPECT_GT(devolvida->EncomendaDevolucao()->Id(), 0);
    EXPECT_EQ(devolvida->EncomendaDevolucao()->Motivo(), "Recusada");
    EXPECT_EQ(devolvida->EncomendaDevolucao()->Agente_Nome(), "Agente Três");
    // An unknown id raises no error and gives no null pointer: the caller has to look at Id() to
    // learn that nothing was found.
    auto nada = m.CarregarEncomenda(987654);
    EXPECT_EQ(nada->Id(), 0);
    EXPECT_EQ(nada->Pessoa_Nome_Destinatario(), "");
    EXPECT_EQ(nada->Expedicao()->Count(), 0);
    ASSERT_TRUE(nada->EncomendaDevolucao());
    EXPECT_EQ(nada->EncomendaDevolucao()->Id(), 0);
}

TEST_F(EncomendaOO, ExecuteInsertsAndUpdatesTheParcelRow)
{
    auto e = Nova(98001, 12.34);
    e->SetCaixaTipo(3);
    e->SetCortesia(1);
    e->SetDataCaixa(rtl::EncodeDate(2027, 1, 11));
    m.Execute(e);
    // The new key is written back into the entity; the second Execute below depends on it to
    // update the same row.
    ASSERT_GT(e->Id(), 0);
    const std::string id = std::to_string(e->Id());
    // CONCAT_WS leaves NULL values out, so a column stored as NULL would shorten the text and fail
    // the comparison. Confirmada was not set on the entity and is expected as 0.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', CaixaTipo, Cortesia, Confirmada, DataCaixa, ValorTarifa, Pessoa_Nome_Destinatario,"
                        " HoraRegistro) FROM Encomenda WHERE Id = " + id),
              "3|1|0|2027-01-11|12.34|Ana|10:30:00");
    e->SetObs("Frágil");
    e->SetConfirmada(1);
    m.Execute(e);
    EXPECT_EQ(e->Id(), std::stoi(id));
    // The count has no WHERE on purpose: a second Execute that inserted again would give 2.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', COUNT(*), MAX(Obs), MAX(Confirmada)) FROM Encomenda"), "1|Frágil|1");

    // A parcel that is no longer there: "Erro ao alterar!", nothing written.
    auto outra = Nova(98001, 1);
    // A non-zero Id selects the update path even though no such row exists, so the store has to
    // fail instead of quietly inserting a parcel.
    outra->SetId(987654);
    EXPECT_EQ(Mensagem([&] { m.Execute(outra); }), "Erro ao alterar!");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Encomenda"), "1");
}

// A store whose change history cannot be written leaves no parcel row behind and the entity without a
// key, so that the point of sale may try again without a second parcel.
TEST_F(EncomendaOO, ExecuteStoresTheRowAndItsHistoryTogether)
{
    // Moving the history table away makes the history write fail after the entity is otherwise
    // valid. The guard below is created only once the rename has succeeded, and its destructor
    // restores the table however the test ends; without that, later history writes would fail too.
    ExecRaw("RENAME TABLE Historico.Historico TO Historico.Historico_Fora");
    struct Devolve {
        ~Devolve() { ExecRaw("RENAME TABLE Historico.Historico_Fora TO Historico.Historico"); }
    } devolve;
    auto e = Nova(98001, 12.34);
    // Mensagem gives "(sem erro)" when nothing was thrown. Only the fact of an error is checked,
    // since its text comes from the database.
    EXPECT_NE(Mensagem([&] { m.Execute(e); }), "(sem erro)");
    // If the entity kept a key here, a retry would take the update path and end in "Erro ao
    // alterar!".
    EXPECT_EQ(e->Id(), 0);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Encomenda"), "0");
}

TEST_F(EncomendaOO, CortesiaOnTheEntitysOwnLegs)
{
    // Both authorizations cover customer 98001 on the route A→C and differ only in percentage, so
    // each one can be used once in the loop below.
    ExecRaw("INSERT INTO EncomendaDescontoAutorizado (Id, Percentual, Pessoa_Id_Cliente, Seccionamento_Id_Inicial,"
            " Seccionamento_Id_Final, Confirmada) VALUES (98001, 15, 98001, 98001, 98003, 1), (98002, 0.5, 98001, 98001, 98003, 1)");
    const std::string inicio = "Desconto autorizado com itinerário inicial diferente\r\rDesconto Autorizado inicial: 9801 - Agência A\r"
                               "         Itinerário Inicial: ";
    const std::string fim = "Desconto autorizado com itinerário final diferente\r\rDesconto autorizado final: 9803 - Agência C\r"
                            "         Itinerário final: 9802 - Agência B";
    {
        // The first item absent: the start stays 0.
        auto e = Nova(98001, 20.00);
        // With a null first item there is no start to name, which is why the expected message
        // stops right after its label.
        e->Expedicao()->Add(nullptr);
        e->Expedicao()->Add(Perna(B, "9802", C, "9803"));
        EXPECT_EQ(Mensagem([&] { m.VerificarCortesia("98001", e); }), inicio);
    }
    {
        auto e = Nova(98001, 20.00);
        // The start matches the authorization but the last leg ends at B instead of C, so only the
        // final-itinerary check can refuse it.
        e->Expedicao()->Add(Perna(A, "9801", B, "9802"));
        EXPECT_EQ(Mensagem([&] { m.VerificarCortesia("98001", e); }), fim);
        // This parcel has no legs either, yet the answer is about the customer: that check comes
        // before the route checks.
        EXPECT_EQ(Mensagem([&] { m.VerificarCortesia("98001", Nova(98002, 20.00)); }), "Desconto autorizado para outro cliente!");
    }
    // The refusals stored no parcel, and they did not use up authorization 98001, which still
    // succeeds in the loop below.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Encomenda"), "0");

    // 20.00 at 15 % and 12.35 at 0.5 % (0.06175 -> 0.0618); a new entity is inserted.
    for (auto [codigo, tarifa, esperado] : {std::tuple{"98001", 20.00, "17"}, std::tuple{"98002", 12.35, "12.2882"}}) {
        auto e = Nova(98001, tarifa);
        // Neither leg covers A→C alone. The route is taken from the start of the first leg and the
        // end of the last one, so A→B plus B→C fits. The stored tariffs are 20.00 - 3.00 = 17 and
        // 12.35 - 0.0618 = 12.2882.
        e->Expedicao()->Add(Perna(A, "9801", B, "9802"));
        e->Expedicao()->Add(Perna(B, "9802", C, "9803"));
        m.VerificarCortesia(codigo, e);
        ASSERT_GT(e->Id(), 0);
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(ValorTarifa, '|', EncomendaDescontoAutorizado_Id) FROM Encomenda WHERE Id = " +
                            std::to_string(e->Id())),
                  std::string(esperado) + "|" + codigo);
        // An authorization serves a single time, even when it is presented again with the parcel
        // that already carries it.
        EXPECT_EQ(Mensagem([&] { m.VerificarCortesia(codigo, e); }), "Desconto autorizado já utilizado.");
    }
}

// Eight sessions apply one authorization to eight new parcels at once: one wins.
TEST_F(EncomendaOO, OneAuthorizationManySessions)
{
    ExecRaw("INSERT INTO EncomendaDescontoAutorizado (Id, Percentual, Pessoa_Id_Cliente, Seccionamento_Id_Inicial,"
            " Seccionamento_Id_Final, Confirmada) VALUES (98001, 15, 98001, 98001, 98003, 1)");
    // Each session builds its own entity, so the authorization is the only thing they compete for.
    auto respostas = AoMesmoTempo<TSMEncomendaOO>(8, "cortesiaOO", [&](TSMEncomendaOO& s, int) {
        auto e = Nova(98001, 20.00);
        e->Expedicao()->Add(Perna(A, "9801", C, "9803"));
        s.VerificarCortesia("98001", e);
    });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
    // One success and seven refusals account for all eight sessions, so a deadlock or lock timeout
    // in any of them would fail the test.
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "Desconto autorizado já utilizado."), 7);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Encomenda"), "1");
}

TEST_F(EncomendaOO, LegsReturnsCashDateAndPackaging)
{
    const int id = Parcela(98007);
    const std::string sid = std::to_string(id);

    // Legs: an empty packet answers true; a packet with the entity's code columns updates and inserts.
    EXPECT_TRUE(m.InserirExpedicaoDataSet(rtl::Variant()));
    // Id decides the action for each row: 98007 is an existing leg and is updated, 0 is inserted.
    // The legs carry agency codes, not ids, so the call has to resolve '9802' to 98002 before
    // storing. The column names come from the first SELECT of the union.
    const rtl::Variant pacote = KorvaneServidor->ResultOleVariant(
        "SELECT 98007 AS Id, :Encomenda AS Encomenda_Id, :V2 AS Viagem_Id, '9802' AS SeccInicial_Codigo, '9803' AS SeccFinal_Codigo"
        " UNION ALL SELECT 0, :Encomenda, :V1, '9801', '9802'",
        {{"Encomenda", id}, {"V1", v1}, {"V2", v2}});
    EXPECT_TRUE(m.InserirExpedicaoDataSet(pacote));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Viagem_Id, ':', Seccionamento_Id_Inicial, '-', Seccionamento_Id_Final)"
                        " FROM EncomendaExpedicao WHERE Id = 98007"),
              std::to_string(v2) + ":98002-98003");
    // Three legs from Parcela plus the one inserted with Id 0; the updated leg adds none.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EncomendaExpedicao WHERE Encomenda_Id = " + sid), "4");
    EXPECT_TRUE(m.ExcluirExpedicao(98009));
    EXPECT_FALSE(m.ExcluirExpedicao(98009)); // no longer there: false, no error

    // Cash date: the date part; 0 clears it.
    EXPECT_TRUE(m.AlterarDataCaixa(id, rtl::EncodeDateTime(2027, 1, 12, 18, 30, 0, 0)));
    EXPECT_EQ(ScalarRaw("SELECT DataCaixa FROM Encomenda WHERE Id = " + sid), "2027-01-12");
    EXPECT_TRUE(m.AlterarDataCaixa(id, rtl::TDateTime()));
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(DataCaixa, 'NULL') FROM Encomenda WHERE Id = " + sid), "NULL");

    // Returns: allowed until a "Saída" movement; recorded in one read-committed transaction that leaves
    // the session's own level as it was.
    EXPECT_TRUE(m.VerificarDevolucao(id));
    auto d = std::make_shared<TCLEncomendaDevolucao>();
    d->SetEncomenda_Id(id);
    d->SetPessoa_Id_AgenteEmitente(98003);
    // Both fields receive a full date-time with different times, so the result shows that the date
    // column keeps only the day and the time column takes 09:05 from HoraRegistro.
    d->SetDataRegistro(rtl::EncodeDateTime(2027, 1, 10, 9, 0, 0, 0));
    d->SetHoraRegistro(rtl::EncodeDateTime(2027, 1, 10, 9, 5, 0, 0));
    d->SetMotivo("Endereço errado");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    auto nivel = [] {
        auto q = KorvaneServidor->CriarADQueryGravacao("SELECT @@SESSION.tx_isolation AS Nivel");
        q->Open();
        return q->FieldByName("Nivel").AsString();
    };
    // An ASSERT, because the comparison after the return proves nothing unless the session starts
    // at a level other than read-committed.
    ASSERT_EQ(nivel(), "REPEATABLE-READ");
    EXPECT_TRUE(m.DevolucaoEncomenda(d));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Pessoa_Id_AgenteEmitente, DataRegistro, HoraRegistro, Motivo)"
                        " FROM EncomendaDevolucao WHERE Encomenda_Id = " + sid),
              "98003|2027-01-10|09:05:00|Endereço errado");
    EXPECT_EQ(nivel(), "REPEATABLE-READ");
    // Inside a caller's transaction the return commits nothing of the caller's: its rollback takes both.
    c->StartTransaction();
    // This uses the write connection on which the transaction was opened, so the update and the
    // return share the caller's transaction.
    KorvaneServidor->CriarADQueryGravacao("UPDATE Encomenda SET Obs = 'do chamador' WHERE Id = " + sid)->ExecSQL();
    EXPECT_TRUE(m.DevolucaoEncomenda(d));
    c->Rollback();
    // Obs back to NULL shows that the call did not commit the caller's update. The LEFT JOIN gives
    // one row per return, so a second return left behind would make the count 2.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(IFNULL(MAX(Obs), 'NULL'), '|', COUNT(*)) FROM Encomenda"
                        " LEFT JOIN EncomendaDevolucao ON EncomendaDevolucao.Encomenda_Id = Encomenda.Id WHERE Encomenda.Id = " + sid),
              "NULL|1");
    ExecRaw("INSERT INTO EncomendaMovimento (Encomenda_Id, Seccionamento_id, Tipo) VALUES (" + sid + ", 98001, 'Saída')");
    EXPECT_FALSE(m.VerificarDevolucao(id));

    // Packaging: the active models, by model.
    ExecRaw("INSERT INTO EncomendaEmbalagem (Modelo, Descricao, Ativo) VALUES ('98 Caixa M', 'média', 1),"
            " ('98 Caixa G', 'grande', 0), ('98 Envelope', 'A4', 1), ('98 Caixa P', 'pequena', 1)");
    // The packet is loaded before the rows are deleted, and the delete comes before the check, so
    // a failed comparison leaves no test models behind.
    data::TClientDataSet cds;
    cds.SetData(m.CarregarEmbalagens().AsBytes());
    ExecRaw("DELETE FROM EncomendaEmbalagem WHERE Modelo LIKE '98 %'");
    std::string modelos;
    for (cds.First(); !cds.Eof(); cds.Next())
        if (cds.FieldByName("Modelo").AsString().starts_with("98 "))
            modelos += cds.FieldByName("Modelo").AsString() + "=" + cds.FieldByName("Descricao").AsString() + ";";
    // The table may hold other models, so only those with the "98 " prefix are collected. The
    // inactive "98 Caixa G" is absent, and the rest follow by model name rather than by insertion
    // order.
    EXPECT_EQ(modelos, "98 Caixa M=média;98 Caixa P=pequena;98 Envelope=A4;");
}

} // namespace
