#pragma once
// The small world of the issuing-agency, cheque and internet-payment tests. Agencies 9920001 "9921"
// (the old issuing agency), 9920002 "9922" (the new one) and 9920003 "9923" (the session's); company
// 99201. Embarked sale 9920001 holds voucher 9920101 (from which EMB ticket 9920111 was issued), voucher
// 9920102, BPe ticket 9920103 and voucher 9920104 of an agency code that names none; all of them are
// items of sale 9920001, which took 50.00 + 25.50 in cash and 40.00 by card. Every row of the range is
// removed before and after each test.
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace agenciaemissora {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline std::string N(long long v) { return std::to_string(v); }

constexpr int kAntiga = 9920001;
constexpr int kNova = 9920002;
constexpr int kSessaoAgencia = 9920003;
constexpr int kEmbarcada = 9920001;
constexpr int kVenda = 9920001;
constexpr int kVoucher = 9920101;
constexpr int kVoucher2 = 9920102;
constexpr int kBPe = 9920103;
constexpr int kVoucherSemAgencia = 9920104;
constexpr int kEmitida = 9920111;
constexpr int kCartaoAntiga = 9920011;
constexpr int kCartaoNova = 9920012;

const std::string kFaixa = " BETWEEN 9920000 AND 9929999";

const std::string kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '99201';"
    " DELETE FROM VendaTransacaoCartao WHERE SeccionamentoCartaoZuCard_Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id" + kFaixa + ";"
    " DELETE FROM VendaPagamentoSituacao WHERE VendaPagamento_Id" + kFaixa + ";"
    " DELETE FROM VendaPagamento WHERE Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItemBPe WHERE Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM VendaItemECF WHERE Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM VendaItem WHERE Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM Venda WHERE Id" + kFaixa + ";"
    " DELETE FROM Embarcado.Passagem WHERE Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixa + " OR Passagem_Id_Vinculada" + kFaixa + ";"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixa + ";"
    " DELETE FROM Cheque WHERE Id" + kFaixa + ";"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id" + kFaixa + ";"
    " DELETE FROM PessoaJuridica WHERE Pessoa_Id" + kFaixa + ";"
    " DELETE FROM PessoaEmpresa WHERE Id" + kFaixa + " OR Codigo = '99201';"
    " DELETE FROM Pessoa WHERE Id" + kFaixa + ";"
    " DELETE FROM Seccionamento WHERE Id" + kFaixa + " OR Codigo IN ('9921', '9922', '9923')";

// One ticket of company 99201 issued at agency `agencia` (a code), sold on `venda` (date and time).
struct Bilhete {
    int id;
    std::string modelo = "VOUCHER";
    std::string agencia = "9921";
    std::string tipo = "01";
    std::string venda = "2027-03-01 10:00:00";

    std::string Sql() const
    {
        return " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido,"
               " HorInic, HorPart, Categ, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, Poltrona, TipoBilh, SitBilh, NomePass,"
               " Venda) VALUES (" + N(id) + ", '99201', '99201', LPAD('" + modelo + "', 10, ' '), '    1', LPAD('" +
               N(id) + "', 10, '0'), '2027-03-10', '2027-03-10', '9921', '1', '15:00:00', '15:00:00', '01', '9921',"
               " '9922', '9921', '9922', '" + agencia + "', '12', '" + tipo + "', 'N', 'PASSAGEIRO " + N(id) + "', '" +
               venda + "');";
    }
};

inline std::string Vinculo(int principal, int vinculada, int tipo)
{
    return " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" +
           N(principal) + ", " + N(vinculada) + ", " + N(tipo) + ");";
}

// A ticket of the embarked sale, and an item of sale 9920001.
inline std::string Embarcado(int id)
{
    return " INSERT INTO Embarcado.Passagem (Id, MSGPA50_Id, Venda_Id) VALUES (" + N(id) + ", " + N(id) + ", " +
           N(kEmbarcada) + "); INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (" + N(id) + ", " + N(kVenda) +
           ", " + N(id) + ");";
}

// Branded-card terminals of the old and new agencies, active with a token.
inline std::string Cartao(int id, int agencia, bool ativo = true, bool token = true)
{
    return " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo, Token) VALUES (" + N(id) + ", " +
           N(agencia) + ", " + (ativo ? "1" : "0") + ", " + (token ? "'tok'" : "NULL") + ");";
}

inline std::string Mundo()
{
    return kLimpar + ";" +
           korvane::test::Cenario()
               .Agencia(kAntiga, "9921", "Emissora Antiga")
               .Agencia(kNova, "9922", "Emissora Nova")
               .Agencia(kSessaoAgencia, "9923", "Guichê Centro")
               .Empresa(9920009, "Viação Emissora", "99201")
               .Sql() +
           Bilhete{kVoucher}.Sql() + Bilhete{kVoucher2}.Sql() + Bilhete{kBPe, "BPE"}.Sql() +
           Bilhete{kVoucherSemAgencia, "voucher", "9999"}.Sql() + Bilhete{kEmitida, "EMB"}.Sql() +
           Vinculo(kVoucher, kEmitida, 10) + Embarcado(kVoucher) + Embarcado(kVoucher2) + Embarcado(kBPe) +
           Embarcado(kVoucherSemAgencia) +
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9920001, 9920001, 'Venda', 1);"
           " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9920001, 9920001, 'Dinheiro', 50),"
           "  (9920002, 9920001, 'Dinheiro', 25.5), (9920003, 9920001, 'Cartão de crédito', 40);";
}

inline std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 9920901;
    s->Seccionamento_Id = kSessaoAgencia;
    s->Seccionamento_Codigo = "9923";
    s->Seccionamento_Nome = "Guichê Centro";
    s->Funcionario_CodigoSAT = "S992";
    s->Funcionario_NomeUsual = "Agente";
    return s;
}

// The history notes of a ticket, oldest first.
inline V Historico(int id)
{
    return ColumnRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '99201' AND CBILHET = LPAD('" + N(id) +
                     "', 10, '0') ORDER BY Id");
}

// The issuing agency of tickets, as "id:code".
inline std::string Agencias(const std::string& ids)
{
    return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', CodAgExt) ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (" + ids +
                     ")");
}

// The card postings of the world's credentials as "type|credential|sale|value|note".
inline V Postagens()
{
    return ColumnRaw("SELECT CONCAT_WS('|', Tipo, SeccionamentoCartaoZuCard_Id, IFNULL(Venda_Id, '-'), Valor,"
                     " IFNULL(Observacao, '-')) FROM VendaTransacaoCartao WHERE SeccionamentoCartaoZuCard_Id" + kFaixa +
                     " ORDER BY Id");
}

class AgenciaEmissoraDb : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(Mundo()); }
    void TearDown() override { ExecRaw(kLimpar); }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace agenciaemissora
