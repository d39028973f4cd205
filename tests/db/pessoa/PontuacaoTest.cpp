// Score records and privacy log: the header and its items in list order, a customer without id, and
// a failed item that takes its header with it, inside a caller's transaction that goes on.
#include "common/uTipo/Pessoa.h"
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/pessoa/RegistroClienteFixture.h"

using namespace korvane::test;
using namespace pessoatest;

namespace {

void Itens(data::TClientDataSet& cds, std::initializer_list<const char*> campos)
{
    cds.FieldDefs().Add("CadastroClientePontuacao_Id", data::ftInteger);
    cds.FieldDefs().Add("Campo", data::ftString, 100);
    cds.FieldDefs().Add("Acao", data::ftString, 50);
    cds.FieldDefs().Add("Preenchido", data::ftBoolean);
    cds.CreateDataSet();
    bool preenchido = true;
    for (const char* c : campos) {
        cds.Append();
        cds.FieldByName("Campo").SetAsString(c);
        cds.FieldByName("Acao").SetAsString("Alterar");
        cds.FieldByName("Preenchido").SetAsBoolean(preenchido);
        cds.Post();
        preenchido = !preenchido;
    }
}

} // namespace

TEST_F(RegistroClienteDb, AScoreHeaderKeepsItsItemsInOrderAndAFailedItemTakesItsHeaderWithIt)
{
    auto cliente = std::make_shared<TPessoaPassageiro>();
    cliente->Usuario_Id = 7;
    cliente->Agencia_Id = 2;
    cliente->TipoCadastro = "Balcão";
    data::TClientDataSet cds;
    Itens(cds, {"Telefone", "Telefone", "Email"});
    pessoa.InserirPontuacaoCadastroCliente(cliente, cds);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Agente_Id, Agencia_Id, IFNULL(Cliente_Id, '∅'), Evento,"
                        " (SELECT GROUP_CONCAT(CONCAT(Campo, '/', Preenchido) ORDER BY Id) FROM CadastroClientePontuacaoItem i"
                        "  WHERE i.CadastroClientePontuacao_Id = c.Id)) FROM CadastroClientePontuacao c"),
              "7|2|∅|Balcão|Telefone/1,Telefone/0,Email/1");

    // Inside a caller's transaction: the failure undoes the header and items, the caller's rows stay.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    ExecRaw("DELETE FROM CadastroClientePontuacao; DELETE FROM CadastroClientePontuacaoItem;"
            "CREATE TRIGGER RecusarItemEmail BEFORE INSERT ON CadastroClientePontuacaoItem FOR EACH ROW"
            " BEGIN IF NEW.Campo = 'Email' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'item recusado'; END IF; END");
    c->StartTransaction();
    pessoa.LogSistemaLGPD(0, "ZGV XE", "Teste", "", nullptr);
    cliente->Id = 200;
    const std::string m = Mensagem([&] { pessoa.InserirPontuacaoCadastroCliente(cliente, cds); });
    c->Commit();
    ExecRaw("DROP TRIGGER RecusarItemEmail");
    EXPECT_NE(m.find("item recusado"), std::string::npos) << m;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CadastroClientePontuacao"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CadastroClientePontuacaoItem"), "0");
    // Person 0 and an empty text go as NULL.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Pessoa_Id, '∅'), IFNULL(Usuario_Id, '∅'), Operacao, IFNULL(Texto, '∅'))"
                        " FROM LogSistemaLGPD"),
              "∅|∅|Teste|∅");
}
