// TSMAgencia: the agency-wide card movement report. Unlike the agent lists it reads no agent, each of
// its filters is switched off by a NULL parameter, and its parts are concatenated with UNION ALL, so
// a row that two parts give alike is listed twice. Card numbers pass through the card mask, so a
// number still stored in full leaves the server with its first six and last four digits only.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>

namespace {

const char* const kUF =
    " LEFT JOIN Localidade LO ON LO.Id = S.Localidade_Id LEFT JOIN UF ON UF.Id = LO.UF_Id";

// The card items of the sale payments of the period at the filtered agency and state, whose payment
// has a situation among those that follow the mark.
const char* const kItens =
    " FROM VendaPagamentoItem I"
    " JOIN VendaPagamento VP ON VP.Id = I.VendaPagamento_Id"
    " JOIN Venda V ON V.Id = VP.Venda_Id"
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    "%UF%"
    " WHERE I.DataHoraRegistro >= :dataInicio AND I.DataHoraRegistro < :dataFim + INTERVAL 1 DAY"
    " AND (:AgenciaCodigo IS NULL OR S.Codigo = :AgenciaCodigo) AND (:UF IS NULL OR UF.Sigla = :UF)"
    " AND EXISTS (SELECT 1 FROM VendaPagamentoSituacao SIT WHERE SIT.VendaPagamento_Id = VP.Id AND SIT.Situacao IN ";

const char* const kMovtoCartao =
    "SELECT * FROM ("
    // Legacy TEF settlements.
    "SELECT DISTINCT T.Agencia AS AgenciaCodigo, S.Nome AS AgenciaNome, T.DataRegistro AS DataRegistro,"
    " R.Descricao AS Operadora, 'PDV' AS Tipo, B.Descricao AS Bandeira,"
    " CASE WHEN T.TipoCartao = 1 AND T.QtdParcela = 1 THEN 'Crédito à vista'"
    "  WHEN T.TipoCartao = 1 AND T.QtdParcela > 1 THEN 'Crédito parcelado' WHEN T.TipoCartao = 0 THEN 'Débito' END"
    "  AS TipoTransacao,"
    " T.QtdParcela AS Parcelas, T.Valor AS Valor, T.Estabelecimento AS CodigoEstabelecimento, UF.Sigla AS UF,"
    " Func_MascararCartao(T.NumeroCartao) AS NumeroCartao, T.CodigoAutorizacao AS NumeroAutorizacao"
    " FROM AcertoTEF T"
    " LEFT JOIN Seccionamento S ON S.Codigo = T.Agencia"
    " LEFT JOIN RedeTEF R ON R.Id = T.RedeTEF_Id LEFT JOIN BandeiraTEF B ON B.Id = T.BandeiraTEF_Id"
    "%UF%"
    " WHERE T.DataRegistro BETWEEN :dataInicio AND :dataFim"
    " AND (:AgenciaCodigo IS NULL OR T.Agencia = :AgenciaCodigo) AND (:UF IS NULL OR UF.Sigla = :UF)"
    " AND (:Tipo IS NULL OR 'PDV' = :Tipo)"
    " UNION ALL "
    // Web voucher payments.
    "SELECT DISTINCT S.Codigo, S.Nome, DATE(W.DataRegistro), 'Cielo', 'WEB',"
    " IFNULL((SELECT MIN(BT.Descricao) FROM BandeiraTEF BT WHERE BT.Codigo = LPAD(W.Autorizadora, 5, '0')),"
    "  CASE W.Autorizadora WHEN 1 THEN 'Visa' WHEN 2 THEN 'Mastercard' WHEN 3 THEN 'Amex' WHEN 5 THEN 'Hipercard'"
    "   WHEN 6 THEN 'Aura' WHEN 33 THEN 'Diners' WHEN 41 THEN 'Elo' END),"
    " CASE WHEN W.TipoPagamento = 'C' AND W.Parcelas = 1 THEN 'Crédito à vista'"
    "  WHEN W.TipoPagamento = 'C' AND W.Parcelas > 1 THEN 'Crédito parcelado' WHEN W.TipoPagamento = 'D' THEN 'Débito' END,"
    " W.Parcelas, W.Valor, W.CodigoEstabelecimento, UF.Sigla,"
    " Func_MascararCartao(REPLACE(TP.CartaoBinNumero, 'X', '*')), W.NumeroAutorizacao"
    " FROM AlpTransacaoWeb W"
    " JOIN ALP A ON A.Id = W.ALP_Id"
    " LEFT JOIN Seccionamento S ON S.Id = A.Seccionamento_Id_AgenciaEmitente"
    " LEFT JOIN AlpTransacaoPagamento TP ON TP.Id = A.AlpTransacaoPagamento_Id"
    "%UF%"
    " WHERE W.DataRegistro >= :dataInicio AND W.DataRegistro < :dataFim + INTERVAL 1 DAY"
    " AND W.Situacao = 'CON' AND IFNULL(A.Emissor, '') <> 'Portais'"
    " AND (:AgenciaCodigo IS NULL OR S.Codigo = :AgenciaCodigo) AND (:UF IS NULL OR UF.Sigla = :UF)"
    " AND (:Tipo IS NULL OR 'WEB' = :Tipo)"
    " UNION ALL "
    // Card items of the sale payments.
    "SELECT DISTINCT S.Codigo, S.Nome, DATE(I.DataHoraRegistro), I.Operadora, 'PDV', I.CartaoBandeira,"
    " CASE WHEN I.Operacao = 'Crédito' AND IFNULL(I.QtdParcela, 0) <= 1 THEN 'Crédito à vista'"
    "  WHEN I.Operacao = 'Crédito' THEN 'Crédito parcelado' WHEN I.Operacao = 'Débito' THEN 'Débito'"
    "  WHEN I.Operacao = 'Link' THEN 'Pagamento por link' END,"
    " I.QtdParcela, VP.Valor, I.EstabelecimentoCodigo, UF.Sigla, Func_MascararCartao(I.CartaoNumero), I.AutorizacaoCodigo"
    "%ITENS%('Confirmado', 'Aprovado'))"
    " AND (:Tipo IS NULL OR 'PDV' = :Tipo)"
    ") M WHERE M.Valor > 0";

const char* const kMovtoCartaoV2 =
    "SELECT DISTINCT S.Codigo AS AgenciaCodigo, S.Nome AS AgenciaNome, DATE(I.DataHoraRegistro) AS DataRegistro,"
    " I.Operadora AS Operadora,"
    " CASE I.Gateway WHEN 'paymentcielo' THEN 'Cielo' WHEN 'paymentpaymee' THEN 'Paymee' ELSE I.Gateway END AS Gateway,"
    " I.CartaoBandeira AS Bandeira,"
    " CASE WHEN I.Operacao = 'Crédito' AND IFNULL(I.QtdParcela, 0) <= 1 THEN 'Crédito à vista'"
    "  WHEN I.Operacao = 'Crédito' THEN 'Crédito parcelado' WHEN I.Operacao = 'Débito' THEN 'Débito' END AS TipoTransacao,"
    " I.QtdParcela AS Parcelas, VP.Valor AS Valor, I.EstabelecimentoCodigo AS CodigoEstabelecimento, UF.Sigla AS UF,"
    " Func_MascararCartao(I.CartaoNumero) AS CartaoNumero, I.CartaoTitular AS CartaoTitular,"
    " I.AutorizacaoCodigo AS NumeroAutorizacao, V.Id AS venda_id,"
    " CASE WHEN IFNULL(I.TransacaoAutenticada, 0) = 0 THEN 'Não' ELSE 'SIM' END AS TransacaoAutenticada,"
    " I.AdquirenteCodigo AS AdquirenteCodigo,"
    " (SELECT X.Situacao FROM VendaPagamentoSituacao X WHERE X.VendaPagamento_Id = VP.Id ORDER BY X.Id DESC LIMIT 1)"
    "  AS situacao"
    "%ITENS%('Confirmado', 'Aprovado', 'Cancelado'))"
    " AND VP.Valor > 0 AND I.Operacao IN ('Crédito', 'Débito')";

// The statement with the item selection and the state join in place of their marks.
std::string ComUF(const char* sql)
{
    std::string s = sql;
    for (std::size_t p; (p = s.find("%ITENS%")) != std::string::npos;) s.replace(p, 7, kItens);
    for (std::size_t p; (p = s.find("%UF%")) != std::string::npos;) s.replace(p, 4, kUF);
    return s;
}

// A text parameter that is NULL (no filter) when the text is empty.
rtl::Variant TextoOuNulo(const std::string& texto)
{
    return texto.empty() ? rtl::Variant(rtl::Null) : rtl::Variant(texto);
}

// Opens the report (a failure here is not wrapped) and packs it (a failure there is); the query is
// closed and freed on every path.
rtl::Variant Relatorio(const std::string& sql, const std::string& agencia, const std::string& uf, const std::string* tipo,
                       rtl::TDateTime inicio, rtl::TDateTime fim)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    q->ParamByName("dataInicio").SetAsDate(rtl::DateOf(inicio));
    q->ParamByName("dataFim").SetAsDate(rtl::DateOf(fim));
    q->ParamByName("AgenciaCodigo").SetValue(TextoOuNulo(agencia));
    q->ParamByName("UF").SetValue(TextoOuNulo(rtl::UpperCase(uf)));
    if (tipo) q->ParamByName("Tipo").SetValue(TextoOuNulo(*tipo));
    q->Open();
    try {
        return KorvaneServidor->ResultOleVariantQuery(*q);
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao listar movimento de cartão: ") + e.what());
    }
}

} // namespace

rtl::Variant TSMAgencia::ListarMovtoCartao(const std::string& Agencia_Codigo, const std::string& Agencia_Tipo,
                                           const std::string& Sigla_UF, rtl::TDateTime DataInicio, rtl::TDateTime DataFim)
{
    static const std::string sql = ComUF(kMovtoCartao);
    return Relatorio(sql, Agencia_Codigo, Sigla_UF, &Agencia_Tipo, DataInicio, DataFim);
}

rtl::Variant TSMAgencia::ListarMovtoCartao_v2(const std::string& Agencia_Codigo, const std::string& Sigla_UF,
                                              rtl::TDateTime DataInicio, rtl::TDateTime DataFim)
{
    static const std::string sql = ComUF(kMovtoCartaoV2);
    return Relatorio(sql, Agencia_Codigo, Sigla_UF, nullptr, DataInicio, DataFim);
}
