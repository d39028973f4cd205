// TSMMovimentoFinanceiro: a movement's items of one document kind and the open movement summed per
// kind. Both run on the write connection: the operator closes the cash on these sums right after the
// session's own sales and items wrote to it, which a replica may not have yet.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/movimento/uSMMovimentoFinanceiro.h"
#include "platform/db/Query.h"

#include <array>
#include <exception>
#include <string>

namespace {

// "Codigo | Modelo | Serie | Bilhete" of a legacy ticket (alias a).
std::string Rotulo(const std::string& a)
{
    // CONCAT gives NULL as soon as one part is NULL, so a ticket with no Serie recorded has no
    // label at all rather than a shorter one. Modelo, Serie and Bilhete are trimmed of padding and
    // Codigo is taken as stored: '00012', 'BPE ', '1', '345' becomes "00012 | BPE | 1 | 345". The
    // alias is a parameter because the substitution listing labels two tickets in one row, P and
    // N.
    return "CONCAT(" + a + ".Codigo, ' | ', TRIM(" + a + ".Modelo), ' | ', TRIM(" + a + ".Serie), ' | ', TRIM(" + a +
           ".Bilhete))";
}

// Fare and fees of a legacy ticket (alias a).
std::string Total(const std::string& a)
{
    // The outer parentheses keep the sum whole when it is placed in a longer expression. For 50 +
    // 3 + 2 + 1 + 0 it gives 56. A NULL in one column makes the total NULL, unlike ValorDevolvido
    // in the refund listing, which wraps its ticket amounts in IFNULL.
    return "(" + a + ".Tarifa + " + a + ".TaxaEmb + " + a + ".Seguro + " + a + ".Pedagio + " + a + ".Balsa)";
}

// Every listing ends with the item's amounts and keeps the movement's items of the kind.
const std::string kValores = ", MFI.ValorEntrada, MFI.ValorSaida FROM MovimentoFinanceiroItem MFI ";
// Each listing is its own columns, then kValores, its joins and this filter. kValores ends with a
// space so that a JOIN can follow directly, and this text starts with one so that it can follow a
// join condition. Where a listing has several rows per item (kinds 3, 5 and 8), the item's amounts
// are repeated on each: a refund of two tickets with ValorSaida 80 shows 80 twice, so adding the
// rows would give 160. These strings must stay above kListas, which is built from them in
// definition order at start-up.
const std::string kFiltro =
    " WHERE MFI.MovimentoFinanceiro_Id = :MovimentoFinanceiro_Id AND MFI.DocumentoFinanceiro_Id = :DocumentoFinanceiro_Id"
    " ORDER BY MFI.Id";

// Needs TipoBilhete joined under the alias TB, as the refund and voucher-issue listings do. They
// use a LEFT JOIN, so a ticket whose type is not in the table keeps its row and gets NULL here.
const std::string kTipoBilhete = "CONCAT(TB.Codigo, ' - ', TB.Descricao)";
// A subquery rather than a join, so that several extras do not multiply the voucher lines: extras
// of 10 and 5 give one row with 15. It needs ALPPassagem under the alias AP. Without extras the
// SUM is NULL; listing 5 turns that into 0, while listing 8 passes the NULL on.
const std::string kAdicionais = "(SELECT SUM(AA.Valor) FROM ALPPassagemAdicional AA WHERE AA.ALPPassagem_Id = AP.Id)";
// Used twice in the refund listing, once as Devolucao_ValorMulta and once subtracted in
// ValorDevolvido, so the penalty shown and the penalty deducted stay the same. With a fare of 100,
// a returned boarding fee of 5, a discount of 10, a penalty of 5 and nothing else, ValorDevolvido
// is 90. A refund without CobrarMulta deducts 0. It relies on the aliases D and P.
const std::string kMulta = "IF(D.CobrarMulta, Func_DevolucaoCalculaMulta(IFNULL(P.Tarifa, 0)), 0)";

// The ten listings, by kind (1 to 10).
const std::array<std::string, 10> kListas = {
    // 1 ticket sold
    "SELECT " + Rotulo("P") + " AS Passagem, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.SitBilh, P.Tarifa,"
    " P.TaxaEmb, P.Seguro, P.Pedagio, P.Balsa, PC.IntermediacaoValor, PC.TaxaServicoValor, " + Total("P") + " AS Total" +
    kValores +
    "JOIN DocumentoFinanceiro DF ON DF.Id = MFI.DocumentoFinanceiro_Id"
    " JOIN MovimentoFinanceiro MF ON MF.Id = MFI.MovimentoFinanceiro_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = MFI.DocumentoFinanceiro_Documento_Id"
    " LEFT JOIN MyOrb.MSGPA50Complemento PC ON PC.MSGPA50_Id = P.Id" + kFiltro,
    // 2 ticket cancelled (its SitBilh twice, as the point of sale reads it)
    "SELECT P.SitBilh, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.SitBilh, P.Bilhete, P.Tarifa, P.TaxaEmb, P.Seguro,"
    " P.Pedagio, P.Balsa, " + Total("P") + " AS Total" + kValores +
    "JOIN MyOrb.MSGPA50 P ON P.Id = MFI.DocumentoFinanceiro_Documento_Id AND P.SitBilh = 'C'" + kFiltro,
    // 3 refund, one row per refunded ticket
    "SELECT D.Numero, D.Situacao, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.SitBilh, C.Nome, D.ValorRestituirViaFatura,"
    " D.ValorRestituirViaAgencia, D.ValorMulta, " + Rotulo("P") + " AS Passagem, " + kTipoBilhete + " AS TipoBilhete,"
    " P.Tarifa, P.TaxaEmb, P.Seguro, P.Balsa, P.Pedagio, IFNULL(DI.Comissao, 0) AS Devolucao_ValorComissao,"
    " IFNULL(DI.DiferencaTrecho, 0) AS Devolucao_ValorDiferencaTrecho, " + kMulta + " AS Devolucao_ValorMulta,"
    " IFNULL(P.Tarifa, 0) + IF(D.DevolverTaxaEmb, IFNULL(P.TaxaEmb, 0), 0) + IFNULL(P.Seguro, 0) + IFNULL(P.Pedagio, 0)"
    "  + IFNULL(P.Balsa, 0)"
    "  - IFNULL((SELECT SUM(DSI.ValorDesconto) FROM MyOrb.DescontoItem DSI WHERE DSI.Empresa = P.Codigo"
    "      AND DSI.Modelo = TRIM(P.Modelo) AND DSI.Serie = TRIM(P.Serie) AND DSI.Bilhete = P.Bilhete), 0)"
    "  - IFNULL(DI.Comissao, 0) - IFNULL(DI.DiferencaTrecho, 0) - " + kMulta + " AS ValorDevolvido,"
    " P.Codigo, P.Empresa, P.Modelo, P.Serie, " + Total("P") + " AS Total" + kValores +
    "JOIN DevolucaoPassagem D ON D.Id = MFI.DocumentoFinanceiro_Documento_Id"
    " JOIN DevolucaoPassagemItem DI ON DI.DevolucaoPassagem_Id = D.Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = DI.MSGPA50_Id"
    " LEFT JOIN Pessoa C ON C.Id = D.Pessoa_Id_Cliente"
    " LEFT JOIN TipoBilhete TB ON TB.Codigo = P.TipoBilh" + kFiltro,
    // 4 substitution: the substituted ticket (principal) and the new one (linked)
    "SELECT N.Codigo AS Nova_Codigo, N.Empresa AS Nova_Empresa, N.Modelo AS Nova_Modelo, N.Serie AS Nova_Serie,"
    " N.Bilhete AS Nova_Bilhete, N.Tarifa AS Nova_Tarifa, N.TaxaEmb AS Nova_TaxaEmb, N.Seguro AS Nova_Seguro,"
    " N.Pedagio AS Nova_Pedagio, N.Balsa AS Nova_Balsa, P.Codigo, P.Empresa, P.Modelo, P.Serie, " + Rotulo("P") +
    " AS PassagemSubstituida, " + Rotulo("N") + " AS PassagemNova, P.Bilhete, P.Tarifa, P.TaxaEmb, P.Seguro, P.Pedagio,"
    " P.Balsa, VS.ValorRestituirViaFatura, VS.ValorRestituirViaAgencia,"
    " IF(IFNULL(VS.SubstituicaoIsencao_Id, 0) <> 0, 'SIM', 'NÃO') AS Isenta" + kValores +
    "JOIN VendaSubstituicao VS ON VS.Id = MFI.DocumentoFinanceiro_Documento_Id"
    " JOIN MyOrb.PassagemVinculo PV ON PV.Id = VS.PassagemVinculo_Id AND PV.Tipo = 3"
    " JOIN MyOrb.MSGPA50 P ON P.Id = PV.Passagem_Id_Principal"
    " JOIN MyOrb.MSGPA50 N ON N.Id = PV.Passagem_Id_Vinculada" + kFiltro,
    // 5 voucher sold, one row per voucher line
    "SELECT A.Numero, CONCAT(S.Codigo, ' - ', S.Nome) AS Agencia_Destino, AP.Quantidade, AP.Tarifa, AP.TaxaEmbarque,"
    " AP.Seguro, IFNULL(" + kAdicionais + ", 0) AS Adicionais" + kValores +
    "JOIN ALP A ON A.Id = MFI.DocumentoFinanceiro_Documento_Id"
    " LEFT JOIN Seccionamento S ON S.Id = A.Seccionamento_Id_AgenciaDestino"
    " JOIN ALPPassagem AP ON AP.ALP_Id = A.Id" + kFiltro,
    // 6 voucher counter-entry
    "SELECT A.Numero, A.Tipo, CP.DataRegistro, CP.HoraRegistro" + kValores +
    "JOIN ALPContraPartida CP ON CP.ALP_Id = MFI.DocumentoFinanceiro_Documento_Id"
    " JOIN ALP A ON A.Id = CP.ALP_Id" + kFiltro,
    // 7 re-marking
    "SELECT " + Rotulo("P") + " AS Passagem, P.NomePass, " + Total("P") + " AS Total_Passagem, VR.Valor AS Total_Remarcacao" +
    kValores +
    "JOIN VendaRemarcacao VR ON VR.Id = MFI.DocumentoFinanceiro_Documento_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = VR.Msgpa50_Id" + kFiltro,
    // 8 tickets issued against a voucher, one row per issued ticket
    "SELECT P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, " + kTipoBilhete + " AS TipoBilhete, P.Tarifa, P.TaxaEmb,"
    " P.Seguro, P.Balsa, P.Pedagio, AP.Quantidade, AP.Tarifa AS ALP_Tarifa, AP.TaxaEmbarque AS ALP_TaxaEmb,"
    " AP.Seguro AS ALP_Seguro, " + kAdicionais + " AS ALP_Adicionais" + kValores +
    "JOIN ALP A ON A.Id = MFI.DocumentoFinanceiro_Documento_Id"
    " LEFT JOIN Seccionamento S ON S.Id = A.Seccionamento_Id_AgenciaDestino"
    " JOIN ALPPassagem AP ON AP.ALP_Id = A.Id"
    " JOIN ALPPassagemEmitida AE ON AE.ALPPassagem_Id = AP.Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = AE.MSGPA50_Id"
    " LEFT JOIN TipoBilhete TB ON TB.Codigo = P.TipoBilh" + kFiltro,
    // 9 card settlement
    "SELECT IF(T.TipoCartao = 0, 'Débito', 'Crédito') AS TipoCartao, R.Descricao AS Rede_Descricao,"
    " B.Descricao AS Bandeira_Descricao, T.Descricao, T.NSU, T.CodigoAutorizacao, T.Comprovante1Via, T.Valor" + kValores +
    "JOIN AcertoTEF T ON T.Id = MFI.DocumentoFinanceiro_Documento_Id"
    " LEFT JOIN BandeiraTEF B ON B.Id = T.BandeiraTEF_Id"
    " LEFT JOIN RedeTEF R ON R.Id = T.RedeTEF_Id" + kFiltro,
    // 10 excess baggage: the excess ticket and the passenger's ticket
    "SELECT P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.Tarifa, B.Codigo AS Vinculo_Codigo,"
    " B.Empresa AS Vinculo_Empresa, B.Modelo AS Vinculo_Modelo, B.Serie AS Vinculo_Serie, B.Bilhete AS Vinculo_Bilhete,"
    " B.NomePass AS Vinculo_NomePass, " + Total("B") + " AS Total" + kValores +
    "JOIN ExcessoBagagem E ON E.Id = MFI.DocumentoFinanceiro_Documento_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = E.Passagem_Id_Excesso"
    " JOIN MyOrb.MSGPA50 B ON B.Id = E.Passagem_Id_Bilhete" + kFiltro,
};

// One amount of the inner rows, 0 unless the item is of the kind.
std::string SeTipo(int tipo, const std::string& valor, const std::string& nome)
{
    // The ELSE 0 and the IFNULL keep NULL out of the column, so that the additions of SUMs and
    // MAXes in kResumo cannot turn NULL because of one item. On an item of kind 5, for example,
    // the columns built for kinds 1 and 4 are 0. The text starts with a space and ends without a
    // comma, which the caller adds, and nome must be the column name that the outer SELECT of
    // kResumo reads.
    return " CASE WHEN MFI.DocumentoFinanceiro_Id = " + std::to_string(tipo) + " THEN IFNULL(" + valor +
           ", 0) ELSE 0 END AS " + nome;
}

// The document id of a substitution item is a VendaSubstituicao id, not a sale id, so it has to be
// translated before the Func_VendaValor functions can take it. Ticket items go through
// Func_Venda_Id for the same reason. The parentheses make it a scalar subquery usable as a
// function argument, and it is NULL when the substitution does not exist.
const std::string kVendaSubstituicao =
    "(SELECT VS.Venda_Id FROM VendaSubstituicao VS WHERE VS.Id = MFI.DocumentoFinanceiro_Documento_Id)";

// The cash the operator took at the agency since the movement's opening day: the cash lines (plan 10)
// of the confirmed sales that were not cancelled.
const std::string kVendaDinheiro =
    "(SELECT SUM(PA.Valor) FROM Venda V"
    "   JOIN VendaPlanoAcerto VPA ON VPA.Venda_Id = V.Id"
    "   JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"
    "   JOIN Planopagto PP ON PP.Id = PA.Planopagto_Id"
    "  WHERE PP.Id = 10 AND V.Confirmada = 1"
    "    AND NOT EXISTS (SELECT 1 FROM VendaCancelamento VC WHERE VC.Venda_Id = V.Id)"
    "    AND V.Seccionamento_Id = MF.Seccionamento_Id AND V.Usuarios_Id = MF.Usuario_Id"
    "    AND V.DataOperacao >= DATE(MF.DataHoraAbertura))";

// Inner rows: the items of the open movements, the item's Id kept so that two equal items (two
// withdrawals of the same amount without document) stay two; outer rows: one per kind.
const std::string kResumo =
    "SELECT MAX(I.MovimentoFinanceiro_Id) AS MovimentoFinanceiro_Id, MIN(I.DataHoraAbertura) AS DataHoraAbertura,"
    " MAX(I.DataHoraFechamento) AS DataHoraFechamento, I.DocumentoFinanceiro_Id,"
    " MAX(I.DocumentoFinanceiro_Descricao) AS DocumentoFinanceiro_Descricao,"
    " MAX(I.DocumentoFinanceiro_Documento_Id) AS DocumentoFinanceiro_Documento_Id, COUNT(*) AS Qtd,"
    " SUM(IFNULL(I.ValorEntrada, 0)) AS ValorEntrada, SUM(IFNULL(I.ValorSaida, 0)) AS ValorSaida,"
    " MAX(I.VendaTotalDinheiro) AS VendaTotalDinheiro, MAX(I.ALPTotalDinheiro) AS ALPTotalDinheiro,"
    " MAX(I.SubstituicaoTotalDinheiro) AS SubstituicaoTotalDinheiro,"
    " MAX(I.VendaTotalDinheiro) + SUM(I.ALPTotalDinheiro) + SUM(I.SubstituicaoTotalDinheiro) AS TotalDinheiro,"
    " SUM(I.VendaTotalCartaoDebito) + SUM(I.ALPTotalCartaoDebito) + SUM(I.SubstituicaoTotalCartaoDebito)"
    "  AS TotalCartaoDebito,"
    " SUM(I.VendaTotalCartaoCredito) + SUM(I.ALPTotalCartaoCredito) + SUM(I.SubstituicaoTotalCartaoCredito)"
    "  AS TotalCartaoCredito"
    " FROM (SELECT DISTINCT MFI.Id AS Item_Id, Func_Venda_Id(MFI.DocumentoFinanceiro_Documento_Id) AS Venda_Id,"
    "   MFI.DocumentoFinanceiro_Id AS Tipo, MF.DataHoraAbertura, MF.DataHoraFechamento,"
    "   MF.Id AS MovimentoFinanceiro_Id, MFI.DocumentoFinanceiro_Documento_Id, DF.Id AS DocumentoFinanceiro_Id,"
    "   DF.Descricao AS DocumentoFinanceiro_Descricao, MFI.ValorEntrada, MFI.ValorSaida," +
    SeTipo(4, "Func_VendaValor_Dinheiro(" + kVendaSubstituicao + ")", "SubstituicaoTotalDinheiro") + "," +
    SeTipo(4, "Func_VendaValor_CartaoDebito(" + kVendaSubstituicao + ")", "SubstituicaoTotalCartaoDebito") + "," +
    SeTipo(4, "Func_VendaValor_CartaoCredito(" + kVendaSubstituicao + ")", "SubstituicaoTotalCartaoCredito") + "," +
    SeTipo(5, "Func_ALPValor_Dinheiro(MFI.DocumentoFinanceiro_Documento_Id)", "ALPTotalDinheiro") + "," +
    SeTipo(5, "Func_ALPValor_CartaoDebito(MFI.DocumentoFinanceiro_Documento_Id)", "ALPTotalCartaoDebito") + "," +
    SeTipo(5, "Func_ALPValor_CartaoCredito(MFI.DocumentoFinanceiro_Documento_Id)", "ALPTotalCartaoCredito") + "," +
    SeTipo(1, kVendaDinheiro, "VendaTotalDinheiro") + "," +
    SeTipo(1, "Func_VendaValor_CartaoDebito(Func_Venda_Id(MFI.DocumentoFinanceiro_Documento_Id))",
           "VendaTotalCartaoDebito") + "," +
    SeTipo(1, "Func_VendaValor_CartaoCredito(Func_Venda_Id(MFI.DocumentoFinanceiro_Documento_Id))",
           "VendaTotalCartaoCredito") +
    "   FROM MovimentoFinanceiro MF"
    "   JOIN MovimentoFinanceiroItem MFI ON MFI.MovimentoFinanceiro_Id = MF.Id"
    "   JOIN DocumentoFinanceiro DF ON DF.Id = MFI.DocumentoFinanceiro_Id"
    "  WHERE MF.Seccionamento_Id = :Seccionamento_Id AND MF.Usuario_Id = :Usuario_Id AND MF.DataHoraFechamento IS NULL"
    "    AND (MFI.DocumentoFinanceiro_Id <> 1 OR EXISTS (SELECT 1 FROM MyOrb.MSGPA50 P"
    "         WHERE P.Id = MFI.DocumentoFinanceiro_Documento_Id AND P.SitBilh IN ('N', 'C', 'D')))) I"
    " GROUP BY I.DocumentoFinanceiro_Id ORDER BY I.DocumentoFinanceiro_Id";

} // namespace

// The kind selects one of the ten prepared statements, and the same two parameters serve them all.
// Items whose document fails an inner join of the listing are left out, for instance a kind 2 item
// whose ticket does not have SitBilh 'C'. A movement without items of the kind gives no rows,
// which differs from the Null variant for an unknown kind. Database errors leave the method
// unwrapped, unlike in ListarMovimentoFinanceiro.
rtl::Variant TSMMovimentoFinanceiro::ListarItensMovimentoFinanceiro(std::int32_t iMovimentoFinanceiro_Id,
                                                                    std::int32_t iDocumentoFinanceiro_Id)
{
    // Must come before the indexing below: kind 0 would become index -1, which wraps to a huge
    // value as std::size_t. The upper bound follows the size of the array, so 10 is accepted and
    // 11 is refused.
    if (iDocumentoFinanceiro_Id < 1 || iDocumentoFinanceiro_Id > static_cast<std::int32_t>(kListas.size()))
        return rtl::Variant(rtl::NullTag{});
    auto q = KorvaneServidor->CriarADQueryGravacao();
    // Kinds count from 1 and the array from 0, so kind 4 takes entry 3, the substitution listing.
    // The order of the entries in kListas is therefore part of the contract, and a new kind can
    // only be appended.
    q->SetSQL(kListas[static_cast<std::size_t>(iDocumentoFinanceiro_Id - 1)]);
    q->ParamByName("MovimentoFinanceiro_Id").SetAsInteger(iMovimentoFinanceiro_Id);
    // The kind is also filtered on in the statement, because a document id has a meaning only
    // together with its kind: id 7 is a ticket for kind 1 and a refund for kind 3. Without this
    // condition, items of other kinds could join to unrelated rows that happen to share the id.
    q->ParamByName("DocumentoFinanceiro_Id").SetAsInteger(iDocumentoFinanceiro_Id);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Several open movements of the operator at the agency are merged: a kind's row carries the
// highest movement id and the earliest opening. DataHoraFechamento comes back NULL, since only
// open movements are read. Ticket items count only while their ticket has SitBilh 'N', 'C' or 'D'.
// The cash and card totals are filled for kinds 1, 4 and 5 and are 0 for the others, which are
// described by Qtd, ValorEntrada and ValorSaida. No open movement, or one without items, gives no
// rows.
rtl::Variant TSMMovimentoFinanceiro::ListarMovimentoFinanceiro(std::int32_t iSeccionamento_Id, std::int32_t iUsuario_Id)
{
    try {
        auto q = KorvaneServidor->CriarADQueryGravacao();
        // In TotalDinheiro the sales cash enters by MAX and the other two by SUM. kVendaDinheiro
        // is already the operator's whole cash since the opening day and is repeated on each
        // ticket item: with three items and 300 in cash, MAX gives 300 where SUM would give 900.
        // Voucher and substitution cash belong to their own item, so two vouchers of 40 and 60 do
        // add up to 100.
        q->SetSQL(kResumo);
        // Agency and operator are both plain integers, so swapping them compiles and merely finds
        // the wrong movement. This method takes the agency first, whereas
        // VerificarMovimentoFinanceiroAberto takes the operator first. The cash subquery needs no
        // binding of its own, as it reads both ids from the movement row.
        q->ParamByName("Seccionamento_Id").SetAsInteger(iSeccionamento_Id);
        q->ParamByName("Usuario_Id").SetAsInteger(iUsuario_Id);
        q->Open();
        return KorvaneServidor->ResultOleVariantQuery(*q);
    } catch (const std::exception& e) {
        // Nothing is returned after this call, so the method relies on GerarErro raising. The try
        // block also covers creating the query and packing its rows, so failures there carry the
        // same prefix.
        GerarErro(std::string("Erro ao listar movimento financeiro: ") + e.what());
    }
}
