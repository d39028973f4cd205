#include "modules/busca/uSMBusca.h"

#include "platform/db/Connection.h"

TSMBusca::TSMBusca() { DSServerModuleCreate(); }

TSMBusca::~TSMBusca() { DSServerModuleDestroy(); }

void TSMBusca::DSServerModuleCreate()
{
    DSPBusca.DataSet = &QBusca;
    // No TableName: nothing a client sends back is written (a change is a record error).
    DSPBusca.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant& OwnerData) {
        DSPBuscaBeforeGetRecords(OwnerData);
    };
    RegisterProvider("DSPBusca", &DSPBusca);
}

void TSMBusca::DSServerModuleDestroy()
{
    QBusca.Close();
    QBusca.SetConnection(nullptr);
    FecharConexaoBusca();
}
