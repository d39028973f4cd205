// TSMPessoa: the registration score records (a header per registration event, one item per form
// field), the weights of the fields, and the privacy-log rows that follow every change of a
// customer's personal data.
#include "common/ZuDialogs.h"
#include "common/uTipo/Pessoa.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/CadastroClienteSql.h"
#include "modules/pessoa/ValorNulo.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/data/ClientDataSet.h"

#include <exception>

using namespace pessoa;

namespace {

using pessoa::NuloSeZero;


} // namespace

void TSMPessoa::InserirPontuacaoCadastroCliente(const std::shared_ptr<TPessoaPassageiro>& Cliente,
                                                data::TClientDataSet& cds)
{
    const TPessoaPassageiro& cliente = ParametroInformado(Cliente, "Cliente");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Nested in the caller's transaction when one is open: the commit releases only this part. A failed
    // statement undoes this part before the error goes on, so no header stays without its items.
    c->StartTransaction();
    try {
        Executar(kSqlInserirPontuacao, {{"Agente_Id", cliente.Usuario_Id},
                                        {"Agencia_Id", cliente.Agencia_Id},
                                        {"Cliente_Id", NuloSeZero(cliente.Id)},
                                        {"Evento", cliente.TipoCadastro}});
        const std::int32_t cabecalho = Abrir(true, kSqlUltimoId, {})->Fields(0).AsInteger();
        cds.First();
        while (!cds.Eof()) {
            Executar(kSqlInserirPontuacaoItem, {{"CadastroClientePontuacao_Id", cabecalho},
                                                {"Campo", cds.FieldByName("Campo").AsString()},
                                                {"Acao", cds.FieldByName("Acao").AsString()},
                                                {"Preenchido", cds.FieldByName("Preenchido").AsBoolean()}});
            cds.Next();
        }
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
}

void TSMPessoa::CarregarPesoCampos(std::shared_ptr<TCadastroClientePontuacaoPeso>& Peso)
{
    if (!Peso) Peso = std::make_shared<TCadastroClientePontuacaoPeso>();
    auto q = Abrir(false, "SELECT Campo, Peso FROM CadastroClientePontuacaoPeso ORDER BY Id", {});
    TCadastroClientePontuacaoPeso& p = *Peso;
    // Names compared exactly; a name given twice takes the later row, a weight without a row stays.
    const std::pair<const char*, std::int32_t TCadastroClientePontuacaoPeso::*> campos[] = {
        {"CPF", &TCadastroClientePontuacaoPeso::CPF},
        {"Nome", &TCadastroClientePontuacaoPeso::Nome},
        {"Celular", &TCadastroClientePontuacaoPeso::Celular},
        {"Telefone", &TCadastroClientePontuacaoPeso::Telefone},
        {"Documento", &TCadastroClientePontuacaoPeso::Documento},
        {"Email", &TCadastroClientePontuacaoPeso::Email},
        {"Cidade", &TCadastroClientePontuacaoPeso::Cidade},
        {"DataNascimento", &TCadastroClientePontuacaoPeso::DataNascimento},
        {"Sexo", &TCadastroClientePontuacaoPeso::Sexo}};
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string campo = q->FieldByName("Campo").AsString();
        for (const auto& [nome, membro] : campos)
            if (campo == nome) p.*membro = q->FieldByName("Peso").AsInteger();
    }
}

void TSMPessoa::LogSistemaLGPD(std::int32_t Pessoa_Id, const std::string& Sistema, const std::string& Operacao,
                               const std::string& Texto, const std::shared_ptr<TSessao>& Sessao)
{
    // No transaction of its own: the row joins the caller's, when there is one.
    Executar(kSqlInserirLogLGPD,
             {{"Pessoa_Id", NuloSeZero(Pessoa_Id)},
              {"Usuario_Id", Sessao ? NuloSeZero(Sessao->Usuario_Id) : rtl::Null},
              {"Seccionamento_Id", Sessao ? NuloSeZero(Sessao->Seccionamento_Id) : rtl::Null},
              {"Sistema", Sistema},
              {"Operacao", Operacao},
              {"Texto", Texto.empty() ? rtl::Null : rtl::Variant(Texto)}});
}
