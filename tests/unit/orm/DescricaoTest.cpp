// The description of an entity class, the statements built from it, the values and history texts
// of the columns, the load of a row, and the entities' construction and JSON form.
#include "orm/uZuORM.GenericDao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "platform/json/MarshalImpl.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/EntidadesTeste.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

using namespace orm;

namespace {

// Classes that do not fit the layer, each refused when its description is built.
class TCLSemChave : public TZuEntidadeGenerica {
    // DescricaoDaClasse is defined outside the class below, so its declaration has to come from
    // the macros in the class body. The test classes here all follow this pattern.
    ORM_ENTIDADE(TCLSemChave)
public:
    std::int32_t FId{};
    std::string FNome;
    JSON_TRANSFER_CLASS(TCLSemChave, "tbTeste", (TZuEntidadeGenerica), (FId, FNome), (), ())
};
// The description is a local static, built on the first call. If building it throws, C++ leaves
// the static uninitialised and the next call tries again, so a refused class is refused every time
// and not just once.
const TDescricaoEntidade& TCLSemChave::DescricaoDaClasse()
{
    // Naming the key with KeyField is not enough: Id carries ffInsert alone, and the refusal asks
    // for a property with ffKey.
    static const TDescricaoEntidade d = TEntidade<TCLSemChave>(TableName("SemChave"), KeyField("Id"))
        .Campo("Id", &TCLSemChave::FId, {ffInsert}, ftInteger, "", "Id", 8)
        .Campo("Nome", &TCLSemChave::FNome, {ffInsert, ffHistory}, ftString, "", "Nome", 8);
    return d;
}

class TCLTipoEstranho : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLTipoEstranho)
public:
    std::int32_t FId{};
    std::string FFoto;
    JSON_TRANSFER_CLASS(TCLTipoEstranho, "tbTeste", (TZuEntidadeGenerica), (FId, FFoto), (), ())
};
const TDescricaoEntidade& TCLTipoEstranho::DescricaoDaClasse()
{
    // Apart from the Foto column this description is sound. Being read-only does not help: the
    // column type itself is refused.
    static const TDescricaoEntidade d = TEntidade<TCLTipoEstranho>(TableName("Estranho"))
        .Campo("Id", &TCLTipoEstranho::FId, {ffKey}, ftInteger, "", "Id", 8)
        .Campo("Foto", &TCLTipoEstranho::FFoto, {ffReadOnly}, data::ftBlob, "", "Foto", 8);
    return d;
}

// A text field written as a date column, and a name used twice.
class TCLCampoErrado : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLCampoErrado)
public:
    std::int32_t FId{};
    std::string FData;
    JSON_TRANSFER_CLASS(TCLCampoErrado, "tbTeste", (TZuEntidadeGenerica), (FId, FData), (), ())
};
const TDescricaoEntidade& TCLCampoErrado::DescricaoDaClasse()
{
    // The member is a text but the column is declared ftDate. The mismatch is found while the
    // description is built, before a value is ever converted.
    static const TDescricaoEntidade d = TEntidade<TCLCampoErrado>(TableName("Errado"))
        .Campo("Id", &TCLCampoErrado::FId, {ffKey}, ftInteger, "", "Id", 8)
        .Campo("Data", &TCLCampoErrado::FData, {ffInsert}, ftDate, "", "Data", 8);
    return d;
}

class TCLNomeDuplo : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLNomeDuplo)
public:
    std::int32_t FId{};
    std::string FNome;
    JSON_TRANSFER_CLASS(TCLNomeDuplo, "tbTeste", (TZuEntidadeGenerica), (FId, FNome), (), ())
};
const TDescricaoEntidade& TCLNomeDuplo::DescricaoDaClasse()
{
    // "Id" and "ID" count as the same name, so letter case does not tell properties apart.
    // TCLTipos below is accepted although its column names Confirmada and confirmada differ in the
    // same way, for its property names are distinct.
    static const TDescricaoEntidade d = TEntidade<TCLNomeDuplo>(TableName("Duplo"))
        .Campo("Id", &TCLNomeDuplo::FId, {ffKey}, ftInteger, "", "Id", 8)
        .Campo("ID", &TCLNomeDuplo::FNome, {ffInsert}, ftString, "", "Nome", 8);
    return d;
}

// Every column type with its value and history cases; a flag name in other letter case, an ftObject
// column, no TableName.
class TCLTipos : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLTipos)
public:
    std::int32_t FId{};
    std::string FTexto;
    // The last two members differ only in the case of one letter. They feed two columns whose
    // names differ likewise, which shows that the special treatment of zero depends on the exact
    // spelling.
    std::int32_t FInteiro{}, FConfirmada{}, Fconfirmada{};
    bool FLogico{};
    double FReal{};
    rtl::Currency FMoeda;
    // FData is read by two columns, Data as ftDateTime and SoData as ftDate, so both date types
    // are tried on one member.
    rtl::TDateTime FData, FHora;
    std::shared_ptr<TCLExemploItem> FItem;
    JSON_TRANSFER_CLASS(TCLTipos, "tbTeste", (TZuEntidadeGenerica),
                        (FId, FTexto, FInteiro, FConfirmada, Fconfirmada, FLogico, FReal, FMoeda, FData, FHora, FItem), (), ())
};
const TDescricaoEntidade& TCLTipos::DescricaoDaClasse()
{
    using T = TCLTipos;
    // With no TableName the class still passes, because Id has ffKey. It serves the value tests
    // and the check for an empty table name, not real statements.
    static const TDescricaoEntidade d = TEntidade<T>()
        .Campo("Id", &T::FId, {ffKey}, ftInteger, "", "Id", 8)
        .Campo("Texto", &T::FTexto, {ffInsert, ffHistory}, ftString, "", "", 0)
        .Campo("Inteiro", &T::FInteiro, {ffHistory}, ftInteger, "", "", 0)
        .Campo("Confirmada", &T::FConfirmada, {}, ftInteger, "", "", 0)
        .Propriedade("Confirmada2", &T::Fconfirmada, FieldDefs({}, ftInteger, "confirmada", "", "", 0))
        .Campo("Logico", &T::FLogico, {}, ftBoolean, "", "", 0)
        .Campo("Real", &T::FReal, {}, ftFloat, "", "", 0)
        .Campo("Moeda", &T::FMoeda, {}, ftCurrency, "", "", 0)
        .Campo("Data", &T::FData, {}, ftDateTime, "", "", 0)
        .Campo("SoData", &T::FData, {}, ftDate, "", "", 0)
        .Campo("Hora", &T::FHora, {}, ftTime, "", "", 0)
        .Campo("Item", &T::FItem, {}, ftObject, "", "", 0);
    return d;
}

// The comparison is by exact letter case, since Confirmada and confirmada are both columns of
// TCLTipos. An unknown name throws, so a typing error in a test row cannot pass unnoticed.
const TColuna& Coluna(const TDescricaoEntidade& d, const std::string& nome)
{
    for (const TColuna& c : d.Colunas())
        if (c.campo->Name() == nome)
            return c;
    throw std::runtime_error("sem coluna " + nome);
}

// The bound value as text ("NULL" for none) and the history text with its code.
std::string Gravado(const TZuEntidadeGenerica& e, const std::string& coluna, bool insercao)
{
    // The insertion flag matters to the result: amounts and real numbers are rounded on an update
    // but not on an insertion.
    TValorColuna v = TGenericDao::Valor(e, Coluna(e.Descricao(), coluna), insercao);
    // A time is formatted on its own because it is bound as a date-time value, and the general
    // text form would not have to show just the time.
    const std::string valor = v.valor.IsNull()                     ? "NULL"
                              : v.valor.DataType == data::ftTime ? rtl::TimeToStr(v.valor.AsDateTime())
                                                                 : v.valor.Value().AsString();
    // Gives, for example, "-5 | 2:-5": the bound value, the type code of the history entry and its
    // text. The two texts can differ, as in "NULL | 2:0".
    return valor + " | " + std::to_string(v.tipo) + ":" + v.texto;
}

} // namespace

// The statements are compared character by character, blanks included, so a change in spacing
// alone makes this test fail. The order of the columns also counts, as the parameters are bound by
// position.
TEST(Descricao, SelectInsertEUpdateDoExemplo)
{
    TCLExemplo e;
    // Key, read-only and hidden columns are read; a column without Origin is the table's own, after a
    // blank; a Join without FieldDefs adds only its join.
    EXPECT_EQ(TGenericDao::MontarSelect(e),
              "SELECT OrmExemplo.Id AS Id, OrmExemplo.Nome AS Nome, IF(OrmExemplo.Confirmada,1,0) AS Confirmada, "
              "OrmExemplo.Seccionamento_Id AS Seccionamento_Id, Agencia.Nome AS Agencia_Nome, OrmExemplo.Valor AS Valor, "
              "OrmExemplo.Peso AS Peso, OrmExemplo.Data AS Data, OrmExemplo.Hora AS Hora,  OrmExemplo.Marcado AS "
              "Marcado,  OrmExemplo.Obs AS Obs, IF((SELECT EXISTS (SELECT * FROM OrmExemploItem WHERE "
              "OrmExemploItem.Exemplo_Id = OrmExemplo.Id)),1,0) AS TemItem FROM OrmExemplo  LEFT JOIN Seccionamento "
              "AS Agencia ON Agencia.Id = OrmExemplo.Seccionamento_Id LEFT JOIN OrmExemploItem AS Principal ON "
              "Principal.Id = OrmExemplo.Id ");
    // This form works from the class alone, without an object. The condition is placed after WHERE
    // as given, and its :Id parameter is left for the caller to bind.
    EXPECT_EQ(TGenericDao::MontarSelect<TCLExemploItem>("OrmExemploItem.Exemplo_Id = :Id"),
              "SELECT OrmExemploItem.Id AS Id, OrmExemploItem.Exemplo_Id AS Exemplo_Id, OrmExemploItem.Valor AS Valor, "
              "OrmExemploItem.Comissao AS Comissao FROM OrmExemploItem   WHERE OrmExemploItem.Exemplo_Id = :Id");

    // Neither key nor read-only columns are written; ffInsert alone (Obs) is still updated.
    const TDescricaoEntidade& d = e.Descricao();
    // Nine columns and nine markers. The key is absent, so the statement itself does not supply a
    // value for it.
    EXPECT_EQ(d.Insert(), "INSERT INTO OrmExemplo ( Nome, Confirmada, Seccionamento_Id, Valor, Peso, Data, Hora, "
                          "Marcado, Obs ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ? )");
    // The same nine columns follow in the same order as in the insertion, and the key comes last
    // as the tenth parameter.
    EXPECT_EQ(d.Update(), "UPDATE OrmExemplo SET Nome = ?, Confirmada = ?, Seccionamento_Id = ?, Valor = ?, Peso = ?, "
                          "Data = ?, Hora = ?, Marcado = ?, Obs = ? WHERE Id = ?");
    // Obs is written but does not appear here, since it has no ffHistory: being written and being
    // recorded in the history are separate choices.
    std::vector<std::string> historico;
    for (const TColuna* c : d.ComHistorico())
        historico.push_back(c->campo->Name());
    EXPECT_EQ(historico, (std::vector<std::string>{"Nome", "Confirmada", "Seccionamento_Id", "Valor", "Peso", "Data",
                                                   "Hora", "Marcado"}));
    EXPECT_EQ(TGenericDao::NomeTabela(e), "OrmExemplo");
    EXPECT_EQ(d.KeyFieldName(), "Id");
    // A class without TableName has an empty table name.
    EXPECT_EQ(TGenericDao::NomeTabela(TCLTipos()), "");
}

// Each class breaks one rule, and the refusal must come at registration, before the class is used.
TEST(Descricao, ClassesQueNaoServemSaoRecusadas)
{
    // The second value is a part of the expected message, enough to tell one reason from another
    // while the rest of the wording stays free.
    const std::pair<std::function<void()>, std::string> casos[] = {
        {[] { TRegistrarEntidade::Register<TCLSemChave>(); }, "nenhuma propriedade tem ffKey"},
        {[] { TRegistrarEntidade::Register<TCLTipoEstranho>(); }, "ftBlob"},
        {[] { TRegistrarEntidade::Register<TCLCampoErrado>(); }, "não dá um valor do tipo ftDate"},
        {[] { TRegistrarEntidade::Register<TCLNomeDuplo>(); }, "aparece duas vezes"},
    };
    for (const auto& [registrar, motivo] : casos) {
        try {
            registrar();
            // Reached only when registration did not throw, which means that an unfit class was
            // accepted.
            ADD_FAILURE() << "aceita: " << motivo;
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(motivo), std::string::npos) << e.what();
        }
    }
    // Saving an object of a refused class raises the refusal too, and writes nothing.
    TCLSemChave s;
    // The first refusal does not leave a half-built description behind: using an object of the
    // class afterwards raises the error again.
    EXPECT_THROW(TGenericDao::MontarSelect(s), rtl::Exception);
    // A sound class still registers after the four refusals, so they do not disturb the others.
    EXPECT_NO_THROW(TRegistrarEntidade::Register<TCLExemplo>());
}

// Every row prepares one member, asks for the value of one column and compares the result of
// Gravado. Value and history text are checked together because an empty value may be bound as NULL
// while the history keeps what the member held.
TEST(Descricao, ValoresGravadosETextosDoHistorico)
{
    // One object serves all rows without a reset. That works because a row sets the member its own
    // column reads, so leftovers in other members have no effect.
    TCLTipos e;
    auto item = std::make_shared<TCLExemploItem>();
    // An object column is written as the key of the object it points to, so 77 is the value
    // expected for Item.
    item->SetId(77);
    struct Caso {
        std::function<void(TCLTipos&)> preparar;
        std::string coluna;
        // Chooses between the values for an insertion and those for an update.
        bool insercao;
        std::string esperado;
    };
    // Blank texts and integer zeros are bound as NULL, but Confirmada keeps its 0. True is written
    // as -1. Currency is held in ten-thousandths, so raw 123456 is 12,3456: an insertion keeps it,
    // an update rounds to 12,35. Halves go away from zero, so raw 1250 gives 0,13 and raw -1250
    // gives -0,13. A date loses its time of day, and day zero becomes NULL while its text reads
    // 30/12/1899. Midnight is a valid time and is not NULL.
    const Caso casos[] = {
        {[](TCLTipos& t) { t.FTexto = " \t\r\n "; }, "Texto", true, "NULL | 1: \t\r\n "},
        {[](TCLTipos& t) { t.FTexto = ""; }, "Texto", true, "NULL | 1:"},
        {[](TCLTipos& t) { t.FTexto = "  a b "; }, "Texto", true, "  a b  | 1:  a b "},
        {[](TCLTipos& t) { t.FInteiro = 0; }, "Inteiro", true, "NULL | 2:0"},
        {[](TCLTipos& t) { t.FInteiro = -5; }, "Inteiro", false, "-5 | 2:-5"},
        {[](TCLTipos& t) { t.FConfirmada = 0; }, "Confirmada", true, "0 | 2:0"},
        {[](TCLTipos& t) { t.Fconfirmada = 0; }, "confirmada", true, "NULL | 2:0"},
        {[](TCLTipos& t) { t.FLogico = true; }, "Logico", true, "-1 | 4:-1"},
        {[](TCLTipos& t) { t.FLogico = false; }, "Logico", true, "0 | 4:0"},
        {[](TCLTipos& t) { t.FMoeda = rtl::Currency::FromRaw(123456); }, "Moeda", true, "12,3456 | 3:12,3456"},
        {[](TCLTipos& t) { t.FMoeda = rtl::Currency::FromRaw(123456); }, "Moeda", false, "12,35 | 3:12,35"},
        {[](TCLTipos& t) { t.FMoeda = rtl::Currency::FromRaw(1250); }, "Moeda", false, "0,13 | 3:0,13"},
        {[](TCLTipos& t) { t.FMoeda = rtl::Currency::FromRaw(-1250); }, "Moeda", false, "-0,13 | 3:-0,13"},
        {[](TCLTipos& t) { t.FMoeda = rtl::Currency::FromRaw(125000); }, "Moeda", false, "12,5 | 3:12,5"},
        {[](TCLTipos& t) { t.FReal = 2.125; }, "Real", true, "2,125 | 3:2,125"},
        {[](TCLTipos& t) { t.FReal = 2.125; }, "Real", false, "2,13 | 3:2,13"},
        {[](TCLTipos& t) { t.FData = rtl::EncodeDateTime(2026, 3, 7, 15, 4, 5, 0); }, "Data", true,
         "07/03/2026 | 5:07/03/2026"},
        {[](TCLTipos& t) { t.FData = rtl::TDateTime(0); }, "SoData", true, "NULL | 5:30/12/1899"},
        {[](TCLTipos& t) { t.FHora = rtl::EncodeDateTime(2026, 3, 7, 9, 4, 5, 0); }, "Hora", true,
         "09:04:05 | 6:09:04:05"},
        {[](TCLTipos& t) { t.FHora = rtl::TDateTime(0); }, "Hora", true, "00:00:00 | 6:00:00:00"},
        {[&](TCLTipos& t) { t.FItem = item; }, "Item", true, "77 | 10:77"},
        {[](TCLTipos& t) { t.FItem = nullptr; }, "Item", true, "NULL | 10:"},
    };
    for (const Caso& c : casos) {
        c.preparar(e);
        EXPECT_EQ(Gravado(e, c.coluna, c.insercao), c.esperado) << c.coluna << (c.insercao ? " inclusão" : " alteração");
    }
    // The key is returned as text, whatever the type of the member.
    EXPECT_EQ(TGenericDao::ValorChaveObjeto(*item), "77");
}

// SetarDados goes through the columns of the dataset and fills the matching properties. Columns
// without a property are passed over, and properties without a column keep their value.
TEST(Descricao, SetarDadosPeloNomeDeExibicao)
{
    data::TClientDataSet cds;
    // The letter case of this name and the next differs from the properties Id and Nome, yet both
    // are filled, so matching ignores case.
    cds.FieldDefs().Add("ID", data::ftInteger);
    cds.FieldDefs().Add("nome", data::ftString, 30);
    cds.FieldDefs().Add("Valor", data::ftCurrency);
    cds.FieldDefs().Add("Peso", data::ftFloat);
    cds.FieldDefs().Add("Data", data::ftDateTime);
    cds.FieldDefs().Add("Marcado", data::ftInteger);
    // No property has this name. It must not raise an error or change anything.
    cds.FieldDefs().Add("Coluna_Estranha", data::ftString, 10);
    cds.FieldDefs().Add("X", data::ftInteger);
    cds.CreateDataSet();
    // The label is set after CreateDataSet, when the field exists. From then on X fills TemItem,
    // since the display name is what is matched.
    cds.FieldByName("X").DisplayLabel = "TemItem";

    // A dataset without rows gives zero and empty values.
    TCLExemplo e;
    // The members start with values other than the defaults, so the checks show that loading from
    // an empty dataset really overwrites them.
    e.SetId(9);
    e.SetNome("antes");
    e.SetValor(rtl::Currency(3));
    e.SetMarcado(true);
    TGenericDao::SetarDados(e, cds);
    EXPECT_EQ(e.Id(), 0);
    EXPECT_EQ(e.Nome(), "");
    EXPECT_EQ(e.Valor().Raw(), 0);
    EXPECT_FALSE(e.Marcado());

    struct Linha {
        rtl::Variant marcado;
        bool esperado;
    };
    // Of the four values tried, just 1 loads as true; -1, 0 and NULL load as false.
    for (const Linha& l : {Linha{1, true}, Linha{-1, false}, Linha{0, false}, Linha{rtl::Null, false}}) {
        // Each round adds a row and leaves the dataset on it after Post, so SetarDados reads the
        // row just written. The nome column is never set and stays NULL.
        cds.Append();
        cds.FieldByName("ID").SetAsInteger(12);
        cds.FieldByName("Valor").SetAsCurrency(rtl::Currency::FromRaw(1234567891)); // 123456,7891 exactly
        cds.FieldByName("Peso").SetAsFloat(1.5);
        cds.FieldByName("Data").SetAsDateTime(rtl::EncodeDateTime(2026, 1, 2, 3, 4, 5, 0));
        cds.FieldByName("Marcado").SetValue(l.marcado);
        cds.FieldByName("Coluna_Estranha").SetAsString("x");
        cds.FieldByName("X").SetAsInteger(1);
        cds.Post();
        // Set again in every round, since the load before it emptied the name. Without this the
        // check for an empty name would prove nothing after the first round.
        e.SetNome("antes");
        e.SetObs("fica");
        TGenericDao::SetarDados(e, cds);
        EXPECT_EQ(e.Id(), 12);
        EXPECT_EQ(e.Nome(), ""); // NULL
        EXPECT_EQ(e.Valor().Raw(), 1234567891);
        EXPECT_EQ(e.Peso(), 1.5);
        EXPECT_EQ(e.Data().Value, rtl::EncodeDateTime(2026, 1, 2, 3, 4, 5, 0).Value);
        EXPECT_EQ(e.Marcado(), l.esperado) << l.marcado.AsString();
        EXPECT_EQ(e.TemItem(), 1); // by its label
        EXPECT_EQ(e.Obs(), "fica"); // no column of that name
    }
}

TEST(Descricao, ListasPropriasNuncaNulasEFormaJson)
{
    auto e = std::make_shared<TCLExemplo>();
    // A new object already has its list and its child, so callers can use them without a null
    // test.
    ASSERT_NE(e->Itens().get(), nullptr);
    ASSERT_NE(e->Principal().get(), nullptr);
    EXPECT_EQ(e->Itens()->Count(), 0);
    EXPECT_EQ(e->Principal()->Id(), 0);
    // Setting null does not make the getter return null. The object e is marshalled again further
    // down, where its child must be present.
    e->SetPrincipal(nullptr);
    EXPECT_NE(e->Principal().get(), nullptr);

    // A weak pointer watches the item without keeping it alive. It is declared outside the block
    // so that it can be asked after the holders are gone.
    std::weak_ptr<TCLExemploItem> item;
    {
        auto cheio = std::make_shared<TCLExemplo>();
        cheio->SetId(5);
        cheio->SetUsuarioHistorico(3);
        cheio->SetValor(rtl::Currency::FromRaw(12345));
        auto i = std::make_shared<TCLExemploItem>();
        i->SetExemplo_Id("5");
        cheio->Itens()->Add(i);
        item = i;
        // With the local pointer released, the list of cheio is what keeps the item alive. If this
        // reset were missing, the check inside the block would pass even when the list held
        // nothing.
        i.reset();

        const boost::json::value v = json::Marshal(cheio);
        const std::string texto = boost::json::serialize(v);
        EXPECT_NE(texto.find(R"("type":"tbExemplo.TCLExemplo")"), std::string::npos) << texto;
        // The piece searched for spans several neighbouring fields, so it fixes their order as
        // well as their names and values.
        EXPECT_NE(texto.find(R"("fields":{"FUsuarioHistorico":3,"FFuncionario_CodigoSAT":"","FId":5,)"), std::string::npos)
            << texto;
        EXPECT_NE(texto.find(R"("type":"System.Generics.Collections.TObjectList<tbExemplo.Item.TCLExemploItem>")"),
                  std::string::npos)
            << texto;
        // Reading the JSON back and writing it again must give the same text, which shows that no
        // written field is lost or altered on the way. The item is checked through the new list as
        // well.
        auto volta = json::Unmarshal<TCLExemplo>(v);
        EXPECT_EQ(boost::json::serialize(json::Marshal(volta)), texto);
        EXPECT_EQ(volta->Itens()->Count(), 1);
        EXPECT_EQ((*volta->Itens())[0]->Exemplo_Id(), "5");
        // The item lives as long as cheio does, and marshalling has not released it.
        EXPECT_FALSE(item.expired());
    }
    // Freed with its holders.
    EXPECT_TRUE(item.expired());

    // A null list or child, or a value of the wrong kind, gets the unmarshaller's error.
    boost::json::value v = json::Marshal(e);
    // The first two put JSON null where a list and a child belong; the others give a text for an
    // integer and for a currency value. Even "1" is refused, as texts are not converted to
    // numbers.
    const std::pair<const char*, boost::json::value> errados[] = {
        {"FItens", nullptr}, {"FPrincipal", nullptr}, {"FId", "x"}, {"FValor", "1"}};
    for (const auto& [campo, valor] : errados) {
        // A fresh copy for each case, so exactly one field is wrong at a time and the error can
        // name it.
        boost::json::value w = v;
        w.at("fields").as_object()[campo] = valor;
        try {
            json::Unmarshal<TCLExemplo>(w);
            ADD_FAILURE() << campo;
        } catch (const json::EConversionError& x) {
            EXPECT_EQ(std::string(x.what()), std::string("Invalid JSON value for field ") + campo + " of tbExemplo.TCLExemplo");
        }
    }
    boost::json::value outro = v;
    // The fields remain those of TCLExemplo and only the type name changes. The item class exists
    // but is not the class asked for, so a cast error is raised instead of a conversion error.
    outro.at("type") = "tbExemplo.Item.TCLExemploItem";
    EXPECT_THROW(json::Unmarshal<TCLExemplo>(outro), json::EInvalidCast);
}
