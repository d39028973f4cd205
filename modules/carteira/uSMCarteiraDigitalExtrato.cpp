// TSMCarteiraDigital: the customer statement (the wallet generation of carteira::MontarExtrato).
#include "modules/carteira/CarteiraDigitalExtrato.h"
#include "modules/carteira/uSMCarteiraDigital.h"

rtl::Variant TSMCarteiraDigital::ConsultarExtratoCarteiraDigital(std::int32_t Pessoa_Id, std::int32_t Opcao,
                                                                 std::int32_t Mes)
{
    return carteira::MontarExtrato(carteira::GeracaoExtrato::Carteira, Pessoa_Id, Opcao, Mes);
}
