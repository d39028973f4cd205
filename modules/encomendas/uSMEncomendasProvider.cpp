// TSMEncomendas: life cycle, the two design-time queries and the parcel provider dtspEncomenda.
#include "host/uSMContainer.h"
#include "modules/encomendas/EncomendasComum.h"
#include "modules/encomendas/uSMEncomendas.h"
#include "platform/db/Connection.h"

using namespace encomendas;

namespace {

// One parcel by ID. pId carries a new parcel's id back after an insert; it is a 64-bit zero (the
// database gives a plain 0 the 32-bit type, a product with a 64-bit literal the 64-bit one).
const std::string& SqlQEncomenda()
{
    static const std::string sql = "SELECT Encomenda.Id AS Encomenda_Id, " + ColunasEncomenda() +
                                   ", 0 * 9223372036854775807 AS pId" + OrigemEncomenda() + " WHERE Encomenda.Id = :ID";
    return sql;
}

// The legs of the master's parcel, in recorded order. The looked-up columns are correlated look-ups, so
// the statement reads one table: sorted over a join the rows would pass through a temporary table,
// whose columns lose the auto-increment mark of the key.
const std::string& SqlQExpedicao()
{
    static const std::string linha = "(SELECT Linha.Codigo FROM Viagem JOIN Horario ON Horario.Id = Viagem.Horario_Id"
                                     " JOIN Linha ON Linha.Id = Horario.Linha_Id"
                                     " WHERE Viagem.Id = EncomendaExpedicao.Viagem_Id)";
    auto agencia = [](const char* coluna, const char* lado) {
        return std::string("(SELECT ") + coluna + " FROM Seccionamento WHERE Seccionamento.Id = EncomendaExpedicao.Seccionamento_Id_" +
               lado + ")";
    };
    static const std::string sql =
        "SELECT EncomendaExpedicao.Id AS EncomendaExpedicao_Id, EncomendaExpedicao.Encomenda_Id,"
        " EncomendaExpedicao.Viagem_Id AS Viagem_Id, EncomendaExpedicao.Seccionamento_Id_Inicial,"
        " EncomendaExpedicao.Seccionamento_Id_Final, " +
        agencia("Codigo", "Inicial") + " AS SeccionamentoInicial_Codigo, " + agencia("Nome", "Inicial") +
        " AS SeccionamentoInicial_Nome, " + agencia("Codigo", "Final") + " AS SeccionamentoFinal_Codigo, " +
        agencia("Nome", "Final") + " AS SeccionamentoFinal_Nome, " + linha + " AS Linha_Codigo, Func_LinhaKmTotal(" + linha +
        ", " + agencia("Codigo", "Inicial") + ", " + agencia("Codigo", "Final") + ") AS KmTrecho, " + kTransferido +
        " AS Transferido FROM EncomendaExpedicao WHERE EncomendaExpedicao.Encomenda_Id = :Encomenda_Id"
        " ORDER BY EncomendaExpedicao.Id";
    return sql;
}

} // namespace

void TSMEncomendas::MontarProvider()
{
    QEncomenda.SetSQL(SqlQEncomenda());
    QExpedicao.SetSQL(SqlQExpedicao());

    db::TDataSetProvider& p = dtspEncomenda;
    p.DataSet = &QEncomenda;
    p.TableName = "ZGV.Encomenda";
    p.KeyFields = "Encomenda_Id";
    p.NoUpdateFields = "AgenciaEmitente_Nome;AgenciaEmitente_Codigo;AgenteEmitente_Codigo;AgenteEmitente_Nome;"
                       "Remetente_Docto;Remetente_Nome;Remetente_Telefone;PessoaDestinatario_CPFCNPJ;"
                       "PessoaDestinatario_Nome;PessoaDestinatario_Telefone;Devolucao;pId";
    p.SetOrigin("Encomenda_Id", "Id");
    p.SetOrigin("AgenciaEmitente_Id", "Seccionamento_Id_AgenciaEmitente");

    db::TProviderDataSet& pernas = p.AddDetail("QExpedicao", &QExpedicao);
    pernas.TableName = "EncomendaExpedicao";
    pernas.KeyFields = "EncomendaExpedicao_Id";
    pernas.NoUpdateFields = "SeccionamentoInicial_Codigo;SeccionamentoInicial_Nome;SeccionamentoFinal_Codigo;"
                            "SeccionamentoFinal_Nome;Linha_Codigo;KmTrecho;Transferido";
    pernas.SetOrigin("EncomendaExpedicao_Id", "Id");

    // In process a fetch binds the queries too (the provider calls do it in BeforeProviderCall).
    p.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant&) { DSServerModuleCreate(); };
    p.BeforeUpdateRecord = [](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind, bool&) {
        // A leg inserted under a parcel inserted by the same packet belongs to the parcel's new id,
        // whatever placeholder the client gave it.
        if (kind == db::ukInsert && rec.Master() && rec.Master()->UpdateKind() == db::ukInsert)
            rec.SetNewValue("Encomenda_Id", rec.Master()->Value("Encomenda_Id"));
    };
    p.AfterUpdateRecord = [this](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind) {
        dtspEncomendaAfterUpdateRecord(rec, kind);
    };
}

void TSMEncomendas::DSServerModuleCreate()
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    for (db::Query* q : {&QEncomenda, &QExpedicao})
        if (q->GetConnection() != c) {
            q->Close();
            q->SetConnection(c);
        }
}

void TSMEncomendas::BeforeProviderCall(db::TDataSetProvider&) { DSServerModuleCreate(); }

void TSMEncomendas::DSServerModuleDestroy()
{
    for (db::Query* q : {&QEncomenda, &QExpedicao})
        try {
            q->Close();
        } catch (...) {
        }
}

void TSMEncomendas::dtspEncomendaAfterUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind)
{
    if (kind != db::ukInsert) return;
    const std::int32_t id = KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
    if (rec.DataSetName().empty()) {
        // The new parcel number goes back to the client in pId, and to the legs of the same packet
        // through the key.
        rec.SetNewValue("pId", static_cast<std::int64_t>(id));
        rec.SetNewValue("Encomenda_Id", id);
    } else {
        rec.SetNewValue("EncomendaExpedicao_Id", id);
    }
}
