// The shared builder of the agent settlement statements.
#include "modules/agencia/AcertoAgente.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <exception>

// An all-blank code such as "  " counts as a filter under Literal and as no filter under Aparado.
// The test only decides; the code itself is left untrimmed.
bool AcertoAgente::Aplica(const std::string& codigo, Codigo teste)
{
    return teste == Codigo::Literal ? !codigo.empty() : !rtl::Trim(codigo).empty();
}

// One left-to-right pass copies the plain text and replaces each marker. Values stay out of the
// text: with Agente_Codigo "07", "{agente:V.Agente}" becomes " AND V.Agente = :Agente_Codigo", and
// Valores supplies "07" later.
std::string AcertoAgente::Montar(std::string_view sql, const Filtro& filtro, Codigo agente, Codigo empresa)
{
    const bool comAgente = Aplica(filtro.Agente_Codigo, agente);
    const bool comEmpresa = Aplica(filtro.Empresa_Codigo, empresa);
    const bool comAgencia = Aplica(filtro.Agencia_Codigo, Codigo::Aparado);

    std::string texto;
    texto.reserve(sql.size() + 128);
    std::size_t pos = 0;
    while (pos < sql.size()) {
        const std::size_t abre = sql.find('{', pos);
        if (abre == std::string_view::npos) {
            texto.append(sql.substr(pos));
            break;
        }
        const std::size_t fecha = sql.find('}', abre);
        const std::size_t doisPontos = sql.find(':', abre);
        // The third test catches a marker without a colon, where the search runs on past the brace
        // and stops at a later one, as in "{agente} AND D >= :DataInicio".
        if (fecha == std::string_view::npos || doisPontos == std::string_view::npos || doisPontos > fecha)
            GerarErro("Filtro mal formado na consulta do acerto do agente.");
        texto.append(sql.substr(pos, abre - pos));
        const std::string_view nome = sql.substr(abre + 1, doisPontos - abre - 1);
        // The body starts after the first colon and ends at the first closing brace, so it may
        // hold parameters such as :Agente_Codigo but no brace of its own.
        const std::string_view corpo = sql.substr(doisPontos + 1, fecha - doisPontos - 1);
        auto igual = [&](const char* parametro) {
            texto.append(" AND ").append(corpo).append(" = :").append(parametro);
        };
        if (nome == "agente") {
            if (comAgente) igual("Agente_Codigo");
        } else if (nome == "empresa") {
            if (comEmpresa) igual("Empresa_Codigo");
        } else if (nome == "agencia") {
            if (comAgencia) igual("Agencia_Codigo");
        } else if (nome == "seagente") {
            if (comAgente) texto.append(corpo);
        } else if (nome == "seempresa") {
            if (comEmpresa) texto.append(corpo);
        } else {
            GerarErro("Filtro desconhecido na consulta do acerto do agente: " + std::string(nome));
        }
        pos = fecha + 1;
    }
    return texto;
}

// Expects the text after Montar has expanded it: a dropped marker leaves its parameter unnamed,
// and an unnamed parameter gets no value here. Names are compared without regard to case, and
// codes are passed as received, blanks included. The extra values are appended without being
// checked against the text.
db::TParamValues AcertoAgente::Valores(const std::string& sql, const Filtro& filtro, const db::TParamValues& extra)
{
    const auto preparado = db::PreprocessedSql(sql);
    const auto& nomes = preparado->names;
    auto nomeia = [&](const char* nome) {
        return std::any_of(nomes.begin(), nomes.end(), [&](const std::string& n) { return rtl::SameText(n, nome); });
    };
    db::TParamValues valores;
    if (nomeia("Agencia_Codigo")) valores.emplace_back("Agencia_Codigo", filtro.Agencia_Codigo);
    if (nomeia("Agente_Codigo")) valores.emplace_back("Agente_Codigo", filtro.Agente_Codigo);
    if (nomeia("Empresa_Codigo")) valores.emplace_back("Empresa_Codigo", filtro.Empresa_Codigo);
    if (nomeia("DataInicio")) valores.emplace_back("DataInicio", rtl::DateOf(filtro.DataInicio));
    if (nomeia("DataFim")) valores.emplace_back("DataFim", rtl::DateOf(filtro.DataFim));
    valores.insert(valores.end(), extra.begin(), extra.end());
    return valores;
}

rtl::Variant AcertoAgente::Listar(const Lista& lista, const Filtro& filtro, const db::TParamValues& extra)
{
    try {
        const std::string sql = Montar(lista.Sql, filtro, lista.Agente, lista.Empresa);
        return KorvaneServidor->ResultOleVariant(sql, Valores(sql, filtro, extra));
    } catch (const std::exception& e) {
        // Montar runs inside the try, so a malformed or unknown marker also gets the list's
        // prefix. Without a prefix the bare throw passes on the same exception, its type intact.
        if (!lista.Prefixo) throw;
        GerarErro(std::string(lista.Prefixo) + e.what());
    }
}

// The prefix of the list plays no part here: failures leave as raised. The one expanded text
// serves both the query and Valores, which keeps the bound values in step with the parameters it
// names.
std::unique_ptr<db::Query> AcertoAgente::Abrir(const Lista& lista, const Filtro& filtro, const db::TParamValues& extra)
{
    const std::string sql = Montar(lista.Sql, filtro, lista.Agente, lista.Empresa);
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), Valores(sql, filtro, extra));
    q->Open();
    return q;
}
