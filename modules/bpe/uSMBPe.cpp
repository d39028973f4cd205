// TSMBPe: the module's creation (environment and host from the parameters) and the error handler
// of its component.
#include "modules/bpe/uSMBPe.h"

#include "host/uParametro.h"
#include "host/uSMContainer.h"

// Sets up a ticket client in two stages: fixed starting values and the error callback first, then
// environment and host from the parameters. The parameters come last so that their values stand
// over the defaults; an exception there still frees the component, already held by its unique_ptr.
TSMBPe::TSMBPe() : FZuBPE(std::make_unique<TZuBPE>())
{
    // The design-time values of the component.
    TZuBPE& c = *FZuBPE;
    c.MetodoSSL = 0;
    c.VisualizarImpressao = true;
    c.Log = true;
    c.Substituicao.eSubstituicao = false;
    c.Substituicao.TipoSubstituicao = 0;
    c.SetURLS(TZuURLs::IpFixo);
    c.SalvarXML = false;
    c.SalvarJSON = false;
    c.Proxy.Ativo = false;
    c.Proxy.Porta = 0;
    c.DadosVenda = {};
    c.Id = 0;
    c.EstruturaDemoJSON = false;
    c.SetTipoEmissao(TBPeEmissao::tpHomologacao);
    // The callback holds a bare this, which stays valid because the module owns the component and
    // cannot be copied or moved.
    c.OnErro = [this](std::int32_t codigo, const std::string& erro) { ZuBPEErro(codigo, erro); };
    DSServerModuleCreate();
}

TSMBPe::~TSMBPe() = default;

void TSMBPe::DSServerModuleCreate()
{
    const std::int32_t ambiente = Parametro().AsInteger("BPeTipoAmbiente");
    FZuBPE->Identificacao.TipoAmbiente = ambiente;
    // Only the chosen branch is evaluated, so the other host's parameter may be absent.
    FZuBPE->URL = ambiente == 1 ? Parametro().AsString("ApiBPeHostProducao") : Parametro().AsString("ApiBPeHostHomologacao");
}

void TSMBPe::ZuBPEErro(std::int32_t ACodigo, const std::string& AErro)
{
    // Code 12 with text "x" logs "Codigo: 12 - x"; the handler itself raises nothing for the
    // reported error.
    KorvaneServidor->InserirLog("Codigo: " + std::to_string(ACodigo) + " - " + AErro);
}
