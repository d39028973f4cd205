// TSMCashBack: the cash-back rule of a leg and the credit of a ticket's cash-back to the wallet.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Desconto.h"
#include "host/uCreditoDisponivel.h"
#include "modules/cashback/CashBackGravacao.h"
#include "modules/cashback/uSMCashBack.h"

#include <exception>
#include <string>

using cashback::Gravacao;
using NivelProprio = db::NivelTransacao;

namespace {

// Several vehicle types may share a category; ordering by Id before LIMIT 1 makes the lowest Id
// win every time.
const char* const kTipoVeiculo = "SELECT Id FROM TipoVeiculo WHERE CategoriaSAT = :CategoriaSAT ORDER BY Id LIMIT 1";

// The leg is passed in codes, but the vehicle type goes in as an Id, so kTipoVeiculo has to be
// resolved first.
const char* const kConsCashback =
    "CALL Proc_ConsCashback(:DataVenda, :DataViagem, :Linha_Codigo, :DataSaida, :HoraSaida, :Horario_Sentido,"
    " :Origem_Codigo, :Destino_Codigo, :Embarque_Codigo, :Desembarque_Codigo, :Agencia_Codigo, :TipoVeiculo_Id)";

// This has no filter of its own: what it returns depends on the CALL run just before it on the
// same connection.
const char* const kCashbackLido = "SELECT * FROM Proc_ConsCashback";

// The ticket's item of this value, user, agency and type; locking, so that a credit of the same
// ticket running beside this one waits and then finds what this one wrote.
const char* const kItem =
    "SELECT Id FROM CarteiraDigitalItem"
    " WHERE Referencia_Id = :Passagem_Id AND Tipo = :Tipo AND Usuario_Id = :Usuario_Id"
    "   AND Seccionamento_Id = :Seccionamento_Id AND Valor = :Valor"
    " ORDER BY Id LIMIT 1 FOR UPDATE";

// Estornado is not listed, so a new item takes the column's default.
const char* const kInserirItem =
    "INSERT INTO CarteiraDigitalItem (CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo, Valor,"
    " Utilizado, DataHoraRegistro, DataValidade, Observacao)"
    " VALUES (:CarteiraDigital_Id, :Usuario_Id, :Seccionamento_Id, :Passagem_Id, :Tipo, :Valor, :Utilizado,"
    " :DataHoraRegistro, :DataValidade, :Observacao)";

// The join accepts a link only if its item also refers to the ticket. The rule is not compared, so
// a link to another rule also counts as present.
const char* const kVinculo =
    "SELECT L.Id FROM CarteiraDigitalItemCashback L"
    " JOIN CarteiraDigitalItem I ON I.Id = L.CarteiraDigitalItem_Id"
    " WHERE L.Passagem_Id = :Passagem_Id AND L.CarteiraDigitalItem_Id = :Item_Id AND I.Referencia_Id = :Passagem_Id"
    " LIMIT 1 FOR UPDATE";

// The refund and restored-item columns, which the give-back's insert fills, are not written here.
const char* const kInserirVinculo =
    "INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo,"
    " Sistema, DataHoraRegistro)"
    " VALUES (:Item_Id, :Cashback_Id, :Passagem_Id, :Percentual, :Ativo, 'ZGV', :DataHoraRegistro)";

// What makes a credit's item the same one: ticket, type, user, agency and the rounded value.
void IdentidadeDoItem(db::Query& q, const TGerarCashback& p, rtl::Currency valor)
{
    // Search and insert both bind through here, so they cannot drift apart. Expiry, note and use
    // status are not part of the identity: a repeat that differs only in those finds the first
    // item.
    q.ParamByName("Passagem_Id").SetAsInteger(p.Passagem_Id);
    q.ParamByName("Tipo").SetAsString(p.Tipo);
    q.ParamByName("Usuario_Id").SetAsInteger(p.Usuario_Id);
    q.ParamByName("Seccionamento_Id").SetAsInteger(p.Seccionamento_Id);
    q.ParamByName("Valor").SetAsCurrency(valor);
}

} // namespace

TSMCashBack::TSMCashBack() = default;

TSMCashBack::~TSMCashBack() = default;

bool TSMCashBack::ConsultarCashBack(std::shared_ptr<TConsCashBak>& pParam, rpc::Out<std::shared_ptr<TCashBack>>& CashBack)
{
    // Assigned before anything can fail, so a false result still hands the caller an object.
    CashBack = std::make_shared<TCashBack>();
    TCashBack& regra = **CashBack;
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        const TConsCashBak& p = ParametroInformado(pParam, "pParam");
        // The level covers both the CALL and the read of its result; leaving by an exception
        // before Confirmar rolls it back.
        NivelProprio nivel(conexao);
        std::int32_t tipoVeiculo = 0;
        {
            auto q = Gravacao(kTipoVeiculo);
            q->ParamByName("CategoriaSAT").SetAsString(p.Categoria_Codigo);
            q->Open();
            // An unknown category is an error, unlike a leg without a rule, which just returns
            // false.
            if (q->IsEmpty()) GerarErro("Tipo de veículo ID não encontrado categoria SAT: " + p.Categoria_Codigo);
            tipoVeiculo = q->Fields(0).AsInteger();
        }
        auto q = Gravacao(kConsCashback);
        q->ParamByName("DataVenda").SetAsDate(rtl::DateOf(p.DataVenda));
        q->ParamByName("DataViagem").SetAsDate(rtl::DateOf(p.DataViagem));
        q->ParamByName("Linha_Codigo").SetAsString(p.Linha_Codigo);
        q->ParamByName("DataSaida").SetAsDate(rtl::DateOf(p.DataSaida));
        // Only the time of day is sent; the departure date travels in its own parameter.
        q->ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(p.HoraSaida));
        q->ParamByName("Horario_Sentido").SetAsString(p.Horario_Sentido);
        q->ParamByName("Origem_Codigo").SetAsString(p.Origem_Codigo);
        q->ParamByName("Destino_Codigo").SetAsString(p.Destino_Codigo);
        q->ParamByName("Embarque_Codigo").SetAsString(p.Embarque_Codigo);
        q->ParamByName("Desembarque_Codigo").SetAsString(p.Desembarque_Codigo);
        q->ParamByName("Agencia_Codigo").SetAsString(p.Agencia_Codigo);
        q->ParamByName("TipoVeiculo_Id").SetAsInteger(tipoVeiculo);
        q->ExecSQL();
        // The same query object is reused, so the twelve parameters of the CALL are cleared before
        // a text that has none.
        q->Close();
        q->Params().Clear();
        q->SetSQL(kCashbackLido);
        q->Open();
        bool achou = false;
        // A row with an issuer text outside these two is treated like no row: the result is false
        // and the object stays unfilled.
        if (!q->IsEmpty() &&
            TextoNaLista(q->FieldByName("Cashback_Emissor").AsString(), {"Agência", "Agência, internet e aplicativo"})) {
            regra.SetId(q->FieldByName("CashBack_Id").AsInteger());
            regra.SetDescricao(q->FieldByName("CashBack_Descricao").AsString());
            regra.SetEmissor(q->FieldByName("Cashback_Emissor").AsString());
            regra.SetTipo(q->FieldByName("CashBack_Tipo").AsString());
            regra.SetValor(q->FieldByName("CashBack_Valor").AsCurrency());
            regra.SetAplicarSobreDescontos(q->FieldByName("CashBack_AplicarSobreDescontos").AsInteger() == 1);
            regra.SetPrecedencia(q->FieldByName("CashBack_Precedencia").AsInteger());
            // A row whose id is 0 does not count as a rule, so callers must go by the result.
            achou = regra.Id() != 0;
        }
        q->Close();
        // Finding no rule is a normal outcome and is confirmed too.
        nivel.Confirmar();
        return achou;
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao consultar cash back: ") + e.what());
    }
}

// Works as find-or-insert twice, first for the item and then for its link, under the wallet's
// lock. Repeating a completed request therefore writes nothing new and still returns true.
bool TSMCashBack::GerarCreditoDigitalCashBack(std::shared_ptr<TGerarCashback>& pParam)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        const TGerarCashback& p = ParametroInformado(pParam, "pParam");
        // Rounding comes before the search because the value is part of the item's identity. A tie
        // goes to the even cent: 2.345 becomes 2.34 and 2.355 becomes 2.36.
        const rtl::Currency valor = ArredondarCentavosMetadePar(p.Valor);
        NivelProprio nivel(conexao);
        // The lock must precede the item search: a second session crediting the same wallet waits
        // here, then finds the first one's item instead of inserting a duplicate.
        if (!host::TravarCarteiraDigital(p.CarteiraDigital_Id))
            GerarErro("Carteira digital não encontrada: " + std::to_string(p.CarteiraDigital_Id));

        std::int32_t item = 0;
        {
            auto q = Gravacao(kItem);
            IdentidadeDoItem(*q, p, valor);
            q->Open();
            if (!q->IsEmpty()) item = q->Fields(0).AsInteger();
        }
        // An item already there is reused as it stands; its expiry, note and use status are not
        // updated.
        if (item == 0) {
            auto q = Gravacao(kInserirItem);
            IdentidadeDoItem(*q, p, valor);
            q->ParamByName("CarteiraDigital_Id").SetAsInteger(p.CarteiraDigital_Id);
            q->ParamByName("Utilizado").SetAsString(p.Utilizado);
            q->ParamByName("DataHoraRegistro").SetAsDateTime(p.DataOperacao);
            // Stored without a time because the balances compare it with CURDATE(): an item
            // expiring on the 10th still counts throughout the 10th.
            q->ParamByName("DataValidade").SetAsDate(rtl::DateOf(p.DataValidade));
            q->ParamByName("Observacao").SetAsString(p.Observacao);
            q->ExecSQL();
            // Read right after the insert, before another insert on this connection can replace
            // the id.
            item = KorvaneServidor->GetLastInsertId(conexao);
        }

        // Checked for a reused item as well, so one found without its link gets it now.
        bool vinculado = false;
        {
            auto q = Gravacao(kVinculo);
            q->ParamByName("Passagem_Id").SetAsInteger(p.Passagem_Id);
            q->ParamByName("Item_Id").SetAsInteger(item);
            q->Open();
            vinculado = !q->IsEmpty();
        }
        if (!vinculado) {
            // The link is stamped with the agency's current time, while the item carries the
            // caller's operation date; the two can differ.
            const rtl::TDateTime agora = KorvaneServidor->DataHoraSeccionamento(p.Seccionamento_Id);
            auto q = Gravacao(kInserirVinculo);
            q->ParamByName("Item_Id").SetAsInteger(item);
            q->ParamByName("Cashback_Id").SetAsInteger(p.Cashback_Id);
            q->ParamByName("Passagem_Id").SetAsInteger(p.Passagem_Id);
            q->ParamByName("Percentual").SetAsCurrency(p.Percentual);
            // An inactive link keeps an unspent, unexpired item in the blocked balance instead of
            // the available one.
            q->ParamByName("Ativo").SetAsInteger(p.Ativo ? 1 : 0);
            q->ParamByName("DataHoraRegistro").SetAsDateTime(agora);
            q->ExecSQL();
        }
        // Item and link are confirmed together; a failure in the link's insert also undoes an item
        // inserted above.
        nivel.Confirmar();
        return true;
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao gerar crédito digital no cash back: ") + e.what());
    }
}
