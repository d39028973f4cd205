// TSMImpressos linked-ticket confirmation against the database: the cases by TipoDescricao, the
// gratuity complement (from the base's real fare, or priced by the fare engine for a free base), the
// contingency moving the child and the discounts, the fiscal printer in network mode, a missing base
// ticket and a failure that leaves nothing.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Passagem.h"
#include "modules/impressos/uSMImpressos.h"
#include "platform/rpc/Out.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include <memory>
#include <string>
#include <vector>

namespace {

using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

// Everything of company 96400 and of ids 9640000 to 9640099.
const char* const kApagar =
    "DELETE C FROM MyOrb.MSGPA50Complemento C JOIN MyOrb.MSGPA50 P ON P.Id = C.MSGPA50_Id WHERE P.Empresa = '96400';"
    " DELETE V FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada WHERE P.Empresa = '96400';"
    " DELETE V FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal WHERE P.Empresa = '96400';"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '96400';"
    " DELETE FROM VendaItemECF WHERE Venda_Id = 9640001; DELETE FROM VendaItemBPe WHERE Venda_Id = 9640001;"
    " DELETE FROM VendaItem WHERE Venda_Id = 9640001;"
    " DELETE FROM SeguroViagemPassagem WHERE SeguroViagemCertificado_Id = 9640001;"
    " DELETE FROM SeguroViagemCertificado WHERE Id = 9640001; DELETE FROM BPeNumeracao WHERE Agencia = 'V961';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Empresa = '96400' OR Codigo = '96400';"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '96400';"
    " DELETE FROM Venda WHERE Id = 9640001;"
    " DELETE FROM ECFItem WHERE Id BETWEEN 9640000 AND 9640099; DELETE FROM ECF WHERE Id BETWEEN 9640000 AND 9640099;"
    " DELETE FROM TipoVeiculo WHERE Id = 9640001;"
    " DELETE FROM FormularioCampo WHERE Formulario_Id = 9640001; DELETE FROM Formulario WHERE Id = 9640001;"
    " DELETE FROM ProdutoFormulario WHERE Id = 9640001; DELETE FROM ProdutoImpressora WHERE Id = 9640001;"
    " DELETE FROM ProdutoImpresso WHERE Id = 9640001; DELETE FROM Produto WHERE Id = 9640001;"
    " DELETE FROM ModeloImpresso WHERE Id = 9640001; DELETE FROM SerieImpresso WHERE Id = 9640001;"
    " DELETE FROM Seccionamentopdv WHERE Id = 9640001;"
    " DELETE FROM Tarifa WHERE Linha_Id = 9640001; DELETE FROM Vigencia WHERE Id = 9640001;"
    " DELETE FROM LinhaKmTempo WHERE ItinerarioLinhaRota_Id = 9640001;"
    " DELETE FROM ComplementoRota WHERE Id BETWEEN 9640000 AND 9640099;"
    " DELETE FROM ItinerarioLinhaRota WHERE Id = 9640001; DELETE FROM Linha WHERE Id = 9640001;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9640000 AND 9640099; DELETE FROM Pessoa WHERE Id BETWEEN 9640000 AND 9640099;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9640000 AND 9640099;"
    " DELETE FROM Localidade WHERE Id BETWEEN 9640000 AND 9640099; DELETE FROM UF WHERE Id BETWEEN 9640000 AND 9640099;";

// Line V9640 from V961 to V962 costs 64.30 from 2026-01-01 for category V4. Base tickets of form VIN / 1 (company
// 96400): 1 free without complement, 2 paying with a complement of real fare 48.50, 3 paying without
// complement, carrying the live child ticket 4 and a discount. A printer of company 96400 at V961,
// point of sale 3, numbered 70.
const std::string kMundo = std::string(kApagar) +
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (9640001, 'Estado Vínculo', 'ZV');"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9640001, 'Origem Vínculo', 9640001), (9640002, 'Destino Vínculo', 9640001);"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9640001, 'Viação Vínculo', 'Vínculo');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9640001, '96400', 9640001);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, Pessoa_Id_Emitente) VALUES"
    "  (9640001, 'V961', 'Agência Vínculo', 9640001, 9640001), (9640002, 'V962', 'Destino Vínculo', 9640002, NULL);"
    // V961's vouchers are numbered for company 96400 from 500; one insurance certificate in stock.
    " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('96400', 'V961', 'VOUCHER', '1', 500);"
    " INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES (9640001, '96400', 'A', 1, '7');"
    " INSERT INTO Linha (Id, Codigo, Pessoa_Id) VALUES (9640001, 'V9640', 9640001);"
    " INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (9640001, 9640001);"
    " INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (9640001, 9640001), (9640002, 9640002);"
    " INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES"
    "  (9640001, 9640001, 'Ida', 0), (9640001, 9640002, 'Ida', 120);"
    " INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (9640001, 'Vínculo', 'V4');"
    " INSERT INTO Vigencia (Id, DataInicial) VALUES (9640001, '2026-01-01');"
    " INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor)"
    "  VALUES (9640001, 9640001, 9640002, NULL, 9640001, 64.30);"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9640001, 9640001, 'Venda', 0);"
    // The computerised form VIN / 1 of company 96400, printed on "IMP-VIN" at terminal 9640001.
    " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (9640001, 9640001, 'Caixa vínculo');"
    " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9640001, 'VIN'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (9640001, '1');"
    " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (9640001, 'VIN96400', 'Bilhete vínculo', 9640001,"
    "  'Impresso');"
    " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id, Informatizado)"
    "  VALUES (9640001, 9640001, 9640001, 9640001, 1);"
    " INSERT INTO ProdutoImpressora (Id, SeccionamentoPDV_Id, Produto_Id, Impressora) VALUES (9640001, 9640001, 9640001, 'IMP-VIN');"
    " INSERT INTO Formulario (Id, Descricao, Altura, Largura, LPP) VALUES (9640001, 'Vínculo', 400, 600, '40');"
    " INSERT INTO ProdutoFormulario (Id, Produto_Id, Formulario_Id, NumeroInicial, NumeroFinal) VALUES (9640001, 9640001, 9640001, 1, 900);"
    " INSERT INTO FormularioCampo (Id, Formulario_Id, Nome, Superior, Esquerda, FonteTamanho, FonteNegrito, FonteItalico,"
    "  FonteSublinhado, Imprimir, Prefixo, Sufixo, FormatarValor) VALUES (9640001, 9640001, 'NomePassageiro', 10, 50, 10, 0, 0, 0, 1,"
    "  NULL, NULL, 0);"
    " INSERT INTO ECF (Id, Seccionamento_Id) VALUES (9640001, 9640001);"
    " INSERT INTO ECFItem (Id, ECF_Id, Serial, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete) VALUES"
    "  (9640001, 9640001, 'SER-VIN', 9640001, 3, 1, '1', 70);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, HorInic, HorPart, CodLin,"
    "  Linha, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, NomePass, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa,"
    "  CodAgExt, TipoBilh, SitBilh, Operador, OperConf) VALUES"
    "  (9640001, '96400', '96400', '       VIN', '    1', '0000000001', '2027-03-01', '2027-03-10', '2027-03-10', '08:00:00',"
    "   '08:00:00', 'V9640', 'V9640', '1', 'V4', '05', 'V961', 'V962', 'V961', 'V962', 'Pai Um', 0, 0, 0, 0, 0, 'V961', '01',"
    "   'N', 'B1', 'B2'),"
    "  (9640002, '96400', '96400', '       VIN', '    1', '0000000002', '2027-03-01', '2027-03-10', '2027-03-10', '08:00:00',"
    "   '08:00:00', 'V9640', 'V9640', '1', 'V4', '06', 'V961', 'V962', 'V961', 'V962', 'Mãe Dois', 50, 1, 2, 3, 4, 'V961', '01',"
    "   'N', 'B1', 'B2'),"
    "  (9640003, '96400', '96400', '       VIN', '    1', '0000000003', '2027-03-01', '2027-03-10', '2027-03-10', '08:00:00',"
    "   '08:00:00', 'V9640', 'V9640', '1', 'V4', '07', 'V961', 'V962', 'V961', 'V962', 'Pai Três', 50, 1, 2, 3, 4, 'V961', '01',"
    "   'N', 'B1', 'B2'),"
    "  (9640004, '96400', '96400', '       VIN', '    1', '0000000004', '2027-03-01', '2027-03-10', '2027-03-10', '08:00:00',"
    "   '08:00:00', 'V9640', 'V9640', '1', 'V4', '07', 'V961', 'V962', 'V961', 'V962', 'Filho Três', 0, 0, 0, 0, 0, 'V961', '08',"
    "   'N', 'B1', 'B2');"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional, Pessoa_Id, IDAmigo)"
    "  VALUES (9640002, 4242, 'Normal', 48.50, 45.00, 9640001, 'AM123');"
    " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9640003, 9640004, 2);"
    " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
    "  (9640001, '96400', 'VIN', '1', '0000000003', 'Vínculo', 7);";

// The tests share one seeded world that is not restored between them. Each confirmation therefore
// needs a form number not used elsewhere in the suite, and a test that relies on the state of a
// base ticket has to set it or run before the tests that change it.
class PassagemVinculoDb : public ::testing::Test {
protected:
    // The settings the fare engine and the complement writer read, added only where missing and
    // removed again by this suite alone.
    static void SetUpTestSuite()
    {
        ExecRaw(kMundo);
        for (const char* nome :
             {"OutrosTributos", "PedagioAdicionalIntegrado", "HabilitaLogErrorFormatacao", "TipoEmpresaSeguroViagem"})
            if (ScalarRaw(std::string("SELECT COUNT(*) FROM Parametro WHERE Nome = '") + nome + "'") == "0") {
                // Only missing settings are added, with value 0, and only those are remembered for
                // deletion. A setting that was already in the database keeps its row and its
                // value.
                ExecRaw(std::string("INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('") + nome + "', '0')");
                inseridos_.push_back(nome);
            }
    }
    static void TearDownTestSuite()
    {
        ExecRaw(kApagar);
        for (const std::string& nome : inseridos_) ExecRaw("DELETE FROM Parametro WHERE Nome = '" + nome + "'");
    }
    // Static because the suite-level functions that fill and read it have no fixture object;
    // inline lets it be defined inside the class.
    static inline std::vector<std::string> inseridos_;
    // A confirmation sets Confirmada to 1, so every test starts from 0 and can see whether its own
    // call confirmed the sale.
    void SetUp() override { ExecRaw("UPDATE Venda SET Confirmada = 0 WHERE Id = 9640001"); }

    // The tests fill this by position, as in {"0000000002", "Gratuidade criança", "08", 31, true,
    // true, "ECFV9611"}. New fields belong at the end with a default; one put in the middle would
    // shift the values of existing calls.
    struct Pedido {
        std::string Bilhete;   // of the base ticket
        std::string Descricao; // TipoDescricao
        std::string TipoBilh;
        int Numero;            // of the new ticket
        // Passed as the last argument of the confirmation. The fiscal data object is sent in
        // either case.
        bool ECF = false;
        bool EmRede = false;
        // Model of the new number only; the base ticket is always looked up under VIN.
        std::string Modelo = "VIN";
        bool Informatizado = false;
        // Zero means no travel insurance, and then no voucher is issued.
        double SeguroViagem = 0;
    };

    // The confirmation as the point of sale sends it: the new passenger, fare 10 and fees 0.50.
    bool Confirmar(const Pedido& d, std::int32_t& novoId, std::string* layout = nullptr)
    {
        // The static version does the work, so the tests with the fixture's module and the threads
        // with their own send the same request.
        return ConfirmarCom(impressos, d, novoId, layout);
    }
    // It uses no fixture member, which lets each thread call it with a module of its own.
    static bool ConfirmarCom(TSMImpressos& modulo, const Pedido& d, std::int32_t& novoId, std::string* layout = nullptr)
    {
        auto p = std::make_shared<TMSGPA50>();
        p->Codigo = "96400";
        p->Empresa = "96400";
        // Padded to ten characters like the stored key; the new number further down is sent
        // without padding.
        p->Modelo = "       VIN";
        p->Serie = "    1";
        p->Bilhete = d.Bilhete;
        p->Agencia = "V961";
        p->CodAgExt = "V961";
        p->CodOAg = "0101";
        p->Operador = "OP1";
        p->OpConfir = "OP2";
        p->NomePass = "Novo Passageiro";
        p->Tarifa = rtl::Currency(10);
        // All four fees are 0.50, while base tickets 2 and 3 have 1, 2, 3 and 4. A stored fee
        // therefore tells whether it came from the request or from the base.
        p->Seguro = p->TaxaEmb = p->Pedagio = p->Balsa = rtl::Currency(0.5);
        p->TipoBilh = d.TipoBilh;
        p->TipoDescricao = d.Descricao;
        p->PDV = 3;
        p->Venda_Id = 9640001;
        p->Informatizado = d.Informatizado ? 1 : 0;
        p->SeguroViagem = rtl::Currency(d.SeguroViagem);
        auto i = std::make_shared<TImpresso>();
        i->Empresa_Codigo = "96400";
        i->Modelo_Codigo = d.Modelo;
        i->Serie_Codigo = "1";
        i->Bilhete_Numero = d.Numero;
        auto s = std::make_shared<TSessao>();
        s->Seccionamento_Codigo = "V961";
        s->Seccionamento_Nome = "Agência Vínculo";
        s->Funcionario_CodigoSAT = "77";
        s->Funcionario_NomeUsual = "Vendedor";
        // The seeded printer IMP-VIN is attached to this terminal, and its name is expected in the
        // layout test.
        s->Terminal_Id = 9640001;
        auto ecf = std::make_shared<TZuDadosECF>();
        ecf->SetModoEmRede(d.EmRede);
        ecf->SetNumeroFabricacaoECF("SER-VIN");
        // The counters travel as text, here with leading zeros. Out of network mode "0041" is
        // stored as 42.
        ecf->SetCOO("0041");
        ecf->SetCCF("9");
        ecf->SetGRG("1");
        ecf->SetGNF("2");
        rpc::Out<std::string> l, imp, lpp;
        rpc::Out<std::int32_t> alt, larg;
        // 9640099 is sent as the base's id although no ticket is seeded under it. Links carry this
        // id, as in "9640099/2", while copied values come from the ticket found by its number.
        // This lets the tests tell the two sources apart.
        const bool r = modulo.ConfirmarPassagemVinculo(p, i, 9640099, l, imp, lpp, alt, larg, s, ecf, d.ECF);
        // The new id is read back from the request object. After a False answer it is still 0;
        // when the call throws, this line is not reached and the caller's variable keeps its old
        // value.
        novoId = p->Id;
        if (layout) *layout = *l + "|" + *imp;
        return r;
    }
    // The company code must stay first and the number second, because a test cuts the number out
    // by position. CONCAT_WS drops a NULL column together with its bar.
    static std::string Linha(std::int32_t id)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', Codigo, Bilhete, Tarifa, Seguro, Balsa, TipoBilh, Operador, OperConf, SitBilh,"
                         " TipVenda, Poltrona, Saida, NomePass) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
    }
    // Gives "none" when the ticket has no complement. The person and friend id turn into '-' when
    // NULL, but the trip id is not guarded, so for a NULL trip the text simply starts with the
    // real fare.
    static std::string Complemento(std::int32_t id)
    {
        return ScalarRaw("SELECT IFNULL((SELECT CONCAT_WS('|', Viagem_Id, TarifaReal, TarifaPromocional, TarifaTipo, DescontoValor,"
                         " DescontoPercentagem, DescontoMsgPassagem, DescontoBeneficio, ValorTotalPago, IFNULL(Pessoa_Id, '-'),"
                         " IFNULL(IDAmigo, '-')) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + std::to_string(id) +
                         " LIMIT 1), 'none')");
    }
    // Looks from the linked side: the principal ticket's id, then the link type, as in
    // "9640099/5".
    static std::string Vinculo(std::int32_t id)
    {
        return ScalarRaw("SELECT CONCAT(Passagem_Id_Principal, '/', Tipo) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = " +
                         std::to_string(id));
    }
    // A NULL ExcBag shows as '-', which keeps it apart from one that was set to zero.
    static std::string Base(int id)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', SitBilh, Tarifa, Seguro, IFNULL(ExcBag, '-')) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
    }
    // Six figures: tickets, links, complements, notes, form sale items and the sale's Confirmada.
    // Confirmada has to stay last and one digit long, because a test replaces the final character.
    // Links are counted only for principal 9640099 or for child ticket 9640004.
    static std::string Contagem()
    {
        return ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Empresa = '96400'), '/',"
                         " (SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9640099 OR Passagem_Id_Vinculada = 9640004),"
                         " '/', (SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento C JOIN MyOrb.MSGPA50 P ON P.Id = C.MSGPA50_Id"
                         "  WHERE P.Empresa = '96400'), '/',"
                         " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '96400'), '/',"
                         " (SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 9640001), '/',"
                         " (SELECT Confirmada FROM Venda WHERE Id = 9640001))");
    }
    korvane::test::SessaoDeTeste sessao;
    TSMImpressos impressos;
};

const char* const kContingencia = "Substituição de contingência";
// This spelling is the one that is matched, so it must not be changed here alone. The exact text
// brings the base's fees, link type 5 and a layout; the same words in lower case bring none of
// these.
const char* const kSegunda = "Subistituição de bilhete TARNELO";

// The cases: what the new ticket copies and takes, its complement, its link and what becomes of the
// base ticket.
TEST_F(PassagemVinculoDb, TheCases)
{
    // Linha, Complemento, Vinculo and Base hold the expected results of the helpers of the same
    // names.
    struct Caso {
        const char* Nome;
        Pedido Entrada;
        const char* Linha;
        const char* Complemento;
        const char* Vinculo;
        int BaseId;
        const char* Base;
    };
    // The order matters. The second case expects base ticket 2 still at 'N', and the third marks
    // it 'S'. The seeded fares are expected as well, so this test has to run before the layout
    // test, whose contingency uses ticket 2. An empty TipoBilh, as in the second case, ends up
    // stored as "01".
    const Caso casos[] = {
        {"a child on a free base ticket: the fare engine prices the trip for the gratuity",
         {"0000000001", "Gratuidade criança", "08", 11},
         "96400|0000000011|10.0000|0.5000|0.5000|08|OP1|OP2|N|1|05|2027-03-10|Novo Passageiro",
         "64.3000|64.3000|Líquida|64.3000|100.0000|Gratuidade|64.3000|0.0000|-|-", "9640099/2", 9640001, "N|0.0000|0.0000|-"},
        {"a child on a paying base ticket: a gratuity of the base's real fare, net",
         {"0000000002", "Gratuidade criança", "", 12},
         "96400|0000000012|10.0000|0.5000|0.5000|01|OP1|OP2|N|1|06|2027-03-10|Novo Passageiro",
         "4242|48.5000|45.0000|Líquido|0.0000|100.0000|Gratuidade|48.5000|0.0000|9640001|AM123", "9640099/2", 9640002,
         "N|50.0000|1.0000|-"},
        {"the second company's substitution: the base's fees and type, the base marked",
         {"0000000002", kSegunda, "05", 13},
         "96400|0000000013|10.0000|1.0000|4.0000|01|OP1|OP2|N|1|06|2027-03-10|Novo Passageiro",
         "4242|48.5000|45.0000|Líquido|0.0000|100.0000|Gratuidade|48.5000|0.0000|9640001|AM123", "9640099/5", 9640002,
         "S|50.0000|1.0000|-"},
        {"the same text in another case: the other-case values and link, still the base marked",
         {"0000000003", "subistituição de bilhete tarnelo", "05", 14},
         "96400|0000000014|10.0000|0.5000|0.5000|05|OP1|OP2|N|1|07|2027-03-10|Novo Passageiro", "none", "9640099/2", 9640003,
         "S|50.0000|1.0000|-"},
    };
    for (const Caso& c : casos) {
        // Adds the case's name to any failure inside the loop, since all cases share the same
        // lines.
        SCOPED_TRACE(c.Nome);
        std::int32_t id = 0;
        ASSERT_TRUE(Confirmar(c.Entrada, id));
        ASSERT_GT(id, 0);
        // The exact substitution text takes Seguro 1 and Balsa 4 from the base, and type 01 in
        // place of the 05 that was sent. The lower-case text keeps the 0.50 and the 05 of the
        // request. The fare is the 10 sent in every case, and the seat is the base's.
        EXPECT_EQ(Linha(id), c.Linha);
        // Ticket 1 has fare 0 and no complement, so the real fare, discount and benefit are the
        // engine's 64.30, and there is no trip id in front. For ticket 2 the benefit is 48.50, the
        // real fare in its complement, not the 50 on the ticket itself; the trip, person and
        // friend id are copied too.
        EXPECT_EQ(Complemento(id), c.Complemento);
        EXPECT_EQ(Vinculo(id), c.Vinculo);
        // Both spellings of the substitution mark the base 'S' but leave its fare at 50. Only the
        // contingency, tested below, clears the amounts.
        EXPECT_EQ(Base(c.BaseId), c.Base);
        // Two one-digit results side by side: one form sale item for this ticket, and the sale
        // confirmed.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 9640001 AND MSGPA50_Id = " +
                            std::to_string(id) + "), (SELECT Confirmada FROM Venda WHERE Id = 9640001))"),
                  "11");
        // Linha starts with the five-character company code and a bar, so the ten digits of the
        // new number begin at position 6.
        const std::string nota = ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '96400' AND CBILHET = '" +
                                           Linha(id).substr(6, 10) + "'");
        EXPECT_EQ(nota.rfind("Operação.....: Atendimento ( " + c.Entrada.Descricao + " )\r\nData e hora..: ", 0), 0u) << nota;
        // The note is stored under the new number but names the base ticket. The time before this
        // part varies, hence the separate searches.
        EXPECT_NE(nota.find(" ( Servidor ) \r\nSeccionamento: V961 - Agência Vínculo\r\nUsuário......: 77 - Vendedor\r\n"
                            "Passagem.....: 96400        VIN     1 " + c.Entrada.Bilhete + "\r\n"),
                  std::string::npos)
            << nota;
    }
}

// A contingency: the base's operators, the base zeroed and marked, its child linked to the new ticket
// and its discount moved to the new number.
TEST_F(PassagemVinculoDb, AContingencyMovesTheChildAndTheDiscounts)
{
    // Ticket 3 was marked 'S' by the cases above, so it is set back first. ExcBag gets 2 so that
    // clearing it is visible as 0.0000 and not as the '-' of a NULL.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'N', Tarifa = 50, Seguro = 1, ExcBag = 2 WHERE Id = 9640003");
    std::int32_t id = 0;
    ASSERT_TRUE(Confirmar({"0000000003", kContingencia, "01", 21}, id));
    // B1 and B2 are the base ticket's operators; the OP1 and OP2 of the request are not used here.
    // Fare and fees are still those sent.
    EXPECT_EQ(Linha(id), "96400|0000000021|10.0000|0.5000|0.5000|01|B1|B2|N|1|07|2027-03-10|Novo Passageiro");
    // Base ticket 3 has no complement to copy, and a contingency does not ask the fare engine for
    // one.
    EXPECT_EQ(Complemento(id), "none");
    EXPECT_EQ(Vinculo(id), "9640099/4");
    EXPECT_EQ(Base(9640003), "S|0.0000|0.0000|0.0000");
    // The newest link of the child is read, so the check holds whether its old row is changed or a
    // second one is added. The principal is the new ticket's own id, not the 9640099 sent with the
    // request, and the link keeps type 2.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Passagem_Id_Principal, '/', Tipo) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada ="
                        " 9640004 ORDER BY Id DESC LIMIT 1"),
              std::to_string(id) + "/2");
    // Discounts hold model and series without padding. Only the number changes, from 0000000003 to
    // 0000000021.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Empresa, Modelo, Serie, Bilhete) FROM MyOrb.DescontoItem WHERE Desconto_Id = 9640001"),
              "96400|VIN|1|0000000021");
}

// On the fiscal printer in network mode the sale's fiscal row is written, with no counter, and the
// printer's number stays; no sale item of a form, no layout.
TEST_F(PassagemVinculoDb, TheFiscalPrinterInNetworkMode)
{
    std::int32_t id = 0;
    std::string layout;
    // The two true values are ECF and EmRede. The model is ECF, the agency code V961 and the
    // printer's Sequencial, 1.
    ASSERT_TRUE(Confirmar({"0000000002", "Gratuidade criança", "08", 31, true, true, "ECFV9611"}, id, &layout));
    EXPECT_EQ(layout, "|");
    // The aggregates return a row even when nothing matches, so the leading 1 is what proves that
    // the sale's fiscal row exists. The dashes show that COO and the printer's id are NULL
    // although counters were sent.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', COUNT(*), IFNULL(MAX(COO), '-'), IFNULL(MAX(ECFItem_Id), '-')) FROM VendaItemECF"
                        " WHERE Venda_Id = 9640001 AND MSGPA50_Id = " + std::to_string(id)),
              "1|-|-");
    // 70 is the seeded value, and the next test moves it, so this one has to run first.
    EXPECT_EQ(ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 9640001"), "70");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 9640001 AND MSGPA50_Id = " + std::to_string(id)), "0");
}

// Out of network mode the counters are the sent ones plus one and the printer takes the new number;
// a counter that is no whole number refuses the confirmation, and nothing of it stays.
TEST_F(PassagemVinculoDb, TheFiscalPrinterCounters)
{
    std::int32_t id = 0;
    ASSERT_TRUE(Confirmar({"0000000002", "Gratuidade criança", "08", 41, true, false, "ECFV9611"}, id));
    // Each counter sent goes up by one: 0041 to 42, 9 to 10, 1 to 2 and 2 to 3. The last value is
    // the id of the seeded printer with serial SER-VIN.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', NumeroECF, COO, CCF, GRG, GNF, ECFItem_Id) FROM VendaItemECF WHERE MSGPA50_Id = " +
                        std::to_string(id)),
              "SER-VIN|42|10|2|3|9640001");
    // The printer takes the new ticket's number as it is, even though 41 is lower than the 70 it
    // had.
    EXPECT_EQ(ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 9640001"), "41");
}

// A computerised printed form gets its layout for a child and for the second company's substitution
// (exact text), not for a contingency nor for the second company's text in another case.
TEST_F(PassagemVinculoDb, TheLayoutOfAComputerisedForm)
{
    struct Caso {
        const char* Descricao;
        const char* TipoBilh;
        int Numero;
        const char* Layout;
    };
    // The form has one field, NomePassageiro. Its text is the value, top 10, left 50, two empty
    // parts, font size 10 and three False for bold, italic and underline, closed by "@". After the
    // bar comes the printer's name; a lone bar means both are empty.
    const Caso casos[] = {
        {"Gratuidade criança", "08", 81, "Novo Passageiro_10_50___10_False_False_False@|IMP-VIN"},
        {kSegunda, "01", 82, "Novo Passageiro_10_50___10_False_False_False@|IMP-VIN"},
        {"subistituição de bilhete tarnelo", "01", 83, "|"},
        {kContingencia, "01", 84, "|"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Descricao);
        Pedido d{"0000000002", c.Descricao, c.TipoBilh, c.Numero};
        // Set by name because it stands behind three fields with defaults, which keep their values
        // here.
        d.Informatizado = true;
        std::int32_t id = 0;
        std::string layout;
        // All four cases use ticket 2. The second marks it 'S' and the following ones still
        // succeed, so a marked base ticket does not stop another confirmation.
        ASSERT_TRUE(Confirmar(d, id, &layout));
        EXPECT_EQ(layout, c.Layout);
    }
}

// Travel insurance: a voucher of type "27" of the agency's number, linked (11) to the new ticket, with
// its certificate and BPe sale item; none without insurance.
TEST_F(PassagemVinculoDb, TheTravelInsuranceVoucher)
{
    std::int32_t semSeguro = 0, comSeguro = 0;
    // The same request without insurance, as the control for the one below.
    ASSERT_TRUE(Confirmar({"0000000002", "Gratuidade criança", "08", 91}, semSeguro));
    Pedido d{"0000000002", "Gratuidade criança", "08", 92};
    d.SeguroViagem = 3.5;
    ASSERT_TRUE(Confirmar(d, comSeguro));
    // GROUP_CONCAT puts every ticket linked to the given one into a single text, so a second
    // voucher would show up after a comma. Each entry ends with the number of its certificate rows
    // and of its BPe sale items.
    auto vouchers = [](std::int32_t id) {
        return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', V.Tipo, P.Codigo, TRIM(P.Modelo), P.Bilhete, P.TipoBilh, P.Tarifa,"
                         " (SELECT COUNT(*) FROM SeguroViagemPassagem S WHERE S.Passagem_Id = P.Id),"
                         " (SELECT COUNT(*) FROM VendaItemBPe B WHERE B.Venda_Id = 9640001 AND B.MSGPA50_Id = P.Id))), 'none')"
                         " FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
                         " WHERE V.Passagem_Id_Principal = " + std::to_string(id));
    };
    EXPECT_EQ(vouchers(semSeguro), "none");
    // The agency's last voucher number is seeded as 500, so this one is 501. That holds while no
    // other test in the suite sells insurance. The voucher's fare is the 3.5 of the insurance, not
    // the ticket's 10.
    EXPECT_EQ(vouchers(comSeguro), "11|96400|VOUCHER|0000000501|27|3.5000|1|1");
}

// A base ticket that does not exist: False, only the sale confirmed. A failure (a form number taken,
// a fare engine without a fare for the trip) rolls everything back behind the prefix.
TEST_F(PassagemVinculoDb, AMissingBaseAndFailures)
{
    std::int32_t id = 0;
    std::string antes = Contagem();
    EXPECT_FALSE(Confirmar({"0000000999", "Gratuidade criança", "08", 51}, id));
    EXPECT_EQ(id, 0);
    // The counts must be unchanged except for the final digit, Confirmada, which goes from the 0
    // set by SetUp to 1. Cutting off one character and adding "1" builds that text.
    EXPECT_EQ(Contagem(), antes.substr(0, antes.size() - 1) + "1");

    ASSERT_TRUE(Confirmar({"0000000002", "Gratuidade criança", "08", 52}, id));
    // Number 52 is now taken and its sale confirmed. Confirmada goes back to 0 so that a 1 left
    // behind by the failing call would show in the counts.
    ExecRaw("UPDATE Venda SET Confirmada = 0 WHERE Id = 9640001");
    antes = Contagem();
    const std::string repetida = Mensagem([&] { Confirmar({"0000000002", "Gratuidade criança", "08", 52}, id); });
    EXPECT_EQ(repetida.rfind("1701 ConfirmarPassagemVinculo - ", 0), 0u) << repetida;
    EXPECT_EQ(Contagem(), antes);

    // No Vigencia with id 9640002 is seeded, so the trip has no valid fare. Base ticket 1 is
    // needed here, because it is free and has no complement, which is the case that asks the fare
    // engine.
    ExecRaw("UPDATE Tarifa SET Vigencia_Id = 9640002 WHERE Linha_Id = 9640001");
    const std::string semTarifa = Mensagem([&] { Confirmar({"0000000001", "Gratuidade criança", "08", 53}, id); });
    // Restored before the checks, so the fare is back whatever they find.
    ExecRaw("UPDATE Tarifa SET Vigencia_Id = 9640001 WHERE Linha_Id = 9640001");
    EXPECT_EQ(semTarifa.rfind("1701 ConfirmarPassagemVinculo - Erro ao buscar tarifa precificação: ", 0), 0u) << semTarifa;
    // The same reference still serves, because the first failure left nothing either.
    EXPECT_EQ(Contagem(), antes);
}

// Six sessions at once on one base ticket: a form number taken by one of them refuses the others,
// which leave nothing; distinct numbers all go through, each with its own link.
TEST_F(PassagemVinculoDb, ManySessionsAtOnce)
{
    constexpr int kSessoes = 6;
    // Sized before the threads start: each one writes only its own element, so no lock is needed,
    // and the vector is never resized while they run.
    std::vector<std::string> respostas(kSessoes);
    // The count must equal the number of threads, or those waiting would never be released.
    std::latch largada(kSessoes);
    std::vector<std::thread> threads;
    for (int i = 0; i < kSessoes; ++i)
        threads.emplace_back([&, i] {
            // Every thread has its own session, under a distinct name, and its own module; the
            // fixture's are not shared.
            korvane::test::SessaoDeTeste propria("vinculo" + std::to_string(i));
            TSMImpressos modulo;
            // Comes after the session and the module are built, so that set-up time does not
            // spread the confirmations out.
            largada.arrive_and_wait();
            // Even sessions want number 61; odd ones a number of their own.
            const int numero = i % 2 == 0 ? 61 : 70 + i;
            // The error is kept as text and checked on the main thread after the join. An
            // exception that left the thread function would end the whole test program.
            respostas[i] = Mensagem([&] {
                std::int32_t id = 0;
                ConfirmarCom(modulo, {"0000000002", "Gratuidade criança", "08", numero}, id);
            });
        });
    // The answers may be read only after every thread has finished.
    for (auto& t : threads) t.join();
    int recusas = 0;
    for (int i = 0; i < kSessoes; ++i) {
        if (respostas[i] == "(sem erro)") continue;
        // Sessions 1, 3 and 5 use numbers 71, 73 and 75, which nobody else wants, so a refusal
        // there is a failure.
        EXPECT_EQ(i % 2, 0) << respostas[i];
        EXPECT_EQ(respostas[i].rfind("1701 ConfirmarPassagemVinculo - ", 0), 0u) << respostas[i];
        ++recusas;
    }
    // Sessions 0, 2 and 4 compete for number 61. One gets it, so 6 / 2 - 1 = 2 are refused.
    EXPECT_EQ(recusas, kSessoes / 2 - 1);
    // Four tickets (61, 71, 73 and 75), four links and one note for 61, so the two refused
    // sessions left neither a link nor a note. The links are narrowed by number because other
    // tests also link to 9640099.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Empresa = '96400' AND Bilhete IN"
                        " ('0000000061', '0000000071', '0000000073', '0000000075')), '/', (SELECT COUNT(*) FROM"
                        " MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada WHERE"
                        " V.Passagem_Id_Principal = 9640099 AND P.Bilhete IN ('0000000061', '0000000071', '0000000073',"
                        " '0000000075')), '/', (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '96400' AND CBILHET ="
                        " '0000000061'))"),
              "4/4/1");
}

} // namespace
