#pragma once
// The remittance tests on a session over their world (RemessaDados.h): remittances of each kind written
// directly, and the state of a form in one text.
#include "tests/db/remessa/RemessaDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace remessatest {

constexpr int kOrigem = 9610001, kDestino = 9610002, kGaragem = 9610003, kTerceirizada = 9610004;
constexpr int kProduto = 9610001, kProdutoNaoNumerado = 9610002;
constexpr int kCobrador = 9610001, kAgente2 = 9610002, kAgente3 = 9610003, kUsuario = 9610001;

using Faixa = std::tuple<int, int, int>; // product, first, last

class RemessaTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { korvane::test::ServicoDeTeste(); }
    void SetUp() override { korvane::test::ExecRaw(Mundo()); }
    static void TearDownTestSuite() { korvane::test::ExecRaw(kApagar); }

    static std::string N(int v) { return std::to_string(v); }
    // The newest remittance of a table at this world's origin agency (other tests may write the table).
    static int Ultimo(const char* tabela)
    {
        const std::string agencia = std::string(tabela) == "RemessaEstoqueAgente" ? "Seccionamento_Id" : "Seccionamento_Id_Origem";
        return std::stoi(korvane::test::ScalarRaw(std::string("SELECT MAX(Id) FROM ") + tabela + " WHERE " + agencia + " = 9610001"));
    }
    static void Itens(const char* tabela, const char* chave, int id, const std::vector<Faixa>& faixas)
    {
        for (auto [produto, de, ate] : faixas)
            korvane::test::ExecRaw(std::string("INSERT INTO ") + tabela + " (" + chave + ", Produto_Id, NumeroInicial, NumeroFinal) VALUES (" +
                                   N(id) + ", " + N(produto) + ", " + N(de) + ", " + N(ate) + ")");
    }
    // An unconfirmed agency remittance from 9611 to `destino`, dated 2027-01-10.
    static int Agencia(int destino, const std::vector<Faixa>& faixas)
    {
        korvane::test::ExecRaw("INSERT INTO RemessaEstoque (Lote, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa,"
                               " HoraRemessa, Confirmada) VALUES ('L961', 9610001, " + N(destino) + ", '2027-01-10', '08:00:00', 0)");
        const int id = Ultimo("RemessaEstoque");
        Itens("RemessaEstoqueItem", "RemessaEstoque_Id", id, faixas);
        return id;
    }
    // An unconfirmed collector remittance from 9611 to 9615 for collector `cobrador` (0: none).
    static int Cobrador(int cobrador, const std::vector<Faixa>& faixas)
    {
        korvane::test::ExecRaw("INSERT INTO RemessaEstoqueCob (Seccionamento_Id_Origem, Seccionamento_Id_Destino, Pessoa_Id_Cobrador,"
                               " DataRemessa, HoraRemessa, Confirmada) VALUES (9610001, 9610005, " +
                               (cobrador ? N(cobrador) : std::string("NULL")) + ", '2027-01-10', '08:00:00', 0)");
        const int id = Ultimo("RemessaEstoqueCob");
        Itens("RemessaEstoqueCobItem", "RemessaEstoqueCob_Id", id, faixas);
        return id;
    }
    // An unconfirmed agent remittance at 9611 from `origem` to `destino` (0: the agency's own stock).
    static int Agente(int origem, int destino, const std::vector<Faixa>& faixas)
    {
        auto pessoa = [](int p) { return p ? N(p) : std::string("NULL"); };
        korvane::test::ExecRaw("INSERT INTO RemessaEstoqueAgente (Tipo, Seccionamento_Id, Pessoa_Id_AgenteOrigem, Pessoa_Id_AgenteDestino,"
                               " DataRemessa, HoraRemessa, Confirmada) VALUES ('Transferencia', 9610001, " +
                               pessoa(origem) + ", " + pessoa(destino) + ", '2027-01-10', '08:00:00', 0)");
        const int id = Ultimo("RemessaEstoqueAgente");
        Itens("RemessaEstoqueAgenteItem", "RemessaEstoqueAgente_Id", id, faixas);
        return id;
    }
    // "agency/employee/in transit" of a form of the numbered product ("-" for NULL).
    static std::string Forma(int numero, int produto = kProduto)
    {
        return korvane::test::ScalarRaw("SELECT CONCAT(IFNULL(Seccionamento_Id, '-'), '/', IFNULL(Pessoa_Id_Funcionario, '-'), '/',"
                                        " EmTransito) FROM ProdutoIndividual WHERE Produto_Id = " +
                                        N(produto) + " AND Numero = " + N(numero));
    }
    // How many forms of the numbered product are in transit.
    static int EmTransito()
    {
        return std::stoi(korvane::test::ScalarRaw("SELECT COUNT(*) FROM ProdutoIndividual WHERE Produto_Id = 9610001 AND EmTransito = 1"));
    }
    static std::string Sql(const std::string& s) { return korvane::test::ScalarRaw(s); }

    korvane::test::SessaoDeTeste sessao;
};

} // namespace remessatest
