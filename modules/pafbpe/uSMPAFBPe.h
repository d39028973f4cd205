#pragma once
// TSMPAFBPe: the contents of the PAF-BPe fiscal registers that the point of sale of the electronic bus
// ticket regime lays out in the register file for the tax authority. Each register is one read-only
// query over the sales, electronic-ticket and legacy ticket tables, answered as a data packet; the
// module holds no state between calls.
//
// Conventions of every method:
//   - each call makes its own query on the session's read connection (CupomDeEmbarque and
//     VendasIdentificadasPorCNPJ_CPF on the write connection), binds every value and frees it;
//   - a ticket counts when its sale is valid: confirmed and without a cancellation row (PAFBPe_F3
//     does not test the sale);
//   - the period is whole days of Venda.DataRegistro, both ends included; the dates are bound as
//     dates (PAFBPe_F2 to PAFBPe_F4: as date-times at midnight); a sale without a registration date
//     falls in no period;
//   - the company code is compared left-padded with "0" to five characters ("12" as "00012"), except
//     in CupomDeEmbarque, which compares it as given;
//   - an amount is Tarifa + TaxaEmb + Seguro + Pedagio of the ticket, a part that is NULL counting 0;
//   - a failure while opening the query reaches the client as it is; a failure while packing the rows
//     becomes "Erro ao gerar <register>: " and its message.
//
// The registers with the common signature are in uSMPAFBPeRegistros.cpp, the boarding coupons and the
// identified sales in uSMPAFBPeRelatorios.cpp, the P2 price table in uSMPAFBPeP2.cpp; the server class
// DSPAFBPe and its published methods in uSMPAFBPeRegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rpc {
class TDSServer;
}

class TSMPAFBPe : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMPAFBPe";

    TSMPAFBPe();
    ~TSMPAFBPe() override;

    // ---- Registers of a period at an agency (IdPAF is accepted and not used) --------------------
    // Authorised BPe and voucher tickets by authorisation day and form of payment, with their sums.
    rtl::Variant PAFBPe_A2(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    // Exchanged vouchers with their pre-sale document (DAV) and customer.
    rtl::Variant PAFBPe_D2(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    // Authorised tickets with the DAV of the voucher they were issued from, their parts and ICMS rate.
    rtl::Variant PAFBPe_D3(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    // One row per line of the BPe tickets sold at the agency: authority and company CNPJ, the trip.
    rtl::Variant PAFBPe_F2(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    // One row per line of the BPe tickets with a credit voucher (CCE) and a DAV, sale valid or not.
    rtl::Variant PAFBPe_F3(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    // The count of tickets per vehicle category.
    rtl::Variant PAFBPe_F4(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    // Tickets issued in contingency (J2: with their parts and the CPF column named CPF).
    rtl::Variant PAFBPe_J1(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    rtl::Variant PAFBPe_J2(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    // Exchanged vouchers of free and discounted ticket types (L2) and every exchanged voucher (M2),
    // with issuer, trip, discount code, parts and passenger.
    rtl::Variant PAFBPe_L2(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    rtl::Variant PAFBPe_M2(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    // BPe ticket totals per registration day and kind of sale.
    rtl::Variant PAFBPe_T2(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                           rtl::TDateTime FDataFinal, std::int32_t IdPAF);
    // Tickets of sales made by another system than the point of sale, with their DAV and receipt
    // (CRE); FAgencia is not used.
    rtl::Variant W4(const std::string& FAgencia, const std::string& FEmpresa_Codigo, rtl::TDateTime FDataInicial,
                    rtl::TDateTime FDataFinal, std::int32_t IdPAF);

    // ---- The P2 price table of the routes --------------------------------------------------------
    // The route segments of the listed lines of the company (all companies when pEmpresa is empty),
    // each with its product rows from the current fare; a segment without a fare gives no row. The list
    // is also saved as "registroP2.cds" (host/uRegistroP2.h).
    rtl::Variant PAFBPe_P2(const std::string& pEmpresa, const std::string& pUF);

    // ---- Reports ---------------------------------------------------------------------------------
    // The boarding coupons of the authorised tickets sold at the agency in the period: free tickets
    // (AGratuito) or paying ones, of one line or of all (AFiltroLinha empty); one row per payment of the
    // sale. FIdTerminal is not used.
    rtl::Variant CupomDeEmbarque(const std::string& FAgencia, std::int32_t FIdTerminal, rtl::TDateTime FDataInicial,
                                 rtl::TDateTime FDataFinal, bool AGratuito, const std::string& AFiltroLinha,
                                 const std::string& AEmpresa_Codigo);
    // The month's BPe sales at the agency per customer CPF (one CPF, or all when FDocumento is empty;
    // all companies when sEmpresa is empty).
    rtl::Variant VendasIdentificadasPorCNPJ_CPF(const std::string& FAgencia, const std::string& FDocumento,
                                                std::int32_t FMes, std::int32_t FAno, const std::string& sEmpresa);
};

void RegistrarSMPAFBPe(rpc::TDSServer& server);
