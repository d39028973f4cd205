// TSMUsuario: the electronic-ticket series that a workstation holds for each company tax number
// (CNPJ) under which the tickets of its state are issued. The database gives the series when the
// workstation's row is inserted (the trigger of bpecontroleserie takes the CNPJ's next number from its
// counter row, locked until the transaction ends), and the unique key on (MAC, CNPJ) keeps one row
// per workstation and CNPJ.
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/usuario/uSMUsuario.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"

#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kSqlCentralizadores =
    "SELECT pessoajuridica.CNPJ, pessoaempresa.Codigo AS Empresa"
    " FROM cnpjcentralizador"
    " JOIN uf ON uf.Id = cnpjcentralizador.UF_Id"
    " JOIN pessoaempresa ON pessoaempresa.id = cnpjcentralizador.PessoaEmpresa_Id"
    " JOIN pessoajuridica ON pessoajuridica.Id = cnpjcentralizador.PessoaJuridica_Id"
    " JOIN pessoa ON pessoa.id = pessoajuridica.Pessoa_Id"
    " WHERE uf.Sigla = :UF"
    " ORDER BY cnpjcentralizador.Id";

const char* const kSqlSerie = "SELECT Serie, CNPJ FROM bpecontroleserie WHERE MAC = :MAC AND CNPJ = :CNPJ";
// After an insert (ours, or another session's that ours ran into) the row is read as committed.
const char* const kSqlSerieAtual =
    "SELECT Serie, CNPJ FROM bpecontroleserie WHERE MAC = :MAC AND CNPJ = :CNPJ LOCK IN SHARE MODE";

constexpr unsigned kChaveDuplicada = 1062;

} // namespace

bool TSMUsuario::BPe_VerificarSerie(const std::string& pUF, const std::string& pMAC, rpc::Out<rtl::Variant>& Dados)
{
    data::TClientDataSet resultado;
    resultado.FieldDefs().Add("Empresa", data::ftString, 5);
    resultado.FieldDefs().Add("Serie", data::ftString, 3);
    resultado.FieldDefs().Add("CNPJ", data::ftString, 14);
    resultado.CreateDataSet();

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    bool resposta = false;
    try {
        std::vector<std::pair<std::string, std::string>> empresas; // code, CNPJ digits
        {
            auto q = Abrir(W, kSqlCentralizadores, {{"UF", pUF}});
            if (q->IsEmpty()) {
                c->Rollback();
                rtl::Abort();
            }
            for (q->First(); !q->Eof(); q->Next())
                empresas.emplace_back(q->FieldByName("Empresa").AsString(), ApenasNumeros(q->FieldByName("CNPJ").AsString()));
        }
        for (const auto& [empresa, cnpj] : empresas) {
            const db::TParamValues chave{{"MAC", pMAC}, {"CNPJ", cnpj}};
            auto serie = Abrir(W, kSqlSerie, chave);
            if (serie->IsEmpty()) {
                try {
                    Executar("INSERT INTO bpecontroleserie (CNPJ, MAC, TipoAmbiente) VALUES (:CNPJ, :MAC, '2')", chave);
                } catch (const db::EMySQLNativeException& e) {
                    // The same workstation registered the CNPJ from another session meanwhile.
                    if (e.ErrorCode() != kChaveDuplicada) throw;
                }
                serie = Abrir(W, kSqlSerieAtual, chave);
                if (serie->IsEmpty()) continue;
            }
            resultado.Append();
            resultado.FieldByName("Empresa").SetAsString(empresa.substr(0, 5));
            const data::TField& s = serie->FieldByName("Serie");
            if (!s.IsNull()) resultado.FieldByName("Serie").SetAsString(s.AsString());
            resultado.FieldByName("CNPJ").SetAsString(ApenasNumeros(serie->FieldByName("CNPJ").AsString()).substr(0, 14));
            resultado.Post();
            Dados = rtl::Variant(resultado.Data());
            resposta = !s.IsNull();
        }
        c->Commit();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (...) {
        c->Rollback();
        throw;
    }
    return resposta;
}
