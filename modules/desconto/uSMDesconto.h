#pragma once
// TSMDesconto: the discount module. It answers what the sale asks about the discounts on the fare of
// one leg: which effective and limit rule applies (Proc_ConsDesconto1), which dynamic-pricing fare a
// sale at an agency gets (Proc_ConsPrecificacao), the discounted fare (Proc_ConsTarifaDesconto_DS),
// the discount of each seat of a trip (Proc_ConsDescontoPoltrona), the fare basis of a line's resource
// discount and the receipt items a ticket already has. One instance per client session; the fare,
// sales, ticket and voucher modules create instances of their own in the same session and call its
// methods directly.
//
// Conventions of every method:
//   - each call makes its own query on the calling session's connection and frees it; the module
//     keeps no state between calls;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - the rule searches write their results into the rule objects the request owns.
//
// Families, one source file each: the rule searches and the pricing search (uSMDescontoRegra.cpp),
// the discounted fare, per-seat discounts, resource-discount basis and receipt items
// (uSMDescontoTarifa.cpp). The server class and its published methods are registered in
// uSMDescontoRegistro.cpp.
#include "common/ZuDialogs.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {
template <class T>
class Out; // platform/rpc/Convert.h
}

class TDescontoBusca;
class TDesctoProgressivo;
class TDesctoProgressivo_v2;
class TTarifaDesconto;
class TTarifaDesconto_v2;
class TZuDescontoRegra;

class TSMDesconto : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMDesconto";

    TSMDesconto();
    ~TSMDesconto() override;

    // Closes the module's own queries (it owns none between calls).
    void DSServerModuleDestroy();

    // ---- Rule searches and the pricing search ---------------------------------------------------
    bool Buscar(std::shared_ptr<TDescontoBusca>& DescBusca);
    void BuscarRegra(const std::string& Tipo, std::shared_ptr<TZuDescontoRegra>& Desconto,
                     std::shared_ptr<TDescontoBusca>& DescBusca);
    void BuscarRegraPrecificacao(std::shared_ptr<TZuDescontoRegra>& Desconto, std::shared_ptr<TDescontoBusca>& DescBusca);
    rtl::Currency TarifaPrecificacao(std::shared_ptr<TDescontoBusca>& DescBusca);
    bool BuscarDescontoTarifa(std::shared_ptr<TTarifaDesconto>& DescBusca);
    bool BuscarDescontoTarifa_v2(std::shared_ptr<TTarifaDesconto_v2>& DescBusca);
    // Not published: the rule search of BuscarDescontoTarifa, which logs and swallows its failures.
    void BuscarRegraTarifa(const std::string& Tipo, std::shared_ptr<TZuDescontoRegra>& Desconto,
                           std::shared_ptr<TDescontoBusca>& DescBusca);

    // ---- Discounted fare, per-seat discounts, resource basis, receipt items ---------------------
    void CalcularDesconto(std::shared_ptr<TDesctoProgressivo>& Desconto);
    void CalcularDesconto_v2(std::shared_ptr<TDesctoProgressivo_v2>& Desconto);
    rtl::Variant ListaDescontoPorPoltrona(std::shared_ptr<TDescontoBusca>& pDesconto);
    bool LinhaDescontoRecurso(const std::string& pLinha, const std::string& pOrigem, const std::string& pDestino,
                              const std::string& pEmbarque, const std::string& pDesembarque, bool eLiquida);
    rtl::Variant VerificarCarregarDesconto(const std::string& Empresa, const std::string& Modelo,
                                           const std::string& Serie, const std::string& Bilhete);

    // The occupancy level a rule search sends for a seat situation's name ("mlAprovBom" -> "Bom",
    // case ignored); any other name gives the empty text.
    static std::string NivelAproveitamento(const std::string& TipoAproveitamento);

    // ---- Authorised discounts (uSMDescontoAutorizado.cpp) ---------------------------------------
    // The authorised value of the printed form in DescBusca.Bilhete, rounded to cents, once it fits
    // the ticket (agency, trip, stops); 0 without a valid authorisation.
    void BuscarAutorizado(std::shared_ptr<TDescontoBusca>& DescBusca);
    // Not published: the same for BuscarDescontoTarifa.
    void BuscarAutorizadoTarifa(std::shared_ptr<TDescontoBusca>& DescBusca);
    double DescontoAutorizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                              const std::string& Bilhete, const std::string& Agencia_Codigo,
                              const std::string& Linha_Codigo, const std::string& Origem, const std::string& Destino,
                              const std::string& Embarque, const std::string& Desembarque, rtl::TDateTime DataSaida,
                              rtl::TDateTime HoraSaida);
    // The bare authorised value of a form: no checks, no rounding.
    double CarregarDescontoAutorizado(const std::string& pEmpresa, const std::string& pModelo,
                                      const std::string& pSerie, std::int32_t pNumero);

    // ---- Discount coupons (uSMDescontoCupom.cpp) ------------------------------------------------
    double VerificarCupomDescontoV4(const std::string& pCupom, const std::string& pSeccionamento_Codigo,
                                    std::int32_t iPessoa_Id, rpc::Out<double>& pDescontoMaximoPermitido,
                                    bool eVendaEmAberto, rpc::Out<bool>& eDescontoTotal,
                                    rpc::Out<std::int32_t>& iPassageiro_Id, rpc::Out<std::int32_t>& iTipoDesconto,
                                    rpc::Out<bool>& eValidarPassageiro, rpc::Out<bool>& eAplicarSobreDesconto);
    double VerificarCupomDescontoV3(const std::string& pCupom, const std::string& pSeccionamento_Codigo,
                                    rpc::Out<double>& pDescontoMaximoPermitido, bool eVendaEmAberto,
                                    rpc::Out<bool>& eDescontoTotal, rpc::Out<std::int32_t>& iPassageiro_Id,
                                    rpc::Out<std::int32_t>& iTipoDesconto, rpc::Out<bool>& eValidarPassageiro,
                                    rpc::Out<bool>& eAplicarSobreDesconto);
    double VerificarCupomDescontoV2(const std::string& pCupom, const std::string& pSeccionamento_Codigo,
                                    rpc::Out<double>& pDescontoMaximoPermitido, bool eVendaEmAberto,
                                    rpc::Out<bool>& eDescontoTotal, rpc::Out<std::int32_t>& iPassageiro_Id,
                                    rpc::Out<std::int32_t>& iTipoDesconto, rpc::Out<bool>& eValidarPassageiro);
    double VerificarCupomDesconto(const std::string& pCupom, rpc::Out<double>& pDescontoMaximoPermitido,
                                  bool eVendaEmAberto, rpc::Out<bool>& eDescontoTotal,
                                  rpc::Out<std::int32_t>& iPassageiro_Id, rpc::Out<std::int32_t>& iTipoDesconto,
                                  rpc::Out<bool>& eValidarPassageiro);
    rtl::Variant BuscarCupomPorGeneroV2(const std::string& sGenero, rtl::TDateTime pDataViagem,
                                        std::int32_t pSeccionamento_Id, bool eAplicarSobreDesconto);
    rtl::Variant BuscarCupomPorGenero(const std::string& sGenero, rtl::TDateTime pDataViagem,
                                      std::int32_t pSeccionamento_Id);
    rtl::Variant BuscarCupomDiaDaMulher();
    rtl::Variant CupomDescontoPassagem(const std::string& sEmpresa, const std::string& sModelo,
                                       const std::string& sSerie, const std::string& sBilhete);

private:
    // The object of a var argument, refused by name when the call came without one.
    template <class T>
    static T& Exigir(const std::shared_ptr<T>& objeto, const char* nome)
    {
        return ParametroInformado(objeto, nome);
    }
};

namespace rpc {
class TDSServer;
}
void RegistrarSMDesconto(rpc::TDSServer& server);
