/*
 * Rebuilds a known set of rows before each test and hands the test what a record writer takes: a
 * packet row, a call state and an open transaction on the write connection. Pacote makes the rows
 * in a client data set, Estado ties the fixture's module, connection and session to a sale, and
 * Gravar passes both to GravarPassagemFast and returns the new ticket's id. The other writers are
 * then called with that id and the same row. Linha reads the stored columns back as one string to
 * compare.
 */
#pragma once
// The world of the fast confirmation's record writers: states "XA" and "XB" (ICMS XA -> XB 12 %, XA
// -> XA 10 % on a base reduced to 80 %) and "RO" (outgoing ICMS 17,5 %, base reduction 60 %);
// agencies 5101 (XA, the session's, issuing vouchers through company "51008"), 5102 (XB), 5103 and
// 5104 (RO) and 5105 (XA); company "51009" owning line "5101" (5101 -> 5102) and the Rondônia state
// line "5102" (5103 -> 5104); ticket types with their BPe discount types; the voucher numbering of
// 5101 for "51009"; sale 51001; the printed form "PASS" / "A" numbers 51001..51003 of "51009".
//
// A test builds its packet rows from the point of sale's packet (PacotePassagem), calls the writers on
// the session's write connection inside a transaction and commits before it reads the rows back.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/ConfirmacaoFast.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gravacaofast {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::QuotedRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;
using Valores = std::vector<std::pair<std::string, rtl::Variant>>;

// The deletes come first, so the script can run again over whatever the last test left. Besides
// the id range they go by code or state abbreviation, since a row of another suite with code
// '5101' or 'XA' would compete with the one inserted here; in LIKE '51__' each underscore stands
// for one character. Tables deleted without a WHERE are emptied for good, so tests may compare
// their whole contents. Ticket type '40' is the one with a TipoDescontoBPe, which lets the tests
// reach the rules that go by it.
inline const std::string kMundo =
    "DELETE FROM UF WHERE Id BETWEEN 51000 AND 51999 OR Sigla IN ('XA', 'XB', 'RO');"
    " DELETE FROM Localidade WHERE Id BETWEEN 51000 AND 51999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 51000 AND 51999 OR Codigo LIKE '51__';"
    " DELETE FROM SeccionamentoAgenciadora WHERE Seccionamento_Id BETWEEN 51000 AND 51999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 51000 AND 51999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 51000 AND 51999 OR Codigo IN ('51008', '51009');"
    " DELETE FROM Linha WHERE Id BETWEEN 51000 AND 51999 OR Codigo IN ('5101', '5102');"
    " DELETE FROM EstaduaisLinha; DELETE FROM ICMSUFEquivalencia; DELETE FROM UFBaseICMS;"
    " DELETE FROM TipoBilhete WHERE Id BETWEEN 51000 AND 51999 OR Codigo IN ('01', '10', '11', '16', '18', '40');"
    " DELETE FROM BPeNumeracao WHERE Agencia = '5101';"
    " DELETE FROM Parametro WHERE Nome IN ('OutrosTributos', 'PedagioAdicionalIntegrado');"
    " DELETE FROM Venda WHERE Id BETWEEN 51000 AND 51999;"
    " DELETE FROM VendaItem; DELETE FROM VendaItemBPe; DELETE FROM VendaItemECF; DELETE FROM VendaItemTerceiro;"
    " DELETE FROM Produto WHERE Id = 51001; DELETE FROM ProdutoImpresso WHERE Produto_Id = 51001;"
    " DELETE FROM ModeloImpresso WHERE Id = 51001; DELETE FROM SerieImpresso WHERE Id = 51001;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id = 51001;"
    " DELETE FROM MSGPA50Componente; DELETE FROM CupomDesconto WHERE Cupom LIKE 'GF%';"
    " DELETE FROM CupomDescontoItem; DELETE FROM CupomDescontoAgencia;"
    " DELETE FROM FidelidadePassagem; DELETE FROM ClasseTarifariaPassagem;"
    " DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSATA63; DELETE FROM MyOrb.MSGPA50Complemento;"
    " DELETE FROM MyOrb.MSGPA50PedagioIntegrado; DELETE FROM MyOrb.MSGPA50EmbarqueAlternativo;"
    " DELETE FROM MyOrb.MSGPA50MemoriaCalculo;"
    " DELETE FROM MyOrb.DescontoLiquido; DELETE FROM MyOrb.Desconto; DELETE FROM MyOrb.DescontoItem;"
    " DELETE FROM MyOrb.PassagemVinculo;"
    " DELETE FROM PaisRegiao WHERE Id = 51001; INSERT INTO PaisRegiao (Id, Pais_Id) VALUES (51001, 1);"
    " INSERT INTO UF (Id, Nome, Sigla, AliquotaReducaoBaseCalculo, ICMSSaida, PaisRegiao_Id) VALUES"
    "  (51001, 'Estado A', 'XA', 80, NULL, 51001), (51002, 'Estado B', 'XB', NULL, NULL, 51001),"
    "  (51003, 'Rondônia', 'RO', 60, 17.5, 51001);"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (51001, 'Cidade A', 51001), (51002, 'Cidade B', 51002),"
    "  (51003, 'Porto Velho', 51003), (51004, 'Ji-Paraná', 51003);"
    " INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('XA', 'XB', 12), ('XA', 'XA', 10),"
    "  ('RO', 'RO', 17.5);"
    " INSERT INTO TipoBilhete (Id, Codigo, Descricao, TipoDescontoBPe) VALUES (51001, '01', 'Normal', NULL),"
    "  (51002, '10', 'Jovem', NULL), (51003, '11', 'Idoso', NULL), (51004, '16', 'Passe livre', NULL),"
    "  (51005, '18', 'Estudante', NULL), (51006, '40', 'Promoção', '04');"
    " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('51009', '5101', 'VOUCHER', '9', 700);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '3,65'), ('PedagioAdicionalIntegrado', 'S');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (51001, 51001, 'Venda');"
    " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (51001, 'PASS51', 'Passagem', 51009,"
    "  'Impresso');"
    " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (51001, 'PASS'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (51001, 'A');"
    " INSERT INTO ProdutoImpresso (Produto_Id, Tipo, ModeloImpresso_Id, SerieImpresso_Id) VALUES (51001, 'Passagem', 51001, 51001);"
    " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (51001, 51001, 51001), (51002, 51001, 51002);" +
    korvane::test::Cenario()
        .Agencia(51001, "5101", "Agência A").Com("Localidade_Id", 51001).Com("Pessoa_Id_Emitente", 51008)
        .Agencia(51002, "5102", "Agência B").Com("Localidade_Id", 51002)
        .Agencia(51003, "5103", "Porto Velho").Com("Localidade_Id", 51003)
        .Agencia(51004, "5104", "Ji-Paraná").Com("Localidade_Id", 51004)
        .Agencia(51005, "5105", "Agência A2").Com("Localidade_Id", 51001)
        .Empresa(51008, "Vouchers Teste", "51008")
        .Empresa(51009, "Viação Teste", "51009")
        .Linha(51001, "5101", 51009).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 51001)
        .Com("SeccionamentoDestino_Id", 51002)
        .Linha(51002, "5102", 51009).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 51003)
        .Com("SeccionamentoDestino_Id", 51004)
        .Sql();

inline void DefinirParametro(const std::string& nome, const std::string& valor)
{
    // Deleting first leaves one row for the name, whether or not the parameter was there. The
    // value stays until the next change or, for the two names kMundo lists, the next SetUp.
    ExecRaw("DELETE FROM Parametro WHERE Nome = " + QuotedRaw(nome) + "; INSERT INTO Parametro (Nome, Valor) VALUES (" +
            QuotedRaw(nome) + ", " + QuotedRaw(valor) + ")");
}

// The session of the calls: agency 5101, employee "510".
inline TSessao SessaoAgencia()
{
    TSessao s;
    s.Usuario_Id = 51001;
    // Id, code and name belong to agency 51001 of kMundo and must change together with it.
    s.Seccionamento_Id = 51001;
    s.Seccionamento_Codigo = "5101";
    s.Seccionamento_Nome = "Agência A";
    s.Funcionario_CodigoSAT = "510";
    s.Funcionario_NomeUsual = "Vendedor Teste";
    return s;
}

// Packet rows of the point of sale's packet: a BPe seat of line 5101, seat 7, from 5101 to 5102 at fare
// 100, unless the test says otherwise.
class Pacote {
public:
    explicit Pacote(const korvane::test::OpcoesPacotePassagem& opcoes = {})
    {
        // The columns and their types come from these packet bytes, not from the names listed in
        // Linha.
        cds_.SetData(korvane::test::PacotePassagemBytes(opcoes));
    }

    // Appends a row with the defaults changed by `valores` and leaves it current.
    data::TDataSet& Linha(const Valores& valores = {})
    {
        cds_.Append();
        // The trip leaves 17 and a half hours after the clock of Estado, 09/03/2027 14:30, so the
        // sale comes before the departure.
        const rtl::TDateTime saida = rtl::EncodeDateTime(2027, 3, 10, 8, 0, 0, 0);
        // Total 105 is the fare 100 plus the boarding tax 5. It is not worked out again when a
        // test changes the fare: with TarifaGravar 30 and no Total of its own, the ticket still
        // carries 105.
        const Valores padrao = {
            {"Sentido", "Ida"}, {"Poltrona", 7}, {"DataHoraViagem", saida}, {"DataHoraSaida", saida},
            {"Empresa_Codigo", "51009"}, {"Bilhete_Empresa", "51009"}, {"Bilhete_Modelo", "BPE"},
            {"Bilhete_Serie", "1"}, {"Bilhete_Numero", ++numero_}, {"Linha_Codigo", "5101"},
            {"Origem_Codigo", "5101"}, {"Destino_Codigo", "5102"}, {"Embarque_Codigo", "5101"},
            {"Desembarque_Codigo", "5102"}, {"Categoria_Codigo", "01"}, {"TipoBilhete", "01"},
            {"MelhorIdade", false}, {"VendaEmAberto", false}, {"TarifaGravar", rtl::Currency(100)},
            {"TarifaTela", rtl::Currency(100)}, {"TarifaReal", rtl::Currency(100)},
            {"TarifaPromocional", rtl::Currency(100)}, {"Total", rtl::Currency(105)}, {"Viagem_Id", 51001},
            {"TaxaEmbarque", rtl::Currency(5)}, {"Seguro", rtl::Currency(0)}, {"Adicional", rtl::Currency(0)},
            {"Pedagio", rtl::Currency(0)}, {"Passageiro_Nome", "ANA TESTE"}, {"Passageiro_RG", "12.345.678-9"},
            {"Passageiro_OrgaoExp", "SSP"}, {"Passageiro_Telefone", "11 3333-0000"}, {"Tipo", ""},
            {"MotivoViagem", "Turismo"}, {"Desconto_Id", 0}, {"Pessoa_Id", 0}, {"DescontoLiquido", rtl::Currency(0)},
        };
        for (const auto& [nome, valor] : padrao) Definir(nome, valor);
        // Runs after the defaults so that the test's values win. Within `valores` too the last
        // value of a repeated name stays, which the helper `com` in RegrasTest.cpp relies on.
        for (const auto& [nome, valor] : valores) Definir(nome, valor);
        cds_.Post();
        // This is the whole data set, not a copy of the row: after another call, a reference kept
        // from an earlier one reads the new row. Write each ticket before asking for the next row.
        return cds_;
    }

    data::TClientDataSet& DataSet() { return cds_; }

private:
    void Definir(const std::string& nome, const rtl::Variant& valor)
    {
        // A column the packet lacks is passed over without an error, so a misspelt name in a test
        // leaves the row at its default.
        if (data::TField* f = cds_.FindField(nome)) f->SetValue(valor);
    }

    data::TClientDataSet cds_;
    // Raised before use: the first row gets number 51001, the second 51002. A row with its own
    // Bilhete_Numero uses one up as well, and a second Pacote starts again at 51001.
    int numero_ = 51000;
};

class GravacaoFast : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the transaction opens, so a Rollback in the test undoes the test's own rows
        // and leaves this world in place.
        ExecRaw(kMundo);
        conexao = KorvaneServidor->ConexaoMysqlGravacao();
        conexao->StartTransaction();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp failed, and conexao is still null if kMundo
        // was refused. A test that stopped halfway leaves its transaction open, and its locks
        // could hold up the deletes of the next SetUp.
        if (conexao && conexao->InTransaction()) conexao->Rollback();
    }

    // The state of one confirmation call, sale `venda` (0: none), at the agency's time 09/03/2027 14:30.
    std::unique_ptr<vendas::fast::TEstadoFast> Estado(int venda = 51001)
    {
        // The braced values go by position, so their order must follow TEstadoFast.
        // std::make_unique would initialise with parentheses instead of braces.
        auto e = std::unique_ptr<vendas::fast::TEstadoFast>(
            new vendas::fast::TEstadoFast{vendas, conexao, sessaoAgencia, venda,
                                          rtl::EncodeDateTime(2027, 3, 9, 14, 30, 0, 0), pPassagem_Id});
        // The fast generation's records carry the session's agency and agent.
        e->Agencia_Codigo = sessaoAgencia.Seccionamento_Codigo;
        e->Agente_CodigoSAT = sessaoAgencia.Funcionario_CodigoSAT;
        return e;
    }

    // Writes a new ticket from the current row; its id.
    int Gravar(vendas::fast::TEstadoFast& e, const data::TDataSet& linha)
    {
        // The writer puts the new id in this record, so it is read after the call; a failure
        // leaves as an exception and returns no id.
        TMSGPA50 passagem;
        vendas::fast::GravarPassagemFast(e, linha, passagem);
        return passagem.Id;
    }

    // Only commits. A test that goes on writing must call StartTransaction itself.
    void Confirmar() { conexao->Commit(); }

    // Declared before `vendas`, so it is built first and destroyed last.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
    TSessao sessaoAgencia = SessaoAgencia();
    db::Connection* conexao = nullptr;
    std::int32_t pPassagem_Id = 0;
};

// One column list of one row, fields joined by "|" (NULL as "-").
inline std::string Linha(const std::string& colunas, const std::string& de)
{
    // `de` goes in as it is, right after FROM, and so may carry a WHERE clause. CONCAT_WS drops a
    // NULL together with its separator (1, NULL, 3 gives "1|3"), so a nullable column needs an
    // IFNULL to keep its place.
    return ScalarRaw("SELECT CONCAT_WS('|', " + colunas + ") FROM " + de);
}

} // namespace gravacaofast
