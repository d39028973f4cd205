/*
 * Builds in-memory client datasets from a column table and a payment list. PacotePassagem walks
 * ColunasPassagem twice: first to define the fields, then to fill one record, taking each value
 * from the caller's map or else from the table's default. PacotePagamento defines its five fields
 * itself and appends one record for each LinhaPagamento. Both create the dataset after the last
 * field definition, post what they append, move to the first record and hand ownership to the
 * caller. Each call returns a new dataset, so a test that changes one leaves the next untouched.
 */
#pragma once
// The two packets of a sale's print data that a BPe emission reads, as the print-data methods deliver
// them: one ticket row with every column the emission's filling reads, and the payment rows. A test
// starts from a complete, valid row (the agency 55210 at "5521" in state "XS", a BPe of company 00001)
// and names only the columns its case changes.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bpemapa {

using Valores = std::map<std::string, rtl::Variant>;

// The result has no time part, so a time of day can be added as a fraction of a day: Dia(2027, 3,
// 2).Value + 0.75 is 18:00 of that day.
inline rtl::TDateTime Dia(int a, int m, int d) { return rtl::EncodeDate(a, m, d); }
inline rtl::TDateTime Hora(int h, int m) { return rtl::EncodeTime(h, m, 0, 0); }

// One column of the ticket packet. The name is used three times, to define the field, to search
// the caller's values and to find the field again when it is filled, so one spelling has to fit
// all three.
struct Coluna {
    const char* nome;
    data::TFieldType tipo;
    // Written when the caller's map has no entry for the column. It has to suit tipo, because it
    // goes into a field of that type.
    rtl::Variant padrao;
};

// The table is built on the first call and later calls get a reference to the same one, so it must
// stay const. A column added here appears in each ticket packet with its default and needs no
// other change.
inline const std::vector<Coluna>& ColunasPassagem()
{
    using rtl::Currency;
    // Several date columns carry a time that differs from the hour column beside them:
    // DataRegistro has 0.9 of a day, 21:36, while HoraRegistro has 9.5/24, 09:30;
    // Embarque_ViagemData says 18:00 and Embarque_ViagemHora 08:00. The hour columns sit on
    // 1899-12-30, day zero of this date type, so only their fraction counts. Keep the two apart
    // when changing a default, or a mix-up of date and hour no longer shows.
    static const std::vector<Coluna> c = {
        // identification
        {"ConsultaPublica", data::ftString, "https://consulta.xs/bpe"},
        {"AgenciaAutorizada_CodigoIBGE", data::ftInteger, 35},
        {"Embarque_Id", data::ftInteger, 55210},
        {"VendaTrecho_Id", data::ftInteger, 0},
        {"Viagem_SeccInicioUF", data::ftString, "XS"},
        {"Viagem_SeccInicioIBGE", data::ftString, "3550308"},
        {"Viagem_SeccFimUF", data::ftString, "XT"},
        {"Viagem_SeccFimIBGE", data::ftString, "3106200"},
        // issuing agency
        {"AgenciaEmitente_RazaoSocial", data::ftString, "Agência Central Ltda"},
        {"AgenciaEmitente_CNPJ", data::ftString, "11222333000181"},
        {"AgenciaEmitente_Endereco", data::ftString, "Rua A"},
        {"AgenciaEmitente_EnderecoNumero", data::ftInteger, 100},
        {"AgenciaEmitente_EnderecoBairro", data::ftString, "Centro"},
        {"AgenciaEmitente_Localidade", data::ftString, "Cidade X"},
        {"AgenciaEmitente_UF", data::ftString, "XS"},
        {"AgenciaEmitente_CodigoIBGE", data::ftString, "3550308"},
        // issuing company
        {"EmpresaEmitente_CNPJ", data::ftString, "61584223000138"},
        {"EmpresaEmitente_IE", data::ftString, "110042490114"},
        {"EmpresaEmitente_RazaoSocial", data::ftString, "Viação Demo S.A."},
        {"EmpresaEmitente_NomeFantasia", data::ftString, "Demo"},
        {"EmpresaEmitente_IM", data::ftString, "998877"},
        {"EmpresaEmitente_Logradouro", data::ftString, "Av. B"},
        {"EmpresaEmitente_Numero", data::ftInteger, 2000},
        {"EmpresaEmitente_Bairro", data::ftString, "Industrial"},
        {"EmpresaEmitente_Municipio", data::ftString, "Cidade X"},
        {"EmpresaEmitente_CodigoIBGE", data::ftString, "3550308"},
        {"EmpresaEmitente_UF", data::ftString, "XS"},
        {"EmpresaEmitente_CEP", data::ftString, "01001000"},
        {"EmpresaEmitente_CNAE", data::ftInteger, 4922101},
        {"EmpresaEmitente_CRT", data::ftInteger, 3},
        {"EmpresaEmitente_TAR", data::ftString, "TAR-1"},
        // stored answer
        {"ChaveAcesso", data::ftString, ""},
        {"URLQRCode", data::ftString, "https://qr.xs/bpe"},
        {"Protocolo", data::ftString, ""},
        {"DataHoraRegistroBPe", data::ftDateTime, rtl::TDateTime(Dia(2027, 2, 1).Value + 10.0 / 24)},
        {"DataRegistro", data::ftDateTime, rtl::TDateTime(Dia(2027, 2, 1).Value + 0.9)},
        {"HoraRegistro", data::ftDateTime, rtl::TDateTime(Dia(1899, 12, 30).Value + 9.5 / 24)},
        // ticket
        {"Id", data::ftInteger, 55211},
        {"Empresa", data::ftString, "00001"},
        {"Tipo", data::ftString, "1"},
        {"TipoBilhete", data::ftString, "01"},
        {"AgenteEmitente_Codigo", data::ftString, "AG1"},
        {"AgenteEmitente_Nome", data::ftString, "Agente Um"},
        {"Codigo", data::ftString, "00001"},
        {"Modelo", data::ftString, "BPE       "},
        {"Serie", data::ftString, "  012"},
        {"Bilhete", data::ftString, "0000000345"},
        {"Embarque_Codigo", data::ftString, "5521"},
        {"Embarque_Nome", data::ftString, "Cidade X"},
        {"Embarque_UF", data::ftString, "XS"},
        {"Desembarque_Codigo", data::ftString, "5522"},
        {"Desembarque_Nome", data::ftString, "Cidade Y"},
        {"Desembarque_UF", data::ftString, "XT"},
        {"Embarque_ViagemData", data::ftDateTime, rtl::TDateTime(Dia(2027, 3, 2).Value + 0.75)},
        {"Embarque_ViagemHora", data::ftDateTime, rtl::TDateTime(Dia(1899, 12, 30).Value + 8.0 / 24)},
        {"VendaBilheteMensagem", data::ftString, "Boa viagem"},
        {"TipoBilheteIntransferivel", data::ftInteger, 0},
        {"Sequencial", data::ftInteger, 7},
        {"NumeroDAV", data::ftInteger, 0},
        // passenger
        {"Passageiro_CPF", data::ftString, "12345678909"},
        {"Passageiro_Nome", data::ftString, "MARIA"},
        {"Passageiro_Telefone", data::ftString, "11999990000"},
        {"Passageiro_NumeroDocto", data::ftString, "12.345.678-9"},
        {"Passageiro_OrgExpDocto", data::ftString, "RG"},
        // trip
        {"Linha_Codigo", data::ftString, "5521"},
        {"Linha_Descricao", data::ftString, "X - Y"},
        {"Linha_Prefixo", data::ftString, "12-0001-00"},
        {"Linha_Passagem_Codigo", data::ftString, "5521"},
        {"Linha_Passagem_Descricao", data::ftString, "X - Y"},
        {"Viagem_Tipo", data::ftString, "00"},
        {"BPeTipoServico_Codigo", data::ftInteger, 1},
        {"BPeTipoServico_Descricao", data::ftString, "Convencional"},
        {"Viagem_Plataforma", data::ftString, "4"},
        {"Viagem_DataSaida", data::ftDateTime, Dia(2027, 3, 2)},
        {"Viagem_HoraSaida", data::ftDateTime, rtl::TDateTime(Dia(1899, 12, 30).Value + 8.0 / 24)},
        {"Poltrona", data::ftInteger, 12},
        {"Sentido", data::ftString, "Ida"},
        {"Categoria", data::ftString, "1"},
        // money
        {"TarifaTipo", data::ftString, "Líquida"},
        {"Tarifa", data::ftCurrency, Currency(100)},
        {"TarifaReal", data::ftCurrency, Currency(100)},
        {"Seguro", data::ftCurrency, Currency()},
        {"TaxaEmbarque", data::ftCurrency, Currency()},
        {"Adicional", data::ftCurrency, Currency()},
        {"Pedagio", data::ftCurrency, Currency()},
        {"Balsa", data::ftCurrency, Currency()},
        {"DescontoValor", data::ftCurrency, Currency()},
        {"Desconto_Id", data::ftString, ""},
        {"IntermediacaoValor", data::ftCurrency, Currency()},
        {"ICMS", data::ftCurrency, Currency(12)},
        {"Outros", data::ftCurrency, Currency()},
        {"OutrosVlr", data::ftCurrency, Currency()},
        {"TipoCortesia", data::ftString, ""},
        {"IsentarGeral", data::ftBoolean, false},
        {"IsentarCobrancaImpostos", data::ftBoolean, false},
        {"Alp_Id", data::ftInteger, 0},
        {"BPeTipoCST_Codigo", data::ftString, "00"},
        {"BPeTipoCST_CodigoParcial", data::ftString, "00"},
    };
    return c;
}

// One ticket row: the defaults with the given values in place (a Null variant makes the column NULL).
inline std::unique_ptr<data::TClientDataSet> PacotePassagem(const Valores& valores = {})
{
    auto d = std::make_unique<data::TClientDataSet>();
    // String fields are declared with 200 characters, which a longer test value would exceed; the
    // other types take no size.
    for (const Coluna& c : ColunasPassagem())
        d->FieldDefs().Add(c.nome, c.tipo, c.tipo == data::ftString ? 200 : 0);
    // Creates the dataset from the definitions above and opens it, so it must follow the last Add
    // and precede Append.
    d->CreateDataSet();
    d->Append();
    // The loop asks the map for each known column, never the reverse: a key in valores takes
    // effect only if it matches a column's name exactly, case included. An entry with an empty
    // string still counts as given and replaces the default.
    for (const Coluna& c : ColunasPassagem()) {
        auto v = valores.find(c.nome);
        d->FieldByName(c.nome).SetValue(v == valores.end() ? c.padrao : v->second);
    }
    d->Post();
    // Leaves the cursor on the single record, ready to be read without further positioning.
    d->First();
    return d;
}

// One payment as a test states it, written in this order: {14, "Cartão de crédito", 2, "A1", 105}
// is form 14 with its text, brand 2, authorisation A1 and 105.00. A form can be given by text
// alone, with formaId 0.
struct LinhaPagamento {
    int formaId;
    const char* forma;
    int bandeira;
    const char* autorizacao;
    double valor;
};

// The payment packet with those rows (an empty list: the packet open without rows).
inline std::unique_ptr<data::TClientDataSet> PacotePagamento(const std::vector<LinhaPagamento>& linhas)
{
    auto d = std::make_unique<data::TClientDataSet>();
    // These names are repeated in the loop below, so a renamed field has to change in both places.
    d->FieldDefs().Add("Forma_Id", data::ftInteger);
    d->FieldDefs().Add("Forma", data::ftString, 50);
    d->FieldDefs().Add("Bandeira_Id", data::ftInteger);
    d->FieldDefs().Add("CodigoAutorizacao", data::ftString, 20);
    d->FieldDefs().Add("ValorPago", data::ftCurrency);
    d->CreateDataSet();
    // Each payment needs its own Append and Post; the records keep the order of the list, which
    // the tests rely on when they compare payments by position.
    for (const LinhaPagamento& l : linhas) {
        d->Append();
        d->FieldByName("Forma_Id").SetAsInteger(l.formaId);
        d->FieldByName("Forma").SetAsString(l.forma);
        d->FieldByName("Bandeira_Id").SetAsInteger(l.bandeira);
        d->FieldByName("CodigoAutorizacao").SetAsString(l.autorizacao);
        d->FieldByName("ValorPago").SetAsCurrency(rtl::Currency(l.valor));
        d->Post();
    }
    // After the loop the cursor stands on the last payment, so a reader that starts at the current
    // record would miss the earlier ones. With no payments there is nothing to move to and the
    // dataset stays at its end.
    d->First();
    return d;
}

} // namespace bpemapa
