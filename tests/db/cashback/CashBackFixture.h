#pragma once
// The cash-back module on a test session, and the small world its tests share: agencies 5301 and
// 5302, line 53001, vehicle type of category "97", wallet 53001 of person 53001 (a natural person)
// and wallet 53002, rule 53001 "Cashback 5%" and tickets 53001..53009 issued on seat 01. Items,
// links, payments and refunds are written by each test with the helpers below; the wallet tables
// are emptied before every test.
#include "common/uTipo/Desconto.h"
#include "modules/cashback/uSMCashBack.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cashbacktest {

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline const std::string kTabelas =
    "DELETE FROM CarteiraDigital; DELETE FROM CarteiraDigitalItem; DELETE FROM CarteiraDigitalItemCashback;"
    " DELETE FROM CarteiraDigitalItemVendaPagamento; DELETE FROM VendaPagamento; DELETE FROM VendaPagamentoReembolso;"
    " DELETE FROM Cashback; DROP TRIGGER IF EXISTS CashBackTesteRecusa;"
    " DELETE FROM Seccionamento WHERE Id IN (53001, 53002) OR Codigo IN ('5301', '5302');"
    " DELETE FROM Linha WHERE Id = 53001 OR Codigo = '53001';"
    " DELETE FROM TipoVeiculo WHERE Id = 53001 OR CategoriaSAT = '97';"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id = 53001;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 53000 AND 53999;"
    + korvane::test::Cenario()
          .Agencia(53001, "5301", "Cashback Centro").Com("Tipo", "Agência Própria")
          .Agencia(53002, "5302", "Cashback Norte").Com("Tipo", "Agência Própria")
          .Linha(53001, "53001", 1).Com("Descricao", "Linha do cashback")
          .Sql() +
    " INSERT INTO TipoVeiculo (Id, Descricao_Reduzida, CategoriaSAT) VALUES (53001, 'EXEC', '97');"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (53001, '111.222.333-44');"
    " INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (53001, 53001), (53002, 53002);"
    " INSERT INTO Cashback (Id, Descricao, Emissor, Tipo, Valor) VALUES (53001, 'Cashback 5%', 'Agência', 'Percentual', 5);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Poltrona, SitBilh) SELECT 53000 + seq, '01', 'E' FROM seq_1_to_9";

inline void ReiniciarTabelas() { ExecRaw(kTabelas); }

// A wallet item with SQL expressions for its dates ("CURDATE()", "NOW() - INTERVAL 1 DAY", ...).
inline void Item(int id, int carteira, int passagem, const std::string& valor, const std::string& utilizado,
                 const std::string& registro = "NOW()", const std::string& validade = "CURDATE() + INTERVAL 30 DAY",
                 int estornado = 0)
{
    ExecRaw("INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo,"
            " Valor, Utilizado, DataHoraRegistro, DataValidade, Observacao, Estornado) VALUES (" +
            std::to_string(id) + ", " + std::to_string(carteira) + ", 7, 53001, " + std::to_string(passagem) +
            ", 'Cashback', " + valor + ", '" + utilizado + "', " + registro + ", " + validade + ", 'Cashback da venda', " +
            std::to_string(estornado) + ")");
}

inline void Vinculo(int item, int passagem, int ativo, const std::string& percentual = "5")
{
    ExecRaw("INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo,"
            " Sistema, DataHoraRegistro) VALUES (" +
            std::to_string(item) + ", 53001, " + std::to_string(passagem) + ", " + percentual + ", " +
            std::to_string(ativo) + ", 'ZGV', NOW())");
}

// A wallet payment of a sale that spent the item.
inline void Pagamento(int id, int venda, const std::string& valor, int item, const std::string& tipo = "Carteira digital")
{
    ExecRaw("INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (" + std::to_string(id) + ", " +
            std::to_string(venda) + ", '" + tipo + "', " + valor + ");"
            " INSERT INTO CarteiraDigitalItemVendaPagamento (CarteiraDigitalItem_Id, VendaPagamento_Id) VALUES (" +
            std::to_string(item) + ", " + std::to_string(id) + ")");
}

// Item 53100 (10.00 of ticket 53001, active link) spent by wallet payment 53300 of sale 53500.
inline void ItemGasto()
{
    Item(53100, 53001, 53001, "10.00", "Pagamento", "NOW() - INTERVAL 3 DAY");
    Vinculo(53100, 53001, 1, "5");
    Pagamento(53300, 53500, "10.00", 53100);
}

inline void Reembolso(int devolucao, int pagamento, const std::string& valor)
{
    ExecRaw("INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES (" +
            std::to_string(pagamento) + ", " + std::to_string(devolucao) + ", " + valor + ")");
}

// The credit request of the test wallet for a ticket.
inline std::shared_ptr<TGerarCashback> Credito(int passagem, rtl::Currency valor, int carteira = 53001)
{
    auto p = std::make_shared<TGerarCashback>();
    p->CarteiraDigital_Id = carteira;
    p->Usuario_Id = 7;
    p->Seccionamento_Id = 53001;
    p->Cashback_Id = 53001;
    p->Passagem_Id = passagem;
    p->Tipo = "Cashback";
    p->Utilizado = "Não";
    p->Observacao = "Cashback da venda";
    p->Valor = valor;
    p->Percentual = 5;
    p->DataOperacao = rtl::Now();
    p->DataValidade = rtl::TDateTime(rtl::Date().Value + 30);
    p->Ativo = true;
    return p;
}

// A packet of undone sales (column Venda_Id).
inline rtl::Variant Vendas(const std::vector<int>& vendas)
{
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Venda_Id", data::ftInteger);
    cds.CreateDataSet();
    for (int v : vendas) {
        cds.Append();
        cds.FieldByName("Venda_Id").SetAsInteger(v);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// Items as "value|spent|given back" in id order, and links as "item:ticket:active:refund".
inline V Itens(const std::string& onde = "1")
{
    return korvane::test::ColumnRaw("SELECT CONCAT(Valor, '|', Utilizado, '|', Estornado) FROM CarteiraDigitalItem WHERE " +
                                    onde + " ORDER BY Id");
}
inline V Vinculos()
{
    return korvane::test::ColumnRaw(
        "SELECT CONCAT(I.Valor, ':', L.Passagem_Id, ':', L.Ativo, ':', COALESCE(L.DevolucaoPassagem_Id, '-'))"
        " FROM CarteiraDigitalItemCashback L JOIN CarteiraDigitalItem I ON I.Id = L.CarteiraDigitalItem_Id ORDER BY L.Id");
}

using korvane::test::Mensagem;

// The four balances of a wallet over a period around today.
struct Saldos {
    rtl::Currency Utilizado, Vencido, Bloqueado, Disponivel;
};
inline Saldos Saldo(TSMCashBack& m, int carteira, int diasAntes = 400, int diasDepois = 0)
{
    rpc::Out<rtl::Currency> u, v, b, d;
    m.ConsultarSaldoCashback(carteira, rtl::TDateTime(rtl::Date().Value - diasAntes),
                             rtl::TDateTime(rtl::Date().Value + diasDepois), u, v, b, d);
    return {*u, *v, *b, *d};
}

class CashBackDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    TSMCashBack cashback; // created inside the session, as the server creates it
};

} // namespace cashbacktest
