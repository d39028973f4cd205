// TSMMonitor: the packets of the connected clients and of their versions, made from a copy of the
// service's client list taken under the client lock.
#include "host/uConexaoDataSnap.h"
#include "host/uSMContainer.h"
#include "modules/monitor/uSMMonitor.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Station name the monitoring program connects with; RetornaVersoesConectadas skips it so that the
// monitor does not count as a client version.
const std::string kEstacaoMonitor = "Monitor-DataSnap";

const std::string kSqlNomeSeccionamento = "SELECT Nome FROM Seccionamento WHERE Codigo = :Codigo";

// Serves both as the width of the SeccionamentoNome column and as the length names are cut to; the
// two must stay equal for a long name to fit.
constexpr int kTamanhoNome = 50;
// Width of the Versao column in both packets and also the length of the grouping key in
// RetornaVersoesConectadas.
constexpr int kTamanhoVersao = 20;

} // namespace

// Builds one row per entry of the copied client list. The monitor's own station is not filtered
// out here, unlike in RetornaVersoesConectadas, so the number of rows can exceed the sum of Qtd
// there.
rtl::Variant TSMMonitor::RetornaUsuariosConectados()
{
    try {
        data::TClientDataSet lista;
        lista.FieldDefs().Add("Estacao", data::ftString, 50);
        lista.FieldDefs().Add("Versao", data::ftString, kTamanhoVersao);
        lista.FieldDefs().Add("SeccionamentoCodigo", data::ftString, 10);
        lista.FieldDefs().Add("SeccionamentoNome", data::ftString, kTamanhoNome);
        lista.FieldDefs().Add("IP", data::ftString, 30);
        lista.FieldDefs().Add("Sessao", data::ftString, 50);
        lista.FieldDefs().Add("VersaoSO", data::ftString, 50);
        lista.FieldDefs().Add("Terminal_Id", data::ftInteger);
        // The column definitions have to be complete before this call, since it creates the
        // in-memory table from them.
        lista.CreateDataSet();

        // The records are copied under the client lock; the names are looked up after it is released.
        const std::vector<TConexaoDataSnap> clientes = KorvaneServidor->ListaUsuarioCopia();
        std::map<std::string, std::string> nomes; // agency code -> name, for this call
        // Looks a name up once per distinct code: thirty clients of one agency cost one query. A
        // code with no agency is remembered with an empty name, so it is not queried again either.
        // The name is returned by value.
        auto nomeDe = [&](const std::string& codigo) {
            auto it = nomes.find(codigo);
            if (it != nomes.end()) return it->second;
            auto q = KorvaneServidor->CriarADQueryLeitura();
            q->SetSQL(kSqlNomeSeccionamento);
            db::AssignParams(q->Params(), {{"Codigo", codigo}});
            q->Open();
            // Trimmed before it is cut, so leading blanks do not use up part of the allowed
            // length.
            std::string nome = q->IsEmpty() ? std::string()
                                            : rtl::LeftStr(rtl::Trim(q->FieldByName("Nome").AsString()), kTamanhoNome);
            return nomes.emplace(codigo, std::move(nome)).first->second;
        };
        for (const TConexaoDataSnap& c : clientes) {
            lista.Append();
            lista.FieldByName("Estacao").SetAsString(c.Estacao);
            lista.FieldByName("Versao").SetAsString(c.Versao);
            lista.FieldByName("SeccionamentoCodigo").SetAsString(c.SeccionamentoCodigo);
            // A client without an agency code gets an empty name and causes no query.
            lista.FieldByName("SeccionamentoNome")
                .SetAsString(c.SeccionamentoCodigo.empty() ? std::string() : nomeDe(c.SeccionamentoCodigo));
            lista.FieldByName("IP").SetAsString(c.IP);
            lista.FieldByName("Sessao").SetAsString(c.Sessao);
            lista.FieldByName("VersaoSO").SetAsString(c.VersaoSO);
            lista.FieldByName("Terminal_Id").SetAsInteger(c.TerminalId);
            lista.Post();
        }
        lista.First();
        return rtl::Variant(lista.Data());
    } catch (const std::exception& e) {
        // Any standard exception, from the name query as well as from the dataset, is passed on
        // with this context; no partial list is returned.
        throw rtl::Exception(std::string("Erro ao retornar usuários conectados: ") + e.what());
    }
}

// Counts first and builds the packet afterwards. Versions "1.2", "1.3", "1.2" give the rows (2,
// "1.2") and (1, "1.3"). Clients with an empty version text share one row.
rtl::Variant TSMMonitor::RetornaVersoesConectadas()
{
    try {
        // One row per version text (as the packet keeps it), in the order first seen.
        std::vector<std::pair<std::string, std::int32_t>> versoes;
        // The loop runs over a copy of the list, which the range-for keeps alive until the loop
        // ends.
        for (const TConexaoDataSnap& c : KorvaneServidor->ListaUsuarioCopia()) {
            if (c.Estacao == kEstacaoMonitor) continue;
            // Cut before comparing, so versions that differ only beyond this length fall into one
            // row instead of two rows that look the same.
            const std::string versao = rtl::LeftStr(c.Versao, kTamanhoVersao);
            // A linear search over a vector keeps the first-seen order, which a sorted map would
            // lose.
            auto it = versoes.begin();
            while (it != versoes.end() && it->first != versao) ++it;
            if (it == versoes.end())
                versoes.emplace_back(versao, 1);
            else
                ++it->second;
        }
        data::TClientDataSet lista;
        lista.FieldDefs().Add("Qtd", data::ftInteger);
        lista.FieldDefs().Add("Versao", data::ftString, kTamanhoVersao);
        lista.CreateDataSet();
        for (const auto& [versao, qtd] : versoes) {
            lista.Append();
            lista.FieldByName("Qtd").SetAsInteger(qtd);
            lista.FieldByName("Versao").SetAsString(versao);
            lista.Post();
        }
        lista.First();
        return rtl::Variant(lista.Data());
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao retornar versões conectadas: ") + e.what());
    }
}
