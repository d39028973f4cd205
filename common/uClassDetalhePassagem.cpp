// The marshalling of the ticket detail.
#include "common/uClassDetalhePassagem.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TDetalhePassagem)
