// The transfer classes of uTipo, ZuDesconto, uCLPassagem, uCLSeccionamento and uCLPessoa in their
// JSON form: member names, nested objects made by the constructors, Limpar and the getters.
#include "common/ZuDesconto.h"
#include "common/uBaseObject.h"
#include "common/uCLPassagem.h"
#include "common/uCLPessoa.h"
#include "common/uCLSeccionamento.h"
#include "common/uTipo.h"
#include "platform/json/Marshal.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Pins the JSON contract of the transfer classes: type names, member names and, for one family,
// member order. Tests build an object or take a fresh one from its constructor, marshal it,
// inspect the "fields" object and often unmarshal it again. Since the reader ignores unknown
// members, a renamed field would lose its value without an error, which is why so many checks are
// on names. Fresh() shows what the constructors alone create, while the Limpar test covers letting
// those nested objects go again.
const boost::json::object& FieldsOf(const boost::json::value& v) { return v.at("fields").as_object(); }

// Returns the names as a set, so comparisons ignore order. Only the object's own members are
// taken; nested objects are not entered.
std::set<std::string> MemberNames(const boost::json::value& v)
{
    std::set<std::string> names;
    for (const auto& kv : FieldsOf(v))
        names.emplace(kv.key());
    return names;
}

// Marshals a default-constructed T, so whatever appears in the result comes from its constructor
// and member defaults.
template <class T> boost::json::value Fresh() { return json::Marshal(std::make_shared<T>()); }

TEST(TransferClasses, PropertyClassTravelsWithItsFieldNames)
{
    auto c = std::make_shared<TClasseTarifaria>();
    c->SetId(3);
    c->SetDescricao("Executivo");
    // Raw amounts count ten-thousandths: -105000 is -10.5, the double expected in the JSON below.
    c->SetPercentualLight(rtl::Currency::FromRaw(-105000));
    c->SetPercentualStandard(rtl::Currency(0));
    c->SetPercentualPremium(rtl::Currency::FromRaw(125000));
    auto v = TZuBaseObject::ObjetoParaJSON(c);
    EXPECT_EQ(v.at("type"), "uTipo.TClasseTarifaria");
    // The comparison is exact in both directions, so an extra or missing field in the class fails
    // here. The names are those of the fields, with their F, not those of the properties.
    EXPECT_EQ(MemberNames(v),
              (std::set<std::string>{"FId", "FDescricao", "FPercentualLight", "FPercentualStandard", "FPercentualPremium"}));
    EXPECT_EQ(FieldsOf(v).at("FPercentualLight").as_double(), -10.5);

    auto back = TZuBaseObject::JSONParaObjeto<TClasseTarifaria>(v);
    EXPECT_EQ(back->Id(), 3);
    EXPECT_EQ(back->Descricao(), "Executivo");
    EXPECT_EQ(back->PercentualPremium(), rtl::Currency::FromRaw(125000));
}

// The two classes spell the intermediation member differently, IntermediacaoPercentagem and
// IntermedicacoPercentagem. Both spellings are part of the format and must stay as they are.
TEST(TransferClasses, TicketRowGenerationsNameTheIntermediationDifferently)
{
    auto a = std::make_shared<TMSGPA50>();
    a->IntermediacaoPercentagem = rtl::Currency::FromRaw(35000);
    a->Tarifa = rtl::Currency::FromRaw(1234500);
    a->Passageiro_Id = 77; // in one of the field blocks of the class
    auto b = std::make_shared<TMSGPA50_v2>();
    b->IntermedicacoPercentagem = rtl::Currency::FromRaw(35000);
    b->CupomDescontoPercentual = rtl::Currency(10);

    auto va = json::Marshal(a), vb = json::Marshal(b);
    auto na = MemberNames(va), nb = MemberNames(vb);
    // The totals catch a member left out of a class's description list, which would otherwise
    // simply not travel.
    EXPECT_EQ(na.size(), 109u);
    EXPECT_EQ(nb.size(), 102u);
    EXPECT_TRUE(na.contains("IntermediacaoPercentagem"));
    EXPECT_FALSE(na.contains("IntermedicacoPercentagem"));
    EXPECT_TRUE(nb.contains("IntermedicacoPercentagem"));
    EXPECT_FALSE(nb.contains("IntermediacaoPercentagem"));
    for (const char* gone : {"SeguroViagem", "DescontoAVistaValor", "DescontoAVistaPercentual", "ICMSPercentagem",
                             "Origem_Codigo", "Destino_Codigo", "TrocaTitularidade_Usuario", "Passageiro_Id"})
        EXPECT_FALSE(nb.contains(gone)) << gone;
    EXPECT_EQ(vb.at("type"), "uTipo.TMSGPA50_v2");

    // Passageiro_Id comes back too, which shows that members from the separate field blocks are
    // described along with the rest.
    auto backA = json::Unmarshal<TMSGPA50>(va);
    EXPECT_EQ(backA->IntermediacaoPercentagem, rtl::Currency::FromRaw(35000));
    EXPECT_EQ(backA->Tarifa, rtl::Currency::FromRaw(1234500));
    EXPECT_EQ(backA->Passageiro_Id, 77);
    EXPECT_EQ(json::Unmarshal<TMSGPA50_v2>(vb)->IntermedicacoPercentagem, rtl::Currency::FromRaw(35000));

    // A client that sends the other generation's name sets nothing.
    auto wrong = boost::json::parse(
        R"({"type":"uTipo.TMSGPA50_v2","id":1,"fields":{"IntermediacaoPercentagem":3.5}})");
    // The 3.5 was sent under the other spelling, so it is ignored as an unknown member and the
    // amount stays at its initial zero.
    EXPECT_EQ(json::Unmarshal<TMSGPA50_v2>(wrong)->IntermedicacoPercentagem, rtl::Currency(0));
}

// The three generations of the priced fast confirmation share their first fifty fields: each travels
// them, in this order, before its own.
TEST(TransferClasses, PricedFastConfirmationGenerationsTravelTheirFields)
{
    // The order matters here, not just the names. FImpresso keeps its F among unprefixed names
    // because that is how the member is called.
    const std::vector<std::string> comuns = {
        "Agencia_Codigo", "Conexao_Id", "DataVenda", "DataViagem", "TipoHorarioConexao", "Jovem", "JovemParcial",
        "EstudanteParcial", "Militar", "Crianca", "IdosoParcial", "IdosoGratuito", "AcaoPromocional",
        "AcaoPromocional_Id", "PasseDeficiente", "PasseDeficienteParcial", "MelhorIdade", "PasseLivre", "Requisitada",
        "VerificarContrato", "Embarque_Codigo", "Origem_Codigo", "Desembarque_Codigo", "Destino_Codigo",
        "ConexaoEmbarque_Codigo", "ConexaoOrigem_Codigo", "ConexaoDesembarque_Codigo", "ConexaoDestino_Codigo",
        "Empresa_Codigo", "Modelo_Codigo", "Serie_Codigo", "PoltronaEspecialJovemIdent", "PoltronaEspecialIdosoIdent",
        "PoltronaEspecialAcaoPromoIdent", "PoltronaEspecialDeficienteIdent", "Bilhete_Inicial",
        "QuantidadePoltronaMarcada", "QuantidadePoltronaMarcadaNova", "QuantidadePoltronaLivre",
        "QuantidadePoltronaJovemIdentDisp", "QuantidadePoltronaIdosoIdentDisp", "QuantidadePoltronaDeficienteIdentDisp",
        "QuantidadePoltronaAcaoPromoIdentDisp", "PoltronaSelecionada", "DadosPasseLivre", "TipoConfirmacao",
        "FImpresso", "Contrato", "DadosHorario", "Sessao"};
    const std::vector<std::string> v2 = {"FcdsMarcacaoNova", "FcdsMarcacaoConexao", "FcdsPassagem", "Aproveitamento",
                                         "VendaCasada"};
    // The lists grow from one another: V2 adds 5 names to the fifty, V3 adds 5 more and the class
    // without a suffix another 2, which makes 55, 60 and 62 members.
    std::vector<std::string> v3 = v2;
    v3.insert(v3.end(), {"ClasseTarifaria_Id", "ClasseTarifaria_Descricao", "ClasseTarifaria_Tipo",
                         "ClasseTarifaria_Percentual", "ClasseTarifaria_ValorAcrescimo"});
    std::vector<std::string> v1 = v3;
    v1.insert(v1.end(), {"eOperacaoSimultanea", "TipoBilhete"});
    const struct {
        boost::json::value fresh;
        const char* type;
        // A reference to one of the local lists above, which therefore have to be declared before
        // this table and outlive it.
        const std::vector<std::string>& proprios;
    } casos[] = {
        {Fresh<THorarioConfirmarFastPrecificacao>(), "uTipo.THorarioConfirmarFastPrecificacao", v1},
        {Fresh<THorarioConfirmarFastPrecificacaoV2>(), "uTipo.THorarioConfirmarFastPrecificacaoV2", v2},
        {Fresh<THorarioConfirmarFastPrecificacaoV3>(), "uTipo.THorarioConfirmarFastPrecificacaoV3", v3},
    };
    for (const auto& c : casos) {
        // Copied for each case, because the class's own names are appended and the common list
        // must stay unchanged for the next one.
        std::vector<std::string> esperado = comuns;
        esperado.insert(esperado.end(), c.proprios.begin(), c.proprios.end());
        // A vector keeps the sequence in which the JSON object yields its members, so a moved
        // field fails as well as a missing one.
        std::vector<std::string> nomes;
        for (const auto& kv : FieldsOf(c.fresh))
            nomes.emplace_back(kv.key());
        EXPECT_EQ(c.fresh.at("type"), c.type);
        EXPECT_EQ(nomes, esperado) << c.type;
    }
}

// Clients and server code reach into these nested objects without creating them first, so a
// constructor that stops making one would leave a null slot.
TEST(TransferClasses, ConstructorsCreateTheNestedObjects)
{
    struct Case {
        boost::json::value fresh;
        std::set<std::string> objects; // slots holding an object
        std::set<std::string> empty;   // object slots left empty
    } cases[] = {
        {Fresh<THorarioConfirmarFastPrecificacao>(),
         {"DadosHorario", "DadosPasseLivre", "Sessao", "Contrato", "FImpresso"},
         {}},
        {Fresh<THorarioConfirmarFastPrecificacaoV2>(),
         {"DadosHorario", "DadosPasseLivre", "Sessao", "Contrato", "FImpresso"},
         {}},
        {Fresh<THorarioConfirmarFastPrecificacaoV3>(),
         {"DadosHorario", "DadosPasseLivre", "Sessao", "Contrato", "FImpresso"},
         {}},
        {Fresh<THorarioMarcarPoltronaFast>(),
         {"DadosHorario", "DadosPasseLivre", "Sessao", "Impresso", "TiposDeBilhetes"},
         {"cdsHorario", "cdsHorarioConexao"}},
        {Fresh<TConsHorarioParam>(), {"FSessao"}, {}},
        {Fresh<TTarifaDesconto_v2>(), {"DescontoBusca", "DescontoAutorizado", "DescontoProgressivo", "AdicionalLista"}, {}},
        {Fresh<TTarifaV1>(),
         {"FAdicionalLista", "FSessao", "FEfetivo", "FDescontoProgressivo", "FTarifaCalculada", "FDescontoAutorizado"},
         {}},
        {Fresh<TDescontoBusca>(), {"Bilhete", "Efetivo", "Limite"}, {}},
        {Fresh<TDadosPassagemSubstituicao>(), {"PassagemSubstituida", "Cashback"}, {"PassagemSubstituidaComplemento"}},
        {Fresh<TPessoaPassageiro>(), {"Endereco", "Jovem", "Idoso", "Estudante"}, {}},
        {Fresh<TSegundaViaBilhete>(), {"FPessoaEmpresa", "FDadosPassagem", "FDadosPassagemSubstituida"}, {}},
        {Fresh<TVendaPagamentoEmpresa>(), {"VendaPagamentoItem"}, {}},
        {Fresh<TAcerto>(), {"TEF"}, {}},
        {Fresh<TConfirmacaoParam>(), {"Impresso", "ImpressoClone", "Sessao"}, {"Passagem"}},
        {Fresh<TPessoa>(), {"Fisica", "Juridica"}, {}},
        {Fresh<TVendaPagamentoItem>(), {}, {}},
        {Fresh<TVendaSubstituicao>(), {}, {}},
    };
    // Checks in both directions: an object or a null found in the JSON must be listed for its
    // class, and a listed object must be present. Numbers, texts and arrays match neither branch
    // and are passed over.
    for (const Case& c : cases) {
        const auto& f = FieldsOf(c.fresh);
        for (const auto& kv : f) {
            std::string name(kv.key());
            if (kv.value().is_object()) {
                EXPECT_TRUE(c.objects.contains(name)) << c.fresh.at("type") << " has " << name;
            } else if (kv.value().is_null()) {
                EXPECT_TRUE(c.empty.contains(name)) << c.fresh.at("type") << " lacks " << name;
            }
        }
        // Needed because the loop above sees only members that exist; a listed slot that had
        // disappeared would go unnoticed there.
        for (const auto& name : c.objects)
            EXPECT_TRUE(f.at(name).is_object()) << c.fresh.at("type") << " " << name;
    }
    // The confirmation family's schedule data is of the class of each generation.
    EXPECT_EQ(FieldsOf(Fresh<THorarioConfirmarFast>()).at("DadosHorario").at("type"), "uTipo.TDadosConsultaHorarioFast");
    // The same member name, DadosHorario, holds a different class in each of these requests, so
    // its "type" is checked as well as its presence.
    EXPECT_EQ(FieldsOf(Fresh<THorarioConfirmarFastPrecificacaoV2>()).at("DadosHorario").at("type"),
              "uTipo.TDadosConsultaHorarioFastPrecificacao");
    EXPECT_EQ(FieldsOf(Fresh<THorarioMarcarPoltronaFast>()).at("DadosHorario").at("type"),
              "uTipo.TDadosConsultaHorario_V2");
    EXPECT_EQ(FieldsOf(Fresh<TTarifaDesconto_v2>()).at("DescontoProgressivo").at("type"), "uTipo.TDesctoProgressivo_v2");

    // A new electronic-ticket request prints nothing.
    TEmissaoBPe e;
    EXPECT_TRUE(e.DadosBPe);
    // The four flags are joined, so a single one that starts as true fails the check.
    EXPECT_FALSE(e.eImpressao || e.eReImpressao || e.eRetransmissao || e.ImprimeSeguroViagem);
    EXPECT_EQ(e.Passagem_Id, 0);
    EXPECT_TRUE(e.Passagem_Codigo.empty() && e.Passagem_Bilhete.empty());
}

// Limpar differs between classes: the fare classes drop their nested objects and keep the plain
// values checked here, while the discount rule goes back to its starting values.
TEST(TransferClasses, LimparLetsGoOfTheNestedObjects)
{
    auto pedido = std::make_shared<TConsHorarioParam>();
    pedido->Sessao()->Usuario_Id = 12;
    {
        TTarifaV1 tarifa;
        // Both objects now hold the same session, so clearing the fare must release its own hold
        // without touching the request's.
        tarifa.SetSessao(pedido->Sessao()); // the fare engine borrows the request's session
        tarifa.SetTarifa(rtl::Currency(50));
        tarifa.Limpar();
        // Fails if any of the six pointers is still set.
        EXPECT_FALSE(tarifa.Sessao() || tarifa.AdicionalLista() || tarifa.Efetivo() || tarifa.DescontoProgressivo() ||
                     tarifa.DescontoAutorizado() || tarifa.TarifaCalculada());
        // The amount set before the call survives, so Limpar alone does not make a fare object
        // ready for a new calculation.
        EXPECT_EQ(tarifa.Tarifa(), rtl::Currency(50));
        // Marshal takes a shared pointer, so the local object is copied into one; the released
        // session then appears as null.
        auto v = json::Marshal(std::make_shared<TTarifaV1>(tarifa));
        EXPECT_TRUE(FieldsOf(v).at("FSessao").is_null());
    }
    // Checked after the block, when the fare object is destroyed as well: the session must outlive
    // both Limpar and the destructor.
    ASSERT_TRUE(pedido->Sessao());
    EXPECT_EQ(pedido->Sessao()->Usuario_Id, 12);

    TTarifaDesconto_v2 td;
    td.Linha_Codigo = "1001";
    td.Limpar();
    EXPECT_FALSE(td.DescontoBusca || td.DescontoAutorizado || td.DescontoProgressivo || td.AdicionalLista);
    EXPECT_EQ(td.Linha_Codigo, "1001");

    TZuDescontoRegra regra;
    regra.SetId(4);
    regra.SetPercentagem(rtl::Currency(10));
    regra.SetMsgPassagem("x");
    // Values are reset here, unlike above: Id 4 and the 10 percent go to zero and the message is
    // emptied, but TipoTarifa must read "Cheia" and not an empty text.
    regra.Limpar();
    EXPECT_EQ(regra.TipoTarifa(), "Cheia");
    EXPECT_EQ(regra.Id(), 0);
    EXPECT_EQ(regra.Percentagem(), rtl::Currency(0));
    EXPECT_TRUE(regra.MsgPassagem().empty());
}

TEST(TransferClasses, FareObjectRoundTripWithItsAdditionalFares)
{
    auto t = std::make_shared<TTarifaV1>();
    t->SetLinha_Codigo("0101");
    t->SetTipoTarifa(tpParcial);
    t->SetDataViagem(rtl::TDateTime(45292.5));
    // A plain text with its own separators and decimal commas. It has to travel unchanged, without
    // being read as numbers.
    t->SetListaPoltrona("01=10,00;02=12,50");
    // Efetivo and, further down, AdicionalLista are used directly because the constructor has
    // created them.
    t->Efetivo()->SetPercentagem(rtl::Currency(15));
    auto extra = std::make_shared<TTarifaAdicional>();
    extra->FId = 9;
    extra->FDescricao = "Pedágio";
    extra->FValor = rtl::Currency::FromRaw(42500);
    t->AdicionalLista()->Add(extra);

    auto v = json::Marshal(t);
    const auto& f = FieldsOf(v);
    EXPECT_EQ(f.at("FTipoTarifa"), "tpParcial");
    const auto& lista = f.at("FAdicionalLista");
    EXPECT_EQ(lista.at("type"), "System.Generics.Collections.TObjectList<uTipo.TTarifaAdicional>");
    // The list's used count, in an array of one; the single fare is then found in slot 0 of
    // FItems.
    EXPECT_EQ(FieldsOf(lista).at("FListHelper"), boost::json::parse("[1]"));
    EXPECT_EQ(FieldsOf(FieldsOf(lista).at("FItems").at(0)).at("FDescricao"), "Pedágio");

    auto back = json::Unmarshal<TTarifaV1>(v);
    EXPECT_EQ(back->Linha_Codigo(), "0101");
    EXPECT_EQ(back->TipoTarifa(), tpParcial);
    EXPECT_EQ(back->DataViagem().Value, 45292.5);
    EXPECT_EQ(back->ListaPoltrona(), "01=10,00;02=12,50");
    EXPECT_EQ(back->Efetivo()->Percentagem(), rtl::Currency(15));
    ASSERT_EQ(back->AdicionalLista()->Count(), 1);
    EXPECT_EQ((*back->AdicionalLista())[0]->FValor, rtl::Currency::FromRaw(42500));
}

// Ends with a refusal: V3's member names all occur in the class without a suffix too, yet the
// object is not accepted as V3, because the class named in "type" decides and not the matching
// shape.
TEST(TransferClasses, ConfirmationRequestRoundTrip)
{
    auto r = std::make_shared<THorarioConfirmarFastPrecificacao>();
    r->Agencia_Codigo = "0042";
    r->Crianca = true;
    r->ConexaoDestino_Codigo = "SP";
    r->TipoConfirmacao = tpVenda;
    r->ClasseTarifaria_ValorAcrescimo = rtl::Currency::FromRaw(12345);
    r->TipoBilhete = "07";
    // Set inside objects that the constructor made, to show that the reader fills the nested
    // levels as well.
    r->DadosHorario->Semaforo_Id = 991;
    r->Sessao->Seccionamento_Codigo = "0042";
    // Looks like JSON but is a text member, so it must come back as the two characters [] and not
    // as an array.
    r->FcdsPassagem = "[]";

    auto back = TZuBaseObject::JSONParaObjeto<THorarioConfirmarFastPrecificacao>(TZuBaseObject::ObjetoParaJSON(r));
    EXPECT_EQ(back->Agencia_Codigo, "0042");
    EXPECT_TRUE(back->Crianca);
    EXPECT_EQ(back->ConexaoDestino_Codigo, "SP");
    EXPECT_EQ(back->TipoConfirmacao, tpVenda);
    EXPECT_EQ(back->ClasseTarifaria_ValorAcrescimo, rtl::Currency::FromRaw(12345));
    EXPECT_EQ(back->TipoBilhete, "07");
    EXPECT_EQ(back->DadosHorario->Semaforo_Id, 991);
    EXPECT_EQ(back->Sessao->Seccionamento_Codigo, "0042");
    EXPECT_EQ(back->FcdsPassagem, "[]");

    // One generation is not taken for another.
    EXPECT_THROW(TZuBaseObject::JSONParaObjeto<THorarioConfirmarFastPrecificacaoV3>(TZuBaseObject::ObjetoParaJSON(r)),
                 json::EInvalidCast);
}

TEST(TransferClasses, SeatMarkingCarriesItsDataPacketsAsBytes)
{
    auto m = std::make_shared<THorarioMarcarPoltrona_V2>();
    // In decimal these bytes are 150, 25, 224 and 189, the numbers expected in the JSON. Three of
    // them exceed 127 and would turn negative if read as signed.
    m->cdsHorario = rtl::Variant(rtl::TBytes{0x96, 0x19, 0xE0, 0xBD});
    m->TipoConfirmacao = tpConfirmacao;
    m->DadosHorario->PoltronaEspecialAcaoPromo_Descricao = "Promo";
    auto v = json::Marshal(m);
    EXPECT_EQ(FieldsOf(v).at("cdsHorario"), boost::json::parse("[150,25,224,189]"));
    // The second packet was never assigned: it is written as null and comes back as a null
    // variant, not as an empty byte array.
    EXPECT_TRUE(FieldsOf(v).at("cdsHorarioConexao").is_null());
    auto back = json::Unmarshal<THorarioMarcarPoltrona_V2>(v);
    EXPECT_EQ(*back->cdsHorario.Get<rtl::TBytes>(), (rtl::TBytes{0x96, 0x19, 0xE0, 0xBD}));
    EXPECT_TRUE(back->cdsHorarioConexao.IsNull());
    EXPECT_EQ(back->DadosHorario->PoltronaEspecialAcaoPromo_Descricao, "Promo");
}

// The setters and the stored fields have different names here, and the field's name is what
// travels: SeteFeridado fills FeFeriado, and SetMFDAdicional fills FMFAdicional. Making the names
// agree would change the JSON.
TEST(TransferClasses, FieldsHeldUnderOtherNames)
{
    TVendaBilhete vb;
    vb.SeteFeridado(true);
    TZuDadosECF ecf;
    ecf.SetNumeroFabricacaoECF("BE0102");
    ecf.SetMFDAdicional("A");
    TECFItem_RG item;
    item.SetTemVinculo(true);
    // Plain auto copies the member object. A reference would dangle, because the marshalled value
    // is a temporary that ends with this statement.
    auto fv = FieldsOf(json::Marshal(std::make_shared<TVendaBilhete>(vb)));
    auto fe = FieldsOf(json::Marshal(std::make_shared<TZuDadosECF>(ecf)));
    auto fi = FieldsOf(json::Marshal(std::make_shared<TECFItem_RG>(item)));
    EXPECT_EQ(fv.at("FeFeriado"), true);
    EXPECT_EQ(fe.at("FNumeroFabricacao"), "BE0102");
    EXPECT_EQ(fe.at("FMFAdicional"), "A");
    EXPECT_EQ(fi.at("FVinculo"), true);

    TSeccionamento s;
    s.SetId(5);
    s.SetCodigo("0005");
    auto v = json::Marshal(std::make_shared<TSeccionamento>(s));
    // This class marks its fields with an underscore instead of an F, and the JSON names keep it.
    EXPECT_EQ(MemberNames(v), (std::set<std::string>{"_Id", "_Codigo", "_Descricao"}));
    EXPECT_EQ(FieldsOf(v).at("_Id"), 5);
    EXPECT_EQ(json::Unmarshal<TSeccionamento>(v)->Codigo(), "0005");
}

TEST(TransferClasses, TicketRecordGettersAndPassengerClasses)
{
    TPassagem p;
    EXPECT_EQ(p.Classificacao(), "02");
    // Five nested objects must exist in a fresh record; a single empty one fails the check.
    EXPECT_TRUE(p.Origem() && p.Agencia_Marcou() && p.Operador_Reservou() && p.RMD() && p.Passageiro());
    // Blank or empty is answered as "00". Anything else is returned as stored, without trimming: "
    // 5" stays " 5".
    struct {
        const char* stored;
        const char* tipoSI;
    } tipos[] = {{"", "00"}, {"  ", "00"}, {"05", "05"}, {" 5", " 5"}};
    for (auto t : tipos) {
        p.SetTipoSI(t.stored);
        EXPECT_EQ(p.TipoSI(), t.tipoSI) << '"' << t.stored << '"';
    }
    // Ida in upper or lower case gives "1" and everything else tried here gives "2", including the
    // empty text and, perhaps unexpectedly, the stored text "1".
    struct {
        const char* stored;
        const char* sentido;
    } sentidos[] = {{"Ida", "1"}, {"IDA", "1"}, {"ida", "1"}, {"Volta", "2"}, {"", "2"}, {"1", "2"}};
    for (auto s : sentidos) {
        p.SetViagem_Sentido(s.stored);
        EXPECT_EQ(p.Viagem_Sentido(), s.sentido) << s.stored;
    }
    // The stored texts travel, not the getters' answers.
    p.SetTipoSI(" ");
    auto f = FieldsOf(json::Marshal(std::make_shared<TPassagem>(p)));
    EXPECT_EQ(f.at("FTipoSI"), " ");
    // The last loop round left "1" stored, for which the getter answers "2". Seeing "1" here
    // proves that the field is written and not the getter's result.
    EXPECT_EQ(f.at("FViagem_Sentido"), "1");
    EXPECT_EQ(f.at("FPassageiro").at("type"), "uCLPassagem.TPassageiro");
    EXPECT_EQ(f.at("PodeSobreporReserva"), false);

    // Two classes named TPassageiro, told apart by their unit.
    auto larger = json::Marshal(std::make_shared<TPassageiro>());
    EXPECT_EQ(larger.at("type"), "uTipo.TPassageiro");
    // The short class names are equal, so only the unit in "type" separates them; the larger class
    // must not be read as the smaller one.
    EXPECT_THROW(json::Unmarshal<uCLPassagem::TPassageiro>(larger), json::EInvalidCast);
}

TEST(TransferClasses, EnumerationsTravelByName)
{
    auto c = std::make_shared<TConfirmacaoParam>();
    c->TipoAtendimento = ctPasseDeficienteParcial;
    c->TipoConfirmacao = ctVenda;
    auto f = FieldsOf(json::Marshal(c));
    EXPECT_EQ(f.at("TipoAtendimento"), "ctPasseDeficienteParcial");
    EXPECT_EQ(f.at("TipoConfirmacao"), "ctVenda");
    // The JSON carries the name, so this position is checked separately: inserting an enumerator
    // ahead of it would shift the number without changing the text.
    EXPECT_EQ(static_cast<int>(ctPasseDeficienteParcial), 23);

    auto pag = std::make_shared<TVendaPagamento>();
    pag->TipoPagamento = tpCarteiraDigital;
    // The nested item has an enumeration of its own and comes from the constructor, so it can be
    // set directly.
    pag->VendaPagamentoItem->TipoOperacao = tpOpDebito;
    auto acerto = std::make_shared<TAcerto>();
    acerto->TipoAcerto = acPIX;
    acerto->TipoModulo = mdCancelamento;
    auto pessoa = std::make_shared<TPessoa>();
    pessoa->Tipo = tpJuridica;
    EXPECT_EQ(FieldsOf(json::Marshal(pag)).at("TipoPagamento"), "tpCarteiraDigital");
    EXPECT_EQ(FieldsOf(FieldsOf(json::Marshal(pag)).at("VendaPagamentoItem")).at("TipoOperacao"), "tpOpDebito");
    EXPECT_EQ(FieldsOf(json::Marshal(acerto)).at("TipoModulo"), "mdCancelamento");
    // Reading is checked as well as writing: the name has to lead back to the same enumerator.
    EXPECT_EQ(json::Unmarshal<TAcerto>(json::Marshal(acerto))->TipoAcerto, acPIX);
    EXPECT_EQ(json::Unmarshal<TPessoa>(json::Marshal(pessoa))->Tipo, tpJuridica);
}

TEST(TransferClasses, RegistrationScoreTravelsAsARecordArray)
{
    auto p = std::make_shared<TPessoaPassageiro>();
    p->Pontuacao.Agente_Id = 1;
    p->Pontuacao.Evento = "Venda";
    p->Pontuacao.DataNascimento = 5;
    auto v = json::Marshal(p);
    // Thirteen values by position, with no names: Agente_Id is first, Evento fourth and
    // DataNascimento last. Adding or moving a member in the record changes the meaning of the
    // positions after it. The 5 is written as an integer, since Boost.JSON would not count 5.0 as
    // equal.
    EXPECT_EQ(FieldsOf(v).at("Pontuacao"), boost::json::parse(R"([1,0,0,"Venda",0,0,0,0,0,0,0,0,5])"));
    EXPECT_EQ(json::Unmarshal<TPessoaPassageiro>(v)->Pontuacao.Evento, "Venda");
}

} // namespace
