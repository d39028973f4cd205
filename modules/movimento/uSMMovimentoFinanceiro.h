#pragma once
// TSMMovimentoFinanceiro: an operator's cash at an agency. The point of sale opens a cash movement
// (MovimentoFinanceiro), adds an item per document that moved money (MovimentoFinanceiroItem), finds
// the open movement, checks whether a document already lies in a movement, lists a movement's items
// of one document kind, sums the open movement per kind and closes it. Clients reach it as
// DSMovimentoFinanceiro; one instance per client session, no state between calls.
//
// Conventions of every method:
//   - every value from the caller is bound as a statement parameter;
//   - the look-ups that must see what the same client just wrote run on the write connection, the two
//     listings on the read connection;
//   - an item goes through the service's writer (TKorvaneServidor::GravarMovimentoFinanceiro), which
//     share-locks the movement row and refuses an unknown or closed movement; a close takes the row
//     for update, so it waits for the items in flight and the later ones are refused.
//
// Families: opening, items and closing (uSMMovimentoFinanceiro.cpp), the item listings and the
// summary (uSMMovimentoFinanceiroListas.cpp). The server class and its published methods are
// registered in uSMMovimentoFinanceiroRegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string_view>

class TMovimentoFinanceiroAbertura;

class TSMMovimentoFinanceiro : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMMovimentoFinanceiro";

    TSMMovimentoFinanceiro();
    ~TSMMovimentoFinanceiro() override;

    // A new movement of the request's agency and operator; an empty remark is stored as NULL. It does
    // not look for a movement already open. Always True.
    bool InserirMovimentoFinanceiro(std::shared_ptr<TMovimentoFinanceiroAbertura>& MovimentoFinanceiro);
    // One item of an open movement; a document id or an amount of 0 is stored as NULL. True, or
    // "Não foi possível gravar na tabela MovimentoFinanceiroItem: " + why.
    bool GravarMovimentoFinanceiroItem(std::int32_t iMovimentoFinanceiro_Id, std::int32_t iDocumentoFinanceiro_Id,
                                       std::int32_t iDocumentoFinanceiro_Documento_Id, rtl::Currency vValorEntrada,
                                       rtl::Currency vValorSaida);
    // Closes an open movement at the database's time. An unknown id changes nothing and answers True;
    // a movement already closed is refused ("Erro ao fechar movimento financeiro: " + why).
    bool FecharMovimentoFinanceiro(std::int32_t iMovimentoFinanceiro_Id);
    // The id of the newest open movement of the agency and operator, 0 when none.
    std::int32_t MovimentoFinanceiroEmAberto(std::int32_t iSeccionamento_Id, std::int32_t iUsuario_Id);
    // The newest open movement of the operator and agency opened on or before dData's day (a packet
    // of at most one row).
    rtl::Variant VerificarMovimentoFinanceiroAberto(std::int32_t iUsuario_Id, std::int32_t iSeccionamento_Id,
                                                    rtl::TDateTime dData);
    // Every movement, open or closed, holding that document.
    rtl::Variant ValidarItemMovimentoFinanceiro(std::int32_t iDocumentoFinanceiro_Id,
                                                std::int32_t iDocumentoFinanceiro_Documento_Id);
    // The movement's items of one kind with their documents; the Null variant for a kind outside 1-10.
    rtl::Variant ListarItensMovimentoFinanceiro(std::int32_t iMovimentoFinanceiro_Id, std::int32_t iDocumentoFinanceiro_Id);
    // The operator's open movement(s) at the agency summed per document kind, one row per kind.
    rtl::Variant ListarMovimentoFinanceiro(std::int32_t iSeccionamento_Id, std::int32_t iUsuario_Id);
};

// Registers the server class DSMovimentoFinanceiro (module TSMMovimentoFinanceiro) and its methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMMovimentoFinanceiro(rpc::TDSServer& server);
