// TSMVendas: the generations of the ticket confirmation as rows of one table. ConfirmarPassagem_v3 and
// ConfirmarPassagem_v2 run on ConfirmarPassagemFast's engine (uSMVendasConfirmacaoFast.cpp) and writer
// (uSMVendasGravacaoFast.cpp): the same frame, transaction, failure handler and Msg form, with their
// own entry line, step table and writer switches, and a parameters object (TConfirmacaoParam) in place
// of the session and sale id. Here: the three rows, the older generations' step tables and the steps
// only they run.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/uBaseObject.h"
#include "common/uCLPassagem.h"
#include "common/uClassDetalhePassagem.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/vendas/ConfirmacaoFast.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <memory>
#include <string>

namespace vendas::fast {

// Steps of the local steps' file the older tables run too.
void ConsultarPrefixosOperacaoSimultanea(TEstadoFast& e, TLinhaFast& r);
void MarcarImpresso(TEstadoFast& e, TLinhaFast& r);
void GravarVendaCasada(TEstadoFast& e, TLinhaFast& r);
bool ComVendaCasada(const TEstadoFast& e, const TLinhaFast& r);
void GravarCortesiaPassagem(TEstadoFast& e, TLinhaFast& r);
void GravarPassagemLinhaPrefixo(TEstadoFast& e, TLinhaFast& r);

} // namespace vendas::fast

namespace {

using namespace vendas::fast;

// The agent's open cash movement at the agency, the newest, locked until the call ends (a close of it
// waits for the ticket's item, or the item sees it closed).
const char* const kSqlMovimentoEmAberto =
    "SELECT Id FROM MovimentoFinanceiro WHERE Seccionamento_Id = :Seccionamento_Id AND Usuario_Id = :Usuario_Id"
    " AND DataHoraFechamento IS NULL ORDER BY Id DESC LIMIT 1 FOR UPDATE";

bool ModeloBPeOuVoucher(const std::string& modelo)
{
    return rtl::UpperCase(modelo.substr(0, 3)) == "BPE" || rtl::SameText(modelo, "VOUCHER");
}

// The schedule check of a dated row: a refusal goes first into Msg, then the silent abort.
void VerificarHorarioConfirmacao(TEstadoFast& e, TLinhaFast& r, bool bloqueado)
{
    const data::TDataSet& l = r.Linha;
    const std::string recusa = e.Vendas.SMHorario().VerificarHorario(
        ColunaTexto(l, "Linha_Codigo"), ColunaTexto(l, "Origem_Codigo"), ColunaTexto(l, "Destino_Codigo"),
        ColunaTexto(l, "Embarque_Codigo"), ColunaTexto(l, "Desembarque_Codigo"), ColunaTexto(l, "Sentido"),
        ColunaTexto(l, "Categoria_Codigo"), "hvDataSaida", ColunaDataHora(l, "DataHoraSaida"), rtl::Now(),
        ColunaInteiro(l, "Poltrona"), bloqueado, 0);
    if (!recusa.empty()) Recusar(e, recusa);
}

// Generation 3: a blocked schedule passes when the parameters allow it, and then the trip check of the
// detail is skipped too.
void VerificarHorarioV3(TEstadoFast& e, TLinhaFast& r)
{
    const bool bloqueado = e.Param->PodeMarcarHorarioBloqueado;
    VerificarHorarioConfirmacao(e, r, bloqueado);
    if (!bloqueado) e.Vendas.VerificarHorarioPassagem(*r.Detalhe, e.Conexao, 0);
}

// Generation 2: no blocked schedule passes, and the trip check of the detail always runs.
void VerificarHorarioV2(TEstadoFast& e, TLinhaFast& r)
{
    VerificarHorarioConfirmacao(e, r, false);
    e.Vendas.VerificarHorarioPassagem(*r.Detalhe, e.Conexao, 0);
}

// The intermediation share of a new ticket, on the stored fare plus the row's intermediation value.
bool ComIntermediacaoV3(const TEstadoFast& e, const TLinhaFast& r)
{
    return r.Passagem->TipoBilh != "02" && r.Passagem->Tarifa > rtl::Currency() &&
           e.Vendas.SMEvento().VerificarIntermediacaoAtiva(e.Sessao.Seccionamento_Codigo);
}
void IntermediacaoV3(TEstadoFast& e, TLinhaFast& r)
{
    const std::string agencia = e.Sessao.Seccionamento_Codigo;
    const TMSGPA50& m = *r.Passagem;
    const std::string escopo = rtl::UpperCase(e.Vendas.SMEvento().VerificarIntermediacaoTipoTrecho(agencia));
    const bool mesmoEstado = KorvaneServidor->UF_Seccionamento(m.CodOrig) == KorvaneServidor->UF_Seccionamento(m.CodDes);
    if ((escopo == "FEDERAL" && mesmoEstado) || (escopo == "ESTADUAL" && !mesmoEstado)) return;
    const rtl::Currency percentual =
        KorvaneServidor->EmpresaSeccionamentoPercentualIntermediacao(e.Vendas.CodigoEmpresaVoucher(agencia), agencia);
    if (percentual == rtl::Currency()) return;
    const rtl::Currency valor = ColunaValor(r.Linha, "IntermediacaoValor");
    const rtl::Currency base = valor != rtl::Currency() ? valor + m.Tarifa : m.Tarifa;
    const rtl::Currency intermediacao = PercentualDe(percentual, base, true);
    const rtl::Currency tarifa = ArredondarCentavosMetadePar(base - intermediacao);
    if (!KorvaneServidor->AtualizarIntermediacaoPassagem(m.Id, tarifa, intermediacao, percentual))
        GerarErro("Erro ao emitir intermediação...");
}

// Generation 3: a manual printed form is marked used and gets its computerised voucher copy.
bool ComImpressoManual(const TEstadoFast&, const TLinhaFast& r) { return !ModeloBPeOuVoucher(r.Modelo); }
void MarcarImpressoManual(TEstadoFast& e, TLinhaFast& r)
{
    MarcarImpresso(e, r);
    if (!e.Vendas.GravarVOUCHERInformatizadoECF(e.pPassagem_Id, e.pVenda_Id))
        GerarErro("Não foi possível gerar o voucher do impresso manual.");
}

// The shift cash item of the row's ticket, for an agency that closes by shift. The open cash movement
// is looked up under a lock of its row; without one the confirmation is refused: an item of movement 0
// belongs to no cash session and no close would count it.
bool ComFechamentoTurno(const TEstadoFast& e, const TLinhaFast& r)
{
    return r.Passagem_Id() > 0 && Parametro().AsBoolean("HabilitarFechamentoDeTurno", r.Detalhe->Agencia);
}
void GravarMovimentoCaixa(TEstadoFast& e, TLinhaFast& r)
{
    const std::int32_t movimento = vendas::Consultar<std::int32_t>(
        e.Conexao, kSqlMovimentoEmAberto,
        {{"Seccionamento_Id", e.Sessao.Seccionamento_Id}, {"Usuario_Id", e.Sessao.Usuario_Id}}, "Id");
    if (movimento == 0)
        Recusar(e, "Não há movimento financeiro (caixa) em aberto para o usuário nesta agência.");
    const TMSGPA50& m = *r.Passagem;
    KorvaneServidor->GravarMovimentoFinanceiro(movimento, 1, m.Id, m.Tarifa + m.Seguro + m.TaxaEmb + m.Pedagio + m.Balsa,
                                               rtl::Currency());
}

} // namespace

namespace vendas::fast {

const std::vector<TPassoFast>& PassosConfirmarPassagemV3()
{
    using P = TPassagemDoPasso;
    static const std::vector<TPassoFast> passos = {
        {"VerificarHorarioConfirmacao", P::Ambas, Datada, VerificarHorarioV3},
        {"CarregarPassagemConfirmacao", P::Ambas, nullptr, CarregarPassagem},
        {"VerificarPoltronaPassagem", P::Ambas, nullptr, VerificarPoltrona},
        {"AtualizarPassagemConfirmacao", P::Existente, nullptr, AtualizarPassagemConfirmacao},
        {"ConsultarPrefixosOperacaoSimultanea", P::Nova, nullptr, ConsultarPrefixosOperacaoSimultanea},
        {"GravarPassagemConfirmacao", P::Nova, nullptr, GravarPassagem},
        {"Intermediacao", P::Nova, ComIntermediacaoV3, IntermediacaoV3},
        {"SubstituirReserva", P::Nova, Datada, SubstituirReserva},
        {"LiberarSemaforoPoltrona", P::Ambas, nullptr, LiberarSemaforo},
        {"MarcarImpressoComoUtilizado", P::Nova, ComImpressoManual, MarcarImpressoManual},
        {"GravarClasseTarifariaPassagem", P::Nova, ComClasseTarifaria, ClasseTarifaria},
        {"GravarPassagemLinhaPrefixo", P::Nova, nullptr, GravarPassagemLinhaPrefixo},
        {"GravarMovimentoFinanceiro", P::Ambas, ComFechamentoTurno, GravarMovimentoCaixa},
        {"GravarVendaCasada", P::Ambas, ComVendaCasada, GravarVendaCasada},
        {"GravarCortesiaPassagem", P::Ambas, nullptr, GravarCortesiaPassagem},
    };
    return passos;
}

const std::vector<TPassoFast>& PassosConfirmarPassagemV2()
{
    using P = TPassagemDoPasso;
    static const std::vector<TPassoFast> passos = {
        {"VerificarHorarioConfirmacao", P::Ambas, Datada, VerificarHorarioV2},
        {"SubstituirReserva", P::Ambas, Datada, SubstituirReserva},
        {"CarregarPassagemConfirmacao", P::Ambas, nullptr, CarregarPassagem},
        {"VerificarPoltronaPassagem", P::Ambas, nullptr, VerificarPoltrona},
        {"AtualizarPassagemConfirmacao", P::Existente, nullptr, AtualizarPassagemConfirmacao},
        {"GravarPassagemConfirmacao", P::Nova, nullptr, GravarPassagem},
        {"LiberarSemaforoPoltrona", P::Ambas, nullptr, LiberarSemaforo},
        {"MarcarImpressoComoUtilizado", P::Nova, nullptr, MarcarImpresso},
        {"GravarVendaCasada", P::Ambas, ComVendaCasada, GravarVendaCasada},
    };
    return passos;
}

// The generations' rows: where each one's records take their values from and which steps it runs.
const TGeracaoConfirmacao& GeracaoFast()
{
    static const TGeracaoConfirmacao g{
        .Nome = "ConfirmarPassagemFast",
        .LinhaEntrada = "ConfirmarPassagem_v3 - Utilizado",
        .Codigo = TRegraCodigo::EmpresaLinha,
        .EmpresaDaLinha = false,
        .ArredondarTarifa = true,
        .Pedagio = TRegraPedagio::ColunaOuAdicional,
        .Balsa = true,
        .DescontoId = true,
        .Tipo = TRegraTipo::Pacote,
        .TipoBilhete = TRegraTipoBilhete::Pacote,
        .Agencia = TRegraAgencia::Nenhuma,
        .OrigemAgencia = true,
        .OpConfirSempre = true,
        .ContratoDoPacote = true,
        .Historico = TRegraHistorico::Fast,
        .PedagioIntegrado = true,
        .ComponenteAVista = true,
        .Complemento = TRegraComplemento::Beneficio,
        .ItemBPeTurismo = true,
        .PassagemIdConfirmacao = true,
        .ReciboVoucher = true,
        .EmbarqueAlternativo = true,
        .MemoriaCalculo = true,
        .CupomNoLiquido = true,
        .Passos = PassosConfirmarPassagemFast,
        .ExistentePorImpresso = false,
        .SemPoltronaSemTrava = true,
        .TrechoEVinculos = true,
    };
    return g;
}

const TGeracaoConfirmacao& GeracaoV3()
{
    static const TGeracaoConfirmacao g{
        .Nome = "ConfirmarPassagem_v3",
        .LinhaEntrada = "ConfirmarPassagem_v3 - Utilizado",
        .Codigo = TRegraCodigo::Contrato,
        .EmpresaDaLinha = true,
        .ArredondarTarifa = false,
        .Pedagio = TRegraPedagio::Coluna,
        .Balsa = true,
        .DescontoId = true,
        .Tipo = TRegraTipo::Parametros,
        .TipoBilhete = TRegraTipoBilhete::Atendimento,
        .Agencia = TRegraAgencia::Confirmacao,
        .OrigemAgencia = true,
        .OpConfirSempre = false,
        .ContratoDoPacote = false,
        .Historico = TRegraHistorico::Atendimento,
        .PedagioIntegrado = true,
        .ComponenteAVista = false,
        .Complemento = TRegraComplemento::Colunas,
        .ItemBPeTurismo = true,
        .PassagemIdConfirmacao = true,
        .ReciboVoucher = true,
        .EmbarqueAlternativo = true,
        .MemoriaCalculo = true,
        .CupomNoLiquido = true,
        .Passos = PassosConfirmarPassagemV3,
        .ExistentePorImpresso = true,
        .SemPoltronaSemTrava = false,
        .TrechoEVinculos = false,
    };
    return g;
}

const TGeracaoConfirmacao& GeracaoV2()
{
    static const TGeracaoConfirmacao g{
        .Nome = "ConfirmarPassagem_v2",
        .LinhaEntrada = "ConfirmarPassagem_v2 - Utilizado",
        .Codigo = TRegraCodigo::EmpresaBilhete,
        .EmpresaDaLinha = true,
        .ArredondarTarifa = false,
        .Pedagio = TRegraPedagio::Adicional,
        .Balsa = false,
        .DescontoId = false,
        .Tipo = TRegraTipo::Idoso,
        .TipoBilhete = TRegraTipoBilhete::AtendimentoV2,
        .Agencia = TRegraAgencia::Sempre,
        .OrigemAgencia = false,
        .OpConfirSempre = false,
        .ContratoDoPacote = false,
        .Historico = TRegraHistorico::AtendimentoV2,
        .PedagioIntegrado = false,
        .ComponenteAVista = false,
        .Complemento = TRegraComplemento::ColunasV2,
        .ItemBPeTurismo = false,
        .PassagemIdConfirmacao = false,
        .ReciboVoucher = false,
        .EmbarqueAlternativo = false,
        .MemoriaCalculo = false,
        .CupomNoLiquido = false,
        .Passos = PassosConfirmarPassagemV2,
        .ExistentePorImpresso = true,
        .SemPoltronaSemTrava = false,
        .TrechoEVinculos = false,
    };
    return g;
}

} // namespace vendas::fast

namespace {

// One call of an older generation: the parameters object, the frame, the out values.
bool ConfirmarGeracao(TSMVendas& vendas, const TGeracaoConfirmacao& geracao, const rtl::Variant& Passagem,
                      const boost::json::value& pConfirmacaoJSON, rpc::Out<std::string>& Msg,
                      rpc::Out<std::int32_t>& pVenda_Id, rpc::Out<std::int32_t>& pPassagem_Id)
{
    Msg = std::string();
    std::shared_ptr<TConfirmacaoParam> param;
    try {
        param = TZuBaseObject::JSONParaObjeto<TConfirmacaoParam>(pConfirmacaoJSON);
        if (!param) GerarErro("Parâmetros da confirmação não informados.");
    } catch (const std::exception& ex) {
        KorvaneServidor->InserirLog(geracao.LinhaEntrada);
        Msg = ex.what() + std::string(" ") + rtl::ExceptionClassName(ex);
        return false;
    }
    const TSessao sessaoVazia;
    const TSessao& sessao = param->Sessao ? *param->Sessao : sessaoVazia;
    std::int32_t passagem_Id = *pPassagem_Id;
    TEstadoFast e{.Vendas = vendas,
                  .Conexao = KorvaneServidor->ConexaoMysqlGravacao(),
                  .Sessao = sessao,
                  .FVenda_Id = param->Venda_Id,
                  .pPassagem_Id = passagem_Id};
    e.pVenda_Id = param->Venda_Id;
    e.Geracao = &geracao;
    e.Param = param.get();
    e.Agencia_Codigo = param->Agencia_Codigo;
    e.Agente_CodigoSAT = param->Agente_CodigoSAT;
    std::string msg;
    const bool resultado = ConfirmarPacote(e, Passagem, msg);
    Msg = msg;
    // On failure both keep what they were last set to: ids of rows the rollback removed.
    pVenda_Id = e.pVenda_Id;
    pPassagem_Id = passagem_Id;
    return resultado;
}

} // namespace

bool TSMVendas::ConfirmarPassagem_v3(rtl::Variant& Passagem, const boost::json::value& pConfirmacaoJSON,
                                     rpc::Out<std::string>& Msg, rpc::Out<std::int32_t>& pVenda_Id,
                                     rpc::Out<std::int32_t>& pPassagem_Id, bool /*pSeccionamentoUFEmiteBPe*/)
{
    return ConfirmarGeracao(*this, GeracaoV3(), Passagem, pConfirmacaoJSON, Msg, pVenda_Id, pPassagem_Id);
}

bool TSMVendas::ConfirmarPassagem_v2(rtl::Variant& Passagem, const boost::json::value& pConfirmacaoJSON,
                                     rpc::Out<std::string>& Msg, rpc::Out<std::int32_t>& pVenda_Id,
                                     rpc::Out<std::int32_t>& pPassagem_Id)
{
    return ConfirmarGeracao(*this, GeracaoV2(), Passagem, pConfirmacaoJSON, Msg, pVenda_Id, pPassagem_Id);
}
