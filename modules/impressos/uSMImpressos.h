#pragma once
// TSMImpressos: the printed-forms module: the stock flag that the baggage tags move, the stock-side
// checks of a form and the fiscal printer of a point of sale (SerieECF). One instance per client
// session; the agency module creates one for a call and frees it.
//
// Conventions: the values are bound as statement parameters; the stock rules themselves are shared
// with the sales module (host/uImpressoEstoque.h).
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TECF;

class TSMImpressos : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMImpressos";

    TSMImpressos();
    ~TSMImpressos() override;

    // Sets or clears the used flag of the stock form on the session's write connection; a failure is
    // logged, never raised.
    void MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 std::int32_t Numero, bool Utilizado);
    // ---- Printed-form stock checks (uSMImpressosEstoque.cpp) ---------------------------------------
    // True when the form is expired (from the first moment of its validity date): the sales module's rule.
    bool ValidadeImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                          std::int32_t Numero);
    // ProdutoImpresso.SubTipo of the product; "" when none matches.
    std::string VerificarSubTipoImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie);
    // True when the product's BloquearVenda is 1; false when no product matches.
    bool ImpressoBloqueadoVenda(const std::string& Empresa, const std::string& Modelo, const std::string& Serie);
    // Raises "Impressora não cadastrada\r\r SERIE: %s MODELO: %s EMPRESA: %s" when the terminal
    // (Seccionamentopdv id) has no printer row for the product (write connection). Note the order of
    // the arguments: series before model.
    void VerificarProdutoImpressora(std::int32_t Terminal_Id, const std::string& Empresa, const std::string& Serie,
                                    const std::string& Modelo);
    // True with the code and name of the agency holding the form (write connection); false with both
    // outs empty when there is no record, for model "VOUCHER" and for models starting "BPE" or "ECF".
    bool SeccionamentoDisponivelImpresso(const std::string& pEmpresa, const std::string& pModelo,
                                         const std::string& pSerie, const std::string& pBilhete,
                                         rpc::Out<std::string>& sSeccionamento_Codigo,
                                         rpc::Out<std::string>& sSeccionamento_Nome);
    // ---- end of the printed-form stock checks -----------------------------------------------------
    // The fiscal printer of the agency, company (left-padded with "0" to 5) and point of sale, on the
    // session's write connection (host/uImpressoraFiscal.h has the fields); none raises "Impressora não
    // cadastrada ou indisponível ECF no caixa %d".
    std::shared_ptr<TECF> SerieECF(const std::string& pSeccionamento_Codigo, const std::string& pEmpresa,
                                   std::int32_t pPDV);
};

// Registers the server class DSCImpressos (module TSMImpressos) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMImpressos(rpc::TDSServer& server);
