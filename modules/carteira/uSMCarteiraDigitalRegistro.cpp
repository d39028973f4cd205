// The server class DSCarteiraDigital and the published methods of TSMCarteiraDigital, with their
// parameter names (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/carteira/uSMCarteiraDigital.h"

// Publishes the wallet module to remote clients by building its server class in one chained
// expression. Each entry ties a published name to a member function and to the list of its
// parameter names, grouped as registration, credits and statement. The statement entry shows the
// pattern: its three names follow the order of the C++ parameters Pessoa_Id, Opcao and Mes.
// Nothing is called here; the function only fills the server it receives.
void RegistrarSMCarteiraDigital(rpc::TDSServer& server)
{
    // The chain is a single statement ended by the semicolon after the last entry, so a new method
    // goes in before it. Renaming a string here changes what callers must send, even when the C++
    // name stays.
    host::CreateServerClass<TSMCarteiraDigital>(server)
        // Registration
        .Method("CadastrarClienteCarteiraDigital", &TSMCarteiraDigital::CadastrarClienteCarteiraDigital,
                {"iPessoa_Id", "iCarteiraDigital_Id"})
        .Method("CadastrarClienteCarteiraDigitalUsuario", &TSMCarteiraDigital::CadastrarClienteCarteiraDigitalUsuario,
                {"iPessoa_Id", "iUsuario_Id", "iCarteiraDigital_Id"})
        .Method("ClientePossueCarteiraDigital", &TSMCarteiraDigital::ClientePossueCarteiraDigital,
                {"iPessoa_Id", "iCarteiraDigital_Id"})
        // Credits, balance and the monthly check
        .Method("CarregarCarteiraDigitalItens", &TSMCarteiraDigital::CarregarCarteiraDigitalItens,
                {"iPessoa_Id", "eSomenteCashBack"})
        .Method("CarregarCreditoDigitalPessoa", &TSMCarteiraDigital::CarregarCreditoDigitalPessoa, {"iPessoa_Id"})
        .Method("CarregarCreditosDigitalPessoa", &TSMCarteiraDigital::CarregarCreditosDigitalPessoa, {"iPessoa_Id"})
        .Method("ConsultarCarteiraDigitalVendaItemPagamento",
                &TSMCarteiraDigital::ConsultarCarteiraDigitalVendaItemPagamento, {"iVenda_Id"})
        .Method("ExisteCreditoDigitalMensalDisponivel", &TSMCarteiraDigital::ExisteCreditoDigitalMensalDisponivel,
                {"iPessoa_Id"})
        // Statement
        .Method("ConsultarExtratoCarteiraDigital", &TSMCarteiraDigital::ConsultarExtratoCarteiraDigital,
                {"Pessoa_Id", "Opcao", "Mes"});
}
