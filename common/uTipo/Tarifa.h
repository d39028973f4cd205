/*
 * Holds the records passed into and out of the fare calculation: itineraries, fare parts,
 * discounts, dynamic prices and the price lists per seat. Most classes combine request and result,
 * so the same object carries the input fields and later the computed amounts, the error text and
 * the nested discount objects. The classes do no pricing; beyond construction, the larger ones
 * offer only Limpar, which drops their nested objects. Since a described list holds at most 52
 * names, the largest records are split into base classes in transfer_fields and joined again by
 * inheritance.
 */
#pragma once
// Fares: the fare look-ups, fare classes, dynamic pricing and the fare engine's requests and results.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/ZuDesconto.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"

// The four stop codes of a fare look-up.
struct TItinerarioTarifaDesconto {
    // The codes are text and start empty. The struct has no constructor and no check, so a look-up
    // with a missing stop can be built just like a complete one.
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
};
// The macro stands outside the struct, which works because the fields are public, and in the same
// namespace, because Boost.Describe finds the description by argument-dependent lookup. A field
// missing from this list still compiles but is invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(TItinerarioTarifaDesconto, (),
    (Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo))

// Fare parts and discount of a fare look-up, with the ids and values of up to eleven additional fares.
struct TBuscaTarifaDesconto {
    // Every amount starts at its value-initialised state, so a look-up that finds nothing can
    // return the struct untouched. The fare parts and the totals TarifaCheia and TarifaLiquida are
    // stored side by side; changing a part does not update a total.
    rtl::Currency Tarifa{};
    rtl::Currency TarifaReal{};
    rtl::Currency Adicional{};
    rtl::Currency TaxaEmbarque{};
    rtl::Currency Seguro{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    rtl::Currency TarifaCheia{};
    rtl::Currency TarifaLiquida{};
    std::int32_t Desconto_Id{};
    // DescontoAutorizado and DescontoProgressivo are amounts in this struct. In the
    // TTarifaDesconto classes the same names are pointers to objects, so code cannot be moved
    // between the two unchanged.
    rtl::Currency DescontoAutorizado{};
    rtl::Currency DescontoRecurso{};
    rtl::Currency DescontoProgressivo{};
    rtl::Currency DescontoLimite{};
    rtl::Currency DescontoEfetivo{};
    std::string TipoDesconto;
    // Plain text here, while the pricing and engine classes use the type TTipoTarifa for their
    // field of this name.
    std::string TipoTarifa;
    std::string MsgDesconto;
    rtl::Currency Percentual{};
    // Parallel arrays: the id at an index belongs to the value at the same index in
    // AdicionalListaValor, with valid indexes 0 to 10. There is no count field, so the number of
    // fares in use has to be read from the contents. A twelfth fare has no slot, and writing to
    // index 11 is undefined behaviour.
    std::array<std::int32_t, 11> AdicionalListaId{};
    std::array<rtl::Currency, 11> AdicionalListaValor{};
};
// Both arrays are described as single members, so these 21 names cover 19 scalar or text fields
// and two arrays of eleven.
BOOST_DESCRIBE_STRUCT(TBuscaTarifaDesconto, (),
    (Tarifa, TarifaReal, Adicional, TaxaEmbarque, Seguro, Pedagio, Balsa, TarifaCheia, TarifaLiquida,
     Desconto_Id, DescontoAutorizado, DescontoRecurso, DescontoProgressivo, DescontoLimite, DescontoEfetivo,
     TipoDesconto, TipoTarifa, MsgDesconto, Percentual, AdicionalListaId, AdicionalListaValor))

// Fare class with its three percentage levels.
class TClasseTarifaria {
public:
    // Each property names a private field by putting F in front, so PercentualLight belongs to
    // FPercentualLight.
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Descricao)
    JSON_PROPERTY(rtl::Currency, PercentualLight)
    JSON_PROPERTY(rtl::Currency, PercentualStandard)
    JSON_PROPERTY(rtl::Currency, PercentualPremium)

private:
    std::int32_t FId{};
    std::string FDescricao;
    // The percentages use the Currency type like the amounts elsewhere, so the type does not tell
    // a percentage from a sum of money. The three levels are independent; no order among them is
    // enforced.
    rtl::Currency FPercentualLight{};
    rtl::Currency FPercentualStandard{};
    rtl::Currency FPercentualPremium{};

    // Private fields go in the last list, while classes with public fields use the first one.
    // Moving a field to another access section means moving its name to the matching list.
    JSON_TRANSFER_CLASS(TClasseTarifaria, "uTipo", (),
        (),
        (),
        (FId, FDescricao, FPercentualLight, FPercentualStandard, FPercentualPremium))
};

// Request and result of the dynamic pricing of a leg.
class TConsPrecificacaoV2 {
public:
    // Input such as the leg, the dates and TarifaBase shares this interface with output such as
    // TarifaPrecificada and the Preco amounts. Nothing marks which are which or resets the output,
    // so an object used again still shows the previous prices until they are overwritten.
    JSON_PROPERTY(rtl::TDateTime, VendaData)
    JSON_PROPERTY(rtl::TDateTime, ViagemData)
    JSON_PROPERTY(std::int32_t, Agencia_Id)
    JSON_PROPERTY(std::int32_t, Linha_Id)
    JSON_PROPERTY(std::int32_t, Horario_Id)
    JSON_PROPERTY(rtl::Currency, TarifaBase)
    JSON_PROPERTY(TTipoTarifa, TipoTarifa)
    JSON_PROPERTY(rtl::TDateTime, DataVenda)
    JSON_PROPERTY(rtl::TDateTime, DataViagem)
    JSON_PROPERTY(std::int32_t, Viagem_Id)
    JSON_PROPERTY(std::int32_t, TipoVeiculo_Id)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::string, Embarque_Codigo)
    JSON_PROPERTY(std::string, Desembarque_Codigo)
    JSON_PROPERTY(std::int32_t, Funcionario_Id)
    JSON_PROPERTY(rtl::Currency, TarifaPrecificada)
    JSON_PROPERTY(rtl::Currency, PrecoApOtimo)
    JSON_PROPERTY(rtl::Currency, PrecoApBom)
    JSON_PROPERTY(rtl::Currency, PrecoApMedio)
    JSON_PROPERTY(rtl::Currency, PrecoApMinimo)
    JSON_PROPERTY(rtl::Currency, PrecoApNenhum)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoPanoramico)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoConfort)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoEconomico)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoMulher)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoNenhum)
    JSON_PROPERTY(std::string, MemoriaDeCalculo)
    JSON_PROPERTY(std::int32_t, Precificacao_Id)
    JSON_PROPERTY(bool, TemDescontoPoltrona)
    JSON_PROPERTY(bool, RegraPoltrona)
    JSON_PROPERTY(bool, RegraAproveitamento)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaConvencional)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaExecutivo)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaLeito)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaLeitoConjugado)

private:
    // VendaData and ViagemData are fields separate from DataVenda and DataViagem further down.
    // Setting one of a pair leaves the other at its starting value, so check which one the called
    // code reads.
    rtl::TDateTime FVendaData{};
    rtl::TDateTime FViagemData{};
    std::int32_t FAgencia_Id{};
    std::int32_t FLinha_Id{};
    std::int32_t FHorario_Id{};
    // The starting price; the result goes to FTarifaPrecificada, so the base amount is still there
    // for comparison afterwards.
    rtl::Currency FTarifaBase{};
    TTipoTarifa FTipoTarifa{};
    rtl::TDateTime FDataVenda{};
    rtl::TDateTime FDataViagem{};
    std::int32_t FViagem_Id{};
    std::int32_t FTipoVeiculo_Id{};
    std::string FOrigem_Codigo;
    std::string FDestino_Codigo;
    std::string FEmbarque_Codigo;
    std::string FDesembarque_Codigo;
    std::int32_t FFuncionario_Id{};
    rtl::Currency FTarifaPrecificada{};
    // Fourteen prices follow in three groups: five Ap levels, five Espaco kinds and, near the end,
    // four Categoria kinds. TTarifaCalculadaV1 has the same fourteen names and types, so a new
    // price kind probably concerns both classes.
    rtl::Currency FPrecoApOtimo{};
    rtl::Currency FPrecoApBom{};
    rtl::Currency FPrecoApMedio{};
    rtl::Currency FPrecoApMinimo{};
    // The Nenhum entry is a price slot like the other four, not a flag, and FPrecoEspacoNenhum is
    // a different slot in the Espaco group.
    rtl::Currency FPrecoApNenhum{};
    rtl::Currency FPrecoEspacoPanoramico{};
    rtl::Currency FPrecoEspacoConfort{};
    rtl::Currency FPrecoEspacoEconomico{};
    rtl::Currency FPrecoEspacoMulher{};
    rtl::Currency FPrecoEspacoNenhum{};
    std::string FMemoriaDeCalculo;
    std::int32_t FPrecificacao_Id{};
    // Three independent flags; none of them is derived from the prices above, so whoever sets the
    // prices has to set these too.
    bool FTemDescontoPoltrona{};
    bool FRegraPoltrona{};
    bool FRegraAproveitamento{};
    rtl::Currency FPrecoCategoriaConvencional{};
    rtl::Currency FPrecoCategoriaExecutivo{};
    rtl::Currency FPrecoCategoriaLeito{};
    rtl::Currency FPrecoCategoriaLeitoConjugado{};

    // The 36 names match the 36 properties and private fields above. All three places have to
    // change together when a field is added or renamed.
    JSON_TRANSFER_CLASS(TConsPrecificacaoV2, "uTipo", (),
        (),
        (),
        (FVendaData, FViagemData, FAgencia_Id, FLinha_Id, FHorario_Id, FTarifaBase, FTipoTarifa, FDataVenda,
         FDataViagem, FViagem_Id, FTipoVeiculo_Id, FOrigem_Codigo, FDestino_Codigo, FEmbarque_Codigo,
         FDesembarque_Codigo, FFuncionario_Id, FTarifaPrecificada, FPrecoApOtimo, FPrecoApBom, FPrecoApMedio,
         FPrecoApMinimo, FPrecoApNenhum, FPrecoEspacoPanoramico, FPrecoEspacoConfort, FPrecoEspacoEconomico,
         FPrecoEspacoMulher, FPrecoEspacoNenhum, FMemoriaDeCalculo, FPrecificacao_Id, FTemDescontoPoltrona,
         FRegraPoltrona, FRegraAproveitamento, FPrecoCategoriaConvencional, FPrecoCategoriaExecutivo,
         FPrecoCategoriaLeito, FPrecoCategoriaLeitoConjugado))
};

// One additional fare item.
class TTarifaAdicional {
public:
    // The fields are public and have no JSON_PROPERTY, so callers use the F names directly.
    // Objects of this class are the elements of the AdicionalLista lists in the fare records
    // below.
    std::int32_t FId{};
    std::string FDescricao;
    rtl::Currency FValor{};

    JSON_TRANSFER_CLASS(TTarifaAdicional, "uTipo", (),
        (FId, FDescricao, FValor),
        (),
        ())
};

// Request and result of the basic fare look-up, with the SQL texts it ran.
class TTarifaClass {
public:
    // Initialises the members it chooses; the rest take the {} values below, and the strings start
    // empty.
    TTarifaClass();

    // Five texts for the statements come first, ahead of the look-up's own input. They are
    // ordinary strings that stay as they are until overwritten, so on a reused object they can
    // describe an earlier look-up.
    std::string FCallTarifa;
    std::string FSelectTarifa;
    std::string FSelectAdicional;
    std::string FSelectTipoVeiculo;
    std::string FSelectCategoria;
    // Line, stops, category and agency are text in this class, while vehicle type and employee are
    // numbers. Later records show the difference in the name, with the endings _Codigo and _Id.
    std::string FLinha;
    std::string FOrigem;
    std::string FDestino;
    std::string FEmbarque;
    std::string FDesembarque;
    std::string FCategoria;
    std::int32_t FTipoVeiculo{};
    // The operation date exists twice, here and as FDataOperacao_Local. The class keeps no link
    // between them, so both have to be set when both are needed.
    rtl::TDateTime FDataOperacao{};
    rtl::TDateTime FDataOperacao_Local{};
    rtl::TDateTime FDataViagem{};
    rtl::TDateTime FDataSaida{};
    rtl::TDateTime FHoraSaida{};
    std::string FSentido;
    std::string FAgencia;
    std::int32_t FFuncionario{};
    bool FBuscarLinhaEstadual{};
    // Asks for the additional fares as a list. FAdicional holds one amount and FAdicionalLista the
    // single items; no code here keeps that amount equal to the sum of the list.
    bool FBuscarAdicionalLista{};
    rtl::Currency FTarifaCalc{};
    rtl::Currency FTarifa{};
    rtl::Currency FSeguro{};
    rtl::Currency FTaxaEmbarque{};
    rtl::Currency FAdicional{};
    rtl::Currency FPedagio{};
    rtl::Currency FBalsa{};
    // Can be empty, which is different from a list with no items, so test the pointer before
    // reading the count. Copying the pointer shares the list with all its items.
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> FAdicionalLista;
    rtl::Currency FDescontoRecurso{};
    // Both Km fields use Currency, so distances and amounts can be mixed in arithmetic without a
    // compiler message.
    rtl::Currency FKmTotal{};
    rtl::Currency FKmRecurso{};
    std::string FLinhaTarifa;
    // A failure can be reported as text in this field, beside amounts that keep whatever they
    // held. Read it before relying on the fare fields.
    std::string FMsgErro;
    // The Descto_ fields hold the fare after a discount in several forms: its kind, percentage,
    // fare, net and full value. They are stored separately, so changing the percentage
    // recalculates nothing.
    std::string FDescto_TipoTarifa;
    rtl::Currency FDescto_Percentagem{};
    rtl::Currency FDescto_ValorTarifa{};
    rtl::Currency FDescto_ValorLiquido{};
    rtl::Currency FDescto_ValorCheio{};
    rtl::Currency FRecibo_DesctoEfetivo{};

    // The names are described with their F prefix and belong in the first list, because the fields
    // are public. With 41 names the list has room for eleven more.
    JSON_TRANSFER_CLASS(TTarifaClass, "uTipo", (),
        (FCallTarifa, FSelectTarifa, FSelectAdicional, FSelectTipoVeiculo, FSelectCategoria, FLinha, FOrigem,
         FDestino, FEmbarque, FDesembarque, FCategoria, FTipoVeiculo, FDataOperacao, FDataOperacao_Local,
         FDataViagem, FDataSaida, FHoraSaida, FSentido, FAgencia, FFuncionario, FBuscarLinhaEstadual,
         FBuscarAdicionalLista, FTarifaCalc, FTarifa, FSeguro, FTaxaEmbarque, FAdicional, FPedagio, FBalsa,
         FAdicionalLista, FDescontoRecurso, FKmTotal, FKmRecurso, FLinhaTarifa, FMsgErro, FDescto_TipoTarifa,
         FDescto_Percentagem, FDescto_ValorTarifa, FDescto_ValorLiquido, FDescto_ValorCheio,
         FRecibo_DesctoEfetivo),
        (),
        ())
};

// Request and result of a fare with discounts.
class TTarifaDesconto {
public:
    // After Limpar the four shared pointers of this class are empty, and only assigning new
    // objects fills them again. Code that reuses a cleared object has to do that before it follows
    // any of them, since dereferencing an empty shared_ptr is undefined behaviour.
    TTarifaDesconto();
    // Lets go of the nested objects and the list; the slots become empty, the other fields
    // keep their values.
    void Limpar();

    // The class TTarifaDescontoAutorizado is defined further down in this header. A shared_ptr
    // member needs only its declaration at this point; creating or reading the object needs the
    // full definition.
    std::shared_ptr<TTarifaDescontoAutorizado> DescontoAutorizado;
    std::shared_ptr<TDescontoBusca> DescontoBusca;
    // Uses the first-generation type TDesctoProgressivo. The second-generation fare record has a
    // field of the same name with the type TDesctoProgressivo_v2, and the two pointers cannot be
    // assigned to each other.
    std::shared_ptr<TDesctoProgressivo> DescontoProgressivo;
    std::string Linha_Codigo;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    std::string Categoria_Codigo;
    std::string Agencia_Codigo;
    std::int32_t Funcionario_Id{};
    std::string Horario_Sentido;
    // Travel, sale and departure are separate dates, and the departure time is kept apart from its
    // day. A request that sets only DataViagem leaves DataSaida and HoraSaida at their starting
    // values.
    rtl::TDateTime DataViagem{};
    std::int32_t TipoVeiculo_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    // The search switches come first, then the flags that describe the passenger or the fare. All
    // start false, so a request gets no optional search unless it asks for one.
    bool BuscarLinhaEstadual{};
    bool BuscarLinhaFederal{};
    bool BuscarAdicionalLista{};
    bool MarcacaoIdosoParcial{};
    bool MelhorIdade{};
    bool TarifaParcial{};
    // TarifaCalc, Tarifa and TarifaReferencial are three stored amounts. Limpar does not touch
    // them, so after clearing, an object still carries the fares of the last calculation.
    rtl::Currency TarifaCalc{};
    rtl::Currency Tarifa{};
    rtl::Currency TarifaReferencial{};
    rtl::Currency Seguro{};
    rtl::Currency TaxaEmbarque{};
    rtl::Currency Adicional{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    // One of the four pointers that Limpar empties. Another holder of the same list keeps it,
    // because letting go here only drops one reference.
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> AdicionalLista;
    rtl::Currency DescontoRecurso{};
    rtl::Currency KmTotal{};
    rtl::Currency KmRecurso{};
    std::string LinhaTarifa;
    std::string MsgErro;
    // Separate from MsgErro: a text can be present while this is false, so test MsgErro, and not
    // this flag, to learn whether an error was recorded.
    bool MostrarMsgErro{};
    std::string Descto_TipoTarifa;
    rtl::Currency Descto_Percentagem{};
    rtl::Currency Descto_ValorTarifa{};
    rtl::Currency Descto_ValorLiquido{};
    rtl::Currency Descto_ValorCheio{};
    rtl::Currency Recibo_DesctoEfetivo{};
    // States whether the four connection stops below apply. They are texts that can be filled or
    // empty regardless of the flag, so the flag and the stops have to be set together.
    bool TemConexao{};
    std::string Conexao_Origem;
    std::string Conexao_Destino;
    std::string Conexao_Embarque;
    std::string Conexao_Desembarque;
    bool Conexao_Exclusivo{};

    // Exactly 50 names, two below the limit of 52. A third new field would no longer fit, and the
    // class would need a split like the one used for TTarifaDesconto_v2.
    JSON_TRANSFER_CLASS(TTarifaDesconto, "uTipo", (),
        (DescontoAutorizado, DescontoBusca, DescontoProgressivo, Linha_Codigo, Origem_Codigo, Destino_Codigo,
         Embarque_Codigo, Desembarque_Codigo, Categoria_Codigo, Agencia_Codigo, Funcionario_Id, Horario_Sentido,
         DataViagem, TipoVeiculo_Id, DataVenda, DataSaida, HoraSaida, BuscarLinhaEstadual, BuscarLinhaFederal,
         BuscarAdicionalLista, MarcacaoIdosoParcial, MelhorIdade, TarifaParcial, TarifaCalc, Tarifa,
         TarifaReferencial, Seguro, TaxaEmbarque, Adicional, Pedagio, Balsa, AdicionalLista, DescontoRecurso,
         KmTotal, KmRecurso, LinhaTarifa, MsgErro, MostrarMsgErro, Descto_TipoTarifa, Descto_Percentagem,
         Descto_ValorTarifa, Descto_ValorLiquido, Descto_ValorCheio, Recibo_DesctoEfetivo, TemConexao,
         Conexao_Origem, Conexao_Destino, Conexao_Embarque, Conexao_Desembarque, Conexao_Exclusivo),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of TTarifaDesconto_v2 (a described list holds at most 52 names).
struct TTarifaDesconto_v2_1 {
    // The fields are public in a struct, so they remain directly usable on the derived class: code
    // writes Tarifa on a TTarifaDesconto_v2 without seeing that the field lives in this part.
    // Apart from the type of DescontoProgressivo, the 50 fields repeat those of TTarifaDesconto.
    std::shared_ptr<TTarifaDescontoAutorizado> DescontoAutorizado;
    std::shared_ptr<TDescontoBusca> DescontoBusca;
    // The only field whose type differs from the first generation, so a copy from TTarifaDesconto
    // has to convert this object instead of assigning the pointer.
    std::shared_ptr<TDesctoProgressivo_v2> DescontoProgressivo;
    std::string Linha_Codigo;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    std::string Categoria_Codigo;
    std::string Agencia_Codigo;
    std::int32_t Funcionario_Id{};
    std::string Horario_Sentido;
    rtl::TDateTime DataViagem{};
    std::int32_t TipoVeiculo_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    bool BuscarLinhaEstadual{};
    bool BuscarLinhaFederal{};
    bool BuscarAdicionalLista{};
    bool MarcacaoIdosoParcial{};
    bool MelhorIdade{};
    bool TarifaParcial{};
    rtl::Currency TarifaCalc{};
    rtl::Currency Tarifa{};
    rtl::Currency TarifaReferencial{};
    rtl::Currency Seguro{};
    rtl::Currency TaxaEmbarque{};
    rtl::Currency Adicional{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    // The list elements are of the same class in both generations, so this pointer can be assigned
    // from a TTarifaDesconto; both records then share one list.
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> AdicionalLista;
    rtl::Currency DescontoRecurso{};
    rtl::Currency KmTotal{};
    rtl::Currency KmRecurso{};
    std::string LinhaTarifa;
    std::string MsgErro;
    bool MostrarMsgErro{};
    // Belongs to the Descto_ group carried over from the first generation. The derived class adds
    // a separate TipoTarifa, so a TTarifaDesconto_v2 has two texts for the kind of fare, and
    // neither follows the other.
    std::string Descto_TipoTarifa;
    rtl::Currency Descto_Percentagem{};
    rtl::Currency Descto_ValorTarifa{};
    rtl::Currency Descto_ValorLiquido{};
    rtl::Currency Descto_ValorCheio{};
    rtl::Currency Recibo_DesctoEfetivo{};
    bool TemConexao{};
    std::string Conexao_Origem;
    std::string Conexao_Destino;
    std::string Conexao_Embarque;
    std::string Conexao_Desembarque;
    bool Conexao_Exclusivo{};
};
// The description has to stand inside transfer_fields, next to its struct, or it would not be
// found for that type. It covers just this part; the derived class lists its own nine fields and
// names this struct as its base.
BOOST_DESCRIBE_STRUCT(TTarifaDesconto_v2_1, (),
    (DescontoAutorizado, DescontoBusca, DescontoProgressivo, Linha_Codigo, Origem_Codigo, Destino_Codigo,
     Embarque_Codigo, Desembarque_Codigo, Categoria_Codigo, Agencia_Codigo, Funcionario_Id, Horario_Sentido,
     DataViagem, TipoVeiculo_Id, DataVenda, DataSaida, HoraSaida, BuscarLinhaEstadual, BuscarLinhaFederal,
     BuscarAdicionalLista, MarcacaoIdosoParcial, MelhorIdade, TarifaParcial, TarifaCalc, Tarifa,
     TarifaReferencial, Seguro, TaxaEmbarque, Adicional, Pedagio, Balsa, AdicionalLista, DescontoRecurso,
     KmTotal, KmRecurso, LinhaTarifa, MsgErro, MostrarMsgErro, Descto_TipoTarifa, Descto_Percentagem,
     Descto_ValorTarifa, Descto_ValorLiquido, Descto_ValorCheio, Recibo_DesctoEfetivo, TemConexao,
     Conexao_Origem, Conexao_Destino, Conexao_Embarque, Conexao_Desembarque, Conexao_Exclusivo))

} // namespace transfer_fields

// Request and result of a fare with discounts, second generation.
class TTarifaDesconto_v2 : public transfer_fields::TTarifaDesconto_v2_1 {
public:
    // The base part is constructed first with its own initialisers, so this constructor can
    // already assign the inherited pointers and fields.
    TTarifaDesconto_v2();
    // Lets go of the nested objects and the list; the slots become empty, the other fields
    // keep their values.
    void Limpar();

    // The nine fields from here on are the second generation's additions, bringing the record to
    // 50 + 9 = 59. That is over the limit of 52 for one list and is why the first 50 sit in a
    // base.
    std::string TipoRecurso;
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    std::string TipoTarifa;
    // DescontoValor, DescontoEfetivo and DescontoPercentagem stand beside the inherited Descto_
    // and Recibo_DesctoEfetivo amounts. The similar names are different storage, so check which
    // set the consumer reads.
    rtl::Currency DescontoValor{};
    rtl::Currency DescontoEfetivo{};
    rtl::Currency DescontoPercentagem{};
    std::string DescontoMsgPassagem;
    rtl::Currency DescontoBeneficio{};

    // The base goes in the parenthesis after the unit name. Without it the 50 inherited fields
    // would still exist in C++ but would be missing from the description of this class. The
    // inherited names are not repeated in the lists.
    JSON_TRANSFER_CLASS(TTarifaDesconto_v2, "uTipo", (transfer_fields::TTarifaDesconto_v2_1),
        (TipoRecurso, TarifaReal, TarifaPromocional, TipoTarifa, DescontoValor, DescontoEfetivo,
         DescontoPercentagem, DescontoMsgPassagem, DescontoBeneficio),
        (),
        ())
};

// Identity of the printed authorisation of a discount.
class TTarifaDescontoAutorizado {
public:
    // Four codes together identify one document. They are text, so leading zeros survive and
    // comparison is by characters: 007 and 7 are different codes.
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string Bilhete_Codigo;

    JSON_TRANSFER_CLASS(TTarifaDescontoAutorizado, "uTipo", (),
        (Empresa_Codigo, Modelo_Codigo, Serie_Codigo, Bilhete_Codigo),
        (),
        ())
};

// The calculated part of a priced fare.
class TTarifaCalculadaV1 {
public:
    // This record is attached to an engine result through the TarifaCalculada property of
    // TTarifaV1 and TTarifaV2. Both generations use this same class, so a change to it affects
    // both.
    JSON_PROPERTY(rtl::Currency, TarifaReal)
    JSON_PROPERTY(rtl::Currency, TarifaGravar)
    JSON_PROPERTY(rtl::Currency, TarifaReferencial)
    JSON_PROPERTY(rtl::Currency, TarifaPromocional)
    JSON_PROPERTY(std::string, TarifaTipo)
    JSON_PROPERTY(std::string, RecursoTipo)
    JSON_PROPERTY(std::string, DescontoMsgPassagem)
    JSON_PROPERTY(rtl::Currency, DescontoPercentual)
    JSON_PROPERTY(rtl::Currency, DescontoValor)
    JSON_PROPERTY(rtl::Currency, DescontoRecurso)
    JSON_PROPERTY(rtl::Currency, DescontoEfetivo)
    JSON_PROPERTY(rtl::Currency, DescontoLimite)
    JSON_PROPERTY(rtl::Currency, DescontoAutorizado)
    JSON_PROPERTY(rtl::Currency, DescontoBeneficio)
    JSON_PROPERTY(rtl::Currency, PrecoApOtimo)
    JSON_PROPERTY(rtl::Currency, PrecoApBom)
    JSON_PROPERTY(rtl::Currency, PrecoApMedio)
    JSON_PROPERTY(rtl::Currency, PrecoApMinimo)
    JSON_PROPERTY(rtl::Currency, PrecoApNenhum)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoPanoramico)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoConfort)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoEconomico)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoMulher)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoNenhum)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaConvencional)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaExecutivo)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaLeito)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaLeitoConjugado)

private:
    // Four versions of the fare are stored next to each other: real, to be recorded, reference and
    // promotional. The class does not choose between them, and the result record that holds this
    // object has fare fields of its own with similar names.
    rtl::Currency FTarifaReal{};
    rtl::Currency FTarifaGravar{};
    rtl::Currency FTarifaReferencial{};
    rtl::Currency FTarifaPromocional{};
    std::string FTarifaTipo;
    std::string FRecursoTipo;
    std::string FDescontoMsgPassagem;
    // A percentage and several amounts, all of type Currency. FDescontoPercentual is the one to
    // keep out of sums with the others.
    rtl::Currency FDescontoPercentual{};
    rtl::Currency FDescontoValor{};
    rtl::Currency FDescontoRecurso{};
    rtl::Currency FDescontoEfetivo{};
    rtl::Currency FDescontoLimite{};
    // An amount here, while the result record that owns this object uses the same field name for a
    // pointer to the printed authorisation.
    rtl::Currency FDescontoAutorizado{};
    rtl::Currency FDescontoBeneficio{};
    // These fourteen amounts have the same names and types as in TConsPrecificacaoV2, so a pricing
    // result can be carried over field by field without conversion.
    rtl::Currency FPrecoApOtimo{};
    rtl::Currency FPrecoApBom{};
    rtl::Currency FPrecoApMedio{};
    rtl::Currency FPrecoApMinimo{};
    rtl::Currency FPrecoApNenhum{};
    rtl::Currency FPrecoEspacoPanoramico{};
    rtl::Currency FPrecoEspacoConfort{};
    rtl::Currency FPrecoEspacoEconomico{};
    rtl::Currency FPrecoEspacoMulher{};
    rtl::Currency FPrecoEspacoNenhum{};
    rtl::Currency FPrecoCategoriaConvencional{};
    rtl::Currency FPrecoCategoriaExecutivo{};
    rtl::Currency FPrecoCategoriaLeito{};
    rtl::Currency FPrecoCategoriaLeitoConjugado{};

    // The 28 private names match the 28 properties. There is no nested object in this class, so
    // copying its fields gives an independent record.
    JSON_TRANSFER_CLASS(TTarifaCalculadaV1, "uTipo", (),
        (),
        (),
        (FTarifaReal, FTarifaGravar, FTarifaReferencial, FTarifaPromocional, FTarifaTipo, FRecursoTipo,
         FDescontoMsgPassagem, FDescontoPercentual, FDescontoValor, FDescontoRecurso, FDescontoEfetivo,
         FDescontoLimite, FDescontoAutorizado, FDescontoBeneficio, FPrecoApOtimo, FPrecoApBom, FPrecoApMedio,
         FPrecoApMinimo, FPrecoApNenhum, FPrecoEspacoPanoramico, FPrecoEspacoConfort, FPrecoEspacoEconomico,
         FPrecoEspacoMulher, FPrecoEspacoNenhum, FPrecoCategoriaConvencional, FPrecoCategoriaExecutivo,
         FPrecoCategoriaLeito, FPrecoCategoriaLeitoConjugado))
};

namespace transfer_fields {

// Fields 1 to 50 of TTarifaV1 (a described list holds at most 52 names).
class TTarifaV1_1 {
protected:
    // The fields are protected so that TTarifaV1 can reach them: its properties name fields that
    // live in this base and in the next one. Making them private would cut the derived class off
    // from them.
    std::int32_t FAgencia_Id{};
    std::string FAgencia_Codigo;
    std::int32_t FLinha_Id{};
    std::int32_t FViagem_Id{};
    std::string FLinha_Codigo;
    std::int32_t FHorario_Id{};
    std::string FOrigem_Codigo;
    std::string FDestino_Codigo;
    std::string FEmbarque_Codigo;
    std::string FDesembarque_Codigo;
    // The connection has its own four stops beside those of the leg. The flag for a connection,
    // FeConexao, is in the second part, so setting up a connection touches both bases.
    std::string FConexao_Origem;
    std::string FConexao_Destino;
    std::string FConexao_Embarque;
    std::string FConexao_Desembarque;
    std::string FCategoria_Codigo;
    rtl::TDateTime FDataOperacao{};
    bool FBuscarLinhaEstadual{};
    bool FBuscarTarifaAdicional{};
    std::string FHorario_Sentido;
    rtl::TDateTime FDataViagem{};
    rtl::TDateTime FHoraViagem{};
    rtl::TDateTime FDataSaida{};
    rtl::TDateTime FHoraSaida{};
    rtl::TDateTime FDataVenda{};
    // A single seat number here; the prices for many seats are carried as text in the Lista fields
    // of the second part.
    std::int32_t FPoltrona{};
    // The session can belong to the request as well, so this pointer adds a holder and not a copy.
    // Changes made through it are visible to the other holders, and releasing it here ends only
    // this object's share.
    std::shared_ptr<TSessao> FSessao;
    std::string FTipoAproveitamento;
    std::string FMsgErro;
    // A code that goes with the text in FMsgErro. The two are independent strings, so an error has
    // to set both if callers look at either.
    std::string FErroCodigo;
    std::string FLinhaTarifa;
    // FTarifaPrecificada, FTarifaCalc and FTarifa are separate stages or views of the price, each
    // with its own slot. Overwriting one does not change the others.
    rtl::Currency FTarifaPrecificada{};
    rtl::Currency FTarifaCalc{};
    rtl::Currency FTarifa{};
    // Of type TTipoTarifa, whereas the TTarifaDesconto_v2 record keeps its fare kind as text.
    // Moving a value between them takes a conversion.
    TTipoTarifa FTipoTarifa{};
    rtl::Currency FTarifaReferencial{};
    rtl::Currency FSeguro{};
    rtl::Currency FTaxaEmbarque{};
    rtl::Currency FAdicional{};
    rtl::Currency FPedagio{};
    rtl::Currency FBalsa{};
    rtl::Currency FDescontoRecurso{};
    rtl::Currency FKmTotal{};
    rtl::Currency FKmRecurso{};
    // Keeps a fare apart from FTarifa, so the two can be compared after FDescontoRecurso has been
    // worked out.
    rtl::Currency FTarifaAntesRecurso{};
    std::string FTipoRecurso;
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> FAdicionalLista;
    // The applied discount rule, an object that can be empty. Limpar releases it along with the
    // other nested objects.
    std::shared_ptr<TZuDescontoRegra> FEfetivo;
    // Flag and pointer are separate: a true flag does not prove that the object below is there.
    // Test the pointer before following it.
    bool FeDescontoProgressivo{};
    std::shared_ptr<TDesctoProgressivo> FDescontoProgressivo;
    std::string FDescontoPoltrona;

    // Placed inside the class, unlike BOOST_DESCRIBE_STRUCT, because only from there are the
    // protected fields accessible. The four lists are bases, public, protected and private, so the
    // names belong in the third. Put in another list they would be reported with the wrong access.
    BOOST_DESCRIBE_CLASS(TTarifaV1_1, (), (),
        (FAgencia_Id, FAgencia_Codigo, FLinha_Id, FViagem_Id, FLinha_Codigo, FHorario_Id, FOrigem_Codigo,
         FDestino_Codigo, FEmbarque_Codigo, FDesembarque_Codigo, FConexao_Origem, FConexao_Destino,
         FConexao_Embarque, FConexao_Desembarque, FCategoria_Codigo, FDataOperacao, FBuscarLinhaEstadual,
         FBuscarTarifaAdicional, FHorario_Sentido, FDataViagem, FHoraViagem, FDataSaida, FHoraSaida, FDataVenda,
         FPoltrona, FSessao, FTipoAproveitamento, FMsgErro, FErroCodigo, FLinhaTarifa, FTarifaPrecificada,
         FTarifaCalc, FTarifa, FTipoTarifa, FTarifaReferencial, FSeguro, FTaxaEmbarque, FAdicional, FPedagio,
         FBalsa, FDescontoRecurso, FKmTotal, FKmRecurso, FTarifaAntesRecurso, FTipoRecurso, FAdicionalLista,
         FEfetivo, FeDescontoProgressivo, FDescontoProgressivo, FDescontoPoltrona),
        ())
};

} // namespace transfer_fields

namespace transfer_fields {

// Fields 51 to 100 of TTarifaV1 (a described list holds at most 52 names).
class TTarifaV1_2 {
protected:
    // The second base must not reuse a field name of the first. With both as bases of TTarifaV1, a
    // name present in each would be ambiguous there and the property for it would not compile.
    std::string FListaTarifaPoltrona;
    std::string FListaTarifaCategoria;
    // Held as one text, like the other Lista fields, so a change to a single seat means parsing
    // and rebuilding the string.
    std::string FListaAcrescimoDescontoPoltronaPrecificacao;
    rtl::Currency FTarifaMax{};
    // The flag says whether a promotional fare applies and FTarifaPromocional holds the amount.
    // Reading the amount alone cannot distinguish no promotion from one with a zero price.
    bool FeTarifaPromocional{};
    rtl::Currency FTarifaPromocional{};
    rtl::Currency FTarifaItinerario{};
    std::string FTarifaPromocionalMsgVigencia;
    rtl::Currency FPoltronaPercentagem{};
    rtl::Currency FTarifaPagar{};
    // Lowest price and its seat go together, with FMenorPoltrona as the seat number. For the
    // highest price only the amount is kept, so its seat has to be looked up elsewhere.
    rtl::Currency FTarifaMenorPreco{};
    std::int32_t FMenorPoltrona{};
    rtl::Currency FTarifaMaiorPreco{};
    bool FePrecificacao{};
    bool FeVendaCasada{};
    bool FeExclusivoConexao{};
    bool FeDescontoConexao{};
    rtl::Currency FDescontoPercentagem{};
    rtl::Currency FDescontoBeneficio{};
    rtl::Currency FDescontoValor{};
    bool FeAcaoPromocional{};
    // The benefit flags are independent bools, and several can be true at once. Parcial variants
    // have flags of their own: FePasseDeficienteParcial can be set while FePasseDeficiente is
    // false.
    bool FePasseDeficienteParcial{};
    bool FeIdosoParcial{};
    bool FeIdosoConexaoEstadual{};
    bool FeMelhorIdade{};
    bool FeJovemParcial{};
    bool FeEstudanteParcial{};
    bool FePasseDeficiente{};
    // Controls showing the message, while the message itself, FMsgErro, is in the first part. One
    // can be set without the other.
    bool FeMostrarMsgErro{};
    bool FeConexao{};
    // Starts false, so a caller that wants benefits calculated has to set it explicitly.
    bool FeCalcularBeneficios{};
    std::int32_t FAcaoPromocional_Id{};
    // The detailed amounts are a separate object that can be missing. Limpar drops it, but the
    // summary amounts in this record, such as FTarifaPagar, remain.
    std::shared_ptr<TTarifaCalculadaV1> FTarifaCalculada;
    std::shared_ptr<TTarifaDescontoAutorizado> FDescontoAutorizado;
    // A switch for the calculation trace; the trace text itself goes into FMemoriaDeCalculo two
    // fields below.
    bool FeMemoriaDeCalculo{};
    rtl::Currency FTarifaPraticada{};
    std::string FMemoriaDeCalculo;
    std::int32_t FPrecificacao_Id{};
    bool FePrecificacaoVedidIrir{};
    // Ten texts follow, five for the Espaco kinds and five for the Ap levels, mirroring the ten
    // amounts of those names in TTarifaCalculadaV1. Those are single prices of type Currency,
    // while these are lists in text form, so the values cannot be assigned across.
    std::string FListaPrecoEspacoNenhum;
    std::string FListaPrecoEspacoPanoramico;
    std::string FListaPrecoEspacoConfort;
    std::string FListaPrecoEspacoEconomico;
    std::string FListaPrecoEspacoMulher;
    std::string FListaPrecoApOtimo;
    std::string FListaPrecoApBom;
    std::string FListaPrecoApMedio;
    std::string FListaPrecoApMinimo;
    std::string FListaPrecoApNenhum;
    std::string FListaTarifaPrecificada;

    // Another 50 names, again two below the limit. The split into parts follows the count and not
    // the meaning: the promotional and discount fields here continue subjects that begin in the
    // first part.
    BOOST_DESCRIBE_CLASS(TTarifaV1_2, (), (),
        (FListaTarifaPoltrona, FListaTarifaCategoria, FListaAcrescimoDescontoPoltronaPrecificacao, FTarifaMax,
         FeTarifaPromocional, FTarifaPromocional, FTarifaItinerario, FTarifaPromocionalMsgVigencia,
         FPoltronaPercentagem, FTarifaPagar, FTarifaMenorPreco, FMenorPoltrona, FTarifaMaiorPreco,
         FePrecificacao, FeVendaCasada, FeExclusivoConexao, FeDescontoConexao, FDescontoPercentagem,
         FDescontoBeneficio, FDescontoValor, FeAcaoPromocional, FePasseDeficienteParcial, FeIdosoParcial,
         FeIdosoConexaoEstadual, FeMelhorIdade, FeJovemParcial, FeEstudanteParcial, FePasseDeficiente,
         FeMostrarMsgErro, FeConexao, FeCalcularBeneficios, FAcaoPromocional_Id, FTarifaCalculada,
         FDescontoAutorizado, FeMemoriaDeCalculo, FTarifaPraticada, FMemoriaDeCalculo, FPrecificacao_Id,
         FePrecificacaoVedidIrir, FListaPrecoEspacoNenhum, FListaPrecoEspacoPanoramico,
         FListaPrecoEspacoConfort, FListaPrecoEspacoEconomico, FListaPrecoEspacoMulher, FListaPrecoApOtimo,
         FListaPrecoApBom, FListaPrecoApMedio, FListaPrecoApMinimo, FListaPrecoApNenhum,
         FListaTarifaPrecificada),
        ())
};

} // namespace transfer_fields

// Request and result of the fare engine with dynamic pricing; the Lista texts are the per-seat and per-
// category price lists of the engine.
class TTarifaV1 : public transfer_fields::TTarifaV1_1, public transfer_fields::TTarifaV1_2 {
public:
    // Both bases are constructed before this body runs, in the order they are named. Six members
    // are shared pointers, four in the first part and two in the second, and after Limpar each has
    // to be assigned again before it is followed.
    TTarifaV1();
    // Lets go of the nested objects and the list; the slots become empty. A Sessao borrowed
    // from the request stays usable by its other holders.
    void Limpar();

    // The 105 properties present the split record as one flat class. The first 50 name fields of
    // TTarifaV1_1, the next 50 those of TTarifaV1_2 and the last five the private fields below.
    // For a name that starts with a small e or i the F still goes in front, so eConexao belongs to
    // FeConexao and iAndar to FiAndar.
    JSON_PROPERTY(std::int32_t, Agencia_Id)
    JSON_PROPERTY(std::string, Agencia_Codigo)
    JSON_PROPERTY(std::int32_t, Linha_Id)
    JSON_PROPERTY(std::int32_t, Viagem_Id)
    JSON_PROPERTY(std::string, Linha_Codigo)
    JSON_PROPERTY(std::int32_t, Horario_Id)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::string, Embarque_Codigo)
    JSON_PROPERTY(std::string, Desembarque_Codigo)
    JSON_PROPERTY(std::string, Conexao_Origem)
    JSON_PROPERTY(std::string, Conexao_Destino)
    JSON_PROPERTY(std::string, Conexao_Embarque)
    JSON_PROPERTY(std::string, Conexao_Desembarque)
    JSON_PROPERTY(std::string, Categoria_Codigo)
    JSON_PROPERTY(rtl::TDateTime, DataOperacao)
    JSON_PROPERTY(bool, BuscarLinhaEstadual)
    JSON_PROPERTY(bool, BuscarTarifaAdicional)
    JSON_PROPERTY(std::string, Horario_Sentido)
    JSON_PROPERTY(rtl::TDateTime, DataViagem)
    JSON_PROPERTY(rtl::TDateTime, HoraViagem)
    JSON_PROPERTY(rtl::TDateTime, DataSaida)
    JSON_PROPERTY(rtl::TDateTime, HoraSaida)
    JSON_PROPERTY(rtl::TDateTime, DataVenda)
    JSON_PROPERTY(std::int32_t, Poltrona)
    JSON_PROPERTY(std::shared_ptr<TSessao>, Sessao)
    JSON_PROPERTY(std::string, TipoAproveitamento)
    JSON_PROPERTY(std::string, MsgErro)
    JSON_PROPERTY(std::string, ErroCodigo)
    JSON_PROPERTY(std::string, LinhaTarifa)
    JSON_PROPERTY(rtl::Currency, TarifaPrecificada)
    JSON_PROPERTY(rtl::Currency, TarifaCalc)
    JSON_PROPERTY(rtl::Currency, Tarifa)
    JSON_PROPERTY(TTipoTarifa, TipoTarifa)
    JSON_PROPERTY(rtl::Currency, TarifaReferencial)
    JSON_PROPERTY(rtl::Currency, Seguro)
    JSON_PROPERTY(rtl::Currency, TaxaEmbarque)
    JSON_PROPERTY(rtl::Currency, Adicional)
    JSON_PROPERTY(rtl::Currency, Pedagio)
    JSON_PROPERTY(rtl::Currency, Balsa)
    JSON_PROPERTY(rtl::Currency, DescontoRecurso)
    JSON_PROPERTY(rtl::Currency, KmTotal)
    JSON_PROPERTY(rtl::Currency, KmRecurso)
    JSON_PROPERTY(rtl::Currency, TarifaAntesRecurso)
    JSON_PROPERTY(std::string, TipoRecurso)
    JSON_PROPERTY(std::shared_ptr<json::TObjectList<TTarifaAdicional>>, AdicionalLista)
    JSON_PROPERTY(std::shared_ptr<TZuDescontoRegra>, Efetivo)
    JSON_PROPERTY(bool, eDescontoProgressivo)
    JSON_PROPERTY(std::shared_ptr<TDesctoProgressivo>, DescontoProgressivo)
    JSON_PROPERTY(std::string, DescontoPoltrona)
    JSON_PROPERTY(std::string, ListaTarifaPoltrona)
    JSON_PROPERTY(std::string, ListaTarifaCategoria)
    JSON_PROPERTY(std::string, ListaAcrescimoDescontoPoltronaPrecificacao)
    JSON_PROPERTY(rtl::Currency, TarifaMax)
    JSON_PROPERTY(bool, eTarifaPromocional)
    JSON_PROPERTY(rtl::Currency, TarifaPromocional)
    JSON_PROPERTY(rtl::Currency, TarifaItinerario)
    JSON_PROPERTY(std::string, TarifaPromocionalMsgVigencia)
    JSON_PROPERTY(rtl::Currency, PoltronaPercentagem)
    JSON_PROPERTY(rtl::Currency, TarifaPagar)
    JSON_PROPERTY(rtl::Currency, TarifaMenorPreco)
    JSON_PROPERTY(std::int32_t, MenorPoltrona)
    JSON_PROPERTY(rtl::Currency, TarifaMaiorPreco)
    JSON_PROPERTY(bool, ePrecificacao)
    JSON_PROPERTY(bool, eVendaCasada)
    JSON_PROPERTY(bool, eExclusivoConexao)
    JSON_PROPERTY(bool, eDescontoConexao)
    JSON_PROPERTY(rtl::Currency, DescontoPercentagem)
    JSON_PROPERTY(rtl::Currency, DescontoBeneficio)
    JSON_PROPERTY(rtl::Currency, DescontoValor)
    JSON_PROPERTY(bool, eAcaoPromocional)
    JSON_PROPERTY(bool, ePasseDeficienteParcial)
    JSON_PROPERTY(bool, eIdosoParcial)
    JSON_PROPERTY(bool, eIdosoConexaoEstadual)
    JSON_PROPERTY(bool, eMelhorIdade)
    JSON_PROPERTY(bool, eJovemParcial)
    JSON_PROPERTY(bool, eEstudanteParcial)
    JSON_PROPERTY(bool, ePasseDeficiente)
    JSON_PROPERTY(bool, eMostrarMsgErro)
    JSON_PROPERTY(bool, eConexao)
    JSON_PROPERTY(bool, eCalcularBeneficios)
    JSON_PROPERTY(std::int32_t, AcaoPromocional_Id)
    JSON_PROPERTY(std::shared_ptr<TTarifaCalculadaV1>, TarifaCalculada)
    JSON_PROPERTY(std::shared_ptr<TTarifaDescontoAutorizado>, DescontoAutorizado)
    JSON_PROPERTY(bool, eMemoriaDeCalculo)
    JSON_PROPERTY(rtl::Currency, TarifaPraticada)
    JSON_PROPERTY(std::string, MemoriaDeCalculo)
    JSON_PROPERTY(std::int32_t, Precificacao_Id)
    JSON_PROPERTY(bool, ePrecificacaoVedidIrir)
    JSON_PROPERTY(std::string, ListaPrecoEspacoNenhum)
    JSON_PROPERTY(std::string, ListaPrecoEspacoPanoramico)
    JSON_PROPERTY(std::string, ListaPrecoEspacoConfort)
    JSON_PROPERTY(std::string, ListaPrecoEspacoEconomico)
    JSON_PROPERTY(std::string, ListaPrecoEspacoMulher)
    JSON_PROPERTY(std::string, ListaPrecoApOtimo)
    JSON_PROPERTY(std::string, ListaPrecoApBom)
    JSON_PROPERTY(std::string, ListaPrecoApMedio)
    JSON_PROPERTY(std::string, ListaPrecoApMinimo)
    JSON_PROPERTY(std::string, ListaPrecoApNenhum)
    JSON_PROPERTY(std::string, ListaTarifaPrecificada)
    JSON_PROPERTY(std::string, ListaPoltronasAndar1)
    JSON_PROPERTY(std::string, ListaPoltronasAndar2)
    JSON_PROPERTY(std::int32_t, iAndar)
    JSON_PROPERTY(std::string, ListaIdPrecificacao)
    JSON_PROPERTY(std::string, ListaPoltrona)

private:
    // The five fields that exceed the two full parts, 50 + 50 + 5 = 105. New fields fit best here,
    // where 47 places are left before the limit of 52.
    std::string FListaPoltronasAndar1;
    std::string FListaPoltronasAndar2;
    // The deck as a number, while the seats of deck 1 and deck 2 are two separate texts above.
    // Nothing selects the matching text from this number; the reader has to do so.
    std::int32_t FiAndar{};
    std::string FListaIdPrecificacao;
    std::string FListaPoltrona;

    // Both bases have to be named, or their 100 fields would be missing from the description. Only
    // the five private names are listed, since the protected ones are already described in their
    // own classes.
    JSON_TRANSFER_CLASS(TTarifaV1, "uTipo", (transfer_fields::TTarifaV1_1, transfer_fields::TTarifaV1_2),
        (),
        (),
        (FListaPoltronasAndar1, FListaPoltronasAndar2, FiAndar, FListaIdPrecificacao, FListaPoltrona))
};

namespace transfer_fields {

// Fields 1 to 50 of TTarifaV2 (a described list holds at most 52 names).
class TTarifaV2_1 {
protected:
    // Repeats the 50 fields of TTarifaV1_1 with the same names, types and order, yet is a separate
    // class. A function that takes one generation does not accept the other, and a correction to
    // one part has to be made in the other by hand.
    std::int32_t FAgencia_Id{};
    std::string FAgencia_Codigo;
    std::int32_t FLinha_Id{};
    std::int32_t FViagem_Id{};
    std::string FLinha_Codigo;
    std::int32_t FHorario_Id{};
    std::string FOrigem_Codigo;
    std::string FDestino_Codigo;
    std::string FEmbarque_Codigo;
    std::string FDesembarque_Codigo;
    std::string FConexao_Origem;
    std::string FConexao_Destino;
    std::string FConexao_Embarque;
    std::string FConexao_Desembarque;
    std::string FCategoria_Codigo;
    rtl::TDateTime FDataOperacao{};
    bool FBuscarLinhaEstadual{};
    bool FBuscarTarifaAdicional{};
    std::string FHorario_Sentido;
    rtl::TDateTime FDataViagem{};
    rtl::TDateTime FHoraViagem{};
    rtl::TDateTime FDataSaida{};
    rtl::TDateTime FHoraSaida{};
    rtl::TDateTime FDataVenda{};
    std::int32_t FPoltrona{};
    // Shared with the other holders, as in the first generation. Passing the same session to a V1
    // and a V2 object gives both the same one, not two copies.
    std::shared_ptr<TSessao> FSessao;
    std::string FTipoAproveitamento;
    std::string FMsgErro;
    std::string FErroCodigo;
    std::string FLinhaTarifa;
    rtl::Currency FTarifaPrecificada{};
    rtl::Currency FTarifaCalc{};
    rtl::Currency FTarifa{};
    TTipoTarifa FTipoTarifa{};
    rtl::Currency FTarifaReferencial{};
    rtl::Currency FSeguro{};
    rtl::Currency FTaxaEmbarque{};
    rtl::Currency FAdicional{};
    rtl::Currency FPedagio{};
    rtl::Currency FBalsa{};
    rtl::Currency FDescontoRecurso{};
    rtl::Currency FKmTotal{};
    rtl::Currency FKmRecurso{};
    rtl::Currency FTarifaAntesRecurso{};
    std::string FTipoRecurso;
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> FAdicionalLista;
    // The rule type is the same in both engine generations, so one rule object can be attached to
    // either.
    std::shared_ptr<TZuDescontoRegra> FEfetivo;
    bool FeDescontoProgressivo{};
    // Still the first-generation type, although this is the V2 engine record. It therefore fits
    // the field in TTarifaDesconto but not the one in TTarifaDesconto_v2.
    std::shared_ptr<TDesctoProgressivo> FDescontoProgressivo;
    std::string FDescontoPoltrona;

    // This protected list is the only place where these 50 fields are described. TTarifaV2 picks
    // them up by naming this class as its base, so a field added above belongs here and not in the
    // list of TTarifaV2.
    BOOST_DESCRIBE_CLASS(TTarifaV2_1, (), (),
        (FAgencia_Id, FAgencia_Codigo, FLinha_Id, FViagem_Id, FLinha_Codigo, FHorario_Id, FOrigem_Codigo,
         FDestino_Codigo, FEmbarque_Codigo, FDesembarque_Codigo, FConexao_Origem, FConexao_Destino,
         FConexao_Embarque, FConexao_Desembarque, FCategoria_Codigo, FDataOperacao, FBuscarLinhaEstadual,
         FBuscarTarifaAdicional, FHorario_Sentido, FDataViagem, FHoraViagem, FDataSaida, FHoraSaida, FDataVenda,
         FPoltrona, FSessao, FTipoAproveitamento, FMsgErro, FErroCodigo, FLinhaTarifa, FTarifaPrecificada,
         FTarifaCalc, FTarifa, FTipoTarifa, FTarifaReferencial, FSeguro, FTaxaEmbarque, FAdicional, FPedagio,
         FBalsa, FDescontoRecurso, FKmTotal, FKmRecurso, FTarifaAntesRecurso, FTipoRecurso, FAdicionalLista,
         FEfetivo, FeDescontoProgressivo, FDescontoProgressivo, FDescontoPoltrona),
        ())
};

} // namespace transfer_fields

// Request and result of the fare engine with dynamic pricing, second generation.
class TTarifaV2 : public transfer_fields::TTarifaV2_1 {
public:
    // As in the first generation, six shared pointers are involved: four in the base and two among
    // the private fields. Limpar leaves amounts, texts and flags alone, so a cleared object is not
    // the same as a new one.
    TTarifaV2();
    // Lets go of the nested objects and the list; the slots become empty. A Sessao borrowed
    // from the request stays usable by its other holders.
    void Limpar();

    // The 102 properties are those of TTarifaV1 without eDescontoConexao, ePrecificacaoVedidIrir
    // and ListaPoltrona. Code shared between the generations, for example through a template, can
    // use the remaining names on both but fails to compile on those three.
    JSON_PROPERTY(std::int32_t, Agencia_Id)
    JSON_PROPERTY(std::string, Agencia_Codigo)
    JSON_PROPERTY(std::int32_t, Linha_Id)
    JSON_PROPERTY(std::int32_t, Viagem_Id)
    JSON_PROPERTY(std::string, Linha_Codigo)
    JSON_PROPERTY(std::int32_t, Horario_Id)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::string, Embarque_Codigo)
    JSON_PROPERTY(std::string, Desembarque_Codigo)
    JSON_PROPERTY(std::string, Conexao_Origem)
    JSON_PROPERTY(std::string, Conexao_Destino)
    JSON_PROPERTY(std::string, Conexao_Embarque)
    JSON_PROPERTY(std::string, Conexao_Desembarque)
    JSON_PROPERTY(std::string, Categoria_Codigo)
    JSON_PROPERTY(rtl::TDateTime, DataOperacao)
    JSON_PROPERTY(bool, BuscarLinhaEstadual)
    JSON_PROPERTY(bool, BuscarTarifaAdicional)
    JSON_PROPERTY(std::string, Horario_Sentido)
    JSON_PROPERTY(rtl::TDateTime, DataViagem)
    JSON_PROPERTY(rtl::TDateTime, HoraViagem)
    JSON_PROPERTY(rtl::TDateTime, DataSaida)
    JSON_PROPERTY(rtl::TDateTime, HoraSaida)
    JSON_PROPERTY(rtl::TDateTime, DataVenda)
    JSON_PROPERTY(std::int32_t, Poltrona)
    JSON_PROPERTY(std::shared_ptr<TSessao>, Sessao)
    JSON_PROPERTY(std::string, TipoAproveitamento)
    JSON_PROPERTY(std::string, MsgErro)
    JSON_PROPERTY(std::string, ErroCodigo)
    JSON_PROPERTY(std::string, LinhaTarifa)
    JSON_PROPERTY(rtl::Currency, TarifaPrecificada)
    JSON_PROPERTY(rtl::Currency, TarifaCalc)
    JSON_PROPERTY(rtl::Currency, Tarifa)
    JSON_PROPERTY(TTipoTarifa, TipoTarifa)
    JSON_PROPERTY(rtl::Currency, TarifaReferencial)
    JSON_PROPERTY(rtl::Currency, Seguro)
    JSON_PROPERTY(rtl::Currency, TaxaEmbarque)
    JSON_PROPERTY(rtl::Currency, Adicional)
    JSON_PROPERTY(rtl::Currency, Pedagio)
    JSON_PROPERTY(rtl::Currency, Balsa)
    JSON_PROPERTY(rtl::Currency, DescontoRecurso)
    JSON_PROPERTY(rtl::Currency, KmTotal)
    JSON_PROPERTY(rtl::Currency, KmRecurso)
    JSON_PROPERTY(rtl::Currency, TarifaAntesRecurso)
    JSON_PROPERTY(std::string, TipoRecurso)
    JSON_PROPERTY(std::shared_ptr<json::TObjectList<TTarifaAdicional>>, AdicionalLista)
    JSON_PROPERTY(std::shared_ptr<TZuDescontoRegra>, Efetivo)
    JSON_PROPERTY(bool, eDescontoProgressivo)
    JSON_PROPERTY(std::shared_ptr<TDesctoProgressivo>, DescontoProgressivo)
    JSON_PROPERTY(std::string, DescontoPoltrona)
    JSON_PROPERTY(std::string, ListaTarifaPoltrona)
    JSON_PROPERTY(std::string, ListaTarifaCategoria)
    JSON_PROPERTY(std::string, ListaAcrescimoDescontoPoltronaPrecificacao)
    JSON_PROPERTY(rtl::Currency, TarifaMax)
    JSON_PROPERTY(bool, eTarifaPromocional)
    JSON_PROPERTY(rtl::Currency, TarifaPromocional)
    JSON_PROPERTY(rtl::Currency, TarifaItinerario)
    JSON_PROPERTY(std::string, TarifaPromocionalMsgVigencia)
    JSON_PROPERTY(rtl::Currency, PoltronaPercentagem)
    JSON_PROPERTY(rtl::Currency, TarifaPagar)
    JSON_PROPERTY(rtl::Currency, TarifaMenorPreco)
    JSON_PROPERTY(std::int32_t, MenorPoltrona)
    JSON_PROPERTY(rtl::Currency, TarifaMaiorPreco)
    JSON_PROPERTY(bool, ePrecificacao)
    JSON_PROPERTY(bool, eVendaCasada)
    JSON_PROPERTY(bool, eExclusivoConexao)
    JSON_PROPERTY(rtl::Currency, DescontoPercentagem)
    JSON_PROPERTY(rtl::Currency, DescontoBeneficio)
    JSON_PROPERTY(rtl::Currency, DescontoValor)
    JSON_PROPERTY(bool, eAcaoPromocional)
    JSON_PROPERTY(bool, ePasseDeficienteParcial)
    JSON_PROPERTY(bool, eIdosoParcial)
    JSON_PROPERTY(bool, eIdosoConexaoEstadual)
    JSON_PROPERTY(bool, eMelhorIdade)
    JSON_PROPERTY(bool, eJovemParcial)
    JSON_PROPERTY(bool, eEstudanteParcial)
    JSON_PROPERTY(bool, ePasseDeficiente)
    JSON_PROPERTY(bool, eMostrarMsgErro)
    JSON_PROPERTY(bool, eConexao)
    JSON_PROPERTY(bool, eCalcularBeneficios)
    JSON_PROPERTY(std::int32_t, AcaoPromocional_Id)
    JSON_PROPERTY(std::shared_ptr<TTarifaCalculadaV1>, TarifaCalculada)
    JSON_PROPERTY(std::shared_ptr<TTarifaDescontoAutorizado>, DescontoAutorizado)
    JSON_PROPERTY(bool, eMemoriaDeCalculo)
    JSON_PROPERTY(rtl::Currency, TarifaPraticada)
    JSON_PROPERTY(std::string, MemoriaDeCalculo)
    JSON_PROPERTY(std::int32_t, Precificacao_Id)
    JSON_PROPERTY(std::string, ListaPrecoEspacoNenhum)
    JSON_PROPERTY(std::string, ListaPrecoEspacoPanoramico)
    JSON_PROPERTY(std::string, ListaPrecoEspacoConfort)
    JSON_PROPERTY(std::string, ListaPrecoEspacoEconomico)
    JSON_PROPERTY(std::string, ListaPrecoEspacoMulher)
    JSON_PROPERTY(std::string, ListaPrecoApOtimo)
    JSON_PROPERTY(std::string, ListaPrecoApBom)
    JSON_PROPERTY(std::string, ListaPrecoApMedio)
    JSON_PROPERTY(std::string, ListaPrecoApMinimo)
    JSON_PROPERTY(std::string, ListaPrecoApNenhum)
    JSON_PROPERTY(std::string, ListaTarifaPrecificada)
    JSON_PROPERTY(std::string, ListaPoltronasAndar1)
    JSON_PROPERTY(std::string, ListaPoltronasAndar2)
    JSON_PROPERTY(std::int32_t, iAndar)
    JSON_PROPERTY(std::string, ListaIdPrecificacao)

private:
    // Where the first generation moves its second group of fields to another base, this class
    // keeps it private. A class derived from TTarifaV2 can therefore reach the 50 base fields
    // directly, but these only through the properties.
    std::string FListaTarifaPoltrona;
    std::string FListaTarifaCategoria;
    std::string FListaAcrescimoDescontoPoltronaPrecificacao;
    rtl::Currency FTarifaMax{};
    bool FeTarifaPromocional{};
    rtl::Currency FTarifaPromocional{};
    rtl::Currency FTarifaItinerario{};
    std::string FTarifaPromocionalMsgVigencia;
    rtl::Currency FPoltronaPercentagem{};
    rtl::Currency FTarifaPagar{};
    rtl::Currency FTarifaMenorPreco{};
    std::int32_t FMenorPoltrona{};
    rtl::Currency FTarifaMaiorPreco{};
    // The three flags here belong to different questions: pricing, combined sale and
    // connection-only. TTarifaV1 has a fourth next to them, FeDescontoConexao, so a copy from V1
    // has nowhere to put that value.
    bool FePrecificacao{};
    bool FeVendaCasada{};
    bool FeExclusivoConexao{};
    rtl::Currency FDescontoPercentagem{};
    rtl::Currency FDescontoBeneficio{};
    rtl::Currency FDescontoValor{};
    bool FeAcaoPromocional{};
    bool FePasseDeficienteParcial{};
    bool FeIdosoParcial{};
    bool FeIdosoConexaoEstadual{};
    bool FeMelhorIdade{};
    bool FeJovemParcial{};
    bool FeEstudanteParcial{};
    bool FePasseDeficiente{};
    bool FeMostrarMsgErro{};
    bool FeConexao{};
    bool FeCalcularBeneficios{};
    std::int32_t FAcaoPromocional_Id{};
    // This and FDescontoAutorizado are the two pointers outside the base. Each can be empty on its
    // own, so test them separately.
    std::shared_ptr<TTarifaCalculadaV1> FTarifaCalculada;
    std::shared_ptr<TTarifaDescontoAutorizado> FDescontoAutorizado;
    bool FeMemoriaDeCalculo{};
    rtl::Currency FTarifaPraticada{};
    std::string FMemoriaDeCalculo;
    std::int32_t FPrecificacao_Id{};
    // The ten space and level lists are texts, as in the first generation, and can be copied
    // across unchanged because names and types agree.
    std::string FListaPrecoEspacoNenhum;
    std::string FListaPrecoEspacoPanoramico;
    std::string FListaPrecoEspacoConfort;
    std::string FListaPrecoEspacoEconomico;
    std::string FListaPrecoEspacoMulher;
    std::string FListaPrecoApOtimo;
    std::string FListaPrecoApBom;
    std::string FListaPrecoApMedio;
    std::string FListaPrecoApMinimo;
    std::string FListaPrecoApNenhum;
    std::string FListaTarifaPrecificada;
    // The deck fields and FListaIdPrecificacao are private fields in V1 as well. V1 has one more
    // in that group, FListaPoltrona, which has no counterpart here.
    std::string FListaPoltronasAndar1;
    std::string FListaPoltronasAndar2;
    std::int32_t FiAndar{};
    std::string FListaIdPrecificacao;

    // The last list holds exactly 52 names, the maximum, so not even one more private field can be
    // described here. A further field would have to go into TTarifaV2_1, which has 50 names and
    // room for two, or into an additional base. Together the two lists make 50 + 52 = 102 fields,
    // matching the properties above.
    JSON_TRANSFER_CLASS(TTarifaV2, "uTipo", (transfer_fields::TTarifaV2_1),
        (),
        (),
        (FListaTarifaPoltrona, FListaTarifaCategoria, FListaAcrescimoDescontoPoltronaPrecificacao, FTarifaMax,
         FeTarifaPromocional, FTarifaPromocional, FTarifaItinerario, FTarifaPromocionalMsgVigencia,
         FPoltronaPercentagem, FTarifaPagar, FTarifaMenorPreco, FMenorPoltrona, FTarifaMaiorPreco,
         FePrecificacao, FeVendaCasada, FeExclusivoConexao, FDescontoPercentagem, FDescontoBeneficio,
         FDescontoValor, FeAcaoPromocional, FePasseDeficienteParcial, FeIdosoParcial, FeIdosoConexaoEstadual,
         FeMelhorIdade, FeJovemParcial, FeEstudanteParcial, FePasseDeficiente, FeMostrarMsgErro, FeConexao,
         FeCalcularBeneficios, FAcaoPromocional_Id, FTarifaCalculada, FDescontoAutorizado, FeMemoriaDeCalculo,
         FTarifaPraticada, FMemoriaDeCalculo, FPrecificacao_Id, FListaPrecoEspacoNenhum,
         FListaPrecoEspacoPanoramico, FListaPrecoEspacoConfort, FListaPrecoEspacoEconomico,
         FListaPrecoEspacoMulher, FListaPrecoApOtimo, FListaPrecoApBom, FListaPrecoApMedio, FListaPrecoApMinimo,
         FListaPrecoApNenhum, FListaTarifaPrecificada, FListaPoltronasAndar1, FListaPoltronasAndar2, FiAndar,
         FListaIdPrecificacao))
};
