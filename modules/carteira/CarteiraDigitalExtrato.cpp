// The customer statement of a person's wallet credits, shared by the wallet and the agency modules.
#include "modules/carteira/CarteiraDigitalExtrato.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>

namespace carteira {

namespace {

// Turns one person's credits into a statement held in memory: it reads them in order of
// registration, keeps running totals, posts one row per query row and closes with a row of totals.
// The requested generation decides the SQL text, whether the month filter can apply and whether
// the ticket field exists. Both texts are assembled from the same column, source and filter
// pieces, so a change to one of these reaches both statements.
const char* const kColunas =
    "SELECT P.Id, P.Nome, I.CarteiraDigital_Id, I.Id AS CarteiraDigitalItem_Id, I.Valor, I.DataHoraRegistro,"
    " I.Utilizado, I.DataValidade, I.Tipo AS Referencia_Tipo, I.Referencia_Id";

const char* const kDaPessoa =
    " FROM CarteiraDigital CD"
    " JOIN Pessoa P ON P.Id = CD.Pessoa_Id"
    " JOIN CarteiraDigitalItem I ON I.CarteiraDigital_Id = CD.Id";

// NULL parameters switch the filters off.
const char* const kFiltros =
    " AND (:Opcao IS NULL OR (I.Utilizado = 'Não' AND DATE(I.DataValidade) >= CURDATE()))"
    " AND (:Mes IS NULL OR MONTH(I.DataHoraRegistro) = :Mes)";

// A credit spent by a payment that paid several tickets gives one row per ticket.
const std::string kExtratoCarteira =
    std::string(kColunas) + ", VPP.Passagem_Id" + kDaPessoa +
    " LEFT JOIN CarteiraDigitalItemVendaPagamento IP ON IP.CarteiraDigitalItem_Id = I.Id"
    " LEFT JOIN VendaPagamentoPassagem VPP ON VPP.VendaPagamento_Id = IP.VendaPagamento_Id"
    " WHERE CD.Pessoa_Id = :Pessoa_Id AND I.Estornado = 0"
    "   AND (I.Tipo <> 'Cashback' OR EXISTS (SELECT 1 FROM CarteiraDigitalItemCashback L"
    "         WHERE L.CarteiraDigitalItem_Id = I.Id AND L.Ativo = 1))" +
    kFiltros + " ORDER BY I.DataHoraRegistro, I.Id, IP.Id, VPP.Passagem_Id";

// Joins no payments, so each credit gives exactly one row, and it has no Passagem_Id column to
// read.
const std::string kExtratoAgencia = std::string(kColunas) + kDaPessoa + " WHERE CD.Pessoa_Id = :Pessoa_Id" + kFiltros +
                                    " ORDER BY I.DataHoraRegistro, I.Id";

// Kept in upper case, accent included, because it is compared with text already passed through
// AnsiUpperCase.
const char* const kNaoUtilizado = "NÃO";

// The fields must all be defined before CreateDataSet, which builds the empty set from them.
// MontarExtrato fills Passagem_Id under the same condition that adds it here; the two must change
// together.
void DefinirCampos(data::TClientDataSet& cds, GeracaoExtrato geracao)
{
    auto& d = cds.FieldDefs();
    d.Add("Marcado", data::ftBoolean);
    d.Add("Credito", data::ftCurrency);
    d.Add("Debito", data::ftCurrency);
    d.Add("Saldo", data::ftCurrency);
    d.Add("CarteiraDigital_Id", data::ftInteger);
    d.Add("CarteiraDigitalItem_Id", data::ftInteger);
    if (geracao == GeracaoExtrato::Carteira) d.Add("Passagem_Id", data::ftInteger);
    d.Add("Referencia_Id", data::ftInteger);
    d.Add("Referencia_Tipo", data::ftString, 15);
    d.Add("DataHoraRegistro", data::ftDateTime);
    d.Add("Utilizado", data::ftString, 15);
    d.Add("DataValidade", data::ftDateTime);
    cds.CreateDataSet();
}

} // namespace

rtl::Variant MontarExtrato(GeracaoExtrato geracao, std::int32_t Pessoa_Id, std::int32_t Opcao, std::int32_t Mes)
{
    try {
        const bool carteira = geracao == GeracaoExtrato::Carteira;
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(carteira ? kExtratoCarteira : kExtratoAgencia);
        q->ParamByName("Pessoa_Id").SetAsInteger(Pessoa_Id);
        // The SQL only asks whether Opcao is NULL, so 1 and 2 have the same effect; 0 has to
        // become NULL or the filter would stay on.
        if (Opcao != 0) q->ParamByName("Opcao").SetAsInteger(Opcao);
        else q->ParamByName("Opcao").Clear();
        // For the agency generation Mes is cleared whatever the caller sent, since both texts
        // contain the parameter.
        if (carteira && Mes != 0) q->ParamByName("Mes").SetAsInteger(Mes);
        else q->ParamByName("Mes").Clear();
        q->Open();
        // Raised inside the try, so the handler below puts its own prefix before this message as
        // well.
        if (q->IsEmpty()) GerarErro("Nenhum registro encontrado.");

        data::TClientDataSet cds;
        DefinirCampos(cds, geracao);
        rtl::Currency totalCredito, totalDebito, saldo;
        for (q->First(); !q->Eof(); q->Next()) {
            const rtl::Currency valor = q->FieldByName("Valor").AsCurrency();
            cds.Append();
            cds.FieldByName("Marcado").SetAsBoolean(false);
            for (const char* campo : {"CarteiraDigital_Id", "CarteiraDigitalItem_Id", "Referencia_Id", "Referencia_Tipo",
                                      "DataHoraRegistro", "DataValidade"})
                cds.FieldByName(campo).SetValue(q->FieldByName(campo).Value());
            if (carteira) cds.FieldByName("Passagem_Id").SetValue(q->FieldByName("Passagem_Id").Value());
            // The value counts as credit whether or not it was spent. Credits of 100 available, 40
            // used and 25 available give balances of 100, 100 and 125, and totals of 165 credit
            // and 40 debit.
            totalCredito = totalCredito + valor;
            cds.FieldByName("Credito").SetAsCurrency(valor);
            const std::string utilizado = q->FieldByName("Utilizado").AsString();
            // Utilizado is filled only in the other branch, so an available credit leaves the
            // field unset.
            if (rtl::AnsiUpperCase(utilizado) == kNaoUtilizado) {
                cds.FieldByName("Debito").SetAsCurrency(rtl::Currency());
                saldo = saldo + valor;
            } else {
                cds.FieldByName("Utilizado").SetAsString(utilizado);
                cds.FieldByName("Debito").SetAsCurrency(valor);
                totalDebito = totalDebito + valor;
            }
            cds.FieldByName("Saldo").SetAsCurrency(saldo);
            cds.Post();
        }
        // Only the label and the three amounts are set, so this row is recognised by its
        // Referencia_Tipo. Its balance equals total credit less total debit, since each row adds
        // its value to either the balance or the debit.
        cds.Append();
        cds.FieldByName("Referencia_Tipo").SetAsString("TOTAL");
        cds.FieldByName("Credito").SetAsCurrency(totalCredito);
        cds.FieldByName("Debito").SetAsCurrency(totalDebito);
        cds.FieldByName("Saldo").SetAsCurrency(saldo);
        cds.Post();
        cds.First();
        return rtl::Variant(cds.Data());
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao gerar o extrato da carteira digital: ") + e.what());
    }
}

} // namespace carteira
