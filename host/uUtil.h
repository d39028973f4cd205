#pragma once
// Free routines that several modules share: a line's operating company, end points and route
// agencies, the intra-state test of two agencies, an agency name in a fixed-width field, the
// database server's clock, the structured ticket-history writer and the copier of query rows into
// a client dataset.
//
// Each look-up runs one statement on the calling session's read connection, with its arguments
// bound; the clock uses the session's write connection, the history writer the connection its
// caller gives (so the note belongs to the caller's transaction).
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

class THistoricoPassagem;
namespace db {
class Connection;
class Query;
} // namespace db
namespace data {
class TDataSet;
}

// A company: PessoaEmpresa.Codigo and Pessoa.Nome; both empty when none was found.
struct TDadosEmpresa {
    std::string Codigo;
    std::string Nome;
};

// The line's current operating company, and the one that operated it before.
TDadosEmpresa EmpresaLinha(const std::string& Linha_Codigo);
TDadosEmpresa EmpresaAnteriorLinha(const std::string& Linha_Codigo);
// "<origin name> x <destination name>" of the line; " x " for a line that does not exist.
std::string OrigemDestinoLinha(const std::string& Linha_Codigo);
// "Origem.: <origin> - Destino: <destination>" for direction 1; any other direction swaps the names.
std::string OrigemDestinoLinhaTexto(const std::string& Linha_Codigo, std::int32_t Sentido);
// The codes of the route's agencies in that direction (as LinhaKmTempo.Sentido stores it, "Ida"),
// by kilometre, each followed by "|"; "" when none.
std::string AgenciasRotaLinha(const std::string& Linha_Codigo, const std::string& Sentido);
// True when both agencies' towns lie in states of the same Sigla; false when one is missing.
bool TrechoEstadual(const std::string& Origem_Codigo, const std::string& Destino_Codigo);
// The agency's name in exactly 30 characters (cut or filled with blanks); 30 blanks when none.
std::string NomeSeccionamento(const std::string& Codigo);
// The database server's current date and time.
rtl::TDateTime DataHoraServidor();
// Writes the structured note as the ticket's next history note on `conexao`. Nothing for a
// Passagem_Id of 0; raises "Passagem não encontrada no sistema: %d" for a ticket that does not
// exist, writing nothing.
void RegistrarHistoricoPassagem(db::Connection* conexao, const THistoricoPassagem& historico);
// Appends the query's rows, from its current row to its end, to the client dataset: for each of
// the dataset's fields, the query's field of that name. The query is opened when closed, and
// neither rewound nor closed.
void PreencherClientDataSet(db::Query& query, data::TDataSet& cds);
