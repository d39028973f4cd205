// TSMVendas: the list confirmation priced by the fare module. The list walk of ConfirmacaoLista.h
// over the fare-module engine of ConfirmacaoTarifa.h; the generation's switches carry where its steps
// differ from the single-seat method.
#include "common/ZuDialogs.h"
#include "common/uTipo/Horario.h"
#include "modules/vendas/ConfirmacaoLista.h"
#include "modules/vendas/ConfirmacaoTarifa.h"
#include "modules/vendas/uSMVendas.h"

#include <boost/json.hpp>

namespace confirmacao {

namespace {

TGeracao FazerTarifaLista()
{
    TGeracao g = GeracaoFast;
    g.LinhaLog = "ConfirmarMarcacaoPoltrona_v3 - Utilizado";
    g.CriancaGratuita = false;
    g.PassageiroPasseParcial = true;
    g.BeneficioTarifaLista = true;
    g.ConexaoIdosoColunas = true;
    g.PromocionalDaTarifa = true;
    g.ConexaoParadasDoPedido = true;
    return g;
}

const TGeracao GeracaoTarifaLista = FazerTarifaLista();

// The walk over the fare-module engine.
class TConfirmacaoTarifaLista : public TPercursoLista<TConfirmacaoTarifa> {
public:
    using TPercursoLista::TPercursoLista;

protected:
    // The discount search is a combined sale when the point of sale says so and the list holds
    // exactly two markings (the two legs of it).
    void MarcacoesCarregadas(int Quantidade, bool VendaCasada) override
    {
        Pedido.VendaCasada = VendaCasada && Quantidade == 2;
    }
    // The connection run prices the trip of the first marking.
    void TrechoDaRegraConexao() override
    {
        if (TemMarcacao()) TrechoDaMarcacao();
    }
};

} // namespace

} // namespace confirmacao

bool TSMVendas::ConfirmarMarcacaoPoltrona_v3(boost::json::value& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
                                             rtl::Variant& FcdsMarcacaoNova, rtl::Variant& FcdsMarcacaoConexao,
                                             rpc::Out<std::string>& fMsg, bool fVendaCasada, bool FIdaEVolta)
{
    using namespace confirmacao;
    return ConfirmarLista<THorarioConfirmar, TConfirmacaoTarifaLista>(*this, GeracaoTarifaLista, FHorarioConfirmar,
                                                                      FcdsPassagem, FcdsMarcacaoNova,
                                                                      FcdsMarcacaoConexao, fMsg, fVendaCasada,
                                                                      FIdaEVolta);
}
