#pragma once
// Transfer classes of the unit uCLSeccionamento: agency and line.
#include "platform/json/Transfer.h"

#include <cstdint>
#include <string>


// An agency; the properties read and write the fields _Id, _Codigo and _Descricao.
class TSeccionamento {
public:
    std::int32_t _Id{};
    std::string _Codigo;
    std::string _Descricao;

    JSON_PROPERTY_FIELD(std::int32_t, Id, _Id)
    JSON_PROPERTY_FIELD(std::string, Codigo, _Codigo)
    JSON_PROPERTY_FIELD(std::string, Descricao, _Descricao)

    JSON_TRANSFER_CLASS(TSeccionamento, "uCLSeccionamento", (),
        (_Id, _Codigo, _Descricao),
        (),
        ())
};

// A line; the properties read and write the fields _Id, _Codigo and _Descricao.
class TLinha {
public:
    std::int32_t _Id{};
    std::string _Codigo;
    std::string _Descricao;

    JSON_PROPERTY_FIELD(std::int32_t, Id, _Id)
    JSON_PROPERTY_FIELD(std::string, Codigo, _Codigo)
    JSON_PROPERTY_FIELD(std::string, Descricao, _Descricao)

    JSON_TRANSFER_CLASS(TLinha, "uCLSeccionamento", (),
        (_Id, _Codigo, _Descricao),
        (),
        ())
};
