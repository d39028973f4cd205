// The parcel transfer classes in their JSON form: keys in order, what a new object carries, and a
// filled parcel with its sub-objects and legs back from JSON.
#include "common/uBaseObject.h"
#include "common/uCLEncomenda.h"
#include "platform/json/Marshal.h"

#include <boost/json/value.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The reference points into v, so v must outlive it: calling this on a temporary and keeping the
// result would dangle. at() throws if "fields" is absent, which fails the test.
const boost::json::object& FieldsOf(const boost::json::value& v) { return v.at("fields").as_object(); }

// boost::json::object iterates in insertion order, so comparing this vector checks the order of
// the keys as well as their names.
std::vector<std::string> Keys(const boost::json::value& v)
{
    std::vector<std::string> keys;
    for (const auto& kv : FieldsOf(v))
        keys.emplace_back(kv.key());
    return keys;
}

TEST(EncomendaJson, KeysTravelInDeclarationOrderWithTheirSubObjects)
{
    // Each row marshals an object straight from its constructor, so any sub-object found in the
    // JSON was created by that constructor and not by the test.
    const struct {
        boost::json::value fresh;
        const char* type;
        std::vector<std::string> keys;
        std::vector<std::pair<std::string, std::string>> objects; // key, type of the object created
    } casos[] = {
        {json::Marshal(std::make_shared<TEncomenda>()), "uCLEncomenda.TEncomenda",
         {"Id", "DataRegistro", "HoraRegistro", "AgenciaEmitente", "AgenteEmitente", "Remetente", "Destinatario",
          "Destinatario_Docto", "Destinatario_Nome", "Destinatario_Telefone", "DescontoAutorizado_Id", "Cortesia",
          "Confirmada", "DataCaixa", "Obs", "ObjetoStr", "ValorDeclarado", "ValorTarifa", "FormaPagamento",
          "DataDevolucao", "Devolucao"},
         {{"AgenciaEmitente", "uCLSeccionamento.TSeccionamento"},
          {"AgenteEmitente", "uCLPessoa.TPessoaFuncionario"},
          {"Remetente", "uCLPessoa.TPessoa"},
          {"Destinatario", "uCLPessoa.TPessoa"},
          {"Devolucao", "uCLEncomenda.TEncomendaDevolucao"}}},
        {json::Marshal(std::make_shared<TExpedicao>()), "uCLEncomenda.TExpedicao",
         {"Id", "Encomenda_Id", "Viagem_Id", "Seccionamento_Inicial", "Seccionamento_Final", "Linha", "KmTrecho",
          "Transferido", "DataSaida", "HoraSaida"},
         {{"Seccionamento_Inicial", "uCLSeccionamento.TSeccionamento"},
          {"Seccionamento_Final", "uCLSeccionamento.TSeccionamento"},
          {"Linha", "uCLSeccionamento.TLinha"}}},
        {json::Marshal(std::make_shared<TEncomendaDevolucao>()), "uCLEncomenda.TEncomendaDevolucao",
         {"Id", "Encomenda_Id", "AgenciaEmitente", "AgenteEmitente", "DataDevolucao", "DataRegistro", "HoraRegistro",
          "CodigoDevolucao", "CompTEF", "Motivo", "DataCaixa"},
         {{"AgenciaEmitente", "uCLSeccionamento.TSeccionamento"},
          {"AgenteEmitente", "uCLPessoa.TPessoaFuncionario"}}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.fresh.at("type"), c.type);
        EXPECT_EQ(Keys(c.fresh), c.keys) << c.type;
        for (const auto& [key, type] : c.objects) {
            const auto& sub = FieldsOf(c.fresh).at(key);
            // ASSERT and not EXPECT, because a null here would make the at("type") below throw and
            // hide which key was at fault.
            ASSERT_TRUE(sub.is_object()) << c.type << "." << key;
            EXPECT_EQ(sub.at("type").as_string(), type) << c.type << "." << key;
        }
    }
}

TEST(EncomendaJson, NewParcelIsRegisteredNowWithZeroValues)
{
    // The clock is read before and after the object is built, so its registration time must fall
    // between the two whatever the speed of the run.
    const double antes = rtl::Now().Value;
    auto v = json::Marshal(std::make_shared<TEncomenda>());
    const double depois = rtl::Now().Value;
    const auto& f = FieldsOf(v);

    // Both registration fields carry the full date-time, not a date and a time of day.
    const double data = f.at("DataRegistro").to_number<double>();
    // The bounds are today's full date-time, so a DataRegistro cut to its date would fall below
    // antes, except exactly at midnight.
    EXPECT_GE(data, antes);
    EXPECT_LE(data, depois);
    // Exact equality: the two fields must hold the very same instant. A bare time of day would be
    // a fraction below 1, such as about 0.3958 for 9:30.
    EXPECT_EQ(f.at("HoraRegistro").to_number<double>(), data);

    // to_number<double> accepts integers and floating-point numbers alike, so ids, amounts and
    // dates can share one loop. An unset date travels as 0, not as null.
    for (const char* zero : {"Id", "DescontoAutorizado_Id", "DataCaixa", "ValorDeclarado", "ValorTarifa", "DataDevolucao"})
        EXPECT_EQ(f.at(zero).to_number<double>(), 0.0) << zero;
    for (const char* falso : {"Cortesia", "Confirmada"})
        EXPECT_EQ(f.at(falso), false) << falso;
    // Empty texts travel as "" and not as null; a null would not compare equal.
    for (const char* vazio : {"Destinatario_Docto", "Destinatario_Nome", "Destinatario_Telefone", "Obs", "ObjetoStr",
                              "FormaPagamento"})
        EXPECT_EQ(f.at(vazio), "") << vazio;
    // The persons come with their natural- and legal-person parts.
    for (const char* pessoa : {"Remetente", "Destinatario"}) {
        // A person is itself a marshalled object with type, id and fields, so its members lie one
        // "fields" level further down.
        const auto& p = FieldsOf(f.at(pessoa));
        EXPECT_TRUE(p.at("Fisica").is_object()) << pessoa;
        EXPECT_TRUE(p.at("Juridica").is_object()) << pessoa;
        EXPECT_EQ(p.at("Id").to_number<double>(), 0.0) << pessoa;
    }
}

TEST(EncomendaJson, FilledParcelComesBackFromJson)
{
    auto e = std::make_shared<TEncomenda>();
    e->Id = 41;
    // Date and time are set apart here, unlike in a new parcel, so that a mix-up of the two fields
    // on the way back would show.
    e->DataRegistro = rtl::EncodeDate(2026, 3, 4);
    e->HoraRegistro = rtl::EncodeTime(9, 30, 0, 0);
    // The sub-objects are filled in place: the constructor has already created them, so nothing is
    // allocated here.
    e->AgenciaEmitente->_Id = 2;
    e->AgenciaEmitente->_Codigo = "0002";
    e->Remetente->Id = 7;
    e->Remetente->Fisica->CPF = "12345678909";
    e->Destinatario_Nome = "Ana";
    e->Cortesia = true;
    e->ValorDeclarado = 250.5;
    e->ValorTarifa = 11.4145; // a double: kept to the last digit
    e->FormaPagamento = "Dinheiro";
    e->Devolucao->Motivo = "Recusada";
    // Two levels below the parcel, to prove that nested objects of nested objects are restored
    // too.
    e->Devolucao->AgenteEmitente->CodigoSAT = "SAT1";

    // The trip goes through the JSON helpers of TZuBaseObject, while the tests above look only at
    // the output of json::Marshal.
    auto back = TZuBaseObject::JSONParaObjeto<TEncomenda>(TZuBaseObject::ObjetoParaJSON(e));
    // The checks below dereference back, so a null must end the test here.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Id, 41);
    // The raw doubles are compared without tolerance, so no precision may be lost in the date's
    // JSON form.
    EXPECT_EQ(back->DataRegistro.Value, rtl::EncodeDate(2026, 3, 4).Value);
    EXPECT_EQ(back->HoraRegistro.Value, rtl::EncodeTime(9, 30, 0, 0).Value);
    EXPECT_EQ(back->AgenciaEmitente->_Codigo, "0002");
    EXPECT_EQ(back->Remetente->Id, 7);
    EXPECT_EQ(back->Remetente->Fisica->CPF, "12345678909");
    EXPECT_EQ(back->Destinatario_Nome, "Ana");
    EXPECT_TRUE(back->Cortesia);
    // Confirmada was never set: it must stay false beside Cortesia, which comes back true.
    EXPECT_FALSE(back->Confirmada);
    EXPECT_EQ(back->ValorDeclarado, 250.5);
    // 250.5 has an exact binary form but 11.4145 has none, so this one fails if the JSON carries
    // too few digits; rounded to cents it would return as 11.41.
    EXPECT_EQ(back->ValorTarifa, 11.4145);
    EXPECT_EQ(back->FormaPagamento, "Dinheiro");
    EXPECT_EQ(back->Devolucao->Motivo, "Recusada");
    EXPECT_EQ(back->Devolucao->AgenteEmitente->CodigoSAT, "SAT1");

    // The leg takes the same trip on its own, since TEncomenda has no field that holds a
    // TExpedicao.
    auto x = std::make_shared<TExpedicao>();
    x->Id = 9;
    x->Seccionamento_Inicial->_Codigo = "0002";
    x->Linha->_Codigo = "L01";
    x->KmTrecho = 10.4;
    // A text and not a boolean, with a letter outside ASCII that must survive the JSON encoding.
    x->Transferido = "NÃO";
    auto xb = TZuBaseObject::JSONParaObjeto<TExpedicao>(TZuBaseObject::ObjetoParaJSON(x));
    EXPECT_EQ(xb->Id, 9);
    EXPECT_EQ(xb->Seccionamento_Inicial->_Codigo, "0002");
    EXPECT_EQ(xb->Linha->_Codigo, "L01");
    EXPECT_EQ(xb->KmTrecho, 10.4);
    EXPECT_EQ(xb->Transferido, "NÃO");
}

} // namespace
