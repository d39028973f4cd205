/*
 * Creates a layout's empty field list and instantiates the JSON marshalling.
 */
#include "common/uLayoutImpressao.h"

#include "platform/json/MarshalImpl.h"

TLayout::TLayout() : FDados(std::make_shared<TDados>()) {}

JSON_INSTANTIATE(TImpressao)
JSON_INSTANTIATE(TLayout)
