#pragma once
// The small world of the substitution tests. Agency 9740001 "9741" (state at UTC-3) and the boarding
// agency 9740002 "9742" in Manaus (UTC-4); company 97401 (person 9740009) with line "9741"; user and
// agent 9740901; customer 9740801 (CPF 974.000.000-01). Old ticket 9740201 (BPE, "N", ANA / 123, trip
// of 10 March 2027 at 15:00 from "9741") of sale 9740001; new ticket 9740202 of the unconfirmed new sale
// 9740002, passenger 9740801, by default the same passenger on the next day. The clock of the session's
// write connection is fixed (SET timestamp) at 10 March 2027 12:00 of the database's clock; every row of
// the range is removed before and after each test.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Substituicao.h"
#include "host/uEventoBPe.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline std::string N(long long v) { return std::to_string(v); }

constexpr int kAgencia = 9740001;
constexpr int kAgenciaManaus = 9740002;
constexpr int kUsuario = 9740901;
constexpr int kCliente = 9740801;
constexpr int kAntiga = 9740201;
constexpr int kNova = 9740202;
constexpr int kVendaAntiga = 9740001;
constexpr int kVendaNova = 9740002;
const char* const kRelogio = "2027-03-10 12:00:00";
const std::string kPrefixo = "Não foi possível concluir a substituição de passagem\r\r";
const std::string kDuplicada = "Passagem principal já existe vínculo de substituição!";

const std::string kFaixa = " BETWEEN 9740000 AND 9749999";
// The tickets the worlds below write; every other ticket of company "97401" is one a call wrote (its
// id follows the table's counter, inside the range or not).
const std::string kFixas = "9740201, 9740202, 9745001, 9745002";
const std::string kDevolucoes = "(SELECT Id FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9740001)";

// The parameters the worlds set; several are seeded, so the fixture puts their rows back afterwards.
const std::string kParametros =
    "'PrazoBaixaSCD', 'HabilitaDevolucaoSCD', 'TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso',"
    " 'MaxAntDesmarcarPassagem', 'FornecedorSeguroViagem', 'TipoBilheteNaoPontuaFidelidade', 'TipoEmpresaSeguroViagem',"
    " 'HabilitaLogHeroSeguros', 'EmailPadraoHeroSeguros', 'TelefonePadraoHeroSeguros', 'EnderecoPadraoHeroSeguros',"
    " 'URLHeroSegurosProducao', 'URLHeroSegurosHomologacao', 'APIv4URL', 'APIv4URLHomologacao',"
    " 'APIv4Autorizacao'";

// The rows of the parameters named (by default kParametros) as they were when it was made, written
// back when it goes.
class ParametrosGuardados {
public:
    explicit ParametrosGuardados(std::string nomes = kParametros)
        : nomes_(std::move(nomes)),
          linhas_(ColumnRaw("SELECT CONCAT('(', QUOTE(Nome), ', ', QUOTE(Valor), ', ',"
                            " IFNULL(CONCAT('UNHEX(', QUOTE(HEX(Arquivo)), ')'), 'NULL'), ')')"
                            " FROM Parametro WHERE Nome IN (" + nomes_ + ")"))
    {
    }
    ~ParametrosGuardados()
    {
        std::string sql = "DELETE FROM Parametro WHERE Nome IN (" + nomes_ + ")";
        if (!linhas_.empty()) {
            sql += "; INSERT INTO Parametro (Nome, Valor, Arquivo) VALUES ";
            for (std::size_t i = 0; i < linhas_.size(); ++i) sql += (i ? ", " : "") + linhas_[i];
        }
        try {
            ExecRaw(sql);
        } catch (...) {
            // a test that broke the connection: the next fixture's world sets them again
        }
    }
    ParametrosGuardados(const ParametrosGuardados&) = delete;
    ParametrosGuardados& operator=(const ParametrosGuardados&) = delete;

private:
    std::string nomes_;
    std::vector<std::string> linhas_;
};

const std::string kLimpar =
    "DELETE FROM CarteiraDigitalItemCashback WHERE Passagem_Id" + kFaixa +
    "  OR CarteiraDigitalItem_Id IN (SELECT I.Id FROM CarteiraDigitalItem I JOIN CarteiraDigital C"
    "   ON C.Id = I.CarteiraDigital_Id WHERE C.Pessoa_Id = 9740801);"
    " DELETE I FROM CarteiraDigitalItem I JOIN CarteiraDigital C ON C.Id = I.CarteiraDigital_Id WHERE C.Pessoa_Id = 9740801;"
    " DELETE S FROM CarteiraDigitalSituacao S JOIN CarteiraDigital C ON C.Id = S.CarteiraDigital_Id WHERE C.Pessoa_Id = 9740801;"
    " DELETE FROM CarteiraDigital WHERE Pessoa_Id = 9740801;"
    " DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id IN " + kDevolucoes + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9740001;"
    " DELETE I FROM TransacaoFidelidadeItens I JOIN TransacaoFidelidade T ON T.Id = I.TransacaoFidelidade_Id"
    "  WHERE T.Referencia_Id" + kFaixa + ";"
    " DELETE FROM TransacaoFidelidade WHERE Referencia_Id" + kFaixa + ";"
    " DELETE FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id IN (SELECT S.Id FROM SeguroViagemPassagem S"
    "  JOIN MyOrb.MSGPA50 P ON P.Id = S.Passagem_Id WHERE P.Codigo = '97401') OR SeguroViagemPassagem_Id" + kFaixa + ";"
    " DELETE FROM SeguroViagemPassagem WHERE Id" + kFaixa + " OR SeguroViagemCertificado_Id" + kFaixa +
    "  OR Passagem_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '97401');"
    " DELETE FROM SeguroViagemCertificado WHERE Id" + kFaixa + " OR EmpresaCodigo = '97401';"
    " DELETE FROM VendaTransacaoCartao WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id" + kFaixa + ";"
    " DELETE FROM VendaSubstituicaoRequisitada WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM PassagemTemp WHERE A50Codigo = '97401';"
    " DELETE FROM ZuPassagem.Gateway_Param WHERE Gateway_Id = 9745001;"
    " DELETE FROM ZuPassagem.Gateway WHERE Id = 9745001 OR Type = 'VaiSeguro';"
    " DELETE FROM VendaPagamentoLink WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaPagamento WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItemBPe WHERE Venda_Id" + kFaixa + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM Venda WHERE Id" + kFaixa + ";"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixa + " OR Passagem_Id_Vinculada" + kFaixa + ";"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '97401';"
    " DELETE FROM MSGPA50Componente WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id" + kFaixa +
    "  OR MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '97401');"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixa + " OR Codigo = '97401';"
    " DELETE FROM Embarque_Eletronico.embarque WHERE id_passagem" + kFaixa + ";"
    " DELETE FROM BPeNumeracao WHERE Agencia = '9741';"
    " DELETE FROM Parametro WHERE Nome IN (" + kParametros + ");"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id" + kFaixa + ";"
    " DELETE FROM Linha WHERE Id" + kFaixa + ";"
    " DELETE FROM PessoaEmpresa WHERE Id" + kFaixa + " OR Codigo = '97401';"
    " DELETE FROM Pessoa WHERE Id" + kFaixa + ";"
    " DELETE FROM Seccionamento WHERE Id" + kFaixa + " OR Codigo IN ('9741', '9742');"
    " DELETE FROM Localidade WHERE Id" + kFaixa + ";"
    " DELETE FROM UF WHERE Id" + kFaixa + " OR Sigla IN ('WA', 'WM')";

// One ticket row of company 97401: trip day and departure time, passenger, model, type and situation.
inline std::string Bilhete(int id, const std::string& viagem, const std::string& hora, const std::string& nome,
                           const std::string& doc, const std::string& modelo = "BPE", const std::string& sit = "N",
                           const std::string& tipo = "01", const std::string& emb = "9741")
{
    return " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Viagem, HorPart, HorInic,"
           " CodLin, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, Agencia, Tarifa, TaxaEmb, TipoBilh, SitBilh, NomePass,"
           " NumDoc) VALUES (" + N(id) + ", '97401', '97401', LPAD('" + modelo + "', 10, ' '), '    1', LPAD('" + N(id) +
           "', 10, '0'), '2027-03-01 09:00:00', '" + viagem + "', '" + hora + "', '" + hora + "', '9741', '9741', '9742', '" +
           emb + "', '9742', '9741', '9741', 100, 5, '" + tipo + "', '" + sit + "', '" + nome + "', '" + doc + "');";
}

inline std::string Mundo()
{
    return kLimpar + ";"
           " INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (9740001, 'Estado A', 'WA', -180), (9740002, 'Amazonas W', 'WM', -240);"
           " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9740001, 'Cidade A', 9740001), (9740002, 'Manaus W', 9740002);" +
           korvane::test::Cenario()
               .Agencia(kAgencia, "9741", "Troca Centro").Com("Localidade_Id", 9740001).Com("Pessoa_Id_Emitente", 9740009)
               .Agencia(kAgenciaManaus, "9742", "Troca Manaus").Com("Localidade_Id", 9740002)
               .Empresa(9740009, "Viação Troca", "97401")
               .Linha(9740001, "9741")
               .Parametro("PrazoBaixaSCD", "30")
               .Parametro("HabilitaDevolucaoSCD", "0")
               .Parametro("TipoSituacaoDevolucaoDinheiro", "Devolução")
               .Parametro("HabilitaDevolucaoContaReembolso", "0")
               .Parametro("MaxAntDesmarcarPassagem", "180")
               .Parametro("FornecedorSeguroViagem", "1")
               .Parametro("TipoBilheteNaoPontuaFidelidade", "")
               .Sql() +
           " INSERT INTO Pessoa (Id, NomeUsual) VALUES (9740801, 'Ana Cliente');"
           " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9740801, '974.000.000-01');"
           " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('97401', '9741', 'VOUCHER', '1', 500);" +
           Bilhete(kAntiga, "2027-03-10", "15:00:00", "ANA", "123") + Bilhete(kNova, "2027-03-11", "15:00:00", "ANA", "123") +
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Passageiro_Id, Pessoa_Id) VALUES (9740201, 9740801, 9740801),"
           "  (9740202, 9740801, 9740801);"
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Cliente) VALUES"
           "  (9740001, 9740001, 'Venda', 1, 9740801), (9740002, 9740001, 'Venda', 0, 9740801);"
           " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9740001, 9740201), (9740002, 9740202)";
}

// What hangs on the old ticket and what the new sale carries besides the ticket: child ticket 9745001
// (link 2) insured by voucher 9745002 (link 11, policy 9745001); insurance certificates 9745001..9745004
// of company "97401"; the agency's active branded-card registration 9745001; the outside insurer's
// gateway 9745001 and parameters, its addresses pointing nowhere until a test sets them.
inline std::string MundoCompleto()
{
    return ";" + Bilhete(9745001, "2027-03-10", "15:00:00", "BIA", "456") +
           Bilhete(9745002, "2027-03-10", "15:00:00", "BIA", "456", "VOUCHER", "N", "27") +
           " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
           "  (9740201, 9745001, 2), (9745001, 9745002, 11);"
           " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia, Seguradora) VALUES"
           "  (9745001, 9745002, 5, 'Capemisa');"
           " INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES"
           "  (9745001, '97401', 'D1', 7451, '451'), (9745002, '97401', 'D1', 7452, '452'),"
           "  (9745003, '97401', 'D1', 7453, '453'), (9745004, '97401', 'D1', 7454, '454');"
           " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9745001, 9740001, 1);"
           " INSERT INTO Parametro (Nome, Valor) VALUES ('TipoEmpresaSeguroViagem', '0'), ('HabilitaLogHeroSeguros', 'N'),"
           "  ('EmailPadraoHeroSeguros', 'seguro@empresa.test'), ('TelefonePadraoHeroSeguros', '11 3000-0000'),"
           "  ('EnderecoPadraoHeroSeguros', '{\"cep\":\"01000-000\",\"address\":\"Av. Padrão\",\"number\":\"1\","
           "\"complement\":\"\",\"neighborhood\":\"Centro\",\"city\":\"São Paulo\",\"state\":\"SP\"}'),"
           "  ('URLHeroSegurosProducao', 'http://127.0.0.1:9/'), ('URLHeroSegurosHomologacao', ''),"
           "  ('APIv4URL', 'http://127.0.0.1:9/'), ('APIv4URLHomologacao', ''), ('APIv4Autorizacao', 'chave-de-teste-974');"
           " INSERT INTO ZuPassagem.Gateway (Id, Type, Category) VALUES (9745001, 'VaiSeguro', 'insurance');"
           " INSERT INTO ZuPassagem.Gateway_Param (Gateway_Id, Index_Key, Index_Value) VALUES (9745001, 'plan_id', '7'),"
           "  (9745001, 'id', 'nacional');";
}

inline rtl::Currency C(const std::string& v) { return rtl::StrToCurr(v, rtl::TFormatSettings::Invariant()); }

// The point of sale's request: 30.55 back at the agency, kept in the customer's wallet. The fields
// every request class has (PreencherPedido), then the newest class's cash-back rule.
template <class T>
void PreencherPedido(T& p, int antiga, int nova, int venda)
{
    p.Venda_Id = venda;
    p.PassagemVinculo_Principal = antiga;
    p.PassagemVinculo_Vinculada = nova;
    p.ValorRestituirViaAgencia = C("30.55");
    p.SessaoSeccionamento_Id = kAgencia;
    p.SessaoSeccionamento_Codigo = "9741";
    p.SessaoSeccionamento_Nome = "Troca Centro";
    p.SessaoFuncionario_Id = kUsuario;
    p.SessaoFuncionario_CodigoSAT = "S974";
    p.SessaoFuncionario_NomeUsual = "Agente";
    p.SessaoUsuario_Id = kUsuario;
    p.PassagemDataVendaOriginal = rtl::EncodeDateTime(2027, 3, 1, 9, 0, 0, 0);
    p.VendaPessoa_Id = kCliente;
    p.RestituirCarteiraDigital = true;
}
inline std::shared_ptr<TVendaSubstituicaoV3> Pedido(int antiga = kAntiga, int nova = kNova, int venda = kVendaNova)
{
    auto p = std::make_shared<TVendaSubstituicaoV3>();
    PreencherPedido(*p, antiga, nova, venda);
    p->Cashback = std::make_shared<TCashBack>();
    return p;
}

// The request over MundoCompleto: 6.75 of insurance with the new ticket, a re-marking fee of 10, the
// agency amount to the branded card instead of the wallet.
inline void PedidoCompleto(TVendaSubstituicaoV3& p)
{
    p.ValorSeguroViagem = C("6.75");
    p.eRemarcacao = true;
    p.ValorRemarcacao = C("10");
    p.RestituirCarteiraDigital = false;
}

// What one call answered.
struct Resposta {
    bool Resultado = false;
    std::string Protocolo = "?", Chave = "?";
    int Tipo = -1;
};

// The events handed to the BPe sender, as "ticket:naoEmbarque|cancelamento"; a sender that can fail.
struct EventosGravados {
    std::mutex m;
    V eventos;
    bool falhar = false;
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
        Eventos().falhar = false;
    }
    auto gravar = [](std::int32_t id, const char* tipo) {
        std::lock_guard<std::mutex> l(Eventos().m);
        Eventos().eventos.push_back(N(id) + tipo);
        if (Eventos().falhar) throw rtl::Exception("serviço fora do ar");
    };
    host::DefinirEventosBPe({[gravar](std::int32_t id, std::string&, std::string&) { gravar(id, ":cancelamento"); },
                             [gravar](std::int32_t id) { gravar(id, ":naoEmbarque"); }, nullptr});
}
inline V EventosEnviados()
{
    std::lock_guard<std::mutex> l(Eventos().m);
    return Eventos().eventos;
}

// The session's write connection at the test clock (kRelogio), or back at the real clock.
inline void Relogio(bool fixo = true)
{
    KorvaneServidor->CriarADQueryGravacao()->ExecSQL(fixo ? std::string("SET timestamp = UNIX_TIMESTAMP('") + kRelogio + "')"
                                                          : std::string("SET timestamp = DEFAULT"));
}

// The agency's local time at the test clock, shifted by `minutos` and `segundos`, as the SQL datetime
// of a departure.
inline std::string HoraLocal(int agencia, int minutos, int segundos)
{
    return ScalarRaw("SELECT Func_HoraLocalSecc(" + N(agencia) + ", '" + kRelogio + "') + INTERVAL " + N(minutos) +
                     " MINUTE + INTERVAL " + N(segundos) + " SECOND");
}

// The old ticket leaves an hour from now at its boarding agency: past the re-marking limit.
inline void PartidaProxima()
{
    const std::string partida = HoraLocal(kAgencia, 60, 0);
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Viagem = DATE('" + partida + "'), HorPart = TIME('" + partida + "') WHERE Id = 9740201;"
            " UPDATE MyOrb.MSGPA50 SET Viagem = DATE('" + partida + "') + INTERVAL 1 DAY, HorPart = TIME('" + partida +
            "') WHERE Id = 9740202");
}

// Everything a substitution writes, as one line per kind, for comparing a state before and after.
inline V Estado()
{
    return {
        "antiga " + ScalarRaw("SELECT IFNULL(SitBilh, '-') FROM MyOrb.MSGPA50 WHERE Id = 9740201"),
        "vinculos " + ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixa +
                                " OR Passagem_Id_Vinculada" + kFaixa),
        "devolucoes " + ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9740001"),
        "carteira " + ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem I JOIN CarteiraDigital C ON C.Id = I.CarteiraDigital_Id"
                                " WHERE C.Pessoa_Id = 9740801"),
        "cartao " + ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE Venda_Id" + kFaixa),
        "vouchers " + ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '97401' AND Id NOT IN (" + kFixas + ")"),
        "confirmada " + ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"),
        "fidelidade " + ScalarRaw("SELECT COUNT(*) FROM TransacaoFidelidade WHERE Referencia_Id" + kFaixa),
        "dependentes " + ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT(Id, ':', SitBilh) ORDER BY Id), '-') FROM MyOrb.MSGPA50"
                                   " WHERE Id IN (9745001, 9745002)"),
        "seguros " + ScalarRaw("SELECT CONCAT(COUNT(*), '/', COUNT(C.Id)) FROM SeguroViagemPassagem S"
                               " LEFT JOIN SeguroViagemPassagemCancelamento C ON C.SeguroViagemPassagem_Id = S.Id"
                               " WHERE S.Id" + kFaixa + " OR S.Passagem_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '97401')"),
        "itens " + ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9740002"),
        "historico " + ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '97401'"),
        "requisitadas " + ScalarRaw("SELECT COUNT(*) FROM VendaSubstituicaoRequisitada WHERE Venda_Id" + kFaixa),
        "pendentes " + ScalarRaw("SELECT COUNT(*) FROM PassagemTemp WHERE A50Codigo = '97401'"),
        "numeracao " + ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Agencia = '9741'"),
    };
}

class SubstituicaoDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw(Mundo());
        GravarEventos();
        Relogio();
    }
    void TearDown() override
    {
        Relogio(false);
        ExecRaw(kLimpar);
        host::DefinirEventosBPe({});
    }

    Resposta V5(const std::shared_ptr<TVendaSubstituicaoV3>& p, bool eECF = false,
                std::shared_ptr<TZuDadosECF> ecf = nullptr, std::shared_ptr<TContrato> contrato = std::make_shared<TContrato>(),
                std::shared_ptr<TContaReembolso> conta = std::make_shared<TContaReembolso>())
    {
        return Responder([&](auto& protocolo, auto& chave, auto& tipo) {
            return vendas.ConfirmarSubstituicaoDePassagem_V5(p, eECF, ecf, protocolo, chave, tipo, contrato, conta);
        });
    }
    Resposta V4(const std::shared_ptr<TVendaSubstituicaoV3>& p, bool eECF = false,
                std::shared_ptr<TZuDadosECF> ecf = nullptr, std::shared_ptr<TContrato> contrato = std::make_shared<TContrato>())
    {
        return Responder([&](auto& protocolo, auto& chave, auto& tipo) {
            return vendas.ConfirmarSubstituicaoDePassagem_V4(p, eECF, ecf, protocolo, chave, tipo, contrato);
        });
    }
    // A call with the three outs, which start as "x", "x" and -1 so that an out left alone shows.
    template <class F>
    Resposta Responder(F&& chamar)
    {
        rpc::Out<std::string> protocolo, chave;
        rpc::Out<std::int32_t> tipo;
        protocolo = "x";
        chave = "x";
        tipo = -1;
        Resposta r;
        r.Resultado = chamar(protocolo, chave, tipo);
        r.Protocolo = *protocolo;
        r.Chave = *chave;
        r.Tipo = *tipo;
        return r;
    }

    ParametrosGuardados parametros; // first: restored after everything else is gone
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace
