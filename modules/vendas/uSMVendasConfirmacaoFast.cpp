// TSMVendas: the ticket confirmation engine. ConfirmarPassagemFast, ConfirmarPassagem_v3 and
// ConfirmarPassagem_v2 (uSMVendasConfirmacaoGeracao.cpp) turn the priced seats of one sale into sold
// tickets in one transaction on the session's write connection: per packet row the ticket detail, then
// the steps of the generation's table (the trip checks, the load of the ticket, the record writers of
// uSMVendasGravacaoFast.cpp and the local steps of uSMVendasConfirmacaoFastPassos.cpp); the fast
// generation's closing links; one commit. It never raises: any failure rolls everything back and
// answers False with the reason in Msg (the refusal texts collected, the message, a blank and the
// error's class; the stack trace, when there is one, goes to the debug log, never to the client).
//
// ConfirmarPassagem: the lock, trip, seat and reservation steps of one ticket detail, in the caller's
// transaction on the caller's connection; the first refusal reaches the caller unchanged.
#include "common/ZuClientDataSet.h"
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uClassDetalhePassagem.h"
#include "common/uTipo/Comum.h"
#include "common/uCLPassagem.h"
#include "common/uTipo/Passagem.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/usuario/uSMUsuario.h"
#include "modules/vendas/ConfirmacaoFast.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>

namespace vendas::fast {

TLinhaFast::TLinhaFast(const data::TDataSet& linha)
    : Linha(linha), Detalhe(std::make_unique<TDetalhePassagem>()), Passagem(std::make_unique<TMSGPA50>())
{
}
TLinhaFast::~TLinhaFast() = default;
std::int32_t TLinhaFast::Passagem_Id() const { return Passagem ? Passagem->Id : 0; }

bool TEstadoFast::Confirmacao() const { return Param && Param->TipoConfirmacao == ctConfirmacao; }

} // namespace vendas::fast

namespace {

using namespace vendas::fast;

const char* const kPermissaoHorarioBloqueado = "actPermitirVenderHorarioBloqueado";

// Lap children (08) and type 13 take no seat of their own: no seat check, no lock of theirs.
bool TipoSemPoltrona(const std::string& tipo) { return tipo == "08" || tipo == "13"; }

// ---- The row's prelude: the detail, the trip check, the load -------------------------------------

void PreencherDetalhe(TEstadoFast& e, TLinhaFast& r)
{
    const data::TDataSet& l = r.Linha;
    TDetalhePassagem& d = *r.Detalhe;
    const TConfirmacaoParam* p = e.Param;
    const std::string empresa = ColunaTexto(l, p ? "Bilhete_Empresa" : "Empresa_Codigo");
    const std::int32_t poltrona = ColunaInteiro(l, "Poltrona");
    d.Sentido = rtl::SameText(ColunaTexto(l, "Sentido"), "Ida") ? "1" : "2";
    d.Poltrona = r.Datada ? std::to_string(poltrona) : IntZero(poltrona, 2);
    d.Codigo = empresa;
    d.Empresa = r.Datada || p ? empresa : TSMEvento().CodigoEmpresaLInha(ColunaTexto(l, "Linha_Codigo"));
    d.Modelo = PadL(rtl::Trim(ColunaTexto(l, "Bilhete_Modelo")), 10, U' ');
    d.Serie = PadL(rtl::Trim(ColunaTexto(l, "Bilhete_Serie")), 5, U' ');
    d.Bilhete = IntZero(ColunaInteiro(l, "Bilhete_Numero"), 10);
    if (r.Datada || !e.Geracao->SemPoltronaSemTrava || !TipoSemPoltrona(r.TipoBilhete))
        d.Semaforo_Id = ColunaInteiro(l, "Semaforo_Id");
    d.CodAgExt = e.Agencia_Codigo;
    d.Agencia = e.Sessao.Seccionamento_Codigo;
    d.Operador = e.Agente_CodigoSAT;
    d.PodeSobrepor = p ? p->PodeSobreporReserva : ColunaLogico(l, "PodeSobreporReserva");
    d.CodLin = ColunaTexto(l, "Linha_Codigo");
    if (r.Datada) {
        const rtl::TDateTime saida = ColunaDataHora(l, "DataHoraSaida");
        d.Saida = rtl::DateOf(saida);
        d.HorInic = rtl::TimeOf(saida);
        d.HorPart = rtl::TimeOf(ColunaDataHora(l, "DataHoraViagem"));
    }
    d.Hora = rtl::TimeOf(e.DataHoraAgencia);
    d.CodOrig = ColunaTexto(l, "Origem_Codigo");
    d.CodDes = ColunaTexto(l, "Destino_Codigo");
    d.CodEmb = ColunaTexto(l, "Embarque_Codigo");
    d.Desemb = ColunaTexto(l, "Desembarque_Codigo");
    d.Categ = ColunaTexto(l, "Categoria_Codigo");
    if (r.Datada) {
        d.MarcacaoIdosoParcial = p ? p->TipoBilheteIdosoParcial
                                   : r.TipoBilhete == "11" && ColunaValor(l, "TarifaGravar") != rtl::Currency{};
        d.Tipo = TTipoReserva::Confirmacao;
        d.MelhorIdade = p ? p->TipoBilheteMelhorIdade : ColunaLogico(l, "MelhorIdade");
    }
}

// The trip check of a dated row: a refusal goes first into Msg, then the row ends in the silent abort.
void VerificarHorarioFast(TEstadoFast& e, TLinhaFast& r, bool permissao)
{
    const data::TDataSet& l = r.Linha;
    const std::string recusa = e.Vendas.SMHorario().VerificarHorario(
        ColunaTexto(l, "Linha_Codigo"), ColunaTexto(l, "Origem_Codigo"), ColunaTexto(l, "Destino_Codigo"),
        ColunaTexto(l, "Embarque_Codigo"), ColunaTexto(l, "Desembarque_Codigo"), ColunaTexto(l, "Sentido"),
        ColunaTexto(l, "Categoria_Codigo"), "hvDataSaida", ColunaDataHora(l, "DataHoraSaida"), rtl::Now(),
        ColunaInteiro(l, "Poltrona"), permissao, ColunaInteiro(l, "Conexao_Id"));
    if (!recusa.empty()) {
        e.Msg += recusa;
        e.Resultado = false;
        rtl::Abort();
    }
}

void VerificarViagem(TEstadoFast& e, TLinhaFast& r)
{
    bool permissao = false;
    {
        TSMUsuario usuario;
        permissao = usuario.VerificarPermissaoUsuarioPerfil(e.Sessao.Usuario_Id, e.Sessao.Perfil_Id,
                                                            kPermissaoHorarioBloqueado);
    }
    VerificarHorarioFast(e, r, permissao);
    if (!permissao) e.Vendas.VerificarHorarioPassagem(*r.Detalhe, e.Conexao, ColunaInteiro(r.Linha, "Conexao_Id"));
}

} // namespace

namespace vendas::fast {

void CarregarPassagem(TEstadoFast& e, TLinhaFast& r)
{
    const data::TDataSet& l = r.Linha;
    r.Passagem = e.Vendas.CarregarPassagemConfirmacao(ColunaTexto(l, "Bilhete_Empresa"),
                                                      ColunaTexto(l, "Bilhete_Modelo"),
                                                      ColunaTexto(l, "Bilhete_Serie"),
                                                      ColunaTexto(l, "Bilhete_Numero"), e.Conexao);
    // The older generations complete a record only when the row's printed form is flagged used; any
    // other row is recorded as a new ticket, also over an identity that has a record.
    r.Existente = r.Passagem->Id != 0 &&
                  (!e.Geracao->ExistentePorImpresso || (e.Param && e.Param->Impresso && e.Param->Impresso->Utilizado));
    r.TarifaCarregada = r.Passagem->Tarifa;
    r.TipoBilhCarregado = r.Passagem->TipoBilh;
}

// ---- The steps that write the ticket or refresh it -----------------------------------------------

void VerificarPoltrona(TEstadoFast& e, TLinhaFast& r) { e.Vendas.VerificarPoltronaPassagem(*r.Detalhe, e.Conexao); }

void GravarPassagem(TEstadoFast& e, TLinhaFast& r)
{
    GravarPassagemFast(e, r.Linha, *r.Passagem);
    r.TarifaCarregada = r.Passagem->Tarifa;
    r.TipoBilhCarregado = r.Passagem->TipoBilh;
}

void AtualizarPassagem(TEstadoFast& e, TLinhaFast& r)
{
    RecusarPoltronaDeOutraVenda(e, r);
    AtualizarPassagemFast(e, r.Linha, *r.Passagem);
}

// A dated row's trip was locked when the transaction began (TravarViagensEPassagens).
void SubstituirReserva(TEstadoFast& e, TLinhaFast& r)
{
    if (r.Datada && ColunaInteiro(r.Linha, "Viagem_Id") > 0)
        e.Vendas.SubstituirReservaDaViagemTravada(*r.Detalhe, e.Conexao);
    else
        e.Vendas.SubstituirReserva(*r.Detalhe, e.Conexao);
}

void LiberarSemaforo(TEstadoFast& e, TLinhaFast& r) { e.Vendas.LiberarSemaforoPoltrona(*r.Detalhe, e.Conexao); }

void ClasseTarifaria(TEstadoFast& e, TLinhaFast& r) { GravarClasseTarifariaPassagem(e, r.Linha, r.Passagem_Id()); }

bool Datada(const TEstadoFast&, const TLinhaFast& r) { return r.Datada; }
bool ComPoltrona(const TEstadoFast& e, const TLinhaFast& r)
{
    return !e.Geracao->SemPoltronaSemTrava || !TipoSemPoltrona(r.TipoBilhete);
}
bool ComClasseTarifaria(const TEstadoFast&, const TLinhaFast& r)
{
    return TemColuna(r.Linha, "ClasseTarifaria_Id") && ColunaInteiro(r.Linha, "ClasseTarifaria_Id") != 0 &&
           !TSMVendas::TipoBilheteSemClasseTarifaria(r.TipoBilhCarregado, r.TarifaCarregada);
}

} // namespace vendas::fast

namespace {

void Intermediacao(TEstadoFast& e, TLinhaFast& r) { GravarIntermediacao(e, r.Linha, r.Passagem_Id(), true); }

void SeguroViagem(TEstadoFast& e, TLinhaFast& r) { GravarSeguroViagemFast(e, r.Linha, r.Passagem_Id()); }

void Fidelidade(TEstadoFast& e, TLinhaFast& r) { GravarFidelidadePassagem(e, r.Linha, r.Passagem_Id()); }

// ---- Switches -------------------------------------------------------------------------------------

bool ComIntermediacao(const TEstadoFast& e, const TLinhaFast& r)
{
    return r.Passagem_Id() > 0 && TSMEvento().VerificarIntermediacaoAtiva(e.Sessao.Seccionamento_Codigo);
}
bool ComSeguro(const TEstadoFast&, const TLinhaFast& r) { return ColunaValor(r.Linha, "SeguroViagem") > rtl::Currency{}; }
bool ComFidelidade(const TEstadoFast&, const TLinhaFast& r)
{
    return TemColuna(r.Linha, "Fidelidade_Id") && ColunaInteiro(r.Linha, "Fidelidade_Id") > 0 &&
           ColunaValor(r.Linha, "Fidelidade_ValorDesconto") > rtl::Currency{};
}
} // namespace

namespace vendas::fast {

// Steps declared by the local steps' file.
void ConsultarPrefixosOperacaoSimultanea(TEstadoFast& e, TLinhaFast& r);
void ReservarPoltronaEspecialFast(TEstadoFast& e, TLinhaFast& r);
void MarcarImpresso(TEstadoFast& e, TLinhaFast& r);
bool ComImpresso(const TEstadoFast& e, const TLinhaFast& r);
void GravarVendaCasada(TEstadoFast& e, TLinhaFast& r);
bool ComVendaCasada(const TEstadoFast& e, const TLinhaFast& r);
void GravarVinculosPasse(TEstadoFast& e, TLinhaFast& r);
void GravarCortesiaPassagem(TEstadoFast& e, TLinhaFast& r);
void GravarPassagemLinhaPrefixo(TEstadoFast& e, TLinhaFast& r);
void GravarVoucherCopia(TEstadoFast& e, TLinhaFast& r);
bool ComVoucherCopia(const TEstadoFast& e, const TLinhaFast& r);
void GravarVendaTrechoItem(TEstadoFast& e, TLinhaFast& r);
bool ComVendaTrechoItem(const TEstadoFast& e, const TLinhaFast& r);
void DescontoAVista(TEstadoFast& e, TLinhaFast& r);
bool ComDescontoAVista(const TEstadoFast& e, const TLinhaFast& r);

const std::vector<TPassoFast>& PassosConfirmarPassagemFast()
{
    using P = TPassagemDoPasso;
    static const std::vector<TPassoFast> passos = {
        {"VerificarHorarioFast", P::Ambas, Datada, VerificarViagem},
        {"CarregarPassagemConfirmacao", P::Ambas, nullptr, CarregarPassagem},
        {"AtualizarPassagemFast", P::Existente, nullptr, AtualizarPassagem},
        {"VerificarPoltronaPassagem", P::Nova, ComPoltrona, VerificarPoltrona},
        {"ConsultarPrefixosOperacaoSimultanea", P::Nova, nullptr, ConsultarPrefixosOperacaoSimultanea},
        {"ReservarPoltronaEspecial", P::Nova, Datada, ReservarPoltronaEspecialFast},
        {"GravarPassagemFast", P::Nova, nullptr, GravarPassagem},
        {"SubstituirReserva", P::Nova, Datada, SubstituirReserva},
        {"LiberarSemaforoPoltrona", P::Nova, nullptr, LiberarSemaforo},
        {"MarcarImpressoComoUtilizado", P::Nova, ComImpresso, MarcarImpresso},
        {"GravarVendaCasada", P::Nova, ComVendaCasada, GravarVendaCasada},
        {"GravarPessoaPassePassagem", P::Ambas, nullptr, GravarVinculosPasse},
        {"GravarCortesiaPassagem", P::Nova, nullptr, GravarCortesiaPassagem},
        {"GravarPassagemLinhaPrefixo", P::Nova, nullptr, GravarPassagemLinhaPrefixo},
        {"GravarVOUCHERInformatizadoECF", P::Nova, ComVoucherCopia, GravarVoucherCopia},
        {"GravarVendaTrechoItem", P::Nova, ComVendaTrechoItem, GravarVendaTrechoItem},
        {"GravarIntermediacao", P::Nova, ComIntermediacao, Intermediacao},
        {"GravarSeguroViagemFast", P::Ambas, ComSeguro, SeguroViagem},
        {"ReduzirTarifaPassagem", P::Ambas, ComDescontoAVista, DescontoAVista},
        {"GravarFidelidadePassagem", P::Ambas, ComFidelidade, Fidelidade},
        {"GravarClasseTarifariaPassagem", P::Ambas, ComClasseTarifaria, ClasseTarifaria},
    };
    return passos;
}

} // namespace vendas::fast

namespace {

void ConfirmarLinha(TEstadoFast& e, TLinhaFast& r)
{
    PreencherDetalhe(e, r);
    bool carregada = false;
    for (const TPassoFast& passo : e.Geracao->Passos()) {
        // Before the load every step is of both kinds; after it the kind is the loaded ticket's.
        if (carregada && passo.Passagem == TPassagemDoPasso::Nova && r.Existente) continue;
        if (carregada && passo.Passagem == TPassagemDoPasso::Existente && !r.Existente) continue;
        if (passo.Aplica && !passo.Aplica(e, r)) continue;
        passo.Executar(e, r);
        if (passo.Executar == CarregarPassagem) carregada = true;
    }
}

} // namespace

namespace vendas::fast {

bool ConfirmarPacote(TEstadoFast& e, const rtl::Variant& Passagem, std::string& Msg)
{
    Msg.clear();
    KorvaneServidor->InserirLog(e.Geracao->LinhaEntrada);
    // The raising point's stack, for the debug log when the call fails.
    rtl::ExceptionTraceScope rastro;
    db::Connection* c = e.Conexao;
    bool emTransacao = false;
    try {
        TZuClientDataSet pacote;
        if (!Passagem.IsNull() && !Passagem.IsEmpty()) pacote.SetData(Passagem.AsBytes());
        // Read before the transaction: which tickets already have a record, so that the transaction
        // can lock them before any of its reads.
        const std::vector<std::int32_t> existentes =
            pacote.Active() ? PassagensExistentes(c, pacote) : std::vector<std::int32_t>{};
        c->StartTransaction();
        emTransacao = true;
        if (pacote.Active()) TravarViagensEPassagens(e, pacote, existentes);
        e.FornecedorSeguroViagem = Parametro().AsInteger("FornecedorSeguroViagem");
        e.DataHoraAgencia = e.Vendas.SMEvento().Seccionamento_DataHora(e.Agencia_Codigo);
        if (pacote.Active()) {
            pacote.First();
            if (e.Geracao->TrechoEVinculos && TemColuna(pacote, "eEmissaoTrechoATrecho") &&
                ColunaLogico(pacote, "eEmissaoTrechoATrecho")) {
                e.TrechoATrecho = true;
                GravarVendaTrecho(e, pacote);
            }
            for (pacote.First(); !pacote.Eof(); pacote.Next()) {
                TLinhaFast r(pacote);
                r.Datada = !pacote.FieldByName("DataHoraViagem").IsNull();
                r.TipoBilhete = ColunaTexto(pacote, "TipoBilhete");
                r.Modelo = rtl::Trim(ColunaTexto(pacote, "Bilhete_Modelo"));
                ConfirmarLinha(e, r);
            }
            if (e.Geracao->TrechoEVinculos) {
                GravarVinculoCrianca(e, pacote);
                if (e.PasseTitular_Id != 0 && e.PasseAcompanhante_Id != 0) GravarVinculoAcompanhante(e);
            }
        }
        c->Commit();
        return e.Resultado;
    } catch (const std::exception& ex) {
        if (emTransacao) c->Rollback();
        AnotarSegurosDesfeitos(e);
        const std::string texto = ex.what() + std::string(" ") + rtl::ExceptionClassName(ex);
        std::string rastroTexto;
        if (const auto* nosso = dynamic_cast<const rtl::Exception*>(&ex)) rastroTexto = nosso->StackTrace().ToString();
        KorvaneServidor->InserirLog(std::string(e.Geracao->Nome) + " - " + e.Msg + texto +
                                    (rastroTexto.empty() ? "" : " ") + rastroTexto);
        Msg = e.Msg + texto;
        return false;
    }
}

} // namespace vendas::fast

bool TSMVendas::ConfirmarPassagemFast(const rtl::Variant& Passagem, const std::shared_ptr<TSessao>& Sessao,
                                      std::int32_t FVenda_Id, rpc::Out<std::string>& Msg,
                                      rpc::Out<std::int32_t>& pVenda_Id, rpc::Out<std::int32_t>& pPassagem_Id,
                                      bool /*pSeccionamentoUFEmiteBPe*/)
{
    pVenda_Id = 0;
    const TSessao sessaoVazia;
    const TSessao& sessao = Sessao ? *Sessao : sessaoVazia;
    std::int32_t passagem_Id = *pPassagem_Id;
    TEstadoFast e{.Vendas = *this,
                  .Conexao = KorvaneServidor->ConexaoMysqlGravacao(),
                  .Sessao = sessao,
                  .FVenda_Id = FVenda_Id,
                  .pPassagem_Id = passagem_Id};
    e.Geracao = &GeracaoFast();
    e.Agencia_Codigo = sessao.Seccionamento_Codigo;
    e.Agente_CodigoSAT = sessao.Funcionario_CodigoSAT;
    std::string msg;
    const bool resultado = ConfirmarPacote(e, Passagem, msg);
    Msg = msg;
    // On failure, the id of a record the rollback removed, as the caller saw it before.
    pPassagem_Id = passagem_Id;
    return resultado;
}

void TSMVendas::ConfirmarPassagem(TDetalhePassagem& Passagem, db::Connection* Conexao)
{
    LiberarSemaforoPoltrona(Passagem, Conexao);
    VerificarHorarioPassagem(Passagem, Conexao, 0);
    VerificarPoltronaPassagem(Passagem, Conexao);
    SubstituirReserva(Passagem, Conexao);
}
