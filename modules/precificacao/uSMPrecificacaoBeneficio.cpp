// The fare engine's benefit and promotional-action adjustments of the fare to record.
#include "modules/precificacao/MotorTarifa.h"

namespace precificacao {

// Until the adjustments are built the fare to record stays as the path left it.
void AjustarBeneficios(TMotorTarifa&, Caminho) {}

} // namespace precificacao
