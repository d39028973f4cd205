// A ticket substitution (TSMVendas.ConfirmarSubstituicaoDePassagem_V5) of a fiscal-printer ticket (no
// BPe event) for a new one on the same trip later in the day, the agency amount credited to the
// customer's wallet and the new sale's cash-back, every call on a ticket, a new sale and a customer
// of its own. Beside it the very statements the call runs, replayed directly through Connector/C in
// one transaction and in the same order with the same locks: captured from two calls of the module
// (bench/RastroSql.h), each value that differs between the two is told apart (the call's own tickets,
// sale and customer, and what it read or generated before: ids, numbers drawn) and each replay puts in
// its own. The module is called in process, at 1 and 16 sessions, three rounds interleaved, medians
// (bench/Rodadas.h), with the statements a call costs on each side from the database's counters, and
// its throughput as a share of the direct one's.
//
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD). Agency 9770501 ("9775",
// company 09775) and the rows 97700000 to 97899999 (the first half for the direct side, the second
// for the module) are written and removed with what the substitutions wrote. Call i of a side with
// base B: old ticket, its sale and the customer B + 2i; new ticket and new sale B + 2i + 1.
#include "bench/ConectorDireto.h"
#include "bench/RastroSql.h"
#include "bench/ReproducaoChamada.h"
#include "bench/Rodadas.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rpc/Out.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kChamadas = 40000; // calls a side may make
constexpr long long kDireto = 97700000, kModulo = 97800000;

const std::string kFaixa = " BETWEEN 97700000 AND 97899999";
const std::string kDevolucoes = "(SELECT Id FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9770501)";
const std::string kCarteiras = "(SELECT Id FROM CarteiraDigital WHERE Pessoa_Id" + kFaixa + ")";
const std::string kParametros =
    "'FornecedorSeguroViagem', 'MaxAntDesmarcarPassagem', 'PrazoBaixaSCD', 'HabilitaDevolucaoSCD',"
    " 'TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso', 'TipoBilheteNaoPontuaFidelidade'";

const std::string kLimpar =
    "DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9770501;"
    " DELETE FROM CarteiraDigitalItemCashback WHERE Passagem_Id" + kFaixa + " OR CarteiraDigitalItem_Id IN"
    "  (SELECT Id FROM CarteiraDigitalItem WHERE CarteiraDigital_Id IN " + kCarteiras + ");"
    " DELETE FROM CarteiraDigitalItem WHERE CarteiraDigital_Id IN " + kCarteiras + ";"
    " DELETE FROM CarteiraDigitalSituacao WHERE CarteiraDigital_Id IN " + kCarteiras + ";"
    " DELETE FROM CarteiraDigital WHERE Pessoa_Id" + kFaixa + ";"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixa + " OR Passagem_Id_Vinculada" + kFaixa + ";"
    " DELETE FROM VendaItemBPe WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaItemECF WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM VendaPagamento WHERE Venda_Id" + kFaixa + ";"
    " DELETE I FROM TransacaoFidelidadeItens I JOIN TransacaoFidelidade T ON T.Id = I.TransacaoFidelidade_Id"
    "  WHERE T.Referencia_Id" + kFaixa + ";"
    " DELETE FROM TransacaoFidelidade WHERE Referencia_Id" + kFaixa + ";"
    " DELETE FROM MSGPA50Componente WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '09775');"
    " DELETE FROM Venda WHERE Id" + kFaixa + ";"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '09775';"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '09775');"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '09775';"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id" + kFaixa + ";"
    " DELETE FROM Pessoa WHERE Id" + kFaixa + " OR Id = 9770550;"
    " DELETE FROM PessoaEmpresa WHERE Pessoa_Id = 9770550;"
    " DELETE FROM BPeNumeracao WHERE Agencia = '9775';"
    " DELETE FROM Cashback WHERE Id = 9770501;"
    " DELETE FROM Seccionamento WHERE Id = 9770501 OR Codigo = '9775';"
    " DELETE FROM Localidade WHERE Id = 9770501; DELETE FROM UF WHERE Id = 9770501;"
    " DELETE FROM Parametro WHERE Nome IN (" + kParametros + ")";

// The CPF of a customer: its id as eleven digits, masked.
const char* const kCpfSql =
    "CONCAT(SUBSTR(LPAD(%s, 11, '0'), 1, 3), '.', SUBSTR(LPAD(%s, 11, '0'), 4, 3), '.',"
    " SUBSTR(LPAD(%s, 11, '0'), 7, 3), '-', SUBSTR(LPAD(%s, 11, '0'), 10, 2))";
std::string Cpf(long long pessoa)
{
    char d[16];
    std::snprintf(d, sizeof d, "%011lld", pessoa);
    const std::string s(d);
    return s.substr(0, 3) + "." + s.substr(3, 3) + "." + s.substr(6, 3) + "-" + s.substr(9, 2);
}
std::string CpfSql(const std::string& coluna)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, kCpfSql, coluna.c_str(), coluna.c_str(), coluna.c_str(), coluna.c_str());
    return buf;
}

// Rows of both sides: for n in 0..kChamadas-1 and B the side's base, p = B + 2n (old ticket, old
// sale, customer) and q = p + 1 (new ticket, new sale).
std::string Mundo()
{
    const std::string lados = "(SELECT 97700000 AS B UNION ALL SELECT 97800000) l JOIN seq_0_to_39999 s";
    const std::string p = "(l.B + 2 * s.seq)";
    return "INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (9770501, 'Estado da carga', 'WB', -180);"
           " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9770501, 'Cidade da carga', 9770501);"
           " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, Pessoa_Id_Emitente) VALUES (9770501, '9775',"
           "  'Substituições em carga', 9770501, 9770550);"
           " INSERT INTO Pessoa (Id, NomeUsual) VALUES (9770550, 'Viação da carga');"
           " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9770550, '09775', 9770550);"
           " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('09775', '9775', 'VOUCHER', '7', 0);"
           " INSERT INTO Cashback (Id, Descricao, Emissor, Tipo, Valor, AplicarSobreDescontos, Precedencia, VendaEmAberto,"
           "  Seccionamento_Id, DataVendaInicial) VALUES (9770501, 'Cashback da carga', 'Agência', 'Percentual', 5, 0, 1, 0,"
           "  9770501, '2026-01-01');"
           " INSERT INTO Parametro (Nome, Valor) VALUES ('FornecedorSeguroViagem', '1'), ('MaxAntDesmarcarPassagem', '2880'),"
           "  ('PrazoBaixaSCD', '30'), ('HabilitaDevolucaoSCD', '0'), ('TipoSituacaoDevolucaoDinheiro', 'Devolução'),"
           "  ('HabilitaDevolucaoContaReembolso', '0'), ('TipoBilheteNaoPontuaFidelidade', '');"
           " INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo, eCliente) SELECT " + p + ", CONCAT('Cliente ', " + p + "),"
           "  'Cliente', 'Fisica', 1 FROM " + lados + ";"
           " INSERT INTO PessoaFisica (Pessoa_Id, CPF) SELECT " + p + ", " + CpfSql(p) + " FROM " + lados + ";"
           " INSERT INTO CarteiraDigital (Id, Pessoa_Id) SELECT " + p + ", " + p + " FROM " + lados + ";"
           " INSERT INTO CarteiraDigitalSituacao (CarteiraDigital_Id, Usuario_Id, Situacao, Observacao, DataHoraRegistro)"
           "  SELECT " + p + ", 9770901, 'Normal', 'Carga', NOW() - INTERVAL 1 DAY FROM " + lados + ";"
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Cliente) SELECT " + p + " + k.k,"
           "  9770501, 'Venda', 1 - k.k, NOW() - INTERVAL k.k DAY, " + p + " FROM " + lados +
           "  JOIN (SELECT 0 AS k UNION ALL SELECT 1) k;"
           " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) SELECT " + p + ", 'Dinheiro', 55.25 FROM " + lados + ";"
           " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha,"
           "  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa,"
           "  Pedagio, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, HistoricoOrdem)"
           " SELECT " + p + " + k.k, '09775', '09775', '       ECF', '    1', LPAD(" + p + " + k.k, 10, '0'),"
           "  NOW() - INTERVAL 1 - k.k DAY, CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY, '9775', '9775', '1',"
           "  IF(k.k = 0, '08:00:00', '20:00:00'), IF(k.k = 0, '08:00:00', '20:00:00'), '01', '10', '9775', '9775', '9775',"
           "  '9775', 50, 0, 5.25, 0, 0, '9775', '9775', '01', 'N', CONCAT('CLIENTE ', " + p + "), " + CpfSql(p) + ", 0"
           "  FROM " + lados + " JOIN (SELECT 0 AS k UNION ALL SELECT 1) k;"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, ValorTotalPago, Pessoa_Id, Passageiro_Id)"
           "  SELECT " + p + " + k.k, 50, 55.25, " + p + ", " + p + " FROM " + lados + " JOIN (SELECT 0 AS k UNION ALL SELECT 1) k;"
           " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) SELECT " + p + " + k.k, " + p + " + k.k FROM " + lados +
           "  JOIN (SELECT 0 AS k UNION ALL SELECT 1) k";
}

// The next call of a side; a pool used up ends the run rather than substitute a ticket twice.
std::atomic<int> gDireto{0}, gModulo{0};
long long Proximo(std::atomic<int>& contador, long long base)
{
    const int n = contador.fetch_add(1);
    if (n >= kChamadas) throw std::runtime_error("the pool of tickets is used up");
    return base + 2LL * n;
}

// ---- The module's side ----------------------------------------------------------------------------------

struct Cliente {
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
    explicit Cliente(int k) : sessao("substituicao" + std::to_string(k)) {}

    // The substitution of old ticket p (and sale) for new ticket and sale p + 1, customer p.
    void Substituir(long long p)
    {
        auto pedido = std::make_shared<TVendaSubstituicaoV3>();
        pedido->Venda_Id = static_cast<std::int32_t>(p + 1);
        pedido->PassagemVinculo_Principal = static_cast<std::int32_t>(p);
        pedido->PassagemVinculo_Vinculada = static_cast<std::int32_t>(p + 1);
        pedido->ValorRestituirViaAgencia = rtl::Currency(10);
        pedido->SessaoSeccionamento_Id = 9770501;
        pedido->SessaoSeccionamento_Codigo = "9775";
        pedido->SessaoSeccionamento_Nome = "Substituições em carga";
        pedido->SessaoFuncionario_Id = 9770901;
        pedido->SessaoFuncionario_CodigoSAT = "S977";
        pedido->SessaoFuncionario_NomeUsual = "Ana";
        pedido->SessaoUsuario_Id = 9770901;
        pedido->PassagemDataVendaOriginal = rtl::Now();
        pedido->VendaPessoa_Id = static_cast<std::int32_t>(p);
        pedido->RestituirCarteiraDigital = true;
        pedido->Cashback = std::make_shared<TCashBack>();
        pedido->Cashback->SetId(9770501);
        pedido->Cashback->SetDescricao("Cashback da carga");
        pedido->Cashback->SetValor(rtl::Currency(2.5));
        pedido->Cashback->SetPercentagem(rtl::Currency(5));
        std::shared_ptr<TZuDadosECF> ecf;
        rpc::Out<std::string> protocolo, chave;
        rpc::Out<std::int32_t> tipo;
        auto contrato = std::make_shared<TContrato>();
        auto conta = std::make_shared<TContaReembolso>();
        if (!vendas.ConfirmarSubstituicaoDePassagem_V5(pedido, false, ecf, protocolo, chave, tipo, contrato, conta) ||
            *tipo != 1)
            throw std::runtime_error("the substitution did not answer True with type 1");
    }
};

std::function<void()> Modulo(int k)
{
    auto c = std::make_shared<Cliente>(k);
    return [c] { c->Substituir(Proximo(gModulo, kModulo)); };
}

// ---- The call's statements, replayed (bench/ReproducaoChamada.h) ------------------------------------

// The text with the numbers of call p changed for those of call q: the customer's CPF and the rows'
// ids (so the ten-digit ticket numbers too).
std::string TrocarProprios(const std::string& s, long long p, long long q)
{
    return bench::reproducao::TrocarIds(bench::Trocar(s, Cpf(p), Cpf(q)), p, q, 2);
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(Mundo());

    bench::reproducao::Comparar({2, TrocarProprios, [] { return Proximo(gDireto, kDireto); },
                                 [] { return Proximo(gModulo, kModulo); },
                                 [] {
                                     auto c = std::make_shared<Cliente>(99);
                                     return std::function<void(long long)>([c](long long p) { c->Substituir(p); });
                                 },
                                 Modulo});
    std::printf("%s\n", korvane::test::ScalarRaw(
                            "SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Tipo = 3 AND Passagem_Id_Principal" +
                            kFaixa + "), ' links, ', COUNT(*), ' refunds, ', COUNT(DISTINCT Numero), ' numbers, ',"
                            " (SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '09775' AND SitBilh = 'D'), ' tickets refunded, ',"
                            " (SELECT COUNT(*) FROM Venda WHERE Id" + kFaixa + " AND Confirmada = 1) - 80000, ' new sales confirmed')"
                            " FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9770501")
                            .c_str());
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
