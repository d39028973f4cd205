#pragma once
// The eligibility packet: one row per ticket, built by TSMDevolucao.VerificarPassagem and handed back
// by the point of sale to the refund confirmation as its cdsDados. The field table below is the
// contract between the two: the confirmation reads its fields by these names.
//
// VerificarPassagem: the 55 fields of kCamposPacoteDevolucao. VerificarPassagemV1: the same 55 with
// NomePass of 70 characters, followed by the three fields of kCamposPacoteDevolucaoV1Extra (58).
// cdsCashback: one integer field Venda_Id, no rows.
//
// Currency fields have four decimals. Integer flags are 0 or 1. Fields 48 to 51 (Cliente_*) are null
// when the ticket has no sale; TotalCashback is null when no cash-back applies; JaRemarcada is declared
// and left null.
#include "platform/data/CampoPacote.h"

#include <span>
#include <vector>

namespace devolucao {

using data::TCampoPacote;

inline constexpr TCampoPacote kCamposPacoteDevolucao[] = {
    {"Passagem_Id", data::ftInteger},                      // 1  ticket row (MyOrb.MSGPA50)
    {"Passagem_Empresa", data::ftString, 5},               // 2
    {"Passagem_Modelo", data::ftString, 10},               // 3
    {"Passagem_Serie", data::ftString, 5},                 // 4
    {"Passagem_Bilhete", data::ftString, 10},              // 5
    {"Empresa_CodigoNome", data::ftString, 70},            // 6  code - usual name
    {"AgenciaEmitente_CodigoNome", data::ftString, 70},    // 7  code - name
    {"TipoBilhete_Codigo", data::ftString, 2},             // 8
    {"TipoBilhete_CodigoDescricao", data::ftString, 30},   // 9
    {"Linha_CodigoDescricao", data::ftString, 70},         // 10 code - origin x destination
    {"Sentido", data::ftString, 5},                        // 11 "Ida" / "Volta"
    {"DataVenda", data::ftDateTime},                       // 12
    {"DataSaida", data::ftDateTime},                       // 13
    {"HoraSaida", data::ftDateTime},                       // 14 time part only
    {"Categoria", data::ftString, 2},                      // 15
    {"NomePass", data::ftString, 100},                     // 16 (70 in V1)
    {"NumDoc", data::ftString, 30},                        // 17
    {"DataViagem", data::ftDateTime},                      // 18
    {"HoraViagem", data::ftDateTime},                      // 19 time part only
    {"Poltrona", data::ftString, 2},                       // 20
    {"Origem_CodigoNome", data::ftString, 70},             // 21
    {"Destino_CodigoNome", data::ftString, 70},            // 22
    {"Embarque_CodigoNome", data::ftString, 70},           // 23
    {"Desembarque_CodigoNome", data::ftString, 70},        // 24
    {"Tarifa", data::ftCurrency},                          // 25
    {"Seguro", data::ftCurrency},                          // 26 insurance + travel-insurance voucher fare
    {"Pedagio", data::ftCurrency},                         // 27
    {"Outros", data::ftCurrency},                          // 28 ferry (Balsa)
    {"TaxaEmbarque", data::ftCurrency},                    // 29 0 unless the boarding fee is returned
    {"Intermediacao", data::ftCurrency},                   // 30
    {"TaxaServicoValor", data::ftCurrency},                // 31
    {"Descontos", data::ftCurrency},                       // 32
    {"TotalPago", data::ftCurrency},                       // 33 amount subject to refund
    {"Multa", data::ftCurrency},                           // 34 refund fine
    {"TotalCashback", data::ftCurrency},                   // 35 null when no cash-back applies
    {"TotalDevolver", data::ftCurrency},                   // 36 to refund outside cash-back
    {"DevolverViaAgencia", data::ftCurrency},              // 37
    {"DevolverViaFatura", data::ftCurrency},               // 38
    {"TemPagtoCartaoCredito", data::ftInteger},            // 39 1 when DevolverViaFatura > 0
    {"TemPagtoCupomDesconto", data::ftInteger},            // 40
    {"ALP_Id", data::ftInteger},                           // 41 0 if none
    {"Venda_Id", data::ftInteger},                         // 42 0 if none
    {"VendaTrecho_Id", data::ftInteger},                   // 43 0 if none
    {"VendaPagamento_VendaId", data::ftInteger},           // 44 always 0
    {"PassagemVinculada_Id", data::ftInteger},             // 45 link type 2, 0 if none
    {"Contrato_Id", data::ftInteger},                      // 46 requisition contract, 0 if none
    {"Credito", data::ftInteger},                          // 47 1 when DevolverViaFatura > 0
    {"Cliente_Id", data::ftInteger},                       // 48
    {"Cliente_Nome", data::ftString, 70},                  // 49
    {"Cliente_NumDocto", data::ftString, 30},              // 50 CPF, else CNPJ
    {"Cliente_Telefone", data::ftString, 30},              // 51
    {"VoucherSeguroViagem_Id", data::ftInteger},           // 52 link type 11, 0 if none
    {"JaRemarcada", data::ftInteger},                      // 53 left null
    {"VoucherSeguroViagem_Valor", data::ftCurrency},       // 54
    {"QtdItens", data::ftInteger},                         // 55 BPe items of the sale
};

// The fields VerificarPassagemV1 adds after QtdItens.
inline constexpr TCampoPacote kCamposPacoteDevolucaoV1Extra[] = {
    {"Pessoa_Id", data::ftInteger},                        // 56 of the ticket complement
    {"Passageiro_Id", data::ftInteger},                    // 57 of the ticket complement
    {"CodAgExt", data::ftString, 5},                       // 58 issuing-agency code
};

inline constexpr TCampoPacote kCamposCashbackDevolucao[] = {
    {"Venda_Id", data::ftInteger},
};

// The 58 fields of VerificarPassagemV1, in order.
inline std::vector<TCampoPacote> CamposPacoteDevolucaoV1()
{
    std::vector<TCampoPacote> campos(std::begin(kCamposPacoteDevolucao), std::end(kCamposPacoteDevolucao));
    for (auto& c : campos)
        if (c.Nome == "NomePass")
            c.Tamanho = 70;
    campos.insert(campos.end(), std::begin(kCamposPacoteDevolucaoV1Extra), std::end(kCamposPacoteDevolucaoV1Extra));
    return campos;
}

} // namespace devolucao
