#include "common/ZuTarifa.h"
#include "common/ZuTarifaSql.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>

using namespace zutarifa;

namespace {

// 10^n by repeated squaring from the exact 10; 1/10^|n| for a negative n.
long double Escala(std::int32_t places)
{
    long double r = 1.0L;
    long double base = 10.0L;
    std::uint32_t n = places < 0 ? 0u - static_cast<std::uint32_t>(places) : static_cast<std::uint32_t>(places);
    while (n != 0) {
        if (n & 1u)
            r *= base;
        base *= base;
        n >>= 1;
    }
    return places < 0 ? 1.0L / r : r;
}

// The scaled amount brought to 15 significant digits through the general text form and back. A
// format of our own, so that the process's separators never matter.
long double Normalizar(long double y)
{
    static const rtl::TFormatSettings formato = rtl::TFormatSettings::Invariant();
    return rtl::StrToFloat(rtl::FloatToStr(y, formato), formato);
}

} // namespace

long double Truncar(long double value, std::int32_t places)
{
    long double p = Escala(places);
    return std::trunc(Normalizar(value * p)) / p;
}

long double Arredondar(long double value, std::int32_t places)
{
    long double p = Escala(places);
    long double y = Normalizar(value * p);
    long double b = std::trunc(y);
    long double f = y - b;
    if (f >= 0.5L)
        b += 1.0L;
    else if (f <= -0.5L)
        b -= 1.0L;
    return b / p;
}

namespace {

// The cents of a Currency; a remainder of exactly half a cent goes to the even cent or away from zero.
rtl::Currency CentavosDe(rtl::Currency value, bool empateParaPar)
{
    const std::int64_t raw = value.Raw();
    std::int64_t centavos = raw / 100;
    const std::int64_t resto = raw % 100; // same sign as raw
    const std::int64_t metade = resto < 0 ? -resto : resto;
    if (metade > 50 || (metade == 50 && (!empateParaPar || (centavos & 1) != 0)))
        centavos += raw < 0 ? -1 : 1;
    return rtl::Currency::FromRaw(centavos * 100);
}

} // namespace

rtl::Currency ArredondarCentavosMetadePar(rtl::Currency value) { return CentavosDe(value, true); }

rtl::Currency ArredondarCentavosMetadeLongeDoZero(rtl::Currency value) { return CentavosDe(value, false); }

std::string TextoTributo(long double base, double taxa)
{
    const long double valor = Truncar(base / 100 * taxa, 2);
    return rtl::CurrToStr(rtl::Currency(static_cast<long double>(taxa))) + ";" + rtl::CurrToStr(rtl::Currency(valor)) + ";";
}

double ValorTributo(long double base, double taxa)
{
    return ArredondarCentavosMetadePar(rtl::Currency(base / 100 * taxa)).ToDouble();
}

// ---- leg fare look-up ----

namespace {

constexpr const char* kTarifaNaoDisponivel = "Tarifa não disponível para origem x destino.";

std::unique_ptr<db::Query> NovaConsulta(const char* sql)
{
    auto q = std::make_unique<db::Query>();
    q->SetSQL(sql);
    // A leg's fares, a vehicle type, a category and a state do not change during a call.
    q->SetLeituraDeReferencia(true);
    return q;
}

void BindText(db::Query& q, const char* nome, const std::string& valor)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftString;
    p.SetAsString(valor);
}

// The operation date as a date; day zero goes as NULL, which the routines read as today.
void BindData(db::Query& q, rtl::TDateTime d)
{
    db::TParam& p = q.ParamByName("DataOperacao");
    p.DataType = data::ftDate;
    if (static_cast<std::int64_t>(d.Value) == 0)
        p.Clear();
    else
        p.SetAsDate(rtl::TDateTime(static_cast<double>(static_cast<std::int64_t>(d.Value))));
}

struct FecharAoSair {
    db::Query& q;
    ~FecharAoSair() { q.Close(); }
};

} // namespace

TZuTarifa::TZuTarifa()
    : FQryTarifa(NovaConsulta(kSqlTarifa)),
      FQryAdicional(NovaConsulta(kSqlAdicional)),
      FQryTipoVeiculo(NovaConsulta(kSqlTipoVeiculo)),
      FQryCategoria(NovaConsulta(kSqlCategoria)),
      FQryUF(NovaConsulta(kSqlUF))
{
}

TZuTarifa::~TZuTarifa() = default;

void TZuTarifa::SetConnection(db::Connection* c)
{
    for (db::Query* q : {FQryTarifa.get(), FQryAdicional.get(), FQryTipoVeiculo.get(), FQryCategoria.get(), FQryUF.get()})
        q->SetConnection(c);
}

void TZuTarifa::SetCategoria(const std::string& valor)
{
    if (valor == FCategoria)
        return;
    db::Query& q = *FQryTipoVeiculo;
    FecharAoSair fechar{q};
    BindText(q, "CategoriaSAT", valor);
    q.Open();
    if (q.IsEmpty())
        throw rtl::Exception(rtl::Format("Categoria não cadastrada: %s", {valor}));
    FTipoVeiculo = q.Fields(0).AsInteger();
    FCategoria = valor;
}

void TZuTarifa::SetTipoVeiculo(std::int32_t valor)
{
    if (valor == FTipoVeiculo)
        return;
    db::Query& q = *FQryCategoria;
    FecharAoSair fechar{q};
    q.ParamByName("Id").SetAsInteger(valor);
    q.Open();
    if (q.IsEmpty())
        throw rtl::Exception(rtl::Format("Tipo de veículo não cadastrado: %d", {valor}));
    FCategoria = q.Fields(0).AsString();
    FTipoVeiculo = valor;
}

void TZuTarifa::LimparSaidas()
{
    FTarifaCalc = FTarifa = FTarifaReferencial = FSeguro = FTaxaEmbarque = FAdicional = rtl::Currency();
    FPedagio = FBalsa = FDescontoRecurso = FKmTotal = FKmRecurso = FTarifaAntesDoRecurso = rtl::Currency();
    FTipoRecurso.clear();
    FLinhaTarifa.clear();
    FMsgErro.clear();
    FAdicionalLista.clear();
}

void TZuTarifa::Limpar()
{
    for (db::Query* q : {FQryTarifa.get(), FQryAdicional.get(), FQryTipoVeiculo.get(), FQryCategoria.get(), FQryUF.get()})
        q->Close();
    FAdicionalLista.clear();
}

bool TZuTarifa::Busca()
{
    LimparSaidas();
    bool achou = false;
    try {
        Buscar();
        achou = true;
    } catch (const std::exception& e) {
        FMsgErro = e.what();
        if (MostrarMsgErro)
            throw rtl::Exception(FMsgErro);
    }
    if (!achou && FMsgErro.empty())
        FMsgErro = kTarifaNaoDisponivel;
    return achou;
}

void TZuTarifa::Buscar()
{
    db::Query& q = *FQryTarifa;
    FecharAoSair fechar{q};
    BindText(q, "Linha", Linha);
    BindText(q, "Origem", Origem);
    BindText(q, "Destino", Destino);
    BindText(q, "Embarque", Embarque);
    BindText(q, "Desembarque", Desembarque);
    q.ParamByName("TipoVeiculo").SetAsInteger(FTipoVeiculo);
    BindData(q, DataOperacao);
    q.ParamByName("BuscarLinhaEstadual").SetAsInteger(BuscarLinhaEstadual ? 1 : 0);
    q.ParamByName("BuscarTarifaAdicional").SetAsInteger(BuscarAdicionalLista ? 1 : 0);
    q.Open();

    const std::string mensagem = q.IsEmpty() ? std::string() : q.FieldByName("Mensagem").AsString();
    if (!rtl::SameText(mensagem, "OK"))
        throw rtl::Exception(mensagem);

    FLinhaTarifa = q.FieldByName("Linha").AsString();
    FTarifaCalc = q.FieldByName("TarifaCalc").AsCurrency();
    FTarifa = q.FieldByName("Tarifa").AsCurrency();
    FTarifaReferencial = q.FieldByName("TarifaReferencial").AsCurrency();
    FSeguro = q.FieldByName("Seguro").AsCurrency();
    FTaxaEmbarque = q.FieldByName("TaxaEmbarque").AsCurrency();
    FAdicional = q.FieldByName("Adicional").AsCurrency();
    FPedagio = q.FieldByName("Pedagio").AsCurrency();

    if (PedagioAdicionalIntegrado && BuscarUF()) {
        FTarifaCalc += FPedagio;
        FTarifa += FPedagio;
        FTarifaReferencial += FPedagio;
        FPedagio = rtl::Currency();
    }

    FBalsa = q.FieldByName("Balsa").AsCurrency();
    FDescontoRecurso = q.FieldByName("DescontoRecurso").AsCurrency();
    FKmTotal = q.FieldByName("KmTotal").AsCurrency();
    FKmRecurso = q.FieldByName("KmRecurso").AsCurrency();
    FTarifaAntesDoRecurso = q.FieldByName("TarifaAntesDoRecurso").AsCurrency();
    FTipoRecurso = q.FieldByName("TipoRecurso").AsString();

    if (BuscarAdicionalLista) {
        CarregarAdicionais(FLinhaTarifa);
        if (FAdicionalLista.empty())
            CarregarAdicionais(Linha);
    }
}

void TZuTarifa::CarregarAdicionais(const std::string& linha)
{
    db::Query& q = *FQryAdicional;
    FecharAoSair fechar{q};
    BindText(q, "Linha", linha);
    BindText(q, "Origem", Embarque);
    BindText(q, "Destino", Desembarque);
    q.ParamByName("TipoVeiculo").SetAsInteger(FTipoVeiculo);
    BindData(q, DataOperacao);
    q.Open();
    data::TField& id = q.FieldByName("Id");
    data::TField& descricao = q.FieldByName("Descricao");
    data::TField& valor = q.FieldByName("Valor");
    for (q.First(); !q.Eof(); q.Next()) {
        auto item = std::make_unique<TZuTarifaAdicional>();
        item->Id = id.AsInteger();
        item->Descricao = descricao.AsString();
        item->Valor = valor.AsCurrency();
        FAdicionalLista.push_back(std::move(item));
    }
}

bool TZuTarifa::BuscarUF()
{
    db::Query& q = *FQryUF;
    FecharAoSair fechar{q};
    BindText(q, "Origem", Origem);
    BindText(q, "Destino", Destino);
    q.Open();
    return !q.IsEmpty() && q.FieldByName("UF_Origem").AsString() != q.FieldByName("UF_Destino").AsString();
}
