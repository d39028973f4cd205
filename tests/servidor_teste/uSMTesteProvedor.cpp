// TSMTeste's provider: orders with their items nested, fetched and edited by a client dataset through
// the provider calls (AS_GetRecords, AS_ApplyUpdates …) that every server module publishes.
#include "tests/servidor_teste/uSMTeste.h"

#include "host/uSMContainer.h"
#include "platform/rtl/Exceptions.h"

// Sets up the queries, the provider and its hooks, but no connection: BeforeProviderCall supplies
// that for each call.
TSMTeste::TSMTeste()
{
    QPedido.SetSQL("SELECT Id AS Pedido_Id, Cliente, Total, Data FROM TesteProvPedido"
                   " WHERE Total >= :TotalMinimo ORDER BY Id");
    // Starts the minimum at zero, so a fetch that sets no parameter gets every order with a total
    // of zero or more.
    QPedido.ParamByName("TotalMinimo").SetAsCurrency(rtl::Currency());
    QItens.SetSQL("SELECT Id, Pedido_Id, Descricao, Valor FROM TesteProvItem WHERE Pedido_Id = :Pedido_Id ORDER BY Id");
    dspPedido.DataSet = &QPedido;
    dspPedido.TableName = "TesteProvPedido";
    dspPedido.KeyFields = "Pedido_Id";
    // The query renames Id to Pedido_Id, which the items' :Pedido_Id parameter matches; updates
    // need the real column name back.
    dspPedido.SetOrigin("Pedido_Id", "Id");
    db::TProviderDataSet& itens = dspPedido.AddDetail("QItens", &QItens);
    itens.TableName = "TesteProvItem";
    itens.KeyFields = "Id";
    // A text "abc" goes back as "abc lido"; owner data of another type is left as it came.
    dspPedido.BeforeGetRecords = [](db::TDataSetProvider&, rtl::Variant& ownerData) {
        if (const std::string* s = ownerData.Get<std::string>()) ownerData = *s + " lido";
    };
    // The empty data set name picks out the order rows; items have no Cliente column to read.
    // Deletes pass, so a "Recusado" order can still be removed.
    dspPedido.BeforeUpdateRecord = [](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind, bool&) {
        if (rec.DataSetName().empty() && kind != db::ukDelete && rec.Value("Cliente").AsString() == "Recusado")
            throw rtl::Exception("Cliente recusado.");
    };
    dspPedido.OnDataRequest = [](db::TDataSetProvider&, const rtl::Variant& input) { return input; };
    RegisterProvider("dspPedido", &dspPedido);
}

void TSMTeste::BeforeProviderCall(db::TDataSetProvider&)
{
    db::Connection* gravacao = KorvaneServidor->ConexaoMysqlGravacao();
    QPedido.SetConnection(gravacao);
    QItens.SetConnection(gravacao);
}
