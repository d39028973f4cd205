#pragma once
// TSMCarteiraDigital: the customers' digital wallet (CarteiraDigital) and its credits
// (CarteiraDigitalItem): cash-back earned on tickets and refunds kept as credit, spent by the payment
// writers and paid out at an agency. One instance per client session; other modules create their own
// in process.
//
// Conventions of every method:
//   - readers use the calling session's read connection, writers its write connection;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - messages are raised through the framework's error routines and reach the client unchanged;
//   - a wallet's state is the Situacao of its latest CarteiraDigitalSituacao row; a person has one
//     wallet (a unique key), made or taken under its lock by carteira::CriarOuTravarCarteira;
//   - a credit is spendable as host/uCreditoDisponivel.h says (Utilizado "Não" in any case, valid
//     today or later, a "Cashback" credit with an active cash-back detail); the lists, the balance
//     and every spender use its one selection.
//
// Families, one source file each: registration (uSMCarteiraDigitalCadastro.cpp), lists, balance and
// the monthly-credit check (uSMCarteiraDigitalCreditos.cpp), the statement (uSMCarteiraDigitalExtrato.cpp,
// built by CarteiraDigitalExtrato.h, shared with the agency module). The server class and its published
// methods are registered in uSMCarteiraDigitalRegistro.cpp.
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string_view>

class TSMCarteiraDigital : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMCarteiraDigital";

    TSMCarteiraDigital();
    ~TSMCarteiraDigital() override;

    // ---- Registration ------------------------------------------------------------------------------
    // The person's wallet in iCarteiraDigital_Id: a new one without a state when the person has none.
    bool CadastrarClienteCarteiraDigital(std::int32_t iPessoa_Id, rpc::Out<std::int32_t>& iCarteiraDigital_Id);
    // The person's wallet (0 when it is "Bloqueado"), or a new one in state "Normal" set by iUsuario_Id.
    // Runs in a level of its own: a transaction, or a savepoint inside the caller's.
    bool CadastrarClienteCarteiraDigitalUsuario(std::int32_t iPessoa_Id, std::int32_t iUsuario_Id,
                                                rpc::Out<std::int32_t>& iCarteiraDigital_Id);
    // True with the wallet's id only when its state is exactly "Normal"; else false with 0 (read
    // connection).
    bool ClientePossueCarteiraDigital(std::int32_t iPessoa_Id, rpc::Out<std::int32_t>& iCarteiraDigital_Id);

    // ---- Credits, balance and the monthly check (write connection) --------------------------------
    // The person's spendable credits (only "Cashback" ones with eSomenteCashBack), latest validity first.
    rtl::Variant CarregarCarteiraDigitalItens(std::int32_t iPessoa_Id, bool eSomenteCashBack);
    // The sum of the credits of CarregarCreditosDigitalPessoa; 0 when there are none.
    rtl::Currency CarregarCreditoDigitalPessoa(std::int32_t iPessoa_Id);
    // The person's spendable "Cashback" credits in the order a payment spends them: latest validity
    // first, then as registered.
    rtl::Variant CarregarCreditosDigitalPessoa(std::int32_t iPessoa_Id);
    // The sale's wallet payments with the credit that paid each one, its wallet and the wallet's owner;
    // a payment without a credit is listed with empty wallet columns.
    rtl::Variant ConsultarCarteiraDigitalVendaItemPagamento(std::int32_t iVenda_Id);
    // Func_CarteiraDigitalDisponivel of the person.
    bool ExisteCreditoDigitalMensalDisponivel(std::int32_t iPessoa_Id);

    // ---- Statement (read connection) ----------------------------------------------------------------
    // The person's credits with running credit, debit and balance and a closing "TOTAL" row; Opcao
    // other than 0 keeps only available credits still valid, Mes other than 0 only those registered in
    // that month of any year.
    rtl::Variant ConsultarExtratoCarteiraDigital(std::int32_t Pessoa_Id, std::int32_t Opcao, std::int32_t Mes);
};

// Registers the server class DSCarteiraDigital (module TSMCarteiraDigital) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMCarteiraDigital(rpc::TDSServer& server);
