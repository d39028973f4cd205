// Transfer and re-marking at korvane-servidor, as a point of sale calls them over TCP and a web client
// over REST: the request packet built field by field, the session object, the flags and dates. A BPe
// ticket transferred over TCP reaches the local stand-in of the BPe service with one seat change; a
// ticket re-marked over REST sends none; a refusal reaches each transport as its error text.
#include "common/uTipo/Comum.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/bpe/BilhetesEventos.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/db/passe/PasseRede.h"
#include "tests/db/transferencia/TransferenciaDados.h"
#include "tests/e2e/bpe/ServidorBPe.h"
#include "tests/fakes/FakeBPeEventos.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace bj = boost::json;
using namespace std::chrono_literals;
using namespace transferencia;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

std::string Texto(rtl::TDateTime d) { return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", d); }

class TransferenciaPdv : public e2ebpe::SuiteBPe {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency Id 3 with terminal 7
        ExecRaw(korvane::test::kRede);
        servico_ = new fakes::FakeBPeEventos;
        IniciarServidor();
    }
    static void TearDownTestSuite()
    {
        PararServidor();
        delete servico_;
        LimparBPe();
        bpeeventos::LimparParametros();
    }
    void SetUp() override
    {
        ExecRaw(passetest::kPasse);
        ExecRaw(fastconf::kLimpar);
        ExecRaw(kLimpar);
        LimparBPe();
        bpeeventos::Parametros(servico_->UrlBase());
        servico_->Limpar();
    }
    // The BPe rows of the suite's tickets.
    static void LimparBPe()
    {
        ExecRaw("DELETE FROM BPe.Evento WHERE ChaveAcesso_Id BETWEEN 9830000 AND 9839999;"
                " DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id BETWEEN 9830000 AND 9839999;"
                " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id BETWEEN 9830000 AND 9839999;"
                " DELETE FROM BPe.ChaveAcesso WHERE Id BETWEEN 9830000 AND 9839999;"
                " DELETE FROM VendaItemBPe WHERE Id BETWEEN 9830000 AND 9839999;"
                " DELETE FROM PassagemEvento WHERE MSGPA50_Id BETWEEN 9830000 AND 9839999");
    }

    // An issued BPe ticket: its sale item with a 15-character protocol and a 44-character key.
    static void Emitido(int id)
    {
        const std::string i = std::to_string(id);
        const std::string chave = "4127011234567800019063001000" + i + "100000001";
        const std::string protocolo = "1412" + i + "0001";
        ExecRaw("INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, ChaveAcesso) VALUES (" + i + ", 77, " + i +
                ", '" + protocolo + "', '" + chave + "');"
                " INSERT INTO BPe.ChaveAcesso (Id, TipoAmbiente, Chave) VALUES (" + i + ", 2, '" + chave + "');"
                " INSERT INTO BPe.Transacao (Protocolo, ChaveAcesso_Id) VALUES ('" + protocolo + "', " + i + ");"
                " INSERT INTO BPe.BPe (ChaveAcesso_Id, DataHoraEmbarque, FusoHorario) VALUES (" + i +
                ", UTC_TIMESTAMP() + INTERVAL 2 DAY, NULL)");
    }

    static bj::array Argumentos(const rtl::Variant& pacote, const std::string& autorizacao)
    {
        return bj::array{korvane::test::PacoteJson(pacote), json::Marshal(Sessao()), false, false,
                         Texto(rtl::TDateTime{}), Texto(rtl::TDateTime(rtl::EncodeDate(2027, 2, 1))), autorizacao};
    }

    // REST: the error text, "" for success.
    static std::string PorRest(const std::string& metodo, bj::array entradas)
    {
        bj::object corpo;
        corpo["_parameters"] = std::move(entradas);
        auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/", Web(),
                                   bj::serialize(corpo), 30s);
        boost::system::error_code ec;
        const bj::value v = bj::parse(r.Body, ec);
        if (r.Status == 200 && !ec && !(v.is_object() && v.as_object().contains("error"))) return "";
        if (ec || !v.is_object() || !v.as_object().contains("error"))
            return "HTTP " + std::to_string(r.Status) + ": " + r.Body.substr(0, 300);
        return std::string(v.at("error").as_string());
    }
    static std::string PorTcp(TcpClient& pdv, const std::string& metodo, const bj::array& entradas)
    {
        const bj::value r = pdv.Execute("TSMVendas." + metodo, entradas);
        if (r.as_object().contains("error")) return std::string(r.at("error").as_string());
        return bj::serialize(r);
    }

    static inline fakes::FakeBPeEventos* servico_ = nullptr;
};

}  // namespace

TEST_F(TransferenciaPdv, TransferAndReMarkAsThePointOfSaleCallsThem)
{
    Vender({});
    Emitido(9830001);
    Vender({.id = 9830002, .numero = 102, .modelo = "ECF"});
    passetest::Semaforo(9830041, 4);
    passetest::Semaforo(9830043, 5);
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The BPe ticket over TCP: moved, its lock consumed, one seat change at the service.
    EXPECT_EQ(PorTcp(pdv, "ConfirmarOperacaoTransferirPassagem", Argumentos(Pacote({Linha()}), "Supervisor")),
              R"({"result":[]})");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Saida, ' ', HorInic, ' ', Poltrona, ' ', NomePass) FROM MyOrb.MSGPA50"
                        " WHERE Id = 9830001"),
              "2027-03-01 08:00:00 04 Marta Souza");
    EXPECT_EQ(servico_->Quantos("alterar-poltrona"), 1);

    // The other ticket re-marked over REST: moved, no event.
    const rtl::Variant outro = Pacote({Linha({{"Bilhete_Modelo", "ECF"}, {"Bilhete_Numero", 102}, {"Poltrona", 5},
                                              {"Semaforo_Id", 9830043}, {"Passageiro_Nome", "Rui Lima"}})});
    EXPECT_EQ(PorRest("ConfirmarOperacaoRemarcarPassagem", Argumentos(outro, "")), "");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Saida, ' ', Poltrona, ' ', NomePass) FROM MyOrb.MSGPA50 WHERE Id = 9830002"),
              "2027-03-01 05 Rui Lima");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90"), "0");
    EXPECT_EQ(servico_->Quantos("alterar-poltrona"), 1);

    // Refusals: the transfer's wrapper over TCP, the re-marking's plain text over REST; locks kept.
    passetest::Semaforo(9830044, 3);
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9830002, 9830009, 11);"
            " UPDATE MyOrb.MSGPA50 SET TipoBilh = '13' WHERE Id = 9830002");
    const rtl::Variant recusado = Pacote({Linha({{"Bilhete_Modelo", "ECF"}, {"Bilhete_Numero", 102}, {"Poltrona", 3},
                                                 {"Semaforo_Id", 9830044}})});
    EXPECT_EQ(PorTcp(pdv, "ConfirmarOperacaoTransferirPassagem", Argumentos(recusado, "")),
              "3488 ConfirmarOperacaoTransferirPassagem - Não é possível transferir a passagem!\r\nExiste um seguro "
              "viagem configurado para a passagem, use a devolução ou substituição de passagem. Exception");
    EXPECT_EQ(PorRest("ConfirmarOperacaoRemarcarPassagem", Argumentos(recusado, "")),
              "A passagem 102 não pode ser confirmada porque é de excesso de bagagem. Exception");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Poltrona, ' ', (SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id = 9830044))"
                        " FROM MyOrb.MSGPA50 WHERE Id = 9830002"),
              "05 1");
}
