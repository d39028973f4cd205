// The fare engine's dynamic paths: the outside pricing service and the own dynamic rule.
#include "modules/precificacao/MotorTarifa.h"

namespace precificacao {

// Until the paths are built the outside service gives no price, and the own rule hands the leg to the
// discount rules.
void CaminhoVedidIrir(TMotorTarifa& m)
{
    TTarifaV1& t = m.tarifa;
    t.SetTarifa({});
    t.SetTarifaPrecificada({});
    t.SetTarifaCalc({});
    t.SetTarifaReferencial({});
}

bool CaminhoRegraPropria(TMotorTarifa&) { return false; }

} // namespace precificacao
