// The priced-seat packet of the tests as the server receives it: every field with its type, fields
// left out or required on request, the byte-array form of the wire, the reader of an answer, and the
// confirmation request in the object form with its nested objects.
#include "tests/support/PacotePassagem.h"

#include "platform/rtl/StrUtils.h"

#include <gtest/gtest.h>

#include <set>

using namespace korvane::test;

namespace {

// The list of CamposPassagem() serves as the reference here: each entry must exist in the packet
// with the listed type, and none may be required by default. Together with the field count this
// proves that packet and list hold exactly the same fields.
TEST(PacotePassagem, EmptyPacketDefinesEveryFieldOnceWithItsType)
{
    PacoteAberto p(PacotePassagem());
    EXPECT_EQ(p.Linhas(), 0);
    std::set<std::string> vistos;
    for (const auto& c : CamposPassagem()) {
        // Names are upper-cased before the insert, so two entries that differ only in case count
        // as a duplicate; insert() then returns false in its second member.
        EXPECT_TRUE(vistos.insert(rtl::UpperCase(c.Nome)).second) << "twice: " << c.Nome;
        // An ASSERT, because the checks after it read the type and the flag of a field that must
        // exist.
        ASSERT_TRUE(p.Definido(c.Nome)) << c.Nome;
        EXPECT_EQ(p.Tipo(c.Nome), c.Tipo) << c.Nome;
        EXPECT_FALSE(p[c.Nome].Required) << c.Nome;
    }
    EXPECT_EQ(p.Cds().FieldCount(), static_cast<int>(CamposPassagem().size()));
    for (const auto& n : CamposOpcionaisPassagem()) EXPECT_TRUE(p.Definido(n)) << n;
    for (const auto& n : CamposIntocadosPassagem()) EXPECT_TRUE(p.Definido(n)) << n;

    // The types the confirmation relies on: money as Currency, taxes as floats, texts with a size.
    const std::pair<const char*, data::TFieldType> tipos[] = {
        {"TarifaTela", data::ftCurrency}, {"TarifaGravar", data::ftCurrency}, {"ICMS", data::ftFloat},
        {"Outros", data::ftFloat},        {"Bilhete_Numero", data::ftInteger}, {"DataVenda", data::ftDateTime},
        {"Registrada", data::ftBoolean},  {"Bilhete_Modelo", data::ftString},
    };
    // These types are written out by hand, so a type changed in both the list and the packet still
    // fails here.
    for (const auto& [nome, tipo] : tipos) EXPECT_EQ(p.Tipo(nome), tipo) << nome;
    EXPECT_GT(p["Origem_Nome"].Size(), 0);
}

TEST(PacotePassagem, FieldsLeftOutRequiredOrOfAnotherType)
{
    OpcoesPacotePassagem o;
    // "pedagio" in lower case must remove Pedagio, so the match ignores case. It also covers the
    // whole name, since PedagioTemp stays. Two names leave, hence the field count minus 2.
    o.Sem = {"TarifaTela", "pedagio"};
    o.Obrigatorios = {"Passageiro_Nome"};
    o.Tipos = {{"ClasseTarifaria_Percentual", data::ftBCD}};
    PacoteAberto p(PacotePassagem(o));
    EXPECT_FALSE(p.Definido("TarifaTela"));
    EXPECT_FALSE(p.Definido("Pedagio"));
    EXPECT_TRUE(p.Definido("PedagioTemp"));
    EXPECT_EQ(p.Cds().FieldCount(), static_cast<int>(CamposPassagem().size()) - 2);
    EXPECT_TRUE(p["Passageiro_Nome"].Required);
    EXPECT_EQ(p.Tipo("ClasseTarifaria_Percentual"), data::ftBCD);
    // The option gives only a type; the size of 4 has to come from the packet itself.
    EXPECT_EQ(p["ClasseTarifaria_Percentual"].Size(), 4);

    // The required flag travels with the packet: a row without the passenger's name does not post.
    auto& cds = p.Cds();
    cds.Append();
    cds.FieldByName("Poltrona").SetAsInteger(7);
    try {
        cds.Post();
        ADD_FAILURE() << "posted without a required field";
    } catch (const std::exception& e) {
        // STREQ compares the characters and not the pointers, so the wording of the message is
        // part of the expectation.
        EXPECT_STREQ(e.what(), "Field 'Passageiro_Nome' must have a value");
    }

    OpcoesPacotePassagem desconhecido;
    // An override for a field that does not exist throws, so a mistyped name in a test's options
    // cannot go unnoticed.
    desconhecido.Tipos = {{"NaoExiste", data::ftBCD}};
    EXPECT_THROW(PacotePassagem(desconhecido), std::invalid_argument);
}

TEST(PacotePassagem, WireFormRoundTripsAndTheReaderSeesValuesAndNulls)
{
    data::TClientDataSet cds;
    cds.SetData(PacotePassagemBytes());
    for (int i = 1; i <= 2; ++i) {
        cds.Append();
        cds.FieldByName("Poltrona").SetAsInteger(i);
        cds.FieldByName("TarifaTela").SetAsCurrency(rtl::Currency::FromRaw(3333 * 100)); // 33.33
        cds.FieldByName("ICMS").SetAsFloat(12.0);
        cds.Post();
    }
    // Bytes to JSON array and back must give the identical packet, not merely equal rows.
    const boost::json::array wire = PacoteJson(cds.Data());
    ASSERT_FALSE(wire.empty());
    EXPECT_EQ(BytesDoJson(wire), cds.Data());

    // The braces matter: with round brackets this line would declare a function p with a parameter
    // named wire.
    PacoteAberto p{boost::json::value(wire)};
    ASSERT_EQ(p.Linhas(), 2);
    // Rows count from 0, so Linha(1) is the second row, seat 2, and with two rows Linha(2) is
    // already out of range.
    p.Linha(1);
    EXPECT_EQ(p["Poltrona"].AsInteger(), 2);
    EXPECT_EQ(p["TarifaTela"].AsCurrency(), rtl::Currency::FromRaw(333300));
    EXPECT_TRUE(p.Nulo("TarifaGravar"));
    // Outros and Ordem were never assigned, so they drop out as null; the names that remain keep
    // the order in which they were asked for.
    EXPECT_EQ(p.NaoNulos({"Poltrona", "ICMS", "Outros", "Ordem"}), (std::vector<std::string>{"Poltrona", "ICMS"}));
    EXPECT_TRUE(p.NaoNulos(CamposIntocadosPassagem()).empty());
    EXPECT_THROW(p.Linha(2), std::out_of_range);
    EXPECT_THROW(p["NaoExiste"], std::exception);
}

TEST(PacotePassagem, RequestCarriesItsNestedObjectsInTheObjectForm)
{
    auto pedido = PedidoConfirmacao<THorarioConfirmarFastPrecificacaoV3>();
    pedido->Agencia_Codigo = "0002";
    pedido->Sessao->Usuario_Id = 78001;
    // The nested objects are used without being created here: PedidoConfirmacao must deliver them
    // already allocated.
    pedido->DadosHorario->Viagem_Id = 111;
    // The raw form counts ten-thousandths: 10 × 10000 = 100000.
    pedido->ClasseTarifaria_Percentual = rtl::Currency::FromRaw(100000); // 10
    const boost::json::value j = PedidoJson(pedido);

    EXPECT_EQ(j.at("type"), "uTipo.THorarioConfirmarFastPrecificacaoV3");
    const auto& f = j.at("fields").as_object();
    EXPECT_EQ(f.at("Agencia_Codigo"), "0002");
    const std::pair<const char*, const char*> aninhados[] = {
        {"Sessao", "uTipo.TSessao"},
        {"DadosHorario", "uTipo.TDadosConsultaHorarioFastPrecificacao"},
        {"DadosPasseLivre", "uTipo.TPasseLivre"},
        {"FImpresso", "uTipo.TImpressoPersistent"},
        {"Contrato", "uTipo.TContrato"},
    };
    for (const auto& [campo, classe] : aninhados) {
        ASSERT_TRUE(f.contains(campo)) << campo;
        EXPECT_EQ(f.at(campo).at("type"), classe) << campo;
    }
    EXPECT_EQ(f.at("Sessao").at("fields").at("Usuario_Id"), 78001);

    // What the server reads back from it.
    auto lido = json::Unmarshal<THorarioConfirmarFastPrecificacaoV3>(j);
    // Stops the test before a null pointer is followed in the checks below.
    ASSERT_TRUE(lido && lido->DadosHorario && lido->Contrato && lido->FImpresso && lido->DadosPasseLivre);
    EXPECT_EQ(lido->DadosHorario->Viagem_Id, 111);
    EXPECT_EQ(lido->ClasseTarifaria_Percentual, rtl::Currency::FromRaw(100000));

    // The type name follows the template argument, so the class without V3 must announce its own
    // name.
    EXPECT_EQ(PedidoJson(PedidoConfirmacao<THorarioConfirmarFastPrecificacao>()).at("type"),
              "uTipo.THorarioConfirmarFastPrecificacao");
}

} // namespace
