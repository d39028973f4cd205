// TSMPrincipal: the data the point of sale keeps for issuing electronic tickets in contingency, and an
// agency's voucher trips.
#include "host/uSMContainer.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"

namespace {

// Both joins are inner, so an agency without a town, or whose town has no state, is left out of
// the packet. CodigoIBGE belongs to the town, while UF_Sigla and UF_Id come from its state.
const std::string kAgencias = "SELECT Seccionamento.Pessoa_Id, Seccionamento.Codigo, Seccionamento.Nome,"
                              " UF.Sigla AS UF_Sigla, UF.Id AS UF_Id, Localidade.CodigoIBGE"
                              " FROM Seccionamento"
                              " JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
                              " JOIN UF ON UF.Id = Localidade.UF_Id"
                              " ORDER BY Seccionamento.Codigo";

// The tax rate Empresa_AliqICMS is not kept with the company: it is ICMSSaida of the state where
// the company's town lies, so moving a company to a town of another state changes it. The query
// has no ORDER BY, so a reader must find a company by Empresa_Codigo or Emitente_CNPJ and not by
// its position.
const std::string kEmitentes =
    "SELECT BPeEmpresa.CNPJ AS Emitente_CNPJ, BPeEmpresa.InscricaoEstadual AS Emitente_IE,"
    " BPeEmpresa.InscricaoMunicipal AS Emitente_IM, BPeEmpresa.RazaoSocial AS Emitente_RazaoSocial,"
    " BPeEmpresa.NomeFantasia AS Emitente_NomeFantasia, BPeEmpresa.Logradouro AS Emitente_Logradouro,"
    " BPeEmpresa.Numero AS Emitente_Numero, BPeEmpresa.Bairro AS Emitente_Bairro, Localidade.CodigoIBGE,"
    " Localidade.Nome AS Emitente_Municipio, BPeEmpresa.CEP AS Emitente_CEP, UF.Sigla AS Emitente_UFSigla,"
    " UF.Id AS EmitenteUF_Id, BPeEmpresa.Codigo AS Empresa_Codigo, BPeEmpresa.TAR AS Empresa_TAR,"
    " BPeEmpresa.CRT AS Emitente_CRT, BPeEmpresa.CNAE AS Emitente_CNAE, UF.ICMSSaida AS Empresa_AliqICMS"
    " FROM BPeEmpresa"
    " JOIN Localidade ON Localidade.Id = BPeEmpresa.Localidade_Id"
    " JOIN UF ON UF.Id = Localidade.UF_Id";

// Lines in service on the road, with their two ends and their company.
const std::string kLinhasEmServico = " JOIN Seccionamento AS SeccOrigem ON SeccOrigem.Id = Linha.SeccionamentoOrigem_Id"
                                     " JOIN Seccionamento AS SeccDestino ON SeccDestino.Id = Linha.SeccionamentoDestino_Id"
                                     " JOIN Pessoa ON Pessoa.Id = Linha.Pessoa_Id"
                                     " JOIN PessoaEmpresa AS Empresa ON Empresa.Pessoa_Id = Pessoa.Id"
                                     " WHERE Linha.Situacao = 'Normal' AND Linha.Tipo = 'Rodoviário'";

// kLinhasEmServico opens with its joins and ends with its WHERE, so it has to follow the FROM part
// directly, and just an ORDER BY can come after it. It must also stay defined above this constant,
// because strings at namespace scope are built in the order they stand in the file. With ends A
// and B, Linha_Descricao reads "A x B".
const std::string kLinhas = "SELECT Linha.Codigo AS Linha_Codigo,"
                            " CONCAT(SeccOrigem.Nome, ' x ', SeccDestino.Nome) AS Linha_Descricao,"
                            " CONCAT(Empresa.Codigo, ' - ', Pessoa.NomeUsual) AS Linha_Empresa"
                            " FROM Linha" +
                            kLinhasEmServico + " ORDER BY Linha.Id";

// One row per line and registered vehicle category (a line without a prefix gives one row without
// a category).
const std::string kLinhasCategorias =
    "SELECT Linha.Codigo AS Linha_Codigo, CONCAT(Empresa.Codigo, ' ', Pessoa.NomeUsual) AS Linha_Empresa,"
    " TipoVeiculo.CategoriaSAT AS Linha_CategoriaSAT,"
    " CONCAT(SeccOrigem.Nome, ' x ', SeccDestino.Nome) AS Linha_Descricao,"
    " TipoVeiculo.Descricao_Empresa AS Categoria_Descricao,"
    " IFNULL(PrefixoLinha.PrefixoANTT, PrefixoLinha.Prefixo) AS Linha_Prefixo,"
    " TipoServicoBpe.Codigo AS Linha_TipoServicoCodigoBPe, TipoServicoBpe.Descricao AS Linha_TipoServicoDescricaoBPe"
    " FROM Linha"
    " LEFT JOIN PrefixoLinha ON PrefixoLinha.Linha_Id = Linha.Id"
    " LEFT JOIN VeiculoPoderConcedente ON VeiculoPoderConcedente.Id = PrefixoLinha.VeiculoPoderConcedente_Id"
    " LEFT JOIN TipoVeiculo ON TipoVeiculo.Id = VeiculoPoderConcedente.TipoVeiculo_Id"
    " LEFT JOIN TipoServicoBpe ON TipoServicoBpe.Id = Linha.TipoServicoBpe_Id" +
    kLinhasEmServico + " ORDER BY Linha.Codigo, TipoVeiculo.CategoriaSAT";

// One ticket of each configured trip of the agency. The legacy record keeps the trip's first
// departure and boarding times as HorInic and HorPart; the packet names them HoraInic and HoraPar.
const std::string kVoucherViagens =
    "SELECT Passagem.Linha, Passagem.Sentido, Passagem.Saida, Passagem.HorInic AS HoraInic,"
    " Passagem.HorPart AS HoraPar, Passagem.Viagem"
    " FROM MyOrb.MSGPA50 AS Passagem"
    " JOIN ConfigEmitirVoucherImprimirItem ON ConfigEmitirVoucherImprimirItem.MSGPA50_Id = Passagem.Id"
    " JOIN ConfigEmitirVoucherImprimir"
    " ON ConfigEmitirVoucherImprimir.Id = ConfigEmitirVoucherImprimirItem.ConfigEmitirVoucherImprimir_Id"
    " WHERE ConfigEmitirVoucherImprimir.Agencia_Id = :Seccionamento_Id"
    " GROUP BY ConfigEmitirVoucherImprimir.Viagem_Id";

} // namespace

// Fills the four packets with four separate statements that take no filter: the caller gets the
// data of the whole company base, not of one agency. If one statement throws, the packets after it
// stay unfilled.
void TSMPrincipal::CarregarDadosBPeContingencia(rpc::Out<rtl::Variant>& Seccionamento, rpc::Out<rtl::Variant>& Emitente,
                                                rpc::Out<rtl::Variant>& Linha, rpc::Out<rtl::Variant>& LinhaCategoria)
{
    Seccionamento = KorvaneServidor->ResultOleVariant(kAgencias);
    Emitente = KorvaneServidor->ResultOleVariant(kEmitentes);
    // A line appears here once per category, so the same Linha_Codigo can repeat, while kLinhas
    // has one description row for it. The company text differs too: company 12 reads "12 Name"
    // here and "12 - Name" in Linha, so the two packets have to be matched by Linha_Codigo and not
    // by Linha_Empresa.
    LinhaCategoria = KorvaneServidor->ResultOleVariant(kLinhasCategorias);
    Linha = KorvaneServidor->ResultOleVariant(kLinhas);
}

// The query groups by the configured trip, so the number of tickets set up for a trip does not
// matter: three tickets of trip 7 and one of trip 9 give two rows. An agency with no configured
// trip gives a packet without rows, not an error.
rtl::Variant TSMPrincipal::ConfigEmitirVoucherImprimir(std::int32_t iSeccionamento_Id)
{
    // The query object is held in q because the packet is built from the open query on the next
    // line; it is released on return.
    auto q = Abrir(W, kVoucherViagens, {{"Seccionamento_Id", iSeccionamento_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}
