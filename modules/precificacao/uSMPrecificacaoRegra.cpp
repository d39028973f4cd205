// TSMPrecificacao: the own rule of a leg and its prices.
#include "common/uTipo/Tarifa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/precificacao/PrecificacaoPedido.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/db/Query.h"

namespace {

// The fourteen placeholders are bound by name in BuscarRegraPrecificacao, so a name changed here
// must change there too.
const char* const kProcConsPrecificacao =
    "CALL Proc_ConsPrecificacao(:TarifaBase, :TarifaTipo, :VendaData, :VendaHora, :ViagemData, :ViagemHora,"
    " :Viagem_Id, :Categoria_Id, :Origem_Id, :Destino_Id, :Embarque_Id, :Desembarque_Id, :Agencia_Id,"
    " :CanalVenda)";

// The sales channel of the company's own agencies.
const char* const kCanalAgenciasProprias = "Agências próprias";

} // namespace

// Runs the procedure and writes its first row into the request. The result fields are written even
// when no row comes back, so values from an earlier call do not survive: the request then ends
// with Precificacao_Id 0, a zero fare, zero terms and an empty MemoriaDeCalculo.
void TSMPrecificacao::BuscarRegraPrecificacao(std::shared_ptr<TConsPrecificacaoV2>& vConsPrecificacao)
{
    TConsPrecificacaoV2& c = precificacao::PedidoInformado(vConsPrecificacao, "vConsPrecificacao");
    const std::int32_t habilitaLog = Parametro().AsInteger("HabilitaLogErrorFormatacao");

    auto q = KorvaneServidor->CriarADQueryGravacao(kProcConsPrecificacao);
    q->ParamByName("TarifaBase").SetAsCurrency(c.TarifaBase());
    // Every type other than tpParcial goes out as Normal.
    q->ParamByName("TarifaTipo").SetAsString(c.TipoTarifa() == tpParcial ? "Parcial" : "Normal");
    q->ParamByName("VendaData").SetAsDate(rtl::DateOf(c.DataVenda()));
    q->ParamByName("VendaHora").SetAsTime(rtl::TimeOf(rtl::Now())); // the server's clock, not the sale's time
    q->ParamByName("ViagemData").SetAsDate(rtl::DateOf(c.DataViagem()));
    q->ParamByName("ViagemHora").SetAsTime(rtl::TimeOf(c.ViagemData()));
    q->ParamByName("Viagem_Id").SetAsInteger(c.Viagem_Id());
    q->ParamByName("Categoria_Id").SetAsInteger(c.TipoVeiculo_Id());
    q->ParamByName("Origem_Id").SetAsInteger(SeccionamentoId(c.Origem_Codigo()));
    q->ParamByName("Destino_Id").SetAsInteger(SeccionamentoId(c.Destino_Codigo()));
    q->ParamByName("Embarque_Id").SetAsInteger(SeccionamentoId(c.Embarque_Codigo()));
    q->ParamByName("Desembarque_Id").SetAsInteger(SeccionamentoId(c.Desembarque_Codigo()));
    q->ParamByName("Agencia_Id").SetAsInteger(c.Agencia_Id());
    q->ParamByName("CanalVenda").SetAsString(kCanalAgenciasProprias);
    q->Open();

    // A result without rows reads as all zeros, false and empty.
    const bool comLinha = !q->IsEmpty();
    // Tests comLinha before touching a field, so an empty result reads no column; usable only
    // while q is open.
    auto moeda = [&](const char* campo) { return comLinha ? q->FieldByName(campo).AsCurrency() : rtl::Currency(); };
    c.SetPrecificacao_Id(comLinha ? q->FieldByName("Precificacao_Id").AsInteger() : 0);
    c.SetTemDescontoPoltrona(comLinha && q->FieldByName("PrecificacaoPorPoltrona").AsBoolean());

    const rtl::Currency preco = moeda("Preco");
    const rtl::Currency apNenhum = moeda("PrecoApNenhum");
    const rtl::Currency espacoNenhum = moeda("PrecoEspacoNenhum");
    // The setters below take ap and espaco by index, so the order here must match theirs.
    rtl::Currency ap[4] = {moeda("PrecoApOtimo"), moeda("PrecoApBom"), moeda("PrecoApMedio"), moeda("PrecoApMinimo")};
    rtl::Currency espaco[4] = {moeda("PrecoEspacoPanoramico"), moeda("PrecoEspacoConfort"),
                               moeda("PrecoEspacoEconomico"), moeda("PrecoEspacoMulher")};
    rtl::Currency tarifa;
    rtl::Currency nenhumAp = apNenhum;
    rtl::Currency nenhumEspaco = espacoNenhum;
    // A nonzero Preco wins over the other two forms: Preco 100 with PrecoApOtimo 10 gives a fare
    // of 100 and a term of 10.
    if (preco != rtl::Currency()) {
        // The terms are surcharges on the base, taken as they come.
        tarifa = preco;
    } else if (apNenhum != rtl::Currency()) {
        // Absolute occupancy prices: each band becomes its difference from the price of no band.
        tarifa = apNenhum;
        // With PrecoApNenhum 100, PrecoApOtimo 120 and PrecoApMinimo 90 the fare is 100 and the
        // terms are 20 and -10. The seat-space terms pass unchanged in this branch.
        for (auto& v : ap) v = v - apNenhum;
        // The fare already holds this price; kept as a term too, it would count twice when added
        // to the fare.
        nenhumAp = rtl::Currency();
    } else {
        // Absolute seat-space prices: each space becomes its difference from the price of no space.
        tarifa = espacoNenhum;
        // With PrecoEspacoNenhum 80 and PrecoEspacoPanoramico 95 the fare is 80 and the term 15. A
        // result without rows also lands here and stays zero throughout.
        for (auto& v : espaco) v = v - espacoNenhum;
        nenhumEspaco = rtl::Currency();
    }
    c.SetTarifaPrecificada(tarifa);
    c.SetPrecoApOtimo(ap[0]);
    c.SetPrecoApBom(ap[1]);
    c.SetPrecoApMedio(ap[2]);
    c.SetPrecoApMinimo(ap[3]);
    c.SetPrecoApNenhum(nenhumAp);
    c.SetPrecoEspacoPanoramico(espaco[0]);
    c.SetPrecoEspacoConfort(espaco[1]);
    c.SetPrecoEspacoEconomico(espaco[2]);
    c.SetPrecoEspacoMulher(espaco[3]);
    c.SetPrecoEspacoNenhum(nenhumEspaco);
    c.SetMemoriaDeCalculo(comLinha ? q->FieldByName("MemoriaCalculo").AsString() : std::string());

    if (habilitaLog == 1) GravarLogErro(c.MemoriaDeCalculo());
    q->Close();
}
