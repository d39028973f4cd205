// TSMBPe: the BPe number of a workstation's series, a ticket's series and number, its identity, the
// issuing company of a company at an agency, the sale item of a ticket and the ticket's additional
// information.
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/bpe/uSMBPeSql.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <string>

using bpe::sql::Abrir;
using bpe::sql::Executar;

namespace {

// A series NULL in bpecontroleserie is a workstation without a series.
const char* const kSqlSerieEstacao =
    "SELECT Serie FROM bpecontroleserie WHERE CNPJ = :CNPJ AND MAC = :MAC AND Serie IS NOT NULL";
// MAX over no rows is NULL, which IFNULL turns into 0, so the first number of a series is 1; with
// 57 as the highest, the next is 58. Gaps below the highest are not filled. An aggregate without
// GROUP BY returns exactly one row, so the result needs no test for empty.
const char* const kSqlProximoNumero =
    "SELECT IFNULL(MAX(Numero), 0) + 1 AS Numero FROM bpehistorico WHERE CNPJ = :CNPJ AND Serie = :Serie";
const char* const kSqlAtualizarSerieNumero =
    "UPDATE MyOrb.MSGPA50 SET Serie = :Serie, Bilhete = :Bilhete WHERE Id = :Id";
// Shared by BPe_CarregarSerieBilheteBPe, which trims model and series, and BPe_DadosPassagem,
// which returns the columns as stored.
const char* const kSqlIdentidade = "SELECT Codigo, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id";
const char* const kSqlEmpresaBpe = "SELECT Func_EmpresaBpe(:EmpresaCodigo, :SeccionamentoCodigo) As BPeEmpresa_Id;";
// The parameters are padded, not the columns, to meet the stored form: ticket 123 is sought as
// "0000000123". Series "1" is sought as "    1", so it does not match a series stored as "  001".
// If several items match, the lowest Id wins.
const char* const kSqlVendaItem =
    "SELECT V.Id FROM VendaItemBPe V JOIN MyOrb.MSGPA50 P ON P.Id = V.MSGPA50_Id"
    " WHERE P.Modelo = LPAD(:Modelo, 10, ' ') AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0')"
    " ORDER BY V.Id LIMIT 1";
// One row per ticket, held by the unique key: two sessions writing at once end with one row, the
// last texts kept.
const char* const kSqlGravarComplemento =
    "INSERT INTO ZGV.BPeComplemento (Passagem_Id, InformacoesAdicionaisFisco, InformacoesAdicionaisContribuinte)"
    " VALUES (:Passagem_Id, :Fisco, :Contribuinte)"
    " ON DUPLICATE KEY UPDATE InformacoesAdicionaisFisco = VALUES(InformacoesAdicionaisFisco),"
    " InformacoesAdicionaisContribuinte = VALUES(InformacoesAdicionaisContribuinte)";
const char* const kSqlExisteComplemento = "SELECT 1 FROM ZGV.BPeComplemento WHERE Passagem_Id = :Passagem_Id LIMIT 1";

} // namespace

// The series argument is ignored: the number follows the series registered for this CNPJ and MAC.
// Nothing is reserved, so the same number comes back until bpehistorico holds it. 0 means that the
// workstation has no series.
std::int32_t TSMBPe::BPe_GerarNumero(const std::string& MAC, const std::string& CNPJ, const std::string& /*Serie*/)
{
    auto serie = Abrir(kSqlSerieEstacao, {{"CNPJ", CNPJ}, {"MAC", MAC}});
    if (serie->IsEmpty()) return 0;
    return Abrir(kSqlProximoNumero, {{"CNPJ", CNPJ}, {"Serie", serie->FieldByName("Serie").AsString()}})
        ->FieldByName("Numero")
        .AsInteger();
}

// Stores both values at fixed width: series 1 as "  001", number 123 as "0000000123". A failure
// leaves by exception; true says that the statement ran, not that a ticket had this Id.
bool TSMBPe::BPe_AtualizarSerieNumeroBilheteBPe(std::int32_t iPassagem_Id, std::int32_t iSerie, std::int32_t iNumero)
{
    // BPe_GerarNumero answers 0 for a workstation without a series; that 0 must stop here, before
    // it overwrites the ticket's number.
    if (iNumero < 1)
        throw rtl::Exception("Número do BP-e não informado para a passagem " + std::to_string(iPassagem_Id));
    Executar(kSqlAtualizarSerieNumero,
             {{"Serie", PadL(IntZero(iSerie, 3), 5, U' ')}, {"Bilhete", IntZero(iNumero, 10)}, {"Id", iPassagem_Id}});
    return true;
}

void TSMBPe::BPe_CarregarSerieBilheteBPe(std::int32_t iPassagem_Id, rpc::Out<std::string>& sEmpresa,
                                         rpc::Out<std::string>& sModelo, rpc::Out<std::string>& sSerie,
                                         rpc::Out<std::string>& sNumero)
{
    // Cleared before the look-up, so an unknown ticket gives four empty texts and not what the
    // caller's variables held.
    sEmpresa = sModelo = sSerie = sNumero = std::string();
    auto q = Abrir(kSqlIdentidade, {{"Id", iPassagem_Id}});
    if (q->IsEmpty()) return;
    sEmpresa = q->FieldByName("Codigo").AsString();
    sModelo = rtl::Trim(q->FieldByName("Modelo").AsString());
    sSerie = rtl::Trim(q->FieldByName("Serie").AsString());
    sNumero = q->FieldByName("Bilhete").AsString();
}

// Unlike BPe_CarregarSerieBilheteBPe, it tells by its result whether the ticket exists and keeps
// the padding of model and series.
bool TSMBPe::BPe_DadosPassagem(std::int32_t iPassagem_Id, rpc::Out<std::string>& AEmpresa,
                               rpc::Out<std::string>& AModelo, rpc::Out<std::string>& ASerie,
                               rpc::Out<std::string>& ABilhete)
{
    AEmpresa = AModelo = ASerie = ABilhete = std::string();
    auto q = Abrir(kSqlIdentidade, {{"Id", iPassagem_Id}});
    if (q->IsEmpty()) return false;
    AEmpresa = q->FieldByName("Codigo").AsString();
    AModelo = q->FieldByName("Modelo").AsString();
    ASerie = q->FieldByName("Serie").AsString();
    ABilhete = q->FieldByName("Bilhete").AsString();
    return true;
}

std::int32_t TSMBPe::BPe_ConsEmpresaEmitente(const std::string& pEmpresa_Codigo,
                                             const std::string& pSeccionamento_Codigo)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kSqlEmpresaBpe);
    db::TParam& empresa = q->Params().ParamByName("EmpresaCodigo");
    // The type is set before the branch because a cleared parameter has no value to take a type
    // from.
    empresa.DataType = data::ftString;
    // A company of spaces only counts as none; any other is sent untrimmed.
    if (rtl::Trim(pEmpresa_Codigo).empty())
        empresa.Clear(); // a NULL of string type
    else
        empresa.SetAsString(pEmpresa_Codigo);
    q->Params().ParamByName("SeccionamentoCodigo").SetAsString(pSeccionamento_Codigo);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger(); // NULL reads as 0: no BPe there
}

// 0 means no sale item. The ticket number travels as text so that the statement can pad it with
// zeros.
std::int32_t TSMBPe::BPe_ConsultarVendaItem(const std::string& Modelo, const std::string& Serie, std::int32_t Bilhete)
{
    auto q = Abrir(kSqlVendaItem, {{"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", std::to_string(Bilhete)}});
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

// Both texts are replaced on each call, also by empty ones; to change one, pass the other as it is
// stored.
void TSMBPe::BPe_GravaInformacaoAdicional(std::int32_t pPassagem_Id, const std::string& pInfoAdicionalFisco,
                                          const std::string& pInfoAdicionalContribuinte)
{
    // Any standard exception leaves as rtl::Exception with the cause appended to the text, so
    // callers cannot tell causes apart by type.
    try {
        Executar(kSqlGravarComplemento, {{"Passagem_Id", pPassagem_Id},
                                         {"Fisco", pInfoAdicionalFisco},
                                         {"Contribuinte", pInfoAdicionalContribuinte}});
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao gravar informações complementares do BP-e: ") + e.what());
    }
}

bool TSMBPe::BPe_ExisteInformacaoComplementar(std::int32_t pPassagem_Id)
{
    // The one query here on the read connection; the others use the write connection. Only the
    // row's presence counts, so a row with two empty texts still answers true.
    return !Abrir(kSqlExisteComplemento, {{"Passagem_Id", pPassagem_Id}}, bpe::sql::Conexao::Leitura)->IsEmpty();
}
