#pragma once
// Copying the columns of a fetched row into the fields of a packet of fixed layout: a table of
// (packet field, column) pairs written once per packet, and the conversions every such packet
// applies to a value on its way in.
#include <span>

namespace data {
class TClientDataSet;
class TField;
} // namespace data

namespace db {
class Query;
}

// A packet field and the column that fills it (nullptr: the column of the field's name).
struct TCopiaCampo {
    const char* Campo;
    const char* Coluna = nullptr;
};

// The value of a column into a field: NULL stays NULL (fields left unfilled too); a text is cut to the
// field's width; an empty text into a field that is no text is NULL.
void GravarCampo(data::TField& campo, const data::TField& coluna);

// GravarCampo with the print packets' readings: a boolean is true exactly when the column is 1;
// numbers pass through the currency type (four decimals); a time field takes the time part.
void CopiarCampo(data::TField& campo, const data::TField& coluna);

// CopiarCampo for each pair whose column the row has; a pair without its column is skipped.
void CopiarCampos(data::TClientDataSet& destino, const db::Query& origem, std::span<const TCopiaCampo> copias);
