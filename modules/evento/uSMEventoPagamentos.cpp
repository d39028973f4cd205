// TSMEvento: trip reasons and payments (card and PIX store codes, card brands and networks, banks).
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Query.h"
#include "platform/rpc/Convert.h"

namespace {

// The store code column of the company (its PessoaEmpresa code) in the state, gated by the state's
// LojaTEF_MultiEmpresa switch; the first row when the company has several in the state.
std::string SqlLojaMultiEmpresa(const char* coluna)
{
    // The column name is spliced into the text because SQL cannot bind an identifier, so coluna
    // must stay a constant of the code, as the two callers below pass it. The alias Loja lets both
    // callers read the same field whichever column was chosen.
    return std::string("SELECT UFTEF.") + coluna + " AS Loja FROM UFTEF"
           " JOIN UF ON UF.Id = UFTEF.UF_Id"
           " JOIN Pessoa ON Pessoa.Id = UFTEF.Empresa_Id"
           " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
           " WHERE UF.Sigla = :UF AND PessoaEmpresa.Codigo = :Empresa AND UF.LojaTEF_MultiEmpresa = 1"
           " ORDER BY UFTEF.Id LIMIT 1";
}

// Shared by both Acompanhante look-ups, so the id and the description come from the same row when
// several match: the one with the lowest Id. The wildcards belong to the bound value, not to this
// text.
const char* const kAcompanhante = "SELECT Id, Descricao FROM ViagemMotivoTipo"
                                  " WHERE Descricao LIKE :Descricao ORDER BY Id LIMIT 1";
const char* const kPrimeiroMotivo = "SELECT Id, Descricao FROM ViagemMotivoTipo ORDER BY Id LIMIT 1";

} // namespace

// ---- Trip reasons ---------------------------------------------------------------------------------

rtl::Variant TSMEvento::ViagemMotivoTipo()
{
    return KorvaneServidor->ResultOleVariant("SELECT Id, Codigo, Descricao FROM ViagemMotivoTipo ORDER BY Id");
}

// Matches the description exactly and answers 1 for one that is not found, without an error.
// ViagemMotivoTipo_Id_Default differs: it reads the lowest Id present and answers 0 on an empty
// table.
std::int32_t TSMEvento::ViagemMotivoTipo_Id(const std::string& MotivoViagem)
{
    auto q = Abrir(R, "SELECT Id FROM ViagemMotivoTipo WHERE Descricao = :Descricao ORDER BY Id LIMIT 1",
                   {{"Descricao", MotivoViagem}});
    return q->IsEmpty() ? 1 : q->FieldByName("Id").AsInteger();
}

std::string TSMEvento::ViagemMotivoTipo_Descricao(std::int32_t MotivoViagem_Id)
{
    // An unknown id is an error here, while the default and companion look-ups answer an empty
    // string when they find nothing.
    auto q = Abrir(R, "SELECT Descricao FROM ViagemMotivoTipo WHERE Id = :Id", {{"Id", MotivoViagem_Id}});
    if (q->IsEmpty()) GerarErro("Motivo da viagem não cadastrado ou indisponível: " + std::to_string(MotivoViagem_Id));
    return q->FieldByName("Descricao").AsString();
}

std::int32_t TSMEvento::ViagemMotivoTipo_Id_Default()
{
    // The same statement serves the default description, so the two answers describe one row as
    // long as the table does not change between the calls.
    auto q = Abrir(R, kPrimeiroMotivo, {});
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

std::string TSMEvento::ViagemMotivoTipo_Descricao_Default()
{
    auto q = Abrir(R, kPrimeiroMotivo, {});
    return q->IsEmpty() ? std::string() : q->FieldByName("Descricao").AsString();
}

std::int32_t TSMEvento::ViagemMotivoTipo_Acompanhante_Id()
{
    auto q = Abrir(R, kAcompanhante, {{"Descricao", "%Acompanhante%"}});
    // 0 means that no reason mentions a companion; callers must test for it before using the
    // result as a key.
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

std::string TSMEvento::ViagemMotivoTipo_Acompanhante_Descricao()
{
    auto q = Abrir(R, kAcompanhante, {{"Descricao", "%Acompanhante%"}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Descricao").AsString();
}

// ---- Payments -------------------------------------------------------------------------------------

std::string TSMEvento::LojaTEF_MultiEmpresa(const std::string& pUF, const std::string& pEmpresa)
{
    // An empty result has several causes that the caller cannot tell apart: the state's switch is
    // off, the state or company is unknown, or no UFTEF row links them. UFHabilitado_MultiEmpresa
    // answers the switch alone.
    auto q = Abrir(R, SqlLojaMultiEmpresa("CodigoLojaTEF"), {{"UF", pUF}, {"Empresa", pEmpresa}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Loja").AsString();
}

std::string TSMEvento::LojaPIX_MultiEmpresa(const std::string& pUF, const std::string& pEmpresa)
{
    auto q = Abrir(R, SqlLojaMultiEmpresa("CodigoLojaPIX"), {{"UF", pUF}, {"Empresa", pEmpresa}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Loja").AsString();
}

bool TSMEvento::UFHabilitado_MultiEmpresa(const std::string& pUF)
{
    auto q = Abrir(R, "SELECT LojaTEF_MultiEmpresa FROM UF WHERE Sigla = :UF", {{"UF", pUF}});
    // The emptiness test comes first, so an unknown state reads as not enabled and no field is
    // read from an empty result.
    return !q->IsEmpty() && q->FieldByName("LojaTEF_MultiEmpresa").AsInteger() != 0;
}

rtl::Variant TSMEvento::ListaBandeiraTEF()
{
    // With SELECT * the packet follows the table: a column added to or dropped from it reaches the
    // clients without a change here.
    return KorvaneServidor->ResultOleVariant("SELECT * FROM ZGV.BandeiraTEF ORDER BY ID");
}

rtl::Variant TSMEvento::ListaRedeTEF()
{
    return KorvaneServidor->ResultOleVariant("SELECT * FROM ZGV.RedeTEF ORDER BY ID");
}

std::string TSMEvento::BandeiraTEF_Descricao(std::int32_t pId)
{
    auto q = Abrir(R, "SELECT Descricao FROM BandeiraTEF WHERE Id = :Id", {{"Id", pId}});
    if (q->IsEmpty()) GerarErro("BandeiraTEF não cadastrada ou não encontrada");
    return q->FieldByName("Descricao").AsString();
}

std::string TSMEvento::RedeTEF_Descricao(std::int32_t pId)
{
    auto q = Abrir(R, "SELECT Descricao FROM RedeTEF WHERE Id = :Id", {{"Id", pId}});
    if (q->IsEmpty()) GerarErro("RedeTEF não cadastrada ou não encontrada");
    return q->FieldByName("Descricao").AsString();
}

bool TSMEvento::BancoSetText(const std::string& pCodigo, rpc::Out<std::int32_t>& iId, rpc::Out<std::string>& sNome)
{
    auto q = Abrir(R, "SELECT Id, Nome FROM Banco WHERE Codigo = :Codigo", {{"Codigo", pCodigo}});
    if (q->IsEmpty()) GerarErro("Banco não cadastrado ou não encontrado");
    // Both outputs are written only once a row is known to exist. The result is true whenever the
    // method returns; an unknown bank code is reported by the error, not by false.
    iId = q->FieldByName("Id").AsInteger();
    sNome = q->FieldByName("Nome").AsString();
    return true;
}
