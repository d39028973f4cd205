#pragma once
// Reference reads kept for one call. While a TEscopoLeiturasReferencia lives on a thread, a query
// marked as a reference read (QueryBase::SetLeituraDeReferencia) that is opened with the same text
// and the same bound values on the same connection as before is answered with the rows of its first
// opening, without a round trip. Outside a scope the mark does nothing.
//
// For rows that stay the same for the whole of a call and that the call does not write: a stop's id,
// a vehicle type, a parameter, a leg's fare. Never for a read that decides a write, locks rows, reads
// a hand-over table or depends on the time of day.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {

class Query;
class TParam;

class TEscopoLeiturasReferencia {
public:
    // A scope opened inside another shares the outer one's rows and ends with it.
    TEscopoLeiturasReferencia();
    ~TEscopoLeiturasReferencia();
    TEscopoLeiturasReferencia(const TEscopoLeiturasReferencia&) = delete;
    TEscopoLeiturasReferencia& operator=(const TEscopoLeiturasReferencia&) = delete;

private:
    bool dono_ = false;
};

// Reads answered ahead. A call whose rows each make the same reference read with values of their
// own registers a pre-reader for that statement text: when a marked read of the text is opened and
// not kept yet, the pre-reader is handed it first and may read, in one statement, its answer and its
// siblings' (the same read with another row's values), keeping each (GuardarPorPosicao). A
// read it did not answer goes to the database as usual. A text's pre-reader
// is asked at most a few times a scope, so that siblings it guessed wrong cost a bounded number of
// statements. Registering a text again replaces its pre-reader and starts its count again;
// registrations end with the scope; outside one, registering does nothing.
using TAntecipador = std::function<void(const Query& lida)>;
void DefinirAntecipador(const std::string& sql, TAntecipador antecipador);

// A query of the same connection, text and bound values as `lida`, for a sibling's values to be set.
std::unique_ptr<Query> CopiaDaLeitura(const Query& lida);
// Whether the scope keeps an answer for the query as it is bound now.
bool LeituraGuardada(const Query& q);
// A bound value as one value of a batch's JSON text: a number for integers and floats, else a string
// of the text the database receives (exact decimals, "yyyy-mm-dd", "hh:nn:ss.ffffff"); null for NULL.
std::string ValorJson(const TParam& p);
// Opens `lote`, whose first column is a position in `leituras`, and keeps for each read the rows of
// its position without that column (none: an empty answer with the columns).
void GuardarPorPosicao(Query& lote, const std::vector<const Query*>& leituras);

} // namespace db
