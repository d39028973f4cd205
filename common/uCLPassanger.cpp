#include "common/uCLPassanger.h"

#include "platform/rtl/Exceptions.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <charconv>
#include "platform/json/MarshalImpl.h"

TMainData::TMainData()
{
    FPassengers = std::make_shared<json::TList<TPassenger>>();
    FAddress = std::make_shared<TAddress>();
}

namespace {

// The JSON library's class name of a value, for its conversion error.
const char* JsonClassName(const boost::json::value& v)
{
    switch (v.kind()) {
    case boost::json::kind::null: return "TJSONNull";
    case boost::json::kind::bool_: return v.get_bool() ? "TJSONTrue" : "TJSONFalse";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_: return "TJSONNumber";
    case boost::json::kind::string: return "TJSONString";
    case boost::json::kind::array: return "TJSONArray";
    case boost::json::kind::object: return "TJSONObject";
    }
    return "TJSONValue";
}

[[noreturn]] void ConversionError(const boost::json::value& v, const char* type)
{
    throw json::EJSONException(std::string("Conversion from ") + JsonClassName(v) + " to " + type + " is not supported");
}

const boost::json::value& Required(const boost::json::object& obj, std::string_view name)
{
    const boost::json::value* v = obj.if_contains(name);
    if (!v)
        throw json::EJSONException("Value '" + std::string(name) + "' not found");
    return *v;
}

// A text member: a string, or the text of a number or boolean; null gives an empty text.
std::string Text(const boost::json::object& obj, std::string_view name)
{
    const boost::json::value& v = Required(obj, name);
    switch (v.kind()) {
    case boost::json::kind::string: return std::string(v.get_string());
    case boost::json::kind::null: return {};
    case boost::json::kind::bool_: return v.get_bool() ? "true" : "false";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_: return boost::json::serialize(v);
    default: ConversionError(v, "string");
    }
}

std::int32_t Integer(const boost::json::object& obj, std::string_view name)
{
    const boost::json::value& v = Required(obj, name);
    if (v.is_int64() && std::in_range<std::int32_t>(v.get_int64()))
        return static_cast<std::int32_t>(v.get_int64());
    if (v.is_uint64() && std::in_range<std::int32_t>(v.get_uint64()))
        return static_cast<std::int32_t>(v.get_uint64());
    ConversionError(v, "Integer");
}

boost::json::object AddressObject(const TAddress& a)
{
    boost::json::object o;
    o["cep"] = a.Cep();
    o["address"] = a.Address();
    o["number"] = a.Number();
    o["complement"] = a.Complement();
    o["neighborhood"] = a.Neighborhood();
    o["city"] = a.City();
    o["state"] = a.State();
    return o;
}

boost::json::object PassengerObject(const TPassenger& p)
{
    boost::json::object o;
    o["name"] = p.Name();
    o["gender"] = p.Gender();
    o["cpf_has"] = p.Cpf_has();
    o["cpf"] = p.Cpf();
    o["doc_type"] = p.Doc_type();
    o["doc_number"] = p.Doc_number();
    if (p.Responsible_name().empty())
        o["responsible_name"] = nullptr;
    else
        o["responsible_name"] = p.Responsible_name();
    o["responsible_cpf"] = p.Responsible_cpf();
    o["birthday"] = p.Birthday();
    o["civil"] = p.Civil();
    o["phone"] = p.Phone();
    o["email"] = p.Email();
    return o;
}

} // namespace

std::shared_ptr<TMainData> TMainData::LoadFromJsonString(std::string_view AJsonString)
{
    boost::system::error_code ec;
    boost::json::value root = boost::json::parse(AJsonString, ec);
    if (ec || !root.is_object())
        throw rtl::Exception("O JSON raiz não é um objeto válido.");
    const boost::json::object& o = root.get_object();
    auto data = std::make_shared<TMainData>();
    const boost::json::value* billed = o.if_contains("billed");
    if (billed && !billed->is_null()) {
        if (!billed->is_bool())
            ConversionError(*billed, "Boolean");
        data->FBilled = billed->get_bool();
    }
    data->FDateFormat = Text(o, "dateFormat");
    data->FOperation = Text(o, "operation");
    data->FPlan_id = Integer(o, "plan_id");
    data->FAdditional_id = Integer(o, "additional_id");
    data->FDestinyGroup = Text(o, "destinyGroup");
    data->FDeparture = Text(o, "departure");
    data->FArrival = Text(o, "arrival");
    if (const boost::json::value* address = o.if_contains("address"); address && address->is_object())
        data->FAddress->PopulateFromJSONObject(address->get_object());
    if (const boost::json::value* passengers = o.if_contains("passengers"); passengers && passengers->is_array())
        for (const boost::json::value& p : passengers->get_array())
            if (p.is_object())
                data->FPassengers->Add(TPassenger::LoadFromJSONObject(p.get_object()));
    return data;
}

std::string TMainData::ToJSONString() const
{
    boost::json::object o;
    o["billed"] = FBilled;
    o["dateFormat"] = FDateFormat;
    o["operation"] = FOperation;
    o["plan_id"] = FPlan_id;
    o["additional_id"] = FAdditional_id;
    o["destinyGroup"] = FDestinyGroup;
    o["departure"] = FDeparture;
    o["arrival"] = FArrival;
    if (FAddress)
        o["address"] = AddressObject(*FAddress);
    else
        o["address"] = nullptr;
    boost::json::array passengers;
    if (FPassengers)
        for (const auto& p : *FPassengers)
            if (p)
                passengers.push_back(PassengerObject(*p));
    o["passengers"] = std::move(passengers);
    return boost::json::serialize(o);
}

std::shared_ptr<TPassenger> TPassenger::LoadFromJSONObject(const boost::json::object& AJsonObj)
{
    auto passenger = std::make_shared<TPassenger>();
    passenger->PopulateFromJSONObject(AJsonObj); // on failure the new passenger goes with the exception
    return passenger;
}

void TPassenger::PopulateFromJSONObject(const boost::json::object& AJsonObj)
{
    FName = Text(AJsonObj, "name");
    FGender = Text(AJsonObj, "gender");
    FCpf_has = Integer(AJsonObj, "cpf_has");
    FCpf = Text(AJsonObj, "cpf");
    FDoc_type = Text(AJsonObj, "doc_type");
    FDoc_number = Text(AJsonObj, "doc_number");
    FResponsible_name = Text(AJsonObj, "responsible_name");
    FResponsible_cpf = Text(AJsonObj, "responsible_cpf");
    FBirthday = Text(AJsonObj, "birthday");
    FCivil = Integer(AJsonObj, "civil");
    FPhone = Text(AJsonObj, "phone");
    FEmail = Text(AJsonObj, "email");
}

void TAddress::PopulateFromJSONObject(const boost::json::object& AJsonObj)
{
    FCep = Text(AJsonObj, "cep");
    FAddress = Text(AJsonObj, "address");
    FNumber = Text(AJsonObj, "number");
    FComplement = Text(AJsonObj, "complement");
    FNeighborhood = Text(AJsonObj, "neighborhood");
    FCity = Text(AJsonObj, "city");
    FState = Text(AJsonObj, "state");
}

JSON_INSTANTIATE(TMainData)
JSON_INSTANTIATE(TPassenger)
JSON_INSTANTIATE(TAddress)
JSON_INSTANTIATE(TEnderecoPadraoHeroSeguros)
