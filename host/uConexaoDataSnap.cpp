#include "host/uConexaoDataSnap.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TConexaoDataSnap)
