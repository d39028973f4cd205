// TSMDevolucao: what a ticket's payments can still give back, by payment kind, before a refund.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/devolucao/RateioReembolso.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <exception>

namespace {

// ConsultarPagamentosDisponiveis runs this call first and then kPagamentos on the same query
// object. The SELECT reads from a relation that bears the procedure's name, so without the call
// for this ticket there is nothing of its own to read.
const char* const kConsultar = "CALL Proc_ConsDevolucaoPagamento(:pPassagem_Id)";
const char* const kPagamentos = "SELECT Tipo, ValorDisponivel FROM Proc_ConsDevolucaoPagamento ORDER BY Ordem";

// Looks for tipo inside lista, with both sides upper-cased so that letter case does not matter:
// "pix" is found in "Cartão de débito,Dinheiro,Pix". Pos counts from 1 and gives 0 when nothing is
// found, hence the > 0.
bool ContidoEm(const std::string& tipo, const char* lista)
{
    return rtl::Pos(rtl::AnsiUpperCase(tipo), rtl::AnsiUpperCase(lista)) > 0;
}

} // namespace

void TSMDevolucao::ConsultarPagamentosDisponiveis(std::int32_t pPassagem_Id, rpc::Out<rtl::Currency>& ValorDinheiro,
                                                  rpc::Out<rtl::Currency>& ValorCredito,
                                                  rpc::Out<rtl::Currency>& ValorCashback,
                                                  rpc::Out<rtl::Currency>& ValorCarteiraDigital)
{
    // The loop below adds to these totals, so they must start at zero; a ticket without payment
    // rows gives back four zeros.
    ValorDinheiro = rtl::Currency();
    ValorCredito = rtl::Currency();
    ValorCashback = rtl::Currency();
    ValorCarteiraDigital = rtl::Currency();
    try {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(kConsultar);
        q->ParamByName("pPassagem_Id").SetAsInteger(pPassagem_Id);
        q->ExecSQL();
        // kPagamentos has no parameters, so the ticket id of the call is dropped before the text
        // changes.
        q->Params().Clear();
        q->SetSQL(kPagamentos);
        q->Open();
        for (; !q->Eof(); q->Next()) {
            const std::string tipo = q->FieldByName("Tipo").AsString();
            const rtl::Currency valor = q->FieldByName("ValorDisponivel").AsCurrency();
            // The four tests are independent and rows of one kind add up: Dinheiro 50.00 and Pix
            // 20.00 give ValorDinheiro 70.00.
            if (devolucao::TipoPagamentoCredito(tipo)) *ValorCredito += valor;
            if (ContidoEm(tipo, "Cartão de débito,Dinheiro,Pix")) *ValorDinheiro += valor;
            if (ContidoEm(tipo, "Carteira digital")) *ValorCarteiraDigital += valor;
            if (devolucao::TipoPagamentoCashback(tipo)) *ValorCashback += valor;
        }
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao verificar total de pagamento a devolver disponível: ") + e.what());
    }
}
