// TSMPessoa: the situation histories of persons and free passes (append-only; the row with the
// highest Id is the current situation).
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/CadastroClienteSql.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>

// Adds one history row with the caller's own date and time, each turned into text separately ("nn"
// is minutes in the mask). Failure shows only as false, so a missing person and a failed insert
// look alike to the caller.
bool TSMPessoa::InserirPessoaSituacao(std::int32_t Usuario_Id, std::int32_t Pessoa_Id, const std::string& /*CPF_CNPJ*/,
                                      const std::string& Situacao, rtl::TDateTime DataSituacao,
                                      rtl::TDateTime HoraSituacao, const std::string& Obs)
{
    // Person 0 is the person this instance inserted last; with none, nothing is written.
    const std::int32_t pessoa = Pessoa_Id == 0 ? FUltimaPessoa_Id : Pessoa_Id;
    if (pessoa == 0) return false;
    try {
        Executar(pessoa::kSqlInserirPessoaSituacao,
                 {{"Usuario_Id", Usuario_Id},
                  {"Pessoa_Id", pessoa},
                  {"Situacao", Situacao},
                  {"DataSituacao", rtl::FormatDateTime("yyyy-mm-dd", DataSituacao)},
                  {"HoraSituacao", rtl::FormatDateTime("hh:nn:ss", HoraSituacao)},
                  {"Obs", Obs}});
        return true;
    } catch (const std::exception&) {
        // The caller's transaction goes on without the row.
        return false;
    }
}

// Finds the person by document first, then lists that person's situations from the newest down. An
// unknown document is no error: the list query still runs, with person 0, for whom
// InserirPessoaSituacao writes no row.
rtl::Variant TSMPessoa::ConsultaPessoaSituacao(const std::string& NumDoc)
{
    // A CPF or CNPJ typed bare or masked reduces to the masked form that the tables hold.
    const std::string digitos = ApenasNumeros(NumDoc);
    // Eleven digits are masked for the CPF side only. The CNPJ side then gets them bare and
    // matches no masked value, so one UNION serves both kinds of document.
    const std::string cpf = digitos.size() == 11 ? FormatarCPF(digitos) : digitos;
    const std::string cnpj = digitos.size() == 14 ? FormatarCNPJ(digitos) : digitos;
    auto q = Abrir(false,
                   "SELECT Pessoa_Id FROM PessoaFisica WHERE CPF = :CPF"
                   " UNION SELECT Pessoa_Id FROM PessoaJuridica WHERE CNPJ = :CNPJ",
                   {{"CPF", cpf}, {"CNPJ", cnpj}});
    const std::int32_t pessoa = q->IsEmpty() ? 0 : q->FieldByName("Pessoa_Id").AsInteger();
    // The inner join leaves out situations whose Usuario_Id has no row in Usuarios.
    return KorvaneServidor->ResultOleVariant(
        "SELECT Usuarios.Nome AS Usuario, PessoaSituacao.DataSituacao AS DataOperacao,"
        " PessoaSituacao.HoraSituacao AS HoraOperacao, PessoaSituacao.Obs AS Operacao"
        " FROM PessoaSituacao JOIN Usuarios ON Usuarios.IdUser = PessoaSituacao.Usuario_Id"
        " WHERE PessoaSituacao.Pessoa_Id = :Pessoa_Id ORDER BY PessoaSituacao.Id DESC",
        {{"Pessoa_Id", pessoa}});
}

// Changes a pass's situation by adding a row, and refuses only a repeat of the latest one. After A
// and then B, a new A is accepted, while B or b is refused because the comparison ignores case.
void TSMPessoa::IncluirSituacao(std::int32_t Id, std::int32_t Usuario_Id, const std::string& Situacao, const std::string& Obs)
{
    auto q = Abrir(true,
                   "SELECT Situacao FROM PessoaPasseSituacao WHERE PessoaPasse_Id = :Id ORDER BY Id DESC LIMIT 1",
                   {{"Id", Id}});
    // A pass without history compares as an empty text, so any non-empty situation can be its
    // first.
    const std::string atual = q->IsEmpty() ? std::string() : q->FieldByName("Situacao").AsString();
    if (rtl::SameText(atual, Situacao)) GerarErro("Esta situação já está ativa.");
    // The date and time are the database server's, not the caller's as in InserirPessoaSituacao.
    Executar("INSERT INTO PessoaPasseSituacao (PessoaPasse_Id, Situacao, Obs, DataOperacao, HoraOperacao, Usuario_Id)"
             " VALUES (:Id, :Situacao, :Obs, CURRENT_DATE, CURRENT_TIME, :Usuario_Id)",
             {{"Id", Id}, {"Situacao", Situacao}, {"Obs", Obs}, {"Usuario_Id", Usuario_Id}});
}
