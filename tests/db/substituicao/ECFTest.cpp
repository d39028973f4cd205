// The fiscal-printer counters of a substitution's new ticket, called as the substitution calls them:
// on a session, inside a transaction of its write connection. Agency 9770001 ("9771") holds ECF
// 9770001 with printer "SUB-ECF-1" at point of sale 4 for company 00053 (ECFItem 9770001, last
// number 120) and for company 00054 (ECFItem 9770002, last number 500); tickets 97702NN have a
// fiscal item each (VendaItemECF 97702NN of sale 9770001).
#include "common/uTipo/Horario.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Substituicao.h"
#include "host/uSMContainer.h"
#include "modules/vendas/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

const std::string kLimpar =
    "DELETE FROM VendaItemECF WHERE Venda_Id = 9770001;"
    " DELETE FROM ECFItem WHERE Id BETWEEN 9770000 AND 9770099; DELETE FROM ECF WHERE Id BETWEEN 9770000 AND 9770099;"
    " DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 9770050 AND 9770059;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9770050 AND 9770059;"
    " DELETE FROM Seccionamento WHERE Id = 9770001 OR Codigo = '9771'";

const std::string kMundo =
    kLimpar + ";" +
    korvane::test::Cenario()
        .Agencia(9770001, "9771", "Substituições ECF")
        .Empresa(9770050, "Viação da impressora", "00053")
        .Empresa(9770051, "Outra viação", "00054")
        .Sql() +
    " INSERT INTO ECF (Id, Seccionamento_Id) VALUES (9770001, 9770001);"
    " INSERT INTO ECFItem (Id, ECF_Id, Serial, Porta, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete) VALUES"
    "  (9770001, 9770001, 'SUB-ECF-1', 'COM1', 9770050, 4, 1, 'A', 120),"
    "  (9770002, 9770001, 'SUB-ECF-1', 'COM1', 9770051, 4, 2, 'B', 500);"
    " INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) SELECT 9770200 + seq, 9770001, 9770200 + seq FROM seq_1_to_20";

// The fourth-and-later switches; step 10 reads none of them.
const vendas::substituicao::TGeracao& kGeracao = vendas::substituicao::kV5;

// The printer's counters at the sale of the new ticket.
std::shared_ptr<TZuDadosECF> Dados(const std::string& coo = "000123", std::int32_t nf = 17, std::int32_t pdv = 4)
{
    auto d = std::make_shared<TZuDadosECF>();
    d->SetNumeroFabricacaoECF("SUB-ECF-1");
    d->SetCRZ("0031");
    d->SetCRO("2");
    d->SetCBP("5");
    d->SetMFDAdicional("A");
    d->SetNumeroOrdemUsuario("1");
    d->SetCOO(coo);
    d->SetCCF("0041");
    d->SetGRG("7");
    d->SetGNF("0");
    d->SetTotalizadorParcial(89.905);
    d->SetNF(nf);
    d->SetPDV(pdv);
    return d;
}

// The fiscal item of ticket 97702NN as one text.
std::string Item(int passagem)
{
    return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(NumeroECF, '-'), IFNULL(CRZ, '-'), IFNULL(CRO, '-'), IFNULL(CBP, '-'),"
                     " IFNULL(MFAdicional, '-'), IFNULL(NumeroOrdemUsuarioECF, '-'), IFNULL(COO, '-'), IFNULL(CCF, '-'),"
                     " IFNULL(GRG, '-'), IFNULL(GNF, '-'), IFNULL(Totalizador, '-'), IFNULL(ECFItem_Id, '-'), IFNULL(NF, 'NULL'))"
                     " FROM VendaItemECF WHERE MSGPA50_Id = " + std::to_string(passagem));
}

std::string Numeros()
{
    return ScalarRaw("SELECT GROUP_CONCAT(NumeroBilhete ORDER BY Id) FROM ECFItem WHERE Id IN (9770001, 9770002)");
}

class SubstituicaoECFDb : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(kMundo); }
    void TearDown() override { ExecRaw(kLimpar); }

    // Step 10 for new ticket `passagem` in a transaction of the session's write connection, committed
    // when it succeeds.
    static void Contar(TSMVendas& vendas, int passagem, TZuDadosECF& dados)
    {
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        TVendaSubstituicaoV3 pedido;
        pedido.PassagemVinculo_Vinculada = passagem;
        pedido.SessaoSeccionamento_Id = 9770001;
        pedido.SessaoSeccionamento_Codigo = "9771";
        TContrato contrato;
        vendas::substituicao::TContexto c{.Vendas = vendas, .Conexao = conexao, .Pedido = pedido, .Contrato = contrato,
                                          .Geracao = kGeracao, .NovaCodigo = {}, .NovaModelo = {}, .NovaSerie = {},
                                          .NovaBilhete = {}, .RegistrosSeguradora = {}};
        db::NivelTransacao nivel(conexao);
        vendas.SubstituicaoContadoresECF(c, dados);
        nivel.Confirmar();
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

// The counters one on as decimal text, the identification as sent, the printer item found by serial at
// the agency, NF kept or NULL for 0, and the printer's number one on for company 00053 alone.
TEST_F(SubstituicaoECFDb, TheNewTicketsCountersAndThePrintersNumber)
{
    struct Caso {
        const char* nome;
        int passagem;
        std::string coo;
        std::int32_t nf;
        const char* item;
    };
    const Caso casos[] = {
        {"zero-padded counters, NF 17", 9770201, "000123", 17, "SUB-ECF-1|31|2|5|A|1|124|42|8|1|89.905|9770001|17"},
        {"NF 0 is stored as NULL", 9770202, "999", 0, "SUB-ECF-1|31|2|5|A|1|1000|42|8|1|89.905|9770001|NULL"},
        {"blanks around a counter", 9770203, " 0009 ", 3, "SUB-ECF-1|31|2|5|A|1|10|42|8|1|89.905|9770001|3"},
    };
    int vezes = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto d = Dados(caso.coo, caso.nf);
        Contar(vendas, caso.passagem, *d);
        ++vezes;
        EXPECT_EQ(Item(caso.passagem), caso.item);
        EXPECT_EQ(Numeros(), std::to_string(120 + vezes) + ",500");
    }
    // Another ticket's item is left alone; an empty identification field is stored as NULL.
    EXPECT_EQ(Item(9770204), "-|-|-|-|-|-|-|-|-|-|-|-|NULL");
    auto d = Dados();
    d->SetCRZ("");
    d->SetNumeroFabricacaoECF("OUTRA");
    Contar(vendas, 9770204, *d);
    EXPECT_EQ(Item(9770204), "OUTRA|-|2|5|A|1|124|42|8|1|89.905|0|17");
}

// A counter that is not a decimal number is refused with its name and nothing is written; a point of
// sale without a printer of the company is refused with the printer message.
TEST_F(SubstituicaoECFDb, ABadCounterOrNoPrinterRefusesTheStep)
{
    struct Caso {
        const char* nome;
        std::shared_ptr<TZuDadosECF> dados;
        std::string mensagem;
    };
    auto gnf = Dados();
    gnf->SetGNF("12a");
    auto ccf = Dados();
    ccf->SetCCF("");
    auto grg = Dados();
    grg->SetGRG("-4");
    const Caso casos[] = {
        {"hexadecimal COO", Dados("0x1F"), "Contador COO da impressora fiscal inválido: \"0x1F\""},
        {"letters in GNF", gnf, "Contador GNF da impressora fiscal inválido: \"12a\""},
        {"empty CCF", ccf, "Contador CCF da impressora fiscal inválido: \"\""},
        {"negative GRG", grg, "Contador GRG da impressora fiscal inválido: \"-4\""},
        {"no printer at point of sale 9", Dados("1", 0, 9), "Impressora não cadastrada ou indisponível ECF no caixa 9"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(Mensagem([&] { Contar(vendas, 9770205, *caso.dados); }), caso.mensagem);
        EXPECT_EQ(Item(9770205), "-|-|-|-|-|-|-|-|-|-|-|-|NULL");
        EXPECT_EQ(Numeros(), "120,500");
    }
}

// Sixteen substitutions on one printer at once, each for its own new ticket: every one counts.
TEST_F(SubstituicaoECFDb, SixteenSessionsOnOnePrinterEachCountTheirTicket)
{
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(16, "substituicao-ecf", [](TSMVendas& v, int i) {
        auto d = Dados();
        Contar(v, 9770201 + i, *d);
    });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(Numeros(), "136,500");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemECF WHERE Venda_Id = 9770001 AND COO = 124 AND ECFItem_Id = 9770001"),
              "16");
}
