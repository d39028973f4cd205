#pragma once
// Reference reads kept for one call. While a TEscopoLeiturasReferencia lives on a thread, a query
// marked as a reference read (QueryBase::SetLeituraDeReferencia) that is opened with the same text
// and the same bound values on the same connection as before is answered with the rows of its first
// opening, without a round trip. Outside a scope the mark does nothing.
//
// For rows that stay the same for the whole of a call and that the call does not write: a stop's id,
// a vehicle type, a parameter, a leg's fare. Never for a read that decides a write, locks rows, reads
// a hand-over table or depends on the time of day.
namespace db {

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

} // namespace db
