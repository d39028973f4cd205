// TSMVendaBilhete: look-ups of ticket types by description, classification and transferability.
#include "host/uSMContainer.h"
#include "modules/vendabilhete/uSMVendaBilhete.h"
#include "platform/db/Query.h"

namespace {

// The vehicle categories of the configuration joined with commas (empty when none), and its issuing
// state's abbreviation (empty when it names none).
const char* const kSqlClassificacao =
    "SELECT TipoBilhete.Codigo, TipoBilhete.Classificacao, IFNULL(UF.Sigla, '') AS UFEmitente,"
    " VendaBilhete.TipoTrecho, VendaBilhete.Id AS VendaBilhete_Id, TipoBilhete.Descricao AS TipoBilhete_Descricao,"
    " IFNULL((SELECT GROUP_CONCAT(TipoVeiculo.CategoriaSAT ORDER BY VendaBilheteCategoria.Id SEPARATOR ',')"
    "   FROM VendaBilheteCategoria JOIN TipoVeiculo ON TipoVeiculo.Id = VendaBilheteCategoria.TipoVeiculo_Id"
    "  WHERE VendaBilheteCategoria.VendaBilhete_Id = VendaBilhete.Id), '') AS Categorias"
    " FROM VendaBilhete"
    " JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id"
    " LEFT JOIN UF ON UF.Id = VendaBilhete.UFEmitente_Id"
    " WHERE TipoBilhete.Descricao = :TipoBilhete_Descricao AND VendaBilhete.Confirmado = 1"
    "   AND Func_VendaBilheteFrequencia(VendaBilhete.Id, CURRENT_DATE, :AgenciaEmitente_Codigo) = 1"
    " ORDER BY VendaBilhete.Id DESC LIMIT 1";

// Descriptions may repeat: the lowest Id wins, so with rows 7 and 12 sharing a text the Codigo of
// 7 comes back on every call. Without the ORDER BY, LIMIT 1 could pick either.
const char* const kSqlPorDescricao =
    "SELECT Codigo FROM TipoBilhete WHERE Descricao = :TipoBilhete_Descricao ORDER BY Id LIMIT 1";

// A NULL Intransferivel reads as transferable.
const char* const kSqlIntransferivel =
    "SELECT 1 FROM TipoBilhete WHERE Codigo = :TipoBilhete_Codigo AND Intransferivel = 1";

// With SELECT * the result's columns follow the table, so a column added, renamed or dropped there
// changes what the caller receives.
const char* const kSqlIntransferiveis = "SELECT * FROM TipoBilhete WHERE Intransferivel = 1 ORDER BY Codigo";

} // namespace

// Starts from the sale configurations, not from the type: a type with no confirmed configuration
// that the frequency function accepts today for this agency yields no row, even though
// TipoBilhetePorDescricao finds its code. When several qualify, the one with the highest Id is
// taken.
rtl::Variant TSMVendaBilhete::TipoBilheteClassificacao(const std::string& TipoBilhete_Descricao,
                                                       const std::string& AgenciaEmitente_Codigo)
{
    return KorvaneServidor->ResultOleVariantMaster(
        kSqlClassificacao,
        {{"TipoBilhete_Descricao", TipoBilhete_Descricao}, {"AgenciaEmitente_Codigo", AgenciaEmitente_Codigo}});
}

// An unknown description gives an empty string rather than an error, so callers must test for it
// before using the code.
std::string TSMVendaBilhete::TipoBilhetePorDescricao(const std::string& TipoBilhete_Descricao)
{
    auto q = KorvaneServidor->GetDataSet(kSqlPorDescricao, KorvaneServidor->ConexaoMysqlLeitura(),
                                         {{"TipoBilhete_Descricao", TipoBilhete_Descricao}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Codigo").AsString();
}

// The query selects a constant, so the answer is whether a row exists, not its value. An unknown
// code therefore returns false, just like a transferable type.
bool TSMVendaBilhete::TipoBilheteIntransferivel(const std::string& TipoBilhete_Codigo)
{
    auto q = KorvaneServidor->GetDataSet(kSqlIntransferivel, KorvaneServidor->ConexaoMysqlLeitura(),
                                         {{"TipoBilhete_Codigo", TipoBilhete_Codigo}});
    return !q->IsEmpty();
}

rtl::Variant TSMVendaBilhete::TiposBilhetesIntranferiveis()
{
    return KorvaneServidor->ResultOleVariant(kSqlIntransferiveis);
}
