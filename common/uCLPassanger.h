#pragma once
// Transfer classes of the unit uCLPassanger: the passenger request of the travel insurance with its
// insured passengers and address, and its own compact JSON form (the members the insurer expects).
#include "platform/json/Transfer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace boost::json {
class object;
}
class TPassenger;
class TAddress;

// The passenger request of the travel insurance, with its own JSON form for the insurer.
class TMainData {
public:
    TMainData();
    // A new request from the insurer's JSON text. A text that is not a JSON object raises
    // "O JSON raiz não é um objeto válido."; a missing member, or one that does not convert to its
    // field, raises the JSON library's error.
    static std::shared_ptr<TMainData> LoadFromJsonString(std::string_view AJsonString);
    // The request as compact JSON text, members in the insurer's order.
    std::string ToJSONString() const;

    JSON_PROPERTY(bool, Billed)
    JSON_PROPERTY(std::string, DateFormat)
    JSON_PROPERTY(std::string, Operation)
    JSON_PROPERTY(std::int32_t, Plan_id)
    JSON_PROPERTY(std::int32_t, Additional_id)
    JSON_PROPERTY(std::string, DestinyGroup)
    JSON_PROPERTY(std::string, Departure)
    JSON_PROPERTY(std::string, Arrival)
    JSON_PROPERTY(std::shared_ptr<json::TList<TPassenger>>, Passengers)
    JSON_PROPERTY(std::shared_ptr<TAddress>, Address)

private:
    bool FBilled{};
    std::string FDateFormat;
    std::string FOperation;
    std::int32_t FPlan_id{};
    std::int32_t FAdditional_id{};
    std::string FDestinyGroup;
    std::string FDeparture;
    std::string FArrival;
    std::shared_ptr<json::TList<TPassenger>> FPassengers;
    std::shared_ptr<TAddress> FAddress;

    JSON_TRANSFER_CLASS(TMainData, "uCLPassanger", (),
        (),
        (),
        (FBilled, FDateFormat, FOperation, FPlan_id, FAdditional_id, FDestinyGroup, FDeparture, FArrival,
         FPassengers, FAddress))
};

// One insured passenger.
class TPassenger {
public:
    // A new passenger filled from a JSON object.
    static std::shared_ptr<TPassenger> LoadFromJSONObject(const boost::json::object& AJsonObj);
    void PopulateFromJSONObject(const boost::json::object& AJsonObj);

    JSON_PROPERTY(std::string, Name)
    JSON_PROPERTY(std::string, Gender)
    JSON_PROPERTY(std::int32_t, Cpf_has)
    JSON_PROPERTY(std::string, Cpf)
    JSON_PROPERTY(std::string, Doc_type)
    JSON_PROPERTY(std::string, Doc_number)
    JSON_PROPERTY(std::string, Responsible_name)
    JSON_PROPERTY(std::string, Responsible_cpf)
    JSON_PROPERTY(std::string, Birthday)
    JSON_PROPERTY(std::int32_t, Civil)
    JSON_PROPERTY(std::string, Phone)
    JSON_PROPERTY(std::string, Email)

private:
    std::string FName;
    std::string FGender;
    std::int32_t FCpf_has{};
    std::string FCpf;
    std::string FDoc_type;
    std::string FDoc_number;
    std::string FResponsible_name;
    std::string FResponsible_cpf;
    std::string FBirthday;
    std::int32_t FCivil{};
    std::string FPhone;
    std::string FEmail;

    JSON_TRANSFER_CLASS(TPassenger, "uCLPassanger", (),
        (),
        (),
        (FName, FGender, FCpf_has, FCpf, FDoc_type, FDoc_number, FResponsible_name, FResponsible_cpf, FBirthday,
         FCivil, FPhone, FEmail))
};

// The address of the request.
class TAddress {
public:
    void PopulateFromJSONObject(const boost::json::object& AJsonObj);

    JSON_PROPERTY(std::string, Cep)
    JSON_PROPERTY(std::string, Address)
    JSON_PROPERTY(std::string, Number)
    JSON_PROPERTY(std::string, Complement)
    JSON_PROPERTY(std::string, Neighborhood)
    JSON_PROPERTY(std::string, City)
    JSON_PROPERTY(std::string, State)

private:
    std::string FCep;
    std::string FAddress;
    std::string FNumber;
    std::string FComplement;
    std::string FNeighborhood;
    std::string FCity;
    std::string FState;

    JSON_TRANSFER_CLASS(TAddress, "uCLPassanger", (),
        (),
        (),
        (FCep, FAddress, FNumber, FComplement, FNeighborhood, FCity, FState))
};

// The default address that the sales module reads from a parameter for the outside insurer Hero Seguros.
class TEnderecoPadraoHeroSeguros {
public:
    JSON_PROPERTY(std::string, cep)
    JSON_PROPERTY(std::string, address)
    JSON_PROPERTY(std::string, number)
    JSON_PROPERTY(std::string, complement)
    JSON_PROPERTY(std::string, neighborhood)
    JSON_PROPERTY(std::string, city)
    JSON_PROPERTY(std::string, state)

private:
    std::string Fcep;
    std::string Faddress;
    std::string Fnumber;
    std::string Fcomplement;
    std::string Fneighborhood;
    std::string Fcity;
    std::string Fstate;

    JSON_TRANSFER_CLASS(TEnderecoPadraoHeroSeguros, "uCLPassanger", (),
        (),
        (),
        (Fcep, Faddress, Fnumber, Fcomplement, Fneighborhood, Fcity, Fstate))
};
