// TSMAgencia: the single figures of an agent's settlement (cash, digital wallet and online-channel
// card taken, cash paid back, occurrence movements, substituted tickets), the check of the printed
// ticket forms the agent used or cancelled, and an agency's reservation-expiry setting.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/agencia/AcertoAgente.h"
#include "modules/agencia/PassagemAgenteSql.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/db/Query.h"

#include <exception>
#include <string>

namespace {

using Lista = AcertoAgente::Lista;
using Codigo = AcertoAgente::Codigo;

AcertoAgente::Filtro Filtro(const std::string& agencia, const std::string& agente, const std::string& empresa,
                            rtl::TDateTime inicio, rtl::TDateTime fim)
{
    return {agencia, agente, empresa, inicio, fim};
}

// The one amount of a total's single row (0 without a row or for NULL). The prefix wraps the opening
// and, when `leitura`, the reading too; outside it a failure reaches the client as raised.
rtl::Currency Total(const Lista& lista, const AcertoAgente::Filtro& filtro, bool leitura)
{
    std::unique_ptr<db::Query> q;
    try {
        q = AcertoAgente::Abrir(lista, filtro);
    } catch (const std::exception& e) {
        GerarErro(std::string(lista.Prefixo) + e.what());
    }
    auto ler = [&] { return q->IsEmpty() ? rtl::Currency() : q->Fields(0).AsCurrency(); };
    if (!leitura) return ler();
    try {
        return ler();
    } catch (const std::exception& e) {
        GerarErro(std::string(lista.Prefixo) + e.what());
    }
}

// A valid sale of the agency (confirmed, not cancelled) recorded in the period, alias V; the agent
// filter is on its seller, who need not exist without it.
const std::string kVendaValida =
    " JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    " WHERE S.Codigo = :Agencia_Codigo AND V.DataRegistro BETWEEN :DataInicio AND :DataFim AND V.Confirmada = 1"
    " AND NOT EXISTS (SELECT 1 FROM VendaCancelamento VC WHERE VC.Venda_Id = V.Id)"
    "{seagente: AND EXISTS (SELECT 1 FROM PessoaFuncionario PF WHERE PF.Pessoa_Id = V.Pessoa_Id_Vendedor"
    " AND PF.CodigoSAT = :Agente_Codigo)}";

// The company filter on a settlement plan (alias PA) or a sale payment (alias VP).
const char* const kEmpresaPlano =
    "{seempresa: AND EXISTS (SELECT 1 FROM PessoaEmpresa PE WHERE PE.Id = PA.PessoaEmpresa_Id"
    " AND PE.Codigo = :Empresa_Codigo)}";
const char* const kEmpresaPagamento =
    "{seempresa: AND EXISTS (SELECT 1 FROM PessoaEmpresa PE WHERE PE.Id = VP.PessoaEmpresa_Id"
    " AND PE.Codigo = :Empresa_Codigo)}";

// The sale payments of one form, sales of the online channel left out.
std::string PagamentosDaForma(const char* forma)
{
    return std::string("SELECT SUM(VP.Valor) FROM Venda V JOIN VendaPagamento VP ON VP.Venda_Id = V.Id") + kVendaValida +
           " AND IFNULL(V.Sistema, '') <> 'zupassagem' AND VP.Tipo = '" + forma + "'" + kEmpresaPagamento;
}

// The cash an agent received: cash payments, cash plans of sales, cash taken by the online channel
// for sales without a payment gateway, cash plans of vouchers.
const Lista kDinheiro{
    "SELECT IFNULL((" + PagamentosDaForma("Dinheiro") + "), 0)"
    " + IFNULL((SELECT SUM(PA.Valor) FROM Venda V JOIN VendaPlanoAcerto VPA ON VPA.Venda_Id = V.Id"
    "   JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id" + kVendaValida + " AND PA.PlanoPagto_Id = 10" +
        kEmpresaPlano + "), 0)"
    " + IFNULL((SELECT SUM(P.Valor) FROM ZuPassagem.Pagamento P JOIN Venda V ON V.Id = P.Venda_Id" + kVendaValida +
        " AND P.Tipo = 'money' AND NOT EXISTS (SELECT 1 FROM ZuPassagem.VendaItemGateway G WHERE G.VendaId = V.Id)), 0)"
    " + IFNULL((SELECT SUM(PA.Valor) FROM ALP A JOIN Seccionamento S ON S.Id = A.Seccionamento_Id_AgenciaEmitente"
    "   JOIN ALPPlanoAcerto PAL ON PAL.ALP_Id = A.Id JOIN PlanoAcerto PA ON PA.Id = PAL.PlanoAcerto_Id"
    "   WHERE S.Codigo = :Agencia_Codigo AND A.Confirmada = 1 AND A.DataRegistro BETWEEN :DataInicio AND :DataFim"
    "   AND PA.PlanoPagto_Id = 10"
    "{seagente: AND EXISTS (SELECT 1 FROM PessoaFuncionario PF WHERE PF.Pessoa_Id = A.Pessoa_Id_AgenteEmitente"
    " AND PF.CodigoSAT = :Agente_Codigo)}" +
        kEmpresaPlano + "), 0) AS Valor",
    "Erro ao buscar valores de venda em dinheiro agente: "};

const Lista kCreditoDigital{"SELECT IFNULL((" + PagamentosDaForma("Carteira digital") + "), 0) AS Valor",
                            "Erro ao buscar valores de venda em crédito digital agente: "};

// The online channel's card payments: every type but "money", of sales with a seller.
const Lista kCartaoZuMais{
    "SELECT IFNULL(SUM(P.Valor), 0) AS Valor FROM ZuPassagem.Pagamento P JOIN Venda V ON V.Id = P.Venda_Id"
    " JOIN Pessoa PV ON PV.Id = V.Pessoa_Id_Vendedor" +
        kVendaValida + " AND P.Tipo <> 'money'",
    "Erro ao buscar valor venda em cartão ZuMais: "};

// Refunds whose money went into the customer's digital wallet are no cash paid back.
const char* const kForaDaCarteira =
    " AND NOT EXISTS (SELECT 1 FROM CarteiraDigitalItem CDI WHERE CDI.Tipo = 'Devolução' AND CDI.Referencia_Id = D.Id)";
const char* const kEmpresaDoBilheteDevolvido =
    "{seempresa: AND EXISTS (SELECT 1 FROM MyOrb.MSGPA50 M WHERE M.Id = DPI.MSGPA50_Id AND M.Empresa = :Empresa_Codigo)}";

// The cash paid back at the agency: cash refunds, cash of SCD voucher write-offs, substitutions paid
// back at the agency and cancelled tickets of sales paid in cash, PIX or debit card. A substitution
// counts once whatever the number of tickets of its sale: the company is tested with EXISTS on them.
const Lista kDevolucaoSubstituicao{
    std::string("SELECT IFNULL((SELECT SUM(DPI.ValorDinheiro) FROM DevolucaoPassagem D"
                "   JOIN Seccionamento S ON S.Id = D.Seccionamento_Id_AgenciaEmitente"
                "   JOIN DevolucaoPassagemItem DPI ON DPI.DevolucaoPassagem_Id = D.Id"
                "   WHERE S.Codigo = :Agencia_Codigo AND D.Confirmada = 1 AND D.DataOperacao BETWEEN :DataInicio AND :DataFim"
                "   AND IFNULL(D.Situacao, '') <> 'SCD'") +
        kForaDaCarteira +
        "{seagente: AND EXISTS (SELECT 1 FROM PessoaFuncionario PF WHERE PF.Pessoa_Id = D.Pessoa_Id_AgenteEmitente"
        " AND PF.CodigoSAT = :Agente_Codigo)}" +
        kEmpresaDoBilheteDevolvido +
        "), 0)"
        " + IFNULL((SELECT SUM(DPI.ValorDinheiro) FROM DevolucaoPassagemBaixaScd B"
        "   JOIN Seccionamento S ON S.Id = B.Seccionamento_Id"
        "   JOIN DevolucaoPassagemItem DPI ON DPI.Id = B.DevolucaoPassagemItem_Id"
        "   JOIN DevolucaoPassagem D ON D.Id = DPI.DevolucaoPassagem_Id"
        "   JOIN Usuarios U ON U.IdUser = B.Usuario_Id"
        "   JOIN PessoaFuncionario PF ON PF.Pessoa_Id = U.Pessoa_Id_Funcionario"
        "   WHERE S.Codigo = :Agencia_Codigo AND D.Confirmada = 1 AND B.DataBaixa BETWEEN :DataInicio AND :DataFim" +
        kForaDaCarteira + "{agente:PF.CodigoSAT}" + kEmpresaDoBilheteDevolvido +
        "), 0)"
        " + IFNULL((SELECT SUM(VS.ValorRestituirViaAgencia) FROM VendaSubstituicao VS"
        "   JOIN Venda V ON V.Id = VS.Venda_Id"
        "   JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
        "   JOIN PessoaFuncionario PF ON PF.Pessoa_Id = V.Pessoa_Id_Vendedor"
        "   WHERE S.Codigo = :Agencia_Codigo AND V.Confirmada = 1"
        "   AND NOT EXISTS (SELECT 1 FROM VendaCancelamento VC WHERE VC.Venda_Id = V.Id)"
        "   AND V.DataOperacao BETWEEN :DataInicio AND :DataFim AND IFNULL(VS.TipoEmissao, '') <> 'Agente fila BPe'"
        "   AND VS.ValorRestituirViaAgencia <> 0{agente:PF.CodigoSAT}"
        "   AND EXISTS (SELECT 1 FROM VendaItemBPe VIB JOIN MyOrb.MSGPA50 M ON M.Id = VIB.MSGPA50_Id"
        "     WHERE VIB.Venda_Id = V.Id{empresa:M.Empresa})), 0)"
        " + IFNULL((SELECT SUM(IFNULL(M.Tarifa, 0) + IFNULL(M.Seguro, 0) + IFNULL(M.Balsa, 0) + IFNULL(M.TaxaEmb, 0)"
        "     + IFNULL(M.Pedagio, 0) + IFNULL(MC.IntermediacaoValor, 0) + IFNULL(MC.TaxaServicoValor, 0))"
        "   FROM PassagemCancelamento PC"
        "   JOIN Seccionamento S ON S.Id = PC.Agencia_Id"
        "   JOIN MyOrb.MSGPA50 M ON M.Id = PC.MSGPA50_Id"
        "   JOIN MyOrb.MSGPA50Complemento MC ON MC.MSGPA50_Id = M.Id"
        "   JOIN Usuarios U ON U.IdUser = PC.Usuario_Id"
        "   JOIN PessoaFuncionario PF ON PF.Pessoa_Id = U.Pessoa_Id_Funcionario"
        "   WHERE S.Codigo = :Agencia_Codigo"
        "   AND PC.DataHoraRegistro >= :DataInicio AND PC.DataHoraRegistro < :DataFim + INTERVAL 1 DAY"
        "{agente:PF.CodigoSAT}{empresa:M.Empresa}"
        "   AND EXISTS (SELECT 1 FROM VendaPagamento VP WHERE VP.Venda_Id = Func_Venda_Id(M.Id)"
        "     AND VP.Tipo IN ('Dinheiro', 'Pix', 'Cartão de débito'))), 0) AS Valor",
    "Erro ao buscar Valor Devolucao SubstituicaoAgente: ", Codigo::Literal, Codigo::Literal};

// The substitution links (type 3) of the tickets the agent's ticket list shows, each pair counted once.
std::string SqlSubstituidas(bool cobrador)
{
    return std::string("SELECT COUNT(DISTINCT Passagem.Id, Vinculo.Id) FROM MyOrb.MSGPA50 Passagem FORCE INDEX (Venda)"
                       " JOIN VendaItemBPe VIB ON VIB.MSGPA50_Id = Passagem.Id"
                       " JOIN Venda V ON V.Id = VIB.Venda_Id"
                       " JOIN MyOrb.PassagemVinculo Vinculo ON Vinculo.Passagem_Id_Vinculada = Passagem.Id AND Vinculo.Tipo = 3"
                       " WHERE Passagem.Venda >= :DataInicio AND Passagem.Venda < :DataFim + INTERVAL 1 DAY"
                       " AND V.Confirmada = 1 AND NOT EXISTS (SELECT 1 FROM VendaCancelamento VC WHERE VC.Venda_Id = V.Id)"
                       "{agencia:Passagem.CodAgExt}{agente:Passagem.Operador}{empresa:Passagem.Empresa}") +
           agencia::kCondicoesPassagemAgente + (cobrador ? " AND V.Tipo = 'Cobrador'" : "");
}

const Lista kSubstituidas{SqlSubstituidas(false)};
const Lista kSubstituidasCobrador{SqlSubstituidas(true)};

const char* const kExpiraReserva = "SELECT ExpiraReserva FROM Seccionamento WHERE Codigo = :Codigo";

// Confirmed movements of the agency in the period, with their sign; agent and company tested untrimmed.
const Lista kOcorrencia{
    "SELECT SUM(OM.Valor) AS Valor FROM OcorrenciaMovimento OM"
    " JOIN Seccionamento S ON S.Id = OM.Seccionamento_Id"
    " WHERE S.Codigo = :Agencia_Codigo AND OM.Confirmado = 1 AND OM.DataMovimento BETWEEN :DataInicio AND :DataFim"
    "{seagente: AND EXISTS (SELECT 1 FROM PessoaFuncionario PF WHERE PF.Pessoa_Id = OM.Pessoa_Id"
    " AND PF.CodigoSAT = :Agente_Codigo)}"
    "{seempresa: AND EXISTS (SELECT 1 FROM PessoaEmpresa PE WHERE PE.Pessoa_Id = OM.Empresa_Id"
    " AND PE.Codigo = :Empresa_Codigo)}",
    "Erro ao buscar Valor do Movimento de Ocorrência: ", Codigo::Literal, Codigo::Literal};

const char* const kFuncionario = "SELECT Codigo FROM PessoaFuncionario WHERE CodigoSAT = :CodigoSAT ORDER BY Id LIMIT 1";

// The ticket forms of the agency held by the employee, used or cancelled and not in transit: a used
// form whose legacy ticket was sold in the period, or a cancelled unused one written off for
// cancellation in the period by a confirmed, unreversed write-off.
const Lista kBilhetes{
    "SELECT PR.Codigo AS Produto_Codigo, PR.Descricao AS Produto_Descricao, PE.Codigo AS Empresa_Codigo,"
    " TRIM(MI.Codigo) AS Modelo_Codigo, TRIM(SI.Codigo) AS Serie_Codigo, PI.Numero AS Produto_Numero"
    " FROM Seccionamento S"
    " JOIN ProdutoIndividual PI ON PI.Seccionamento_Id = S.Id"
    " JOIN PessoaFuncionario PF ON PF.Pessoa_Id = PI.Pessoa_Id_Funcionario"
    " JOIN Produto PR ON PR.Id = PI.Produto_Id"
    " JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id AND PIM.Tipo = 'Passagem'"
    " JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id"
    " JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id"
    " JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"
    " WHERE S.Codigo = :Agencia_Codigo AND PF.Codigo = :Funcionario_Codigo{empresa:PE.Codigo}"
    " AND PI.EmTransito = 0"
    " AND ((PI.Utilizado = 1 AND EXISTS (SELECT 1 FROM MyOrb.MSGPA50 M WHERE M.Codigo = PE.Codigo"
    "   AND M.Modelo = LPAD(MI.Codigo, 10, ' ') AND M.Serie = LPAD(SI.Codigo, 5, ' ')"
    "   AND M.Bilhete = LPAD(PI.Numero, 10, '0')"
    "   AND M.Venda >= :DataInicio AND M.Venda < :DataFim + INTERVAL 1 DAY))"
    "  OR (PI.Utilizado = 0 AND PI.Cancelado = 1 AND EXISTS (SELECT 1 FROM BaixaEstoque B"
    "   JOIN BaixaEstoqueItem BI ON BI.BaixaEstoque_Id = B.Id"
    "   WHERE B.Confirmada = 1 AND B.Motivo = 'Cancelamento' AND B.DataBaixa BETWEEN :DataInicio AND :DataFim"
    "   AND BI.Produto_Id = PI.Produto_Id AND PI.Numero BETWEEN BI.NumeroInicial AND BI.NumeroFinal"
    "   AND NOT EXISTS (SELECT 1 FROM EstornoBaixaEstoque E WHERE E.BaixaEstoque_Id = B.Id))))",
    "Erro ao verificar bilhetes \"informatizados\" com o agente: "};

} // namespace

rtl::Currency TSMAgencia::ValorMovimentoOcorrencia(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                   const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                   rtl::TDateTime DataFim)
{
    return Total(kOcorrencia, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim), true);
}

rtl::Variant TSMAgencia::VerificarBilhetesComAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                    const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                    rtl::TDateTime DataFim)
{
    // An agent code that names no employee matches the forms held under the empty code.
    std::string funcionario;
    {
        std::unique_ptr<db::Query> q = Abrir(false, kFuncionario, {{"CodigoSAT", Agente_Codigo}});
        if (!q->IsEmpty()) funcionario = q->Fields(0).AsString();
    }
    return AcertoAgente::Listar(kBilhetes, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim),
                                {{"Funcionario_Codigo", funcionario}});
}

rtl::Currency TSMAgencia::ValorVendaEmDinheiroAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                     const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                     rtl::TDateTime DataFim)
{
    return Total(kDinheiro, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim), false);
}

rtl::Currency TSMAgencia::ValorVendaEmCreditoDigitalAgente(const std::string& Agencia_Codigo,
                                                           const std::string& Agente_Codigo,
                                                           const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                           rtl::TDateTime DataFim)
{
    return Total(kCreditoDigital, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim), false);
}

rtl::Currency TSMAgencia::ValorVendaEmCartaoZuMaisAgente(const std::string& Agencia_Codigo,
                                                         const std::string& Agente_Codigo,
                                                         const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                         rtl::TDateTime DataFim)
{
    return Total(kCartaoZuMais, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim), false);
}

std::int32_t TSMAgencia::QuantidadePassagemSubstituidaAgente(const std::string& Agencia_Codigo,
                                                             const std::string& Agente_Codigo,
                                                             const std::string& Empresa_Codigo,
                                                             rtl::TDateTime DataInicio, rtl::TDateTime DataFim,
                                                             bool Cobrador)
{
    std::unique_ptr<db::Query> q = AcertoAgente::Abrir(Cobrador ? kSubstituidasCobrador : kSubstituidas,
                                                       Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim));
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

std::int32_t TSMAgencia::SeccionamentoExpiraReserva(const std::string& Codigo)
{
    std::unique_ptr<db::Query> q = Abrir(false, kExpiraReserva, {{"Codigo", Codigo}});
    if (q->IsEmpty()) return 0;
    const std::int32_t valor = q->Fields(0).AsInteger();
    return valor > 0 ? valor : 0;
}

rtl::Currency TSMAgencia::ValorDevolucaoSubstituicaoAgente(const std::string& Agencia_Codigo,
                                                           const std::string& Agente_Codigo,
                                                           const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                           rtl::TDateTime DataFim)
{
    return Total(kDevolucaoSubstituicao, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim), true);
}
