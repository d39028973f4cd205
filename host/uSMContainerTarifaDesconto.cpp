// TKorvaneServidor::BuscarTarifaDesconto: the fare of one leg for one seat with its effective
// discount rule applied.
#include "common/ZuDesconto.h"
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Tarifa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace {

// Active date rules of a type on a date: a rule of type 2 makes the travel date the reference date.
constexpr const char* kSqlRegraPorData =
    "SELECT RegrasPorData.Id, RegrasPorData.TipoBloqueio FROM RegrasPorData"
    "  JOIN RegrasPorDataVigencia ON RegrasPorDataVigencia.RegrasPorData_Id = RegrasPorData.Id"
    "  JOIN Vigencia ON Vigencia.Id = RegrasPorDataVigencia.Vigencia_Id"
    " WHERE RegrasPorData.Tipo = :Tipo"
    "   AND (Vigencia.DataInicial IS NULL OR Vigencia.DataInicial <= :DataViagem)"
    "   AND (Vigencia.DataFinal IS NULL OR Vigencia.DataFinal >= :DataViagem)"
    "   AND NOT EXISTS(SELECT * FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = Vigencia.Id)";
// The five Descto_ values are the fields of the discount rule as they stand, whichever kind of
// rule it is; the choice between them is left to the procedure.
constexpr const char* kSqlTarifaDesconto =
    "CALL Proc_ConsTarifaDesconto(:Tarifa_Real, :Tarifa_DesctoRecurso, :Descto_TipoTarifa, :Descto_Percentagem,"
    " :Descto_ValorTarifa, :Descto_ValorLiquido, :Descto_ValorCheio)";
// The outcome of the CALL is not taken from the CALL itself: this second statement reads it from
// Proc_ConsTarifaDesconto, so it has to run after it.
constexpr const char* kSqlTarifaDescontoResultado =
    "SELECT Tarifa, TarifaLiquida, DesctoEfetivoRecibo FROM Proc_ConsTarifaDesconto";

// Bounds the index written to AdicionalListaId and AdicionalListaValor in the result.
constexpr std::size_t kMaxAdicionais = 11;

// Guards the function that BuscaDesconto returns; take it before reading or replacing that
// function. Being a local static, it is built on first use, so a registration made during static
// initialisation finds it ready.
std::mutex& LockBuscaDesconto()
{
    static std::mutex m;
    return m;
}

TKorvaneServidor::TBuscaDescontoEfetivo& BuscaDesconto()
{
    static TKorvaneServidor::TBuscaDescontoEfetivo f;
    return f;
}

void Moeda(db::Query& q, const char* nome, rtl::Currency v) { q.ParamByName(nome).SetAsCurrency(v); }

} // namespace

// Replaces the earlier search, if there was one. Installing an empty function makes the next
// BuscarTarifaDesconto that reaches the discount step throw std::logic_error.
void TKorvaneServidor::DefinirBuscaDescontoEfetivo(TBuscaDescontoEfetivo busca)
{
    std::lock_guard<std::mutex> lock(LockBuscaDesconto());
    BuscaDesconto() = std::move(busca);
}

// Prices the leg with TZuTarifa, then asks the registered search for the effective rule. A rule
// with no fare value is applied here as a percentage; one with a fare value and a fare type goes
// through the stored procedure. The fare always comes from pItinerario: pItinerarioConexao only
// replaces the four codes given to the discount search, when eExclusivoConexao is set.
TBuscaTarifaDesconto TKorvaneServidor::BuscarTarifaDesconto(
    TItinerarioTarifaDesconto& pItinerario, TItinerarioTarifaDesconto& pItinerarioConexao,
    const std::string& pLinha_Codigo, const std::string& pCategoriaSAT, const std::string& pSentido,
    std::int32_t pPoltrona, rtl::TDateTime pDataOperacao, rtl::TDateTime pDataViagem, rtl::TDateTime pDataSaida,
    bool eExclusivoConexao, bool eIdosoParcial, std::int32_t /*pViagemConexao_Id*/)
{
    TBuscaTarifaDesconto resultado;

    rtl::TDateTime referencia = pDataOperacao;
    // A travel date of 0 means none was given: the rule look-up is skipped and the operation date
    // stays the reference.
    if (pDataViagem != 0) {
        auto regra = CriarADQueryLeitura();
        regra->SetSQL(kSqlRegraPorData);
        regra->ParamByName("Tipo").SetAsInteger(2);
        regra->ParamByName("DataViagem").SetAsDate(rtl::DateOf(pDataViagem));
        regra->Open();
        // Only the presence of a row counts. The reference date set here drives both the fare
        // search and the sale date of the discount search. Sold on the 1st for travel on the 20th,
        // the leg is priced as of the 20th when a rule is active, otherwise as of the 1st.
        if (!regra->IsEmpty()) referencia = rtl::DateOf(pDataViagem);
    }

    TZuTarifa tarifa;
    tarifa.SetConnection(ConexaoMysqlGravacao());
    tarifa.Linha = pLinha_Codigo;
    tarifa.Origem = pItinerario.Origem_Codigo;
    tarifa.Destino = pItinerario.Destino_Codigo;
    tarifa.Embarque = pItinerario.Embarque_Codigo;
    tarifa.Desembarque = pItinerario.Desembarque_Codigo;
    tarifa.SetCategoria(pCategoriaSAT);
    tarifa.DataOperacao = referencia;
    tarifa.BuscarLinhaEstadual = true;
    tarifa.BuscarAdicionalLista = true;
    tarifa.PedagioAdicionalIntegrado = Parametro().AsBoolean("PedagioAdicionalIntegrado");
    // The message is not shown by the search; it is raised to the caller on the next line instead.
    tarifa.MostrarMsgErro = false;
    if (!tarifa.Busca()) GerarErro(tarifa.MsgErro());

    const rtl::Currency tarifaTrecho = tarifa.Tarifa();
    resultado.Tarifa = tarifaTrecho;
    resultado.TarifaReal = tarifaTrecho;
    resultado.Adicional = tarifa.Adicional();
    resultado.Pedagio = tarifa.Pedagio();
    resultado.Balsa = tarifa.Balsa();
    resultado.Seguro = tarifa.Seguro();
    resultado.TaxaEmbarque = tarifa.TaxaEmbarque();
    resultado.DescontoRecurso = tarifa.DescontoRecurso();
    if (resultado.Adicional > rtl::Currency()) {
        const auto& lista = tarifa.AdicionalLista();
        // With 13 surcharges the first 11 fill slots 0 to 10 and the rest are not listed;
        // Adicional keeps the amount TZuTarifa gave, as it is not summed from this list.
        const std::size_t n = std::min(lista.size(), kMaxAdicionais);
        for (std::size_t i = 0; i < n; ++i) {
            resultado.AdicionalListaId[i] = lista[i]->Id;
            resultado.AdicionalListaValor[i] = lista[i]->Valor;
        }
    }

    // A senior with a partial gratuity pays half and gets no discount.
    if (eIdosoParcial) {
        // TarifaReal keeps the whole fare: 80.00 gives Tarifa 40.00 and TarifaReal 80.00.
        // Returning here also means that the discount module need not be registered for this case.
        resultado.Tarifa = tarifaTrecho / 2;
        return resultado;
    }

    auto busca = std::make_shared<TDescontoBusca>();
    const TItinerarioTarifaDesconto& trecho = eExclusivoConexao ? pItinerarioConexao : pItinerario;
    busca->Tipos = "dtEfetivo";
    busca->DataVenda = referencia;
    busca->DataViagem = pDataViagem;
    busca->Linha_Codigo = pLinha_Codigo;
    busca->Horario_Sentido = pSentido;
    busca->DataSaida = rtl::DateOf(pDataSaida);
    busca->HoraSaida = rtl::TimeOf(pDataSaida);
    busca->Origem_Codigo = trecho.Origem_Codigo;
    busca->Destino_Codigo = trecho.Destino_Codigo;
    busca->Embarque_Codigo = trecho.Embarque_Codigo;
    busca->Desembarque_Codigo = trecho.Desembarque_Codigo;
    busca->Poltrona = pPoltrona;
    // The agency is the origin of the main leg even when the search runs on the connection's
    // codes.
    busca->Agencia_Codigo = pItinerario.Origem_Codigo;
    // The search sees the fare less the resource discount: 80.00 with 5.00 off is searched as
    // 75.00. The percentage further down is taken on the full 80.00.
    busca->Tarifa = tarifaTrecho - tarifa.DescontoRecurso();
    busca->TipoVeiculo_Id = tarifa.TipoVeiculo(); // the vehicle type of the category just set
    busca->ExclusivoConexao = eExclusivoConexao;
    {
        // The function is copied under the lock and called after its release, so that concurrent
        // fare queries do not wait for each other's search and a search may itself reach the
        // registration without a deadlock.
        TBuscaDescontoEfetivo buscar;
        {
            std::lock_guard<std::mutex> lock(LockBuscaDesconto());
            buscar = BuscaDesconto();
        }
        if (!buscar) throw std::logic_error("BuscarTarifaDesconto: the discount module is not registered");
        buscar(busca);
    }
    // The search hands its answer back through the object it was given, so this is read only after
    // the call.
    const TZuDescontoRegra& regra = *busca->Efetivo;

    // A fare value of zero marks a percentage rule. For a fare of 80.00 and 10 percent,
    // DescontoEfetivo is 8.00 and Tarifa stays 80.00; TarifaReal drops to 72.00 only for the type
    // "Líquida", and for other types the caller finds the discount in DescontoEfetivo alone.
    if (regra.ValorTarifa() == rtl::Currency()) {
        resultado.TipoDesconto = "Efetivo";
        resultado.TipoTarifa = regra.TipoTarifa();
        resultado.MsgDesconto = regra.MsgPassagem();
        resultado.DescontoEfetivo =
            rtl::Currency(Arredondar(tarifaTrecho.ToExtended() * regra.Percentagem().ToExtended() / 100, 2));
        if (regra.TipoTarifa() == "Líquida") resultado.TarifaReal = resultado.Tarifa - resultado.DescontoEfetivo;
        return resultado;
    }

    // A rule with a fare value but no fare type cannot be applied: the fare stays as found.
    if (regra.TipoTarifa().empty()) return resultado;

    TDesctoProgressivo progressivo;
    progressivo.Tarifa = ArredondarCentavosMetadeLongeDoZero(tarifaTrecho);
    progressivo.DescRecurso = ArredondarCentavosMetadeLongeDoZero(tarifa.DescontoRecurso());
    progressivo.DescEfetivo = rtl::Currency();
    progressivo.DesctoEfetivo->TipoTarifa = regra.TipoTarifa();
    progressivo.DesctoEfetivo->Percentagem = regra.Percentagem();
    progressivo.DesctoEfetivo->ValorTarifa = regra.ValorTarifa();
    progressivo.DesctoEfetivo->ValorLiquido = regra.ValorLiquido();
    progressivo.DesctoEfetivo->ValorCheio = regra.ValorCheio();
    auto calculo = CriarADQueryGravacao(kSqlTarifaDesconto);
    Moeda(*calculo, "Tarifa_Real", progressivo.Tarifa);
    Moeda(*calculo, "Tarifa_DesctoRecurso", progressivo.DescRecurso);
    const TDesctoEfetivo& efetivo = *progressivo.DesctoEfetivo;
    calculo->ParamByName("Descto_TipoTarifa").SetAsString(efetivo.TipoTarifa);
    Moeda(*calculo, "Descto_Percentagem", efetivo.Percentagem);
    Moeda(*calculo, "Descto_ValorTarifa", efetivo.ValorTarifa);
    Moeda(*calculo, "Descto_ValorLiquido", efetivo.ValorLiquido);
    Moeda(*calculo, "Descto_ValorCheio", efetivo.ValorCheio);
    calculo->ExecSQL();
    calculo->Open(kSqlTarifaDescontoResultado);
    // Without a row, the rounded fare and the zero discount set above stand, and the result
    // carries no discount.
    if (!calculo->IsEmpty()) {
        progressivo.Tarifa = calculo->FieldByName("Tarifa").AsCurrency();
        progressivo.DescEfetivo = calculo->FieldByName("DesctoEfetivoRecibo").AsCurrency();
    }

    resultado.Tarifa = progressivo.Tarifa;
    resultado.TarifaReal = progressivo.Tarifa;
    // The type is reported as "Cheia" whatever the rule's own type was. A returned Tarifa of 80.00
    // with a discount of 15.00 gives TarifaReal 65.00.
    if (progressivo.DescEfetivo > rtl::Currency()) {
        resultado.TipoDesconto = "Efetivo";
        resultado.TipoTarifa = "Cheia";
        resultado.DescontoEfetivo = progressivo.DescEfetivo;
        resultado.TarifaReal = resultado.Tarifa - progressivo.DescEfetivo;
    }
    return resultado;
}
