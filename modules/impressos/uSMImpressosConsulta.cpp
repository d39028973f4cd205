// TSMImpressos: the free-form ticket search of the point of sale (ConsultarPassagem) and the
// printed-form tickets of a sale in the print packet's layout (BuscarPassagemDetalhadaVenda). Tables:
// MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.PassagemVinculo, MyOrb.MSATA18, MyOrb.DescontoItem,
// Linha, Seccionamento, Localidade, UF, TipoVeiculo, Pessoa, PessoaFisica, VendaItem and the form stock.
#include "common/uTipo/Passagem.h"
#include "common/ZuUtils.h"
#include "host/uImpressoEstoque.h"
#include "host/uSMContainer.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/vendas/CarregadorPacote.h"
#include "modules/vendas/ImpressaoVendaCampos.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The passenger's CPF: the complement's passenger, else its person.
const char* const kCpf =
    "IFNULL((SELECT F.CPF FROM PessoaFisica F WHERE F.Pessoa_Id = C.Passageiro_Id ORDER BY F.Id LIMIT 1),"
    " (SELECT F.CPF FROM PessoaFisica F WHERE F.Pessoa_Id = C.Pessoa_Id ORDER BY F.Id LIMIT 1))";
// A boarding or alighting point of unknown state counts as another state ("Federal").
const char* const kLinhaTipo = "IF(UFE.Id <=> UFD.Id AND UFE.Id IS NOT NULL, 'Estadual', 'Federal')";
// The line's direction (Linha.Direcao) read with the ticket's: north-bound outward or south-bound back.
const char* const kViagemSentido =
    "IF((L.Direcao = 'Norte' AND P.Sentido = '1') OR (L.Direcao = 'Sul' AND P.Sentido = '2'), 'Norte', 'Sul')";

// Base of the search, to which ConsultarPassagem adds WHERE and ORDER BY. The filters there name
// the aliases P, C, AX, L, LEmp, UFE and UFD, so renaming one here breaks them. The complement is
// an inner join: a ticket without its row is not listed, while an unknown agency, stop or line
// keeps the ticket, with "?" as the name of the agency or stop. Seguro adds the fare of the first
// ticket linked with type 11: an own insurance of 2.00 and a linked fare of 5.00 show as 7.00.
const std::string kSqlConsulta = std::string(
    "SELECT P.Id, P.Codigo AS Empresa_Codigo, TRIM(P.Modelo) AS Modelo_Codigo, TRIM(P.Serie) AS Serie_Codigo,"
    " P.Bilhete, CONCAT(IFNULL(P.CodAgExt, ''), ' - ', IFNULL(AX.Nome, '?')) AS Agencia,"
    " CONCAT(IFNULL(P.CodOrig, ''), ' - ', IFNULL(SO.Nome, '?')) AS Origem,"
    " CONCAT(IFNULL(P.CodDes, ''), ' - ', IFNULL(SD.Nome, '?')) AS Destino,"
    " CONCAT(IFNULL(P.CodEmb, ''), ' - ', IFNULL(SE.Nome, '?')) AS Embarque,"
    " CONCAT(IFNULL(P.Desemb, ''), ' - ', IFNULL(SA.Nome, '?')) AS Desembarque,"
    " P.CodLin AS Linha_Codigo, ") + kLinhaTipo + " AS Linha_Tipo, " + kViagemSentido + " AS Viagem_Sentido,"
    " P.Venda AS DataVenda, P.Viagem AS DataViagem, P.Tarifa,"
    " IFNULL(P.Seguro, 0) + IFNULL((SELECT PS.Tarifa FROM MyOrb.PassagemVinculo VS"
    "   JOIN MyOrb.MSGPA50 PS ON PS.Id = VS.Passagem_Id_Vinculada"
    "   WHERE VS.Passagem_Id_Principal = P.Id AND VS.Tipo = 11 ORDER BY VS.Id LIMIT 1), 0) AS Seguro,"
    " P.TaxaEmb, P.Balsa, P.Pedagio, P.ExcBag, IFNULL(C.IntermediacaoValor, 0) AS IntermediacaoValor,"
    " IFNULL(C.TaxaServicoValor, 0) AS TaxaServicoValor, P.Poltrona, P.TipoBilh AS TipoBilhete,"
    " CASE P.SitBilh WHEN 'N' THEN 'Normal' WHEN 'C' THEN 'Cancelada' WHEN 'D' THEN 'Devolvida'"
    "  WHEN 'S' THEN 'Substituída' WHEN 'E' THEN 'Emitida' ELSE P.SitBilh END AS Situacao,"
    " IFNULL((SELECT R.cDescri FROM MyOrb.MSATA18 R WHERE R.cCodAg = P.CodOAg), P.CodOAg) AS TipoRMD,"
    " P.NomePass AS Passageiro_Nome, P.Fone AS Passageiro_Telefone, P.NumDoc AS Passageiro_NumDoc,"
    " P.OrgExp AS Passageiro_OrgExp, " + kCpf + " AS Passageiro_CPF"
    " FROM MyOrb.MSGPA50 P JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN Seccionamento AX ON AX.Codigo = P.CodAgExt"
    " LEFT JOIN Seccionamento SO ON SO.Codigo = P.CodOrig LEFT JOIN Seccionamento SD ON SD.Codigo = P.CodDes"
    " LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb LEFT JOIN Seccionamento SA ON SA.Codigo = P.Desemb"
    " LEFT JOIN Localidade LE ON LE.Id = SE.Localidade_Id LEFT JOIN UF UFE ON UFE.Id = LE.UF_Id"
    " LEFT JOIN Localidade LDs ON LDs.Id = SA.Localidade_Id LEFT JOIN UF UFD ON UFD.Id = LDs.UF_Id"
    " LEFT JOIN Linha L ON L.Codigo = P.CodLin"
    " LEFT JOIN PessoaEmpresa LEmp ON LEmp.Pessoa_Id = L.Pessoa_Id";

const char* const kFiltroVazio = "Informe ao menos um filtro para a consulta de passagens.";

// A date of the filter in the process format ("dd/mm/yyyy"); refused when it is no date.
rtl::TDateTime DataDoFiltro(const std::string& texto)
{
    // A text of blanks only is not empty for the caller's test, so it gets as far as this and is
    // judged after trimming. The message repeats the text as it was received.
    rtl::TDateTime d{};
    if (!rtl::TryStrToDate(rtl::Trim(texto), d)) throw rtl::Exception("Data inválida na consulta de passagens: " + texto);
    return d;
}

// The printed-form items of a sale: company code, model, series and number of each form.
const std::string kSqlItensVenda = std::string(
    "SELECT VI.Id AS VendaItem_Id, PessoaEmpresa.Codigo AS Empresa, ModeloImpresso.Codigo AS Modelo,"
    " SerieImpresso.Codigo AS Serie, ProdutoIndividual.Numero FROM VendaItem VI"
    " JOIN ProdutoIndividual ON ProdutoIndividual.Id = VI.ProdutoIndividual_Id"
    " JOIN Produto ON Produto.Id = ProdutoIndividual.Produto_Id") +
    ZU_PRODUTO_IMPRESSO " WHERE VI.Venda_Id = :Venda_Id ORDER BY VI.Id";

// The ticket of one item (its issuing company, or a ticket without one) with the packet's columns.
const char* const kSqlPassagemItem =
    "SELECT P.Id, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.Tipo, P.Poltrona,"
    " IF(P.Sentido = '1', 'Ida', 'Volta') AS Sentido,"
    " (SELECT AP.ALP_Id FROM ALPPassagemEmitida E JOIN AlpPassagem AP ON AP.Id = E.ALPPassagem_Id"
    "   WHERE E.MSGPA50_Id = P.Id ORDER BY E.Id DESC LIMIT 1) AS ALP_Id,"
    " CONCAT(IFNULL(SE.Nome, ''), ' x ', IFNULL(SA.Nome, '')) AS Descricao,"
    " P.CodAgExt AS AgenciaEmitente_Codigo, P.Operador AS AgenteEmitente_CodigoSAT,"
    " CONCAT(IFNULL(P.CodEmb, ''), '-', IFNULL(SE.Nome, '')) AS Embarque,"
    " CONCAT(IFNULL(P.Desemb, ''), '-', IFNULL(SA.Nome, '')) AS Desembarque,"
    " UFE.Sigla AS Embarque_UF, UFD.Sigla AS Desembarque_UF, UFE.Id AS UFEmb_Id, UFD.Id AS UFDesemb_Id,"
    " Func_ViagemItemPlataforma(C.Viagem_Id, SE.Id) AS Plataforma,"
    " (SELECT VG.Tipo FROM Viagem VG JOIN Horario H ON H.Id = VG.Horario_Id JOIN Linha LH ON LH.Id = H.Linha_Id"
    "   WHERE LH.Codigo = P.CodLin AND H.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta') AND VG.DataSaida = P.Saida"
    "   AND VG.HoraSaida = P.HorInic AND VG.Confirmado = 1 ORDER BY VG.Id LIMIT 1) AS Viagem_Tipo,"
    " Func_LinhaPrefixoANTT(P.CodLin, P.Categ, P.Venda) AS Prefixo,"
    " P.Venda AS DataVenda, P.DataCaixa, P.Saida AS DataSaida, P.Viagem AS DataViagem,"
    " P.HorInic AS HoraSaida, P.HorPart AS HoraViagem, P.CodLin AS Linha_Codigo, P.Categ AS Categoria,"
    " P.CodOrig AS Origem_Codigo, P.CodDes AS Destino_Codigo, P.CodEmb AS Embarque_Codigo,"
    " P.Desemb AS Desembarque_Codigo, P.Tarifa, P.Seguro, IFNULL(P.Pedagio, 0) AS Pedagio,"
    " IFNULL(P.Balsa, 0) AS Balsa, P.TaxaEmb AS TaxaEmbarque, IFNULL(P.Balsa, 0) + IFNULL(P.Pedagio, 0) AS Adicional,"
    " IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI WHERE DI.Tipo = 'Recurso'"
    "   AND DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0)"
    "  AS DescontoRecurso,"
    " IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI WHERE DI.Tipo = 'Efetivo'"
    "   AND DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0)"
    "  AS DescontoEfetivo,"
    " IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI WHERE DI.Tipo = 'Limite'"
    "   AND DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0)"
    "  AS DescontoLimite,"
    " IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI WHERE DI.Tipo = 'Autorizado'"
    "   AND DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0)"
    "  AS DescontoAutorizado,"
    " IFNULL((SELECT MIN(DI.Id) FROM MyOrb.DescontoItem DI"
    "   WHERE DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0)"
    "  AS DescontoItem_Id,"
    " P.TipoBilh AS TipoBilhete, P.SitBilh AS Situacao, P.NomePass AS Passageiro_Nome,"
    " P.NumDoc AS Passageiro_NumeroDocto, P.OrgExp AS Passageiro_OrgExpDocto, P.Fone AS Passageiro_Telefone"
    " FROM MyOrb.MSGPA50 P LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb LEFT JOIN Seccionamento SA ON SA.Codigo = P.Desemb"
    " LEFT JOIN Localidade LE ON LE.Id = SE.Localidade_Id LEFT JOIN UF UFE ON UFE.Id = LE.UF_Id"
    " LEFT JOIN Localidade LD ON LD.Id = SA.Localidade_Id LEFT JOIN UF UFD ON UFD.Id = LD.UF_Id"
    " WHERE (P.Codigo = :Codigo OR P.Codigo IS NULL) AND P.Modelo = :Modelo AND P.Serie = :Serie"
    " AND P.Bilhete = :Bilhete ORDER BY P.Id LIMIT 1";

// The ticket packet of the sale print, without the fields this packet leaves out and with the older
// issuing-company fields in place of the sixteen newer ones.
std::vector<vendas::CampoCarga> CamposPassagemDetalhadaVenda()
{
    using namespace vendas;
    // Names are compared whole and with their case. An entry that matches no name in
    // kCamposImpressaoPassagem has no effect and raises no error, so a field renamed in that list
    // must be renamed here too, or it comes back into this packet.
    static const char* const kFora[] = {
        "Linha_Passagem_Codigo", "Linha_Passagem_Descricao", "Embarque_Id", "Embarque_CodigoIBGE", "Desembarque_Id",
        "Desembarque_CodigoIBGE", "IntermediacaoValor", "IntermediacaoPercentagem", "Desconto_Id", "ConsultaPublica",
        "URLQRCode", "VendaTrecho_Id", "VendaTrechoItem_Id", "VendaTrecho_Agrupada", "VendaBilheteMensagem", "Viagem_Id",
        "Passagem_Id_Principal_SeguroViagem", "NumeroDAV", "TaxaServicoValor", "TaxaServicoPercentagem", "eQRCode"};
    // These go into the packet as one block and in this order, at the place the loop below picks.
    const std::vector<CampoCarga> empresa = {
        CampoTexto("Empresa_TAR", 20), CampoInteiro("EmpresaEmitenteJuridica_Id"), CampoTexto("EmpresaEmitente_Nome", 70),
        CampoTexto("EmpresaEmitente_NomeUsual", 50), CampoTexto("EmpresaEmitenteJuridica_CNPJ", 25),
        CampoTexto("EmpresaEmitenteJuridica_IE", 15), CampoTexto("EmpresaEmitenteJuridica_IM", 20),
        CampoTexto("EmpresaEmitenteEndereco_Logradouro", 72), CampoTexto("EmpresaEmitenteEndereco_Numero", 10),
        CampoTexto("EmpresaEmitenteEndereco_Bairro", 72), CampoTexto("EmpresaEmitenteEndereco_CEP", 8),
        CampoTexto("EmpresaEmitenteLocalidade_Nome", 72), CampoTexto("EmpresaEmitenteLocalidade_CodigoIBGE", 10),
        CampoTexto("EmpresaEmitenteUF_UF", 2)};
    std::vector<CampoCarga> campos;
    // The shared list sets the order of the packet's fields; this loop leaves out or replaces
    // entries but moves none of those it keeps.
    for (const CampoCarga& c : kCamposImpressaoPassagem) {
        const std::string nome = c.Nome;
        if (std::find(std::begin(kFora), std::end(kFora), nome) != std::end(kFora)) continue;
        // rfind with position 0 is a "starts with" test. The underscore belongs to the prefix: a
        // name such as EmpresaEmitenteJuridica_Id does not start with it and is not caught here.
        if (nome.rfind("EmpresaEmitente_", 0) == 0) {
            // One field of the newer group marks where the whole older block is inserted, and the
            // rest of the group is dropped. If EmpresaEmitente_TAR left the shared list, the older
            // block would not be inserted at all.
            if (nome == "EmpresaEmitente_TAR") campos.insert(campos.end(), empresa.begin(), empresa.end());
            continue;
        }
        campos.push_back(c);
    }
    return campos;
}

} // namespace

// Turns each filled field of the filter into one condition and one bound parameter, joins the
// conditions with AND and runs them on kSqlConsulta. It throws when no condition results, when a
// date can't be read and when no ticket is found, so a caller that gets a result has at least one
// row.
rtl::Variant TSMImpressos::ConsultarPassagem(const std::shared_ptr<TConsultaPassagem>& pConsultaPassagem)
{
    // A null pointer is read as a default-built filter, so the code below can use f without
    // further tests.
    const TConsultaPassagem f = pConsultaPassagem ? *pConsultaPassagem : TConsultaPassagem{};
    std::vector<std::string> condicoes;
    db::TParamValues v;
    // The emptiness test looks at the raw value, while the parameter may be a converted one. That
    // matters for padded fields: an empty model padded to 10 is ten blanks, which would count as a
    // filter and find nothing.
    auto filtro = [&](const std::string& valor, const std::string& condicao, const std::string& nome,
                      const rtl::Variant& parametro) {
        if (valor.empty()) return;
        condicoes.push_back(condicao);
        v.push_back({nome, parametro});
    };

    // The CPF list: one parameter per value.
    if (!f.Passageiro_CPF.empty()) {
        std::vector<std::string> nomes;
        std::size_t inicio = 0;
        // Cuts the list at its commas. For "111, ,222" the pieces are "111", a blank one that is
        // skipped, and "222", which gives the parameters CPF0 and CPF1. The last piece has no
        // comma, so fim becomes the size and inicio moves one past it, which ends the loop.
        while (inicio <= f.Passageiro_CPF.size()) {
            std::size_t fim = f.Passageiro_CPF.find(',', inicio);
            if (fim == std::string::npos) fim = f.Passageiro_CPF.size();
            const std::string valor = rtl::Trim(f.Passageiro_CPF.substr(inicio, fim - inicio));
            // Moves on before the blank test below; after its continue, the loop would otherwise
            // read the same blank piece forever.
            inicio = fim + 1;
            if (valor.empty()) continue;
            // The number comes from the values kept so far, not from the place in the list, so
            // skipped pieces leave no gaps and no name is used twice.
            const std::string nome = "CPF" + std::to_string(nomes.size());
            nomes.push_back(":" + nome);
            v.push_back({nome, valor});
        }
        // A list of commas and blanks gives no condition. It then counts as an unfilled filter,
        // and the search is refused if nothing else was filled.
        if (!nomes.empty()) {
            std::string lista;
            for (const std::string& n : nomes) lista += (lista.empty() ? "" : ", ") + n;
            // The whole expression is repeated because MySQL does not accept a column alias such
            // as Passageiro_CPF in WHERE. Sharing kCpf with the SELECT keeps the filtered value
            // equal to the one shown.
            condicoes.push_back(std::string(kCpf) + " IN (" + lista + ")");
        }
    }
    // The company code and, below, the ticket number are bound as sent, without the zero padding
    // that BuscarPassagemDetalhadaVenda gives them.
    filtro(f.Empresa_Codigo, "P.Codigo = :Empresa_Codigo", "Empresa_Codigo", f.Empresa_Codigo);
    // Model and series are compared in their stored form, filled with blanks on the left: series
    // "1" is searched as four blanks and "1". The SELECT trims both again for display.
    filtro(f.Modelo_Codigo, "P.Modelo = :Modelo_Codigo", "Modelo_Codigo", PadL(f.Modelo_Codigo, 10, U' '));
    filtro(f.Serie_Codigo, "P.Serie = :Serie_Codigo", "Serie_Codigo", PadL(f.Serie_Codigo, 5, U' '));
    filtro(f.Bilhete, "P.Bilhete = :Bilhete", "Bilhete", f.Bilhete);
    // Tests the joined agency, not P.CodAgExt. A ticket whose agency code has no Seccionamento row
    // is listed without this filter but can't match it.
    filtro(f.Agencia_Codigo, "AX.Codigo = :Agencia_Codigo", "Agencia_Codigo", f.Agencia_Codigo);
    filtro(f.PoltronaInicial, "P.Poltrona >= :PoltronaInicial", "PoltronaInicial", f.PoltronaInicial);
    filtro(f.PoltronaFinal, "P.Poltrona <= :PoltronaFinal", "PoltronaFinal", f.PoltronaFinal);
    filtro(f.Linha_Codigo, "P.CodLin = :Linha_Codigo", "Linha_Codigo", f.Linha_Codigo);
    // Repeats the expression behind the Linha_Tipo column, so the filter expects the same words,
    // "Estadual" or "Federal". A ticket whose boarding or alighting state is unknown is found
    // under "Federal".
    filtro(f.Linha_Tipo, std::string(kLinhaTipo) + " = :Linha_Tipo", "Linha_Tipo", f.Linha_Tipo);
    // This is the company that owns the line, as opposed to the ticket's own company code filtered
    // above. Tickets whose line or line company isn't found have NULL here and drop out.
    filtro(f.EmpresaViajou_Codigo, "LEmp.Codigo = :EmpresaViajou_Codigo", "EmpresaViajou_Codigo",
           f.EmpresaViajou_Codigo);
    filtro(f.HoraSaida, "P.HorInic = :HoraSaida", "HoraSaida", f.HoraSaida);
    filtro(f.Sentido, "P.Sentido = :Sentido", "Sentido", f.Sentido);
    // A line of direction "Sul" with a ticket of Sentido "2" counts as "Norte", and with "1" as
    // "Sul". A ticket whose line isn't found also falls to "Sul", because the test on NULL is not
    // true.
    filtro(f.Viagem_Sentido, std::string(kViagemSentido) + " = :Viagem_Sentido", "Viagem_Sentido", f.Viagem_Sentido);
    filtro(f.PoderConcedente_Id, "L.PoderConcedente_Id = :PoderConcedente_Id", "PoderConcedente_Id",
           f.PoderConcedente_Id);
    // A category may belong to several vehicle types, and the one with the lowest Id stands for
    // it. If types 3 and 8 share a category, its tickets are found with 3 and not with 8.
    filtro(f.TipoVeiculo_Id,
           "(SELECT TV.Id FROM TipoVeiculo TV WHERE TV.CategoriaSAT = P.Categ ORDER BY TV.Id LIMIT 1) = :TipoVeiculo_Id",
           "TipoVeiculo_Id", f.TipoVeiculo_Id);
    auto data = [&](const std::string& valor, const char* coluna, const char* op, const char* nome) {
        // This test can't be left to filtro: the argument DataDoFiltro(valor) is evaluated before
        // filtro runs, so an empty date would be refused as invalid instead of being skipped.
        if (valor.empty()) return;
        filtro(valor, std::string(coluna) + " " + op + " :" + nome, nome, DataDoFiltro(valor));
    };
    // DATE() cuts off the time of the sale, so the final day counts in full: a sale at 18:30 on
    // that day still passes the "<=" below.
    data(f.DataVendaInicial, "DATE(P.Venda)", ">=", "DataVendaInicial");
    data(f.DataVendaFinal, "DATE(P.Venda)", "<=", "DataVendaFinal");
    data(f.DataSaidaInicial, "P.Saida", ">=", "DataSaidaInicial");
    data(f.DataSaidaFinal, "P.Saida", "<=", "DataSaidaFinal");
    data(f.DataViagemInicial, "P.Viagem", ">=", "DataViagemInicial");
    data(f.DataViagemFinal, "P.Viagem", "<=", "DataViagemFinal");
    // The text is part of a LIKE pattern, so a "%" or "_" typed in the name acts as a wildcard,
    // here and in the next filter.
    filtro(f.Passageiro_NomeComecado, "P.NomePass LIKE CONCAT(:NomeComecado, '%')", "NomeComecado",
           f.Passageiro_NomeComecado);
    filtro(f.Passageiro_NomeContendo, "P.NomePass LIKE CONCAT('%', :NomeContendo, '%')", "NomeContendo",
           f.Passageiro_NomeContendo);

    // Without a filter the search would list every ticket: refused.
    if (condicoes.empty()) throw rtl::Exception(kFiltroVazio);
    std::string sql = kSqlConsulta + " WHERE ";
    // The conditions are joined without brackets around them, so a new one with an OR at its top
    // level must bring its own.
    for (std::size_t i = 0; i < condicoes.size(); ++i) sql += (i ? " AND " : "") + condicoes[i];
    // Sorts by the stored values. The blanks on the left of model and series make text sort like
    // numbers: series 9 comes before series 10.
    sql += " ORDER BY P.Codigo, P.Modelo, P.Serie, P.Bilhete";
    auto q = KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlGravacao(), v);
    // An empty search reaches the caller as an exception, not as a packet without rows.
    if (q->IsEmpty()) throw rtl::Exception("Nenhum registro encontrado.");
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Works in two steps: kSqlItensVenda lists the printed forms of the sale, then kSqlPassagemItem
// looks up the ticket of each form, and the rows are gathered in one dataset. A sale without
// printed forms returns the fields with no rows.
rtl::Variant TSMImpressos::BuscarPassagemDetalhadaVenda(std::int32_t pVenda_Id)
{
    data::TClientDataSet cds;
    // The fields must exist before the first ticket is copied in, and they are set even if the
    // loop finds no item.
    vendas::DefinirCampos(cds, CamposPassagemDetalhadaVenda());
    auto itens = KorvaneServidor->GetDataSet(kSqlItensVenda, KorvaneServidor->ConexaoMysqlGravacao(),
                                             {{"Venda_Id", pVenda_Id}});
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const data::TField& empresa = itens->FieldByName("Empresa");
        // A null company must stay null: padding an empty text would search for company "00000".
        // With Null the comparison on P.Codigo is not true for any ticket, which leaves just those
        // whose own code is null. Otherwise code "12" is searched as "00012".
        const rtl::Variant codigo =
            empresa.IsNull() ? rtl::Variant(rtl::Null) : rtl::Variant(PadL(empresa.AsString(), 5, U'0'));
        // The stock holds these codes in another form than the ticket table, so each is padded to
        // the width stored there: number "4521" becomes "0000004521". The query returns one ticket
        // at most, the one with the lowest Id, and an item without a ticket adds no row.
        auto p = KorvaneServidor->GetDataSet(
            kSqlPassagemItem, KorvaneServidor->ConexaoMysqlGravacao(),
            {{"Codigo", codigo},
             {"Modelo", PadL(itens->FieldByName("Modelo").AsString(), 10, U' ')},
             {"Serie", PadL(itens->FieldByName("Serie").AsString(), 5, U' ')},
             {"Bilhete", PadL(itens->FieldByName("Numero").AsString(), 10, U'0')}});
        vendas::CopiarLinhas(cds, *p);
    }
    // Copying leaves the dataset somewhere after its start, so it is set back to the first row
    // before it is packed.
    cds.First();
    return rtl::Variant(cds.Data());
}
