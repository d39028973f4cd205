// TSMPessoa: short look-ups around a customer (by document, by employee code, name and phone, the
// fields the point of sale fills when a CPF or CNPJ is typed, the sex of a first name), three
// one-column updates, and the read-only look-ups that payment and the fraud analysis make. None opens
// a transaction: the updates join the caller's, when one is open on the write connection.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/Utf8.h"

namespace {

constexpr bool R = false; // the session's read connection
constexpr bool W = true;  // the session's write connection

// The texts of a person's document in the form they are stored: 11 bare digits take the CPF mask,
// 14 bare digits the CNPJ mask; anything else is compared as it came.
std::string Mascarar(const std::string& doc)
{
    // The digits-only test has to come with the length test: a CPF that already has its mask is
    // also 14 characters long and would otherwise be formatted as a CNPJ. For example,
    // "11122233344" becomes "111.222.333-44", while that masked text is returned unchanged.
    if (SomenteNumeros(doc) && (doc.size() == 11 || doc.size() == 14)) return FormatarCPFCNPJ(doc);
    return doc;
}

// The newest confirmed negative-credit record of a person, with its situation: "CANCELADA" when a
// cancellation points to it, else "CONFIRMADA" (the query selects confirmed records only).
const char* const kSqlNegativacao =
    "SELECT Negativacao.Id, Pessoa.Nome AS pessoa_Nome,"
    " CASE WHEN EXISTS (SELECT 1 FROM NegativacaoCancel WHERE NegativacaoCancel.Negativacao_Id = Negativacao.Id)"
    "   THEN 'CANCELADA' WHEN Negativacao.Confirmada <> 0 THEN 'CONFIRMADA' ELSE 'NÃO CONFIRMADA' END AS Situacao"
    " FROM Negativacao JOIN Pessoa ON Pessoa.Id = Negativacao.Pessoa_Id"
    " WHERE Negativacao.Pessoa_Id = :Pessoa_Id AND Negativacao.Confirmada <> 0"
    " ORDER BY Negativacao.DataOperacao DESC, Negativacao.HoraOperacao DESC, Negativacao.Id DESC LIMIT 1";

// Starts from PessoaFisica, so companies are never found. The benefit and address tables are LEFT
// JOINs, so a person without them still gives a row. Each situation is the one with the highest
// Id, taken by a subquery so that the history doesn't multiply rows. The 'NÃO' in the two expiry
// columns also covers a person with no record, since comparing with NULL isn't true; read them
// together with the matching Emite column. A benefit is still valid on its expiry date itself.
const char* const kSqlNumDoc =
    "SELECT Pessoa.Id, Pessoa.Nome, Pessoa.Telefone1 AS Telefone, Pessoa.Telefone3 AS Celular,"
    " Pessoa.eMailWeb AS Email, PessoaFisica.Sexo, PessoaFisica.DataNascimento, PessoaFisica.RG,"
    " Localidade.Id AS Localidade_Id, Localidade.Nome AS Localidade_Descricao,"
    " (SELECT PessoaSituacao.Situacao FROM PessoaSituacao WHERE PessoaSituacao.Pessoa_Id = Pessoa.Id"
    "   ORDER BY PessoaSituacao.Id DESC LIMIT 1) AS Situacao,"
    " PessoaIdoso.Renda, PessoaIdoso.Vencimento, PessoaIdoso.Tipo AS TipoIdoso,"
    " IF(PessoaIdoso.EmiteGratuito = 1, 'SIM', 'NÃO') AS EmiteGratuito,"
    " (SELECT COUNT(*) FROM PessoaPassageiro WHERE PessoaPassageiro.Pessoa_Id = Pessoa.Id) AS QtdDependente,"
    " IF(PessoaJovem.Id IS NULL, 'NÃO', 'SIM') AS Jovem_EmiteGratuito,"
    " IF(CURRENT_DATE > PessoaJovem.DataVencto, 'SIM', 'NÃO') AS Jovem_Vencido,"
    " IF(PessoaEstudante.Id IS NULL, 'NÃO', 'SIM') AS EstudanteParcial_Emite,"
    " IF(CURRENT_DATE > PessoaEstudante.DataVencto, 'SIM', 'NÃO') AS EstudanteParcial_Vencido,"
    " (SELECT PessoaIdosoSituacao.Situacao FROM PessoaIdosoSituacao"
    "   WHERE PessoaIdosoSituacao.PessoaIdoso_Id = PessoaIdoso.Id ORDER BY PessoaIdosoSituacao.Id DESC LIMIT 1)"
    "   AS SituacaoIdoso,"
    " (SELECT PessoaJovemSituacao.Situacao FROM PessoaJovemSituacao"
    "   WHERE PessoaJovemSituacao.PessoaJovem_Id = PessoaJovem.Id ORDER BY PessoaJovemSituacao.Id DESC LIMIT 1)"
    "   AS SituacaoJovem"
    " FROM PessoaFisica JOIN Pessoa ON Pessoa.Id = PessoaFisica.Pessoa_Id"
    " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Pessoa.Id AND PessoaEndereco.Tipo = 'Residencial'"
    " LEFT JOIN Localidade ON Localidade.Id = PessoaEndereco.Localidade_Id"
    " LEFT JOIN PessoaIdoso ON PessoaIdoso.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaJovem ON PessoaJovem.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaEstudante ON PessoaEstudante.Pessoa_Id = Pessoa.Id"
    " WHERE PessoaFisica.CPF = :CPF LIMIT 1";

// The outer joins keep the person in the result when the address, or a link from city to country,
// is missing; those columns are then NULL. The address isn't limited to the residential one, so
// Tipo_1 tells which kind was returned. CPF, RG and birth date come from PessoaFisica and are NULL
// for a company.
const char* const kSqlAntiFraude =
    "SELECT Pessoa.Id, Pessoa.Tipo, Pessoa.Nome AS NomeTitular, Pessoa.Telefone1 AS Telefone,"
    " Pessoa.Telefone3 AS Celular, PessoaFisica.DataNascimento, PessoaFisica.CPF, PessoaFisica.RG,"
    " PessoaEndereco.Localidade_Id, Localidade.Nome AS Localidade_Nome, UF.Sigla AS UF_Sigla, Pais.Nome AS Pais,"
    " PessoaEndereco.Bairro, PessoaEndereco.Logradouro, PessoaEndereco.Numero, PessoaEndereco.CEP,"
    " PessoaEndereco.Tipo AS Tipo_1, Pessoa.eMailWeb AS Email"
    " FROM Pessoa"
    " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN Localidade ON Localidade.Id = PessoaEndereco.Localidade_Id"
    " LEFT JOIN UF ON UF.Id = Localidade.UF_Id"
    " LEFT JOIN PaisRegiao ON PaisRegiao.Id = UF.PaisRegiao_Id"
    " LEFT JOIN Pais ON Pais.Id = PaisRegiao.Pais_Id"
    " WHERE Pessoa.Id = :Id LIMIT 1";

} // namespace

std::int32_t TSMPessoa::Pessoa_Id(const std::string& CPF_CNPJ)
{
    const std::string doc = Mascarar(CPF_CNPJ);
    // Measured after masking: a CPF then has 14 characters and a CNPJ 18. Fourteen bare digits
    // have already become a masked CNPJ here, so they aren't mistaken for a CPF.
    const bool cpf = rtl::CharCount(doc) == 14;
    auto q = Abrir(R,
                   cpf ? "SELECT Pessoa.Id FROM Pessoa JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
                         " WHERE PessoaFisica.CPF = :Doc LIMIT 1"
                       : "SELECT Pessoa.Id FROM Pessoa JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Pessoa.Id"
                         " WHERE PessoaJuridica.CNPJ = :Doc LIMIT 1",
                   {{"Doc", doc}});
    // 0 stands for "no such customer"; no error is raised.
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

std::int32_t TSMPessoa::Funcionario_Id(const std::string& Funcionario_Codigo)
{
    auto q = Abrir(R, "SELECT Pessoa_Id FROM PessoaFuncionario WHERE CodigoSAT = :Codigo LIMIT 1",
                   {{"Codigo", Funcionario_Codigo}});
    return q->IsEmpty() ? 0 : q->FieldByName("Pessoa_Id").AsInteger();
}

// Gives the first phone only, and a document chosen in the order CPF, CNPJ, RG.
void TSMPessoa::InformarCliente(std::int32_t Pessoa_Id, rpc::Out<std::string>& Nome, rpc::Out<std::string>& Telefone,
                                rpc::Out<std::string>& Documento)
{
    // Cleared before the query, so a customer who isn't found returns three empty texts and not
    // values left from before.
    Nome = std::string();
    Telefone = std::string();
    Documento = std::string();
    auto q = Abrir(R,
                   "SELECT Pessoa.Nome, Pessoa.Telefone1, IFNULL(PessoaFisica.CPF, PessoaJuridica.CNPJ) AS Documento,"
                   " PessoaFisica.RG FROM Pessoa"
                   " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
                   " LEFT JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Pessoa.Id"
                   " WHERE Pessoa.Id = :Id LIMIT 1",
                   {{"Id", Pessoa_Id}});
    if (q->IsEmpty()) return;
    Nome = q->FieldByName("Nome").AsString();
    Telefone = q->FieldByName("Telefone1").AsString();
    const std::string doc = q->FieldByName("Documento").AsString();
    // IFNULL in the query passes over NULL only, so an empty CPF still arrives here as an empty
    // text. Testing for empty covers that case as well as the person with neither document, and
    // both fall back to the RG.
    Documento = doc.empty() ? q->FieldByName("RG").AsString() : doc;
}

// Unlike Pessoa_Id, this method doesn't mask the text before the look-up, so NumDoc must arrive
// masked: 14 bare digits would be searched as a CPF.
rtl::Variant TSMPessoa::CPF_CNPJ_SetText(const std::string& NumDoc, bool ValidarCliente)
{
    // The client sends the masked text: 14 characters are a CPF, anything else a CNPJ.
    const bool cpf = rtl::CharCount(NumDoc) == 14;
    // NULLIF turns empty phones into NULL so that COALESCE can pass over them: with Telefone1
    // empty and Telefone2 filled, Telefone2 is returned, and with all three blank the result is an
    // empty text. The e-mail is returned under two column names.
    const std::string sql =
        std::string("SELECT Pessoa.Id, Pessoa.Nome,"
                    " COALESCE(NULLIF(Pessoa.Telefone1, ''), NULLIF(Pessoa.Telefone2, ''), NULLIF(Pessoa.Telefone3, ''), '')"
                    "   AS Telefone,"
                    " Pessoa.eMailWeb AS Email, Pessoa.eMailWeb AS EmailWeb FROM Pessoa ") +
        (cpf ? "JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id WHERE PessoaFisica.CPF = :NumDoc"
             : "JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Pessoa.Id WHERE PessoaJuridica.CNPJ = :NumDoc");
    auto q = Abrir(R, sql, {{"NumDoc", NumDoc}});
    // Only the person's newest confirmed record is judged: when a cancellation points to it, the
    // customer passes. An unknown document skips the check and is returned as an empty result, not
    // as an error.
    if (ValidarCliente && !q->IsEmpty()) {
        auto n = Abrir(R, kSqlNegativacao, {{"Pessoa_Id", q->FieldByName("Id").AsInteger()}});
        if (!n->IsEmpty() && n->FieldByName("Situacao").AsString() == "CONFIRMADA")
            GerarErro("O cliente " + n->FieldByName("pessoa_Nome").AsString() +
                      " \r está com pendências com a empresa, verifique na conferência.");
    }
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

rtl::Variant TSMPessoa::NumDocSetText(const std::string& NumDoc)
{
    // Compared as it came, without masking, so the CPF must be in its stored form.
    return KorvaneServidor->ResultOleVariant(kSqlNumDoc, {{"CPF", NumDoc}});
}

// The result is true when the customer has no complete residential address, and false when one
// exists. Complete means a city, CEP, street and district that are all filled in. A residential
// address lacking only its CEP gives true, as does an unknown customer.
bool TSMPessoa::VerificaEnderecoResidencial(std::int32_t pCliente_Id)
{
    auto q = Abrir(R,
                   "SELECT Id FROM PessoaEndereco WHERE Pessoa_Id = :Pessoa_Id AND Tipo = 'Residencial'"
                   " AND Localidade_Id IS NOT NULL AND Localidade_Id <> 0"
                   " AND IFNULL(CEP, '') <> '' AND IFNULL(Logradouro, '') <> '' AND IFNULL(Bairro, '') <> '' LIMIT 1",
                   {{"Pessoa_Id", pCliente_Id}});
    return q->IsEmpty();
}

// The same name may be registered under both genders; the one with more registrations wins. With
// counts of 40 and 25, the gender counted 40 times is returned. An unknown name gives an empty
// text.
std::string TSMPessoa::CarregarGenero(const std::string& pNome)
{
    // Uses the write connection so that InserirGenero, which updates these counters there, also
    // sees changes its caller hasn't committed yet.
    auto q = Abrir(W, "SELECT Genero FROM PessoaNomeGenero WHERE Nome = :Nome ORDER BY Cadastros DESC LIMIT 1",
                   {{"Nome", pNome}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Genero").AsString();
}

// Derives the person's sex from the first name through CarregarGenero, stores it, and adds one to
// that name's counter, which in turn weighs on later look-ups.
void TSMPessoa::InserirGenero(std::int32_t Pessoa_Id)
{
    // Read on the write connection because the person may have been inserted in the caller's open
    // transaction, where the read connection wouldn't see the row yet.
    auto p = Abrir(W, "SELECT Nome FROM Pessoa WHERE Id = :Id", {{"Id", Pessoa_Id}});
    if (p->IsEmpty()) return;
    std::string nome = p->FieldByName("Nome").AsString();
    // Keeps the text before the first space: "Ana Paula" is looked up as "Ana", and a name without
    // spaces is used whole.
    if (const auto espaco = nome.find(' '); espaco != std::string::npos) nome.resize(espaco);
    const std::string genero = CarregarGenero(nome);
    // A name with no registered gender leaves Sexo as it was, and no row is added for it to the
    // name table.
    if (genero.empty()) return;
    Executar("UPDATE PessoaFisica SET Sexo = :Sexo WHERE Pessoa_Id = :Pessoa_Id",
             {{"Sexo", genero}, {"Pessoa_Id", Pessoa_Id}});
    // One statement: two sessions registering the same first name both count.
    Executar("UPDATE PessoaNomeGenero SET Cadastros = Cadastros + 1 WHERE Nome = :Nome AND Genero = :Genero",
             {{"Nome", nome}, {"Genero", genero}});
}

// Replaces whatever customer the sale had. When Venda_Id matches no sale, nothing changes and the
// caller isn't told.
void TSMPessoa::AtualizarClienteVenda(std::int32_t Pessoa_Id, std::int32_t Venda_Id)
{
    Executar("UPDATE Venda SET Pessoa_Id_Cliente = :Pessoa_Id WHERE Id = :Venda_Id",
             {{"Pessoa_Id", Pessoa_Id}, {"Venda_Id", Venda_Id}});
}

// Storing an empty pEmail also counts as filling the column, so later calls for that person change
// nothing.
void TSMPessoa::AtualizarPessoaEmail(std::int32_t pPessoa_Id, const std::string& pEmail)
{
    // A stored e-mail, even an empty one, is never overwritten.
    Executar("UPDATE Pessoa SET eMailWeb = :Email WHERE Id = :Id AND eMailWeb IS NULL",
             {{"Email", pEmail}, {"Id", pPessoa_Id}});
}

// In contrast to the e-mail, the number replaces the stored one every time. It goes to Telefone3,
// the column the queries above return as Celular.
void TSMPessoa::AtualizarPessoaTelefone(std::int32_t pPessoa_Id, const std::string& pTelefone)
{
    Executar("UPDATE Pessoa SET Telefone3 = :Telefone WHERE Id = :Id", {{"Telefone", pTelefone}, {"Id", pPessoa_Id}});
}

// ---- Payment and anti-fraud ------------------------------------------------------------------------

rtl::Variant TSMPessoa::CarregarPessoaAntiFraude(std::int32_t pPessoa_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlAntiFraude, {{"Id", pPessoa_Id}});
}

// Applies the same test as CPF_CNPJ_SetText, but by customer id and without a switch to turn it
// off. It returns normally when there is no confirmed record or the newest one was cancelled, so
// callers must let its exception through to stop the operation.
void TSMPessoa::VerificarNegativacaoCliente(std::int32_t Cliente_Id)
{
    auto n = Abrir(R, kSqlNegativacao, {{"Pessoa_Id", Cliente_Id}});
    if (!n->IsEmpty() && n->FieldByName("Situacao").AsString() == "CONFIRMADA")
        GerarErro("Cliente " + n->FieldByName("pessoa_Nome").AsString() +
                  " \r está com pendências com a empresa, verifique no departamento de conferencia.");
}

// True only when the person exists and the flag is non-zero. A NULL flag doesn't satisfy the
// comparison, so it gives false, as an unknown id does.
bool TSMPessoa::VerificarClienteListaBranca(std::int32_t pCliente_Id)
{
    return !Abrir(R, "SELECT Id FROM Pessoa WHERE Id = :Id AND IgnorarAntifraude <> 0", {{"Id", pCliente_Id}})->IsEmpty();
}

// Differs from InformarCliente in two ways: the phone is the first non-empty of the three, and the
// document has no fallback to the RG, so a customer without CPF and CNPJ gets an empty one.
void TSMPessoa::CarregarDadosClienteLinkPagamento(std::int32_t iPessoa_Id, rpc::Out<std::string>& Nome,
                                                  rpc::Out<std::string>& CPF_CNPJ, rpc::Out<std::string>& Telefone,
                                                  rpc::Out<std::string>& Email)
{
    Nome = std::string();
    CPF_CNPJ = std::string();
    Telefone = std::string();
    Email = std::string();
    auto q = Abrir(R,
                   "SELECT Pessoa.Nome, IFNULL(PessoaFisica.CPF, PessoaJuridica.CNPJ) AS CPF_CNPJ,"
                   " COALESCE(NULLIF(Pessoa.Telefone1, ''), NULLIF(Pessoa.Telefone2, ''), NULLIF(Pessoa.Telefone3, ''), '')"
                   "   AS Telefone, Pessoa.eMailWeb AS Email FROM Pessoa"
                   " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
                   " LEFT JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Pessoa.Id"
                   " WHERE Pessoa.Id = :Id LIMIT 1",
                   {{"Id", iPessoa_Id}});
    // The outputs were cleared above, so an unknown customer is reported as four empty texts; the
    // caller has to check for them.
    if (q->IsEmpty()) return;
    Nome = q->FieldByName("Nome").AsString();
    CPF_CNPJ = q->FieldByName("CPF_CNPJ").AsString();
    Telefone = q->FieldByName("Telefone").AsString();
    Email = q->FieldByName("Email").AsString();
}
