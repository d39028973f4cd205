// The dependent tickets and the travel insurance of a ticket substitution: the steps called on a
// session's module inside a transaction of the session's write connection, with the substitution's
// state built here for the fifth and the fourth generation.
//
// The world (company "00975" at agency "9751", whose voucher company is "975"; sale 9750001; the
// agency's "VOUCHER" counter at series 7, next number 501; certificates 9750001..9750040 of "00975"):
//   old ticket 9750001 (BPE) with children 9750002 and 9750003; 9750003 insured by voucher 9750004
//     (policy 9750001);
//   old ticket 9750010 (BPE, no children) issued from voucher 9750011, whose children are 9750012
//     and 9750013; 9750014 was issued from 9750012 and is insured by voucher 9750015 (policy 9750002);
//   old ticket 9750020 (no insurance) issued from voucher 9750021, insured by voucher 9750022
//     (policy 9750003);
//   old ticket 9750030 insured twice: voucher 9750031 (policy 9750004), then 9750032 (policy 9750005);
//   old ticket 9750035 insured by voucher 9750036 that has no policy;
//   new ticket 9750040 of passenger 9750001; new ticket 9750041 already insured by voucher 9750042.
#include "common/uTipo/Horario.h"
#include "common/uTipo/Substituicao.h"
#include "host/uSMContainer.h"
#include "modules/vendas/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/fakes/FakeApiVendas.h"
#include "tests/fakes/FakeSeguradora.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/Cenario.h"
#include "tests/support/FalhaDeTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using vendas::substituicao::TContexto;
using vendas::substituicao::TGeracao;

namespace {

using V = std::vector<std::string>;

// The two generations as the engine runs them (the switches that these steps read).
using vendas::substituicao::kV4;
using vendas::substituicao::kV5;

// Builds one VALUES tuple in exactly the column order of kColunas, so a column added there needs a
// value here at the same position. Tickets start in situation 'N' with type '01', which is what
// lets the queries below tell an insurance voucher written by a step (type '27') from the world's
// own rows.
std::string Ticket(int id, const std::string& modelo, const std::string& bilhete)
{
    // Serie is padded on the left to five characters, and callers pass Modelo padded to ten ("
    // BPE", "   VOUCHER"), so queries that print these columns trim them first.
    return "(" + std::to_string(id) + ", '00975', '00975', '" + modelo + "', '    1', '" + bilhete +
           "', '2027-04-02', '2027-04-10', '2027-04-10', '09:30:00', '9751', '9751', '9751', '9752', '9751', '9752',"
           " 80, '9751', '9751', '01', 'N', 'PASSAGEIRO " + std::to_string(id) + "', '" + std::to_string(id) + "')";
}

// Ends in "VALUES ", so a caller appends Ticket() tuples joined by commas and closes the statement
// itself.
const char* const kColunas =
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, HorPart, CodLin,"
    " Linha, CodOrig, CodDes, CodEmb, Desemb, Tarifa, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc) VALUES ";

// Rows written outside the id range (vouchers, policies, cancellations, notes, sale items) are found
// through the company code, the range's links and the sale.
const std::string kLimpar =
    "DELETE FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id IN (SELECT S.Id FROM SeguroViagemPassagem S"
    "  JOIN MyOrb.MSGPA50 P ON P.Id = S.Passagem_Id WHERE P.Codigo = '00975') OR SeguroViagemPassagem_Id BETWEEN 9750000 AND 9759999;"
    " DELETE FROM SeguroViagemPassagem WHERE Id BETWEEN 9750000 AND 9759999"
    "  OR SeguroViagemCertificado_Id BETWEEN 9750000 AND 9759999"
    "  OR Passagem_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00975');"
    " DELETE FROM SeguroViagemCertificado WHERE Id BETWEEN 9750000 AND 9759999 OR EmpresaCodigo = '00975';"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00975')"
    "  OR Passagem_Id_Vinculada IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00975')"
    "  OR Passagem_Id_Principal BETWEEN 9750000 AND 9759999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '00975')"
    "  OR MSGPA50_Id BETWEEN 9750000 AND 9759999;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00975';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '00975' OR Id BETWEEN 9750000 AND 9759999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id = 9750001; DELETE FROM Venda WHERE Id = 9750001;"
    " DELETE FROM BPeNumeracao WHERE Agencia = '9751';"
    " DELETE FROM Seccionamento WHERE Id = 9750001 OR Codigo = '9751';"
    " DELETE FROM SeccionamentoAgenciadora WHERE Seccionamento_Id = 9750001;"
    " DELETE FROM PessoaEmpresa WHERE Id = 9750009 OR Codigo = '975';"
    " DELETE FROM Pessoa WHERE Id IN (9750001, 9750009); DELETE FROM PessoaFisica WHERE Pessoa_Id = 9750001;"
    " DELETE FROM PessoaEndereco WHERE Pessoa_Id = 9750001;"
    " DELETE FROM ZuPassagem.Gateway WHERE Id = 9750001 OR Type = 'VaiSeguro';"
    " DELETE FROM ZuPassagem.Gateway_Param WHERE Gateway_Id = 9750001;"
    " DELETE FROM Parametro WHERE Nome IN ('TipoEmpresaSeguroViagem', 'HabilitaLogHeroSeguros', 'EmailPadraoHeroSeguros',"
    "  'TelefonePadraoHeroSeguros', 'EnderecoPadraoHeroSeguros', 'BPeTipoAmbiente', 'URLHeroSegurosProducao',"
    "  'URLHeroSegurosHomologacao', 'APIv4URL', 'APIv4URLHomologacao', 'APIv4Autorizacao');";

// Returns one multi-statement script that deletes before it inserts. Because of that order it can
// run over any leftover state, and the tests run it again between cases to undo what the previous
// step changed.
std::string Mundo()
{
    std::string sql = kLimpar;
    sql += std::string(kColunas) + Ticket(9750001, "       BPE", "0000000001") + "," +
           Ticket(9750002, "       BPE", "0000000002") + "," + Ticket(9750003, "       BPE", "0000000003") + "," +
           Ticket(9750004, "   VOUCHER", "0000000004") + "," + Ticket(9750010, "       BPE", "0000000010") + "," +
           Ticket(9750011, "   VOUCHER", "0000000011") + "," + Ticket(9750012, "   VOUCHER", "0000000012") + "," +
           Ticket(9750013, "   VOUCHER", "0000000013") + "," + Ticket(9750014, "       BPE", "0000000014") + "," +
           Ticket(9750015, "   VOUCHER", "0000000015") + "," + Ticket(9750020, "       BPE", "0000000020") + "," +
           Ticket(9750021, "   VOUCHER", "0000000021") + "," + Ticket(9750022, "   VOUCHER", "0000000022") + "," +
           Ticket(9750030, "       BPE", "0000000030") + "," + Ticket(9750031, "   VOUCHER", "0000000031") + "," +
           Ticket(9750032, "   VOUCHER", "0000000032") + "," + Ticket(9750035, "       BPE", "0000000035") + "," +
           Ticket(9750036, "   VOUCHER", "0000000036") + "," + Ticket(9750040, "       BPE", "0000000040") + "," +
           Ticket(9750041, "       BPE", "0000000041") + "," + Ticket(9750042, "   VOUCHER", "0000000042") + ";";
    // A link reads from principal to linked ticket: type 2 goes to a child, 10 from a voucher to
    // the ticket issued from it, 11 to the insurance voucher. So (9750011, 9750010, 10) means that
    // voucher 9750011 issued ticket 9750010. The order of the two rows of 9750030 matters: 9750032
    // comes second and is therefore its newest insurance link.
    sql += " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id, Passageiro_Id) VALUES (9750040, 9750001, 9750001);"
           " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
           "  (9750001, 9750002, 2), (9750001, 9750003, 2), (9750003, 9750004, 11),"
           "  (9750011, 9750010, 10), (9750011, 9750012, 2), (9750011, 9750013, 2), (9750012, 9750014, 10),"
           "  (9750014, 9750015, 11), (9750021, 9750020, 10), (9750021, 9750022, 11),"
           "  (9750030, 9750031, 11), (9750030, 9750032, 11), (9750035, 9750036, 11), (9750041, 9750042, 11);"
           " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia, Seguradora) VALUES"
           "  (9750001, 9750004, 5, 'Capemisa'), (9750002, 9750015, 5, 'Capemisa'), (9750003, 9750022, 5, 'Capemisa'),"
           "  (9750004, 9750031, 5, 'Capemisa'), (9750005, 9750032, 5, 'Capemisa');"
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (9750001, 9750001, 'Venda');"
           " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00975', '9751', 'VOUCHER', '7', 500);"
           " INSERT INTO Parametro (Nome, Valor) VALUES ('TipoEmpresaSeguroViagem', '0'), ('HabilitaLogHeroSeguros', 'N'),"
           "  ('EmailPadraoHeroSeguros', 'seguro@empresa.test'), ('TelefonePadraoHeroSeguros', '11 3000-0000'),"
           "  ('EnderecoPadraoHeroSeguros', '{\"cep\":\"01000-000\",\"address\":\"Av. Padrão\",\"number\":\"1\","
           "\"complement\":\"\",\"neighborhood\":\"Centro\",\"city\":\"São Paulo\",\"state\":\"SP\"}'),"
           "  ('BPeTipoAmbiente', '1'), ('URLHeroSegurosProducao', 'http://127.0.0.1:9/'), ('URLHeroSegurosHomologacao', ''),"
           "  ('APIv4URL', 'http://127.0.0.1:9/'), ('APIv4URLHomologacao', ''), ('APIv4Autorizacao', 'chave-de-teste-975');"
           " INSERT INTO ZuPassagem.Gateway (Id, Type, Category) VALUES (9750001, 'VaiSeguro', 'insurance');"
           " INSERT INTO ZuPassagem.Gateway_Param (Gateway_Id, Index_Key, Index_Value) VALUES (9750001, 'plan_id', '7'),"
           "  (9750001, 'id', 'nacional');"
           " INSERT INTO Pessoa (Id, Nome, eMail) VALUES (9750001, 'PASSAGEIRO NOVO', 'novo@cliente.test');"
           " INSERT INTO PessoaFisica (Pessoa_Id, CPF, Sexo, DataNascimento) VALUES (9750001, '529.982.247-25', 'Feminino', '1980-05-17');";
    // Certificates carry consecutive ids, so a test can name the one it expects to be taken first.
    sql += " INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES ";
    // For i = 1 this gives id 9750001, certificate 7001 and number 101; for i = 40 it gives
    // 9750040, 7040 and 140. The concurrent test below uses eight of them at once, so the count
    // must not fall under that.
    for (int i = 1; i <= 40; ++i)
        sql += (i > 1 ? ", (" : "(") + std::to_string(9750000 + i) + ", '00975', 'D1', " + std::to_string(7000 + i) +
               ", '" + std::to_string(100 + i) + "')";
    sql += ";";
    // The agency points to its issuing company through Pessoa_Id_Emitente, which must equal the id
    // given to Empresa(). That company's code is "975", while the tickets carry "00975".
    return sql + korvane::test::Cenario()
                     .Agencia(9750001, "9751", "Agência Dependentes").Com("Pessoa_Id_Emitente", 9750009)
                     .Empresa(9750009, "Viação Dependentes", "975")
                     .Sql();
}

// Gives the tickets' situations as one string, such as "9750001:N 9750002:D". The result is in id
// order whatever the order of the argument, and a ticket that does not exist is simply absent from
// it. The list must hold at least one id, since an empty IN () is not valid SQL.
std::string Situacoes(const std::vector<int>& ids)
{
    std::string lista;
    for (int id : ids) lista += (lista.empty() ? "" : ",") + std::to_string(id);
    return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', SitBilh) ORDER BY Id SEPARATOR ' ') FROM MyOrb.MSGPA50"
                     " WHERE Id IN (" + lista + ")");
}

// Cancellation rows by policy, in id order.
V Cancelamentos()
{
    // The joins reach the company code through the policy's ticket, which keeps rows of other
    // companies out. A policy cancelled twice would appear twice, so comparing with a one-element
    // list also proves that there is no duplicate.
    return ColumnRaw("SELECT C.SeguroViagemPassagem_Id FROM SeguroViagemPassagemCancelamento C"
                     " JOIN SeguroViagemPassagem S ON S.Id = C.SeguroViagemPassagem_Id"
                     " JOIN MyOrb.MSGPA50 P ON P.Id = S.Passagem_Id WHERE P.Codigo = '00975' ORDER BY C.Id");
}

// Returns the note texts of one ticket in the order written. Notes hold no ticket id, so the match
// goes through the four-part key of company, model, series and number; two tickets sharing that
// key would share their notes.
V Notas(int passagem)
{
    return ColumnRaw("SELECT H.MOP FROM MyOrb.MSATA63 H JOIN MyOrb.MSGPA50 P ON H.CCODIGO = P.Codigo AND H.CMOD = P.Modelo"
                     " AND H.CSERIE = P.Serie AND H.CBILHET = P.Bilhete WHERE P.Id = " + std::to_string(passagem) +
                     " ORDER BY H.Id");
}

// The links from the old and the new ticket, as "principal>linked>type".
V Vinculos(int antiga, int nova)
{
    // Only links whose principal is one of the two tickets are listed, so a voucher that issued
    // the old ticket does not show up. Ordering by Id makes the expected lists depend on the order
    // in which a step writes its links.
    return ColumnRaw("SELECT CONCAT_WS('>', Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) FROM MyOrb.PassagemVinculo"
                     " WHERE Passagem_Id_Principal IN (" + std::to_string(antiga) + ", " + std::to_string(nova) +
                     ") ORDER BY Id");
}

// Insurance vouchers that step 16 wrote (the world's tickets are all of type "01").
V VouchersNovos()
{
    // One line per voucher, such as "00975|VOUCHER|7|0000000501|27|6.7500|N". An empty result
    // means that the step wrote none, or that its transaction was rolled back.
    return ColumnRaw("SELECT CONCAT_WS('|', Codigo, TRIM(Modelo), TRIM(Serie), Bilhete, TipoBilh, Tarifa, SitBilh)"
                     " FROM MyOrb.MSGPA50 WHERE Codigo = '00975' AND TipoBilh = '27' ORDER BY Id");
}

// Takes the highest id, so it identifies the new voucher only when a single one was written. With
// no such voucher MAX yields NULL, hence the callers use it after a run that is expected to create
// one.
std::string IdDoVoucherNovo()
{
    return ScalarRaw("SELECT MAX(Id) FROM MyOrb.MSGPA50 WHERE Codigo = '00975' AND TipoBilh = '27'");
}

// The request of one step: the session's agency and agent, the sale, the customer and the tickets.
void Preencher(TVendaSubstituicaoV3& p, int antiga, int nova, rtl::Currency valorSeguro)
{
    p.Venda_Id = 9750001;
    // The principal is the old ticket and the linked one the new ticket; swapping them would make
    // the steps cancel and insure the wrong side.
    p.PassagemVinculo_Principal = antiga;
    p.PassagemVinculo_Vinculada = nova;
    p.SessaoSeccionamento_Id = 9750001;
    p.SessaoSeccionamento_Codigo = "9751";
    p.SessaoSeccionamento_Nome = "Agência Dependentes";
    p.SessaoFuncionario_CodigoSAT = "S975";
    p.SessaoFuncionario_NomeUsual = "Ana Caixa";
    p.VendaPessoa_Id = 9750001;
    p.ValorSeguroViagem = valorSeguro;
}

// A step, or steps run one after the other in the same transaction.
using Passo = std::function<void(TSMVendas&, TContexto&)>;

// Runs one step on the module inside a transaction of the session's write connection, committed
// when the step returns; `registros` gets the insurer registrations it recorded, also when it fails.
void Executar(TSMVendas& v, const Passo& passo, int antiga, int nova, const TGeracao& geracao, int fornecedor,
              rtl::Currency valorSeguro, std::vector<TContexto::TRegistroSeguradora>& registros)
{
    // The request and the contract are declared ahead of the transaction and the context, so they
    // outlive both, also while an exception unwinds.
    TVendaSubstituicaoV3 pedido;
    Preencher(pedido, antiga, nova, valorSeguro);
    TContrato contrato;
    // Opened on the same write connection that the context receives, so that the step's writes
    // belong to this transaction. Leaving the scope without Confirmar() discards them.
    db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
    // Designated initializers have to follow the declaration order of TContexto, so a field moved
    // there must be moved here too.
    TContexto c{.Vendas = v,
                .Conexao = KorvaneServidor->ConexaoMysqlGravacao(),
                .Pedido = pedido,
                .Contrato = contrato,
                .Geracao = geracao,
                .FornecedorSeguroViagem = fornecedor,
                .NovaCodigo = "00975", // the new ticket's company code, as the engine reads it
                .NovaModelo = "BPE",
                .NovaSerie = "1",
                .NovaBilhete = {},
                .RegistrosSeguradora = {}};
    // The context is destroyed when the exception leaves this function, so its registrations have
    // to be copied out before the rethrow. Undoing the transaction does not take back what the
    // insurer has already registered, and this list is what still names it.
    try {
        passo(v, c);
    } catch (...) {
        registros = c.RegistrosSeguradora;
        throw;
    }
    registros = c.RegistrosSeguradora;
    // Reached only when the step returned normally; a step that throws skips the commit.
    nivel.Confirmar();
}

// Gives each test a fresh world, a session and a module. A test sets valorSeguro, calls Rodar()
// with one step, then reads the database through the helpers above and the insurer registrations
// through registros.
class SubstituicaoDependentes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world is rebuilt here and not removed in TearDown: the rows of a finished test stay
        // in the database until the next Mundo() deletes them.
        ExecRaw(Mundo());
        // These times are static and so shared by every TSMVendas in the process. They are lowered
        // for the tests here, and TearDown sets 60000 so that the values do not leak into other
        // fixtures.
        TSMVendas::DefinirTemposSeguro(1000, 1000);
    }
    void TearDown() override { TSMVendas::DefinirTemposSeguro(60000, 60000); }

    // The message the step raised, "(sem erro)" for none.
    std::string Rodar(const Passo& passo, int antiga, int nova = 9750040, const TGeracao& geracao = kV5, int fornecedor = 1)
    {
        // Executar() fills the list only once the step has returned or thrown. Clearing it first
        // keeps an earlier run's registrations from being taken for this one's.
        registros.clear();
        // The step's exception becomes its message here, after Executar() has already let the
        // transaction go, so a test sees the database as it stands after the commit or the
        // rollback. With supplier 1 the new insurance takes a certificate; with 2 it goes to the
        // outside insurer.
        return Mensagem([&] { Executar(vendas, passo, antiga, nova, geracao, fornecedor, valorSeguro, registros); });
    }

    // The outside insurer and the sales API as the fakes given.
    static void ApontarSeguradora(const fakes::FakeApiVendas& api, const fakes::FakeSeguradora& seguradora)
    {
        // Mundo() writes both parameters anew, so this must run after it and be repeated after
        // every rebuild within a test.
        ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(api.UrlBase(true)) + " WHERE Nome = 'APIv4URL';"
                " UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(seguradora.UrlBase()) +
                " WHERE Nome = 'URLHeroSegurosProducao'");
    }

    // Declared before the module: members are built in this order and destroyed in reverse, so the
    // session exists for the module's whole life.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
    // Starts at zero, the value for which no new insurance is written. Rodar() reads it at each
    // call, so a test sets it beforehand.
    rtl::Currency valorSeguro;
    std::vector<TContexto::TRegistroSeguradora> registros;
};

} // namespace

// The step changes the dependents and leaves the old ticket itself at 'N'. The children 9750002
// and 9750003 become 'D', and the voucher insuring 9750003 becomes 'C' with a cancellation row for
// its policy and a note.
TEST_F(SubstituicaoDependentes, ChildrenBecomeRefundedAndAnInsuredChildsVoucherIsCancelledOnce)
{
    EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoDependentes, 9750001), "(sem erro)");
    EXPECT_EQ(Situacoes({9750001, 9750002, 9750003, 9750004}), "9750001:N 9750002:D 9750003:D 9750004:C");
    EXPECT_EQ(Cancelamentos(), V{"9750001"});
    const V notas = Notas(9750004);
    // An assertion that stops the test, because notas[0] is read below.
    ASSERT_EQ(notas.size(), 1u);
    // The line with the database's date and time in the process's format.
    const std::regex forma("Operação\\.\\.\\.\\.\\.: Cancelamento de passagem \\(XE\\)\r\nData e hora\\.\\.: (.+)"
                           " \\( Servidor \\) \r\nSeccionamento: 9751 - Agência Dependentes\r\n"
                           "Usuário\\.\\.\\.\\.\\.\\.: S975 - Ana Caixa\r\n");
    std::smatch m;
    // Stops the test on a mismatch, since the captured date in m[1] is used next. The whole text
    // has to match, including the line breaks and the space after "Servidor )".
    ASSERT_TRUE(std::regex_match(notas[0], m, forma)) << notas[0];
    rtl::TDateTime quando;
    ASSERT_TRUE(rtl::TryStrToDateTime(m[1].str(), quando)) << m[1].str();
    // Formatting the parsed value again must give the same text. This catches a date that merely
    // happens to parse, for instance one written without the leading zeros of the process's
    // format.
    EXPECT_EQ(rtl::DateTimeToStr(quando), m[1].str());
    // A TDateTime counts days, so 5.0 / (24 * 60), about 0.0035, is five minutes. The margin
    // covers the run time and a small difference between the database's clock and the process's.
    EXPECT_LT(std::abs(quando.Value - rtl::Now().Value), 5.0 / (24 * 60)) << m[1].str();

    // Once more (the same ticket's dependents a second time): the policy keeps its one cancellation;
    // the voucher gets another note.
    EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoDependentes, 9750001), "(sem erro)");
    // Still one row after two runs: the cancellation is written once per policy, while the note
    // belongs to each run.
    EXPECT_EQ(Cancelamentos(), V{"9750001"});
    EXPECT_EQ(Notas(9750004).size(), 2u);
}

// The path followed is old ticket 9750010, its issuing voucher 9750011, that voucher's first child
// 9750012, the ticket 9750014 issued from it, and finally that ticket's insurance 9750015. The
// second child 9750013 stays at 'N' throughout.
TEST_F(SubstituicaoDependentes, AnElectronicTicketIssuedFromAVoucherFollowsTheVouchersFirstChildOnly)
{
    struct Caso {
        const char* modelo;
        const char* situacoes; // voucher, its two children, the ticket issued from the first, its insurance
        V cancelamentos;
    };
    // The old ticket's model decides whether the path is taken at all. "BPE-X" still counts, so
    // the model is not compared as a whole, while "bpe" and "BPe" do not, so letter case matters.
    const std::vector<Caso> casos = {
        {"       BPE", "9750011:D 9750012:D 9750013:N 9750014:D 9750015:C", {"9750002"}},
        {"BPE-X", "9750011:D 9750012:D 9750013:N 9750014:D 9750015:C", {"9750002"}},
        {"       bpe", "9750011:N 9750012:N 9750013:N 9750014:N 9750015:N", {}},
        {"       BPe", "9750011:N 9750012:N 9750013:N 9750014:N 9750015:N", {}},
        {"   VOUCHER", "9750011:N 9750012:N 9750013:N 9750014:N 9750015:N", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.modelo);
        // Each case starts from a new world, as the case before it has changed situations and
        // written a cancellation.
        ExecRaw(Mundo());
        // Only the model changes; the links go by ticket id and remain valid.
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Modelo = '" + std::string(caso.modelo) + "' WHERE Id = 9750010");
        EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoDependentes, 9750010), "(sem erro)");
        EXPECT_EQ(Situacoes({9750011, 9750012, 9750013, 9750014, 9750015}), caso.situacoes);
        EXPECT_EQ(Situacoes({9750010}), "9750010:N");
        EXPECT_EQ(Cancelamentos(), caso.cancelamentos);
    }

    // Without a ticket issued from the child, the child's own insurance is the one cancelled.
    ExecRaw(Mundo());
    // Cuts 9750014 off from the child 9750012 and hangs insurance voucher 9750015 directly on the
    // child. Policy 9750002 still belongs to that voucher, so the same policy is expected to be
    // cancelled although it is reached by a shorter path, and 9750014 keeps 'N'.
    ExecRaw("DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9750012 AND Tipo = 10;"
            " UPDATE MyOrb.PassagemVinculo SET Passagem_Id_Principal = 9750012 WHERE Passagem_Id_Vinculada = 9750015");
    EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoDependentes, 9750010), "(sem erro)");
    EXPECT_EQ(Situacoes({9750011, 9750012, 9750013, 9750014, 9750015}),
              "9750011:D 9750012:D 9750013:N 9750014:N 9750015:C");
    EXPECT_EQ(Cancelamentos(), V{"9750002"});
}

// Runs the step that cancels the old ticket's insurance. Its own link of type 11 comes first; only
// when it has none does the fifth generation look at the voucher that issued the ticket.
TEST_F(SubstituicaoDependentes, TheOldTicketsInsuranceFallsBackToTheIssuingVoucherInTheFifthGenerationOnly)
{
    struct Caso {
        int antiga;
        const TGeracao* geracao;
        const char* situacoes;
        V cancelamentos;
    };
    const std::vector<Caso> casos = {
        // The newest of two insurance links is the one cancelled.
        {9750030, &kV5, "9750031:N 9750032:C", {"9750005"}},
        {9750030, &kV4, "9750031:N 9750032:C", {"9750005"}},
        // No insurance of its own: the voucher's insurance (V5), nothing (V4).
        {9750020, &kV5, "9750021:N 9750022:C", {"9750003"}},
        {9750020, &kV4, "9750021:N 9750022:N", {}},
        // A voucher without a policy: cancelled and noted, no cancellation row.
        {9750035, &kV5, "9750036:C", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.antiga) + " " + caso.geracao->Nome);
        ExecRaw(Mundo());
        EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoSeguroAntigo, caso.antiga, 9750040, *caso.geracao), "(sem erro)");
        // The voucher that may be cancelled stands last in each list, which the note check below
        // relies on through back().
        const std::vector<int> vouchers = caso.antiga == 9750030   ? std::vector<int>{9750031, 9750032}
                                          : caso.antiga == 9750020 ? std::vector<int>{9750021, 9750022}
                                                                   : std::vector<int>{9750036};
        EXPECT_EQ(Situacoes(vouchers), caso.situacoes);
        EXPECT_EQ(Cancelamentos(), caso.cancelamentos);
        // The last character of the expected situations tells whether that voucher was cancelled.
        // "9750021:N 9750022:C" asks for one note, "9750021:N 9750022:N" for none.
        EXPECT_EQ(Notas(vouchers.back()).size(), std::string(caso.situacoes).back() == 'C' ? 1u : 0u);
    }
}

// Covers the certificate path from start to end: number, voucher, both links, policy, sale item
// and counter.
TEST_F(SubstituicaoDependentes, TheNewTicketsInsuranceVoucherIsLinkedToBothTicketsWithACertificate)
{
    valorSeguro = rtl::Currency(6.75);
    EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoSeguroNovo, 9750001), "(sem erro)");
    // The counter stood at 500, so the voucher is number 501, filled with zeros to ten digits, in
    // the counter's series 7. The value 6.75 comes back with the column's four decimals.
    EXPECT_EQ(VouchersNovos(), V{"00975|VOUCHER|7|0000000501|27|6.7500|N"});
    const std::string voucher = IdDoVoucherNovo();
    // The two child links were there before. The step adds type 11 from the new ticket first and
    // type 3 from the old ticket second, both to the same voucher.
    EXPECT_EQ(Vinculos(9750001, 9750040),
              (V{"9750001>9750002>2", "9750001>9750003>2", "9750040>" + voucher + ">11", "9750001>" + voucher + ">3"}));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', SeguroViagemCertificado_Id, Seguradora) FROM SeguroViagemPassagem"
                        " WHERE Passagem_Id = " + voucher),
              "9750001|Capemisa");
    // GROUP_CONCAT would list a second sale item after a comma, so equality also proves that there
    // is just one.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(MSGPA50_Id) FROM VendaItemBPe WHERE Venda_Id = 9750001"), voucher);
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Agencia = '9751'"), "501");
    EXPECT_TRUE(registros.empty());
}

// In none of these cases is the missing voucher an error: the step returns normally and leaves
// links and sale items alone.
TEST_F(SubstituicaoDependentes, NoInsuranceVoucherWithoutAValueAFreeNumberOrWhenTheNewTicketIsInsured)
{
    struct Caso {
        const char* nome;
        rtl::Currency valor;
        int nova;
        const TGeracao* geracao;
        bool semNumeracao;
    };
    // The insured new ticket appears for the fifth generation only, because the fourth insures
    // such a ticket again, as the next test shows.
    const std::vector<Caso> casos = {
        {"value 0", rtl::Currency(), 9750040, &kV5, false},
        {"value 0, V4", rtl::Currency(), 9750040, &kV4, false},
        {"insured new ticket", rtl::Currency(6.75), 9750041, &kV5, false},
        {"no free number", rtl::Currency(6.75), 9750040, &kV5, true},
        {"no free number, V4", rtl::Currency(6.75), 9750040, &kV4, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ExecRaw(Mundo());
        if (caso.semNumeracao) ExecRaw("DELETE FROM BPeNumeracao WHERE Agencia = '9751'");
        valorSeguro = caso.valor;
        EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoSeguroNovo, 9750020, caso.nova, *caso.geracao), "(sem erro)");
        EXPECT_EQ(VouchersNovos(), V{});
        // 9750020 is the principal of no link, so the only line that can appear is the insurance
        // that 9750041 brought along.
        EXPECT_EQ(Vinculos(9750020, caso.nova), caso.nova == 9750041 ? V{"9750041>9750042>11"} : V{});
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9750001"), "0");
    }
}

// Supplier 2 is passed on purpose: the policy nevertheless ends up with a certificate.
TEST_F(SubstituicaoDependentes, TheFourthGenerationInsuresAnInsuredNewTicketAgainWithTheCertificateInsurer)
{
    // The new ticket's voucher of link 11 is the one it has: linked from the old ticket, given a
    // certificate and a sale item; the outside insurer is never asked.
    fakes::FakeSeguradora seguradora;
    fakes::FakeApiVendas api;
    // The parameters point at the running fakes, so a request to the insurer would be recorded;
    // that is what gives the empty request list below its meaning.
    ApontarSeguradora(api, seguradora);
    valorSeguro = rtl::Currency(6.75);
    EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoSeguroNovo, 9750020, 9750041, kV4, 2), "(sem erro)");
    // Empty because the voucher in use is 9750042, one of the world's tickets of type '01'.
    EXPECT_EQ(VouchersNovos(), V{});
    EXPECT_EQ(Vinculos(9750020, 9750041), (V{"9750041>9750042>11", "9750020>9750042>3"}));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', SeguroViagemCertificado_Id, Seguradora) FROM SeguroViagemPassagem"
                        " WHERE Passagem_Id = 9750042"),
              "9750001|Capemisa");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(MSGPA50_Id) FROM VendaItemBPe WHERE Venda_Id = 9750001"), "9750042");
    EXPECT_TRUE(seguradora.Pedidos().empty());
    EXPECT_TRUE(registros.empty());
}

// Checks the registration list on success and again when a later write of the same step fails.
TEST_F(SubstituicaoDependentes, TheOutsideInsurersRegistrationIsRecordedForTheEngine)
{
    fakes::FakeApiVendas api;
    fakes::FakeSeguradora seguradora;
    ApontarSeguradora(api, seguradora);
    valorSeguro = rtl::Currency(6.75);

    EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoSeguroNovo, 9750001, 9750040, kV5, 2), "(sem erro)");
    const std::string voucher = IdDoVoucherNovo();
    // CONCAT_WS leaves NULL arguments out, so without IFNULL a missing certificate would drop its
    // column from the text instead of showing as "-".
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(SeguroViagemCertificado_Id, '-'), Seguradora, ValorReferencia,"
                        " Operacao) FROM SeguroViagemPassagem WHERE Passagem_Id = " + voucher),
              "-|Vai Seguros|6.7500|op-88");
    EXPECT_EQ(seguradora.Pedidos().size(), 1u);
    ASSERT_EQ(registros.size(), 1u);
    // The registration names the new ticket as well as the voucher that insures it.
    EXPECT_EQ(registros[0].Passagem_Id, 9750040);
    EXPECT_EQ(std::to_string(registros[0].Voucher_Id), voucher);
    EXPECT_EQ(registros[0].Operacao, "op-88");

    // A failure after the registration rolls the voucher back, yet the registration is still named.
    ExecRaw(Mundo());
    ApontarSeguradora(api, seguradora);
    // Makes the insert of the sale item fail. That insert comes after the insurer's registration,
    // so the failure hits when the outside call has already succeeded.
    korvane::test::FalhaDeTeste falha("VendaItemBPe", korvane::test::Operacao::Insert);
    // Armed on the write connection, the one that Executar() runs the step on.
    falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
    EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoSeguroNovo, 9750001, 9750040, kV5, 2), "Erro! \r\r" + falha.Texto());
    falha.Desarmar();
    EXPECT_EQ(VouchersNovos(), V{});
    // Rodar() emptied the list before this run, so the entry comes from the failed step.
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].Passagem_Id, 9750040);
    // The voucher's row is gone after the rollback, leaving no id to compare with; a positive id
    // shows that the voucher existed when the registration was recorded.
    EXPECT_GT(registros[0].Voucher_Id, 0);
    EXPECT_EQ(registros[0].Operacao, "op-88");
}

// Two different causes, no certificate left and a refusal by the insurer, both reach the caller
// behind "Erro! \r\r", and both leave no voucher behind.
TEST_F(SubstituicaoDependentes, EveryFailureOfTheNewTicketsInsuranceCarriesTheErrorPrefix)
{
    valorSeguro = rtl::Currency(6.75);
    // Leaves the company without a certificate, so the step fails in the policy part, which adds
    // its own text between the prefix and the cause.
    ExecRaw("DELETE FROM SeguroViagemCertificado WHERE EmpresaCodigo = '00975'");
    EXPECT_EQ(Rodar(&TSMVendas::SubstituicaoSeguroNovo, 9750001),
              "Erro! \r\rErro ao inserir dados do seguro viagem certificado/passagem: "
              "Não há certificado de seguro viagem disponível para a empresa 00975.");
    EXPECT_EQ(VouchersNovos(), V{});

    // The outside insurer's refusal; nothing was registered.
    ExecRaw(Mundo());
    fakes::FakeApiVendas api;
    fakes::FakeSeguradora seguradora;
    // The insurer answers in plain text here, and the step reports its general message for an
    // unknown error.
    seguradora.DefinirModo(fakes::FakeSeguradora::Modo::TextoPlano);
    ApontarSeguradora(api, seguradora);
    const std::string recusa = Rodar(&TSMVendas::SubstituicaoSeguroNovo, 9750001, 9750040, kV5, 2);
    EXPECT_EQ(recusa, "Erro! \r\rOcorreu um erro desconhecido na validação dos dados.");
    EXPECT_TRUE(registros.empty());
    EXPECT_EQ(VouchersNovos(), V{});
}

// Eight sessions cancel the insurance of the same ticket 9750030 together. Every one succeeds and
// writes its note, yet the policy ends with a single cancellation row.
TEST_F(SubstituicaoDependentes, ManySessionsCancellingOneInsuranceLeaveOneCancellationRow)
{
    // Calls Executar() directly, with a list local to each session, because Rodar() would have all
    // threads write the fixture's module and registros.
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(8, "dep975-", [](TSMVendas& v, int) {
        std::vector<TContexto::TRegistroSeguradora> r;
        Executar(v, &TSMVendas::SubstituicaoSeguroAntigo, 9750030, 9750040, kV5, 1, rtl::Currency(), r);
    });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    EXPECT_EQ(Cancelamentos(), V{"9750005"});
    EXPECT_EQ(Notas(9750032).size(), 8u);
}

// The sessions share no ticket here but do compete for the agency's number counter and the
// company's certificates.
TEST_F(SubstituicaoDependentes, ManySessionsSubstitutingDistinctInsuredTicketsAllGoThrough)
{
    // Eight old tickets each insured by a voucher with a policy, and eight new tickets: each session
    // cancels one old insurance and insures one new ticket, at the same moment as the others.
    std::string sql = kColunas;
    std::string vinculos, apolices;
    // For i = 0, ticket 9750100 is insured by voucher 9750200 and the new ticket is 9750300. The
    // suffix 10 + i always has two digits, so the numbers run from "0000000110" to "0000000117" at
    // ten digits and do not meet those of the world.
    for (int i = 0; i < 8; ++i) {
        sql += (i ? "," : "") + Ticket(9750100 + i, "       BPE", "00000001" + std::to_string(10 + i)) + "," +
               Ticket(9750200 + i, "   VOUCHER", "00000002" + std::to_string(10 + i)) + "," +
               Ticket(9750300 + i, "       BPE", "00000003" + std::to_string(10 + i));
        vinculos += std::string(i ? "," : "") + "(" + std::to_string(9750100 + i) + ", " + std::to_string(9750200 + i) + ", 11)";
        // The policy reuses the old ticket's id as its own. All these ids lie between 9750000 and
        // 9759999, the range that kLimpar deletes.
        apolices += std::string(i ? "," : "") + "(" + std::to_string(9750100 + i) + ", " + std::to_string(9750200 + i) +
                    ", 5, 'Capemisa')";
    }
    ExecRaw(sql + "; INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES " +
            vinculos + "; INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia, Seguradora) VALUES " + apolices);

    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(8, "dep975-", [](TSMVendas& v, int i) {
        // Both steps in one transaction, as the engine runs them.
        std::vector<TContexto::TRegistroSeguradora> r;
        // One lambda with both calls gives them the same context and a single commit, so a failure
        // in the second step would also undo the first one's cancellation.
        Executar(v, [](TSMVendas& m, TContexto& c) {
            m.SubstituicaoSeguroAntigo(c);
            m.SubstituicaoSeguroNovo(c);
        }, 9750100 + i, 9750300 + i, kV5, 1, rtl::Currency(6.75), r);
    });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    EXPECT_EQ(Cancelamentos().size(), 8u);
    // Eight distinct numbers show that no two sessions drew the same one from the counter.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT Bilhete) FROM MyOrb.MSGPA50 WHERE Codigo = '00975' AND TipoBilh = '27'"), "8");
    // COUNT(DISTINCT) ignores NULL and repeats, so 8 means that every new voucher holds a
    // certificate of its own.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT S.SeguroViagemCertificado_Id) FROM SeguroViagemPassagem S"
                        " JOIN MyOrb.MSGPA50 P ON P.Id = S.Passagem_Id WHERE P.TipoBilh = '27' AND P.Codigo = '00975'"),
              "8");
    // 500 plus eight vouchers: no number was lost between the sessions.
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Agencia = '9751'"), "508");
}
