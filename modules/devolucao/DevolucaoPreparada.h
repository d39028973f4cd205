#pragma once
// What the refunds prepared as entities (uSMDevolucaoPreparada.cpp) share with the confirmation of a
// stored refund and its look-ups (uSMDevolucaoArmazenada.cpp, uSMDevolucaoConsultas.cpp): the
// ticket's stored identity, the lock of a stored refund's header with the refusal of a refund that
// is no longer open, and the ticket's sale and ALP as SQL pieces over the legacy ticket row P.
#include <cstdint>
#include <string>

namespace db {
class Connection;
}

// The ticket's sale: its form, fiscal-printer, BPe or third-party sale item, newest first; 0 when none.
#define ZU_DEV_VENDA_PASSAGEM                                                                                  \
    "COALESCE((SELECT VI.Venda_Id FROM VendaItem VI WHERE VI.MSGPA50_Id = P.Id ORDER BY VI.Id DESC LIMIT 1),"  \
    " (SELECT VE.Venda_Id FROM VendaItemECF VE WHERE VE.MSGPA50_Id = P.Id ORDER BY VE.Id DESC LIMIT 1),"       \
    " (SELECT VB.Venda_Id FROM VendaItemBPe VB WHERE VB.MSGPA50_Id = P.Id ORDER BY VB.Id DESC LIMIT 1),"       \
    " (SELECT VT.Venda_Id FROM VendaItemTerceiro VT WHERE VT.MSGPA50_Id = P.Id ORDER BY VT.Id DESC LIMIT 1), 0)"

// The ALP the ticket was issued from; 0 when none.
#define ZU_DEV_ALP_PASSAGEM                                                                                    \
    "IFNULL((SELECT AP.ALP_Id FROM ALPPassagemEmitida APE JOIN ALPPassagem AP ON AP.Id = APE.ALPPassagem_Id"   \
    " WHERE APE.MSGPA50_Id = P.Id ORDER BY APE.Id LIMIT 1), 0)"

namespace devolucao {

// The stored identity of a ticket: company left-padded with "0" to 5, model and series with blanks to
// 10 and 5, number with "0" to 10 (a longer text is kept whole).
struct TIdentidadePassagem {
    std::string Empresa, Modelo, Serie, Bilhete;
};
TIdentidadePassagem IdentidadeArmazenada(const std::string& empresa, const std::string& modelo,
                                         const std::string& serie, const std::string& bilhete);

inline constexpr const char* kMsgDevolucaoNaoEncontrada = "Devolução de passagem não encontrada.";
inline constexpr const char* kMsgDevolucaoJaConfirmada = "Esta devolução já foi confirmada.";
inline constexpr const char* kMsgDevolucaoEstornada = "Esta devolução já foi estornada.";

// The header row of a stored refund, locked (FOR UPDATE) in the caller's transaction: every writer of
// a stored refund's items and its confirmation take it, so they run one after the other.
struct TCabecalhoTravado {
    bool Existe = false;
    bool Confirmada = false; // confirmed or numbered
    bool Estornada = false;  // a reversal row cancels it
};
TCabecalhoTravado TravarCabecalho(db::Connection* conexao, std::int32_t devolucao);

// Locks the header and raises unless the refund exists, is not confirmed nor numbered and not reversed.
void ExigirDevolucaoAberta(db::Connection* conexao, std::int32_t devolucao);

} // namespace devolucao
