/*
 * Runs the parcel modules' SQL on the session's connections and does their discount arithmetic.
 * Abrir hands the caller an open query that it then owns, while Executar and Executou run a
 * statement and free their query before returning.
 */
#include "modules/encomendas/EncomendasComum.h"

#include "host/uSMContainer.h"
#include "platform/db/Query.h"

namespace encomendas {

// A fragment, not a statement: the query that embeds it must expose the names Linha, SeccInicial
// and SeccFinal.
const char* const kKmTrecho =
    "Func_LinhaKmTotal(Linha.Codigo, SeccInicial.Codigo, SeccFinal.Codigo)";
const char* const kTransferido =
    "IF(EXISTS(SELECT 1 FROM EncomendaTransferencia"
    " WHERE EncomendaTransferencia.EncomendaExpedicao_Id = EncomendaExpedicao.Id"
    " AND EncomendaTransferencia.Viagem_ID IS NOT NULL), 'SIM', 'NÃO')";

std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

std::int64_t Executar(const std::string& sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
    return q->RowsAffected();
}

// The row count is dropped, so a statement that matched no row still answers true.
bool Executou(const std::string& sql, const db::TParamValues& params)
{
    try {
        Executar(sql, params);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

rtl::TDateTime DataOuZero(const data::TField& f) { return f.IsNull() ? rtl::TDateTime() : f.AsDateTime(); }

rtl::Currency ComDesconto(rtl::Currency valor, rtl::Currency percentual)
{
    // raw(V) x raw(P) is V x P in units of 10^-8; dividing by 10^6 gives V x P / 100 in units of 10^-4.
    const __int128 produto = static_cast<__int128>(valor.Raw()) * percentual.Raw();
    constexpr __int128 divisor = 1000000;
    __int128 q = produto / divisor;
    const __int128 resto = produto % divisor;
    const __int128 dobro = (resto < 0 ? -resto : resto) * 2;
    // The remainder decides the rounding. At 10%, 0.0005 gives exactly half a unit over an even 0,
    // so nothing comes off; 0.0015 gives half over an odd 1, which becomes 2 and leaves 0.0013.
    if (dobro > divisor || (dobro == divisor && (q % 2) != 0)) q += produto < 0 ? -1 : 1;
    return valor - rtl::Currency::FromRaw(static_cast<std::int64_t>(q));
}

} // namespace encomendas
