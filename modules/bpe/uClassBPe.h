/*
 * Defines the tree that carries one BPe across a remote call, from the root TZuClassBPe down to
 * addresses, passenger, tax values and card data. In each class a property macro pairs a public
 * name with a private field, and JSON_TRANSFER_CLASS at the end lists the fields to marshal. The
 * two names often differ, and the field name is the one that travels. The classes hold data
 * without checking it or keeping related values in step, so the code that fills them does both.
 * Nested objects sit behind shared pointers: copying such a pointer gives two owners of one
 * object.
 */
#pragma once
// The transfer classes of the BPe module: a plain mirror of the BPe object model that crosses the
// remote-call boundary (the emission method takes one as its var parameter). The middleware marshals
// them by their fields, so the field names, their order and their types below are the wire form; lists
// travel as generic object lists. Each holder creates its nested objects and lists.
#include "platform/json/Transfer.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>

// The enumerators number from 0 (ctpICMS) to 6 (ctpICMSUFFim). Inserting one in the middle
// renumbers those after it, which matters wherever the value is stored or sent as a number.
enum TClassTipoICMS_BPe { ctpICMS, ctpICMS00, ctpICMS20, ctpICMS45, ctpICMS90, ctpICMSOutraUF, ctpICMSUFFim };
// Gives Boost.Describe the enumerator names for reflection. An enumerator added above but not here
// compiles, yet reflection does not find it.
BOOST_DESCRIBE_ENUM(TClassTipoICMS_BPe, ctpICMS, ctpICMS00, ctpICMS20, ctpICMS45, ctpICMS90, ctpICMSOutraUF, ctpICMSUFFim)

class TZuClassBPe_Identificacao;
class TZuClassBPe_Endereco;
class TZuCLassBPe_Emitente;
class TZuClassBPe_CompradorEndereco;
class TZuClassBPe_Comprador;
class TZuClassBPe_Passageiro;
class TZuClassBPe_Agencia;
class TZuClassBPe_Viagem;
class TZuClassBPe_ValorComponente;
class TZuClassBPe_Valor;
class TZuClassBPe_Passagem;
class TZuClassBPe_TipoICMS;
class TZuClassBPe_ICMS;
class TZuClassBPe_PagamentoCartao;
class TZuClassBPe_Pagamento;
class TZuClassBPe_Trecho;
class TZuClassBPe_Cancelado;
class TZuClassBPe_NaoEmbarcou;
class TZuClassBPe_TrocarPoltrona;
class TZuClassBPe_InformacoesAdicionais;
class TZuClassBPe_Resposta;
class TZuClassBPe;

// Identification of the ticket: model, series, number, access key, environment, trip ends and the
// contingency data. It is a flat record without nested objects, so it needs no constructor of its
// own.
class TZuClassBPe_Identificacao {
public:
    // The macro takes the type, the public name and the field behind it. The type has to match the
    // field's declaration below, so a change of type is made in both places, and it changes the
    // wire form too.
    JSON_PROPERTY_FIELD(rtl::TDateTime, DataHoraEmissao, Fdata_hora_emissao)
    JSON_PROPERTY_FIELD(std::int32_t, PresencaComprador, Fpresenca_comprador)
    JSON_PROPERTY_FIELD(std::int32_t, TipoEmissao, Ftipo_emissao)
    JSON_PROPERTY_FIELD(std::string, ChaveAcesso, Fchave_acesso)
    JSON_PROPERTY_FIELD(rtl::TDateTime, DataHoraEntradaContingencia, Fdata_hora_entrada_contigencia)
    JSON_PROPERTY_FIELD(std::int32_t, TipoAmbiente, Ftipo_ambiente)
    JSON_PROPERTY_FIELD(std::int32_t, ModalidadeTransporte, Fmodalidade_transporte)
    JSON_PROPERTY_FIELD(std::int32_t, CodigoVerificador, Fcodigo_verificador)
    JSON_PROPERTY_FIELD(std::int32_t, CodigoUF, Fcodigo_uf)
    JSON_PROPERTY_FIELD(std::string, JustificativaContingencia, Fjustificativa_contigencia)
    JSON_PROPERTY_FIELD(std::string, UFFimViagem, Fuf_fim_viagem)
    JSON_PROPERTY_FIELD(std::string, CodigoFimViagem, Fcodigo_fim_viagem)
    JSON_PROPERTY_FIELD(std::string, UFInicioViagem, Fuf_inicio_viagem)
    JSON_PROPERTY_FIELD(std::string, Serie, Fserie)
    JSON_PROPERTY_FIELD(std::string, Modelo, Fmodelo)
    JSON_PROPERTY_FIELD(std::string, CodigoInicioViagem, Fcodigo_inicio_viagem)
    JSON_PROPERTY_FIELD(std::int32_t, Numero, Fnumero)
    JSON_PROPERTY_FIELD(std::string, VersaoAplicativo, Fversao_aplicativo)
    JSON_PROPERTY_FIELD(std::int32_t, TipoBPe, Ftipo_bpe)
    JSON_PROPERTY_FIELD(std::int32_t, ViaImpressao, Fviaimpressao)
    JSON_PROPERTY_FIELD(std::string, URLConsulta, FURLConsulta)

private:
    // The braces on dates, numbers and flags give a new object defined values; a plain local
    // object would otherwise hold indeterminate numbers. A zero therefore cannot be told from a
    // value nobody set.
    rtl::TDateTime Fdata_hora_emissao{};
    std::int32_t Fpresenca_comprador{};
    std::int32_t Ftipo_emissao{};
    // Text, because an access key has 44 digits and no built-in integer type holds that many.
    // Cancelado, NaoEmbarcou, TrocarPoltrona and Resposta have a key field of their own, and
    // setting one leaves the others as they were.
    std::string Fchave_acesso;
    // The field says "contigencia" while the property says Contingencia. The field spelling is the
    // wire name, so it must stay as it is; the same holds for Fjustificativa_contigencia.
    rtl::TDateTime Fdata_hora_entrada_contigencia{};
    // In the object model of TZuBPE, 1 selects production and any other value reads as
    // tpHomologacao. A fresh 0 therefore counts as homologation there. This is a separate value
    // from Ftipo_emissao above.
    std::int32_t Ftipo_ambiente{};
    std::int32_t Fmodalidade_transporte{};
    std::int32_t Fcodigo_verificador{};
    std::int32_t Fcodigo_uf{};
    std::string Fjustificativa_contigencia;
    std::string Fuf_fim_viagem;
    std::string Fcodigo_fim_viagem;
    std::string Fuf_inicio_viagem;
    // Series is text here but a 64-bit integer in TZuClassBPe_Resposta. Comparing the two needs a
    // conversion: "001" becomes 1, and turning it back gives "1" unless it is padded.
    std::string Fserie;
    std::string Fmodelo;
    std::string Fcodigo_inicio_viagem;
    // A 32-bit number, so it ends at 2147483647, while Resposta.Numero has 64 bits. Check the
    // range before copying a reply's number into this field.
    std::int32_t Fnumero{};
    std::string Fversao_aplicativo;
    std::int32_t Ftipo_bpe{};
    std::int32_t Fviaimpressao{};
    std::string FURLConsulta;

    // Names the class, its unit and the fields to marshal, in the order of the declarations above.
    // A new field needs its declaration, its property and its place in this list; one missing from
    // the list is not among the marshalled fields.
    JSON_TRANSFER_CLASS(TZuClassBPe_Identificacao, "uClassBPe", (), (), (), (Fdata_hora_emissao, Fpresenca_comprador, Ftipo_emissao, Fchave_acesso, Fdata_hora_entrada_contigencia, Ftipo_ambiente, Fmodalidade_transporte, Fcodigo_verificador, Fcodigo_uf, Fjustificativa_contigencia, Fuf_fim_viagem, Fcodigo_fim_viagem, Fuf_inicio_viagem, Fserie, Fmodelo, Fcodigo_inicio_viagem, Fnumero, Fversao_aplicativo, Ftipo_bpe, Fviaimpressao, FURLConsulta))
};

// Postal address used by both the issuer and the agency. Each of them creates its own instance, so
// editing one address does not touch the other.
class TZuClassBPe_Endereco {
public:
    JSON_PROPERTY_FIELD(std::string, Logradouro, Flogradouro)
    JSON_PROPERTY_FIELD(std::string, Email, Femail)
    JSON_PROPERTY_FIELD(std::string, Bairro, Fbairro)
    JSON_PROPERTY_FIELD(std::string, UF, Fuf)
    JSON_PROPERTY_FIELD(std::string, CEP, Fcep)
    JSON_PROPERTY_FIELD(std::int32_t, Numero, Fnumero)
    JSON_PROPERTY_FIELD(std::string, CodigoMunicipio, Fcodigo_municipio)
    JSON_PROPERTY_FIELD(std::string, Complemento, Fcomplemento)
    JSON_PROPERTY_FIELD(std::string, Telefone, Ftelefone)
    JSON_PROPERTY_FIELD(std::string, NomeMunicipio, Fnome_municipio)

private:
    std::string Flogradouro;
    std::string Femail;
    std::string Fbairro;
    std::string Fuf;
    // The postal code is text so that leading zeros survive: "01310100" stored as a number would
    // become 1310100.
    std::string Fcep;
    // The street number is an integer, so "12A" or "S/N" does not fit. Such text has to go into
    // another field, for instance the complement, and 0 is also what a new address holds.
    std::int32_t Fnumero{};
    std::string Fcodigo_municipio;
    std::string Fcomplemento;
    std::string Ftelefone;
    std::string Fnome_municipio;

    JSON_TRANSFER_CLASS(TZuClassBPe_Endereco, "uClassBPe", (), (), (), (Flogradouro, Femail, Fbairro, Fuf, Fcep, Fnumero, Fcodigo_municipio, Fcomplemento, Ftelefone, Fnome_municipio))
};

// The issuing company with its registrations, tax regime and address. The capital L in the class
// name appears again in the source file and in the pointer types of TZuClassBPe, so all of these
// must be spelled alike.
class TZuCLassBPe_Emitente {
public:
    // Creates the address, so Endereco can be filled straight after construction.
    TZuCLassBPe_Emitente();
    JSON_PROPERTY_FIELD(std::int32_t, CNAE, Fcnae)
    JSON_PROPERTY_FIELD(std::string, InscricaoMunicipal, Finscricao_municipal)
    JSON_PROPERTY_FIELD(std::string, CNPJ, FCNPJ)
    JSON_PROPERTY_FIELD(std::string, RazaoSocial, Fnome_ou_razao_social)
    JSON_PROPERTY_FIELD(std::string, InscricaoEstadual, Finscricao_estadual)
    JSON_PROPERTY_FIELD(std::string, TAR, Ftermo_de_autorizacao_de_servico_regular)
    JSON_PROPERTY_FIELD(std::string, NomeFantasia, Fnome_fantasia)
    JSON_PROPERTY_FIELD(std::int32_t, CRT, Fcodigo_regime_tributario)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Endereco>, Endereco, Fendereco)

private:
    // Being an integer, the code loses leading zeros: 0111301 is held as 111301. Text output has
    // to pad it back to seven digits.
    std::int32_t Fcnae{};
    std::string Finscricao_municipal;
    std::string FCNPJ;
    std::string Fnome_ou_razao_social;
    std::string Finscricao_estadual;
    // Reached through the property TAR. In the same way CRT stands for Fcodigo_regime_tributario
    // and RazaoSocial for Fnome_ou_razao_social, so search for the field name when following a
    // value on the wire.
    std::string Ftermo_de_autorizacao_de_servico_regular;
    std::string Fnome_fantasia;
    std::int32_t Fcodigo_regime_tributario{};
    std::shared_ptr<TZuClassBPe_Endereco> Fendereco;

    JSON_TRANSFER_CLASS(TZuCLassBPe_Emitente, "uClassBPe", (), (), (), (Fcnae, Finscricao_municipal, FCNPJ, Fnome_ou_razao_social, Finscricao_estadual, Ftermo_de_autorizacao_de_servico_regular, Fnome_fantasia, Fcodigo_regime_tributario, Fendereco))
};

// The buyer's address: the ten fields of TZuClassBPe_Endereco, in the same order, followed by the
// country code and name. The two classes are not related by inheritance, so a change to the common
// fields has to be made in both, and an object of one cannot be passed as the other.
class TZuClassBPe_CompradorEndereco {
public:
    JSON_PROPERTY_FIELD(std::string, Logradouro, Flogradouro)
    JSON_PROPERTY_FIELD(std::string, Email, Femail)
    JSON_PROPERTY_FIELD(std::string, Bairro, Fbairro)
    JSON_PROPERTY_FIELD(std::string, UF, Fuf)
    JSON_PROPERTY_FIELD(std::string, CEP, Fcep)
    JSON_PROPERTY_FIELD(std::int32_t, Numero, Fnumero)
    JSON_PROPERTY_FIELD(std::string, CodigoMunicipio, Fcodigo_municipio)
    JSON_PROPERTY_FIELD(std::string, Complemento, Fcomplemento)
    JSON_PROPERTY_FIELD(std::string, Telefone, Ftelefone)
    JSON_PROPERTY_FIELD(std::string, NomeMunicipio, Fnome_municipio)
    JSON_PROPERTY_FIELD(std::int32_t, CodigoPais, FCodigoPais)
    JSON_PROPERTY_FIELD(std::string, NomePais, FNomePais)

private:
    std::string Flogradouro;
    std::string Femail;
    std::string Fbairro;
    std::string Fuf;
    std::string Fcep;
    std::int32_t Fnumero{};
    std::string Fcodigo_municipio;
    std::string Fcomplemento;
    std::string Ftelefone;
    std::string Fnome_municipio;
    // The country fields come last, after the common ones. A new buyer address has code 0 and an
    // empty name; no default country is filled in.
    std::int32_t FCodigoPais{};
    std::string FNomePais;

    JSON_TRANSFER_CLASS(TZuClassBPe_CompradorEndereco, "uClassBPe", (), (), (), (Flogradouro, Femail, Fbairro, Fuf, Fcep, Fnumero, Fcodigo_municipio, Fcomplemento, Ftelefone, Fnome_municipio, FCodigoPais, FNomePais))
};

// The buyer, with separate fields for a company number, a personal number and a foreign identity.
// The class accepts any combination of them, even none or all three, so choosing one is left to
// the code that fills it.
class TZuClassBPe_Comprador {
public:
    TZuClassBPe_Comprador();
    JSON_PROPERTY_FIELD(std::string, CNPJ, FCNPJ)
    JSON_PROPERTY_FIELD(std::string, CPF, FCPF)
    JSON_PROPERTY_FIELD(std::string, IdEstrangeiro, FIdEstrangeiro)
    JSON_PROPERTY_FIELD(std::string, Nome, FNome)
    JSON_PROPERTY_FIELD(std::string, IE, FIE)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_CompradorEndereco>, Endereco, FEndereco)

private:
    // Tax numbers are kept as text because they can begin with zeros; an integer would turn
    // "00012345000100" into 12345000100.
    std::string FCNPJ;
    std::string FCPF;
    std::string FIdEstrangeiro;
    std::string FNome;
    std::string FIE;
    std::shared_ptr<TZuClassBPe_CompradorEndereco> FEndereco;

    JSON_TRANSFER_CLASS(TZuClassBPe_Comprador, "uClassBPe", (), (), (), (FCNPJ, FCPF, FIdEstrangeiro, FNome, FIE, FEndereco))
};

// The traveller, who may be someone other than the buyer. Name, CPF and e-mail exist in both
// branches of the tree and are not copied from one to the other.
class TZuClassBPe_Passageiro {
public:
    JSON_PROPERTY_FIELD(std::string, Email, FEmail)
    JSON_PROPERTY_FIELD(std::string, CPF, FCPF)
    JSON_PROPERTY_FIELD(std::string, NumeroDocumento, Fnumero_documento)
    JSON_PROPERTY_FIELD(rtl::TDateTime, DataNascimento, Fdata_nascimento)
    JSON_PROPERTY_FIELD(std::string, Nome, FNome)
    JSON_PROPERTY_FIELD(std::string, Telefone, FTelefone)
    JSON_PROPERTY_FIELD(std::int32_t, TipoDocumento, Ftipo_documento)

private:
    std::string FEmail;
    std::string FCPF;
    std::string Fnumero_documento;
    // A new passenger holds the zero date. Code that prints or sends a birth date should test for
    // it first, because the type has no separate mark for an unknown date.
    rtl::TDateTime Fdata_nascimento{};
    std::string FNome;
    std::string FTelefone;
    // Tells what kind of document Fnumero_documento holds, so the two are set together. The CPF
    // has its own field and does not depend on this one.
    std::int32_t Ftipo_documento{};

    JSON_TRANSFER_CLASS(TZuClassBPe_Passageiro, "uClassBPe", (), (), (), (FEmail, FCPF, Fnumero_documento, Fdata_nascimento, FNome, FTelefone, Ftipo_documento))
};

// The selling agency: a shorter record than the issuer, with the same address class.
class TZuClassBPe_Agencia {
public:
    TZuClassBPe_Agencia();
    JSON_PROPERTY_FIELD(std::string, CNPJ, FCNPJ)
    JSON_PROPERTY_FIELD(std::string, RazaoSocial, Fnome_ou_razao_social)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Endereco>, Endereco, Fendereco)
    JSON_PROPERTY_FIELD(bool, OK, FOK)

private:
    std::string FCNPJ;
    std::string Fnome_ou_razao_social;
    std::shared_ptr<TZuClassBPe_Endereco> Fendereco;
    // Starts false and is marshalled like the other fields, so the receiving side sees whatever
    // the sender left here.
    bool FOK{};

    JSON_TRANSFER_CLASS(TZuClassBPe_Agencia, "uClassBPe", (), (), (), (FCNPJ, Fnome_ou_razao_social, Fendereco, FOK))
};

// The journey: line, service, seat, platform and times. Several properties speak of "linha" where
// the fields say "percurso": CodigoLinha is Fcodigo_percurso and DescricaoLinha is
// Fdescricao_percurso.
class TZuClassBPe_Viagem {
public:
    JSON_PROPERTY_FIELD(std::string, Plataforma, Fplataforma)
    JSON_PROPERTY_FIELD(std::string, Poltrona, fpoltrona)
    JSON_PROPERTY_FIELD(rtl::TDateTime, DataHoraConexao, Fdata_hora_conexao)
    JSON_PROPERTY_FIELD(std::string, PrefixoLinha, Fprefixo_linha)
    JSON_PROPERTY_FIELD(std::int32_t, Acomodacao, Facomodacao)
    JSON_PROPERTY_FIELD(std::string, DescricaoLinha, Fdescricao_percurso)
    JSON_PROPERTY_FIELD(std::int32_t, TipoServicoCategoria, Ftipo_servico)
    JSON_PROPERTY_FIELD(std::string, CodigoLinha, Fcodigo_percurso)
    JSON_PROPERTY_FIELD(std::string, TipoViagem, Ftipo)
    JSON_PROPERTY_FIELD(std::int32_t, TipoTrecho, Ftipo_trecho)
    JSON_PROPERTY_FIELD(std::string, TipoServicoDescricao, FTipoServicoDescricao)
    JSON_PROPERTY_FIELD(rtl::TDateTime, DataHoraViagem, FDataHoraViagem)
    JSON_PROPERTY_FIELD(std::int32_t, SujeitoAtraso, FSujeitoAtraso)
    JSON_PROPERTY_FIELD(std::string, Sentido, FSentido)
    JSON_PROPERTY_FIELD(std::string, DescricaoLinhaPassagem, Fdescricao_percurso_passagem)
    JSON_PROPERTY_FIELD(std::string, CodigoLinhaPassagem, Fcodigo_percurso_passagem)

private:
    std::string Fplataforma;
    // The lower-case f is part of the wire name and must not be aligned with its neighbours. The
    // seat is text here and in TZuClassBPe_Trecho, but an integer in TZuClassBPe_TrocarPoltrona.
    std::string fpoltrona;
    // Stays at the zero date for a journey where no connection time was set, so test for that
    // before showing it.
    rtl::TDateTime Fdata_hora_conexao{};
    std::string Fprefixo_linha;
    std::int32_t Facomodacao{};
    std::string Fdescricao_percurso;
    std::int32_t Ftipo_servico{};
    std::string Fcodigo_percurso;
    // The property for this field is TipoViagem. Ftipo_servico and Ftipo_trecho are separate
    // integer codes, exposed as TipoServicoCategoria and TipoTrecho.
    std::string Ftipo;
    std::int32_t Ftipo_trecho{};
    std::string FTipoServicoDescricao;
    rtl::TDateTime FDataHoraViagem{};
    std::int32_t FSujeitoAtraso{};
    std::string FSentido;
    // Description and code of the line for the ticket, held beside Fdescricao_percurso and
    // Fcodigo_percurso. The pairs can differ, and setting one pair does not fill the other.
    std::string Fdescricao_percurso_passagem;
    std::string Fcodigo_percurso_passagem;

    JSON_TRANSFER_CLASS(TZuClassBPe_Viagem, "uClassBPe", (), (), (), (Fplataforma, fpoltrona, Fdata_hora_conexao, Fprefixo_linha, Facomodacao, Fdescricao_percurso, Ftipo_servico, Fcodigo_percurso, Ftipo, Ftipo_trecho, FTipoServicoDescricao, FDataHoraViagem, FSujeitoAtraso, FSentido, Fdescricao_percurso_passagem, Fcodigo_percurso_passagem))
};

// One part of the fare: an amount, its type code as text and a description. The entries live in
// TZuClassBPe_Valor.Componentes.
class TZuClassBPe_ValorComponente {
public:
    JSON_PROPERTY_FIELD(double, Valor, FValor)
    JSON_PROPERTY_FIELD(std::string, Tipo, FTipo)
    JSON_PROPERTY_FIELD(std::string, Descricao, FDescricao)

private:
    double FValor{};
    std::string FTipo;
    std::string FDescricao;

    JSON_TRANSFER_CLASS(TZuClassBPe_ValorComponente, "uClassBPe", (), (), (), (FValor, FTipo, FDescricao))
};

// The amounts of the sale. Totals are stored, not calculated: with Total 80 and Pago 100, Troco
// stays 0 until the caller writes 20, and adding a component does not raise Total.
class TZuClassBPe_Valor {
public:
    TZuClassBPe_Valor();
    JSON_PROPERTY_FIELD(double, Desconto, FDesconto)
    JSON_PROPERTY_FIELD(double, Troco, FTroco)
    JSON_PROPERTY_FIELD(std::shared_ptr<json::TObjectList<TZuClassBPe_ValorComponente>>, Componentes, FComponentes)
    JSON_PROPERTY_FIELD(std::string, DescricaoDesconto, FDescricaoDesconto)
    JSON_PROPERTY_FIELD(double, Total, FTotal)
    JSON_PROPERTY_FIELD(double, Pago, FPago)
    JSON_PROPERTY_FIELD(std::int32_t, TipoDesconto, FTipoDesconto)
    JSON_PROPERTY_FIELD(std::string, Msg, FMsg)
    JSON_PROPERTY_FIELD(std::string, TipoMsg, FTipoMsg)
    JSON_PROPERTY_FIELD(rtl::Currency, TarifaOriginal, FTarifaOriginal)
    JSON_PROPERTY_FIELD(std::string, CodigoDesconto, FCodigoDesconto)
    JSON_PROPERTY_FIELD(rtl::Currency, Intermediacao, FIntermediacao)

private:
    // Amounts in double are binary fractions, so sums can miss by a tiny part: 0.1 + 0.2 is not
    // equal to 0.3. Round to cents before comparing Total with a sum of components or payments.
    double FDesconto{};
    double FTroco{};
    // The constructor supplies the list, so components can be added at once. It is held by a
    // shared pointer; handing that pointer to another object shares the list instead of copying
    // its entries.
    std::shared_ptr<json::TObjectList<TZuClassBPe_ValorComponente>> FComponentes;
    std::string FDescricaoDesconto;
    double FTotal{};
    double FPago{};
    std::int32_t FTipoDesconto{};
    std::string FMsg;
    std::string FTipoMsg;
    // This amount and FIntermediacao are rtl::Currency, while the other amounts of the class are
    // double. The type belongs to the wire form, so convert at the point of use rather than
    // changing the declaration.
    rtl::Currency FTarifaOriginal{};
    std::string FCodigoDesconto;
    rtl::Currency FIntermediacao{};

    JSON_TRANSFER_CLASS(TZuClassBPe_Valor, "uClassBPe", (), (), (), (FDesconto, FTroco, FComponentes, FDescricaoDesconto, FTotal, FPago, FTipoDesconto, FMsg, FTipoMsg, FTarifaOriginal, FCodigoDesconto, FIntermediacao))
};

// The ticket itself: route, boarding and sale times, numbering, passenger and printed messages.
// The root holds two of these, Passagem for the current ticket and PassagemSubstituida for the one
// it replaces, so a new field appears in both.
class TZuClassBPe_Passagem {
public:
    TZuClassBPe_Passagem();
    JSON_PROPERTY_FIELD(std::string, DestinoDescricao, FDestinoDescricao)
    JSON_PROPERTY_FIELD(std::string, DestinoCodigo, FDestinoCodigo)
    JSON_PROPERTY_FIELD(rtl::TDateTime, DataHoraEmbarque, FDataHoraEmbarque)
    JSON_PROPERTY_FIELD(std::string, OrigemDescricao, FOrigemDescricao)
    JSON_PROPERTY_FIELD(std::string, OrigemCodigo, FOrigemCodigo)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Passageiro>, Passageiro, FPassageiro)
    JSON_PROPERTY_FIELD(std::string, DestinoUF, FDestinoUF)
    JSON_PROPERTY_FIELD(std::string, OrigemUF, FOrigemUF)
    JSON_PROPERTY_FIELD(std::string, BilheteCodigo, FBilheteCodigo)
    JSON_PROPERTY_FIELD(std::string, BilheteSerie, FBilheteSerie)
    JSON_PROPERTY_FIELD(std::string, BilheteModelo, FBilheteModelo)
    JSON_PROPERTY_FIELD(std::string, BilheteNumero, FBilheteNumero)
    JSON_PROPERTY_FIELD(rtl::TDateTime, DataHoraVenda, FDataHoraVenda)
    JSON_PROPERTY_FIELD(std::string, FormaPagamento, FFormaPagamento)
    JSON_PROPERTY_FIELD(std::int32_t, SequencialEmbarque, FSequencialEmbarque)
    JSON_PROPERTY_FIELD(std::string, TipoBilhete, FTipoBilhete)
    JSON_PROPERTY_FIELD(std::string, AgenteEmissao, FAgenteEmissao)
    JSON_PROPERTY_FIELD(std::int32_t, PassagemId, FPassagemId)
    JSON_PROPERTY_FIELD(std::string, Tipo, FTipo)
    JSON_PROPERTY_FIELD(std::string, TipoBilh, FTipoBilh)
    JSON_PROPERTY_FIELD(std::string, VendaBilheteMensagem, FVendaBilheteMensagem)
    JSON_PROPERTY_FIELD(std::string, NumeroCCE, FNumeroCCE)
    JSON_PROPERTY_FIELD(std::string, NumeroDAV, FNumeroDAV)
    JSON_PROPERTY_FIELD(std::string, InformacaoSAC, FInformacaoSAC)

private:
    std::string FDestinoDescricao;
    std::string FDestinoCodigo;
    rtl::TDateTime FDataHoraEmbarque{};
    std::string FOrigemDescricao;
    std::string FOrigemCodigo;
    // Owned by this ticket alone after construction. The current and the replaced ticket start
    // with different passenger objects, and filling one leaves the other empty.
    std::shared_ptr<TZuClassBPe_Passageiro> FPassageiro;
    std::string FDestinoUF;
    std::string FOrigemUF;
    // In TZuBPE the ticket code also selects the company's key file, and there it must be digits
    // only: code 12 leads to "certificados/CERTIFICADO_12.crt".
    std::string FBilheteCodigo;
    std::string FBilheteSerie;
    std::string FBilheteModelo;
    // Text, unlike the integer Numero in TZuClassBPe_Identificacao, so "000123" keeps its zeros
    // here and becomes 123 there. Compare the two as numbers, not as strings.
    std::string FBilheteNumero;
    rtl::TDateTime FDataHoraVenda{};
    std::string FFormaPagamento;
    // TZuBPE builds the printed bar code from the boarding sequence: "0053", the sequence in 8
    // digits, then the EAN-13 check digit. Sequence 42 gives 005300000042, whose weighted sum is 5
    // + 9 + 4 + 6 = 24, so the check digit is 6. Values above 99999999 need more than the 8
    // digits.
    std::int32_t FSequencialEmbarque{};
    std::string FTipoBilhete;
    std::string FAgenteEmissao;
    std::int32_t FPassagemId{};
    // FTipo, FTipoBilh and FTipoBilhete are three separate texts with similar names. Check which
    // one a caller reads before reusing or merging them.
    std::string FTipo;
    std::string FTipoBilh;
    std::string FVendaBilheteMensagem;
    std::string FNumeroCCE;
    std::string FNumeroDAV;
    std::string FInformacaoSAC;

    JSON_TRANSFER_CLASS(TZuClassBPe_Passagem, "uClassBPe", (), (), (), (FDestinoDescricao, FDestinoCodigo, FDataHoraEmbarque, FOrigemDescricao, FOrigemCodigo, FPassageiro, FDestinoUF, FOrigemUF, FBilheteCodigo, FBilheteSerie, FBilheteModelo, FBilheteNumero, FDataHoraVenda, FFormaPagamento, FSequencialEmbarque, FTipoBilhete, FAgenteEmissao, FPassagemId, FTipo, FTipoBilh, FVendaBilheteMensagem, FNumeroCCE, FNumeroDAV, FInformacaoSAC))
};

// The figures of the ICMS tax in one flat record for all tax groups. Values that a group does not
// use simply stay 0, so a zero alone does not show whether a figure applies; Tipo and CST in
// TZuClassBPe_ICMS give that context.
class TZuClassBPe_TipoICMS {
public:
    JSON_PROPERTY_FIELD(double, ValorPartilhaUFFim, FValorPartilhaUFFim)
    JSON_PROPERTY_FIELD(std::int32_t, PercentualPartilha, FPercentualPartilha)
    JSON_PROPERTY_FIELD(double, ValorPartilhaUFInicio, FValorPartilhaUFInicio)
    JSON_PROPERTY_FIELD(std::int32_t, PercentualFundoCombatePobreza, FPercentualFundoCombatePobreza)
    JSON_PROPERTY_FIELD(double, ValorFundoCombatePobreza, FValorFundoCombatePobreza)
    JSON_PROPERTY_FIELD(double, Aliquota, FAliquota)
    JSON_PROPERTY_FIELD(std::int32_t, Credito, FCredito)
    JSON_PROPERTY_FIELD(double, ValorBaseDeCalculo, FValorBaseDeCalculo)
    JSON_PROPERTY_FIELD(double, AliquotaInterEstaduaEnvolvidas, FAliquotaInterEstaduaEnvolvidas)
    JSON_PROPERTY_FIELD(double, Valor, FValor)
    JSON_PROPERTY_FIELD(std::int32_t, PercentualReducaoBaseCalculo, FPercentuaReducaoBaseCalculo)
    JSON_PROPERTY_FIELD(double, ValorOutrosTributos, FValorOutrosTributos)
    JSON_PROPERTY_FIELD(double, PercentualOutrosTributos, FPercentualOutrosTributos)

private:
    double FValorPartilhaUFFim{};
    // The shares for the division between states, the poverty fund and the base reduction are
    // whole numbers, while FAliquota and FPercentualOutrosTributos are double. A reduction of
    // 33.33 converted to this type becomes 33.
    std::int32_t FPercentualPartilha{};
    double FValorPartilhaUFInicio{};
    std::int32_t FPercentualFundoCombatePobreza{};
    double FValorFundoCombatePobreza{};
    double FAliquota{};
    std::int32_t FCredito{};
    double FValorBaseDeCalculo{};
    double FAliquotaInterEstaduaEnvolvidas{};
    double FValor{};
    // The field name lacks an "l" that its property PercentualReducaoBaseCalculo has. The field
    // name is what is marshalled, so leave it as written.
    std::int32_t FPercentuaReducaoBaseCalculo{};
    double FValorOutrosTributos{};
    double FPercentualOutrosTributos{};

    JSON_TRANSFER_CLASS(TZuClassBPe_TipoICMS, "uClassBPe", (), (), (), (FValorPartilhaUFFim, FPercentualPartilha, FValorPartilhaUFInicio, FPercentualFundoCombatePobreza, FValorFundoCombatePobreza, FAliquota, FCredito, FValorBaseDeCalculo, FAliquotaInterEstaduaEnvolvidas, FValor, FPercentuaReducaoBaseCalculo, FValorOutrosTributos, FPercentualOutrosTributos))
};

// Joins the tax figures with the kind of ICMS and its CST code. The three are independent:
// changing Tipo neither clears the figures nor adjusts the CST, so set them together.
class TZuClassBPe_ICMS {
public:
    TZuClassBPe_ICMS();
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_TipoICMS>, ICMS, FICMS)
    JSON_PROPERTY_FIELD(TClassTipoICMS_BPe, Tipo, FTipo)
    JSON_PROPERTY_FIELD(std::string, CST, FCST)
    // Not meant to be read: raises "Função não criada.".
    std::string TipoDescricao() const;

private:
    std::shared_ptr<TZuClassBPe_TipoICMS> FICMS;
    // A new object starts as ctpICMS, the first enumerator. That is also the value seen when the
    // caller never chose a group.
    TClassTipoICMS_BPe FTipo{ctpICMS};
    // Text, so a code such as "00" keeps both digits and stays different from an empty, unset one.
    std::string FCST;

    JSON_TRANSFER_CLASS(TZuClassBPe_ICMS, "uClassBPe", (), (), (), (FICMS, FTipo, FCST))
};

// Card details of one payment: the CNPJ, brand, integration type and authorisation.
class TZuClassBPe_PagamentoCartao {
public:
    JSON_PROPERTY_FIELD(std::string, CNPJ, FCNPJ)
    JSON_PROPERTY_FIELD(double, Valor, FValor)
    JSON_PROPERTY_FIELD(std::int32_t, TipoIntegracao, FTipoIntegracao)
    JSON_PROPERTY_FIELD(std::int32_t, Bandeira, FBandeira)
    JSON_PROPERTY_FIELD(std::string, Autorizacao, FAutorizacao)

private:
    std::string FCNPJ;
    // The card amount is separate from Valor in TZuClassBPe_Pagamento. Neither is derived from the
    // other, so the filling code has to write both.
    double FValor{};
    std::int32_t FTipoIntegracao{};
    std::int32_t FBandeira{};
    std::string FAutorizacao;

    JSON_TRANSFER_CLASS(TZuClassBPe_PagamentoCartao, "uClassBPe", (), (), (), (FCNPJ, FValor, FTipoIntegracao, FBandeira, FAutorizacao))
};

// One payment of the sale. A ticket paid in two ways has two entries in the root's Pagamento list,
// for example 50 in cash and 30 by card for a total of 80.
class TZuClassBPe_Pagamento {
public:
    TZuClassBPe_Pagamento();
    JSON_PROPERTY_FIELD(double, Valor, FValor)
    JSON_PROPERTY_FIELD(std::string, Forma, FForma)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_PagamentoCartao>, Cartao, FCartao)

private:
    double FValor{};
    // The payment form is a text code. It, and not the presence of Cartao, tells whether the card
    // data matter.
    std::string FForma;
    std::shared_ptr<TZuClassBPe_PagamentoCartao> FCartao;

    JSON_TRANSFER_CLASS(TZuClassBPe_Pagamento, "uClassBPe", (), (), (), (FValor, FForma, FCartao))
};

// One leg of the journey, with its own seat and ticket numbering. In TZuBPE the matching list
// yields one print record per entry, so the order of the entries is the order of the legs.
class TZuClassBPe_Trecho {
public:
    JSON_PROPERTY_FIELD(std::string, Poltrona, FPoltrona)
    JSON_PROPERTY_FIELD(std::string, Origen, FOrigen)
    JSON_PROPERTY_FIELD(std::string, Destino, FDestino)
    JSON_PROPERTY_FIELD(std::string, CodigoEmpresa, FCodigoEmpresa)
    JSON_PROPERTY_FIELD(std::string, Modelo, FModelo)
    JSON_PROPERTY_FIELD(std::string, Serie, FSerie)
    JSON_PROPERTY_FIELD(std::string, NumeroBilhete, FNumeroBilhete)

private:
    std::string FPoltrona;
    // Spelled "Origen" in both the field and the property, unlike FOrigemCodigo and its neighbours
    // in TZuClassBPe_Passagem. The spelling is part of the wire form.
    std::string FOrigen;
    std::string FDestino;
    std::string FCodigoEmpresa;
    std::string FModelo;
    std::string FSerie;
    std::string FNumeroBilhete;

    JSON_TRANSFER_CLASS(TZuClassBPe_Trecho, "uClassBPe", (), (), (), (FPoltrona, FOrigen, FDestino, FCodigoEmpresa, FModelo, FSerie, FNumeroBilhete))
};

// Data of a cancellation: the key of the ticket, the reason and the protocol. The root always
// creates one, so a non-null Cancelado does not mean that the ticket was cancelled; look at the
// contents.
class TZuClassBPe_Cancelado {
public:
    JSON_PROPERTY_FIELD(std::string, ChaveAcesso, FChaveAcesso)
    JSON_PROPERTY_FIELD(std::string, Justificativa, FJustificativa)
    JSON_PROPERTY_FIELD(std::string, Protocolo, FProtocolo)

private:
    std::string FChaveAcesso;
    std::string FJustificativa;
    std::string FProtocolo;

    JSON_TRANSFER_CLASS(TZuClassBPe_Cancelado, "uClassBPe", (), (), (), (FChaveAcesso, FJustificativa, FProtocolo))
};

// Data for a passenger who did not board. The fields match TZuClassBPe_Cancelado in name and
// order, but the types are distinct, so one event cannot be assigned to the other by mistake.
class TZuClassBPe_NaoEmbarcou {
public:
    JSON_PROPERTY_FIELD(std::string, ChaveAcesso, FChaveAcesso)
    JSON_PROPERTY_FIELD(std::string, Justificativa, FJustificativa)
    JSON_PROPERTY_FIELD(std::string, Protocolo, FProtocolo)

private:
    std::string FChaveAcesso;
    std::string FJustificativa;
    std::string FProtocolo;

    JSON_TRANSFER_CLASS(TZuClassBPe_NaoEmbarcou, "uClassBPe", (), (), (), (FChaveAcesso, FJustificativa, FProtocolo))
};

// Data of a seat change. Unlike the two events above, the protocol comes first and the new seat
// second; keep this order in the field list.
class TZuClassBPe_TrocarPoltrona {
public:
    JSON_PROPERTY_FIELD(std::string, Protocolo, FProtocolo)
    JSON_PROPERTY_FIELD(std::int32_t, Poltrona, FPoltrona)
    JSON_PROPERTY_FIELD(std::string, ChaveAcesso, FChaveAcesso)
    JSON_PROPERTY_FIELD(std::string, Justificativa, FJustificativa)

private:
    std::string FProtocolo;
    // An integer, whereas the journey holds the seat as text. "07" becomes 7, and a seat label
    // with letters cannot be carried; 0 is the value of an unfilled change.
    std::int32_t FPoltrona{};
    std::string FChaveAcesso;
    std::string FJustificativa;

    JSON_TRANSFER_CLASS(TZuClassBPe_TrocarPoltrona, "uClassBPe", (), (), (), (FProtocolo, FPoltrona, FChaveAcesso, FJustificativa))
};

// Two free texts of the ticket, one for the tax authority and one for the taxpayer. Both start
// empty.
class TZuClassBPe_InformacoesAdicionais {
public:
    JSON_PROPERTY_FIELD(std::string, Fisco, FFisco)
    JSON_PROPERTY_FIELD(std::string, Contribuinte, FContribuinte)

private:
    std::string FFisco;
    std::string FContribuinte;

    JSON_TRANSFER_CLASS(TZuClassBPe_InformacoesAdicionais, "uClassBPe", (), (), (), (FFisco, FContribuinte))
};

// The reply to an exchange, carried back in the same tree as the request. A new one has status 0,
// empty texts and both flags false, which is how an unanswered request looks, since the root
// creates the object in advance.
class TZuClassBPe_Resposta {
public:
    JSON_PROPERTY_FIELD(std::string, Versao, FVersao)
    JSON_PROPERTY_FIELD(std::string, Motivo, FMotivo)
    JSON_PROPERTY_FIELD(std::string, Protocolo, FProtocolo)
    JSON_PROPERTY_FIELD(std::string, ChaveAcesso, FChaveAcesso)
    JSON_PROPERTY_FIELD(std::int32_t, TipoAmbiente, FTipoAmbiente)
    JSON_PROPERTY_FIELD(std::int32_t, CodigoUF, FCodigoUF)
    JSON_PROPERTY_FIELD(std::int32_t, CodigoStatus, FCodigoStatus)
    JSON_PROPERTY_FIELD(rtl::TDateTime, DataHoraRecebimento, FDataHoraRecebimento)
    JSON_PROPERTY_FIELD(std::string, Observacao, FObservacao)
    JSON_PROPERTY_FIELD(rtl::TDateTime, DataHoraRetorno, FDataHoraRetorno)
    JSON_PROPERTY_FIELD(std::int64_t, Serie, FSerie)
    JSON_PROPERTY_FIELD(std::int64_t, Numero, FNumero)
    JSON_PROPERTY_FIELD(std::string, URLQRCode, FURLQRCode)
    JSON_PROPERTY_FIELD(bool, Contingencia, FContingencia)
    JSON_PROPERTY_FIELD(bool, Emitido, FEmitido)
    JSON_PROPERTY_FIELD(std::string, Status, FStatus)
    JSON_PROPERTY_FIELD(std::string, URLConsulta, FURLConsulta)
    // Not meant to be read: raises "Não incrementado...".
    std::string UF() const;

private:
    std::string FVersao;
    std::string FMotivo;
    std::string FProtocolo;
    std::string FChaveAcesso;
    // TZuBPE describes the environment as "Produção" when its reply holds 1. Compare with the
    // value in Identificacao when the two environments must agree.
    std::int32_t FTipoAmbiente{};
    std::int32_t FCodigoUF{};
    std::int32_t FCodigoStatus{};
    // The time of receipt and the time of return are separate values. Either can remain at the
    // zero date, so check the one in use.
    rtl::TDateTime FDataHoraRecebimento{};
    std::string FObservacao;
    rtl::TDateTime FDataHoraRetorno{};
    // Series and number have 64 bits here. Identificacao keeps the series as text and the number
    // in 32 bits, so moving them there needs a conversion and a range check.
    std::int64_t FSerie{};
    std::int64_t FNumero{};
    std::string FURLQRCode;
    // Contingency and issued are two independent flags; code that needs both facts has to read
    // both, since neither setter changes the other.
    bool FContingencia{};
    bool FEmitido{};
    std::string FStatus;
    std::string FURLConsulta;

    JSON_TRANSFER_CLASS(TZuClassBPe_Resposta, "uClassBPe", (), (), (), (FVersao, FMotivo, FProtocolo, FChaveAcesso, FTipoAmbiente, FCodigoUF, FCodigoStatus, FDataHoraRecebimento, FObservacao, FDataHoraRetorno, FSerie, FNumero, FURLQRCode, FContingencia, FEmitido, FStatus, FURLConsulta))
};

// The root object given to the emission method. It holds request and reply together: the caller
// fills the request branches, and the answer is read from Resposta of the same object. Reusing an
// instance for another ticket keeps old branches and list entries unless they are reset, so a new
// instance is the simpler start.
class TZuClassBPe {
public:
    TZuClassBPe();
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Identificacao>, Identificacao, FIdentificacao)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Valor>, Valor, FValor)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Passagem>, PassagemSubstituida, FPassagemSubstituida)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Viagem>, Viagem, FViagem)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_TrocarPoltrona>, TrocarPoltrona, FTrocarPoltrona)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Cancelado>, Cancelado, FCancelado)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuCLassBPe_Emitente>, Emitente, FEmitente)
    JSON_PROPERTY_FIELD(std::shared_ptr<json::TObjectList<TZuClassBPe_Pagamento>>, Pagamento, FPagamento)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Comprador>, Comprador, FComprador)
    JSON_PROPERTY_FIELD(std::shared_ptr<json::TObjectList<TZuClassBPe_Trecho>>, ListaTrecho, FLTrechoaTrecho)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_ICMS>, Impostos, FImpostos)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_NaoEmbarcou>, NaoEmbarcou, FNaoEmbarcou)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_InformacoesAdicionais>, InformacoesAdicionais, FInformacoesAdicionais)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Agencia>, Agencia, FAgencia)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Passagem>, Passagem, FPassagem)
    JSON_PROPERTY_FIELD(std::shared_ptr<TZuClassBPe_Resposta>, Resposta, FResposta)

private:
    std::shared_ptr<TZuClassBPe_Identificacao> FIdentificacao;
    std::shared_ptr<TZuClassBPe_Valor> FValor;
    // Exists even when nothing is being replaced. Test its contents, such as the ticket number,
    // rather than the pointer.
    std::shared_ptr<TZuClassBPe_Passagem> FPassagemSubstituida;
    std::shared_ptr<TZuClassBPe_Viagem> FViagem;
    std::shared_ptr<TZuClassBPe_TrocarPoltrona> FTrocarPoltrona;
    std::shared_ptr<TZuClassBPe_Cancelado> FCancelado;
    std::shared_ptr<TZuCLassBPe_Emitente> FEmitente;
    // Both lists belong to the root and hold transfer objects, so an element needs its own
    // marshalling declaration too, as TZuClassBPe_Pagamento and TZuClassBPe_Trecho have.
    std::shared_ptr<json::TObjectList<TZuClassBPe_Pagamento>> FPagamento;
    std::shared_ptr<TZuClassBPe_Comprador> FComprador;
    // The property ListaTrecho hides a quite different field name; the wire carries
    // FLTrechoaTrecho.
    std::shared_ptr<json::TObjectList<TZuClassBPe_Trecho>> FLTrechoaTrecho;
    std::shared_ptr<TZuClassBPe_ICMS> FImpostos;
    std::shared_ptr<TZuClassBPe_NaoEmbarcou> FNaoEmbarcou;
    std::shared_ptr<TZuClassBPe_InformacoesAdicionais> FInformacoesAdicionais;
    std::shared_ptr<TZuClassBPe_Agencia> FAgencia;
    std::shared_ptr<TZuClassBPe_Passagem> FPassagem;
    std::shared_ptr<TZuClassBPe_Resposta> FResposta;

    // The sixteen branches in the order of their declarations, which is also the order in which
    // the constructor creates them. A new branch needs an entry here and a make_shared in the
    // constructor, or its pointer starts null.
    JSON_TRANSFER_CLASS(TZuClassBPe, "uClassBPe", (), (), (), (FIdentificacao, FValor, FPassagemSubstituida, FViagem, FTrocarPoltrona, FCancelado, FEmitente, FPagamento, FComprador, FLTrechoaTrecho, FImpostos, FNaoEmbarcou, FInformacoesAdicionais, FAgencia, FPassagem, FResposta))
};

