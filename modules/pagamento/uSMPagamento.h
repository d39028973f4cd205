#pragma once
// TSMPagamento: the payments of a sale. The point of sale sends a sale's payments at its end and reports
// each card or PIX transaction of its terminal; they become VendaPagamento rows with their card detail
// VendaPagamentoItem. One instance per client session; other modules create their own in process.
//
// Conventions of every method:
//   - the writers run in one transaction on the calling session's write connection, or in the caller's
//     when a method says so; readers use the read connection;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - messages are raised through the framework's error routines and reach the client unchanged.
//
// Families, one source file each; the server class and its published methods are registered in
// uSMPagamentoRegistro.cpp.
#include "platform/rpc/Session.h"

class TSMPagamento : public rpc::TDSServerModule {
public:
    TSMPagamento();
    ~TSMPagamento() override;
};

// Registers the server class DSPagamento (module TSMPagamento) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPagamento(rpc::TDSServer& server);
