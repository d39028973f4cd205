#pragma once
// The payment module on a test session, and the small world its tests share: agency 80001 ("8001")
// with an active card-operator credential 80001, agency 80002 ("8002") without one, sales 80001..80009
// at agency 80001 and 80010 at agency 80002 (sale 80001 with tickets 80001 and 80002), and passenger
// 80001 whose wallet 80001 holds active cash-back credits of 30, 50 and 40 (items 80101..80103, in that
// order, same validity), with a second wallet 80002 of person 80002 holding credit 80201 of 25.
#include "common/uTipo/Pagamento.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/json/Marshal.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/DbConnection.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pagamentotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline const std::string kMundo =
    "DELETE FROM VendaPagamento; DELETE FROM VendaPagamentoItem; DELETE FROM VendaPagamentoPassagem;"
    " DELETE FROM VendaTransacaoCartao; DELETE FROM CarteiraDigital; DELETE FROM CarteiraDigitalItem;"
    " DELETE FROM CarteiraDigitalItemCashback; DELETE FROM CarteiraDigitalItemVendaPagamento;"
    " DELETE FROM CarteiraDigitalRestituicao; DELETE FROM CarteiraDigitalRestituicaoItem;"
    " DELETE FROM EncomendaPagamento; DELETE FROM LogSistema; DELETE FROM EnviarEmail;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 80000 AND 80999 OR Seccionamento_Id IN (80001, 80002);"
    " DELETE FROM Seccionamento WHERE Id IN (80001, 80002) OR Codigo IN ('8001', '8002');"
    " DELETE FROM Venda WHERE Id BETWEEN 80000 AND 80999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 80000 AND 80999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 80000 AND 80999;"
    " DELETE FROM Usuarios WHERE IdUser = 80001;"
    " DELETE FROM Parametro WHERE Nome IN ('Substituicao_EnviarEmail_Remetente', 'Pagamento_EnviarEmail_Destinatario');"
    + korvane::test::Cenario()
          .Agencia(80001, "8001", "Pagamentos Centro")
          .Agencia(80002, "8002", "Pagamentos Norte")
          .Sql() +
    " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (80001, 80001, 1);"
    " INSERT INTO Venda (Id, Seccionamento_Id) SELECT 80000 + seq, 80001 FROM seq_1_to_9;"
    " INSERT INTO Venda (Id, Seccionamento_Id) VALUES (80010, 80002);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Tarifa, TaxaEmb, Pedagio) VALUES (80001, 60, 3.33, 1.5), (80002, 35, 0, 0);"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (80001, 80001), (80001, 80002);"
    " INSERT INTO Usuarios (IdUser, Nome) VALUES (80001, 'Caixa dos Pagamentos');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('Substituicao_EnviarEmail_Remetente', 'caixa@empresa.test'),"
    "  ('Pagamento_EnviarEmail_Destinatario', 'financeiro@empresa.test');"
    " INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (80001, 80001), (80002, 80002);"
    " INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo, Valor,"
    "  Utilizado, DataHoraRegistro, DataValidade, Observacao) VALUES"
    "  (80101, 80001, 1, 80001, 80001, 'Cashback', 30, 'Não', '2026-01-01 10:00', CURDATE() + INTERVAL 60 DAY, 'Cashback'),"
    "  (80102, 80001, 1, 80001, 80002, 'Cashback', 50, 'Não', '2026-01-01 10:00', CURDATE() + INTERVAL 60 DAY, 'Cashback'),"
    "  (80103, 80001, 1, 80001, 80002, 'Cashback', 40, 'Não', '2026-01-01 10:00', CURDATE() + INTERVAL 60 DAY, 'Cashback'),"
    "  (80201, 80002, 1, 80001, 80002, 'Cashback', 25, 'Não', '2026-01-01 10:00', CURDATE() + INTERVAL 60 DAY, 'Cashback');"
    " INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo, Sistema)"
    "  VALUES (80101, 7, 80001, 5, 1, 'ZGV'), (80102, 7, 80002, 5, 1, 'ZGV'), (80103, 7, 80002, 5, 1, 'ZGV'),"
    "  (80201, 7, 80002, 5, 1, 'ZGV')";

inline void ReiniciarMundo() { ExecRaw(kMundo); }

// A payment element of the company generations.
inline std::shared_ptr<TVendaPagamentoEmpresa> Elemento(TTipoPagamento tipo, const std::string& texto, rtl::Currency valor,
                                                        int venda = 80001)
{
    auto p = std::make_shared<TVendaPagamentoEmpresa>();
    p->Venda_Id = venda;
    p->Tipo = texto;
    p->Usuario_Id = 80001;
    p->TipoPagamento = tipo;
    p->Valor = valor;
    p->Empresa_Id = 1;
    p->Passageiro_Id = 80001;
    return p;
}

inline std::shared_ptr<TVendaPagamentoEmpresa> Dinheiro(rtl::Currency valor, int venda = 80001)
{
    return Elemento(tpDinheiro, "Dinheiro", valor, venda);
}

// A card payment with its terminal detail (no detail when nsu is empty).
inline std::shared_ptr<TVendaPagamentoEmpresa> Cartao(TTipoPagamento tipo, const std::string& texto, rtl::Currency valor,
                                                      const std::string& nsu, const std::string& autorizacao = "AUT1",
                                                      int venda = 80001, const std::string& numero = "411111******1111")
{
    auto p = Elemento(tipo, texto, valor, venda);
    p->VendaPagamentoItem = std::make_shared<TVendaPagamentoItem>();
    TVendaPagamentoItem& i = *p->VendaPagamentoItem;
    i.Operacao = tipo == tpCredito ? "Crédito" : "Débito";
    i.Operadora = "REDE";
    i.QtdParcela = 1;
    i.AutorizacaoCodigo = autorizacao;
    i.EstabelecimentoCodigo = "EST1";
    i.Comprovante1Via = "via do cliente";
    i.Comprovante2Via = "via da loja";
    i.ComprovanteNSU = nsu;
    i.CartaoNumero = numero;
    i.CartaoBandeira = "VISA";
    return p;
}

inline std::shared_ptr<TVendaPagamentoEmpresa> Carteira(rtl::Currency recebido, int venda = 80001, int passageiro = 80001)
{
    auto p = Elemento(tpCarteiraDigital, "Carteira digital", recebido, venda);
    p->CarteiraDigital_ValorRecebido = recebido;
    p->Passageiro_Id = passageiro;
    return p;
}

template <class T>
boost::json::value Lista(const std::vector<std::shared_ptr<T>>& elementos)
{
    boost::json::array a;
    for (const auto& e : elementos) a.push_back(e ? TZuBaseObject::ObjetoParaJSON(e) : boost::json::value(nullptr));
    return a;
}

using korvane::test::Mensagem;

// The sale payments as "sale|type|value|company" in id order.
inline V Pagamentos()
{
    return ColumnRaw("SELECT CONCAT(Venda_Id, '|', Tipo, '|', Valor, '|', IFNULL(PessoaEmpresa_Id, '-')) FROM VendaPagamento"
                     " ORDER BY Id");
}
// The card details as "payment type|NSU|card number".
inline V Itens()
{
    return ColumnRaw("SELECT CONCAT(P.Tipo, '|', I.ComprovanteNSU, '|', I.CartaoNumero) FROM VendaPagamentoItem I"
                     " JOIN VendaPagamento P ON P.Id = I.VendaPagamento_Id ORDER BY I.Id");
}
// Card-operator postings as "type|credential|sale|value".
inline V Postagens()
{
    return ColumnRaw("SELECT CONCAT(Tipo, '|', SeccionamentoCartaoZuCard_Id, '|', Venda_Id, '|', Valor) FROM VendaTransacaoCartao"
                     " ORDER BY Id");
}
// Wallet credits as "id|value|use|note", a leftover credit (its note ends in " saldo") as "novo".
inline V Creditos()
{
    return ColumnRaw("SELECT CONCAT(IF(Observacao LIKE '% saldo', 'novo', Id), '|', Valor, '|', Utilizado, '|',"
                     " IFNULL(Observacao, '-'))"
                     " FROM CarteiraDigitalItem ORDER BY Id");
}
// Which credit paid which payment, as "credit:value of the payment".
inline V Vinculos()
{
    return ColumnRaw("SELECT CONCAT(L.CarteiraDigitalItem_Id, ':', P.Valor) FROM CarteiraDigitalItemVendaPagamento L"
                     " JOIN VendaPagamento P ON P.Id = L.VendaPagamento_Id ORDER BY L.Id");
}

// Holds wallet 80001's row on a connection of its own until Soltar, so that the sessions started
// meanwhile all begin (and read) before any of them gets the wallet: they then take it one after the
// other, each seeing what the ones before it committed only through its locking reads.
class TravaDaCarteira {
public:
    TravaDaCarteira() : conexao_(korvane::test::OpenTestConnection())
    {
        conexao_->StartTransaction();
        db::Query q;
        q.SetConnection(conexao_.get());
        q.Open("SELECT Id FROM CarteiraDigital WHERE Id = 80001 FOR UPDATE");
    }
    // Waits until n transactions wait for a lock (at most ten seconds).
    static bool EsperarFila(int n)
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::stoi(ScalarRaw("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state = 'LOCK WAIT'")) < n)
            if (std::chrono::steady_clock::now() > limite)
                return false;
            else // the server refreshes this table's answer at most every 100 ms
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return true;
    }
    void Soltar() { conexao_->Commit(); }

private:
    std::unique_ptr<db::Connection> conexao_;
};

class PagamentoDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarMundo(); }

    int V2(const std::vector<std::shared_ptr<TVendaPagamentoEmpresa>>& elementos)
    {
        rpc::Out<std::int32_t> resultado;
        EXPECT_TRUE(pagamento.GerarPagamento_EmpresaV2(Lista(elementos), resultado));
        return *resultado;
    }
    std::string FalhaV2(const std::vector<std::shared_ptr<TVendaPagamentoEmpresa>>& elementos)
    {
        rpc::Out<std::int32_t> resultado;
        return Mensagem([&] { pagamento.GerarPagamento_EmpresaV2(Lista(elementos), resultado); });
    }

    korvane::test::SessaoDeTeste sessao;
    TSMPagamento pagamento; // created inside the session, as the server creates it
};

} // namespace pagamentotest
