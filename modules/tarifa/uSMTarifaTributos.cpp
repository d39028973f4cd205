// TSMTarifa: the ICMS rate and base, other taxes, the toll of a leg, travel insurance (price and
// certificates in stock) and the fare classes of a ticket. All on the session's write connection.
#include "common/ZuUtils.h"
#include "host/uParametrosReservados.h"
#include "host/uSMContainer.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// Answers questions about taxes, toll, travel insurance and fare classes with short SELECTs,
// keeping nothing between calls. The constants hold the statements; most methods pass one to
// AbrirGravacao with named values and read the first row, while the toll first turns two codes
// into Ids and binds its values itself. A missing row or NULL generally becomes zero, but the ICMS
// base falls back to the full fare. The two insurance methods reword failures, and the others let
// exceptions pass to the caller.
const char* const kICMSAgencia =
    "SELECT UF.ICMSSaida FROM UF"
    "  JOIN Localidade ON Localidade.UF_Id = UF.Id"
    "  JOIN Seccionamento ON Seccionamento.Localidade_Id = Localidade.Id"
    " WHERE Seccionamento.Codigo = :Codigo"
    " LIMIT 1";

// The five columns are flags that say which price parts enter the ICMS base of the state; they
// hold no amounts. A state without a row here gives an empty result, which the caller treats
// differently from a row with every flag off.
const char* const kUFBaseICMS =
    "SELECT UFBaseICMS.eTarifa, UFBaseICMS.eTaxaEmbarque, UFBaseICMS.eSeguro, UFBaseICMS.ePedagio, UFBaseICMS.eBalsa"
    "  FROM UFBaseICMS JOIN UF ON UF.Id = UFBaseICMS.UF_Id"
    " WHERE UF.Sigla = :Sigla"
    " LIMIT 1";

// Ordering by Id makes the choice repeatable: if two rows share a Codigo, the one with the lowest
// Id wins.
const char* const kLinhaId = "SELECT Id FROM Linha WHERE Codigo = :Codigo ORDER BY Id LIMIT 1";
// The vehicle type code sent by the client is matched against CategoriaSAT, and the lowest Id wins
// among duplicates.
const char* const kTipoVeiculoId = "SELECT Id FROM TipoVeiculo WHERE CategoriaSAT = :CategoriaSAT ORDER BY Id LIMIT 1";
const char* const kPedagio =
    "SELECT Func_ConsPedagio(:pLinha_Id, :pTipoVeiculo_Id, :pEmbarque_Codigo, :pDesembarque_Codigo, :pSentido,"
    " :pDataOperacao) AS Pedagio";

// The database function takes the agency before the trip, while ConsultarSeguroViagem takes the
// trip first. Values are bound by name, so the two orders need not agree.
const char* const kSeguroViagemPreco =
    "SELECT Func_ConsSeguroViagemPreco(:AgenciaEmitente_Id, :Viagem_Id, :Origem_Id, :Destino_Id) AS Preco";

// The lowest certificate of the company that no ticket holds yet.
const char* const kCertificadoLivre =
    "SELECT SeguroViagemCertificado.Id FROM SeguroViagemCertificado"
    " WHERE SeguroViagemCertificado.EmpresaCodigo = :EmpresaCodigo"
    "   AND NOT EXISTS (SELECT 1 FROM SeguroViagemPassagem"
    "                    WHERE SeguroViagemPassagem.SeguroViagemCertificado_Id = SeguroViagemCertificado.Id)"
    " ORDER BY SeguroViagemCertificado.Id"
    " LIMIT 1";

// A ticket can have several fare classes, so there is no LIMIT; they come in the order of their
// Ids. The inner join leaves out a row whose fare class no longer exists.
const char* const kClasseTarifariaPassagem =
    "SELECT ClasseTarifariaPassagem.ClasseTarifaria_Id, ClasseTarifaria.Descricao AS ClasseTarifaria_Descricao,"
    "       ClasseTarifariaPassagem.Tipo, ClasseTarifariaPassagem.Percentual"
    "  FROM ClasseTarifariaPassagem"
    "  JOIN ClasseTarifaria ON ClasseTarifaria.Id = ClasseTarifariaPassagem.ClasseTarifaria_Id"
    " WHERE ClasseTarifariaPassagem.Passagem_Id = :Passagem_Id"
    " ORDER BY ClasseTarifariaPassagem.Id";

// Creates the query with its statement, binds the values by name and returns it already open. The
// caller owns it and must keep the pointer while reading fields, since freeing the query ends
// access to its row.
std::unique_ptr<db::Query> AbrirGravacao(const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// Gives the first column of the first row, or 0 when there is no row or the value is NULL. The
// emptiness test stands first so that no field is read without a row. Callers therefore see 0 as
// "not found".
std::int32_t PrimeiroInteiro(const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = AbrirGravacao(sql, params);
    return q->IsEmpty() || q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInteger();
}

// Only the value 1 counts as set; a 2 or a -1 would leave that price part out.
bool Marcado(db::Query& q, const char* campo) { return q.FieldByName(campo).AsInteger() == 1; }

} // namespace

// Follows the agency code to its locality and on to the state, whose ICMSSaida is the rate. An
// unknown agency and a NULL rate both answer 0.0, so the caller can't tell either from a real rate
// of zero.
double TSMTarifa::ICMSAgencia(const std::string& pAgencia)
{
    std::unique_ptr<db::Query> q = AbrirGravacao(kICMSAgencia, {{"Codigo", StrZero(pAgencia, 4)}});
    return q->IsEmpty() || q->Fields(0).IsNull() ? 0.0 : q->Fields(0).AsFloat();
}

// Adds up the price parts whose flag is 1. With fare 100, boarding tax 5, insurance 2, toll 3 and
// ferry 0, and only eTarifa and ePedagio set, the base is 100 + 3 = 103. With every flag off it is
// 0.
rtl::Currency TSMTarifa::ICMSBaseCalculoTarifario(const std::string& sUF_Sigla, rtl::Currency cTarifa,
                                                  rtl::Currency cTaxaEmbarque, rtl::Currency cSeguro,
                                                  rtl::Currency cPedagio, rtl::Currency cBalsa)
{
    std::unique_ptr<db::Query> q = AbrirGravacao(kUFBaseICMS, {{"Sigla", sUF_Sigla}});
    // No rule for the state means the fare alone is the base. This must come before the flags are
    // read, as there is no row to read them from.
    if (q->IsEmpty()) return cTarifa;
    rtl::Currency base = Marcado(*q, "eTarifa") ? cTarifa : rtl::Currency();
    if (Marcado(*q, "eSeguro")) base += cSeguro;
    if (Marcado(*q, "eTaxaEmbarque")) base += cTaxaEmbarque;
    if (Marcado(*q, "ePedagio")) base += cPedagio;
    if (Marcado(*q, "eBalsa")) base += cBalsa;
    return base;
}

double TSMTarifa::OutrosTributos(const std::string& pParametro)
{
    // The row found also says whether it holds a credential, by the database's comparison of names;
    // such a value is never converted, so it cannot come back inside a conversion error either.
    db::TParamValues params{{"Nome", pParametro}};
    // The condition becomes a column of the SELECT, so it is built before the statement text, and
    // the same params then go to the query.
    const std::string reservado = host::CondicaoParametroReservado("Parametro.Nome", params);
    std::unique_ptr<db::Query> q =
        AbrirGravacao("SELECT Parametro.Valor, " + reservado + " AS Reservado FROM Parametro WHERE Parametro.Nome = :Nome",
                      params);
    // An unknown parameter name answers 0.0, the same as a stored zero.
    if (q->IsEmpty()) return 0.0;
    if (q->FieldByName("Reservado").AsInteger() != 0) host::GerarErroParametroReservado(pParametro);
    return q->FieldByName("Valor").AsFloat();
}

// Turns the line and vehicle codes into Ids and lets the database function work out the toll,
// while the stop codes go through unchanged. An unknown line or vehicle type isn't refused here:
// its Id is passed on as 0. No result or NULL means a toll of zero.
rtl::Currency TSMTarifa::Func_ConsPedagio(const std::string& pLinha_Codigo, const std::string& pTipoVeiculo_Codigo,
                                          const std::string& pEmbarque_Codigo, const std::string& pDesembarque_Codigo,
                                          const std::string& pSentido, rtl::TDateTime pDataOperacao)
{
    const std::int32_t linha = PrimeiroInteiro(kLinhaId, {{"Codigo", pLinha_Codigo}});
    const std::int32_t tipo = PrimeiroInteiro(kTipoVeiculoId, {{"CategoriaSAT", pTipoVeiculo_Codigo}});
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(kPedagio);
    q->ParamByName("pLinha_Id").SetAsInteger(linha);
    q->ParamByName("pTipoVeiculo_Id").SetAsInteger(tipo);
    q->ParamByName("pEmbarque_Codigo").SetAsString(pEmbarque_Codigo);
    q->ParamByName("pDesembarque_Codigo").SetAsString(pDesembarque_Codigo);
    // Only the exact text "1" means the outward direction; "2", an empty string or anything else
    // becomes "Volta".
    q->ParamByName("pSentido").SetAsString(pSentido == "1" ? "Ida" : "Volta");
    // The time of day is dropped, so a departure at 14:30 asks for the same toll as one at
    // midnight of that day.
    q->ParamByName("pDataOperacao").SetAsDate(rtl::DateOf(pDataOperacao));
    q->Open();
    return q->IsEmpty() || q->Fields(0).IsNull() ? rtl::Currency() : q->Fields(0).AsCurrency();
}

rtl::Currency TSMTarifa::ConsultarSeguroViagem(std::int32_t pViagem_Id, std::int32_t pAgenciaEmitente_Id,
                                               std::int32_t pOrigem_Id, std::int32_t pDestino_Id)
{
    // The try covers creating, opening and reading the query, so a failure in any of them reaches
    // the caller under one prefix followed by the original text.
    try {
        std::unique_ptr<db::Query> q = AbrirGravacao(kSeguroViagemPreco, {{"AgenciaEmitente_Id", pAgenciaEmitente_Id},
                                                                          {"Viagem_Id", pViagem_Id},
                                                                          {"Origem_Id", pOrigem_Id},
                                                                          {"Destino_Id", pDestino_Id}});
        return q->IsEmpty() || q->FieldByName("Preco").IsNull() ? rtl::Currency() : q->FieldByName("Preco").AsCurrency();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao consultar seguro viagem: ") + e.what());
    }
}

// True when the company has at least one certificate that no ticket holds. It only looks and
// reserves nothing, so two calls in a row can both rest on the same free certificate.
bool TSMTarifa::ExisteSeguroViagemCertificado(const std::string& Empresa_Codigo)
{
    try {
        // The temporary query lives until the end of the full expression, so IsEmpty is answered
        // before it is freed.
        return !AbrirGravacao(kCertificadoLivre, {{"EmpresaCodigo", Empresa_Codigo}})->IsEmpty();
    } catch (const std::exception&) {
        throw rtl::Exception("Erro ao consultar créditos válidos para Seguro Viagem");
    }
}

// Packs the whole result set, not just its first row, into a variant. The open query stays owned
// here and is freed once the return value has been built.
rtl::Variant TSMTarifa::ConsClasseTarifariaPassagem(std::int32_t iPassagem_Id)
{
    std::unique_ptr<db::Query> q = AbrirGravacao(kClasseTarifariaPassagem, {{"Passagem_Id", iPassagem_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}
