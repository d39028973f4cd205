/*
 * Instantiates the JSON marshalling of the country, region and locality classes.
 */
#include "common/uClassLocalidade.h"

#include "platform/json/MarshalImpl.h"


JSON_INSTANTIATE(TClassPais)
JSON_INSTANTIATE(TClassRegiao)
JSON_INSTANTIATE(TClassLocalidade)
