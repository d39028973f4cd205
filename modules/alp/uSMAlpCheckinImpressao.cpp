// TSMAlp: the print data of a web and phone-sale check-in (AlpCheckinImpressao.h). Three builders,
// chosen by the sale's items: the electronic tickets (Proc_ConsVendaBPe2) alone when the sale has
// any, else the fiscal-printer tickets followed by the printed-form tickets, each read back from its
// legacy ticket row. Each row also gets its settlement values, tax rates and values, discount message
// and, at the terminal that hands out numbered boarding tickets, that number.
//
// Runs after the check-in's commit, on the session's write connection in its automatic-commit mode.
// The only write is the link of a free boarding ticket of the stock to an electronic ticket: one
// conditional statement takes the lowest free number, so two prints at once never take the same one,
// and the link stays when the print fails later.
//
// Tables read: VendaItemBPe, VendaItemECF, VendaItem, Venda, Pessoa, PessoaFisica, PessoaJuridica,
// PessoaEmpresa, PessoaFuncionario, Usuarios, Seccionamento, Localidade, UF, Linha, Horario, Viagem,
// ProdutoIndividual, Produto, ProdutoImpresso, ModeloImpresso, SerieImpresso, ALPPassagemEmitida,
// ALPPassagem, MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.DescontoItem, Parametro; written:
// TicketEmbarqueEstoque.Passagem_Id.
#include "modules/alp/AlpCheckinImpressao.h"

#include "common/ZuCopiaCampos.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uBaseObject.h"
#include "common/uLayoutImpressao.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "host/uVendasParaAlp.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/uSMAlp.h"
#include "modules/alp/uSMAlpItens.h"
#include "modules/desconto/RegraPassagem.h"
#include "modules/evento/uSMEvento.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The field types of the packet table.
using namespace data;

// ---- The packet ------------------------------------------------------------------------------------

constexpr TCampoPacote kCampos[] = {
    // 1
    {"Id", ftInteger}, {"Codigo", ftString, 5}, {"Empresa", ftString, 5}, {"Empresa_NomeUsual", ftString, 25},
    {"Modelo", ftString, 10}, {"Serie", ftString, 5}, {"Bilhete", ftString, 10}, {"Descricao", ftString, 50},
    {"AgenteEmitente_CodigoSAT", ftString, 6}, {"Agencia_Emitente", ftString, 50},
    // 11
    {"Agente_Nome", ftString, 35}, {"Agente_Login", ftString, 25}, {"DataVenda", ftDate}, {"DataCaixa", ftDate},
    {"DataSaida", ftDate}, {"HoraSaida", ftTime}, {"DataViagem", ftDate}, {"HoraViagem", ftTime},
    {"Linha_Codigo", ftString, 5}, {"Linha_Descricao", ftString, 50},
    // 21
    {"Linha_Prefixo", ftString, 15}, {"Linha_Passagem_Codigo", ftString, 5},
    {"Linha_Passagem_Descricao", ftString, 50}, {"Sentido", ftString, 5}, {"Categoria", ftString, 2},
    {"Poltrona", ftString, 2}, {"Origem_Codigo", ftString, 4}, {"Destino_Codigo", ftString, 4},
    {"Embarque_Codigo", ftString, 4}, {"Embarque_Nome", ftString, 30},
    // 31
    {"Embarque_UF", ftString, 2}, {"UFEmb_Id", ftInteger}, {"Desembarque_Codigo", ftString, 4},
    {"Desembarque_Nome", ftString, 30}, {"Desembarque_UF", ftString, 2}, {"UFDesemb_Id", ftInteger},
    {"Embarque", ftString, 60}, {"Desembarque", ftString, 60}, {"ICMSVlr", ftFloat}, {"ICMS", ftFloat},
    // 41
    {"OutrosVlr", ftFloat}, {"Outros", ftFloat}, {"TipoPagamento", ftString, 50}, {"Plataforma", ftString, 6},
    {"Msg", ftString, 50}, {"Prefixo", ftString, 15}, {"Comprovante1Via", ftString, 500},
    {"Comprovante2Via", ftString, 500}, {"Acerto_ValorPago", ftCurrency}, {"Acerto_Valor", ftCurrency},
    // 51
    {"Tarifa", ftFloat}, {"Seguro", ftFloat}, {"TaxaEmbarque", ftFloat}, {"Adicional", ftFloat},
    {"Descontos", ftFloat}, {"IntermediacaoValor", ftCurrency}, {"IntermediacaoPercentagem", ftCurrency},
    {"DescontoRecurso", ftFloat}, {"DescontoEfetivo", ftFloat}, {"DescontoLimite", ftFloat},
    // 61
    {"DescontoAutorizado", ftFloat}, {"DescontoItem_Id", ftInteger}, {"DescontoPercentual", ftFloat},
    {"TipoBilhete", ftString, 2}, {"Situacao", ftString, 1}, {"Passageiro_CPF", ftString, 15},
    {"Passageiro_Nome", ftString, 100}, {"Passageiro_NumeroDocto", ftString, 20},
    {"Passageiro_OrgExpDocto", ftString, 10}, {"Passageiro_Telefone", ftString, 15},
    // 71
    {"ALP_Id", ftInteger}, {"Venda_Id", ftInteger}, {"Cliente_Nome", ftString, 35},
    {"Cliente_Documento", ftString, 20}, {"VendaItem_Id", ftInteger}, {"Informatizado", ftBoolean},
    {"CodigoRecebimento", ftInteger}, {"Layout", ftString, 1500}, {"Impressora", ftString, 50},
    {"LPP", ftString, 50},
    // 81
    {"Altura", ftInteger}, {"Largura", ftInteger}, {"TituloImpressao", ftString, 50}, {"DataRegistro", ftDate},
    {"HoraRegistro", ftTime}, {"Tipo", ftString, 2}, {"Observer_Id_Fila", ftInteger},
    {"Observer_Imprimiu", ftBoolean}, {"Observer_COO", ftString, 10}, {"Observer_CCF", ftString, 10},
    // 91
    {"Observer_NumeroSerie", ftString, 20}, {"ExisteComplemento", ftInteger}, {"TarifaReal", ftCurrency},
    {"TarifaPromocional", ftCurrency}, {"DescontoValor", ftCurrency}, {"TarifaTipo", ftString, 10},
    {"AgenciaEmitente_RazaoSocial", ftString, 50}, {"AgenciaEmitente_CNPJ", ftString, 20},
    {"AgenciaEmitente_Codigo", ftString, 4}, {"AgenciaEmitente_Nome", ftString, 70},
    // 101
    {"AgenciaEmitente_Endereco", ftString, 70}, {"AgenciaEmitente_EnderecoNumero", ftInteger},
    {"AgenciaEmitente_EnderecoBairro", ftString, 35}, {"AgenciaEmitente_Localidade", ftString, 70},
    {"AgenciaEmitente_UF", ftString, 2}, {"AgenciaEmitente_CodigoIBGE", ftString, 10},
    {"AgenciaAutorizada_Codigo", ftString, 4}, {"AgenciaAutorizada_Nome", ftString, 70},
    {"AgenciaAutorizada_Endereco", ftString, 70}, {"AgenciaAutorizada_Localidade", ftString, 70},
    // 111
    {"AgenciaAutorizada_UF", ftString, 2}, {"AgenciaAutorizada_CodigoIBGE", ftString, 10},
    {"AgenteEmitente_Codigo", ftString, 10}, {"AgenteEmitente_Nome", ftString, 35},
    {"AgenteEmitente_Login", ftString, 25}, {"Categoria_CodigoZGV", ftString, 2},
    {"BPeTipoServico_Codigo", ftString, 2}, {"BPeTipoServico_Descricao", ftString, 30},
    {"Embarque_ViagemData", ftDate}, {"Embarque_ViagemHora", ftTime},
    // 121
    {"Viagem_Tipo", ftString, 20}, {"Viagem_Plataforma", ftString, 10}, {"Viagem_SeccInicioIBGE", ftString, 10},
    {"Viagem_SeccInicioUF", ftString, 2}, {"Viagem_SeccFimIBGE", ftString, 10}, {"Viagem_SeccFimUF", ftString, 2},
    {"Viagem_DataSaida", ftDate}, {"Viagem_HoraSaida", ftTime}, {"Empresa_TAR", ftString, 20},
    {"EmpresaEmitenteJuridica_Id", ftInteger},
    // 131
    {"EmpresaEmitente_Nome", ftString, 70}, {"EmpresaEmitente_NomeUsual", ftString, 50},
    {"EmpresaEmitenteJuridica_CNPJ", ftString, 25}, {"EmpresaEmitenteJuridica_IE", ftString, 15},
    {"EmpresaEmitenteJuridica_IM", ftString, 20}, {"EmpresaEmitenteEndereco_Logradouro", ftString, 72},
    {"EmpresaEmitenteEndereco_Numero", ftString, 10}, {"EmpresaEmitenteEndereco_Bairro", ftString, 72},
    {"EmpresaEmitenteEndereco_CEP", ftString, 8}, {"EmpresaEmitenteLocalidade_Nome", ftString, 72},
    // 141
    {"EmpresaEmitenteLocalidade_CodigoIBGE", ftString, 10}, {"EmpresaEmitenteUF_UF", ftString, 2},
    {"ChaveAcesso", ftString, 150}, {"Protocolo", ftString, 100}, {"DataHoraRegistroBPe", ftDateTime},
    {"TipoCortesia", ftString, 20}, {"IsentarCobrancaImpostos", ftBoolean}, {"IsentarGeral", ftBoolean},
    {"Sequencial", ftInteger}, {"BPeTipoCST_Codigo", ftString, 2},
    // 151
    {"BPeTipoCST_CodigoParcial", ftString, 2}, {"BPeTipoCST_CobrarICMS", ftBoolean},
    {"QRCode_TaxaVirtual", ftString, 50}, {"QRCode_Erro", ftString, 1000}, {"QRCode_DescricaoTaxa", ftString, 50},
    {"Pedagio", ftCurrency}, {"Balsa", ftCurrency}, {"Desconto_Id", ftInteger}, {"ConsultaPublica", ftString, 255},
    {"URLQRCode", ftString, 200},
};
static_assert(std::size(kCampos) == 160);

// ---- Statements ------------------------------------------------------------------------------------

const char* const kSqlTemBPe = "SELECT EXISTS(SELECT 1 FROM VendaItemBPe WHERE Venda_Id = :Venda_Id) AS BPe";
const char* const kSqlBPe = "CALL Proc_ConsVendaBPe2(:Venda_Id)";

// The columns both sale-item statements give: the sale, its client, agency, seller and user.
#define ALP_CHECKIN_VENDA                                                                                 \
    " V.Id AS Venda_Id, CONCAT(S.Codigo, ' - ', S.Nome) AS Agencia_Emitente, VD.Nome AS Agente_Nome,"    \
    " U.Login AS Agente_Login, V.DataRegistro, V.HoraRegistro, CL.Nome AS Cliente_Nome,"                  \
    " IFNULL(CF.CPF, CJ.CNPJ) AS Cliente_Documento"
#define ALP_CHECKIN_VENDA_JUNCOES                                                                         \
    " JOIN Venda V ON V.Id = I.Venda_Id"                                                                  \
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"                                             \
    " LEFT JOIN Pessoa VD ON VD.Id = V.Pessoa_Id_Vendedor"                                                \
    " LEFT JOIN Usuarios U ON U.IdUser = V.Usuarios_Id"                                                   \
    " LEFT JOIN Pessoa CL ON CL.Id = V.Pessoa_Id_Cliente"                                                 \
    " LEFT JOIN PessoaFisica CF ON CF.Pessoa_Id = CL.Id LEFT JOIN PessoaJuridica CJ ON CJ.Pessoa_Id = CL.Id"

// The fiscal-printer items with their ticket's identity as stored.
const char* const kSqlItensECF =
    "SELECT" ALP_CHECKIN_VENDA ", I.Id AS VendaItem_Id, EP.NomeUsual AS Empresa_NomeUsual, P.Codigo,"
    " P.Modelo, P.Serie, P.Bilhete AS Numero"
    " FROM VendaItemECF I JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id" ALP_CHECKIN_VENDA_JUNCOES
    " LEFT JOIN PessoaEmpresa E ON E.Id = (SELECT MIN(X.Id) FROM PessoaEmpresa X WHERE X.Codigo = P.Codigo)"
    " LEFT JOIN Pessoa EP ON EP.Id = E.Pessoa_Id"
    " WHERE I.Venda_Id = :Venda_Id ORDER BY I.Id";

// The printed-form items with their form's identity (company code, model and series codes, number).
const char* const kSqlItensImpresso =
    "SELECT" ALP_CHECKIN_VENDA ", I.Id AS VendaItem_Id, EP.NomeUsual AS Empresa_NomeUsual, E.Codigo,"
    " MI.Codigo AS Modelo, SI.Codigo AS Serie, PI.Numero, IFNULL(PIM.Informatizado, 0) AS Informatizado"
    " FROM VendaItem I JOIN ProdutoIndividual PI ON PI.Id = I.ProdutoIndividual_Id"
    " JOIN Produto PR ON PR.Id = PI.Produto_Id JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id"
    " JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id"
    ALP_CHECKIN_VENDA_JUNCOES
    " LEFT JOIN PessoaEmpresa E ON E.Id = (SELECT MIN(X.Id) FROM PessoaEmpresa X WHERE X.Pessoa_Id = PR.Pessoa_Id_Empresa)"
    " LEFT JOIN Pessoa EP ON EP.Id = PR.Pessoa_Id_Empresa"
    " WHERE I.Venda_Id = :Venda_Id ORDER BY I.Id";

// The sum of the ticket's discount items of one kind (its company as Codigo, model and series
// without their padding), 0 for none.
std::string SomaDescontos(const char* tipo)
{
    return std::string("CAST(IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI WHERE DI.Empresa = P.Codigo"
                       " AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete"
                       " AND DI.Tipo = '") + tipo + "'), 0) AS DECIMAL(18,4)) AS Desconto" + tipo;
}

// The legacy ticket of an item by company ("0"-padded; a ticket without a company matches too) and
// padded identity. A1 and A2 are the ticket's first and second agency: origin and destination for a
// fiscal-printer item (:ECF = 1), boarding and alighting for a printed form. The trip is the first
// confirmed one of a schedule of the line in the ticket's direction leaving at its departure.
const std::string& SqlPassagem()
{
    static const std::string sql =
        "SELECT P.Id, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.CodAgExt, P.Operador, P.Venda, P.DataCaixa,"
        " P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodLin, IF(P.Sentido = '1', 'Ida', 'Volta') AS Sentido, P.Categ,"
        " P.Poltrona, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb, P.Tarifa, P.Balsa, P.Pedagio, P.Seguro, P.TaxaEmb,"
        " CAST(IFNULL(P.Balsa, 0) + IFNULL(P.Pedagio, 0) AS DECIMAL(18,4)) AS Adicional,"
        " P.TipoBilh, P.SitBilh, P.NomePass, P.NumDoc, P.OrgExp, P.Fone,"
        " IF(:ECF = 1, CONCAT(LO.Nome, '=', LD.Nome), CONCAT(A1.Nome, ' x ', A2.Nome)) AS Descricao,"
        " CONCAT(IF(:ECF = 1, P.CodOrig, P.CodEmb), '-', A1.Nome) AS Embarque,"
        " CONCAT(IF(:ECF = 1, P.CodDes, P.Desemb), '-', A2.Nome) AS Desembarque,"
        " U1.Sigla AS Embarque_UF, U1.Id AS UFEmb_Id, U2.Sigla AS Desembarque_UF, U2.Id AS UFDesemb_Id,"
        " L.Codigo AS Linha_Passagem_Codigo, Func_LinhaDescricao(L.Codigo) AS Linha_Passagem_Descricao,"
        " Func_LinhaPrefixoANTT(P.Linha, P.Categ, TIMESTAMP(DATE(P.Venda), IFNULL(P.Hora, '00:00:00'))) AS Linha_Prefixo,"
        " VG.Id AS Viagem_Id, Func_ViagemItemPlataforma(VG.Id, A1.Id) AS Plataforma, VG.Tipo AS Viagem_Tipo, " +
        SomaDescontos("Recurso") + ", " + SomaDescontos("Efetivo") + ", " + SomaDescontos("Limite") + ", " +
        SomaDescontos("Autorizado") +
        ", IFNULL((SELECT MIN(DI.Id) FROM MyOrb.DescontoItem DI WHERE DI.Empresa = P.Codigo"
        "   AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0) AS DescontoItem_Id,"
        " C.DescontoPercentagem AS DescontoPercentual, IF(C.Id IS NULL, 0, 1) AS ExisteComplemento,"
        " (SELECT AP.ALP_Id FROM ALPPassagemEmitida AE JOIN ALPPassagem AP ON AP.Id = AE.ALPPassagem_Id"
        "   WHERE AE.MSGPA50_Id = P.Id ORDER BY AE.Id LIMIT 1) AS ALP_Id"
        " FROM MyOrb.MSGPA50 P"
        " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
        " LEFT JOIN Seccionamento A1 ON A1.Codigo = IF(:ECF = 1, P.CodOrig, P.CodEmb)"
        " LEFT JOIN Localidade L1 ON L1.Id = A1.Localidade_Id LEFT JOIN UF U1 ON U1.Id = L1.UF_Id"
        " LEFT JOIN Seccionamento A2 ON A2.Codigo = IF(:ECF = 1, P.CodDes, P.Desemb)"
        " LEFT JOIN Localidade L2 ON L2.Id = A2.Localidade_Id LEFT JOIN UF U2 ON U2.Id = L2.UF_Id"
        " LEFT JOIN Linha L ON L.Codigo = P.CodLin"
        " LEFT JOIN Seccionamento LO ON LO.Id = L.SeccionamentoOrigem_Id"
        " LEFT JOIN Seccionamento LD ON LD.Id = L.SeccionamentoDestino_Id"
        " LEFT JOIN Viagem VG ON VG.Id = (SELECT T.Id FROM Viagem T JOIN Horario H ON H.Id = T.Horario_Id"
        "   WHERE H.Linha_Id = L.Id AND H.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta') AND T.DataSaida = P.Saida"
        "     AND T.HoraSaida = P.HorInic AND T.Confirmado = 1 ORDER BY T.Id LIMIT 1)"
        " WHERE (P.Codigo IS NULL OR P.Codigo = LPAD(:Empresa, 5, '0')) AND P.Modelo = LPAD(:Modelo, 10, ' ')"
        "   AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0')"
        " ORDER BY P.Id LIMIT 1";
    return sql;
}

const char* const kSqlComplemento =
    "SELECT Desconto_Id, TarifaReal, TarifaPromocional, DescontoValor, TarifaTipo, DescontoMsgPassagem"
    " FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id ORDER BY Id";

const char* const kSqlFuncionario = "SELECT Pessoa_Id FROM PessoaFuncionario WHERE CodigoSAT = :Codigo ORDER BY Id LIMIT 1";

// The numbered boarding ticket of the stock already linked to the ticket; the link of the free one
// with the lowest number (stock without a number is not handed out here). The link is one statement,
// conditional on the row being free: two prints at once wait on the row and the second moves on to
// the next free one, so no number is given twice.
const char* const kSqlSequencialDaPassagem =
    "SELECT Numero FROM TicketEmbarqueEstoque WHERE Passagem_Id = :Passagem_Id AND Numero IS NOT NULL LIMIT 1";
const char* const kSqlVincularSequencial =
    "UPDATE TicketEmbarqueEstoque SET Passagem_Id = :Passagem_Id"
    " WHERE Passagem_Id IS NULL AND Numero IS NOT NULL ORDER BY Numero, Id LIMIT 1";

// ---- Field copies ----------------------------------------------------------------------------------

// The two non-electronic builders: the ticket row's columns (T) and the sale row's (S).
constexpr TCopiaCampo kCopiasPassagem[] = {
    {"Id"}, {"Codigo"}, {"Empresa"}, {"Modelo"}, {"Serie"}, {"Bilhete"}, {"Descricao"}, {"Embarque"},
    {"Desembarque"}, {"Embarque_UF"}, {"Desembarque_UF"}, {"Plataforma"}, {"UFEmb_Id"}, {"UFDesemb_Id"},
    {"Viagem_Tipo"}, {"Sentido"}, {"Poltrona"}, {"Tarifa"}, {"Seguro"}, {"Pedagio"}, {"Balsa"}, {"Adicional"},
    {"DescontoRecurso"}, {"DescontoEfetivo"}, {"DescontoLimite"}, {"DescontoAutorizado"}, {"DescontoPercentual"},
    {"DescontoItem_Id"}, {"ALP_Id"}, {"ExisteComplemento"}, {"Linha_Passagem_Codigo"}, {"Linha_Passagem_Descricao"},
    {"AgenciaEmitente_Codigo", "CodAgExt"}, {"AgenteEmitente_CodigoSAT", "Operador"}, {"Prefixo", "Linha_Prefixo"},
    {"DataVenda", "Venda"}, {"DataCaixa"}, {"DataSaida", "Saida"}, {"HoraSaida", "HorInic"},
    {"DataViagem", "Viagem"}, {"HoraViagem", "HorPart"}, {"Linha_Codigo", "CodLin"}, {"Categoria", "Categ"},
    {"Origem_Codigo", "CodOrig"}, {"Destino_Codigo", "CodDes"}, {"Embarque_Codigo", "CodEmb"},
    {"Desembarque_Codigo", "Desemb"}, {"TaxaEmbarque", "TaxaEmb"}, {"TipoBilhete", "TipoBilh"},
    {"Situacao", "SitBilh"}, {"Passageiro_Nome", "NomePass"}, {"Passageiro_NumeroDocto", "NumDoc"},
    {"Passageiro_OrgExpDocto", "OrgExp"}, {"Passageiro_Telefone", "Fone"},
};
constexpr TCopiaCampo kCopiasVendaItem[] = {
    {"Agencia_Emitente"}, {"Agente_Nome"}, {"Agente_Login"}, {"Venda_Id"}, {"Cliente_Nome"}, {"Cliente_Documento"},
    {"DataRegistro"}, {"HoraRegistro"}, {"VendaItem_Id"}, {"Empresa_NomeUsual"},
};

// The electronic builder: the procedure's row.
constexpr TCopiaCampo kCopiasBPe[] = {
    {"Id"}, {"Empresa"}, {"Codigo"}, {"Modelo"}, {"Serie"}, {"Bilhete"}, {"ConsultaPublica"},
    {"AgenciaEmitente_RazaoSocial"}, {"AgenciaEmitente_CNPJ"}, {"AgenciaEmitente_Codigo"}, {"AgenciaEmitente_Nome"},
    {"AgenciaEmitente_Endereco"}, {"AgenciaEmitente_EnderecoBairro"}, {"AgenciaEmitente_Localidade"},
    {"AgenciaEmitente_UF"}, {"AgenciaEmitente_CodigoIBGE"}, {"AgenciaAutorizada_Codigo"}, {"AgenciaAutorizada_Nome"},
    {"AgenciaAutorizada_UF"}, {"AgenciaAutorizada_Endereco"}, {"AgenciaAutorizada_Localidade"},
    {"AgenciaAutorizada_CodigoIBGE"}, {"AgenteEmitente_Codigo"}, {"AgenteEmitente_Nome"}, {"AgenteEmitente_Login"},
    {"DataCaixa"}, {"Viagem_Plataforma"}, {"Viagem_Tipo"}, {"Viagem_SeccInicioIBGE"}, {"Viagem_SeccInicioUF"},
    {"Viagem_SeccFimIBGE"}, {"Viagem_SeccFimUF"}, {"Viagem_DataSaida"}, {"Viagem_HoraSaida"}, {"Embarque_ViagemData"},
    {"Embarque_ViagemHora"}, {"Linha_Codigo"}, {"Linha_Descricao"}, {"Linha_Prefixo"}, {"Linha_Passagem_Codigo"},
    {"Linha_Passagem_Descricao"}, {"Sentido"}, {"Categoria_CodigoZGV"}, {"BPeTipoServico_Codigo"},
    {"BPeTipoServico_Descricao"}, {"Poltrona"}, {"Embarque_Codigo"}, {"Embarque_Nome"}, {"Embarque_UF"},
    {"Desembarque_Codigo"}, {"Desembarque_Nome"}, {"Desembarque_UF"}, {"Tarifa"}, {"Seguro"}, {"Adicional"},
    {"Pedagio"}, {"Balsa"}, {"IntermediacaoValor"}, {"IntermediacaoPercentagem"}, {"Descontos"},
    {"DescontoPercentual"}, {"Passageiro_CPF"}, {"Passageiro_Nome"}, {"Passageiro_Telefone"}, {"ALP_Id"},
    {"Venda_Id"}, {"Cliente_Nome"}, {"Cliente_Documento"}, {"VendaItem_Id"}, {"DataRegistro"}, {"HoraRegistro"},
    {"Tipo"}, {"ExisteComplemento"}, {"Empresa_TAR"}, {"EmpresaEmitenteJuridica_Id"}, {"EmpresaEmitente_Nome"},
    {"EmpresaEmitente_NomeUsual"}, {"EmpresaEmitenteJuridica_CNPJ"}, {"EmpresaEmitenteJuridica_IE"},
    {"EmpresaEmitenteJuridica_IM"}, {"EmpresaEmitenteEndereco_Logradouro"}, {"EmpresaEmitenteEndereco_Numero"},
    {"EmpresaEmitenteEndereco_Bairro"}, {"EmpresaEmitenteEndereco_CEP"}, {"EmpresaEmitenteLocalidade_Nome"},
    {"EmpresaEmitenteLocalidade_CodigoIBGE"}, {"EmpresaEmitenteUF_UF"}, {"ChaveAcesso"}, {"Protocolo"},
    {"BPeTipoCST_Codigo"}, {"BPeTipoCST_CodigoParcial"}, {"DataHoraRegistroBPe"}, {"URLQRCode"}, {"TipoCortesia"},
    {"DataVenda", "Venda"}, {"Categoria", "Categ"}, {"Origem_Codigo", "CodOrig"}, {"Destino_Codigo", "CodDes"},
    {"TaxaEmbarque", "TaxaEmb"}, {"TipoBilhete", "TipoBilh"}, {"Situacao", "SitBilh"},
    {"Passageiro_NumeroDocto", "Passageiro_NumDocto"}, {"Passageiro_OrgExpDocto", "Passageiro_TipoDocto"},
    {"BPeTipoCST_CobrarICMS"}, {"IsentarCobrancaImpostos"}, {"IsentarGeral"},
};

// ---- Texts -----------------------------------------------------------------------------------------

// The description of a ticket type without fare; `eletronico` marks the types only the electronic
// builder knows.
struct Gratuidade {
    const char* Tipo;
    const char* Texto;
    bool SoEletronico;
};
constexpr Gratuidade kGratuidades[] = {
    {"06", "Autorização de viagem - Passe livre", false}, {"08", "Gratuidade de criança", false},
    {"05", "Passe livre empresarial", true}, {"09", "Passe livre auditores e Agente de trabalho", false},
    {"10", "Bilhete de viagem do jovem", false}, {"11", "Bilhete de viagem do idoso", false},
    {"16", "Transporte militar gratuito", false}, {"17", "Cortesia", true},
};

bool Um(const std::string& valor, std::initializer_list<std::string_view> lista)
{
    for (std::string_view v : lista)
        if (rtl::SameText(valor, std::string(v))) return true;
    return false;
}

// An amount of a row or of the packet, NULL as 0 (a ticket without fare is free).
rtl::Currency Dinheiro(const data::TField& f) { return f.IsNull() ? rtl::Currency() : f.AsCurrency(); }

// A date or time the discount search reads as none.
rtl::TDateTime Nulo() { return rtl::TDateTime(std::numeric_limits<double>::quiet_NaN()); }

// ---- The print -------------------------------------------------------------------------------------

class ImpressaoCheckin {
public:
    ImpressaoCheckin(TSMAlp& alp, std::int32_t venda, const TSessao& sessao)
        : alp_(alp), venda_(venda), sessao_(sessao), c_(KorvaneServidor->ConexaoMysqlGravacao())
    {
        data::DefinirCampos(dados_.FieldDefs(), kCampos);
        dados_.CreateDataSet();
    }

    void Executar()
    {
        if (alp::Abrir(c_, kSqlTemBPe, {{"Venda_Id", venda_}})->FieldByName("BPe").AsInteger() != 0) {
            Eletronicas();
        } else {
            Itens(true);
            Itens(false);
        }
        if (dados_.State() == data::dsEdit || dados_.State() == data::dsInsert) dados_.Post();
        dados_.First();
    }

    rtl::Variant Dados() const { return rtl::Variant(dados_.Data()); }
    boost::json::array& Layouts() { return layouts_; }

private:
    data::TField& F(std::string_view nome) { return dados_.FieldByName(nome); }
    static void Log(const std::string& texto) { KorvaneServidor->InserirLog(texto); }

    void Itens(bool ecf);
    void Tarifados(const db::Query& t, bool ecf);
    void Eletronicas();
    void Sequencial(std::int32_t passagem);
    void Gratuita(const std::string& tipoBilhete, bool eletronico);
    void Acerto(const db::Query& q);
    void Complemento(std::int32_t passagem, bool eletronico);
    void Regra(const db::Query& q, std::int32_t funcionario);
    void Layout(const db::Query& t, const db::Query& s);
    TSMTarifa& Tarifa()
    {
        if (!tarifa_) tarifa_ = std::make_unique<TSMTarifa>();
        return *tarifa_;
    }

    TSMAlp& alp_;
    std::int32_t venda_;
    const TSessao& sessao_;
    db::Connection* c_;
    TClientDataSet dados_;
    std::vector<std::string> tiposPagamento_;
    std::string textoICMS_, textoOutros_;
    boost::json::array layouts_;
    std::unique_ptr<TSMTarifa> tarifa_;
    std::unique_ptr<host::TVendasParaAlp> vendas_;
};

// The fiscal-printer items (ecf), or the printed forms, each with its legacy ticket; an item whose
// ticket is not found gives no row.
void ImpressaoCheckin::Itens(bool ecf)
{
    auto s = alp::Abrir(c_, ecf ? kSqlItensECF : kSqlItensImpresso, {{"Venda_Id", venda_}});
    for (s->First(); !s->Eof(); s->Next()) {
        const data::TField& empresa = s->FieldByName("Codigo");
        auto t = alp::Abrir(c_, SqlPassagem().c_str(),
                            {{"ECF", ecf ? 1 : 0},
                             {"Empresa", empresa.IsNull() ? rtl::Variant(rtl::Null) : rtl::Variant(empresa.AsString())},
                             {"Modelo", s->FieldByName("Modelo").AsString()},
                             {"Serie", s->FieldByName("Serie").AsString()},
                             {"Bilhete", s->FieldByName("Numero").AsString()}});
        if (t->IsEmpty()) continue;
        if (!ecf) Log("Inserindo dados no Impresso informatizado...");
        dados_.Append();
        CopiarCampos(dados_, *t, kCopiasPassagem);
        CopiarCampos(dados_, *s, kCopiasVendaItem);
        F("IntermediacaoValor").SetAsCurrency(rtl::Currency());
        F("IntermediacaoPercentagem").SetAsCurrency(rtl::Currency());
        const bool informatizado = !ecf && s->FieldByName("Informatizado").AsInteger() != 0;
        F("Informatizado").SetAsBoolean(ecf || informatizado);
        if (!ecf) {
            F("BPeTipoCST_Codigo").SetAsString(std::string());
            F("BPeTipoCST_CodigoParcial").SetAsString(std::string());
            F("BPeTipoCST_CobrarICMS").SetAsBoolean(false);
        }
        if (Dinheiro(t->FieldByName("Tarifa")) <= rtl::Currency()) {
            Log("Tarifa = 0");
            Gratuita(t->FieldByName("TipoBilh").AsString(), false);
        } else {
            Tarifados(*t, ecf);
        }
        if (informatizado) Layout(*t, *s);
        dados_.Post();
    }
}

// The fare-dependent fields of a paying fiscal-printer or printed-form ticket.
void ImpressaoCheckin::Tarifados(const db::Query& t, bool ecf)
{
    Log("Tarifa > 0");
    if (!ecf && Um(t.FieldByName("TipoBilh").AsString(), {"12", "15"}))
        tiposPagamento_.clear();
    else
        Acerto(t);
    const long double tarifa = Dinheiro(t.FieldByName("Tarifa")).ToExtended();
    const double icms = Tarifa().ICMSAgencia(t.FieldByName("CodEmb").AsString());
    const double outros = Tarifa().OutrosTributos("OutrosTributos");
    textoICMS_ = TextoTributo(tarifa, icms);
    textoOutros_ = TextoTributo(tarifa, outros);
    F("ICMS").SetAsFloat(icms);
    F("ICMSVlr").SetAsFloat(ValorTributo(tarifa, icms));
    F("Outros").SetAsFloat(outros);
    F("OutrosVlr").SetAsFloat(ValorTributo(tarifa, outros));
    const bool complemento = t.FieldByName("ExisteComplemento").AsInteger() == 1;
    if (complemento) Complemento(t.FieldByName("Id").AsInteger(), false);
    if (ecf && !complemento) Regra(t, sessao_.Funcionario_Id);
}

void ImpressaoCheckin::Eletronicas()
{
    // The sale id travels as a bound text.
    auto r = alp::Abrir(c_, kSqlBPe, {{"Venda_Id", std::to_string(venda_)}});
    const bool catraca = Parametro().AsBoolean("HabilitarCodigoBarraCatracaCuritiba");
    for (r->First(); !r->Eof(); r->Next()) {
        const std::int32_t id = r->FieldByName("Id").AsInteger();
        const std::string tipo = r->FieldByName("TipoBilh").AsString();
        dados_.Append();
        CopiarCampos(dados_, *r, kCopiasBPe);
        const data::TField& numero = r->FieldByName("AgenciaEmitente_EnderecoNumero");
        // An address number that is no number ("S/N") counts as none.
        F("AgenciaEmitente_EnderecoNumero")
            .SetAsInteger(numero.IsNull() ? 0 : rtl::StrToIntDef(rtl::Trim(numero.AsString()), 0));
        const rtl::TDateTime agora = rtl::Now();
        F("DataRegistro").SetAsDateTime(rtl::TDateTime(std::floor(agora.Value)));
        F("HoraRegistro").SetAsDateTime(rtl::TDateTime(agora.Value - std::floor(agora.Value)));
        if (Um(tipo, {"03", "12", "02"})) F("TarifaReal").SetAsCurrency(Dinheiro(r->FieldByName("Tarifa")));
        F("Sequencial").SetAsInteger(0);
        if (catraca && r->FieldByName("CodEmb").AsString() == "0209") Sequencial(id);

        if (!Um(tipo, {"03", "12"})) {
            const bool complemento = r->FieldByName("ExisteComplemento").AsInteger() == 1;
            if (complemento) Complemento(id, true);
            const std::int32_t cortesia = r->FieldByName("CortesiaAutorizacaopassagem_Id").AsInteger();
            if (!r->FieldByName("TipoCortesia").AsString().empty() && cortesia != 0)
                F("Desconto_Id").SetAsInteger(cortesia);
            if (Dinheiro(r->FieldByName("Tarifa")) <= rtl::Currency()) {
                Log("Tarifa = 0");
                if (Dinheiro(r->FieldByName("TaxaEmb")) == rtl::Currency() &&
                    Dinheiro(r->FieldByName("Adicional")) == rtl::Currency())
                    Gratuita(tipo, true);
            } else {
                Acerto(*r);
                if (r->FieldByName("ExisteComplemento").AsInteger() == 0) {
                    auto f = alp::Abrir(c_, kSqlFuncionario, {{"Codigo", r->FieldByName("Operador").AsString()}});
                    Regra(*r, f->IsEmpty() ? 0 : f->FieldByName("Pessoa_Id").AsInteger());
                }
            }
        } else {
            F("TarifaReal").SetAsCurrency(Dinheiro(r->FieldByName("Tarifa")));
            Acerto(*r);
        }

        // Taxes on the real fare less the discounts (no real fare: 0).
        const std::string origem = StrZero(r->FieldByName("CodOrig").AsString(), 4);
        Log("*** ICMS Agencia " + origem);
        const double icms = Tarifa().ICMSAgencia(origem);
        Log("*** ICMS: " + rtl::FloatToStr(icms));
        Log("*** Outros tributos");
        const double outros = Tarifa().OutrosTributos("OutrosTributos");
        Log("*** Outros tributos: " + rtl::FloatToStr(outros));
        const long double base =
            (Dinheiro(F("TarifaReal")) - Dinheiro(r->FieldByName("Descontos"))).ToExtended();
        F("ICMS").SetAsFloat(icms);
        F("ICMSVlr").SetAsFloat(ValorTributo(base, icms));
        F("Outros").SetAsFloat(outros);
        F("OutrosVlr").SetAsFloat(ValorTributo(base, outros));
        dados_.Post();
    }
}

// The numbered boarding ticket of the ticket: the one linked already (a second print shows the same
// number), else the lowest free one, linked here; 0 when the stock has none left.
void ImpressaoCheckin::Sequencial(std::int32_t passagem)
{
    auto numero = [&] {
        auto q = alp::Abrir(c_, kSqlSequencialDaPassagem, {{"Passagem_Id", passagem}});
        return q->IsEmpty() ? 0 : q->FieldByName("Numero").AsInteger();
    };
    std::int32_t n = numero();
    if (n == 0) {
        try {
            alpitens::Executar(kSqlVincularSequencial, {{"Passagem_Id", passagem}});
        } catch (const std::exception&) {
            // Another print of the same ticket linked one first (one stocked ticket per ticket): that
            // number is the ticket's.
            if (numero() == 0) throw;
        }
        n = numero();
    }
    F("Sequencial").SetAsInteger(n);
}

// A ticket without fare: its type's description joins the payment-type list, the tax texts are
// cleared and nothing is settled.
void ImpressaoCheckin::Gratuita(const std::string& tipoBilhete, bool eletronico)
{
    for (const Gratuidade& g : kGratuidades)
        if ((eletronico || !g.SoEletronico) && tipoBilhete == g.Tipo) tiposPagamento_.emplace_back(g.Texto);
    textoICMS_.clear();
    textoOutros_.clear();
    F("TipoPagamento").SetAsString(tiposPagamento_.empty() ? std::string() : tiposPagamento_.front());
    F("Acerto_Valor").SetAsCurrency(rtl::Currency());
    F("Acerto_ValorPago").SetAsCurrency(rtl::Currency());
}

// The settlement values: fare, boarding fee, insurance and additional charges to cents, a tie to the
// even cent.
void ImpressaoCheckin::Acerto(const db::Query& q)
{
    const rtl::Currency valor = ArredondarCentavosMetadePar(
        Dinheiro(q.FieldByName("Tarifa")) + Dinheiro(q.FieldByName("TaxaEmb")) + Dinheiro(q.FieldByName("Seguro")) +
        Dinheiro(q.FieldByName("Adicional")));
    Log("Valor do acerto: " + rtl::CurrToStr(valor));
    F("Acerto_Valor").SetAsCurrency(valor);
    Log("Valor do acerto pago: " + rtl::CurrToStr(valor));
    F("Acerto_ValorPago").SetAsCurrency(valor);
}

// The complement of the ticket; the electronic builder also takes its discount value and fare type.
void ImpressaoCheckin::Complemento(std::int32_t passagem, bool eletronico)
{
    auto c = alp::Abrir(c_, kSqlComplemento, {{"Id", passagem}});
    for (c->First(); !c->Eof(); c->Next()) {
        CopiarCampo(F("Desconto_Id"), c->FieldByName("Desconto_Id"));
        CopiarCampo(F("TarifaReal"), c->FieldByName("TarifaReal"));
        CopiarCampo(F("TarifaPromocional"), c->FieldByName("TarifaPromocional"));
        if (eletronico) {
            CopiarCampo(F("DescontoValor"), c->FieldByName("DescontoValor"));
            CopiarCampo(F("TarifaTipo"), c->FieldByName("TarifaTipo"));
        }
        F("Msg").SetAsString(std::string());
        if (rtl::AnsiSameText(c->FieldByName("TarifaTipo").AsString(), "Líquida"))
            CopiarCampo(F("Msg"), c->FieldByName("DescontoMsgPassagem"));
    }
}

// The message of the discount rule in force for the ticket (row of the ticket statement or of the
// procedure), searched for the employee given.
void ImpressaoCheckin::Regra(const db::Query& q, std::int32_t funcionario)
{
    std::shared_ptr<TDescontoBusca> busca = desconto::BuscaDaPassagem(q, Nulo());
    const data::TField& venda = q.FieldByName("Venda");
    busca->DataVenda = !q.FieldByName("Viagem").IsNull() ? busca->DataViagem
                       : venda.IsNull()                  ? Nulo()
                                                         : venda.AsDateTime();
    busca->TipoVeiculo_Id = alp_.SMEvento().TipoVeiculo_Id(q.FieldByName("Categ").AsString());
    busca->Funcionario_Id = funcionario;
    if (auto msg = desconto::MsgRegraPassagem(busca, Dinheiro(q.FieldByName("DescontoRecurso"))))
        F("Msg").SetAsString(rtl::LeftStr(*msg, F("Msg").Size()));
}

// The layout of a computerised form: the ticket's company, the form's model, series and number, the
// payment-type list and the current tax texts; its title and JSON join the row and the array.
void ImpressaoCheckin::Layout(const db::Query& t, const db::Query& s)
{
    const std::string modelo = s.FieldByName("Modelo").AsString();
    const std::string serie = s.FieldByName("Serie").AsString();
    const std::string numero = s.FieldByName("Numero").AsString();
    Log("Gerando layout de impressão Bilhete Nº " + numero);
    if (!vendas_) vendas_ = host::CriarVendasParaAlp();
    const std::shared_ptr<TLayout> layout =
        vendas_->GerarLayoutImpressao_NEW(t.FieldByName("Codigo").AsString(), modelo, serie, numero, sessao_.Terminal_Id,
                                          tiposPagamento_, textoICMS_, textoOutros_, false);
    F("TituloImpressao").SetAsString(modelo + "-" + serie + "|" + numero);
    layouts_.push_back(TZuBaseObject::ObjetoParaJSON(layout));
}

} // namespace

void alp::DadosImpressaoCheckin(TSMAlp& alp, std::int32_t Venda_Id, std::int32_t /*Alp_Id*/, const TSessao& pSessao,
                                rtl::Variant& pDados, boost::json::array& Layout)
{
    ImpressaoCheckin impressao(alp, Venda_Id, pSessao);
    impressao.Executar();
    pDados = impressao.Dados();
    Layout = std::move(impressao.Layouts());
}
