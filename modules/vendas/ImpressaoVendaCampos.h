#pragma once
// The two packets of a sale's print data: the ticket packet (one record per printed ticket) and the
// payment packet (one record per payment line of a ticket). Their fields, in the client's order, are
// the contract with the point of sale, so they are declared here once, field by field; the sale print
// and the prints that return the same packets build their datasets from these tables.
#include "modules/vendas/CarregadorPacote.h"

#include <array>

namespace vendas {

// The ticket packet: 176 fields.
inline const std::array<CampoCarga, 176> kCamposImpressaoPassagem = {
    CampoInteiro("Id"), CampoTexto("Codigo", 5), CampoTexto("Empresa", 5), CampoTexto("Empresa_NomeUsual", 25),
    CampoTexto("Modelo", 10), CampoTexto("Serie", 5), CampoTexto("Bilhete", 10), CampoTexto("Descricao", 50),
    CampoTexto("AgenteEmitente_CodigoSAT", 6), CampoTexto("Agencia_Emitente", 50), CampoTexto("Agente_Nome", 35),
    CampoTexto("Agente_Login", 25), CampoData("DataVenda"), CampoData("DataCaixa"), CampoData("DataSaida"),
    CampoHora("HoraSaida"), CampoData("DataViagem"), CampoHora("HoraViagem"), CampoTexto("Linha_Codigo", 5),
    CampoTexto("Linha_Descricao", 50), CampoTexto("Linha_Prefixo", 15), CampoTexto("Linha_Passagem_Codigo", 5),
    CampoTexto("Linha_Passagem_Descricao", 50), CampoTexto("Sentido", 5), CampoTexto("Categoria", 2),
    CampoTexto("Poltrona", 2), CampoTexto("Origem_Codigo", 4), CampoTexto("Destino_Codigo", 4),
    CampoInteiro("Embarque_Id"), CampoTexto("Embarque_Codigo", 4), CampoTexto("Embarque_Nome", 30),
    CampoTexto("Embarque_UF", 2), CampoInteiro("Embarque_CodigoIBGE"), CampoInteiro("UFEmb_Id"),
    CampoInteiro("Desembarque_Id"), CampoTexto("Desembarque_Codigo", 4), CampoTexto("Desembarque_Nome", 30),
    CampoTexto("Desembarque_UF", 2), CampoInteiro("Desembarque_CodigoIBGE"), CampoInteiro("UFDesemb_Id"),
    CampoTexto("Embarque", 60), CampoTexto("Desembarque", 60), CampoNumero("ICMSVlr"), CampoNumero("ICMS"),
    CampoNumero("OutrosVlr"), CampoNumero("Outros"), CampoTexto("TipoPagamento", 50), CampoTexto("Plataforma", 6),
    CampoTexto("Msg", 50), CampoTexto("Prefixo", 15), CampoTexto("Comprovante1Via", 500),
    CampoTexto("Comprovante2Via", 500), CampoMoeda("Acerto_ValorPago"), CampoMoeda("Acerto_Valor"),
    CampoNumero("Tarifa"), CampoNumero("Seguro"), CampoNumero("TaxaEmbarque"), CampoNumero("Adicional"),
    CampoNumero("Descontos"), CampoMoeda("IntermediacaoValor"), CampoMoeda("IntermediacaoPercentagem"),
    CampoNumero("DescontoRecurso"), CampoNumero("DescontoEfetivo"), CampoNumero("DescontoLimite"),
    CampoNumero("DescontoAutorizado"), CampoInteiro("DescontoItem_Id"), CampoNumero("DescontoPercentual"),
    CampoTexto("TipoBilhete", 2), CampoTexto("Situacao", 1), CampoTexto("Passageiro_CPF", 15),
    CampoTexto("Passageiro_Nome", 100), CampoTexto("Passageiro_NumeroDocto", 20),
    CampoTexto("Passageiro_OrgExpDocto", 10), CampoTexto("Passageiro_Telefone", 15), CampoInteiro("ALP_Id"),
    CampoInteiro("Venda_Id"), CampoTexto("Cliente_Nome", 35), CampoTexto("Cliente_Documento", 20),
    CampoInteiro("VendaItem_Id"), CampoLogico("Informatizado"), CampoInteiro("CodigoRecebimento"),
    CampoTexto("Layout", 1500), CampoTexto("Impressora", 50), CampoTexto("LPP", 50), CampoInteiro("Altura"),
    CampoInteiro("Largura"), CampoTexto("TituloImpressao", 50), CampoData("DataRegistro"), CampoHora("HoraRegistro"),
    CampoTexto("Tipo", 2), CampoInteiro("Observer_Id_Fila"), CampoLogico("Observer_Imprimiu"),
    CampoTexto("Observer_COO", 10), CampoTexto("Observer_CCF", 10), CampoTexto("Observer_NumeroSerie", 20),
    CampoInteiro("ExisteComplemento"), CampoMoeda("TarifaReal"), CampoMoeda("TarifaPromocional"),
    CampoMoeda("DescontoValor"), CampoTexto("TarifaTipo", 10), CampoTexto("AgenciaEmitente_RazaoSocial", 50),
    CampoTexto("AgenciaEmitente_CNPJ", 20), CampoTexto("AgenciaEmitente_Codigo", 4),
    CampoTexto("AgenciaEmitente_Nome", 70), CampoTexto("AgenciaEmitente_Endereco", 70),
    CampoInteiro("AgenciaEmitente_EnderecoNumero"), CampoTexto("AgenciaEmitente_EnderecoBairro", 35),
    CampoTexto("AgenciaEmitente_Localidade", 70), CampoTexto("AgenciaEmitente_UF", 2),
    CampoTexto("AgenciaEmitente_CodigoIBGE", 10), CampoTexto("AgenciaAutorizada_Codigo", 4),
    CampoTexto("AgenciaAutorizada_Nome", 70), CampoTexto("AgenciaAutorizada_Endereco", 70),
    CampoTexto("AgenciaAutorizada_Localidade", 70), CampoTexto("AgenciaAutorizada_UF", 2),
    CampoTexto("AgenciaAutorizada_CodigoIBGE", 10), CampoTexto("AgenteEmitente_Codigo", 10),
    CampoTexto("AgenteEmitente_Nome", 35), CampoTexto("AgenteEmitente_Login", 25),
    CampoTexto("Categoria_CodigoZGV", 2), CampoTexto("BPeTipoServico_Codigo", 2),
    CampoTexto("BPeTipoServico_Descricao", 30), CampoData("Embarque_ViagemData"), CampoHora("Embarque_ViagemHora"),
    CampoTexto("Viagem_Tipo", 20), CampoTexto("Viagem_Plataforma", 10), CampoTexto("Viagem_SeccInicioIBGE", 10),
    CampoTexto("Viagem_SeccInicioUF", 2), CampoTexto("Viagem_SeccFimIBGE", 10), CampoTexto("Viagem_SeccFimUF", 2),
    CampoData("Viagem_DataSaida"), CampoHora("Viagem_HoraSaida"), CampoTexto("EmpresaEmitente_TAR", 20),
    CampoInteiro("EmpresaEmitente_CRT"), CampoInteiro("EmpresaEmitente_CNAE"), CampoInteiro("EmpresaEmitente_Id"),
    CampoTexto("EmpresaEmitente_RazaoSocial", 70), CampoTexto("EmpresaEmitente_NomeFantasia", 50),
    CampoTexto("EmpresaEmitente_CNPJ", 25), CampoTexto("EmpresaEmitente_IE", 15),
    CampoTexto("EmpresaEmitente_IM", 20), CampoTexto("EmpresaEmitente_Logradouro", 72),
    CampoTexto("EmpresaEmitente_Numero", 10), CampoTexto("EmpresaEmitente_Bairro", 72),
    CampoTexto("EmpresaEmitente_CEP", 8), CampoTexto("EmpresaEmitente_Municipio", 72),
    CampoTexto("EmpresaEmitente_CodigoIBGE", 10), CampoTexto("EmpresaEmitente_UF", 2),
    CampoTexto("ChaveAcesso", 150), CampoTexto("Protocolo", 100), CampoDataHora("DataHoraRegistroBPe"),
    CampoTexto("TipoCortesia", 20), CampoLogico("IsentarCobrancaImpostos"), CampoLogico("IsentarGeral"),
    CampoInteiro("Sequencial"), CampoTexto("BPeTipoCST_Codigo", 2), CampoTexto("BPeTipoCST_CodigoParcial", 2),
    CampoLogico("BPeTipoCST_CobrarICMS"), CampoTexto("QRCode_TaxaVirtual", 50), CampoTexto("QRCode_Erro", 1000),
    CampoTexto("QRCode_DescricaoTaxa", 50), CampoMoeda("Pedagio"), CampoMoeda("Balsa"), CampoInteiro("Desconto_Id"),
    CampoTexto("ConsultaPublica", 255), CampoTexto("URLQRCode", 200), CampoInteiro("VendaTrecho_Id"),
    CampoInteiro("VendaTrechoItem_Id"), CampoLogico("VendaTrecho_Agrupada"), CampoTexto("VendaBilheteMensagem", 25),
    CampoInteiro("Viagem_Id"), CampoInteiro("Passagem_Id_Principal_SeguroViagem"), CampoInteiro("NumeroDAV"),
    CampoMoeda("TaxaServicoValor"), CampoMoeda("TaxaServicoPercentagem"), CampoLogico("eQRCode"),
};

// The payment packet: 18 fields.
inline const std::array<CampoCarga, 18> kCamposImpressaoPagamento = {
    CampoInteiro("Passagem_Id"), CampoTexto("Forma", 30), CampoInteiro("Forma_Id"), CampoInteiro("Bandeira_Id"),
    CampoMoeda("Valor"), CampoMoeda("ValorPago"), CampoLogico("Cartao"), CampoTexto("Bandeira", 50),
    CampoTexto("Tipo", 50), CampoInteiro("Parcelas"), CampoTexto("Comprovante1Via", 500),
    CampoTexto("Comprovante2Via", 500), CampoTexto("NSU", 10), CampoTexto("CodigoAutorizacao", 20),
    CampoInteiro("CarteiraDigital_Id"), CampoTexto("CarteiraDigital_Nome", 50),
    CampoInteiro("CarteiraDigitalItem_Id"), CampoMoeda("CarteiraDigital_Valor"),
};

} // namespace vendas
