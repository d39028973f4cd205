#pragma once
// The small world of the e-ticket cancellation and no-boarding tests. Agency 9810001 "9811" in a state
// at UTC-3 and agency 9810002 "9812" in Manaus (UTC-4); issuing agency 9810003 "9813" (same state as
// 9811); company 98101. Every ticket leaves from "9811" on the same trip and leg; the main ticket
// 9810101 (seat 12) belongs to sale 9810001, which took 100.50 in cash. The session is user 9810901 at
// agency 9810001. Every row of the range is removed before and after each test.
#include "common/uTipo/Comum.h"
#include "host/uEventoBPe.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cancelamentobpe {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline std::string N(long long v) { return std::to_string(v); }

constexpr int kAgencia = 9810001;
constexpr int kAgenciaManaus = 9810002;
constexpr int kAgenciaEmissora = 9810003;
constexpr int kUsuario = 9810901;
constexpr int kPassageiro = 9810801;
constexpr int kPrincipal = 9810101;
constexpr int kVenda = 9810001;

const std::string kFaixa = " BETWEEN 9810000 AND 9819999";

const std::string kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '98101';"
    " DELETE FROM PassagemCancelamento WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM EmbarqueItem WHERE Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Tipo = 'VendaItemBPe' AND VendaItem_Id" + kFaixa + ";"
    " DELETE FROM VendaTransacaoCartao WHERE SeccionamentoCartaoZuCard_Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id" + kFaixa + ";"
    " DELETE FROM VendaPagamento WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItemBPe WHERE Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM Venda WHERE Id" + kFaixa + ";"
    " DELETE FROM PessoaPassePassagem WHERE PessoaPasse_Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM PessoaPasse WHERE Id" + kFaixa + ";"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixa + " OR Passagem_Id_Vinculada" + kFaixa + ";"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixa + ";"
    " DELETE FROM PessoaEmpresa WHERE Id" + kFaixa + " OR Codigo = '98101';"
    " DELETE FROM Pessoa WHERE Id" + kFaixa + ";"
    " DELETE FROM Seccionamento WHERE Id" + kFaixa + " OR Codigo IN ('9811', '9812', '9813');"
    " DELETE FROM Localidade WHERE Id" + kFaixa + ";"
    " DELETE FROM UF WHERE Id" + kFaixa + " OR Sigla IN ('WB', 'WN')";

// One ticket of company 98101 on the world's trip (departure 2027-03-10 15:00 unless changed).
struct Bilhete {
    int id;
    std::string modelo = "BPE";
    std::string tipo = "01";
    std::string poltrona = "12";
    std::string sit = "N";

    std::string Sql() const
    {
        return " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido,"
               " HorInic, HorPart, Categ, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, Poltrona, TipoBilh, SitBilh, NomePass)"
               " VALUES (" + N(id) + ", '98101', '98101', LPAD('" + modelo + "', 10, ' '), '    1', LPAD('" + N(id) +
               "', 10, '0'), '2027-03-10', '2027-03-10', '9811', '1', '15:00:00', '15:00:00', '01', '9811', '9812',"
               " '9811', '9812', '9813', " + (poltrona.empty() ? std::string("NULL") : "'" + poltrona + "'") + ", '" +
               tipo + "', '" + sit + "', 'PASSAGEIRO " + N(id) + "');"
               " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (" + N(id) + ", " + N(kPassageiro) +
               ");";
    }
};

inline std::string Vinculo(int principal, int vinculada, int tipo)
{
    return " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" +
           N(principal) + ", " + N(vinculada) + ", " + N(tipo) + ");";
}

inline std::string Mundo()
{
    return kLimpar + ";"
           " INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (9810001, 'Estado B', 'WB', -180),"
           "  (9810002, 'Amazonas B', 'WN', -240);"
           " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9810001, 'Cidade B', 9810001), (9810002, 'Manaus B', 9810002);" +
           korvane::test::Cenario()
               .Agencia(kAgencia, "9811", "Cancela Centro").Com("Localidade_Id", 9810001)
               .Agencia(kAgenciaManaus, "9812", "Cancela Manaus").Com("Localidade_Id", 9810002)
               .Agencia(kAgenciaEmissora, "9813", "Cancela Emissora").Com("Localidade_Id", 9810001)
               .Empresa(9810009, "Viação Cancela", "98101")
               .Sql() +
           " INSERT INTO Pessoa (Id, NomeUsual) VALUES (9810801, 'Bia Passageira');" + Bilhete{kPrincipal}.Sql() +
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9810001, 9810001, 'Venda', 1),"
           "  (9810002, 9810001, 'Venda', 1);"
           " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (9810001, 'Dinheiro', 80), (9810001, 'Dinheiro', 20.5),"
           "  (9810001, 'Cartão', 40), (9810002, 'Dinheiro', 7);"
           " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9810101, 9810001, 9810101)";
}

inline std::shared_ptr<TSessao> Sessao(int agencia = kAgencia)
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = kUsuario;
    s->Seccionamento_Id = agencia;
    s->Seccionamento_Codigo = agencia == kAgencia ? "9811" : "9812";
    s->Seccionamento_Nome = agencia == kAgencia ? "Cancela Centro" : "Cancela Manaus";
    s->Funcionario_CodigoSAT = "S981";
    s->Funcionario_NomeUsual = "Agente";
    return s;
}

// The history notes of a ticket, oldest first.
inline V Historico(int id)
{
    return ColumnRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '98101' AND CBILHET = LPAD('" + N(id) +
                     "', 10, '0') ORDER BY Id");
}

// Situation and seat of tickets, as "id:sit:seat" ("-" for no seat).
inline std::string Situacao(const std::string& ids)
{
    return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', IFNULL(SitBilh, '-'), ':', IFNULL(Poltrona, '-')) ORDER BY Id)"
                     " FROM MyOrb.MSGPA50 WHERE Id IN (" + ids + ")");
}

// Cancellation records as "ticket|user|agency|reason".
inline V Registros()
{
    return ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Usuario_Id, Agencia_Id, Obs) FROM PassagemCancelamento"
                     " WHERE MSGPA50_Id" + kFaixa + " ORDER BY MSGPA50_Id");
}

// The card postings of the world's credentials as "type|credential|sale|value".
inline V Cartao()
{
    return ColumnRaw("SELECT CONCAT_WS('|', Tipo, SeccionamentoCartaoZuCard_Id, IFNULL(Venda_Id, '-'), Valor)"
                     " FROM VendaTransacaoCartao WHERE SeccionamentoCartaoZuCard_Id" + kFaixa + " ORDER BY Id");
}

// The events handed to the BPe sender, "ticket:kind", in order; a sender that can be told to fail at
// a ticket. The cancellation answers a protocol and key of its own for the ticket.
struct EventosGravados {
    std::mutex m;
    V eventos;
    int falharEm = 0;
};
inline EventosGravados& Eventos()
{
    static EventosGravados e;
    return e;
}
inline void GravarEventos()
{
    {
        std::lock_guard<std::mutex> l(Eventos().m);
        Eventos().eventos.clear();
        Eventos().falharEm = 0;
    }
    auto gravar = [](std::int32_t id, const char* tipo) {
        std::lock_guard<std::mutex> l(Eventos().m);
        Eventos().eventos.push_back(N(id) + tipo);
        if (Eventos().falharEm == id) throw rtl::Exception("serviço fora do ar");
    };
    host::DefinirEventosBPe({[gravar](std::int32_t id, std::string& protocolo, std::string& chave) {
                                 gravar(id, ":cancelamento");
                                 protocolo = "P" + N(id);
                                 chave = "C" + N(id);
                             },
                             [gravar](std::int32_t id) { gravar(id, ":naoEmbarque"); }, nullptr});
}
inline void FalharEm(int id)
{
    std::lock_guard<std::mutex> l(Eventos().m);
    Eventos().falharEm = id;
}
inline V EventosEnviados()
{
    std::lock_guard<std::mutex> l(Eventos().m);
    return Eventos().eventos;
}

// The calling session's write connection at a fixed database clock, or back at the real one.
inline void Relogio(const std::string& momento)
{
    KorvaneServidor->CriarADQueryGravacao()->ExecSQL(momento.empty() ? std::string("SET timestamp = DEFAULT")
                                                                     : "SET timestamp = UNIX_TIMESTAMP('" + momento + "')");
}

// The database clock at which agency 9810001's local time is `local`.
inline std::string RelogioParaHoraLocal(const std::string& local)
{
    return ScalarRaw("SELECT '" + local + "' - INTERVAL Func_FusoSeccLocal(9810001, '" + local + "') MINUTE");
}

class CancelamentoBPeDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record writer asks whether the issuing agency or the boarding one runs the turnstile.
        catraca_ = ScalarRaw("SELECT COUNT(*) FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente'") != "0";
        if (!catraca_) ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCatracaEletronicaEmitente', 'N')");
        ExecRaw(Mundo());
        GravarEventos();
    }
    void TearDown() override
    {
        Relogio("");
        ExecRaw(kLimpar);
        if (!catraca_) ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente'");
        host::DefinirEventosBPe({});
    }

    bool catraca_ = false;

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace cancelamentobpe
