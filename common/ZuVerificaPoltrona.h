#pragma once
// TZuVerificaPoltrona: before a sale is written, whether its seat may still be sold on the leg. The
// routine Proc_VerificarPoltrona judges it (the caller's own lock Semaforo_Id does not refuse it)
// and leaves its verdict in a table of its name on the connection. A refusal is raised with the
// routine's text; the object never touches the caller's transaction.
#include "common/ZuPoltronaTrecho.h"

class TZuVerificaPoltrona : public zupoltrona::TZuPoltronaTrecho {
public:
    std::int32_t Semaforo_Id = 0; // the caller's own lock; 0 when none

    void Verificar();
};
