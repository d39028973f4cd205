#pragma once
// The small world of the voucher-exchange tests. Agency 9850001 "9851" (state XA, UTC-3) issues the
// documents; 9850002 "9852" lies in state XB and 9850003 "9853" in XA. Company "98501" (person
// 9850009) owns line "9851"; company "98502" (person 9850010) issues the agency's vouchers. Voucher
// 9850101 ("98501" VOUCHER 1 0009850101, type "03", fare 100.00 and toll 12.50, from "9851" to
// "9852") with a complement and a discount receipt of two items; the new sale 9850001 (unconfirmed).
// The printed form "PF"/"A" of company "98501" numbers 9850501..9850510 is in stock, not used; the
// fiscal printer "ECF985" belongs to agency "9851"; ticket type "98" is the world's own. The write connection's clock is fixed at
// 10 March 2027 12:00 of the database's clock.
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace voucher {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline std::string N(long long v) { return std::to_string(v); }

constexpr int kAgencia = 9850001;
constexpr int kVoucher = 9850101;
constexpr int kVenda = 9850001;
const char* const kRelogio = "2027-03-10 12:00:00";
const std::string kPrefixo = "Erro ao gravar a substituição de passagem ";
const std::string kJaVinculada = kPrefixo + "Passagem principal já vinculada!";

const std::string kFaixa = " BETWEEN 9850000 AND 9859999";
// Every ticket of the world's companies (the new ones take the table's next ids).
const std::string kPassagens = "(SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo IN ('98501', '98502') OR Id" + kFaixa + ")";
const std::string kParametros = "'PedagioAdicionalIntegrado', 'MaxAntRemarcarPassagem'";

// The rows of kParametros as they were, written back when it goes (one is seeded).
class ParametrosGuardados {
public:
    ParametrosGuardados()
        : linhas_(ColumnRaw("SELECT CONCAT('(', QUOTE(Nome), ', ', QUOTE(Valor), ')') FROM Parametro WHERE Nome IN (" +
                            kParametros + ")"))
    {
    }
    ~ParametrosGuardados()
    {
        std::string sql = "DELETE FROM Parametro WHERE Nome IN (" + kParametros + ")";
        if (!linhas_.empty()) {
            sql += "; INSERT INTO Parametro (Nome, Valor) VALUES ";
            for (std::size_t i = 0; i < linhas_.size(); ++i) sql += (i ? ", " : "") + linhas_[i];
        }
        ExecRaw(sql);
    }
    ParametrosGuardados(const ParametrosGuardados&) = delete;
    ParametrosGuardados& operator=(const ParametrosGuardados&) = delete;

private:
    std::vector<std::string> linhas_;
};

const std::string kLimpar =
    "DELETE FROM VendaSubstituicao WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItem WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItemECF WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItemBPe WHERE Venda_Id" + kFaixa + " OR MSGPA50_Id IN " + kPassagens + ";"
    " DELETE FROM VendaPagamentoLink WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM Venda WHERE Id" + kFaixa + ";"
    " DELETE FROM SeguroViagemPassagem WHERE Id" + kFaixa + ";"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal IN " + kPassagens +
    "  OR Passagem_Id_Vinculada IN " + kPassagens + ";"
    " DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id IN " + kPassagens + ";"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN " + kPassagens + ";"
    " DELETE D FROM MyOrb.Desconto D JOIN MyOrb.DescontoItem I ON I.Desconto_Id = D.Id"
    "  WHERE I.Empresa IN ('98501', '98502');"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa IN ('98501', '98502');"
    " DELETE FROM MyOrb.Desconto WHERE Id" + kFaixa + ";"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO IN ('98501', '98502');"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo IN ('98501', '98502') OR Id" + kFaixa + ";"
    " DELETE FROM BPeNumeracao WHERE Agencia = '9851';"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id = 9850001;"
    " DELETE FROM ProdutoImpresso WHERE Id = 9850001;"
    " DELETE FROM Produto WHERE Id = 9850001;"
    " DELETE FROM ModeloImpresso WHERE Id = 9850001;"
    " DELETE FROM SerieImpresso WHERE Id = 9850001;"
    " DELETE FROM ECFItem WHERE Id" + kFaixa + ";"
    " DELETE FROM ECF WHERE Id" + kFaixa + ";"
    " DELETE FROM Linha WHERE Id" + kFaixa + ";"
    " DELETE FROM PessoaEmpresa WHERE Id" + kFaixa + " OR Codigo IN ('98501', '98502');"
    " DELETE FROM Pessoa WHERE Id" + kFaixa + ";"
    " DELETE FROM Seccionamento WHERE Id" + kFaixa + " OR Codigo IN ('9851', '9852', '9853');"
    " DELETE FROM Localidade WHERE Id" + kFaixa + ";"
    " DELETE FROM UF WHERE Id" + kFaixa + " OR Sigla IN ('XA', 'XB');"
    " DELETE FROM TipoBilhete WHERE Id" + kFaixa + ";"
    " DELETE FROM Parametro WHERE Nome IN (" + kParametros + ")";

// One ticket row of company "98501" (model, type and situation; number = id).
inline std::string Bilhete(int id, const std::string& modelo = "VOUCHER", const std::string& tipo = "03",
                           const std::string& sit = "N")
{
    return " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, HorInic,"
           " HorPart, CodLin, Linha, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Pedagio, Seguro,"
           " TaxaEmb, Agencia, CodAgExt, Operador, TipoBilh, SitBilh, NomePass, NumDoc) VALUES (" + N(id) +
           ", '98501', '98501', LPAD('" + modelo + "', 10, ' '), '    1', LPAD('" + N(id) + "', 10, '0'),"
           " '2027-03-01', '09:00:00', '2027-03-20', '2027-03-20', '15:00:00', '15:00:00', '9851', '9851', '1', '01',"
           " '12', '9851', '9852', '9851', '9852', 100, 12.50, 1.25, 5, '9851', '9851', 'S001', '" + tipo + "', '" + sit +
           "', 'ANA', '123');";
}

inline std::string Mundo()
{
    return kLimpar + ";"
           " INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (9850001, 'Estado XA', 'XA', -180),"
           "  (9850002, 'Estado XB', 'XB', -240);"
           " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9850001, 'Cidade XA', 9850001), (9850002, 'Cidade XB', 9850002);" +
           korvane::test::Cenario()
               .Agencia(kAgencia, "9851", "Troca Centro").Com("Localidade_Id", 9850001).Com("Pessoa_Id_Emitente", 9850010)
               .Agencia(9850002, "9852", "Troca Oeste").Com("Localidade_Id", 9850002)
               .Agencia(9850003, "9853", "Troca Norte").Com("Localidade_Id", 9850001)
               .Empresa(9850009, "Viação Troca", "98501")
               .Linha(9850001, "9851")
               .Empresa(9850010, "Troca Vouchers", "98502")
               .Parametro("PedagioAdicionalIntegrado", "N")
               .Sql() +
           Bilhete(kVoucher) +
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, DescontoValor, ValorTotalPago, Pessoa_Id,"
           "  IDAmigo, TaxaServicoValor) VALUES (9850101, 100, 4.00, 108.50, 9850009, 'AMIGO1', 0.75);"
           " INSERT INTO MyOrb.Desconto (Id, Agencia, UsuarioSAT, Nome, CPF, Telefone, ReciboManual, DataImpressao)"
           "  VALUES (9850001, '9852', 'S002', 'Ana', '985.000.000-01', '11 5555-0000', 1, '2027-03-01');"
           " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto, DataCaixa)"
           "  VALUES (9850001, '98501', 'VOUCHER', '1', '0009850101', 'Recurso', 3.00, '2027-03-02'),"
           "  (9850001, '98501', 'VOUCHER', '1', '0009850101', 'Efetivo', 1.00, '2027-03-02');"
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9850001, 9850001, 'Venda', 0);"
           " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9850001, 'PF');"
           " INSERT INTO SerieImpresso (Id, Codigo) VALUES (9850001, 'A');"
           " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES"
           "  (9850001, 'PF9850', 'Passagem PF', 9850009, 'Impresso');"
           " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id) VALUES"
           "  (9850001, 9850001, 9850001, 9850001);"
           " INSERT INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id, Utilizado)"
           "  SELECT 9850001, 9850500 + seq, 9850001, 0 FROM seq_1_to_10;"
           " INSERT INTO ECF (Id, Seccionamento_Id, Descricao) VALUES (9850001, 9850001, 'Caixa 1');"
           " INSERT INTO ECFItem (Id, ECF_Id, Serial) VALUES (9850001, 9850001, 'ECF985');"
           " INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (9850001, '98', 'Troca de teste')";
}

// The new document of a call.
inline std::shared_ptr<TImpressoPersistent> Impresso(const std::string& modelo, int numero,
                                                     const std::string& empresa = "98501",
                                                     const std::string& serie = "1")
{
    auto d = std::make_shared<TImpressoPersistent>();
    d->Empresa_Codigo = empresa;
    d->Modelo_Codigo = modelo;
    d->Serie_Codigo = serie;
    d->Bilhete_Numero = numero;
    return d;
}

// The printer's data as a cashier's own printer sends them.
inline std::shared_ptr<TZuDadosECF> DadosECF(bool emRede = false)
{
    auto e = std::make_shared<TZuDadosECF>();
    e->SetNumeroFabricacaoECF("ECF985");
    e->SetCRZ("0042");
    e->SetCOO("000123");
    e->SetCCF(" 0099 ");
    e->SetGRG("7");
    e->SetGNF("000000");
    e->SetCBP("3");
    e->SetCRO("2");
    e->SetMFDAdicional("A");
    e->SetTotalizadorParcial(12.34567);
    e->SetModoEmRede(emRede);
    return e;
}

// What a call of either generation answered: the new ticket's id, or the message it raised.
struct Troca {
    std::string Erro = "(sem erro)";
    int Nova = -1;
};

class VoucherDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw(Mundo());
        Relogio(true);
    }
    void TearDown() override
    {
        Relogio(false);
        ExecRaw(kLimpar);
    }

    static void Relogio(bool fixo)
    {
        KorvaneServidor->CriarADQueryGravacao()->ExecSQL(fixo ? std::string("SET timestamp = UNIX_TIMESTAMP('") +
                                                                    kRelogio + "')"
                                                              : std::string("SET timestamp = DEFAULT"));
    }

    // The exchange of voucher kVoucher (as the point of sale names it) for the document at agency
    // "9851" by agent "S985", in generation 1 or 2.
    static Troca Trocar(TSMVendas& vendas, int geracao, const std::shared_ptr<TImpressoPersistent>& doc,
                        std::shared_ptr<TZuDadosECF> ecf = nullptr, bool eBPe = false,
                        const std::string& bilhete = "0009850101", int venda = kVenda)
    {
        Troca t;
        rpc::Out<std::int32_t> nova;
        nova = -1;
        t.Erro = Mensagem([&] {
            if (geracao == 1)
                vendas.ConfirmarSubstituicaoDePassagemVoucher("98501", "1", "VOUCHER", bilhete, "9851", "S985", doc, venda,
                                                              eBPe, ecf, nova);
            else
                vendas.ConfirmarSubstituicaoDePassagemVoucher_V2("98501", "1", "VOUCHER", bilhete, "9851", "S985", doc,
                                                                 venda, eBPe, ecf, nova, std::make_shared<TNFSeDados>());
        });
        t.Nova = *nova;
        return t;
    }
    Troca Trocar(int geracao, const std::shared_ptr<TImpressoPersistent>& doc, std::shared_ptr<TZuDadosECF> ecf = nullptr,
                 bool eBPe = false)
    {
        return Trocar(vendas, geracao, doc, std::move(ecf), eBPe);
    }

    // What the exchange writes, one line per kind, for "nothing was written" comparisons.
    static V Estado()
    {
        return {
            "antiga " + ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9850101"),
            "passagens " + ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id IN " + kPassagens),
            "vinculos " + ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT(Passagem_Id_Vinculada, ':', Tipo) ORDER BY Id), '-')"
                                    " FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9850101"),
            "complementos " + ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN " + kPassagens),
            "descontos " + ScalarRaw("SELECT COUNT(*) FROM MyOrb.DescontoItem WHERE Empresa IN ('98501', '98502')"),
            "itens " + ScalarRaw("SELECT (SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9850001) +"
                                 " (SELECT COUNT(*) FROM VendaItemECF WHERE Venda_Id = 9850001) +"
                                 " (SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 9850001)"),
            "confirmada " + ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9850001"),
            "substituicoes " + ScalarRaw("SELECT COUNT(*) FROM VendaSubstituicao WHERE Venda_Id = 9850001"),
            "pedagios " + ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id IN " + kPassagens),
        };
    }

    ParametrosGuardados parametros; // first: restored after everything else is gone
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace voucher
