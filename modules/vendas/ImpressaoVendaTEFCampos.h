#pragma once
// The packets of the card-settlement print generation (ImprimirVendaPassagemTEF), derived from the sale
// print packets (ImpressaoVendaCampos.h) so the two cannot drift apart:
//   - tickets, 171 fields: without Embarque_CodigoIBGE, Desembarque_CodigoIBGE and eQRCode, and the
//     sixteen issuing-company fields EmpresaEmitente_TAR .. EmpresaEmitente_UF replaced, at the same
//     place, by the fourteen older ones below;
//   - payments, 17 fields: without Passagem_Id (a line carries a whole settlement or payment).
#include "modules/vendas/ImpressaoVendaCampos.h"

#include <array>
#include <string_view>
#include <vector>

namespace vendas {

inline const std::array<CampoCarga, 14> kCamposEmitenteTEF = {
    CampoTexto("Empresa_TAR", 20), CampoInteiro("EmpresaEmitenteJuridica_Id"), CampoTexto("EmpresaEmitente_Nome", 70),
    CampoTexto("EmpresaEmitente_NomeUsual", 50), CampoTexto("EmpresaEmitenteJuridica_CNPJ", 25),
    CampoTexto("EmpresaEmitenteJuridica_IE", 15), CampoTexto("EmpresaEmitenteJuridica_IM", 20),
    CampoTexto("EmpresaEmitenteEndereco_Logradouro", 72), CampoTexto("EmpresaEmitenteEndereco_Numero", 10),
    CampoTexto("EmpresaEmitenteEndereco_Bairro", 72), CampoTexto("EmpresaEmitenteEndereco_CEP", 8),
    CampoTexto("EmpresaEmitenteLocalidade_Nome", 72), CampoTexto("EmpresaEmitenteLocalidade_CodigoIBGE", 10),
    CampoTexto("EmpresaEmitenteUF_UF", 2),
};

inline const std::vector<CampoCarga>& CamposImpressaoPassagemTEF()
{
    static const std::vector<CampoCarga> campos = [] {
        std::vector<CampoCarga> r;
        bool emitente = false;
        for (const CampoCarga& c : kCamposImpressaoPassagem) {
            const std::string_view nome = c.Nome;
            if (nome == "EmpresaEmitente_TAR") {
                emitente = true;
                r.insert(r.end(), kCamposEmitenteTEF.begin(), kCamposEmitenteTEF.end());
            }
            if (emitente) {
                if (nome == "EmpresaEmitente_UF") emitente = false;
                continue;
            }
            if (nome == "Embarque_CodigoIBGE" || nome == "Desembarque_CodigoIBGE" || nome == "eQRCode") continue;
            r.push_back(c);
        }
        return r;
    }();
    return campos;
}

inline const std::vector<CampoCarga>& CamposImpressaoPagamentoTEF()
{
    static const std::vector<CampoCarga> campos(kCamposImpressaoPagamento.begin() + 1, kCamposImpressaoPagamento.end());
    return campos;
}

} // namespace vendas
