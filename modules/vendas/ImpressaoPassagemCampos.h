#pragma once
// The ticket packet of the single-ticket print (ImprimirPassagem_NEW): one record per ticket of a sale
// sold on a pre-printed form, 63 fields in the client's order. The older form-only forerunner of the
// sale print packet (ImpressaoVendaCampos.h), with its own order and fewer fields.
#include "modules/vendas/CarregadorPacote.h"

#include <array>

namespace vendas {

inline const std::array<CampoCarga, 63> kCamposImpressaoPassagemNEW = {
    CampoInteiro("Id"), CampoTexto("Codigo", 5), CampoTexto("Empresa", 5), CampoTexto("Modelo", 10),
    CampoTexto("Serie", 5), CampoTexto("Bilhete", 10), CampoTexto("Descricao", 50),
    CampoTexto("AgenciaEmitente_Codigo", 4), CampoTexto("AgenteEmitente_CodigoSAT", 6),
    CampoTexto("Empresa_NomeUsual", 25), CampoTexto("Agencia_Emitente", 50), CampoTexto("Agente_Nome", 35),
    CampoTexto("Agente_Login", 25), CampoData("DataVenda"), CampoData("DataCaixa"), CampoData("DataSaida"),
    CampoHora("HoraSaida"), CampoData("DataViagem"), CampoHora("HoraViagem"), CampoTexto("Linha_Codigo", 5),
    CampoTexto("CodAgExt", 8), CampoTexto("Sentido", 5), CampoTexto("Categoria", 2), CampoTexto("Poltrona", 2),
    CampoTexto("Origem_Codigo", 4), CampoTexto("Destino_Codigo", 4), CampoTexto("Embarque_Codigo", 4),
    CampoTexto("Desembarque_Codigo", 4), CampoNumero("Tarifa"), CampoNumero("Seguro"), CampoNumero("TaxaEmbarque"),
    CampoNumero("Adicional"), CampoNumero("DescontoRecurso"), CampoNumero("DescontoEfetivo"),
    CampoNumero("DescontoLimite"), CampoNumero("DescontoAutorizado"), CampoInteiro("DescontoItem_Id"),
    CampoTexto("TipoBilhete", 2), CampoTexto("Situacao", 1), CampoInteiro("Passageiro_Id"),
    CampoTexto("Passageiro_Nome", 100), CampoTexto("Passageiro_NumeroDocto", 20),
    CampoTexto("Passageiro_OrgExpDocto", 10), CampoTexto("Passageiro_Telefone", 15), CampoInteiro("ALP_Id"),
    CampoInteiro("Venda_Id"), CampoTexto("Cliente_Nome", 35), CampoTexto("Cliente_Documento", 20),
    CampoInteiro("VendaItem_Id"), CampoLogico("Informatizado"), CampoInteiro("CodigoRecebimento"),
    CampoTexto("Layout", 1500), CampoTexto("Impressora", 50), CampoTexto("LPP", 50), CampoInteiro("Altura"),
    CampoInteiro("Largura"), CampoTexto("TituloImpressao", 50), CampoData("DataRegistro"), CampoHora("HoraRegistro"),
    CampoLogico("Cartao"), CampoTexto("Comprovante1Via", 500), CampoTexto("Comprovante2Via", 500),
    CampoInteiro("PassagemVendaCasada"),
};

} // namespace vendas
