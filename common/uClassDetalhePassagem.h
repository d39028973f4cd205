#pragma once
// TDetalhePassagem: the working detail of one ticket or reservation that the seat, lock, reservation
// and ticket operations pass around. It holds the fields those operations use so far: the legacy
// identity (company, model, series, number) and the agencies.
#include <cstdint>
#include <string>

class TDetalhePassagem {
public:
    std::string Codigo;
    std::string Empresa;
    std::string Modelo;
    std::string Serie;
    std::string Bilhete;
    std::string CodAgExt; // the selling agency
    std::string Agencia;
    std::string Operador;
};
