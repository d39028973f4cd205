// The server class DSCVendas and the published methods of TSMVendas, with their parameter names (the
// wire contract with the point of sale). MarcarImpressoUtilizado takes a connection, which does not
// travel, and is not published; nor is VerificarHorarioMelhorIdade, which the sale steps call in process.
#include "host/ServerClasses.h"
#include "modules/vendas/uSMVendas.h"

void RegistrarSMVendas(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMVendas>(server, "TSMVendas")
        // Permissions
        .Method("VerificarPermissao", &TSMVendas::VerificarPermissao, {"Permissao", "IdUser"})
        // Ticket records (GravarMSGP50 takes a connection and is not published)
        .Method("GravarVendaItemReservaPublic", &TSMVendas::GravarVendaItemReservaPublic, {"Venda", "Reserva"})
        .Method("BuscarPassagemConfirmacao", &TSMVendas::BuscarPassagemConfirmacao,
                {"Empresa", "Modelo", "Serie", "Bilhete"})
        // Seat-marking checks and the special seats of a departure
        .Method("HorarioMarcarPoltronaFast", &TSMVendas::HorarioMarcarPoltronaFast, {"FHorarioMarcarPoltrona", "fMsg"})
        .Method("HorarioMarcarPoltrona_V2", &TSMVendas::HorarioMarcarPoltrona_V2, {"FHorarioMarcarPoltrona", "fMsg"})
        .Method("VerificarPoltronaEspecial", &TSMVendas::VerificarPoltronaEspecial,
                {"Linha_Codigo", "Sentido", "TipoGratuidade", "CodOrigem", "CodDestino", "DataSaida", "HoraSaida",
                 "QtdOfertada"})
        .Method("VerificaPoltronaEspecialPorTipoBilhete", &TSMVendas::VerificaPoltronaEspecialPorTipoBilhete,
                {"Linha_Codigo", "Sentido", "TipoBilhete", "CodOrigem", "CodDestino", "DataSaida", "HoraSaida",
                 "QtdOfertada"})
        // Seat confirmation
        .Method("ConfirmarMarcacaoPoltronaPDV", &TSMVendas::ConfirmarMarcacaoPoltronaPDV,
                {"FJSONHorarioConfirmar", "FcdsPassagem", "fMsg"})
        // Card-operator postings of a sale
        .Method("ZucardVendaTransacaoCartao", &TSMVendas::ZucardVendaTransacaoCartao,
                {"iTipo", "iSeccionamento_Id", "iVenda_Id", "iALP_Id", "iDevolucaoPassagem_Id", "cValor", "iObservacao"})
        .Method("VendaCartaoZuCARD", &TSMVendas::VendaCartaoZuCARD, {"iVenda_Id", "vValor"})
        .Method("CancelamentoCartaoZuCARD", &TSMVendas::CancelamentoCartaoZuCARD,
                {"iSeccionamento_Id", "iVenda_Id", "iALP_Id", "cValor"});
}
