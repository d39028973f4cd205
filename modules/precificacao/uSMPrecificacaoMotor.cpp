// The fare engine of the sale: the leg fare, the pricing request, the choice of the path and the silent
// abort; both published generations (the earlier one prices a copy of its request on the same engine).
#include "common/ZuListaPreco.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Tarifa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/precificacao/MotorTarifa.h"
#include "modules/precificacao/PrecificacaoPedido.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "platform/rtl/Exceptions.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace precificacao {

rtl::Currency Acrescimos(const TTarifaV1& t) { return t.Seguro() + t.Pedagio() + t.Balsa() + t.TaxaEmbarque(); }

void ReiniciarPrecos(TTarifaV1& t)
{
    TTarifaCalculadaV1& c = *t.TarifaCalculada();
    for (auto set : {&TTarifaCalculadaV1::SetPrecoApOtimo, &TTarifaCalculadaV1::SetPrecoApBom,
                     &TTarifaCalculadaV1::SetPrecoApMedio, &TTarifaCalculadaV1::SetPrecoApMinimo,
                     &TTarifaCalculadaV1::SetPrecoApNenhum, &TTarifaCalculadaV1::SetPrecoEspacoPanoramico,
                     &TTarifaCalculadaV1::SetPrecoEspacoConfort, &TTarifaCalculadaV1::SetPrecoEspacoEconomico,
                     &TTarifaCalculadaV1::SetPrecoEspacoMulher, &TTarifaCalculadaV1::SetPrecoEspacoNenhum})
        (c.*set)({});
    for (auto set : {&TTarifaV1::SetListaPrecoApOtimo, &TTarifaV1::SetListaPrecoApBom, &TTarifaV1::SetListaPrecoApMedio,
                     &TTarifaV1::SetListaPrecoApMinimo, &TTarifaV1::SetListaPrecoApNenhum,
                     &TTarifaV1::SetListaPrecoEspacoPanoramico, &TTarifaV1::SetListaPrecoEspacoConfort,
                     &TTarifaV1::SetListaPrecoEspacoEconomico, &TTarifaV1::SetListaPrecoEspacoMulher,
                     &TTarifaV1::SetListaPrecoEspacoNenhum, &TTarifaV1::SetListaTarifaPrecificada})
        (t.*set)({});
    t.SetPrecificacao_Id(0);
    c.SetTarifaGravar({});
    t.SetTarifaPrecificada({});
    c.SetTarifaReal({});
    t.SetTarifaPagar({});
    c.SetDescontoBeneficio({});
}

void PrepararPedidoVedidIrir(TMotorTarifa& m)
{
    TTarifaV1& t = m.tarifa;
    TConsPrecificacaoV2& p = m.Pedido();
    t.SetePrecificacao(true);
    p.SetTarifaBase(t.Tarifa());
    p.SetTipoTarifa(t.TipoTarifa());
    p.SetOrigem_Codigo(t.Origem_Codigo());
    p.SetDestino_Codigo(t.Destino_Codigo());
    p.SetEmbarque_Codigo(t.Embarque_Codigo());
    p.SetDesembarque_Codigo(t.Desembarque_Codigo());
    p.SetDataVenda(rtl::DateOf(t.DataVenda()));
    p.SetVendaData(rtl::DateOf(t.DataVenda()));
    p.SetDataViagem(t.DataViagem());
    p.SetViagemData(t.DataViagem());
    p.SetAgencia_Id(t.Sessao()->Seccionamento_Id);
    p.SetLinha_Id(t.Linha_Id());
    p.SetHorario_Id(t.Horario_Id());
    p.SetViagem_Id(t.Viagem_Id());
}

namespace {

const char* const kPrefixoAbort = "665 - SMHorarios BuscarDescontoTarifa: ";

template <class T>
void Presente(std::shared_ptr<T>& objeto)
{
    if (!objeto) objeto = std::make_shared<T>();
}

// A request that came over the wire without some of its objects gets them, so that every step can
// write into them; the caller reads them back.
template <class R>
void CompletarObjetos(R& t)
{
    auto sessao = t.Sessao();
    Presente(sessao);
    t.SetSessao(sessao);
    auto adicionais = t.AdicionalLista();
    Presente(adicionais);
    t.SetAdicionalLista(adicionais);
    auto efetivo = t.Efetivo();
    Presente(efetivo);
    t.SetEfetivo(efetivo);
    auto progressivo = t.DescontoProgressivo();
    Presente(progressivo);
    t.SetDescontoProgressivo(progressivo);
    auto calculada = t.TarifaCalculada();
    Presente(calculada);
    t.SetTarifaCalculada(calculada);
    auto autorizado = t.DescontoAutorizado();
    Presente(autorizado);
    t.SetDescontoAutorizado(autorizado);
}

// Step 1: the leg fare and its components, the additional fares appended to the request's list.
// An item whose Id the list already holds is not appended again: a request priced a second time (the
// callers' re-price without the outside service) keeps one item per additional fare.
bool BuscarTarifaDoTrecho(TTarifaV1& t, std::int32_t& tipoVeiculo_Id)
{
    TZuTarifa z;
    z.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    z.MostrarMsgErro = false;
    z.Linha = t.Linha_Codigo();
    z.DataOperacao = t.DataOperacao();
    z.Origem = t.Origem_Codigo();
    z.Destino = t.Destino_Codigo();
    z.Embarque = t.Embarque_Codigo();
    z.Desembarque = t.Desembarque_Codigo();
    z.SetCategoria(t.Categoria_Codigo());
    tipoVeiculo_Id = z.TipoVeiculo(); // the vehicle type of the category, 0 for none
    z.BuscarAdicionalLista = true;
    z.BuscarLinhaEstadual = t.BuscarLinhaEstadual();
    z.PedagioAdicionalIntegrado = Parametro().AsBoolean("PedagioAdicionalIntegrado");
    if (!z.Busca()) {
        t.SetMsgErro(z.MsgErro());
        return false;
    }
    t.SetTarifaCalc(z.TarifaCalc());
    t.SetTarifaReferencial(z.TarifaReferencial());
    t.SetTarifa(z.Tarifa());
    t.SetTaxaEmbarque(z.TaxaEmbarque());
    t.SetSeguro(z.Seguro());
    t.SetAdicional(z.Adicional());
    t.SetBalsa(z.Balsa());
    t.SetPedagio(z.Pedagio());
    t.SetDescontoRecurso(z.DescontoRecurso());
    t.SetKmTotal(z.KmTotal());
    t.SetKmRecurso(z.KmRecurso());
    t.SetLinhaTarifa(z.LinhaTarifa());
    t.SetMsgErro(z.MsgErro());
    auto& lista = *t.AdicionalLista();
    for (const auto& a : z.AdicionalLista()) {
        const bool listado = std::any_of(lista.begin(), lista.end(),
                                         [&](const auto& item) { return item && item->FId == a->Id; });
        if (listado) continue;
        auto item = std::make_shared<TTarifaAdicional>();
        item->FId = a->Id;
        item->FDescricao = a->Descricao;
        item->FValor = a->Valor;
        lista.Add(item);
    }
    return true;
}

// Step 2: the pricing request of the call.
void PrepararPedido(TMotorTarifa& m)
{
    const TTarifaV1& t = m.tarifa;
    TConsPrecificacaoV2& p = m.Pedido();
    p.SetVendaData(t.DataVenda());
    p.SetViagemData(t.DataViagem());
    p.SetAgencia_Id(t.Agencia_Id());
    p.SetLinha_Id(t.Linha_Id());
    p.SetHorario_Id(t.Horario_Id());
    p.SetViagem_Id(t.Viagem_Id());
    p.SetOrigem_Codigo(t.Origem_Codigo());
    p.SetDestino_Codigo(t.Destino_Codigo());
    p.SetEmbarque_Codigo(t.Embarque_Codigo());
    p.SetDesembarque_Codigo(t.Desembarque_Codigo());
    p.SetTipoVeiculo_Id(m.tipoVeiculo_Id);
    if (m.geracao == Geracao::Atual) p.SetFuncionario_Id(t.Sessao()->Funcionario_Id);
}

// The earlier method's outside path: the service is asked (a failure ends the call with the abort),
// its answer is not used, and the leg keeps its own fare while the amounts to record and to pay are 0.
void VedidIrirAnterior(TMotorTarifa& m)
{
    PrepararPedidoVedidIrir(m);
    {
        TSMPrecificacaoVedidIrir servico;
        servico.BuscarRegraPrecificacaoVedidIrir(m.pedido);
    }
    ReiniciarPrecos(m.tarifa);
}

// The own-rule path. The earlier method does not empty the lists first: its entries go after what
// the request's lists held.
bool RegraPropria(TMotorTarifa& m)
{
    TTarifaV1& t = m.tarifa;
    if (m.geracao == Geracao::Atual) return PrecificarRegraPropria(m.modulo, t, m.pedido);
    using Lista = std::pair<const std::string& (TTarifaV1::*)() const, void (TTarifaV1::*)(std::string)>;
    const Lista listas[] = {
        {&TTarifaV1::ListaPrecoApOtimo, &TTarifaV1::SetListaPrecoApOtimo},
        {&TTarifaV1::ListaPrecoApBom, &TTarifaV1::SetListaPrecoApBom},
        {&TTarifaV1::ListaPrecoApMedio, &TTarifaV1::SetListaPrecoApMedio},
        {&TTarifaV1::ListaPrecoApMinimo, &TTarifaV1::SetListaPrecoApMinimo},
        {&TTarifaV1::ListaPrecoApNenhum, &TTarifaV1::SetListaPrecoApNenhum},
        {&TTarifaV1::ListaPrecoEspacoPanoramico, &TTarifaV1::SetListaPrecoEspacoPanoramico},
        {&TTarifaV1::ListaPrecoEspacoConfort, &TTarifaV1::SetListaPrecoEspacoConfort},
        {&TTarifaV1::ListaPrecoEspacoEconomico, &TTarifaV1::SetListaPrecoEspacoEconomico},
        {&TTarifaV1::ListaPrecoEspacoMulher, &TTarifaV1::SetListaPrecoEspacoMulher},
        {&TTarifaV1::ListaPrecoEspacoNenhum, &TTarifaV1::SetListaPrecoEspacoNenhum},
        {&TTarifaV1::ListaTarifaPrecificada, &TTarifaV1::SetListaTarifaPrecificada},
        {&TTarifaV1::ListaTarifaPoltrona, &TTarifaV1::SetListaTarifaPoltrona},
        {&TTarifaV1::ListaTarifaCategoria, &TTarifaV1::SetListaTarifaCategoria},
        {&TTarifaV1::ListaAcrescimoDescontoPoltronaPrecificacao,
         &TTarifaV1::SetListaAcrescimoDescontoPoltronaPrecificacao},
    };
    std::vector<std::string> antes;
    for (const auto& [ler, gravar] : listas) antes.push_back((t.*ler)());
    if (!PrecificarRegraPropria(m.modulo, t, m.pedido, true)) return false;
    for (std::size_t i = 0; i < antes.size(); ++i) {
        std::string lista = antes[i];
        ListaPrecoJuntar(lista, (t.*listas[i].first)());
        (t.*listas[i].second)(std::move(lista));
    }
    return true;
}

// Steps 3 and 4: the rule checks and the path, first match wins.
void EscolherCaminho(TMotorTarifa& m)
{
    TTarifaV1& t = m.tarifa;
    TSMPrecificacao& modulo = m.modulo;
    if (m.geracao == Geracao::Atual) {
        modulo.VerificaSeExistePrecificacaoVedidIrirV1(m.Pedido());
        if (m.Pedido().Precificacao_Id() > 0 && m.vedidIrirPermitido && !t.eDescontoConexao()) {
            // No usable outside price leaves Tarifa at 0: the callers price again without the service.
            PrecificarVedidIrir(modulo, t, m.pedido);
            return;
        }
    } else if (modulo.VerificaSeExistePrecificacaoVedidIrir(m.Pedido())) {
        VedidIrirAnterior(m);
        return;
    }
    const bool semConexao = m.geracao == Geracao::Anterior || !t.eDescontoConexao();
    if (semConexao && modulo.VerificaSeExistePrecificacao(m.pedido) && RegraPropria(m)) return;
    CaminhoDesconto(m);
}

bool Executar(TSMPrecificacao& modulo, TTarifaV1& t, bool vedidIrirPermitido, Geracao geracao)
{
    CompletarObjetos(t);
    // Step 1: its own errors (an unknown category, an unconfigured setting) reach the caller as they are.
    std::int32_t tipoVeiculo_Id = 0;
    if (!BuscarTarifaDoTrecho(t, tipoVeiculo_Id)) return false;
    TMotorTarifa m{modulo, t, std::make_shared<TConsPrecificacaoV2>(), geracao, vedidIrirPermitido, tipoVeiculo_Id};
    PrepararPedido(m);
    try {
        EscolherCaminho(m);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const rtl::Exception& e) {
        // The fare-log hook records nothing; the pricing log keeps the cause, the caller sees the abort.
        const std::string linha = kPrefixoAbort + e.Message();
        KorvaneServidor->LogTarifaHorario(linha);
        KorvaneServidor->LogPrecificacao(linha);
        rtl::Abort();
    }
    return true;
}

constexpr bool MesmoNome(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Copies every field of `de` into the field of the same name and type of `para` (nested objects are
// shared, so what the engine writes into them is the caller's).
template <class De, class Para>
void CopiarCamposComuns(const De& de, Para& para)
{
    namespace bd = boost::describe;
    using CamposDe = bd::describe_members<De, bd::mod_any_access | bd::mod_inherited>;
    using CamposPara = bd::describe_members<Para, bd::mod_any_access | bd::mod_inherited>;
    boost::mp11::mp_for_each<CamposDe>([&](auto d) {
        using D = std::remove_cvref_t<decltype(d)>;
        boost::mp11::mp_for_each<CamposPara>([&](auto p) {
            using P = std::remove_cvref_t<decltype(p)>;
            if constexpr (MesmoNome(D::name, P::name) &&
                          std::is_same_v<std::remove_cvref_t<decltype(de.*D::pointer)>,
                                         std::remove_cvref_t<decltype(para.*P::pointer)>>)
                para.*P::pointer = de.*D::pointer;
        });
    });
}

} // namespace
} // namespace precificacao

bool TSMPrecificacao::BuscarTarifaDescontoV1(std::shared_ptr<TTarifaV1>& TarifaV1, bool bPrecificacaoVedidirir)
{
    TTarifaV1& t = ParametroInformado(TarifaV1, "TarifaV1");
    return precificacao::Executar(*this, t, bPrecificacaoVedidirir, precificacao::Geracao::Atual);
}

bool TSMPrecificacao::BuscarTarifaDesconto(std::shared_ptr<TTarifaV2>& TarifaV2)
{
    TTarifaV2& anterior = ParametroInformado(TarifaV2, "TarifaV2");
    precificacao::CompletarObjetos(anterior);
    TTarifaV1 t;
    precificacao::CopiarCamposComuns(anterior, t);
    bool encontrada = false;
    try {
        encontrada = precificacao::Executar(*this, t, true, precificacao::Geracao::Anterior);
    } catch (...) {
        precificacao::CopiarCamposComuns(t, anterior);
        throw;
    }
    precificacao::CopiarCamposComuns(t, anterior);
    return encontrada;
}
