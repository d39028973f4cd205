#pragma once
// TZuMapaLugarMyOrb: the seat map whose markings are the tickets and reservations of the legacy
// ticket table MyOrb.MSGPA50.
#include "common/ZuMapaLugar.h"

class TZuMapaLugarMyOrb : public TZuMapaLugar {
public:
    // One query over the trip's tickets in force: reservations only while they hold (by the local
    // time at their boarding stop, or through their ALP reservation). The caller's own ticket
    // (Passagem_Id) comes as mlIgnorar.
    void CarregarMarcacao() override;
    void ClassificarAprov() override;
};
