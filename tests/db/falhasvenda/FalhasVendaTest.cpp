// A sale fails at any step and leaves nothing: the fast ticket confirmation and the sale confirmation
// of a sale on tomorrow's demo trip 111 (line 1001, 0002 São Paulo to 0005 Belo Horizonte; the seed
// files below), each step forced to fail by a trigger armed on the session's write connection for the
// table that step writes. After each failure: False with the step's text (the sale confirmation
// raises it), every table the call touches as it was, the seat's lock still there and refusing another
// seller; disarmed, the same call succeeds.
#include "common/uTipo/Comum.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/falhasvenda/Foto.h"
#include "tests/support/FalhaDeTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"
#include "tests/support/VendaDemo.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace korvane::test;

namespace {

// What the calls write, emptied before each case; then the rows of each step: the sale 54001 of
// agency 0002, the integrated toll, the cash-discount percentage, a coupon, a fare class, the vouchers
// of company 00001 at 0002 and its insurance certificates (the loyalty programme 54001 is
// 180_Servico.sql's); 0002's intermediation (active in the seed for every leg) charges 10 %.
const char* const kLimparVenda = R"SQL(
DELETE FROM MyOrb.MSGPA50 WHERE Id NOT IN (79001, 79002); DELETE FROM MyOrb.MSATA63;
DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id NOT IN (79001, 79002);
DELETE FROM MyOrb.MSGPA50PedagioIntegrado; DELETE FROM MSGPA50Componente; DELETE FROM VendaItemBPe; DELETE FROM VendaItem;
DELETE FROM VendaItemECF; DELETE FROM VendaItemTerceiro; DELETE FROM MyOrb.Desconto; DELETE FROM MyOrb.DescontoItem;
DELETE FROM MyOrb.MSGPA50MemoriaCalculo; DELETE FROM MyOrb.MSGPA50EmbarqueAlternativo; DELETE FROM MyOrb.DescontoLiquido;
DELETE FROM CupomDescontoItem; DELETE FROM CupomDesconto WHERE Id = 54001; DELETE FROM FidelidadePassagem;
DELETE FROM ClasseTarifariaPassagem; DELETE FROM ClasseTarifaria WHERE Id = 54001; DELETE FROM MyOrb.PassagemVinculo;
DELETE FROM MyOrb.MSGPA90; DELETE FROM Venda WHERE Id = 54001; DELETE FROM SeguroViagemPassagem; DELETE FROM VendaTrecho;
DELETE FROM VendaTrechoItem; DELETE FROM PassagemVendaCasada; DELETE FROM PessoaPassePassagem;
DELETE FROM CortesiaAutorizacaoPassagem; DELETE FROM PassagemLinhaPrefixo; DELETE FROM TransacaoFidelidade;
DELETE FROM TransacaoFidelidadeItens; DELETE FROM PassagemTemp;
DELETE FROM Parametro WHERE Nome IN ('PedagioAdicionalIntegrado', 'FornecedorSeguroViagem', 'TipoEmpresaSeguroViagem',
  'PercentualReducaoVendaDinheiroOuDebitoTEF');
UPDATE ProdutoIndividual SET Utilizado = IF(Id IN (79001, 79002), 1, 0) WHERE Id BETWEEN 79000 AND 79009;
UPDATE BPeNumeracao SET UltimoBilhete = 0;
INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', 'S'), ('FornecedorSeguroViagem', '1'),
  ('TipoEmpresaSeguroViagem', '0'), ('PercentualReducaoVendaDinheiroOuDebitoTEF', '2');
UPDATE Seccionamento SET IntermediacaoPercentagem = 10 WHERE Codigo = '0002';
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (54001, 2, 'Venda', 0);
INSERT INTO CupomDesconto (Id, Cupom, Confirmado, DataVigenciaInicial, DataVigenciaFinal)
  VALUES (54001, 'FALHA540', 1, CURRENT_DATE, CURRENT_DATE + INTERVAL 30 DAY);
INSERT INTO ClasseTarifaria (Id, Descricao) VALUES (54001, 'Conforto');
DELETE FROM BPeNumeracao WHERE Id = 54002; DELETE FROM SeguroViagemCertificado WHERE Id BETWEEN 54001 AND 54009;
INSERT INTO BPeNumeracao (Id, Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES (54002, '00001', '0002', 'VOUCHER', '5', 0);
INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Numero, Serie, Certificado, NumeroSorte)
  SELECT 54000 + seq, '00001', CONCAT('C', seq), 'A', seq, CONCAT('S', seq) FROM seq_1_to_9;
)SQL";

// Every table the two calls write, compared before and after a failed call.
const std::vector<std::string> kTabelas = {
    "MyOrb.MSGPA50", "MyOrb.MSATA63", "MyOrb.MSGPA50Complemento", "MyOrb.MSGPA50PedagioIntegrado", "MSGPA50Componente",
    "VendaItemBPe", "VendaItem", "VendaItemECF", "VendaItemTerceiro", "MyOrb.Desconto", "MyOrb.DescontoItem",
    "MyOrb.MSGPA50MemoriaCalculo", "MyOrb.MSGPA50EmbarqueAlternativo", "MyOrb.DescontoLiquido", "CupomDescontoItem",
    "VendaTrecho", "VendaTrechoItem", "PassagemVendaCasada", "PessoaPassePassagem", "CortesiaAutorizacaoPassagem",
    "PassagemLinhaPrefixo", "MyOrb.PassagemVinculo", "FidelidadePassagem", "ClasseTarifariaPassagem",
    "SeguroViagemPassagem", "MyOrb.MSGPA90", "ProdutoIndividual", "BPeNumeracao", "Venda", "PassagemTemp", "Requisicao",
    "ECFItem", "ALPPassagemEmitida", "TransacaoFidelidade", "TransacaoFidelidadeItens"};

std::string Foto() { return falhasvenda::Foto(kTabelas); }

TSessao Sessao() { return SessaoVendaDemo(); }

rtl::TDateTime Partida() { return PartidaVendaDemo(); }

using Valores = std::vector<std::pair<std::string, rtl::Variant>>;

// The priced-seat packet of the sale: rows of tomorrow's trip 111, each marked by caixa.tiete.
class Pacote {
public:
    Pacote() { cds_.SetData(PacotePassagemBytes()); }

    void Linha(const Valores& valores)
    {
        cds_.Append();
        const rtl::TDateTime saida = Partida();
        const Valores padrao = {
            {"Sentido", "Ida"}, {"DataHoraViagem", saida}, {"DataHoraSaida", saida}, {"Empresa_Codigo", "00001"},
            {"Bilhete_Empresa", "00001"}, {"Bilhete_Modelo", "BPE0002SP"}, {"Bilhete_Serie", "1"},
            {"Linha_Codigo", "1001"}, {"Linha_Descricao", "São Paulo x Belo Horizonte"}, {"Origem_Codigo", "0002"},
            {"Destino_Codigo", "0005"}, {"Embarque_Codigo", "0002"}, {"Desembarque_Codigo", "0005"},
            {"Categoria_Codigo", "06"}, {"TipoBilhete", "01"}, {"MelhorIdade", false}, {"VendaEmAberto", false},
            {"PodeSobrePorReserva", false}, {"Conexao_Id", 0}, {"TarifaGravar", rtl::Currency(100)},
            {"TarifaTela", rtl::Currency(100)}, {"TarifaReal", rtl::Currency(100)},
            {"TarifaPromocional", rtl::Currency(100)}, {"Total", rtl::Currency(105)}, {"Viagem_Id", 111},
            {"TaxaEmbarque", rtl::Currency(5)}, {"Seguro", rtl::Currency(0)}, {"Adicional", rtl::Currency(0)},
            {"Pedagio", rtl::Currency(0)}, {"Passageiro_Nome", "ANA FALHA"}, {"Passageiro_RG", "12.345.678-9"},
            {"Passageiro_OrgaoExp", "SSP"}, {"Passageiro_Telefone", "11 3333-0000"}, {"Tipo", ""},
            {"MotivoViagem", "Turismo"}, {"Desconto_Id", 0}, {"Pessoa_Id", 0}, {"DescontoLiquido", rtl::Currency(0)},
            {"SeguroViagem", 0.0}, {"eOperacaoSimultanea", false}, {"VendaCasada", false}, {"PasseLivre_Id", 0},
            {"ClasseTarifaria_Id", 0}, {"Fidelidade_Id", 0}, {"CortesiaAutorizacao_Id", 0},
        };
        for (const auto& [nome, valor] : padrao) Definir(nome, valor);
        for (const auto& [nome, valor] : valores) Definir(nome, valor);
        cds_.Post();
    }

    rtl::Variant Dados() { return rtl::Variant(cds_.Data()); }

private:
    void Definir(const std::string& nome, const rtl::Variant& valor)
    {
        if (data::TField* f = cds_.FindField(nome)) f->SetValue(valor);
    }

    data::TClientDataSet cds_;
};

// A step and the table it writes; `texto` is the step's own text, followed by the database's message
// unless `semMensagem` (the step then reports the failure in its own words only).
struct Passo {
    const char* nome;
    const char* tabela;
    Operacao operacao;
    const char* quando;
    const char* texto;
    bool semMensagem = false;
    // The call itself removes what the step's table gained in it: the table ends as it began.
    bool semRastro = false;
};

class FalhasVenda : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        CarregarVendaDemo();
        intermediacaoDaAgencia = ScalarRaw(
            "SELECT IFNULL(CAST(IntermediacaoPercentagem AS CHAR), 'NULL') FROM Seccionamento WHERE Codigo = '0002'");
    }

    // 0002's intermediation as the demo has it, and no cash-discount percentage of these tests left.
    static void TearDownTestSuite()
    {
        ExecRaw("UPDATE Seccionamento SET IntermediacaoPercentagem = " + intermediacaoDaAgencia +
                " WHERE Codigo = '0002'; DELETE FROM Parametro WHERE Nome = 'PercentualReducaoVendaDinheiroOuDebitoTEF'");
    }

    // Seat `poltrona` of trip 111 marked by `agente`: the lock's id (or the refusal's text).
    static std::string Marcar(int poltrona, const std::string& agente)
    {
        std::string resposta;
        const std::string erro = Mensagem([&] {
            TSMHorarios h;
            resposta = std::to_string(
                h.MarcacaoPoltrona("0002", agente, "1001", Partida(), "1", "0002", "0005", poltrona, false, 0, "Marcar"));
        });
        return erro == "(sem erro)" ? resposta : erro;
    }

    // A fresh sale: the tables emptied, seats 20 to 26 marked and the ticket of seat 26 already sold
    // (committed by a call of its own); the packet of its rows: a BPe ticket with every satellite
    // (integrated toll, cash discount, discount receipt, pricing audit, alternative boarding, net
    // discount with a coupon, courtesy, loyalty, fare class, travel insurance) on seat 20, a lap child
    // on the same seat, a printed form of a simultaneous operation (its line prefix) on 21, a
    // fiscal-printer ticket on 22 in place of a reservation there, the return of a combined sale (a tourism ticket) on 23, a pass holder
    // on 24 and the companion on 25, and seat 26's ticket again under another passenger's name (the
    // refresh of an existing ticket). Every new ticket gets 0002's intermediation.
    rtl::Variant Preparar()
    {
        ExecRaw(kLimparVenda);
        for (int p : {20, 21, 22, 23, 24, 25, 26}) {
            const std::string trava = Marcar(p, "caixa.tiete");
            if (trava.empty() || trava.find_first_not_of("0123456789") != std::string::npos)
                throw std::runtime_error("seat " + std::to_string(p) + " not marked: " + trava);
            travas[p] = std::stoi(trava);
        }
        // A reservation in force on seat 22 of the trip, which the sale there substitutes.
        const std::string dia = QuotedRaw(rtl::FormatDateTime("yyyy-mm-dd", Partida()));
        const std::string hora = QuotedRaw(rtl::FormatDateTime("hh:nn:ss", Partida()));
        ExecRaw("INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Linha, Saida, HorInic, Viagem,"
                " HorPart, Sentido, CodOrig, CodDes, CodEmb, Desemb, Poltrona, TipoBilh, SitBilh, NomePass) VALUES"
                " ('00001', '00001', '   RESERVA', '99999', '0000054009', '1001', '1001', " + dia + ", " + hora + ", " +
                dia + ", " + hora + ", '1', '0002', '0005', '0002', '0005', '22', '04', 'N', 'RITA RESERVA')");
        reserva = ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Bilhete = '0000054009' AND TipoBilh = '04'");
        Pacote pacote;
        pacote.Linha({{"Poltrona", 20}, {"Bilhete_Numero", 54001}, {"Semaforo_Id", travas[20]},
                      {"eEmissaoTrechoATrecho", true}, {"Pedagio", rtl::Currency(3.5)}, {"Precificacao_Id", 1},
                      {"MemoriaDeCalculo", "tarifa 100,00"}, {"TarifaPraticada", rtl::Currency(100)},
                      {"Embarque_Alternativo", "0003"}, {"DescontoLiquido", rtl::Currency(2)},
                      {"CupomDesconto", "FALHA540"}, {"Fidelidade_Id", 54001},
                      {"Fidelidade_ValorDesconto", rtl::Currency(4)}, {"Fidelidade_Percentual", 4.0},
                      {"Fidelidade_Descricao", "Fidelidade falha"}, {"ClasseTarifaria_Id", 54001},
                      {"ClasseTarifaria_Tipo", "Acréscimo"}, {"ClasseTarifaria_Percentual", rtl::Currency(10)},
                      {"ClasseTarifaria_ValorAcrescimo", rtl::Currency(10)}, {"SeguroViagem", 3.9},
                      {"DescontoEfetivo", rtl::Currency(5)}, {"CortesiaAutorizacao_Id", 54001},
                      {"DescontoAvistaValor", rtl::Currency(2)}});
        pacote.Linha({{"Poltrona", 20}, {"Bilhete_Numero", 54002}, {"TipoBilhete", "08"},
                      {"TarifaGravar", rtl::Currency(0)}, {"Passageiro_Nome", "BEBE FALHA"}, {"Semaforo_Id", 0}});
        pacote.Linha({{"Poltrona", 21}, {"Bilhete_Modelo", "BP"}, {"Bilhete_Numero", 1003}, {"Semaforo_Id", travas[21]},
                      {"eOperacaoSimultanea", true}});
        pacote.Linha({{"Poltrona", 22}, {"Bilhete_Modelo", "ECF"}, {"Bilhete_Numero", 54003}, {"Semaforo_Id", travas[22]},
                      {"PodeSobrePorReserva", true}});
        pacote.Linha({{"Poltrona", 23}, {"Bilhete_Modelo", "TURISMO"}, {"Bilhete_Numero", 54004}, {"Semaforo_Id", travas[23]},
                      {"VendaCasada", true}, {"VendaCasada_Empresa", "00001"}, {"VendaCasada_Modelo", "BPE0002SP"},
                      {"VendaCasada_Serie", "1"}, {"VendaCasada_Bilhete", 54001}});
        for (int i : {0, 1})
            pacote.Linha({{"Poltrona", 24 + i}, {"Bilhete_Numero", 54005 + i}, {"Semaforo_Id", travas[24 + i]},
                          {"TipoBilhete", "06"}, {"PasseLivre_Id", 54001}, {"PasseLivre_Acompanhante", i == 1},
                          {"TarifaGravar", rtl::Currency(0)}});
        const Valores existente = {{"Poltrona", 26}, {"Bilhete_Numero", 54008}, {"Semaforo_Id", travas[26]}};
        Pacote vendida;
        vendida.Linha(existente);
        if (const auto [ok, msg] = ConfirmarPassagens(vendida.Dados()); !ok)
            throw std::runtime_error("seat 26 not sold: " + msg);
        Valores refeita = existente;
        refeita.insert(refeita.end(), {{"Passageiro_Nome", "CARLOS REFEITO"}, {"TarifaGravar", rtl::Currency(90)}});
        pacote.Linha(refeita);
        return pacote.Dados();
    }

    // ConfirmarPassagemFast of the packet on sale 54001: its result and Msg.
    std::pair<bool, std::string> ConfirmarPassagens(const rtl::Variant& pacote)
    {
        TSMVendas vendas;
        rpc::Out<std::string> msg;
        rpc::Out<std::int32_t> pVenda_Id, pPassagem_Id;
        const bool ok = vendas.ConfirmarPassagemFast(pacote, std::make_shared<TSessao>(Sessao()), 54001, msg, pVenda_Id,
                                                     pPassagem_Id, false);
        return {ok, msg.Value};
    }

    // ConfirmarValidarVenda of the packet on sale 54001: the message it raised, "(sem erro)" for none.
    std::string ConfirmarVenda(const rtl::Variant& pacote)
    {
        return Mensagem([&] {
            TSMVendas vendas;
            rpc::Out<double> desconto;
            rpc::Out<std::int32_t> id;
            auto ecf = std::make_shared<TZuDadosECF>();
            vendas.ConfirmarValidarVenda(pacote, 54001, "São Paulo x Belo Horizonte", std::make_shared<TSessao>(Sessao()),
                                         0, desconto, id, ecf);
        });
    }

    // The seat's lock is still there and refuses another seller.
    void ConferirTrava()
    {
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id = " + std::to_string(travas[20])), "1");
        EXPECT_EQ(Marcar(20, "caixa.vence"), "Poltrona 20 em marcação por outro vendedor neste trecho.");
    }

    SessaoDeTeste sessao;
    std::map<int, int> travas;
    std::string reserva; // the id of seat 22's reservation
    static inline std::string intermediacaoDaAgencia;
};

// One case per step of the fast ticket confirmation, in the order a row runs them.
const Passo kPassosConfirmacao[] = {
    {"ticket record", "MyOrb.MSGPA50", Operacao::Insert, "", "Erro na classe: EMySQLNativeException\r\nErro: "},
    {"history note", "MyOrb.MSATA63", Operacao::Insert, "", ""},
    {"integrated toll", "MyOrb.MSGPA50PedagioIntegrado", Operacao::Insert, "", "Problemas ao gravar pedágio integrado: "},
    {"complement", "MyOrb.MSGPA50Complemento", Operacao::Insert, "",
     "Erro na classe TMSGPA50Complemento: EMySQLNativeException\r\nErro: "},
    {"BPe sale item", "VendaItemBPe", Operacao::Insert, "", ""},
    {"printed-form sale item", "VendaItem", Operacao::Insert, "", ""},
    {"fiscal-printer sale item", "VendaItemECF", Operacao::Insert, "", ""},
    {"tourism sale item", "VendaItemTerceiro", Operacao::Insert, "", ""},
    {"pricing audit", "MyOrb.MSGPA50MemoriaCalculo", Operacao::Insert, "", "Erro ao gravar memória de cálculo precificação! "},
    {"alternative boarding", "MyOrb.MSGPA50EmbarqueAlternativo", Operacao::Insert, "", "Erro ao gravar Embarque Auxiliar", true},
    {"net discount", "MyOrb.DescontoLiquido", Operacao::Insert, "", ""},
    {"coupon use", "CupomDescontoItem", Operacao::Insert, "", ""},
    {"leg record", "VendaTrecho", Operacao::Insert, "", ""},
    {"leg item", "VendaTrechoItem", Operacao::Insert, "", ""},
    {"lock release", "MyOrb.MSGPA90", Operacao::Delete, "", "Semaforo Id: <trava> não foi liberado", true},
    {"voucher copy", "MyOrb.PassagemVinculo", Operacao::Insert, "NEW.Tipo = 10", "Erro ao gerar VOUCHER informatizado / ecf: "},
    {"insurance voucher", "MyOrb.PassagemVinculo", Operacao::Insert, "NEW.Tipo = 11",
     "Erro! \r\rErro ao gravar o VOUCHER Outras Receitas: Erro ao gerar passagem vinculo voucher outras receitas: "},
    {"insurance policy", "SeguroViagemPassagem", Operacao::Insert, "",
     "Erro! \r\rErro ao inserir dados do seguro viagem certificado/passagem: "},
    {"loyalty", "FidelidadePassagem", Operacao::Insert, "", "Problemas ao inserir dados do Fidelidade passagem: "},
    {"loyalty complement", "MyOrb.MSGPA50Complemento", Operacao::Update, "NEW.DescontoMsgPassagem <=> 'Fidelidade falha'",
     "Problemas ao atualizar o complemento fidelidade: "},
    {"fare class", "ClasseTarifariaPassagem", Operacao::Insert, "", "Problemas ao adicionar classe tarifária passagem: "},
    {"lap-child link", "MyOrb.PassagemVinculo", Operacao::Insert, "NEW.Tipo = 2", ""},
    {"discount receipt", "MyOrb.Desconto", Operacao::Insert, "", "Error Message: "},
    {"courtesy", "CortesiaAutorizacaoPassagem", Operacao::Insert, "", ""},
    {"combined sale", "PassagemVendaCasada", Operacao::Insert, "", ""},
    {"pass", "PessoaPassePassagem", Operacao::Insert, "", ""},
    {"companion link", "MyOrb.PassagemVinculo", Operacao::Insert, "NEW.Tipo = 12",
     "Problemas ao inserir passagem vinculo do tipo passe acompanhante: "},
    // The cash discount of seat 20: the percentage booked (the component), then the fare to record
    // (100) over the reduced one; the intermediation share of every new ticket.
    {"cash-discount component", "MSGPA50Componente", Operacao::Insert, "", ""},
    {"cash-discount fare", "MyOrb.MSGPA50", Operacao::Update, "NEW.Tarifa = 100 AND OLD.Tarifa <> 100", ""},
    {"intermediation", "MyOrb.MSGPA50Complemento", Operacao::Update,
     "NOT (NEW.IntermediacaoValor <=> OLD.IntermediacaoValor)", ""},
    {"line prefix", "PassagemLinhaPrefixo", Operacao::Insert, "", "Problemas ao inserir passagem linha prefixo: "},
    {"refresh of an existing ticket", "MyOrb.MSGPA50", Operacao::Update,
     "NEW.NomePass <=> 'CARLOS REFEITO' AND NOT (OLD.NomePass <=> 'CARLOS REFEITO')", ""},
    {"refreshed complement", "MyOrb.MSGPA50Complemento", Operacao::Update,
     "NEW.MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE NomePass = 'CARLOS REFEITO')",
     "Erro na classe TMSGPA50Complemento: EMySQLNativeException\r\nErro: "},
    {"combined-sale notes", "MyOrb.MSATA63", Operacao::Insert, "NEW.MOP LIKE '%Id Volta.....:%'", ""},
    // The discount receipt wrote the line in the same call.
    {"courtesy's discount line", "MyOrb.DescontoItem", Operacao::Delete, "", "", false, true},
    {"voucher copy's record", "MyOrb.MSGPA50", Operacao::Insert, "TRIM(NEW.Modelo) = 'VOUCHER' AND NEW.TipoBilh <> '27'",
     "Erro ao gerar VOUCHER informatizado / ecf: "},
    {"insurance voucher's record", "MyOrb.MSGPA50", Operacao::Insert, "NEW.TipoBilh = '27'",
     "Erro! \r\rErro ao gravar o VOUCHER Outras Receitas: Erro ao gerar voucher outras receitas: "},
    {"reservation withdrawn", "MyOrb.MSGPA50", Operacao::Update, "NEW.SitBilh = 'S' AND OLD.TipoBilh = '04'",
     "não foi possível substituir a reserva anterior. Id: <reserva>", true},
    {"reservation link", "MyOrb.PassagemVinculo", Operacao::Insert, "NEW.Tipo = 6",
     "não foi possível substituir a reserva anterior. Id: <reserva>", true},
    {"reservation note", "MyOrb.MSATA63", Operacao::Insert, "NEW.MOP LIKE '%Substituição de reserva%'",
     "não foi possível substituir a reserva anterior. Id: <reserva>", true},
    {"insurance voucher's sale item", "VendaItemBPe", Operacao::Insert,
     "(SELECT TipoBilh FROM MyOrb.MSGPA50 WHERE Id = NEW.MSGPA50_Id) = '27'", "Erro! \r\r"},
};

} // namespace

TEST_F(FalhasVenda, AFastConfirmationThatFailsAtAnyStepLeavesNothing)
{
    db::Connection* escrita = KorvaneServidor->ConexaoMysqlGravacao();
    for (const Passo& p : kPassosConfirmacao) {
        SCOPED_TRACE(p.nome);
        const rtl::Variant pacote = Preparar();
        const std::string antes = Foto();
        {
            FalhaDeTeste falha(p.tabela, p.operacao, p.quando);
            falha.Armar(escrita);
            const auto [ok, msg] = ConfirmarPassagens(pacote);
            EXPECT_FALSE(ok);
            std::string texto = p.texto;
            if (auto t = texto.find("<trava>"); t != std::string::npos) texto.replace(t, 7, std::to_string(travas[20]));
            if (auto t = texto.find("<reserva>"); t != std::string::npos) texto.replace(t, 9, reserva);
            EXPECT_EQ(msg.find(p.semMensagem ? texto : texto + falha.Texto()), 0u) << msg;
            EXPECT_EQ(Foto(), antes);
            ConferirTrava();
            falha.Desarmar();
            const std::string tabelaAntes = falhasvenda::Foto({p.tabela});
            const auto [depois, msgDepois] = ConfirmarPassagens(pacote);
            EXPECT_TRUE(depois) << msgDepois;
            EXPECT_EQ(msgDepois, "");
            if (!p.semRastro)
                EXPECT_NE(falhasvenda::Foto({p.tabela}), tabelaAntes) << "the step wrote nothing once disarmed";
        }
    }
}

// The printed form's marking never fails a sale: forced to fail, the call answers True, the ticket
// of form 1003 is recorded and the form stays unused (the statement failed alone); without the
// failure the same call marks it used.
TEST_F(FalhasVenda, AFailedPrintedFormMarkingLeavesTheFormUnusedAndTheSaleGoesOn)
{
    db::Connection* escrita = KorvaneServidor->ConexaoMysqlGravacao();
    for (const auto& [armada, utilizado] : {std::pair{true, "0"}, std::pair{false, "1"}}) {
        SCOPED_TRACE(armada ? "armed" : "disarmed");
        const rtl::Variant pacote = Preparar();
        FalhaDeTeste falha("ProdutoIndividual", Operacao::Update);
        if (armada) falha.Armar(escrita);
        const auto [ok, msg] = ConfirmarPassagens(pacote);
        EXPECT_TRUE(ok) << msg;
        EXPECT_EQ(msg, "");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Modelo = '        BP' AND Bilhete = '0000001003'"),
                  "1");
        EXPECT_EQ(ScalarRaw("SELECT Utilizado FROM ProdutoIndividual WHERE Id BETWEEN 79000 AND 79009 AND Numero = 1003"),
                  utilizado);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id = " + std::to_string(travas[21])), "0");
    }
}

namespace {

// One case per step of the sale confirmation, on the tickets the fast confirmation recorded.
const Passo kPassosVenda[] = {
    {"ticket rewrite", "MyOrb.MSGPA50", Operacao::Update, "", "Erro na classe: EMySQLNativeException\r\nErro: "},
    {"history note", "MyOrb.MSATA63", Operacao::Insert, "", ""},
    {"sale header", "Venda", Operacao::Update, "", ""},
};

} // namespace

TEST_F(FalhasVenda, ASaleConfirmationThatFailsAtAnyStepLeavesNothing)
{
    db::Connection* escrita = KorvaneServidor->ConexaoMysqlGravacao();
    for (const Passo& p : kPassosVenda) {
        SCOPED_TRACE(p.nome);
        const rtl::Variant pacote = Preparar();
        const auto [ok, msg] = ConfirmarPassagens(pacote);
        ASSERT_TRUE(ok) << msg;
        const std::string antes = Foto();
        FalhaDeTeste falha(p.tabela, p.operacao, p.quando);
        falha.Armar(escrita);
        const std::string erro = ConfirmarVenda(pacote);
        EXPECT_EQ(erro.find(std::string(p.texto) + falha.Texto()), 0u) << erro;
        EXPECT_EQ(Foto(), antes);
        falha.Desarmar();
        const std::string tabelaAntes = falhasvenda::Foto({p.tabela});
        EXPECT_EQ(ConfirmarVenda(pacote), "(sem erro)");
        EXPECT_NE(falhasvenda::Foto({p.tabela}), tabelaAntes) << "the step wrote nothing once disarmed";
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 54001"), "1");
    }
}
