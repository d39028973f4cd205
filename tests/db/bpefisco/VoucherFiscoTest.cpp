// TSMBPe.BPe_GerarEmissaoFisco on a session against the database and the fake BPe service writing as
// the real one: the main road (every row, the body the service receives), the calls that end early
// (issued, linked, type not listed), refusal then retry, a failure inside the transaction, many
// sessions converting one voucher at once; and the filling's cases read in the body or the model.
#include "common/uTipo.h"
#include "modules/bpe/uSMBPe.h"
#include "tests/db/bpefisco/MundoFisco.h"
#include "tests/fakes/FakeBPe.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

struct Conversao {
    bool ok = false;
    int bpe = 0;
    std::string msg;
};

// What the model held when the call ended on its main road.
struct Modelo {
    std::string Msg, TipoMsg;
    bool AgenciaOK = false;
};

std::string Contar(const std::string& sql) { return ScalarRaw("SELECT COUNT(*) " + sql); }

class VoucherFisco : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        fake_.GravarNoBanco(fakes::BancoBPe::DoAmbiente());
        bpefisco::Preparar(fake_.UrlBase());
        TSMBPe::DefinirTempoLeituraEmissao(90000);
        TSMBPe::DefinirInspecaoEmissao([this](const TZuBPE& c) {
            std::lock_guard<std::mutex> l(mutex_);
            modelo_ = Modelo{c.Valor.Msg, c.Valor.TipoMsg, c.Agencia.OK};
        });
    }
    void TearDown() override
    {
        TSMBPe::DefinirInspecaoEmissao({});
        ExecRaw(bpefisco::kLimpar);
    }

    static std::shared_ptr<TSessao> Sessao()
    {
        auto s = std::make_shared<TSessao>();
        s->Usuario_Id = 953;
        s->Usuario_Login = "fisco953";
        s->Seccionamento_Id = 9530000;
        s->Seccionamento_Codigo = "95300";
        s->Seccionamento_Nome = "Rodoviaria QS";
        s->Funcionario_CodigoSAT = "OP953";
        s->Funcionario_NomeUsual = "Operador Fisco";
        return s;
    }

    static Conversao Converter(TSMBPe& bpe, int voucher)
    {
        rpc::Out<std::int32_t> id;
        rpc::Out<std::string> msg;
        Conversao c;
        c.ok = bpe.BPe_GerarEmissaoFisco(voucher, Sessao(), id, msg);
        c.bpe = *id;
        c.msg = *msg;
        return c;
    }
    static Conversao Converter(int voucher)
    {
        TSMBPe bpe;
        return Converter(bpe, voucher);
    }

    std::vector<boost::json::object> Corpos() const
    {
        std::vector<boost::json::object> r;
        for (const auto& p : fake_.Pedidos())
            if (p.Caminho() == "/bpe.v2/emitir") r.push_back(boost::json::parse(p.Corpo).as_object());
        return r;
    }
    // The clones (BPe tickets) of company 95300.
    static std::string Clones() { return Contar("FROM MyOrb.MSGPA50 WHERE Empresa = '95300' AND Modelo LIKE '%BPE%'"); }
    static std::string Vinculos(int voucher)
    {
        return Contar("FROM MyOrb.PassagemVinculo WHERE Tipo = 10 AND Passagem_Id_Principal = " + std::to_string(voucher));
    }
    static std::string Itens() { return Contar("FROM VendaItemBPe WHERE Venda_Id = 9530000"); }
    static std::string Situacao(int id)
    {
        return ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
    }

    korvane::test::SessaoDeTeste sessao_;
    fakes::FakeBPe fake_;
    std::mutex mutex_;
    std::optional<Modelo> modelo_;
};

const boost::json::object& Obj(const boost::json::object& o, const char* k) { return o.at(k).as_object(); }
const boost::json::object& Obj(const boost::json::value& v, const char* k) { return Obj(v.as_object(), k); }
double Num(const boost::json::object& o, const char* k) { return boost::json::value_to<double>(o.at(k)); }
std::string Str(const boost::json::object& o, const char* k)
{
    return o.contains(k) ? std::string(o.at(k).as_string()) : std::string("(ausente)");
}

// The voucher becomes a BPe: the clone with the agency's series and number in the voucher's state (sold
// on the agency's own date, which differs from the server's in the hours around midnight), the
// voucher exchanged, one link, one sale item, the complement and two history notes; the body names
// the new sale item and carries the apportioned payments, the ICMS and the "#MD5" line.
TEST_F(VoucherFisco, MainRoadClonesLinksAndSendsTheNewTicket)
{
    const Conversao c = Converter(9530000);
    ASSERT_TRUE(c.ok) << c.msg;
    EXPECT_EQ(c.msg, "");
    ASSERT_NE(c.bpe, 9530000);
    const std::string id = std::to_string(c.bpe);

    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Codigo, Empresa, Modelo, Serie, Bilhete, TipoBilh, SitBilh, NomePass,"
                        " Tarifa, DATE(Venda) = DATE(Func_HoraLocalSecc(9530000, CURRENT_TIMESTAMP)))"
                        " FROM MyOrb.MSGPA50 WHERE Id = " + id),
              "95300|95300|BPE95300QS|    7|0000000001|01|N|Ana Fisco|100.0000|1");
    EXPECT_EQ(Situacao(9530000), "E");
    EXPECT_EQ(Vinculos(9530000), "1");
    EXPECT_EQ(Contar("FROM MyOrb.PassagemVinculo WHERE Tipo = 10 AND Passagem_Id_Vinculada = " + id), "1");
    const std::string item = ScalarRaw("SELECT Id FROM VendaItemBPe WHERE Venda_Id = 9530000 AND MSGPA50_Id = " + id);
    EXPECT_EQ(ScalarRaw("SELECT LENGTH(ChaveAcesso) FROM VendaItemBPe WHERE Id = " + item), "44");
    // The complement copied, then the taxes of the sending stored in it.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', TarifaTipo, TarifaReal, ICMSValor, ICMSPercentagem, OutrosTributosValor,"
                        " OutrosTributosPercentagem) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + id),
              "Líquida|100.0000|12.0000|12.0000|4.5000|4.5000");
    EXPECT_EQ(Contar("FROM MyOrb.MSATA63 WHERE CCODIGO = '95300' AND MOP LIKE '%( Antiga )%Modelo.....: VOUCHER%'"), "1");
    EXPECT_EQ(Contar("FROM MyOrb.MSATA63 WHERE CCODIGO = '95300' AND MOP LIKE '%( Nova )%Modelo.....: BPE95300QS%'"), "1");
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Modelo = 'BPE95300QS'"), "1");

    const auto corpos = Corpos();
    ASSERT_EQ(corpos.size(), 1u);
    const boost::json::object& b = corpos[0];
    EXPECT_EQ(std::to_string(boost::json::value_to<long long>(b.at("id"))), item);
    const boost::json::value& info = b.at("informacoes");
    const auto& valor = Obj(info, "valor");
    EXPECT_EQ(Num(valor, "total"), 100);
    EXPECT_EQ(Num(valor, "pago"), 100);
    EXPECT_EQ(Str(valor, "tipo_desconto"), "(ausente)");
    const auto& icms = Obj(Obj(Obj(info, "impostos"), "icms"), "tipo");
    EXPECT_EQ(Str(icms, "cst"), "00");
    EXPECT_EQ(Num(icms, "base_de_calculo"), 100);
    EXPECT_EQ(Num(icms, "valor"), 12);
    // Half cash, half debit over two vouchers: a quarter of the sale each.
    const auto& pagamentos = info.as_object().at("pagamento").as_array();
    ASSERT_EQ(pagamentos.size(), 2u);
    EXPECT_EQ(Str(pagamentos[0].as_object(), "forma"), "01");
    EXPECT_EQ(Num(pagamentos[0].as_object(), "valor"), 25);
    EXPECT_EQ(Str(pagamentos[1].as_object(), "forma"), "04");
    EXPECT_EQ(Num(pagamentos[1].as_object(), "valor"), 25);
    EXPECT_EQ(Str(Obj(pagamentos[1], "cartao"), "bandeira"), "01");
    const auto& passageiro = Obj(Obj(info, "passagem"), "passageiro");
    EXPECT_EQ(Str(passageiro, "numero_documento"), "123456789");
    const std::string contribuinte = Str(Obj(info, "informacoes_adicionais"), "contribuinte");
    // The body writes each line break as the two characters "\n"; the taxpayer's text ends with the
    // digest line of the certified program.
    EXPECT_EQ(contribuinte.rfind(R"(Voucher trocado\n)", 0), 0u) << contribuinte;
    EXPECT_NE(contribuinte.find(R"(\n#GPS0,0\n#MD5)"), std::string::npos) << contribuinte;

    // A second call finds the BPe issued through the link: nothing written, nothing sent.
    const Conversao de_novo = Converter(9530000);
    EXPECT_TRUE(de_novo.ok) << de_novo.msg;
    EXPECT_EQ(de_novo.bpe, c.bpe);
    EXPECT_EQ(Corpos().size(), 1u);
    EXPECT_EQ(Clones(), "1");
    EXPECT_EQ(Vinculos(9530000), "1");
    EXPECT_EQ(Itens(), "3");
}

// Calls that end before anything is written: the voucher's own BPe issued, its type not listed, a
// ticket not in situation "N", no voucher id.
TEST_F(VoucherFisco, EarlyEndsAndRefusalsWriteAndSendNothing)
{
    struct Caso {
        const char* nome;
        const char* preparar;
        int voucher;
        bool ok;
        const char* msg;
        int bpe;
    };
    const Caso casos[] = {
        {"emitido",
         "UPDATE VendaItemBPe SET ChaveAcesso = '41190512345678000190630010095300011095300007',"
         " Protocolo = '141100000000001' WHERE Id = 9530000",
         9530000, true, "", 9530000},
        {"fora da lista", "UPDATE Parametro SET Valor = '03,08' WHERE Nome = 'ListaTipoBilheteBPe'", 9530000, true, "",
         9530000},
        {"cancelado", "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 9530000", 9530000, false,
         "Problemas ao gerar emissão: A Passagem informada deve estar com situação \"N\".", 0},
        {"sem id", "SELECT 1", 0, false, "Problemas ao gerar emissão ao fisco Voucher Id = 0", 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        bpefisco::Preparar(fake_.UrlBase());
        ExecRaw(k.preparar);
        const Conversao c = Converter(k.voucher);
        EXPECT_EQ(c.ok, k.ok);
        EXPECT_EQ(c.msg, k.msg);
        if (k.ok) {
            EXPECT_EQ(c.bpe, k.bpe);
        }
        EXPECT_EQ(Clones(), "0");
        EXPECT_EQ(Vinculos(9530000), "0");
        EXPECT_EQ(Itens(), "2");
        EXPECT_EQ(Corpos().size(), 0u);
        fake_.Limpar();
    }
}

// A refusal keeps the unsent ticket (the commit came first); the next call removes it whole and
// issues a new one: one clone, one link, one sale item in the end.
TEST_F(VoucherFisco, RefusalThenRetryLeavesOneCloneLinkAndSaleItem)
{
    fake_.Responder(fakes::RespostaBPe::RecusadaEm200);
    const Conversao recusa = Converter(9530000);
    EXPECT_FALSE(recusa.ok);
    EXPECT_EQ(recusa.msg.rfind("Problemas ao gerar emissão: Problemas ao emitir BP-e ao fisco: ", 0), 0u) << recusa.msg;
    EXPECT_GT(recusa.msg.size(), std::string("Problemas ao gerar emissão: Problemas ao emitir BP-e ao fisco: ").size());
    EXPECT_EQ(Clones(), "1");
    EXPECT_EQ(Vinculos(9530000), "1");
    EXPECT_EQ(Itens(), "3");
    EXPECT_EQ(Situacao(9530000), "E");
    const std::string primeiro = std::to_string(recusa.bpe);
    // A discount copy and a simultaneous-use row of the unsent ticket, which the retry must take too.
    ExecRaw("INSERT INTO PassagemLinhaPrefixo (Passagem_Id, Linha_Id, Prefixo) VALUES (" + primeiro + ", 9530000, 'X1');"
            " INSERT INTO MyOrb.Desconto (Agencia, UsuarioSAT) VALUES ('95300', 'OP953');"
            " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto)"
            "  SELECT LAST_INSERT_ID(), Codigo, TRIM(Modelo), TRIM(Serie), Bilhete, 'Recurso', 5 FROM MyOrb.MSGPA50 WHERE Id = " +
            primeiro);

    fake_.Responder(fakes::RespostaBPe::Autorizada);
    const Conversao c = Converter(9530000);
    ASSERT_TRUE(c.ok) << c.msg;
    EXPECT_NE(c.bpe, recusa.bpe);
    EXPECT_EQ(Contar("FROM MyOrb.MSGPA50 WHERE Id = " + primeiro), "0");
    EXPECT_EQ(Contar("FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + primeiro), "0");
    EXPECT_EQ(Contar("FROM PassagemLinhaPrefixo WHERE Passagem_Id = " + primeiro), "0");
    EXPECT_EQ(Contar("FROM MyOrb.DescontoItem WHERE Empresa = '95300' AND Bilhete = '0000000001'"), "0");
    EXPECT_EQ(Contar("FROM BPeComplemento WHERE Passagem_Id = " + primeiro), "0");
    EXPECT_EQ(Clones(), "1");
    EXPECT_EQ(Vinculos(9530000), "1");
    EXPECT_EQ(Itens(), "3");
    EXPECT_EQ(Corpos().size(), 2u);
}

// The service issues but answers after the read time-out: the call reports that the emission was not
// confirmed; the next call finds the BPe the service recorded and neither removes nor sends it again.
TEST_F(VoucherFisco, TimeOutThenRetryFindsTheIssuedBPe)
{
    // The service records the outcome before it holds the answer back, well inside the client's second.
    TSMBPe::DefinirTempoLeituraEmissao(1000);
    fake_.Silenciar(2500);
    const Conversao c = Converter(9530000);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.msg.rfind("Problemas ao gerar emissão: Problemas ao emitir BP-e ao fisco: ", 0), 0u) << c.msg;
    EXPECT_NE(c.msg.find("não respondeu a tempo"), std::string::npos) << c.msg;
    fake_.Silenciar(0);
    const Conversao retry = Converter(9530000);
    EXPECT_TRUE(retry.ok) << retry.msg;
    EXPECT_EQ(retry.bpe, c.bpe);
    EXPECT_EQ(Clones(), "1");
    EXPECT_EQ(Itens(), "3");
    EXPECT_EQ(Corpos().size(), 1u);
}

// A failure inside the transaction (the filling's parameter missing) leaves nothing of the
// conversion: the voucher "N", no clone, link or sale item, the BPe number given back.
TEST_F(VoucherFisco, FailureInTheTransactionLeavesNothing)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'OutrosTributos'");
    const Conversao c = Converter(9530000);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.msg, "Problemas ao gerar emissão: Parametro não configurado: OutrosTributos");
    EXPECT_EQ(Situacao(9530000), "N");
    EXPECT_EQ(Clones(), "0");
    EXPECT_EQ(Vinculos(9530000), "0");
    EXPECT_EQ(Itens(), "2");
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Modelo = 'BPE95300QS'"), "0");
    EXPECT_EQ(Corpos().size(), 0u);
}

// Eight sessions convert one voucher at once: one clone, link, sale item and request, one BPe id.
TEST_F(VoucherFisco, ManySessionsAtOnceIssueTheVoucherOnce)
{
    std::mutex m;
    std::set<int> ids;
    const auto respostas = korvane::test::AoMesmoTempo<TSMBPe>(8, "fisco953_", [&](TSMBPe& bpe, int) {
        const Conversao c = Converter(bpe, 9530000);
        if (!c.ok) throw std::runtime_error(c.msg);
        std::lock_guard<std::mutex> l(m);
        ids.insert(c.bpe);
    });
    for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(Clones(), "1");
    EXPECT_EQ(Vinculos(9530000), "1");
    EXPECT_EQ(Itens(), "3");
    EXPECT_EQ(Corpos().size(), 1u);
}

// The filling's cases, each on a fresh voucher 9530000, read in the body the service receives and in
// the model: discount types and texts, totals, the courtesy's ICMS on no fare, the state's base
// reduction, the agency without IBGE code.
TEST_F(VoucherFisco, FillingCasesReachTheBody)
{
    struct Caso {
        const char* nome;
        std::string preparar;
        const char* tipoDesconto;
        double total, pago, desconto;
        const char* cst;
        double base;
        const char* msg;
        const char* tipoMsg;
        bool agenciaOK;
    };
    const std::string tipo = "UPDATE MyOrb.MSGPA50 SET TipoBilh = ";
    const Caso casos[] = {
        {"crianca 08", tipo + "'08', Tarifa = 0 WHERE Id = 9530000", "03", 100, 0, 100, "00", 0, "Gratuidade de criança",
         "Criança Lei 2521", true},
        {"cortesia de funcionario 17",
         tipo + "'17' WHERE Id = 9530000; INSERT INTO CortesiaAutorizacao (Id, CortesiaTipo_Id, Tipo) VALUES (9530000, 1, 0);"
                " INSERT INTO CortesiaAutorizacaoPassagem (CortesiaAutorizacao_Id, MSGPA50_Id) VALUES (9530000, 9530000)",
         "08", 100, 0, 100, "00", 0, "Passe livre auditores e Agente de trabalho", "Passe DEC. 4.552", true},
        {"idoso 11 acao", tipo + "'11', Tipo = '5' WHERE Id = 9530000", "02", 100, 100, 0, "00", 100, "AÇÃO MELHOR IDADE",
         "", true},
        {"idoso 11", tipo + "'11' WHERE Id = 9530000", "02", 100, 100, 0, "00", 100, "Bilhete de viagem do idoso",
         "EST-Idoso Lei 1307", true},
        {"reducao 40 %", "UPDATE MyOrb.MSGPA50 SET CodOrig = '95302', CodDes = '95303' WHERE Id = 9530000", "(ausente)",
         100, 100, 0, "20", 40, "", "", true},
        {"agencia sem IBGE", "UPDATE Localidade SET CodigoIBGE = NULL WHERE Id = 9530000", "(ausente)", 100, 100, 0, "00",
         100, "", "", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        bpefisco::Preparar(fake_.UrlBase());
        ExecRaw(k.preparar);
        fake_.Limpar();
        modelo_.reset();
        const Conversao c = Converter(9530000);
        ASSERT_TRUE(c.ok) << c.msg;
        const auto corpos = Corpos();
        ASSERT_EQ(corpos.size(), 1u);
        const boost::json::value& info = corpos[0].at("informacoes");
        const auto& valor = Obj(info, "valor");
        EXPECT_EQ(Str(valor, "tipo_desconto"), k.tipoDesconto);
        EXPECT_EQ(Num(valor, "total"), k.total);
        EXPECT_EQ(Num(valor, "pago"), k.pago);
        EXPECT_EQ(Num(valor, "desconto"), k.desconto);
        const auto& componentes = valor.at("componentes").as_array();
        ASSERT_EQ(componentes.size(), 1u);
        EXPECT_EQ(Num(componentes[0].as_object(), "valor"), 100);
        const auto& icms = Obj(Obj(Obj(info, "impostos"), "icms"), "tipo");
        EXPECT_EQ(Str(icms, "cst"), k.cst);
        EXPECT_EQ(Num(icms, "base_de_calculo"), k.base);
        EXPECT_EQ(Num(icms, "valor"), k.base * 12 / 100);
        if (std::string(k.cst) == "20") {
            EXPECT_EQ(Num(icms, "percentual_reducao_base_de_calculo"), 60);
        }
        ASSERT_TRUE(modelo_);
        EXPECT_EQ(modelo_->Msg, k.msg);
        EXPECT_EQ(modelo_->TipoMsg, k.tipoMsg);
        EXPECT_EQ(modelo_->AgenciaOK, k.agenciaOK);
        if (k.agenciaOK) {
            EXPECT_EQ(c.msg, "");
            EXPECT_TRUE(info.as_object().contains("agencia"));
        } else {
            EXPECT_EQ(c.msg, "Atenção: Existem informações pendentes no cadastro dessa agência.\r\n\r\nErro(s): \r\n"
                             "Código IBGE da agência\r\n\r\nEntre em contato com o suporte técnico ZER/IRUDE");
            EXPECT_FALSE(info.as_object().contains("agencia"));
        }
    }
}

} // namespace
