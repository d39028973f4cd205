// TSMVendas: the small questions and clean-ups the point of sale calls around a substitution, a
// re-marking or a voucher exchange. None opens a transaction: each runs on the session's write
// connection (ExisteRemarcacao reads its tickets on the read connection), inside the caller's
// transaction when there is one.
//
// Link types read here: 3 substitution, 10 issue (a voucher and the document issued for it),
// 11 travel insurance (the insurance voucher).
//
// Tables: MyOrb.MSGPA50, MyOrb.PassagemVinculo, VendaItemBPe, SeguroViagemPassagem, Parametro.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "host/uVendaItemBPe.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <string>

namespace {

const char* const kSqlVoucher =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Codigo AND Modelo = :Modelo AND Serie = :Serie"
    " AND Bilhete = :Bilhete ORDER BY Id LIMIT 1";
const char* const kSqlEmissao =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = :Voucher AND Tipo = 10"
    " ORDER BY Id LIMIT 1";

// The issued ticket with its identity as stored; empty when its electronic ticket was not issued.
std::string SqlEmitida()
{
    return "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete FROM VendaItemBPe B"
           " JOIN MyOrb.MSGPA50 P ON P.Id = B.MSGPA50_Id"
           " WHERE B.MSGPA50_Id = :Passagem_Id AND " +
           host::CondicaoBPeEmitido("B") + " ORDER BY B.Id LIMIT 1";
}

// The tickets of a chain (bound as a JSON list of ids), oldest first, each with whether it is the new
// ticket of a substitution.
const char* const kSqlCadeia =
    "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.Viagem, P.HorPart, P.Venda, P.Hora,"
    " EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Vinculada = P.Id AND V.Tipo = 3)"
    "  AS eSubstituicao"
    " FROM JSON_TABLE(:Cadeia, '$[*]' COLUMNS (Id INT PATH '$')) AS Cadeia"
    " JOIN MyOrb.MSGPA50 P ON P.Id = Cadeia.Id ORDER BY P.Id";
const char* const kSqlMaxAntRemarcar = "SELECT Valor FROM Parametro WHERE Nome = 'MaxAntRemarcarPassagem' LIMIT 1";

const char* const kSqlTrecho = "SELECT CodEmb, Desemb, Sentido, Categ FROM MyOrb.MSGPA50 WHERE Id = :Id";

// The latest insurance link of the ticket, with the insurance row of its voucher (NULL when none).
const char* const kSqlSeguro =
    "SELECT V.Passagem_Id_Vinculada AS Voucher, S.Id AS Seguro FROM MyOrb.PassagemVinculo V"
    " LEFT JOIN SeguroViagemPassagem S ON S.Passagem_Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Principal AND V.Tipo = 11 ORDER BY V.Id DESC LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirSeguro = "DELETE FROM SeguroViagemPassagem WHERE Id = :Id";
const char* const kSqlExcluirVinculos = "DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id";
const char* const kSqlExcluirItens = "DELETE FROM VendaItemBPe WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirPassagem = "DELETE FROM MyOrb.MSGPA50 WHERE Id = :Id";

struct TEmitida {
    rpc::Out<std::string>& Empresa;
    rpc::Out<std::string>& Modelo;
    rpc::Out<std::string>& Serie;
    rpc::Out<std::string>& Bilhete;
    rpc::Out<std::int32_t>& Passagem_Id;
};

// From the voucher: its first issue link, and that ticket when its electronic ticket was issued.
bool Emissao(std::int32_t voucher, TEmitida& r)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    if (voucher == 0) return false;
    const std::int32_t emitida =
        vendas::Consultar<std::int32_t>(c, kSqlEmissao, {{"Voucher", voucher}}, "Passagem_Id_Vinculada");
    if (emitida == 0) return false;
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(SqlEmitida());
    db::AssignParams(q.Params(), {{"Passagem_Id", emitida}});
    q.Open();
    if (q.IsEmpty()) return false;
    r.Passagem_Id = q.FieldByName("Id").AsInteger();
    r.Empresa = q.FieldByName("Codigo").AsString();
    r.Modelo = q.FieldByName("Modelo").AsString();
    r.Serie = q.FieldByName("Serie").AsString();
    r.Bilhete = q.FieldByName("Bilhete").AsString();
    return true;
}

void Limpar(TEmitida& r)
{
    r.Empresa = std::string();
    r.Modelo = std::string();
    r.Serie = std::string();
    r.Bilhete = std::string();
}

// The date of one column with the time of day of another.
rtl::TDateTime Momento(const db::Query& q, const char* data, const char* hora)
{
    return rtl::TDateTime(static_cast<double>(rtl::DateOf(q.FieldByName(data).AsDateTime())) +
                          static_cast<double>(rtl::TimeOf(q.FieldByName(hora).AsDateTime())));
}

} // namespace

bool TSMVendas::ExisteEmissaoVoucher(const std::string& pEmpresa, const std::string& pModelo,
                                     const std::string& pSerie, const std::string& pBilhete,
                                     rpc::Out<std::string>& pEmpresaBPe, rpc::Out<std::string>& pModeloBPe,
                                     rpc::Out<std::string>& pSerieBPe, rpc::Out<std::string>& pBilheteBPe,
                                     rpc::Out<std::int32_t>& pPassagem_Id)
{
    TEmitida r{pEmpresaBPe, pModeloBPe, pSerieBPe, pBilheteBPe, pPassagem_Id};
    Limpar(r);
    const std::int32_t voucher = vendas::Consultar<std::int32_t>(KorvaneServidor->ConexaoMysqlGravacao(), kSqlVoucher,
                                                                 {{"Codigo", StrZero(rtl::Trim(pEmpresa), 5)},
                                                                  {"Modelo", PadL(rtl::Trim(pModelo), 10, U' ')},
                                                                  {"Serie", PadL(rtl::Trim(pSerie), 5, U' ')},
                                                                  {"Bilhete", StrZero(rtl::Trim(pBilhete), 10)}},
                                                                 "Id");
    return Emissao(voucher, r);
}

bool TSMVendas::ExisteEmissaoVoucherId(std::int32_t pVoucher_Id, rpc::Out<std::string>& pEmpresaBPe,
                                       rpc::Out<std::string>& pModeloBPe, rpc::Out<std::string>& pSerieBPe,
                                       rpc::Out<std::string>& pBilheteBPe, rpc::Out<std::int32_t>& pPassagem_Id)
{
    TEmitida r{pEmpresaBPe, pModeloBPe, pSerieBPe, pBilheteBPe, pPassagem_Id};
    Limpar(r);
    return Emissao(pVoucher_Id, r);
}

// Each ticket of the chain, oldest first, is compared with the one after it: when that one is a
// substitution's new ticket sold at most MaxAntRemarcarPassagem minutes from the earlier ticket's
// departure (or from its sale, when it left before it was sold), the answer is true. The last
// ticket has no successor to compare with.
bool TSMVendas::ExisteRemarcacao(std::int32_t pPassagem_id)
{
    std::set<std::int32_t> cadeia;
    try {
        data::TClientDataSet cds;
        cds.SetData(VinculosPassagem(pPassagem_id).AsBytes());
        for (cds.First(); !cds.Eof(); cds.Next()) cadeia.insert(cds.FieldByName("Passagem_Id").AsInteger());
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao buscar vínculos: ") + e.what());
    }
    if (cadeia.empty()) return false; // no such ticket

    std::string lista = "[";
    for (std::int32_t id : cadeia) lista += (lista.size() > 1 ? "," : "") + std::to_string(id);
    lista += "]";
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kSqlCadeia);
    db::AssignParams(q->Params(), {{"Cadeia", lista}});
    q->Open();
    if (q->IsEmpty()) return false;

    auto parametro = KorvaneServidor->CriarADQueryLeitura();
    parametro->SetSQL(kSqlMaxAntRemarcar);
    parametro->Open();
    if (parametro->IsEmpty()) return false;
    const std::int64_t limite = rtl::StrToInt(rtl::Trim(parametro->FieldByName("Valor").AsString()));

    q->First();
    while (!q->Eof()) {
        if (q->FieldByName("Viagem").IsNull()) {
            q->Next();
            continue;
        }
        const rtl::TDateTime partida = Momento(*q, "Viagem", "HorPart");
        const rtl::TDateTime venda = Momento(*q, "Venda", "Hora");
        const rtl::TDateTime referencia = rtl::CompareDateTime(partida, venda) < 0 ? venda : partida;
        q->Next();
        if (q->Eof()) break;
        if (q->FieldByName("eSubstituicao").AsInteger() == 1 &&
            rtl::MinutesBetween(referencia, Momento(*q, "Venda", "Hora")) <= limite)
            return true;
    }
    return false;
}

// Each value compared exactly: case and blanks count. A NULL column reads as empty text.
bool TSMVendas::VerificarPassagemVinculoEhSimilar(std::int32_t pPassagem_Id_Principal,
                                                  const std::string& Embarque_Codigo,
                                                  const std::string& Desembarque_Codigo, const std::string& Sentido,
                                                  const std::string& Categoria)
{
    db::Query q;
    q.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    q.SetSQL(kSqlTrecho);
    db::AssignParams(q.Params(), {{"Id", pPassagem_Id_Principal}});
    q.Open();
    if (q.IsEmpty()) return false;
    return q.FieldByName("CodEmb").AsString() == Embarque_Codigo &&
           q.FieldByName("Desemb").AsString() == Desembarque_Codigo &&
           q.FieldByName("Sentido").AsString() == Sentido && q.FieldByName("Categ").AsString() == Categoria;
}

bool TSMVendas::ExistePassagemEmAberto(std::int32_t /*iPassagem_Id*/) { return false; }

// The voucher of the ticket's latest insurance link goes with its insurance row, every link to it and
// its sale items; nothing without such a link. Errors reach the caller unchanged.
void TSMVendas::ExcluirSeguroViagemSubstituicao(std::int32_t pPassagem_Id_Principal)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(kSqlSeguro);
    db::AssignParams(q.Params(), {{"Principal", pPassagem_Id_Principal}});
    q.Open();
    if (q.IsEmpty()) return;
    const std::int32_t voucher = q.FieldByName("Voucher").AsInteger();
    if (!q.FieldByName("Seguro").IsNull())
        vendas::Executar(c, kSqlExcluirSeguro, {{"Id", q.FieldByName("Seguro").AsInteger()}});
    for (const char* sql : {kSqlExcluirVinculos, kSqlExcluirItens, kSqlExcluirPassagem})
        vendas::Executar(c, sql, {{"Id", voucher}});
}
