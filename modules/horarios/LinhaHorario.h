#pragma once
// The row of a schedule as the schedule packets carry it (the connection legs packet and the schedule
// search packet share the field names): the writers of its list and text fields, the category text
// rule, and the schedule columns copied from a search row. Each writer addresses fields by name and
// leaves out a field the packet does not have.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace data {
class TDataSet;
}
class TClasseTarifaria;
class TSessao;
class TZuHorario;
struct TFidelidade;

namespace horarios {

// A ";"-joined list cut to at most `tamanho` characters after its last whole entry, so that no entry
// reaches a reader half written; a list that fits is returned as it is.
std::string CortarLista(const std::string& lista, int tamanho);

// Adds an entry to a ";"-list field (Concatenar: the separator only between two non-empty parts; an
// empty entry changes nothing), cut after the last whole entry at the field's size.
void AcrescentarLista(data::TDataSet& registro, const char* campo, const std::string& entrada);

// Writes a text, or appends it after " | " to what the field holds.
void DefinirTexto(data::TDataSet& registro, const char* campo, const std::string& texto, bool acrescentar);

// A category list split at commas the way a comma text is read (blanks also separate entries, double
// quotes group them).
std::vector<std::string> DividirCategorias(const std::string& lista);

// CategVisualizar of the row: with several categories the reduced-description list, else the
// category list; with one the reduced description, else the category code.
void AplicarCategoriaVisualizar(data::TDataSet& registro, bool varias);

// Money as the display texts show it: mask "#,##0.00" with the caller's separators.
std::string TextoMoeda(rtl::Currency valor, const rtl::TFormatSettings& formato);
std::string TextoMoeda(long double valor, const rtl::TFormatSettings& formato);

// The schedule columns of a search row (ids, times, line, company, vehicle type, situations, special
// seats and their quotas, operation flag); `dataViagem` is the travel date of the leg.
void PreencherCamposHorario(data::TDataSet& registro, const TZuHorario& horario, rtl::TDateTime dataViagem);

// The fare columns before any fare step: Tarifa, TarifaMax and TarifaPromocional 0, the promotional
// messages and the discount, additional, category and seat lists empty.
void LimparTarifas(data::TDataSet& registro);

// The cash-back columns of a search row; false, 0 and empty when cash-back is off.
void PreencherCashBack(data::TDataSet& registro, const TZuHorario& horario, bool habilitado);

// The loyalty columns: inactive, and when the rule was found (Id >= 1) its id, description,
// percentage and sale flags.
void PreencherFidelidade(data::TDataSet& registro, const TFidelidade& regra);

// The fare class columns; 0 and empty when none was found.
void PreencherClasseTarifaria(data::TDataSet& registro, const std::shared_ptr<TClasseTarifaria>& classe, bool achou);

// What the category pricing of one row is handed by its caller.
struct TContextoTarifa {
    std::shared_ptr<TSessao> Sessao;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    rtl::TDateTime DataViagem;  // the travel date (date part)
    std::int32_t iAndar = 0;    // the floor being priced
    rtl::Currency PercentualPix; // the agency's PIX discount percentage, read once per row
    rtl::TFormatSettings Formato;
    bool eDescontoConexao = false; // handed to the fare engine as it is
};

// The working values of the category just priced.
struct TValoresCategoria {
    rtl::Currency TarifaCategoria;
    rtl::Currency TarifaPagar;
    rtl::Currency TarifaPrecificada;
    rtl::Currency Adicionais;
    rtl::Currency DescontoFidelidade;
};

// value x percentage / 100 to four decimals, a tie to the even last digit.
rtl::Currency ValorPercentualExato(rtl::Currency valor, rtl::Currency percentual);
// value x percentage / 100 to cents, a tie to the even cent.
rtl::Currency PercentualEmCentavos(rtl::Currency valor, rtl::Currency percentual);

} // namespace horarios
