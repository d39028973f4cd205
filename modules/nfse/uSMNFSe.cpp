// TSMNFSe: a ticket's service-invoice data and the correction of its customer.
#include "modules/nfse/uSMNFSe.h"

#include "common/ZuDialogs.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// The invoice values under the main store's names; UNION removes rows equal in every column.
const char* const kDadosNFSe =
    "SELECT VPN.Id AS VendaPassagemNFSe_Id, VPN.Venda_Id, VPN.MSGPA50_Id, VPN.NFSe_Id, VPN.TipoNota,"
    " N.Situacao, N.SituacaoMotivo, VPN.Nome, N.DataRegistro, N.DataCompetencia, N.DataUltimaTentativa,"
    " N.LinkPDF, N.XML, VPN.TipoPessoa, VPN.CPF_CNPJ, VPN.Email, VPN.Telefone, VPN.UF, VPN.Localidade,"
    " VPN.Logradouro, VPN.Numero, VPN.Complemento, VPN.Bairro, VPN.CEP"
    " FROM VendaPassagemNFSe VPN JOIN NFSe N ON N.Id = VPN.NFSe_Id"
    " WHERE VPN.MSGPA50_Id = :Passagem_Id"
    " UNION"
    " SELECT VPN.Id, VPN.Venda_Id, VPN.MSGPA50_Id, VPN.NFSe_Id, VPN.TipoNota,"
    " N.Situacao, N.Motivo_Situacao, VPN.Nome, N.Data_Registro, N.Data_Competencia, N.Data_Ultima_Tentativa,"
    " N.Link_PDF, N.XML, VPN.TipoPessoa, VPN.CPF_CNPJ, VPN.Email, VPN.Telefone, VPN.UF, VPN.Localidade,"
    " VPN.Logradouro, VPN.Numero, VPN.Complemento, VPN.Bairro, VPN.CEP"
    " FROM VendaPassagemNFSe VPN JOIN ZuMais.NFSe N ON N.Id = VPN.NFSe_Id"
    " WHERE VPN.MSGPA50_Id = :Passagem_Id";

// All twelve customer columns are overwritten together, so the caller has to send the complete
// customer and not just the changed field. The request's sale, ticket, invoice link and note type
// are left as they are.
const char* const kAlterarCliente =
    "UPDATE VendaPassagemNFSe SET TipoPessoa = :TipoPessoa, CPF_CNPJ = :CPF_CNPJ, Nome = :Nome, Email = :Email,"
    " Telefone = :Telefone, Logradouro = :Logradouro, Numero = :Numero, Complemento = :Complemento, UF = :UF,"
    " Localidade = :Localidade, Bairro = :Bairro, CEP = :CEP"
    " WHERE Id = :Id";

} // namespace

TSMNFSe::TSMNFSe() = default;
TSMNFSe::~TSMNFSe() = default;

// The result takes its column names from the first half of the UNION, so Motivo_Situacao of the
// second store arrives as SituacaoMotivo. The halves are matched by position, which means a column
// added to one must be added at the same place in the other.
rtl::Variant TSMNFSe::CarregarDadosNFSePorPassagem(std::int32_t iPassagem_Id)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(kDadosNFSe);
    // The placeholder stands in both halves of the UNION and is bound once, by name.
    q->ParamByName("Passagem_Id").SetAsInteger(iPassagem_Id);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

bool TSMNFSe::AlterarDadosNFSe(std::shared_ptr<TNFSeDados>& Dados)
{
    // Checked before the dereference and before the transaction starts, so a missing object leaves
    // nothing to roll back.
    if (!Dados) GerarErroParametroNaoInformado("Dados");
    const TNFSeDados& d = *Dados;
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    try {
        std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(kAlterarCliente);
        // Pairs each placeholder of kAlterarCliente with its text; a new column needs an entry
        // here as well as in the statement. The values are references into Dados, not copies, and
        // are used only while it is alive.
        const struct {
            const char* nome;
            const std::string& valor;
        } campos[] = {{"TipoPessoa", d.TipoPessoa}, {"CPF_CNPJ", d.CPF_CNPJ},       {"Nome", d.Nome},
                      {"Email", d.Email},           {"Telefone", d.Telefone},       {"Logradouro", d.Logradouro},
                      {"Numero", d.Numero},         {"Complemento", d.Complemento}, {"UF", d.UF},
                      {"Localidade", d.Localidade}, {"Bairro", d.Bairro},           {"CEP", d.CEP}};
        for (const auto& campo : campos) q->ParamByName(campo.nome).SetAsString(campo.valor);
        q->ParamByName("Id").SetAsInteger(d.VendaPassagemNFSe_Id);
        q->ExecSQL();
        c->Commit();
        return true;
    } catch (const std::exception& e) {
        // The rollback comes before the new exception is raised, so that the session's connection
        // is not left inside the transaction. A failing Commit also ends up here.
        c->Rollback();
        throw rtl::Exception(std::string("Erro ao atualizar dados do cliente: ") + e.what());
    }
}
