// TSMPagamento: the instalment rule of a sale, the instalment table of a credit-card form, and the
// deletion of a sale payment by hand.
#include "common/ZuDialogs.h"
#include "common/uTipo/Pagamento.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/EmailPagamento.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// The rules in force for the agency, a line of the sale's tickets and the sale's date. A rule
// without validity rows is valid at any date; otherwise one of its periods must hold the date.
const char* const kRegraParcelamento =
    "SELECT P.QtdParcelas, P.ValorMinimo"
    "  FROM Parcelamento P"
    " WHERE P.eZGV = 1 AND P.Confirmado = 1"
    "   AND EXISTS (SELECT 1 FROM ParcelamentoSeccionamento PS"
    "                 JOIN Seccionamento S ON S.Id = PS.Seccionamento_Id"
    "                WHERE PS.Parcelamento_Id = P.Id AND S.Codigo = :Agencia_Codigo)"
    "   AND EXISTS (SELECT 1 FROM ParcelamentoLinha PL"
    "                 JOIN Linha L ON L.Id = PL.Linha_Id"
    "                WHERE PL.Parcelamento_Id = P.Id"
    "                  AND L.Codigo IN (SELECT M.CodLin FROM MyOrb.MSGPA50 M"
    "                                    WHERE M.CodLin IS NOT NULL"
    "                                      AND M.Id IN (SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = :Venda_Id"
    "                                                   UNION SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = :Venda_Id"
    "                                                   UNION SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = :Venda_Id)))"
    "   AND (NOT EXISTS (SELECT 1 FROM ParcelamentoFrequencia PF"
    "                      JOIN FrequenciaVigencia FV ON FV.Frequencia_Id = PF.Frequencia_Id"
    "                     WHERE PF.Parcelamento_Id = P.Id)"
    "        OR EXISTS (SELECT 1 FROM ParcelamentoFrequencia PF"
    "                     JOIN FrequenciaVigencia FV ON FV.Frequencia_Id = PF.Frequencia_Id"
    "                     JOIN Vigencia VG ON VG.Id = FV.Vigencia_Id"
    "                    WHERE PF.Parcelamento_Id = P.Id"
    "                      AND (VG.DataInicial IS NULL OR VG.DataInicial <= :DataVenda)"
    "                      AND (VG.DataFinal IS NULL OR VG.DataFinal >= :DataVenda)))"
    " ORDER BY P.QtdParcelas DESC, P.ValorMinimo ASC, P.Id"
    " LIMIT 1";

const char* const kTabelaCartaoCredito =
    "SELECT C.QtdParcela, C.AcrescimoPorcentagem, F.TipoJuros"
    "  FROM FormaPagamentoCartaoCredito C"
    "  JOIN FormaPagamento F ON F.Id = C.FormaPagamento_Id"
    " WHERE C.FormaPagamento_Id = :FormaPagamento_Id"
    " ORDER BY C.QtdParcela";

// Locked, so that a second deletion of the same payment waits and then finds nothing.
const char* const kPagamentoDaVenda =
    "SELECT Id, Tipo, Valor FROM VendaPagamento"
    " WHERE Venda_Id = :Venda_Id AND Id = :VendaPagamento_Id AND Valor = :Valor"
    " FOR UPDATE";

const char* const kPrimeiraPostagem =
    "SELECT SeccionamentoCartaoZuCard_Id FROM VendaTransacaoCartao WHERE Venda_Id = :Venda_Id ORDER BY Id LIMIT 1";

const char* const kInserirExcluida =
    "INSERT INTO VendaPagamentoExcluida (VendaPagamento_Id, Venda_Id, Usuario_Id, Motivo, Valor)"
    " VALUES (:VendaPagamento_Id, :Venda_Id, :Usuario_Id, :Motivo, :Valor)";

const char* const kExcluirPagamento = "DELETE FROM VendaPagamento WHERE Id = :Id";

std::string Valor(rtl::Currency v) { return rtl::FormatCurr("#,##0.00", v); }

} // namespace

bool TSMPagamento::ExisteConfiguracoresDeParcelamento(std::int32_t iVenda_Id, const std::string& pAgencia_Codigo,
                                                      rtl::TDateTime pDataVenda, rpc::Out<rtl::Currency>& pValorMinimo,
                                                      rpc::Out<std::int32_t>& pParcelaMaxima)
{
    try {
        auto q = KorvaneServidor->CriarADQueryGravacao(kRegraParcelamento);
        q->ParamByName("Agencia_Codigo").SetAsString(pAgencia_Codigo);
        q->ParamByName("Venda_Id").SetAsInteger(iVenda_Id);
        q->ParamByName("DataVenda").SetAsDate(pDataVenda);
        q->Open();
        if (q->IsEmpty()) return false;
        pValorMinimo = q->FieldByName("ValorMinimo").AsCurrency();
        pParcelaMaxima = q->FieldByName("QtdParcelas").AsInteger();
        return true;
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao buscar configurações de parcelamento: ") + erro.what());
    }
}

rtl::Variant TSMPagamento::FormaPagamentoCartaoCredito(std::int32_t iFormaPagamento)
{
    return KorvaneServidor->ResultOleVariantConexao(kTabelaCartaoCredito, KorvaneServidor->ConexaoMysqlGravacao(),
                                                    {{"FormaPagamento_Id", iFormaPagamento}});
}

bool TSMPagamento::ExcluirVendaPagamento(const std::shared_ptr<TVendaPagamentoExcluida>& pParametros)
{
    const TVendaPagamentoExcluida& p = ParametroInformado(pParametros, "pParametros");
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::NivelTransacao nivel(conexao);
        const std::string venda = std::to_string(p.Venda_Id);
        std::string tipo;
        {
            auto q = KorvaneServidor->CriarADQueryGravacao(kPagamentoDaVenda);
            q->ParamByName("Venda_Id").SetAsInteger(p.Venda_Id);
            q->ParamByName("VendaPagamento_Id").SetAsInteger(p.VendaPagamento_Id);
            q->ParamByName("Valor").SetAsCurrency(p.Valor);
            q->Open();
            if (q->IsEmpty()) GerarErro("Não foi possível encontrar a forma de pagamento da venda " + venda);
            tipo = q->FieldByName("Tipo").AsString();
        }
        {
            // The refund posting goes with any payment form of a sale the card operator knows.
            auto q = KorvaneServidor->CriarADQueryGravacao(kPrimeiraPostagem);
            q->ParamByName("Venda_Id").SetAsInteger(p.Venda_Id);
            q->Open();
            if (!q->IsEmpty()) {
                zucard::Lancamento l;
                l.Tipo = "Devolução";
                l.SeccionamentoCartaoZuCard_Id = q->FieldByName("SeccionamentoCartaoZuCard_Id").AsInteger();
                l.Venda_Id = p.Venda_Id;
                l.Valor = p.Valor;
                l.Observacao = "Exclusão manual detalhes da passagem: " + p.Motivo;
                zucard::Lancar(l);
            }
        }
        {
            auto q = KorvaneServidor->CriarADQueryGravacao(kInserirExcluida);
            q->ParamByName("VendaPagamento_Id").SetAsInteger(p.VendaPagamento_Id);
            q->ParamByName("Venda_Id").SetAsInteger(p.Venda_Id);
            q->ParamByName("Usuario_Id").SetAsInteger(p.Usuario_Id);
            q->ParamByName("Motivo").SetAsString(p.Motivo);
            q->ParamByName("Valor").SetAsCurrency(p.Valor);
            q->ExecSQL();
        }
        {
            auto q = KorvaneServidor->CriarADQueryGravacao(kExcluirPagamento);
            q->ParamByName("Id").SetAsInteger(p.VendaPagamento_Id);
            q->ExecSQL();
        }

        const std::string pagamento = std::to_string(p.VendaPagamento_Id);
        KorvaneServidor->LogBanco("Korvane", "Exclusão manual da forma de pagamento",
                                  "Exclusão de pagamento: \r\nNúmero da Venda......: " + venda +
                                      "\r\nVenda Pagamento Id...: " + pagamento + "\r\nTipo de pagamento....: " + tipo +
                                      "\r\nValor do pagamento...: " + Valor(p.Valor),
                                  "", 0, p.Usuario_Id);

        pagamento::EnviarEmailPagamento(conexao, "Exclusão Pagto venda N° ( " + venda + ")",
                                        {"Exclusão manual de forma de pagamento", "",
                                         "Venda N°.............: " + venda,
                                         "Venda pagamento Id...: " + pagamento,
                                         "Tipo de pagamento....: " + tipo,
                                         "Valor do pagamento...: " + Valor(p.Valor),
                                         "Motivo da exclusão...: " + p.Motivo,
                                         "Usuário..............: " + std::to_string(p.Usuario_Id) + " - " +
                                             NomeUsuario(p.Usuario_Id)});
        nivel.Confirmar();
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao excluir formas de pagamento: ") + erro.what());
    }
    return true;
}
