// The server class DSCBPe of TSMBPe. No method is published yet: the class is served so that a
// session's module exists, and the published methods join this list with their parameter names.
#include "host/ServerClasses.h"
#include "modules/bpe/uSMBPe.h"

void RegistrarSMBPe(rpc::TDSServer& server) { host::CreateServerClass<TSMBPe>(server); }
