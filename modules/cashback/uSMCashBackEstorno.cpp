// TSMCashBack: cash-back given back to the wallet when a ticket paid from it is refunded or a sale is
// undone. A given-back item stays as it was, marked Estornado, and a new unspent item carries the
// value back, with a link that names the item it restores and, for a refund, the refund.
#include "common/ZuDialogs.h"
#include "host/uCreditoDisponivel.h"
#include "modules/cashback/CashBackGravacao.h"
#include "modules/cashback/uSMCashBack.h"
#include "platform/data/ClientDataSet.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

using cashback::Gravacao;
using NivelProprio = db::NivelTransacao;

namespace {

const char* const kColunas =
    "SELECT I.Id, I.CarteiraDigital_Id, I.Referencia_Id, I.Tipo, I.Valor, I.DataValidade, I.Estornado,"
    " L.Cashback_Id, L.Passagem_Id, L.Percentual, ";

const char* const kJuncoes =
    " JOIN CarteiraDigitalItemVendaPagamento IP ON IP.VendaPagamento_Id = P.Id"
    " JOIN CarteiraDigitalItemCashback L ON L.CarteiraDigitalItem_Id = IP.CarteiraDigitalItem_Id"
    " JOIN CarteiraDigitalItem I ON I.Id = IP.CarteiraDigitalItem_Id";

const char* const kFiltroItem = " AND I.Tipo = 'Cashback' AND I.Utilizado = 'Pagamento' ORDER BY I.Id, P.Id";

// The spent cash-back items of the refunded wallet payments of a refund, with the refunded amount.
const std::string kItensDevolucao = std::string(kColunas) + "R.Valor AS ValorRestituir FROM VendaPagamentoReembolso R"
    " JOIN VendaPagamento P ON P.Id = R.VendaPagamento_Id AND P.Tipo = 'Carteira digital'" + kJuncoes +
    " WHERE R.DevolucaoPassagem_Id = :Chave" + kFiltroItem;

// The spent cash-back items of a sale's wallet payments, with the payment's amount.
const std::string kItensVenda = std::string(kColunas) + "P.Valor AS ValorRestituir FROM VendaPagamento P" + kJuncoes +
    " WHERE P.Venda_Id = :Chave AND P.Tipo = 'Carteira digital'" + kFiltroItem;

const char* const kRestituicaoFeita =
    "SELECT Id FROM CarteiraDigitalItemCashback"
    " WHERE DevolucaoPassagem_Id = :Devolucao_Id AND CarteiraDigitalItem_Id_Restituido = :Item_Id FOR UPDATE";

const char* const kInserirItem =
    "INSERT INTO CarteiraDigitalItem (CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo, Valor,"
    " Utilizado, DataHoraRegistro, DataValidade, Observacao)"
    " VALUES (:CarteiraDigital_Id, :Usuario_Id, :Seccionamento_Id, :Referencia_Id, :Tipo, :Valor, 'Não',"
    " :DataHoraRegistro, :DataValidade, 'Cashback restituído')";

const char* const kInserirVinculo =
    "INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo,"
    " Sistema, DataHoraRegistro, DevolucaoPassagem_Id, CarteiraDigitalItem_Id_Restituido)"
    " VALUES (:Item_Id, :Cashback_Id, :Passagem_Id, :Percentual, 1, 'ZGV', :DataHoraRegistro, :Devolucao_Id,"
    " :Restituido_Id)";

const char* const kMarcarEstornado = "UPDATE CarteiraDigitalItem SET Estornado = 1 WHERE Id = :Id AND Estornado = 0";

// One spent item to give back.
struct ItemGasto {
    std::int32_t Id = 0;
    std::int32_t CarteiraDigital_Id = 0;
    std::int32_t Referencia_Id = 0;
    std::string Tipo;
    rtl::TDateTime DataValidade{};
    bool Estornado = false;
    std::int32_t Cashback_Id = 0;
    std::int32_t Passagem_Id = 0;
    rtl::Currency Percentual{};
    rtl::Currency ValorRestituir{};
};

std::vector<ItemGasto> LerItens(const std::string& sql, std::int32_t chave, host::LeituraCredito leitura)
{
    const std::string texto = leitura == host::LeituraCredito::Travada ? sql + " FOR UPDATE" : sql;
    auto q = Gravacao(texto.c_str());
    q->ParamByName("Chave").SetAsInteger(chave);
    q->Open();
    std::vector<ItemGasto> itens;
    for (q->First(); !q->Eof(); q->Next()) {
        ItemGasto i;
        i.Id = q->FieldByName("Id").AsInteger();
        i.CarteiraDigital_Id = q->FieldByName("CarteiraDigital_Id").AsInteger();
        i.Referencia_Id = q->FieldByName("Referencia_Id").AsInteger();
        i.Tipo = q->FieldByName("Tipo").AsString();
        i.DataValidade = q->FieldByName("DataValidade").AsDateTime();
        i.Estornado = q->FieldByName("Estornado").AsInteger() != 0;
        i.Cashback_Id = q->FieldByName("Cashback_Id").AsInteger();
        i.Passagem_Id = q->FieldByName("Passagem_Id").AsInteger();
        i.Percentual = q->FieldByName("Percentual").AsCurrency();
        i.ValorRestituir = q->FieldByName("ValorRestituir").AsCurrency();
        itens.push_back(std::move(i));
    }
    return itens;
}

// The wallets of the items, each taken FOR UPDATE in the order of their ids (the order every writer
// of wallet items follows).
void TravarCarteiras(const std::vector<ItemGasto>& itens)
{
    std::vector<std::int32_t> carteiras;
    for (const ItemGasto& i : itens) carteiras.push_back(i.CarteiraDigital_Id);
    std::sort(carteiras.begin(), carteiras.end());
    carteiras.erase(std::unique(carteiras.begin(), carteiras.end()), carteiras.end());
    for (std::int32_t c : carteiras) host::TravarCarteiraDigital(c);
}

// The item's value back as a new unspent item with its link, and the item marked given back.
// Devolucao_Id 0: an undone sale (the link names no refund).
void Restituir(const ItemGasto& i, rtl::Currency valor, std::int32_t Devolucao_Id, std::int32_t Seccionamento_Id,
               std::int32_t Usuario_Id)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    const rtl::TDateTime agora = KorvaneServidor->DataHoraSeccionamento(Seccionamento_Id);
    std::int32_t novo = 0;
    {
        auto q = Gravacao(kInserirItem);
        q->ParamByName("CarteiraDigital_Id").SetAsInteger(i.CarteiraDigital_Id);
        q->ParamByName("Usuario_Id").SetAsInteger(Usuario_Id);
        q->ParamByName("Seccionamento_Id").SetAsInteger(Seccionamento_Id);
        q->ParamByName("Referencia_Id").SetAsInteger(i.Referencia_Id);
        q->ParamByName("Tipo").SetAsString(i.Tipo);
        q->ParamByName("Valor").SetAsCurrency(valor);
        q->ParamByName("DataHoraRegistro").SetAsDateTime(agora);
        q->ParamByName("DataValidade").SetAsDate(rtl::DateOf(i.DataValidade));
        q->ExecSQL();
        novo = KorvaneServidor->GetLastInsertId(conexao);
    }
    {
        auto q = Gravacao(kInserirVinculo);
        q->ParamByName("Item_Id").SetAsInteger(novo);
        q->ParamByName("Cashback_Id").SetAsInteger(i.Cashback_Id);
        q->ParamByName("Passagem_Id").SetAsInteger(i.Passagem_Id);
        q->ParamByName("Percentual").SetAsCurrency(i.Percentual);
        q->ParamByName("DataHoraRegistro").SetAsDateTime(agora);
        db::TParam& devolucao = q->ParamByName("Devolucao_Id");
        if (Devolucao_Id != 0) devolucao.SetAsInteger(Devolucao_Id);
        else {
            devolucao.SetAsInteger(0);
            devolucao.Clear();
        }
        q->ParamByName("Restituido_Id").SetAsInteger(i.Id);
        q->ExecSQL();
    }
    if (!i.Estornado) {
        auto q = Gravacao(kMarcarEstornado);
        q->ParamByName("Id").SetAsInteger(i.Id);
        q->ExecSQL();
    }
}

bool JaRestituido(std::int32_t Devolucao_Id, std::int32_t Item_Id)
{
    auto q = Gravacao(kRestituicaoFeita);
    q->ParamByName("Devolucao_Id").SetAsInteger(Devolucao_Id);
    q->ParamByName("Item_Id").SetAsInteger(Item_Id);
    q->Open();
    return !q->IsEmpty();
}

const char* const kErroRestituir = "Erro ao clonar crédito digital de cashback: ";

} // namespace

void TSMCashBack::EstornarCashback(bool /*AtivarTransacao*/, std::int32_t pDevolucao_Id, std::int32_t pSeccionamento_Id,
                                   std::int32_t pUsuario_Id)
{
    try {
        // A refund that no wallet payment took part in opens nothing.
        const std::vector<ItemGasto> itens = LerItens(kItensDevolucao, pDevolucao_Id, host::LeituraCredito::Simples);
        if (itens.empty()) return;
        NivelProprio nivel(KorvaneServidor->ConexaoMysqlGravacao());
        TravarCarteiras(itens);
        // Read again under the locks: a session that gave this refund back meanwhile has left its links.
        for (const ItemGasto& i : LerItens(kItensDevolucao, pDevolucao_Id, host::LeituraCredito::Travada)) {
            // Another refund of an item already given back credits it again; the same refund does not.
            if (JaRestituido(pDevolucao_Id, i.Id)) continue;
            Restituir(i, i.ValorRestituir, pDevolucao_Id, pSeccionamento_Id, pUsuario_Id);
        }
        nivel.Confirmar();
    } catch (const std::exception& e) {
        GerarErro(kErroRestituir + std::string(e.what()));
    }
}

void TSMCashBack::EstornarCreditoDigitalCashBack(const rtl::Variant& cdsCashback, bool /*AtivarTransacao*/,
                                                 std::int32_t pSeccionamento_Id, std::int32_t pUsuario_Id)
{
    if (cdsCashback.IsEmptyOrNull()) return;
    std::vector<std::int32_t> vendas;
    {
        data::TClientDataSet cds;
        cds.SetData(cdsCashback.AsBytes());
        for (cds.First(); !cds.Eof(); cds.Next()) vendas.push_back(cds.FieldByName("Venda_Id").AsInteger());
    }
    try {
        for (std::int32_t venda : vendas) {
            std::vector<ItemGasto> itens = LerItens(kItensVenda, venda, host::LeituraCredito::Simples);
            if (itens.empty()) continue;
            NivelProprio nivel(KorvaneServidor->ConexaoMysqlGravacao());
            TravarCarteiras(itens);
            // Under the locks, an item that a concurrent undo or a refund marked meanwhile is skipped.
            std::vector<std::int32_t> restituidos;
            for (const ItemGasto& i : LerItens(kItensVenda, venda, host::LeituraCredito::Travada)) {
                if (i.Estornado || std::find(restituidos.begin(), restituidos.end(), i.Id) != restituidos.end()) continue;
                Restituir(i, i.ValorRestituir, 0, pSeccionamento_Id, pUsuario_Id);
                restituidos.push_back(i.Id);
            }
            nivel.Confirmar();
        }
    } catch (const std::exception& e) {
        GerarErro(kErroRestituir + std::string(e.what()));
    }
}
