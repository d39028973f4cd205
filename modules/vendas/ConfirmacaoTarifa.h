#pragma once
// The seat confirmations priced by the fare module (TSMTarifa.BuscarTarifaDesconto_v2 with the
// discount search) instead of the pricing engine: the engine's fare hook and the steps that read its
// fare object. The benefit fares are computed here from the fare's values, and the connection
// discount and the contract change the working fare itself, which becomes the row's TarifaTela and
// the base of ICMS and Outros.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Tarifa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"
#include "modules/evento/uSMEvento.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/tarifa/VendaPorData.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/ConfirmacaoMarcacao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <memory>
#include <string>

namespace confirmacao {

namespace tarifaconf {
inline constexpr const char* kLiquida = "Líquida";
inline db::Connection* ConexaoGravacao() { return KorvaneServidor->ConexaoMysqlGravacao(); }
} // namespace tarifaconf

// The switches of ConfirmarMarcacaoPoltronaFast.
extern const TGeracao GeracaoFast;

// The fare-module engine of one seat.
class TConfirmacaoTarifa : public TConfirmacaoMarcacao {
    static constexpr const char* kLiquida = tarifaconf::kLiquida;
    static db::Connection* ConexaoGravacao() { return tarifaconf::ConexaoGravacao(); }

public:
    TConfirmacaoTarifa(TSMVendas& vendas, const TGeracao& geracao, TPedidoConfirmacao& pedido)
        : TConfirmacaoMarcacao(vendas, geracao, pedido)
    {
    }

    // Working values. The engine's contract values are this group's working values: the contract
    // base is the working fare, its resource discount the working resource discount, its connection
    // discount the working effective discount; so AplicarContrato changes the fare of the ticket.
    rtl::Currency& TarifaTrabalho = BaseContrato;
    rtl::Currency& RecursoTrabalho = DescontoRecursoContrato;
    rtl::Currency& EfetivoTrabalho = DescontoConexao;
    rtl::Currency DescontoBeneficio{};
    bool MesmoEstado{};
    bool LinhaAberta{};                                        // the packet row exists (after step 8)
    std::shared_ptr<TTarifaDesconto_v2> Tarifa2;               // the fare object of the last fare run
    std::shared_ptr<TDescontoBusca> BuscaAutorizado = std::make_shared<TDescontoBusca>();

    // The fare object of the last fare run.
    const TTarifaDesconto_v2& TarifaDesconto() const { return *Tarifa2; }
    const TZuDescontoRegra& Efetivo() const
    {
        static const TZuDescontoRegra vazia{};
        const auto& busca = TarifaDesconto().DescontoBusca;
        return busca && busca->Efetivo ? *busca->Efetivo : vazia;
    }
    rtl::Currency DescEfetivo() const
    {
        const auto& dp = TarifaDesconto().DescontoProgressivo;
        return dp ? dp->DescEfetivo : rtl::Currency();
    }
    std::string TipoDesctoEfetivo() const
    {
        const auto& dp = TarifaDesconto().DescontoProgressivo;
        return dp && dp->DesctoEfetivo ? dp->DesctoEfetivo->TipoTarifa : std::string();
    }

    // ---- The fare hook ----
    void CalcularTarifa(bool Conexao, bool /*DescontoConexao*/) override
    {
        const TPedidoConfirmacao& p = Pedido;
        auto t = std::make_shared<TTarifaDesconto_v2>();
        TSMEvento evento;
        t->Linha_Codigo = Trecho.Linha_Codigo;
        t->Categoria_Codigo = Trecho.Categoria_Codigo;
        t->TipoVeiculo_Id = evento.TipoVeiculo_Id(Trecho.Categoria_Codigo);
        t->DataViagem = Trecho.DataHoraViagem;
        t->DataVenda = p.DataVenda;
        t->DataSaida = rtl::DateOf(Trecho.DataHoraSaida);
        t->HoraSaida = rtl::TimeOf(Trecho.DataHoraSaida);
        t->BuscarLinhaEstadual = true;
        t->BuscarAdicionalLista = false;
        t->MarcacaoIdosoParcial = false;
        t->MelhorIdade = p.MelhorIdade;
        t->MostrarMsgErro = true;
        t->TemConexao = false;
        if (Conexao) {
            t->TemConexao = true;
            t->MarcacaoIdosoParcial = t->MelhorIdade = false;
            const bool doPedido = Geracao.ConexaoParadasDoPedido;
            t->Conexao_Origem = t->Conexao_Embarque = doPedido ? p.Origem_Codigo : p.ConexaoOrigem_Codigo;
            t->Conexao_Destino = t->Conexao_Desembarque = doPedido ? p.Destino_Codigo : p.ConexaoDestino_Codigo;
        } else {
            t->Origem_Codigo = Trecho.Origem_Codigo;
            t->Destino_Codigo = Trecho.Destino_Codigo;
            t->Embarque_Codigo = Trecho.Embarque_Codigo;
            t->Desembarque_Codigo = Trecho.Desembarque_Codigo;
        }
        const TImpressoPersistent& impresso = *p.FImpresso;
        t->DescontoAutorizado->Empresa_Codigo = impresso.Empresa_Codigo;
        t->DescontoAutorizado->Modelo_Codigo = impresso.Modelo_Codigo;
        t->DescontoAutorizado->Serie_Codigo = impresso.Serie_Codigo;
        t->DescontoAutorizado->Bilhete_Codigo = std::to_string(impresso.Bilhete_Numero);
        TDescontoBusca& b = *t->DescontoBusca;
        b.Tipos = "dtEfetivo";
        b.Horario_Sentido = Trecho.Sentido;
        b.Agencia_Codigo = p.Agencia_Codigo;
        b.TipoAproveitamento = p.Aproveitamento;
        b.Funcionario_Id = p.Sessao->Funcionario_Id;
        // The category of the packet row (none yet in the connection run of step 7).
        b.TipoVeiculo_Id = LinhaAberta ? evento.TipoVeiculo_Id(Linha.LerTexto("Categoria_Codigo")) : 0;
        b.Poltrona = p.MelhorIdade ? 0 : Trecho.Poltrona;
        b.VendaCasada = p.VendaCasada;
        b.ExclusivoConexao = t->TemConexao;
        try {
            TSMTarifa tarifa;
            tarifa.BuscarTarifaDesconto_v2(t);
        } catch (const std::exception& e) {
            throw rtl::Exception(e.what());
        }
        Tarifa2 = std::move(t);
    }

    // ---- Steps ----
    void Passo07_RegraConexao() override
    {
        if (!TemConexao()) return;
        ViagemDesconto = TSMHorarios().VerificaHorarioConexaoDesconto(Pedido.DadosHorario.Conexao_Id);
        CalcularTarifa(true, true);
        if (Efetivo().Percentagem() > rtl::Currency()) {
            ConexaoTipoTarifa = Efetivo().TipoTarifa();
            ConexaoPercentual = Efetivo().Percentagem();
        }
        Tarifa2.reset();
    }

    void NovaPassagem() override
    {
        Passo12_MesmoEstado();
        LinhaAberta = true;
        CalcularTarifa(false, false); // step 18
        Linha.Moeda("DescontoAutorizado", {}); // step 22
        TarifasDeBeneficio();
        Passo23_ColunasDesconto();
        Taxas();
        Passo25_Contrato();
        Impostos();
        Passo28_29_Beneficios();
        Passo30_DataVenda();
        Passo31_TipoBilhete();
    }

    void Passo12_MesmoEstado()
    {
        MesmoEstado = TParametro(ConexaoGravacao()).AsBoolean("IdosoParcialConexaoEstadual") && Pedido.IdosoParcial &&
                      IgualTexto(BuscarUFSeccionamento(Trecho.Origem_Codigo),
                                 BuscarUFSeccionamento(Trecho.Destino_Codigo));
    }

    // Steps 22a to 22e: the first whose condition holds.
    void TarifasDeBeneficio()
    {
        TPedidoConfirmacao& p = Pedido;
        const bool lista = Geracao.BeneficioTarifaLista;
        if (p.AcaoPromocional)
            AcaoPromocional();
        else if (p.PasseDeficienteParcial && !lista) {
            TarifaTrabalho = Arredondar2(TarifaDesconto().TarifaReferencial / 2);
            RecursoTrabalho = Arredondar2(TarifaDesconto().DescontoRecurso / 2);
        } else if (p.IdosoParcial || (lista && p.MelhorIdade)) {
            if (p.MelhorIdade)
                MelhorIdade();
            else if (lista && MesmoEstado) {
                TarifaTrabalho = Arredondar2(TarifaDesconto().TarifaReferencial);
                RecursoTrabalho = Arredondar2(TarifaDesconto().DescontoRecurso);
            } else {
                TarifaTrabalho = Arredondar2(TarifaDesconto().TarifaReferencial / 2);
                RecursoTrabalho = Arredondar2(TarifaDesconto().DescontoRecurso / 2);
            }
        } else if (p.JovemParcial || p.EstudanteParcial || p.PasseDeficienteParcial) {
            p.Jovem = false; // not a free youth seat in step 29
            TarifaTrabalho = Arredondar2(TarifaDesconto().TarifaReferencial / 2);
            RecursoTrabalho = Arredondar2(TarifaDesconto().DescontoRecurso / 2);
            EfetivoTrabalho = Arredondar2(DescEfetivo() / 2);
        } else {
            if (!p.PasseDeficiente) {
                BuscarDescontoAutorizado();
                Linha.Moeda("DescontoAutorizado", BuscaAutorizado->Autorizado);
            }
            TarifaTrabalho = Arredondar2(TarifaDesconto().Tarifa);
            RecursoTrabalho = Arredondar2(TarifaDesconto().DescontoRecurso);
            EfetivoTrabalho = Arredondar2(DescEfetivo());
            if (TipoDesctoEfetivo() == kLiquida) Linha.Moeda("DescontoLiquido", TarifaDesconto().DescontoValor);
        }
    }

    // 22a: the confirmed promotional sale of the request, when there is one.
    void AcaoPromocional()
    {
        data::TClientDataSet venda;
        venda.SetData(KorvaneServidor->VendaBilheteAcaoPromocional(Pedido.AcaoPromocional_Id).AsBytes());
        if (venda.IsEmpty()) return;
        rtl::Currency base;
        if (venda.FieldByName("PermitirAplicarDesconto").AsInteger() == 1) {
            base = TarifaDesconto().Tarifa;
            RecursoTrabalho = Arredondar2(TarifaDesconto().DescontoRecurso);
            EfetivoTrabalho = Arredondar2(DescEfetivo());
        } else {
            base = TarifaDesconto().TarifaReal;
            RecursoTrabalho = EfetivoTrabalho = {};
        }
        const rtl::Currency valor = venda.FieldByName("DescontoValor").AsCurrency();
        if (venda.FieldByName("DescontoTipo").AsInteger() == 1) {
            TarifaTrabalho = Arredondar2(base - valor);
            Linha.Moeda("DescontoValor", valor);
        } else {
            DescontoBeneficio = Percentual(valor, base);
            Linha.Moeda("DescontoPercentagem", valor);
            TarifaTrabalho = Arredondar2(base - DescontoBeneficio);
            Linha.Moeda("DescontoValor", DescontoBeneficio);
        }
        Linha.Moeda("TarifaReal", TarifaDesconto().TarifaReal);
        Linha.Moeda("TarifaPromocional", TarifaTrabalho);
        Linha.Texto("TarifaTipo", kLiquida);
        Linha.Texto("RecursoTipo", kLiquida);
        Linha.Texto("DescontoMsgPassagem", venda.FieldByName("BilheteMensagem").AsString());
    }

    // 22c with MelhorIdade: the senior rule of the line's schedule and the senior percentage.
    void MelhorIdade()
    {
        std::string msg;
        if (!Vendas.VerificarHorarioMelhorIdade(Trecho.Linha_Codigo, Pedido.Sessao->Seccionamento_Id,
                                                rtl::TimeOf(Trecho.DataHoraSaida), Trecho.DataHoraViagem, msg))
            GerarErro(msg);
        const rtl::Currency p = TParametro(ConexaoGravacao()).AsCurrency("MelhorIdadeDescontoPercentual");
        if (MesmoEstado) {
            const TTarifaDesconto_v2& t = TarifaDesconto();
            TarifaTrabalho = Arredondar2(Geracao.BeneficioTarifaLista ? t.TarifaReferencial : t.TarifaReal);
            RecursoTrabalho = Arredondar2(TarifaDesconto().DescontoRecurso);
            EfetivoTrabalho = Arredondar2(DescEfetivo());
        } else {
            EfetivoTrabalho = Arredondar2(DescEfetivo());
            TarifaTrabalho = Arredondar2(TarifaDesconto().Tarifa);
            RecursoTrabalho = Arredondar2(TarifaDesconto().DescontoRecurso);
            if (RecursoTrabalho == rtl::Currency()) {
                TarifaTrabalho = TarifaTrabalho - EfetivoTrabalho;
                DescontoBeneficio = Percentual(TarifaTrabalho, p);
                TarifaTrabalho = TarifaTrabalho - DescontoBeneficio;
                if (TipoDesctoEfetivo() == kLiquida) {
                    Linha.Moeda("DescontoLiquido", TarifaDesconto().DescontoValor);
                    EfetivoTrabalho = {};
                } else {
                    TarifaTrabalho = TarifaTrabalho + EfetivoTrabalho;
                }
            } else {
                if (RecursoTrabalho > rtl::Currency()) TarifaTrabalho = TarifaTrabalho - RecursoTrabalho;
                DescontoBeneficio = Percentual(TarifaTrabalho, p);
                TarifaTrabalho = Arredondar2(TarifaDesconto().TarifaReal) - DescontoBeneficio;
            }
        }
        Linha.Texto("Tipo", "5");
        Linha.Moeda("TarifaPromocional", TarifaTrabalho);
        Linha.Texto("TarifaTipo", TarifaDesconto().TipoTarifa);
        Linha.Texto("RecursoTipo", TarifaDesconto().TipoRecurso);
        Linha.Moeda("DescontoValor", DescontoBeneficio);
        Linha.Moeda("DescontoPercentagem", p);
        Linha.Texto("DescontoMsgPassagem", "");
    }

    // The printed form's authorised discount (the search clears Autorizado and does not set it).
    void BuscarDescontoAutorizado()
    {
        TDescontoBusca& b = *BuscaAutorizado;
        b.Tipos = "dtAutorizado";
        const rtl::TDateTime viagem = Pedido.DadosHorario.DataHoraViagem;
        b.DataViagem = viagem;
        b.DataVenda = viagem.Value != 0 && tarifa::VendaPorDataViagemVigencia(viagem) ? viagem : Pedido.DataVenda;
        const TImpressoPersistent& impresso = *Pedido.FImpresso;
        if (!b.Bilhete) b.Bilhete = std::make_shared<TZuDescontoBilhete>();
        b.Bilhete->SetEmpresa(impresso.Empresa_Codigo);
        b.Bilhete->SetModelo(impresso.Modelo_Codigo);
        b.Bilhete->SetSerie(impresso.Serie_Codigo);
        b.Bilhete->SetNumero(NumeroBilhete);
        b.Agencia_Codigo = Pedido.Agencia_Codigo;
        b.Linha_Codigo = Trecho.Linha_Codigo;
        b.DataSaida = rtl::DateOf(Trecho.DataHoraSaida);
        b.HoraSaida = rtl::TimeOf(Trecho.DataHoraSaida);
        b.Horario_Sentido = Trecho.Sentido;
        b.Origem_Codigo = Trecho.Origem_Codigo;
        b.Destino_Codigo = Trecho.Destino_Codigo;
        b.Embarque_Codigo = Trecho.Embarque_Codigo;
        b.Desembarque_Codigo = Trecho.Desembarque_Codigo;
        TSMDesconto desconto;
        desconto.Buscar(BuscaAutorizado);
    }

    void Passo23_ColunasDesconto() override
    {
        const TTarifaDesconto_v2& t = TarifaDesconto();
        if (!TemConexao()) {
            Linha.Inteiro("Desconto_Id", Efetivo().Id());
            Linha.Moeda("TarifaReal", t.TarifaReal);
            if (!Pedido.AcaoPromocional && !Pedido.MelhorIdade) {
                Linha.Moeda("TarifaPromocional", t.TarifaPromocional);
                Linha.Texto("TarifaTipo", t.TipoTarifa);
                Linha.Opcional("RecursoTipo", rtl::Variant(t.TipoRecurso));
                Linha.Moeda("DescontoValor", t.DescontoValor);
                Linha.Moeda("DescontoPercentagem", t.DescontoPercentagem);
                Linha.Texto("DescontoMsgPassagem", t.DescontoMsgPassagem);
            }
            Linha.Moeda("DescontoBeneficio", t.DescontoBeneficio);
            Linha.Real("ValorTotalPago", 0.0);
            return;
        }
        if (!Pedido.MelhorIdade && !Pedido.IdosoParcial)
            PreencherDescontoConexao();
        else if (Geracao.ConexaoIdosoColunas) {
            Linha.Inteiro("Desconto_Id", Efetivo().Id());
            Linha.Moeda("TarifaReal", t.TarifaReal);
        }
    }

    // This group's form: the connection discount replaces the working fare.
    void PreencherDescontoConexao() override
    {
        const TTarifaDesconto_v2& t = TarifaDesconto();
        Linha.Inteiro("Desconto_Id", Efetivo().Id());
        if (ViagemDesconto == Trecho.Viagem_Id && ConexaoPercentual > rtl::Currency()) {
            rtl::Currency f = t.KmRecurso > rtl::Currency() ? t.Tarifa : t.TarifaReal;
            const rtl::Currency d = Percentual(f, ConexaoPercentual);
            EfetivoTrabalho = d;
            if (IgualTexto(ConexaoTipoTarifa, kLiquida)) {
                if (f > rtl::Currency()) f = f - d;
                if (IgualTexto(TipoDesctoEfetivo(), kLiquida)) {
                    EfetivoTrabalho = {};
                } else {
                    f = Arredondar2(t.Tarifa) - d;
                    RecursoTrabalho = Arredondar2(t.DescontoRecurso);
                    EfetivoTrabalho = {};
                }
            }
            TarifaTrabalho = f;
            Linha.Moeda("TarifaReal", t.TarifaReal);
            Linha.Moeda("TarifaPromocional", TarifaTrabalho);
            Linha.Texto("TarifaTipo", ConexaoTipoTarifa);
            Linha.Moeda("DescontoValor", d);
            Linha.Moeda("DescontoPercentagem", ConexaoPercentual);
        } else {
            Linha.Moeda("TarifaReal", t.TarifaReal);
            Linha.Moeda("TarifaPromocional", t.TarifaPromocional);
            Linha.Texto("TarifaTipo", t.TipoTarifa);
            Linha.Moeda("DescontoValor", t.DescontoValor);
            Linha.Moeda("DescontoPercentagem", t.DescontoPercentagem);
        }
        Linha.Texto("DescontoMsgPassagem", t.DescontoMsgPassagem);
        Linha.Moeda("DescontoBeneficio", t.DescontoBeneficio);
        Linha.Real("ValorTotalPago", 0.0);
    }

    // Step 24 from the fare object.
    void Taxas()
    {
        const TTarifaDesconto_v2& t = TarifaDesconto();
        Linha.Moeda("Seguro", t.Seguro);
        Linha.Moeda("Adicional", t.Adicional);
        Linha.Moeda("TaxaEmbarque", t.TaxaEmbarque);
        Linha.Moeda("SeguroTemp", t.Seguro);
        Linha.Moeda("AdicionalTemp", t.Adicional);
        Linha.Moeda("TaxaEmbarqueTemp", t.TaxaEmbarque);
        Linha.Opcional("Pedagio", rtl::Variant(t.Pedagio));
        Linha.Opcional("PedagioTemp", rtl::Variant(t.Pedagio));
        Linha.Opcional("Balsa", rtl::Variant(t.Balsa));
        Linha.Opcional("BalsaTemp", rtl::Variant(t.Balsa));
    }

    rtl::Currency SeguroEAdicional() const override { return TarifaDesconto().Seguro + TarifaDesconto().Adicional; }

    // Steps 26 and 27 on the working fare.
    void Impostos()
    {
        const long double aliquota = AliquotaICMS();
        const rtl::Currency base = BaseICMS(TarifaTrabalho);
        Linha.Real("ICMS", static_cast<double>(Arredondar(aliquota * base.ToExtended() / 100, 2)));
        const rtl::Currency outros = TParametro(ConexaoGravacao()).AsCurrency("OutrosTributos");
        Linha.Real("Outros", static_cast<double>(Arredondar(outros.ToExtended() * TarifaTrabalho.ToExtended() / 100, 2)));
    }

    void Passo28_29_Beneficios() override
    {
        const TTarifaDesconto_v2& t = TarifaDesconto();
        const TPedidoConfirmacao& p = Pedido;
        const rtl::Currency zero{};
        if ((p.IdosoParcial || p.JovemParcial || p.EstudanteParcial || p.PasseDeficienteParcial) && !p.MelhorIdade) {
            Linha.Inteiro("Desconto_Id", Efetivo().Id());
            Linha.Moeda("TarifaReal", t.TarifaReferencial);
            Linha.Moeda("TarifaPromocional", Geracao.PromocionalDaTarifa ? t.TarifaPromocional : TarifaTrabalho);
            Linha.Texto("TarifaTipo", t.TipoTarifa);
            Linha.Moeda("DescontoValor", t.DescontoValor);
            Linha.Moeda("DescontoPercentagem", t.DescontoPercentagem);
            Linha.Texto("DescontoMsgPassagem", "");
            ZerarDescontos();
            Linha.Moeda("TarifaTela", zero);
            Linha.Moeda("DescontoBeneficio", zero);
        }
        const bool gratuito =
            p.IdosoGratuito || p.Militar || p.Jovem || p.PasseDeficiente || (p.Crianca && Geracao.CriancaGratuita);
        if (gratuito && !p.MelhorIdade) {
            Linha.Moeda("TarifaReal", t.TarifaReal);
            Linha.Moeda("TarifaPromocional", t.TarifaPromocional);
            Linha.Moeda("DescontoValor", t.DescontoValor);
            Linha.Moeda("DescontoPercentagem", t.DescontoPercentagem);
            Linha.Texto("TarifaTipo", t.TipoTarifa);
            Linha.Texto("DescontoMsgPassagem", "");
            Linha.Moeda("DescontoBeneficio", t.TarifaReal - t.DescontoValor);
            ZerarDescontos();
            Linha.Moeda("TarifaTela", zero);
        } else {
            Linha.Moeda("TarifaTela", TarifaTrabalho);
            Linha.Moeda("DescontoRecurso", RecursoTrabalho);
            Linha.Moeda("DescontoEfetivo", EfetivoTrabalho);
        }
    }
};

} // namespace confirmacao
