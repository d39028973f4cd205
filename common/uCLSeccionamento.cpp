/*
 * Instantiates the JSON marshalling of the agency and line classes.
 */
#include "common/uCLSeccionamento.h"

#include "platform/json/MarshalImpl.h"


JSON_INSTANTIATE(TSeccionamento)
JSON_INSTANTIATE(TLinha)
