#include "common/uBaseObject.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TZuBaseObject)
