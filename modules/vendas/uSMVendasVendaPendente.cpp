// TSMVendas: a sale set back to pending, for the sale flows that take a confirmation back. It checks
// nothing about the sale (a sale with card postings goes back too) and asks no permission; the change
// and its audit row, with the user logged in on the session, are one level of the write connection.
#include "host/uLogSistema.h"
#include "host/uSMContainer.h"
#include "host/uUsuarioSessao.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/NivelTransacao.h"

#include <string>

namespace {

const char* const kVoltarVendaPendente = "UPDATE Venda SET Confirmada = 0 WHERE Id = :Id";

} // namespace

void TSMVendas::VoltarVendaPendente(std::int32_t pVenda_Id)
{
    const std::string texto = "Voltar venda pendente: " + std::to_string(pVenda_Id);
    KorvaneServidor->InserirLog(texto);
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    db::NivelTransacao nivel(c);
    // A sale that does not exist changes nothing and leaves no row.
    if (vendas::Executar(c, kVoltarVendaPendente, {{"Id", pVenda_Id}}) > 0)
        host::GravarLogSistema("ZGV XE", "Vendas", "Voltar venda pendente",
                               "Voltar venda pendente N° " + std::to_string(pVenda_Id), 0, host::UsuarioLogado());
    nivel.Confirmar();
}
