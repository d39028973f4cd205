/*
 * Holds look-up results as plain data with no behaviour. The country and region classes keep
 * private F fields behind properties, while the locality class exposes its fields directly, so
 * their described names differ in style: FId and FNome against Id and Nome.
 */
#pragma once
// Transfer classes of the unit uClassLocalidade: country, region and locality look-up results.
#include "platform/json/Transfer.h"

#include <cstdint>
#include <string>


// A country.
class TClassPais {
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Sigla)
    JSON_PROPERTY(std::string, Nome)

private:
    std::int32_t FId{};
    std::string FSigla;
    std::string FNome;

    // Renaming a field here changes the name the marshaller sees, even if the property keeps its
    // name.
    JSON_TRANSFER_CLASS(TClassPais, "uClassLocalidade", (),
        (),
        (),
        (FId, FSigla, FNome))
};

// A region.
class TClassRegiao {
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Nome)

private:
    std::int32_t FId{};
    std::string FNome;

    JSON_TRANSFER_CLASS(TClassRegiao, "uClassLocalidade", (),
        (),
        (),
        (FId, FNome))
};

// A locality and postal-code look-up result.
class TClassLocalidade {
public:
    // The ids start at 0 and the texts empty, so a part of the address that was not filled in
    // reads as 0 or "".
    std::int32_t Id{};
    std::string Nome;
    std::int32_t UnidadeOperacionalCEP_Id{};
    std::int32_t LocalidadeLogradouro_Id{};
    std::int32_t Logradouro_Id{};
    std::string Logradouro_Nome;
    std::string Logradouro_Complemento;
    std::int32_t LocalidadeBairro_Id{};
    std::int32_t BairroInicial_Id{};
    std::string BairroInicial_Nome;
    std::int32_t BairroFinal_Id{};
    std::string BairroFinal_Nome;
    std::string CaixaPostal;
    // Kept as text because a postal code can begin with zero: 01001000 as a number would become
    // 1001000.
    std::string CEP;
    std::int32_t CEP_Id{};
    std::string UF_Sigla;
    std::string Pais_Nome;
    std::int32_t LocalidadeCEP_Id{};
    std::int32_t GrandeUsuarioCEP_Id{};
    std::int32_t CaixaPostalComunitariaCEP_Id{};

    JSON_TRANSFER_CLASS(TClassLocalidade, "uClassLocalidade", (),
        (Id, Nome, UnidadeOperacionalCEP_Id, LocalidadeLogradouro_Id, Logradouro_Id, Logradouro_Nome,
         Logradouro_Complemento, LocalidadeBairro_Id, BairroInicial_Id, BairroInicial_Nome, BairroFinal_Id,
         BairroFinal_Nome, CaixaPostal, CEP, CEP_Id, UF_Sigla, Pais_Nome, LocalidadeCEP_Id, GrandeUsuarioCEP_Id,
         CaixaPostalComunitariaCEP_Id),
        (),
        ())
};
