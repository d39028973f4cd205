// TSMPessoa: the update rules of dspPessoaPasse, run by the provider before and after each record of
// the client's change packet. Every rule runs on the session's write connection, inside the
// provider's transaction; a refusal raises, which fails that record (a reconcile error for the
// client) and leaves nothing of it.
#include "common/ZuDialogs.h"
#include "host/uPasse.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/StrUtils.h"

#include <exception>

namespace {

const char* const kNaoAtualizou = "Não foi possivel atualizar os dados";

// A date of the row as the statement receives it: NULL stays NULL.
rtl::Variant Data(const db::TDeltaRecord& rec, const char* campo)
{
    rtl::Variant v = rec.Value(campo);
    return v.IsEmptyOrNull() ? rtl::Null : v;
}

} // namespace

void TSMPessoa::dspPessoaPasseBeforeUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind, bool& /*applied*/)
{
    const std::string& lista = rec.DataSetName();
    if (lista.empty()) {
        if (kind == db::ukInsert) {
            // A number may be reused for the institution once no earlier pass of it is in force today.
            auto q = Abrir(true,
                           "SELECT EXISTS(SELECT 1 FROM PessoaPasse"
                           " JOIN PessoaPasseVigencia ON PessoaPasseVigencia.PessoaPasse_Id = PessoaPasse.Id"
                           " JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id"
                           " WHERE PessoaPasse.Numero = :Numero AND PessoaPasse.Pessoa_Id_Instituicao = :Instituicao_Id"
                           " AND " + host::CondicaoSobreposicao("CURRENT_DATE", "CURRENT_DATE") + ") AS EmUso",
                           {{"Numero", rec.Value("Numero")}, {"Instituicao_Id", rec.Value("Instituicao_Id")}});
            if (q->FieldByName("EmUso").AsInteger() != 0)
                GerarErro("Já existe um passe com o mesmo número para esta instituição.");
        } else if (kind == db::ukDelete) {
            // The details of the pass go with it, except the records of tickets issued on it.
            const db::TParamValues passe{{"PessoaPasse_Id", rec.OldValue("PessoaPasse_Id")}};
            try {
                for (const char* tabela : {"PessoaPasseUF", "PessoaPasseSeccionamento", "PessoaPasseCategoria",
                                           "PessoaPasseAcompanhante", "PessoaPasseSituacao"})
                    Executar(std::string("DELETE FROM ") + tabela + " WHERE PessoaPasse_Id = :PessoaPasse_Id", passe);
                auto periodos =
                    Abrir(true, "SELECT Id, Vigencia_Id FROM PessoaPasseVigencia WHERE PessoaPasse_Id = :PessoaPasse_Id",
                          passe);
                for (periodos->First(); !periodos->Eof(); periodos->Next()) {
                    const db::TParamValues v{{"Id", periodos->FieldByName("Id").AsInteger()},
                                             {"Vigencia_Id", periodos->FieldByName("Vigencia_Id").AsInteger()}};
                    Executar("DELETE FROM PessoaPasseVigencia WHERE Id = :Id", {v[0]});
                    Executar("DELETE FROM VigenciaCancel WHERE Vigencia_Id = :Vigencia_Id", {v[1]});
                    Executar("DELETE FROM Vigencia WHERE Id = :Vigencia_Id", {v[1]});
                }
            } catch (const std::exception&) {
                GerarErro(kNaoAtualizou);
            }
        }
        return;
    }

    // A detail inserted under a pass inserted by the same packet belongs to the pass's new id.
    if (kind == db::ukInsert && rec.Master() && rec.Master()->UpdateKind() == db::ukInsert)
        rec.SetNewValue("PessoaPasse_Id", rec.Master()->Value("PessoaPasse_Id"));

    if (!rtl::SameText(lista, "QPessoaPasseVigencia")) return;
    const db::TParamValues periodo{{"DataInicial", Data(rec, "DataInicial")},
                                   {"ObsInicial", rec.Value("ObsInicial")},
                                   {"DataFinal", Data(rec, "DataFinal")},
                                   {"ObsFinal", rec.Value("ObsFinal")}};
    if (kind == db::ukInsert) {
        const rtl::Variant proprio = rec.Value("Id");
        db::TParamValues v{{"PessoaPasse_Id", rec.Value("PessoaPasse_Id")},
                           {"Id", proprio.IsEmptyOrNull() ? rtl::Null : proprio},
                           periodo[0],
                           periodo[2]};
        auto q = Abrir(true,
                       "SELECT EXISTS(SELECT 1 FROM PessoaPasseVigencia"
                       " JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id"
                       " WHERE PessoaPasseVigencia.PessoaPasse_Id = :PessoaPasse_Id"
                       " AND (:Id IS NULL OR PessoaPasseVigencia.Id <> :Id)"
                       " AND " + host::CondicaoSobreposicao(":DataInicial", ":DataFinal") + ") AS Sobrepoe",
                       v);
        if (q->FieldByName("Sobrepoe").AsInteger() != 0)
            GerarErro("A vigência informada inclui datas que já estão em outra vigência.");
        Executar("INSERT INTO Vigencia (DataInicial, ObsInicial, DataFinal, ObsFinal)"
                 " VALUES (:DataInicial, :ObsInicial, :DataFinal, :ObsFinal)",
                 periodo);
        rec.SetNewValue("Vigencia_Id", UltimoIdInserido());
    } else if (kind == db::ukModify) {
        db::TParamValues v = periodo;
        v.emplace_back("Vigencia_Id", rec.Value("Vigencia_Id"));
        Executar("UPDATE Vigencia SET DataInicial = :DataInicial, ObsInicial = :ObsInicial, DataFinal = :DataFinal,"
                 " ObsFinal = :ObsFinal WHERE Id = :Vigencia_Id",
                 v);
    } else {
        const db::TParamValues v{{"Vigencia_Id", rec.OldValue("Vigencia_Id")}};
        Executar("DELETE FROM VigenciaCancel WHERE Vigencia_Id = :Vigencia_Id", v);
        Executar("DELETE FROM Vigencia WHERE Id = :Vigencia_Id", v);
    }
}

void TSMPessoa::dspPessoaPasseAfterUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind)
{
    if (!rec.DataSetName().empty() || kind != db::ukInsert) return;
    // The new pass id goes back to the client in pId, and to the details of the same packet through
    // the key.
    const std::int32_t id = UltimoIdInserido();
    rec.SetNewValue("pId", static_cast<std::int64_t>(id));
    rec.SetNewValue("PessoaPasse_Id", id);
}
