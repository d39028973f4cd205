#pragma once
// One agency's day of counter sales for the agents' cash-up, generated in the test database from a
// size and a seed (the same pair gives the same rows), with a month of other days and agencies around
// it so that the date indexes matter. Every id lies in 9100000-9999999; LimparDiaDeCaixa() removes
// them.
//
//   The day: agency "G910" (Seccionamento 9100001), agents "G1".."G5" (Pessoa, PessoaFuncionario and
//   Usuarios 9100001..9100005), `vendas` confirmed sales of 1 to 3 tickets (about two on average),
//   each paid by one or two forms that add up to its tickets' value:
//     - current model (two sales in three): "Dinheiro", "Cartão de crédito", "Cartão de débito",
//       "Pix", "Pagamento por link", "Carteira digital" payments with their items and a situation
//       "Confirmado" ("Aprovado" for a link);
//     - legacy lines (one sale in three): plans 10, 14 and 15, the cards as TEF settlements, PIX
//       ("CARDSE") and the wallet as debit settlements with their PIX record.
//   Every tenth sale is of VOUCHER tickets (with complements), every fiftieth a collector sale with its
//   on-board records; every 25th sale has its first ticket refunded (in turn: paid at the counter, an
//   SCD voucher written off the same day, still requested, an automatic refund for credit with the
//   ticket reissued), every 40th a re-marking, every 30th a substitution of an older ticket worth 10.00
//   more (paid back in cash) with a requisitioned difference, every other one of them also exempt.
//   Around it: for each of the 15 days before and after, and for agencies "G911".."G914" on the day
//   as well, vendas / 10 sales of one ticket paid in cash by agent "GX".
//
// The returned summary holds, per sale of the day, its tickets and what each form took, in cents.
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace bench {

struct VendaGerada {
    int id = 0;
    int agente = 0; // 1..5
    bool legado = false;
    bool voucher = false;
    bool cobrador = false;
    std::vector<int> passagens;
    std::vector<std::int64_t> valores;           // each ticket's full value, cents
    std::map<std::string, std::int64_t> formas; // share column name -> cents
};

struct DiaDeCaixa {
    std::string dia;
    std::string agencia = "G910";
    std::vector<VendaGerada> vendas;
    std::int64_t devolvidoEmDinheiro = 0; // substitutions paid back at the counter, cents
    int passagens = 0;
};

inline const char* const kLimparDiaDeCaixa =
    "DELETE FROM Seccionamento WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM PessoaFuncionario WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9100000 AND 9999999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM Venda WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM VendaPagamento WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM VendaPagamentoSituacao WHERE VendaPagamento_Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM PlanoAcerto WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM AcertoTEF WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM AcertoTEFPIX WHERE AcertoTEF_Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM DevolucaoPassagem WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM DevolucaoPassagemItem WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM VendaRemarcacao WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM VendaSubstituicao WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM VendaSubstituicaoRequisitada WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM SubstituicaoIsencao WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM DevolucaoPassagemBaixaScd WHERE DevolucaoPassagemItem_Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM Embarcado.Passagem WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM Embarcado.Venda WHERE Id BETWEEN 9100000 AND 9999999;"
    " DELETE FROM Embarcado.Importacao WHERE Id BETWEEN 9100000 AND 9999999";

inline void LimparDiaDeCaixa() { korvane::test::ExecRaw(kLimparDiaDeCaixa); }

namespace detail {

// Multi-row INSERTs gathered per table and sent in batches.
class Lote {
public:
    explicit Lote(std::string cabecalho) : cabecalho_(std::move(cabecalho)) {}
    ~Lote() { Enviar(); }
    void operator()(const std::string& linha)
    {
        linhas_ += (linhas_.empty() ? "" : ",") + ("(" + linha + ")");
        if (++n_ == 2000) Enviar();
    }
    void Enviar()
    {
        if (n_ == 0) return;
        korvane::test::ExecRaw(cabecalho_ + " VALUES " + linhas_);
        linhas_.clear();
        n_ = 0;
    }

private:
    std::string cabecalho_, linhas_;
    int n_ = 0;
};

inline std::string Q(const std::string& s) { return "'" + s + "'"; }
inline std::string Dinheiro(std::int64_t centavos)
{
    const char* sinal = centavos < 0 ? "-" : "";
    if (centavos < 0) centavos = -centavos;
    char b[32];
    std::snprintf(b, sizeof b, "%s%lld.%02lld", sinal, static_cast<long long>(centavos / 100),
                  static_cast<long long>(centavos % 100));
    return b;
}

} // namespace detail

inline DiaDeCaixa GerarDiaDeCaixa(int vendas, unsigned semente, const std::string& dia)
{
    using detail::Dinheiro;
    using detail::Q;
    using korvane::test::ExecRaw;
    LimparDiaDeCaixa();
    std::mt19937 rng(semente);
    auto sorteio = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    ExecRaw("INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9100001, 'G910', 'Caixa Gerada'),"
            " (9100002, 'G911', 'Vizinha 1'), (9100003, 'G912', 'Vizinha 2'), (9100004, 'G913', 'Vizinha 3'),"
            " (9100005, 'G914', 'Vizinha 4');"
            " INSERT INTO Pessoa (Id, Nome, NomeUsual) SELECT 9100000 + seq, CONCAT('Agente gerado ', seq), CONCAT('G', seq)"
            "  FROM seq_1_to_6;"
            " INSERT INTO PessoaFuncionario (Id, Pessoa_Id, CodigoSAT) SELECT 9100000 + seq, 9100000 + seq,"
            "  IF(seq = 6, 'GX', CONCAT('G', seq)) FROM seq_1_to_6;"
            " INSERT INTO Usuarios (IdUser, Login, Nome, Pessoa_Id_Funcionario) SELECT 9100000 + seq,"
            "  CONCAT('gerado', seq), CONCAT('Agente gerado ', seq), 9100000 + seq FROM seq_1_to_6;"
            " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9100001, 'G001', 9100001);"
            " INSERT INTO SubstituicaoIsencao (Id, Descricao, eDiferenca, eMulta) VALUES (9100001, 'Isenção gerada', 1, 0)");

    detail::Lote venda("INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Vendedor, Usuarios_Id,"
                       " DataRegistro, HoraRegistro, DataOperacao, Sistema)");
    detail::Lote passagem("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Viagem,"
                          " CodAgExt, Operador, SitBilh, TipoBilh, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa, NomePass,"
                          " Poltrona, CodLin, CodOrig, CodDes)");
    detail::Lote complemento("INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor)");
    detail::Lote item("INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id)");
    detail::Lote pagamento("INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id, DataHoraRegistro)");
    detail::Lote pagamentoItem("INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, Operadora, QtdParcela,"
                               " AutorizacaoCodigo, ComprovanteNSU, CartaoNumero, CartaoBandeira, DataHoraRegistro)");
    detail::Lote situacao("INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao, DataHoraRegistro)");
    detail::Lote plano("INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor)");
    detail::Lote vendaPlano("INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id)");
    detail::Lote tef("INSERT INTO AcertoTEF (Id, Venda_Id, TipoCartao, Descricao, CodigoAutorizacao, Valor, TipoTransacao,"
                     " QtdParcela)");
    detail::Lote tefPix("INSERT INTO AcertoTEFPIX (AcertoTEF_Id, CodigoAutorizacao, NSUComprovante)");
    detail::Lote vinculo("INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)");

    DiaDeCaixa r;
    r.dia = dia;
    int proximaVenda = 9100001, proximaPassagem = 9100001, proximoPagamento = 9100001, proximoPlano = 9100001;
    int proximoTef = 9100001, proximaOutra = 9500001;

    auto novaPassagem = [&](int id, const std::string& data, const std::string& hora, const std::string& agencia,
                            const std::string& agente, const std::string& modelo, char situacao, std::int64_t tarifa,
                            std::int64_t taxa) {
        passagem(std::to_string(id) + ", '910', 'G001', " + Q(modelo) + ", '1', LPAD(" + std::to_string(id) +
                 ", 10, '0'), " + Q(data + " " + hora) + ", " + Q(hora) + ", " + Q(data) + " + INTERVAL 3 DAY, " +
                 Q(agencia) + ", " + Q(agente) + ", '" + situacao + "', '00', " + Dinheiro(tarifa) + ", " +
                 Dinheiro(taxa) + ", 0, 0, 0, 'Passageiro gerado', LPAD(" + std::to_string(id % 46 + 1) +
                 ", 2, '0'), 'G100', 'G910', 'G911'");
    };

    static const char* const kFormas[] = {"Dinheiro", "CartaoCredito", "CartaoDebito", "PIX", "PagamentoPorLink",
                                          "CarteiraDigital"};
    for (int i = 0; i < vendas; ++i) {
        VendaGerada v;
        v.id = proximaVenda++;
        v.agente = 1 + i % 5;
        v.legado = i % 3 == 1;
        v.voucher = i % 10 == 3;
        v.cobrador = i % 50 == 7;
        char hora_[40];
        std::snprintf(hora_, sizeof hora_, "%02d:%02d:%02d", 6 + i * 14 / std::max(vendas, 1), sorteio(60), sorteio(60));
        const std::string hora = hora_;
        const bool devolvida = i % 25 == 5;
        const std::string agente = "G" + std::to_string(v.agente);
        venda(std::to_string(v.id) + ", 9100001, " + Q(v.cobrador ? "Cobrador" : "Venda") + ", 1, " +
              std::to_string(9100000 + v.agente) + ", " + std::to_string(9100000 + v.agente) + ", " + Q(dia) + ", " +
              Q(hora) + ", " + Q(dia) + ", 'Agência'");
        const int bilhetes = 1 + sorteio(3);
        std::int64_t total = 0;
        for (int b = 0; b < bilhetes; ++b) {
            const int p = proximaPassagem++;
            const std::int64_t tarifa = 3000 + sorteio(12000);
            const std::int64_t taxa = sorteio(2) ? 500 : 0;
            const bool comComplemento = v.voucher || v.cobrador || sorteio(3) == 0;
            const std::int64_t intermediacao = comComplemento && !v.cobrador ? 250 : 0;
            const std::int64_t servico = comComplemento && !v.cobrador ? 120 : 0;
            novaPassagem(p, dia, hora, "G910", agente, v.voucher || v.cobrador ? "VOUCHER" : "BPe",
                         devolvida && b == 0 ? 'D' : 'N', tarifa, taxa);
            if (comComplemento) complemento(std::to_string(p) + ", " + Dinheiro(intermediacao) + ", " + Dinheiro(servico));
            item(std::to_string(v.id) + ", " + std::to_string(p));
            v.passagens.push_back(p);
            v.valores.push_back(tarifa + taxa + intermediacao + servico);
            total += v.valores.back();
        }
        // One form, or two with the second taking about half.
        const int f1 = sorteio(6);
        int f2 = sorteio(3) == 0 ? sorteio(6) : f1;
        std::int64_t parte2 = f2 == f1 ? 0 : total / 2 + sorteio(100);
        std::vector<std::pair<int, std::int64_t>> partes = {{f1, total - parte2}};
        if (parte2) partes.push_back({f2, parte2});
        for (auto [f, valor] : partes) {
            // Legacy lines know no payment link: it goes as a credit card there.
            if (v.legado && f == 4) f = 1;
            v.formas[kFormas[f]] += valor;
            const std::string autorizacao = Q("A" + std::to_string(proximoPagamento));
            if (v.legado) {
                const int pl = proximoPlano++;
                plano(std::to_string(pl) + ", " + (f == 0 ? "10" : f == 1 ? "14" : "15") + ", " + Dinheiro(valor));
                vendaPlano(std::to_string(v.id) + ", " + std::to_string(pl));
                if (f != 0) {
                    const int t = proximoTef++;
                    const char* descricao = f == 3 ? "CARDSE" : f == 5 ? "Carteira Digital" : "VISA";
                    tef(std::to_string(t) + ", " + std::to_string(v.id) + ", " + (f == 1 ? "1" : "0") + ", " + Q(descricao) +
                        ", " + autorizacao + ", " + Dinheiro(valor) + ", 'VENDA', 1");
                    if (f == 3 || f == 5) tefPix(std::to_string(t) + ", " + Q("PX" + std::to_string(t)) + ", " + Q("N" + std::to_string(t)));
                }
                ++proximoPagamento;
            } else {
                static const char* const kTipo[] = {"Dinheiro", "Cartão de crédito", "Cartão de débito", "Pix",
                                                    "Pagamento por link", "Carteira digital"};
                static const char* const kOperacao[] = {"", "Crédito", "Débito", "Pix", "Link", "Carteira"};
                const int pg = proximoPagamento++;
                pagamento(std::to_string(pg) + ", " + std::to_string(v.id) + ", " + Q(kTipo[f]) + ", " + Dinheiro(valor) +
                          ", 9100001, " + Q(dia + " " + hora));
                situacao(std::to_string(pg) + ", " + Q(f == 4 ? "Aprovado" : "Confirmado") + ", " + Q(dia + " " + hora));
                if (f != 0)
                    pagamentoItem(std::to_string(pg) + ", " + Q(kOperacao[f]) + ", 'REDE', 1, " + autorizacao + ", " +
                                  Q("NSU" + std::to_string(pg)) + ", '411111******1111', 'VISA', " + Q(dia + " " + hora));
            }
        }
        if (v.cobrador) {
            ExecRaw("INSERT INTO Embarcado.Importacao (Id, Viagem_Id) VALUES (" + std::to_string(v.id) + ", " +
                    std::to_string(v.id) + "); INSERT INTO Embarcado.Venda (Id, Importacao_Id) VALUES (" +
                    std::to_string(v.id) + ", " + std::to_string(v.id) + ")");
            for (int p : v.passagens)
                ExecRaw("INSERT INTO Embarcado.Passagem (Id, MSGPA50_Id, Venda_Id) VALUES (" + std::to_string(p) + ", " +
                        std::to_string(p) + ", " + std::to_string(v.id) + ")");
        }
        if (devolvida) {
            // In turn: paid at the counter, an SCD voucher written off the same day, still requested,
            // and an automatic refund for credit whose ticket was reissued.
            const int caso = (i / 25) % 4;
            static const char* const kSituacoes[] = {"Devolução", "SCD", "Solicitação", "Devolução"};
            const std::string s = kSituacoes[caso];
            const std::string id = std::to_string(v.id);
            const std::string agenteId = std::to_string(9100000 + v.agente);
            ExecRaw("INSERT INTO DevolucaoPassagem (Id, Situacao, Confirmada, Automatica, DevolucaoPassagemTipo_Id,"
                    " DataRegistro, HoraRegistro, Seccionamento_Id_AgenciaEmitente, Usuario_Id, Pessoa_Id_AgenteEmitente,"
                    " CobrarMulta, ValorMulta, ValorRestituirViaAgencia, ValorRestituirViaFatura) VALUES (" + id + ", " + Q(s) +
                    ", 1, " + (caso == 3 ? "1, 9" : "0, NULL") + ", " + Q(dia) + ", '18:00:00', 9100001, " + agenteId + ", " +
                    agenteId + ", 1, NULL, " + Dinheiro(v.valores[0]) + ", " + (caso == 0 ? "0" : Dinheiro(v.valores[0])) +
                    ");"
                    " INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, ValorDinheiro, ValorCredito)"
                    " VALUES (" + id + ", " + id + ", " + std::to_string(v.passagens[0]) + ", " + Dinheiro(v.valores[0]) + ", 0)");
            if (caso == 1)
                ExecRaw("INSERT INTO DevolucaoPassagemBaixaScd (DevolucaoPassagemItem_Id, Seccionamento_Id, Usuario_Id, DataBaixa)"
                        " VALUES (" + id + ", 9100001, " + agenteId + ", " + Q(dia) + ")");
            if (caso == 3) {
                const int reemitida = proximaOutra++;
                novaPassagem(reemitida, dia, "18:00:00", "G910", agente, "BPe", 'N', v.valores[0], 0);
                vinculo(std::to_string(reemitida) + ", " + std::to_string(v.passagens[0]) + ", " + std::to_string(reemitida) +
                        ", 10");
            }
        }
        if (i % 40 == 9)
            ExecRaw("INSERT INTO VendaRemarcacao (Id, Venda_Id, Msgpa50_Id, Valor) VALUES (" + std::to_string(v.id) + ", " +
                    std::to_string(v.id) + ", " + std::to_string(v.passagens[0]) + ", 10)");
        if (i % 30 == 11) {
            // The older ticket, sold a week before at 10.00 more; the difference is paid back in cash.
            const int antiga = proximaOutra++;
            novaPassagem(antiga, dia, "08:00:00", "G910", agente, "BPe", 'S', v.valores[0] + 1000 - 500, 500);
            vinculo(std::to_string(v.id) + ", " + std::to_string(antiga) + ", " + std::to_string(v.passagens[0]) + ", 3");
            ExecRaw("INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id, ValorDiferenca, ValorRecebido,"
                    " ValorRestituirViaAgencia, ValorRestituirViaFatura, TipoEmissao, DataHoraRegistro) VALUES (" +
                    std::to_string(v.id) + ", " + std::to_string(v.id) + ", " + std::to_string(v.id) +
                    ", -10, 0, 10, 0, 'Normal', " + Q(dia + " " + hora) + ")");
            r.devolvidoEmDinheiro += 1000;
            // Every other one is also exempt from the difference (listed apart), and a requisitioned
            // difference comes with each.
            if (i % 60 == 41)
                ExecRaw("INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id, ValorDiferenca, SubstituicaoIsencao_Id,"
                        " TipoEmissao, DataHoraRegistro) VALUES (" + std::to_string(v.id + 500000) + ", " + std::to_string(v.id) +
                        ", " + std::to_string(v.id) + ", -10, 9100001, 'Normal', " + Q(dia + " " + hora) + ")");
            ExecRaw("INSERT INTO VendaSubstituicaoRequisitada (Id, Venda_Id, DataHoraRegistro, Valor) VALUES (" +
                    std::to_string(v.id) + ", " + std::to_string(v.id) + ", " + Q(dia + " " + hora) + ", 10)");
        }
        r.passagens += bilhetes;
        r.vendas.push_back(std::move(v));
    }
    // The substituted tickets were sold a week before.
    passagem.Enviar();
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Venda = Venda - INTERVAL 7 DAY WHERE Id BETWEEN 9500001 AND 9999999 AND SitBilh = 'S'");

    // The month around and the neighbouring agencies: one cash ticket per sale by agent GX.
    const int porDia = std::max(1, vendas / 10);
    static const char* const kVizinhas[] = {"G910", "G911", "G912", "G913", "G914"};
    for (int d = -15; d <= 15; ++d)
        for (int a = 0; a < 5; ++a) {
            if (d == 0 && a == 0) continue;
            for (int k = 0; k < porDia; ++k) {
                const int id = proximaOutra++;
                const std::int64_t tarifa = 2000 + sorteio(8000);
                const std::string data = "DATE(" + Q(dia) + ") + INTERVAL " + std::to_string(d) + " DAY";
                venda(std::to_string(id) + ", " + std::to_string(9100001 + a) + ", 'Venda', 1, 9100006, 9100006, " + data +
                      ", '12:00:00', " + data + ", 'Agência'");
                passagem(std::to_string(id) + ", '910', 'G001', 'BPe', '1', LPAD(" + std::to_string(id) +
                         ", 10, '0'), TIMESTAMP(" + data + ", '12:00:00'), '12:00:00', " + data + ", " + Q(kVizinhas[a]) +
                         ", 'GX', 'N', '00', " + Dinheiro(tarifa) + ", 0, 0, 0, 0, 'Passageiro vizinho', '01', 'G100', 'G910', 'G911'");
                item(std::to_string(id) + ", " + std::to_string(id));
                pagamento(std::to_string(id) + ", " + std::to_string(id) + ", 'Dinheiro', " + Dinheiro(tarifa) +
                          ", 9100001, TIMESTAMP(" + data + ", '12:00:00')");
                situacao(std::to_string(id) + ", 'Confirmado', TIMESTAMP(" + data + ", '12:00:00')");
            }
        }
    return r;
}

} // namespace bench
