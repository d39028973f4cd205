#include "modules/vendas/ConfirmacaoLeituras.h"

#include "host/uParametroSql.h"
#include "modules/vendas/ConfirmacaoMarcacao.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Query.h"

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace confirmacao {

namespace {

// The stop-id read of the fare engine (TSMPrecificacao::SeccionamentoId).
const char* const kSqlSeccionamentoId = "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo LIMIT 1";

bool CaractereDeNome(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// `sql` with every ":name" parameter renamed ":name_<sufixo>".
std::string Renomear(const std::string& sql, const std::string& sufixo)
{
    std::string out;
    out.reserve(sql.size() + 32);
    for (std::size_t i = 0; i < sql.size(); ++i) {
        out += sql[i];
        if (sql[i] != ':' || i + 1 >= sql.size() || !CaractereDeNome(sql[i + 1])) continue;
        std::size_t fim = i + 1;
        while (fim < sql.size() && CaractereDeNome(sql[fim])) ++fim;
        out.append(sql, i + 1, fim - i - 1);
        out += "_" + sufixo;
        i = fim - 1;
    }
    return out;
}

// Reads `leituras` (copies of one read, each with its own values) in one statement: each read as a
// branch of a UNION ALL, its position first, its statement unchanged but for the parameter names.
void LerJuntas(const std::vector<std::unique_ptr<db::Query>>& leituras)
{
    const db::Query& primeira = *leituras.front();
    std::string sql;
    for (std::size_t i = 0; i < leituras.size(); ++i)
        sql += std::string(i == 0 ? "" : " UNION ALL ") + "SELECT " + std::to_string(i) + " AS Ordem, X.* FROM (" +
               Renomear(primeira.SQL(), std::to_string(i)) + ") X";
    db::Query lote;
    lote.SetConnection(primeira.GetConnection());
    lote.SetSQL(sql);
    std::vector<const db::Query*> ponteiros;
    for (std::size_t i = 0; i < leituras.size(); ++i) {
        const db::Query& q = *leituras[i];
        for (int k = 0; k < q.Params().Count(); ++k) {
            const db::TParam& de = q.Params()[k];
            db::TParam& para = lote.ParamByName(de.Name() + "_" + std::to_string(i));
            para.DataType = de.DataType;
            para.Size = de.Size;
            para.SetValue(de.Value());
        }
        ponteiros.push_back(&q);
    }
    db::GuardarPorPosicao(lote, ponteiros);
}

// When the first read of `sql` is opened: it and the same read with each of `valores` as its
// parameter `nome` (the other values as the first read's), in one statement; the ones the scope
// keeps already are left out, and a lone read goes to the database by itself.
void Antecipar(const std::string& sql, const std::string& nome, std::vector<std::string> valores)
{
    db::DefinirAntecipador(sql, [nome, valores = std::move(valores)](const db::Query& lida) {
        std::vector<std::unique_ptr<db::Query>> leituras;
        std::set<std::string> chaves;
        auto juntar = [&](std::unique_ptr<db::Query> q) {
            if (!db::LeituraGuardada(*q) && chaves.insert(q->ChaveDeLeitura()).second) leituras.push_back(std::move(q));
        };
        juntar(db::CopiaDaLeitura(lida));
        for (const std::string& v : valores) {
            auto q = db::CopiaDaLeitura(lida);
            q->ParamByName(nome).SetAsString(v);
            juntar(std::move(q));
        }
        if (leituras.size() >= 2) LerJuntas(leituras);
    });
}

} // namespace

const std::vector<std::string>& ParametrosDaConfirmacao()
{
    static const std::vector<std::string> nomes = {
        "HabilitaPrecificacaoConexao", "MotivoViagemObrigatorio", "OutrosTributos", "IdosoParcialConexaoEstadual",
        "MelhorIdadeDescontoPercentual", "QtdMaxPasseLivreNormal", "PedagioAdicionalIntegrado",
        "HabilitaLogErrorFormatacao", "PrecificacaoVedidIrirURL"};
    return nomes;
}

void AnteciparLeituras(const TPedidoConfirmacao& Pedido)
{
    Antecipar(parametrosql::kSqlParametro, "Nome", ParametrosDaConfirmacao());
    std::vector<std::string> codigos;
    for (const std::string* c : {&Pedido.Origem_Codigo, &Pedido.Destino_Codigo, &Pedido.Embarque_Codigo,
                                 &Pedido.Desembarque_Codigo})
        if (!c->empty()) codigos.push_back(*c);
    Antecipar(kSqlSeccionamentoId, "Codigo", std::move(codigos));
}

} // namespace confirmacao
