// TSMEncomendaOO: tariff, authorized discount, legs, return, cash date and packaging of a parcel.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/encomendas/EncomendasComum.h"
#include "modules/encomendas/uSMEncomendaOO.h"
#include "orm/tbEncomenda.h"

using namespace encomendas;

namespace {

std::string Texto(const std::string& codigo, const std::string& nome) { return codigo + " - " + nome; }

} // namespace

double TSMEncomendaOO::CalcularTarifa(std::int32_t pEncomenda_Id) { return TarifaDaEncomenda(pEncomenda_Id); }

// The authorization is checked before the entity is touched; the reduced tariff and the
// authorization's id are then set together and stored by one Execute.
void TSMEncomendaOO::VerificarCortesia(const std::string& pCodigo, const std::shared_ptr<TCLEncomenda>& pEncomenda)
{
    TCLEncomenda& e = ParametroInformado(pEncomenda, "pEncomenda");
    // The itinerary is passed as a function, so the legs are read only if AutorizacaoValida calls
    // it.
    const TAutorizacao a = AutorizacaoValida(pCodigo, e.Pessoa_Id_Remetente(), [&] {
        TItinerario it;
        const auto& pernas = e.Expedicao()->Items();
        for (std::size_t i = 0; i < pernas.size(); ++i) {
            const TCLExpedicao* x = pernas[i].get();
            if (!x) continue;
            if (i == 0) {
                it.Inicial = x->Seccionamento_Id_Inicial();
                it.InicialTexto = Texto(x->SeccInicial_Codigo(), x->SeccInicial_Nome());
            }
            // Overwritten on each pass, so the last leg present gives the end; a single leg gives
            // both start and end.
            it.Final = x->Seccionamento_Id_Final();
            it.FinalTexto = Texto(x->SeccFinal_Codigo(), x->SeccFinal_Nome());
        }
        return it;
    });
    // Goes through rtl::Currency so that the percentage is taken in exact four-place arithmetic:
    // 100 at 15% becomes 85.
    e.SetValorTarifa(ComDesconto(rtl::Currency(e.ValorTarifa()), a.Percentual).ToDouble());
    e.SetEncomendaDescontoAutorizado_Id(a.Id);
    // Execute needs a pointer it may modify. The copy refers to the same entity, so a key assigned
    // on insert is visible to the caller.
    auto entidade = pEncomenda;
    Execute(entidade);
}

bool TSMEncomendaOO::InserirExpedicaoDataSet(const rtl::Variant& pDataSet)
{
    return GravarPernas(pDataSet, "SeccInicial_Codigo", "SeccFinal_Codigo", true);
}

bool TSMEncomendaOO::ExcluirExpedicao(std::int32_t pExpedicao_Id)
{
    // An unknown id deletes nothing and answers false.
    return Executar("DELETE FROM EncomendaExpedicao WHERE Id = :Id LIMIT 1", {{"Id", pExpedicao_Id}}) == 1;
}

bool TSMEncomendaOO::VerificarDevolucao(std::int32_t pEncomenda_Id) { return PodeDevolver(pEncomenda_Id); }

bool TSMEncomendaOO::DevolucaoEncomenda(const std::shared_ptr<TCLEncomendaDevolucao>& pDevolucao)
{
    // Checked before the first field is read, since the pointer comes from the caller.
    const TCLEncomendaDevolucao& d = ParametroInformado(pDevolucao, "pDevolucao");
    return Devolver(d.Encomenda_Id(), d.Pessoa_Id_AgenteEmitente(), d.DataRegistro(), d.HoraRegistro(), d.Motivo(), true);
}

bool TSMEncomendaOO::AlterarDataCaixa(std::int32_t pEncomenda_Id, rtl::TDateTime pDataCaixa)
{
    // Zero is the "no date" value and must become NULL; otherwise it would be stored as a real
    // date.
    const rtl::Variant data = pDataCaixa.Value != 0 ? rtl::Variant(rtl::DateOf(pDataCaixa)) : rtl::Variant(rtl::Null);
    // True means that the statement ran, not that a parcel with this id exists.
    return Executou("UPDATE Encomenda SET DataCaixa = :DataCaixa WHERE Id = :Id LIMIT 1",
                    {{"DataCaixa", data}, {"Id", pEncomenda_Id}});
}

rtl::Variant TSMEncomendaOO::CarregarEmbalagens()
{
    // Ativo is used directly as the condition, so rows where it is 0 or NULL are left out.
    return KorvaneServidor->ResultOleVariant("SELECT * FROM EncomendaEmbalagem WHERE Ativo ORDER BY Modelo");
}
