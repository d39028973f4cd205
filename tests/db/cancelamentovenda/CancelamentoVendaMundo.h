/*
 * Builds the rows of the cancellation tests as SQL text, reads back what a cancellation left, and
 * records the events it sends. The row builders return statements that start with a blank and end
 * with ';', so a test can join them and run them in one ExecRaw. The fixture's SetUp runs Mundo
 * and then installs the event recorder; its TearDown clears the rows and both BPe hooks. The
 * recorder is one object shared by the whole program and guarded by a mutex, since several
 * sessions may cancel at once.
 */
#pragma once
// The small world of the sale cancellation tests: agency 9900001 "9901" (the session's and the
// tickets' issuing agency), company 99001, user 9900901 of agency 9900001. Tickets 99001xx, sales
// 99000xx. Every row of the range is removed before and after each test.
#include "common/uTipo/Comum.h"
#include "host/uEventoBPe.h"
#include "host/uSMContainer.h"
#include "host/uSituacaoBPe.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cancelamentovenda {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline std::string N(long long v) { return std::to_string(v); }

constexpr int kAgencia = 9900001;
constexpr int kUsuario = 9900901;
const std::string kFaixa = " BETWEEN 9900000 AND 9909999";

// Dependent rows go before the sales, tickets, companies and agencies they point at. Companies and
// agencies are also removed by code, so a row with the same code under another id cannot stand
// beside the ones Mundo inserts. The last statement has no ';', so a caller that appends more must
// add it.
inline const std::string kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '99001';"
    " DELETE FROM PassagemCancelamento WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM VendaCancelamento WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM CartaoPOSCancelado WHERE CartaoPOS_Id" + kFaixa + ";"
    " DELETE FROM ChequeCancelado WHERE Cheque_Id" + kFaixa + ";"
    " DELETE FROM VendaPagamentoSituacao WHERE VendaPagamento_Id" + kFaixa + ";"
    " DELETE FROM VendaTransacaoCartao WHERE SeccionamentoCartaoZuCard_Id" + kFaixa + " OR Venda_Id" + kFaixa + ";"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id" + kFaixa + ";"
    " DELETE FROM VendaPagamento WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItemBPe WHERE Venda_Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM VendaItemECF WHERE Venda_Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM VendaItem WHERE Venda_Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM PassagemLinhaPrefixo WHERE Passagem_Id" + kFaixa + ";"
    " DELETE FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id" + kFaixa + ";"
    " DELETE FROM SeguroViagemPassagem WHERE Id" + kFaixa + ";"
    " DELETE FROM Embarcado.Passagem WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM Venda WHERE Id" + kFaixa + ";"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixa + " OR Passagem_Id_Vinculada" + kFaixa + ";"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixa + ";"
    " DELETE FROM Usuarios WHERE IdUser" + kFaixa + ";"
    " DELETE FROM PessoaEmpresa WHERE Id" + kFaixa + " OR Codigo = '99001';"
    " DELETE FROM Pessoa WHERE Id" + kFaixa + ";"
    " DELETE FROM Seccionamento WHERE Id" + kFaixa + " OR Codigo IN ('9901', '9999')";

// One ticket of company 99001, issued at "9901" unless told.
struct Bilhete {
    // Serves as row id and ticket number alike, so a test can go from one to the other.
    int id;
    std::string modelo = "BPE";
    std::string serie = "1";
    std::string tipo = "01";
    std::string sit = "N";
    std::string emitente = "9901";

    std::string Sql() const
    {
        // Model and series are padded left with blanks to 10 and 5, the number with zeros to 10:
        // ticket 9900101 of "BPE"/"1" gets seven blanks plus BPE, four blanks plus 1, and
        // 0009900101. Searches by identity must use the same padding.
        return " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, CodAgExt, TipoBilh,"
               " SitBilh, NomePass) VALUES (" + N(id) + ", '99001', '99001', LPAD('" + modelo + "', 10, ' '), LPAD('" +
               serie + "', 5, ' '), LPAD('" + N(id) + "', 10, '0'), '2027-03-10', '" + emitente + "', '" + tipo +
               "', '" + sit + "', 'PASSAGEIRO');"
               " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id) VALUES (" + N(id) + ");";
    }
};

inline std::string Vinculo(int principal, int vinculada, int tipo)
{
    // The order of the arguments matters. In these tests type 2 links a ticket to its child-seat
    // ticket, 10 a voucher to the ticket issued from it, and 11 a ticket to its insurance voucher.
    return " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" +
           N(principal) + ", " + N(vinculada) + ", " + N(tipo) + ");";
}

inline std::string Venda(int id, int confirmada)
{
    return " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (" + N(id) + ", 9900001, 'Venda', " +
           N(confirmada) + ");";
}

inline std::string ItemBPe(int venda, int passagem, const std::string& chave = "", const std::string& protocolo = "")
{
    // A test that expects an event from the card-terminal flow must pass both key and protocol;
    // cancelling through CancelarVenda sends the event without them.
    return " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo) VALUES (" + N(venda) + ", " +
           N(passagem) + ", '" + chave + "', '" + protocolo + "');";
}

inline std::string Mundo()
{
    // Clearing comes first, so a test may run this again midway to start over, as the
    // card-terminal test does for each pass of its loop.
    return kLimpar + ";" +
           korvane::test::Cenario()
               .Agencia(kAgencia, "9901", "Cancela Venda")
               .Agencia(9900002, "9999", "Internet")
               .Empresa(9900009, "Viação Venda", "99001")
               .Sql() +
           " INSERT INTO Usuarios (IdUser, Login, Nome, Seccionamento_Id) VALUES (9900901, 'cv', 'Clara Vendas', 9900001);";
}

inline std::shared_ptr<TSessao> Sessao()
{
    // A new object for each call, so parallel sessions share none. Ids and agency code must match
    // the rows of Mundo; the agent's code and name appear in the history text, where "S990 -
    // Agente" comes from here and not from the user row.
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = kUsuario;
    s->Seccionamento_Id = kAgencia;
    s->Seccionamento_Codigo = "9901";
    s->Seccionamento_Nome = "Cancela Venda";
    s->Funcionario_CodigoSAT = "S990";
    s->Funcionario_NomeUsual = "Agente";
    return s;
}

inline V Historico(int id)
{
    return ColumnRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '99001' AND CBILHET = LPAD('" + N(id) +
                     "', 10, '0') ORDER BY Id");
}

// Situation of tickets, as "id:sit" ("-" gone).
inline std::string Situacao(const std::string& ids)
{
    // GROUP_CONCAT over no rows is NULL, which the outer IFNULL turns into "". A deleted ticket is
    // therefore simply absent, while "-" marks a row whose situation is NULL. The result follows
    // the id order, not the order of the list passed in.
    return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT(Id, ':', IFNULL(SitBilh, '-')) ORDER BY Id), '') FROM MyOrb.MSGPA50"
                     " WHERE Id IN (" + ids + ")");
}

// Cancellation records as "ticket|user|agency|reason".
inline V Registros()
{
    return ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Usuario_Id, Agencia_Id, Obs) FROM PassagemCancelamento"
                     " WHERE MSGPA50_Id" + kFaixa + " ORDER BY MSGPA50_Id");
}

inline V VendasCanceladas()
{
    // CONCAT_WS skips NULLs, so a missing date or time is written as "-" to keep the later fields
    // in place.
    return ColumnRaw("SELECT CONCAT_WS('|', Venda_Id, Usuario_Id, IFNULL(DataOperacao, '-'), IFNULL(HoraOperacao, '-'),"
                     " Obs) FROM VendaCancelamento WHERE Venda_Id" + kFaixa + " ORDER BY Venda_Id");
}

// The cancellation events handed to the BPe sender; it can be told to fail.
struct EventosGravados {
    std::mutex m;
    std::vector<int> enviados;
    bool falhar = false;
};
inline EventosGravados& Eventos()
{
    // Outlives each test, which is why GravarEventos empties it before use.
    static EventosGravados e;
    return e;
}
inline void GravarEventos(bool falhar = false)
{
    {
        std::lock_guard<std::mutex> l(Eventos().m);
        Eventos().enviados.clear();
        Eventos().falhar = falhar;
    }
    host::DefinirEventosBPe({[](std::int32_t id, std::string&, std::string&) {
                                 std::lock_guard<std::mutex> l(Eventos().m);
                                 // Recorded before the throw, so EventosEnviados also lists an
                                 // event whose sending failed.
                                 Eventos().enviados.push_back(id);
                                 if (Eventos().falhar) throw rtl::Exception("serviço fora do ar");
                             },
                             nullptr, nullptr});
}
inline std::vector<int> EventosEnviados()
{
    // The copy is made while the lock is held, so the caller's list cannot change under it.
    std::lock_guard<std::mutex> l(Eventos().m);
    return Eventos().enviados;
}

// The ticket packet of CancelarVenda: rows (Id, TipoPassagem, SitBilh).
struct LinhaPassagem {
    int id;
    std::string tipo;
    // What the packet claims, which may differ from the database: one refusal case sends "C" for a
    // ticket that is still "N" there.
    std::string sit = "N";
};
inline rtl::Variant PacotePassagens(const std::vector<LinhaPassagem>& linhas)
{
    // An empty list still yields a packet with its columns but no rows, which is what the "no
    // ticket" refusal needs.
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Id", data::ftInteger, 0);
    cds.FieldDefs().Add("TipoPassagem", data::ftString, 20);
    cds.FieldDefs().Add("SitBilh", data::ftString, 1);
    cds.FieldDefs().Add("Codigo", data::ftString, 5);
    cds.FieldDefs().Add("Modelo", data::ftString, 10);
    cds.FieldDefs().Add("Serie", data::ftString, 5);
    cds.FieldDefs().Add("Bilhete", data::ftInteger, 0);
    cds.CreateDataSet();
    for (const auto& l : linhas) {
        cds.Append();
        cds.FieldByName("Id").SetAsInteger(l.id);
        cds.FieldByName("TipoPassagem").SetAsString(l.tipo);
        cds.FieldByName("SitBilh").SetAsString(l.sit);
        cds.FieldByName("Codigo").SetAsString("99001");
        cds.FieldByName("Bilhete").SetAsInteger(l.id);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}
// The payment packet: rows (PlanoPagto_Id, CartaoPOS_Id, Cheque_Id).
inline rtl::Variant PacotePagamentos(const std::vector<std::array<int, 3>>& linhas)
{
    // Each array follows the column order. In the tests plan 38 cancels the card slip and 28 the
    // cheque, while {1, 9900502, 9900602} cancels neither although both ids are given.
    data::TClientDataSet cds;
    cds.FieldDefs().Add("PlanoPagto_Id", data::ftInteger, 0);
    cds.FieldDefs().Add("CartaoPOS_Id", data::ftInteger, 0);
    cds.FieldDefs().Add("Cheque_Id", data::ftInteger, 0);
    cds.CreateDataSet();
    for (const auto& l : linhas) {
        cds.Append();
        cds.FieldByName("PlanoPagto_Id").SetAsInteger(l[0]);
        cds.FieldByName("CartaoPOS_Id").SetAsInteger(l[1]);
        cds.FieldByName("Cheque_Id").SetAsInteger(l[2]);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

class CancelamentoVendaDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Remembers whether the setting was already there: SetUp adds it only if missing and
        // TearDown removes only what was added, so an existing value stays untouched.
        catraca_ = ScalarRaw("SELECT COUNT(*) FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente'") != "0";
        if (!catraca_) ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCatracaEletronicaEmitente', 'N')");
        ExecRaw(Mundo());
        GravarEventos();
    }
    void TearDown() override
    {
        ExecRaw(kLimpar);
        if (!catraca_) ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente'");
        // The hooks belong to the host, not to the fixture, so they are emptied here or they would
        // stay in force for later tests.
        host::DefinirEventosBPe({});
        host::DefinirConsultaSituacaoBPe({});
    }

    bool catraca_ = false;
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace cancelamentovenda
