/*
 * Turns one request into two key lists, the setting names and the stop codes, and queues a batched
 * read for both kinds.
 */
#include "modules/vendas/ConfirmacaoLeituras.h"

#include "host/uParametroSql.h"
#include "modules/horarios/LeiturasAntecipadas.h"
#include "modules/vendas/ConfirmacaoMarcacao.h"

#include <string>
#include <vector>

namespace confirmacao {

const std::vector<std::string>& ParametrosDaConfirmacao()
{
    // Built once and shared by reference; the engine asks for three of these names by the same
    // literal text, so a rename must reach both places.
    static const std::vector<std::string> nomes = {
        "HabilitaPrecificacaoConexao", "MotivoViagemObrigatorio", "OutrosTributos", "IdosoParcialConexaoEstadual",
        "MelhorIdadeDescontoPercentual", "QtdMaxPasseLivreNormal", "PedagioAdicionalIntegrado",
        "HabilitaLogErrorFormatacao", "PrecificacaoVedidIrirURL"};
    return nomes;
}

void AnteciparLeituras(const TPedidoConfirmacao& Pedido)
{
    horarios::AnteciparComValores(parametrosql::kSqlParametro, "Nome", ParametrosDaConfirmacao());
    std::vector<std::string> codigos;
    // Empty codes are dropped: a request with just origin and destination queues two.
    for (const std::string* c : {&Pedido.Origem_Codigo, &Pedido.Destino_Codigo, &Pedido.Embarque_Codigo,
                                 &Pedido.Desembarque_Codigo})
        if (!c->empty()) codigos.push_back(*c);
    horarios::AnteciparComValores(horarios::kSeccionamentoIdPrecificacao, "Codigo", std::move(codigos));
}

} // namespace confirmacao
