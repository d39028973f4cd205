// The travel-insurance request's own JSON form (uCLPassanger).
#include "common/uCLPassanger.h"
#include "platform/json/Marshal.h"

#include <gtest/gtest.h>

namespace {

// Builds one complete insurance request and checks the JSON text it writes, then reads text back
// through TMainData::LoadFromJsonString. Unlike the generic marshaller's form, this one has plain
// member names without "type", "id" or "fields". Request() returns a fresh object at each call, so
// two calls can be compared as independent copies. The remaining tests feed hand-written text to
// the reader to fix which parts may be missing or misshapen and which cause an error.
std::shared_ptr<TMainData> Request()
{
    auto r = std::make_shared<TMainData>();
    r->SetBilled(true);
    r->SetDateFormat("d/m/Y");
    r->SetOperation("emission");
    r->SetPlan_id(12);
    r->SetAdditional_id(0);
    r->SetDestinyGroup("national");
    r->SetDeparture("25/12/2024");
    r->SetArrival("26/12/2024");
    // The address exists from construction, so it is filled in place. Its unset parts, such as
    // number, are written as empty strings.
    r->Address()->SetCep("01001000");
    r->Address()->SetCity("São Paulo");
    r->Address()->SetState("SP");
    auto child = std::make_shared<TPassenger>();
    child->SetName("Ana");
    child->SetCpf_has(0);
    child->SetResponsible_name("Maria");
    child->SetCivil(1);
    auto adult = std::make_shared<TPassenger>();
    adult->SetName("João \"Zé\"");
    // Responsible_name is left unset for this passenger and is expected as null, while other unset
    // texts such as phone are expected as "".
    adult->SetCpf_has(1);
    adult->SetCpf("52998224725");
    r->Passengers()->Add(child);
    r->Passengers()->Add(adult);
    return r;
}

TEST(InsuranceJson, WritesTheMembersInOrder)
{
    // Compares the whole text, so member order, spacing and the unescaped accented letters all
    // count. Passengers follow the order in which they were added.
    EXPECT_EQ(Request()->ToJSONString(),
              R"({"billed":true,"dateFormat":"d/m/Y","operation":"emission","plan_id":12,"additional_id":0,)"
              R"("destinyGroup":"national","departure":"25/12/2024","arrival":"26/12/2024",)"
              R"("address":{"cep":"01001000","address":"","number":"","complement":"","neighborhood":"",)"
              R"("city":"São Paulo","state":"SP"},"passengers":[)"
              R"({"name":"Ana","gender":"","cpf_has":0,"cpf":"","doc_type":"","doc_number":"",)"
              R"("responsible_name":"Maria","responsible_cpf":"","birthday":"","civil":1,"phone":"","email":""},)"
              R"({"name":"João \"Zé\"","gender":"","cpf_has":1,"cpf":"52998224725","doc_type":"","doc_number":"",)"
              R"("responsible_name":null,"responsible_cpf":"","birthday":"","civil":0,"phone":"","email":""}]})");
}

TEST(InsuranceJson, ReadsBackWhatItWrites)
{
    auto back = TMainData::LoadFromJsonString(Request()->ToJSONString());
    EXPECT_TRUE(back->Billed());
    EXPECT_EQ(back->Plan_id(), 12);
    EXPECT_EQ(back->Arrival(), "26/12/2024");
    EXPECT_EQ(back->Address()->City(), "São Paulo");
    // Stops the test on a wrong count, since both elements are indexed next.
    ASSERT_EQ(back->Passengers()->Count(), 2);
    EXPECT_EQ((*back->Passengers())[0]->Responsible_name(), "Maria");
    EXPECT_EQ((*back->Passengers())[1]->Responsible_name(), ""); // null reads as empty
    EXPECT_EQ((*back->Passengers())[1]->Name(), "João \"Zé\"");
    // Writing again gives the same text, including the null: it was read as an empty string and
    // turns into null once more.
    EXPECT_EQ(back->ToJSONString(), Request()->ToJSONString());
}

TEST(InsuranceJson, OptionalPartsAndLenientShapes)
{
    // No "billed", an address that is no object, passengers that are no array.
    auto r = TMainData::LoadFromJsonString(
        R"({"dateFormat":"","operation":"","plan_id":1,"additional_id":2,"destinyGroup":"","departure":"",)"
        R"("arrival":"","address":"x","passengers":{"name":"Ana"}})");
    EXPECT_FALSE(r->Billed());
    // An address of the wrong shape leaves the constructor's empty object in place, so callers can
    // still go through Address().
    ASSERT_TRUE(r->Address());
    EXPECT_EQ(r->Address()->Cep(), "");
    EXPECT_EQ(r->Passengers()->Count(), 0);

    // Only the elements that are objects become passengers.
    r = TMainData::LoadFromJsonString(
        R"({"billed":null,"dateFormat":"","operation":"","plan_id":1,"additional_id":2,"destinyGroup":"",)"
        R"("departure":"","arrival":"","passengers":[1,{"name":"Ana","gender":"F","cpf_has":0,"cpf":"",)"
        R"("doc_type":"RG","doc_number":"9","responsible_name":null,"responsible_cpf":"","birthday":"",)"
        R"("civil":0,"phone":"","email":""},null]})");
    // An explicit null counts like a missing "billed".
    EXPECT_FALSE(r->Billed());
    // Of the three elements 1, an object and null, the two that are not objects are skipped
    // without an error.
    ASSERT_EQ(r->Passengers()->Count(), 1);
    EXPECT_EQ((*r->Passengers())[0]->Doc_type(), "RG");
}

// Passes only if reading throws an rtl::Exception with exactly this message; acceptance is
// recorded as a failure with the offending text.
void ExpectError(const std::string& text, const std::string& message)
{
    try {
        TMainData::LoadFromJsonString(text);
        ADD_FAILURE() << "accepted " << text;
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), message) << text;
    }
}

TEST(InsuranceJson, Refusals)
{
    // Valid JSON of the wrong kind, malformed text and empty text share one message.
    ExpectError("[1,2]", "O JSON raiz não é um objeto válido.");
    ExpectError("{not json", "O JSON raiz não é um objeto válido.");
    ExpectError("", "O JSON raiz não é um objeto válido.");
    // Members are looked up in their written order, so the first one missing after "operation" is
    // named, although later ones are missing too.
    ExpectError(R"({"dateFormat":"","operation":""})", "Value 'plan_id' not found");
    // A number inside quotes is not converted: "7" is refused for plan_id.
    ExpectError(R"({"dateFormat":"","operation":"","plan_id":"7"})",
                "Conversion from TJSONString to Integer is not supported");
    // The lenience ends at the array: an element that is an object must have its members. The
    // missing "address" raises nothing.
    ExpectError(R"({"dateFormat":"","operation":"","plan_id":1,"additional_id":2,"destinyGroup":"","departure":"",)"
                R"("arrival":"","passengers":[{"name":"Ana"}]})",
                "Value 'gender' not found");
    // "billed" may be absent or null, but text is refused. The error comes before any complaint
    // about the missing dateFormat, so "billed" is read first.
    ExpectError(R"({"billed":"sim"})", "Conversion from TJSONString to Boolean is not supported");
}

} // namespace
