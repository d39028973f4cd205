#pragma once
// TSMCarteiraDigital: the customers' digital wallet (CarteiraDigital) and its credits
// (CarteiraDigitalItem): cash-back earned on tickets and refunds kept as credit, spent by the payment
// writers and paid out at an agency. One instance per client session; other modules create their own
// in process.
//
// Conventions of every method:
//   - readers use the calling session's read connection, writers its write connection;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - messages are raised through the framework's error routines and reach the client unchanged.
//
// Families, one source file each; the server class and its published methods are registered in
// uSMCarteiraDigitalRegistro.cpp.
#include "platform/rpc/Session.h"

class TSMCarteiraDigital : public rpc::TDSServerModule {
public:
    TSMCarteiraDigital();
    ~TSMCarteiraDigital() override;
};

// Registers the server class DSCarteiraDigital (module TSMCarteiraDigital) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMCarteiraDigital(rpc::TDSServer& server);
