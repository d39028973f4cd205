#pragma once
// The customer statement of a person's wallet credits, in the two generations the point of sale
// asks for: the wallet module's and the agency module's (see MontarExtrato). Read connection.
#include "platform/rtl/Variant.h"

#include <cstdint>

namespace carteira {

enum class GeracaoExtrato {
    // Mes filter; reversed credits and "Cashback" credits without an active detail left out; the
    // ticket (Passagem_Id) that the spending payment paid.
    Carteira,
    // No month filter; every credit of the person's wallets; no Passagem_Id field.
    Agencia,
};

// The packet Marcado, Credito, Debito, Saldo, CarteiraDigital_Id, CarteiraDigitalItem_Id,
// [Passagem_Id,] Referencia_Id, Referencia_Tipo, DataHoraRegistro, Utilizado, DataValidade: one row
// per credit in order of registration with the running balance, then a "TOTAL" row. An available
// credit ("Não" ignoring case) adds to the balance; any other adds its value to the debit too and
// shows its Utilizado. Opcao other than 0 keeps only available credits valid today or later; Mes
// other than 0 only credits registered in that month of any year. No credit, or any failure: raises
// "Erro ao gerar o extrato da carteira digital: " + the reason.
rtl::Variant MontarExtrato(GeracaoExtrato geracao, std::int32_t Pessoa_Id, std::int32_t Opcao, std::int32_t Mes);

} // namespace carteira
