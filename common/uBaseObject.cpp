#include "common/uBaseObject.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TZuBaseObject)

bool TZuBaseObject::EhNulo(const boost::json::value& data) { return data.is_null(); }
