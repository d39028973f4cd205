/*
 * Instantiates the JSON marshalling of the open-date ticket sale class.
 */
#include "common/uCLVendaPassagemAberta.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TVendaPassagemAberta_v3)
