#pragma once
// The wallet, sale and agency modules on a test session, and the small world the wallet tests share:
// agency 82001 ("8201"), persons 82001..82004 (82001 Ana Lima, a natural person with CPF
// 821.001.001-01; the CPFs beginning "821." are the tests' own). Wallets, states, credits, details and
// payments are written by each test with the helpers below; the wallet tables are emptied before
// every test.
#include "common/uTipo.h"
#include "modules/agencia/uSMAgencia.h"
#include "modules/carteira/uSMCarteiraDigital.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace carteiratest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline const std::string kTabelas =
    "DELETE FROM CarteiraDigital; DELETE FROM CarteiraDigitalSituacao; DELETE FROM CarteiraDigitalItem;"
    " DELETE FROM CarteiraDigitalItemCashback; DELETE FROM CarteiraDigitalItemVendaPagamento;"
    " DELETE FROM CarteiraDigitalRestituicao; DELETE FROM CarteiraDigitalRestituicaoItem;"
    " DELETE FROM VendaPagamento; DELETE FROM VendaPagamentoPassagem;"
    " DELETE FROM Seccionamento WHERE Id = 82001 OR Codigo = '8201';"
    " DELETE FROM Pessoa WHERE Id BETWEEN 82001 AND 82004; DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 82001 AND 82004 OR CPF LIKE '821.%';"
    " DELETE FROM Venda WHERE Id BETWEEN 82000 AND 82999; DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 82000 AND 82999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 82000 AND 82999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 82000 AND 82999;"
    + korvane::test::Cenario().Agencia(82001, "8201", "Carteira Centro").Com("Tipo", "Agência Própria").Sql() +
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (82001, 'Ana Lima', 'Ana'), (82002, 'Bruno Reis', 'Bruno'),"
    "  (82003, 'Carla Dias', 'Carla'), (82004, 'Davi Melo', 'Davi');"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (82001, '821.001.001-01')";

inline void ReiniciarTabelas() { ExecRaw(kTabelas); }

// A wallet of the person with its state rows in order (none: a wallet without a state).
inline void Carteira(int id, int pessoa, const V& situacoes = {"Normal"})
{
    ExecRaw("INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (" + std::to_string(id) + ", " + std::to_string(pessoa) + ")");
    for (const auto& s : situacoes)
        ExecRaw("INSERT INTO CarteiraDigitalSituacao (CarteiraDigital_Id, Usuario_Id, Situacao, Observacao) VALUES (" +
                std::to_string(id) + ", 7, " + korvane::test::QuotedRaw(s) + ", 'cadastro')");
}

// A credit with SQL expressions for its dates ("NOW()", "CURDATE() + INTERVAL 30 DAY", ...).
struct Cred {
    int id;
    int carteira;
    const char* tipo;
    const char* valor;
    const char* utilizado = "Não";
    const char* registro = "NOW() - INTERVAL 1 DAY";
    const char* validade = "CURDATE() + INTERVAL 30 DAY";
    int estornado = 0;
    int referencia = 0;
};
inline void Credito(const Cred& c)
{
    ExecRaw("INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo,"
            " Valor, Utilizado, DataHoraRegistro, DataValidade, Estornado) VALUES (" +
            std::to_string(c.id) + ", " + std::to_string(c.carteira) + ", 7, 82001, " +
            (c.referencia ? std::to_string(c.referencia) : std::string("NULL")) + ", " + korvane::test::QuotedRaw(c.tipo) +
            ", " + c.valor + ", " + korvane::test::QuotedRaw(c.utilizado) + ", " + c.registro + ", " + c.validade + ", " +
            std::to_string(c.estornado) + ")");
}

// The cash-back detail of a credit.
inline void Detalhe(int item, int ativo, int passagem = 82501)
{
    ExecRaw("INSERT INTO CarteiraDigitalItemCashback (Id, CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo,"
            " Sistema) VALUES (" + std::to_string(item) + ", " + std::to_string(item) + ", 5, " + std::to_string(passagem) +
            ", 5, " + std::to_string(ativo) + ", 'ZGV')");
}

// A wallet payment of a sale that spent the credit, registered at the given moment.
inline void Pagamento(int id, int venda, const std::string& valor, int item, const std::string& registro = "NOW()")
{
    ExecRaw("INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, DataHoraRegistro) VALUES (" + std::to_string(id) + ", " +
            std::to_string(venda) + ", 'Carteira digital', " + valor + ", " + registro + ")");
    if (item)
        ExecRaw("INSERT INTO CarteiraDigitalItemVendaPagamento (CarteiraDigitalItem_Id, VendaPagamento_Id) VALUES (" +
                std::to_string(item) + ", " + std::to_string(id) + ")");
}

using korvane::test::Mensagem;

// An amount as "12.3" (no trailing zeros, "." as the separator), whatever the process's formats.
inline std::string Valor(rtl::Currency c)
{
    const std::int64_t raw = c.Raw();
    const std::int64_t a = raw < 0 ? -raw : raw;
    std::string s = (raw < 0 ? "-" : "") + std::to_string(a / 10000);
    std::string frac = std::to_string(10000 + a % 10000).substr(1);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    return frac.empty() ? s : s + "." + frac;
}

// Every row of a packet as the texts of the given columns joined by "|": "-" for NULL, amounts as
// Valor writes them, dates as "yyyy-mm-dd" (a time other than midnight as "yyyy-mm-dd hh:nn").
inline V Linhas(const rtl::Variant& pacote, const V& campos)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V out;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string linha;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            if (i) linha += "|";
            const auto& f = cds.FieldByName(campos[i]);
            if (f.IsNull())
                linha += "-";
            else if (data::IsDateTimeType(f.DataType()))
                linha += rtl::FormatDateTime(f.AsDateTime() == rtl::DateOf(f.AsDateTime()) ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn",
                                             f.AsDateTime());
            else if (f.DataType() == data::ftCurrency || f.DataType() == data::ftBCD || f.DataType() == data::ftFMTBcd)
                linha += Valor(f.AsCurrency());
            else
                linha += f.AsString();
        }
        out.push_back(linha);
    }
    return out;
}

// A date relative to the database's today, as Linhas writes it.
inline std::string Dia(int dias)
{
    return ScalarRaw("SELECT DATE_FORMAT(CURDATE() + INTERVAL " + std::to_string(dias) + " DAY, '%Y-%m-%d')");
}

class CarteiraDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    // Created inside the session, as the server creates them.
    TSMCarteiraDigital carteira;
    TSMVendas vendas;
    TSMAgencia agencia;
};

} // namespace carteiratest

namespace carteiratest {

// Wallet 82101 of person 82001 ("Normal") with one credit of every kind and use, registered one day
// apart in id order; wallet 82102 of person 82002 with credit 82211. Payment 82301 of sale 82401
// spent credit 82207 and paid tickets 82501 and 82502.
inline void CreditosDeAna()
{
    Carteira(82101, 82001);
    Carteira(82102, 82002);
    Credito({82201, 82101, "Cashback", "30.00", "Não", "NOW() - INTERVAL 20 DAY"});
    Credito({82202, 82101, "Cashback", "50.00", "NÃO", "NOW() - INTERVAL 19 DAY"});
    Credito({82203, 82101, "Cashback", "40.00", "Não", "NOW() - INTERVAL 18 DAY", "CURDATE() + INTERVAL 60 DAY"});
    Credito({82204, 82101, "Cashback", "9.00", "Não", "NOW() - INTERVAL 17 DAY"});  // detail inactive
    Credito({82205, 82101, "Cashback", "8.00", "Não", "NOW() - INTERVAL 16 DAY"});  // no detail
    Credito({82206, 82101, "Devolução", "20.00", "não", "NOW() - INTERVAL 15 DAY", "CURDATE() + INTERVAL 10 DAY", 0, 82700});
    Credito({82207, 82101, "Cashback", "7.00", "Pagamento", "NOW() - INTERVAL 14 DAY"});
    Credito({82208, 82101, "Cashback", "6.00", "Não", "NOW() - INTERVAL 13 DAY", "CURDATE() - INTERVAL 1 DAY"}); // expired
    Credito({82209, 82101, "Devolução", "5.00", "Restituição", "NOW() - INTERVAL 12 DAY"});
    Credito({82210, 82101, "Cashback", "4.00", "Pagamento", "NOW() - INTERVAL 11 DAY", "CURDATE() + INTERVAL 30 DAY", 1});
    Credito({82211, 82102, "Cashback", "3.00", "Não", "NOW() - INTERVAL 10 DAY"});
    for (int item : {82201, 82202, 82203, 82207, 82208, 82210, 82211}) Detalhe(item, 1);
    Detalhe(82204, 0);
    Pagamento(82301, 82401, "7.00", 82207);
    ExecRaw("INSERT INTO VendaPagamentoPassagem (VendaPagamento_Id, Passagem_Id, Valor) VALUES (82301, 82501, 3.50),"
            " (82301, 82502, 3.50)");
}

} // namespace carteiratest
