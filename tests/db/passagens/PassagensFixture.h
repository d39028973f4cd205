/*
 * Puts known rows straight into the database, so that a test can call the agency module and
 * compare the packet it returns as plain strings. PassagensDb opens the session and resets the
 * rows before each test; the test then adds its own through the helpers, which keep no state, so
 * explicit ids are what ties tickets, links, sales and payments together. Tickets, complements,
 * links and discounts go to MyOrb, collector records to Embarcado and the rest to the default
 * database of ExecRaw. Rows are cleared at the start of a test and not at its end, so those of the
 * last test remain.
 */
#pragma once
// The agency module on a test session for the cash-up's ticket, refund and substitution lists, and the
// small world they share on 14 March 2030: agencies 91001 ("9101") and 91002 ("9102"), agents 91001
// ("A91") and 91002 ("B91") with their users, and helpers that write tickets, sales, payments and
// links with explicit ids in 91000-91999. Every test starts from these rows alone.
#include "modules/agencia/uSMAgencia.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/movimento/CamposDoPacote.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace passagenstest {

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;
using Colunas = std::map<std::string, std::string>; // column -> SQL expression

// Passed as both ends of a period. The helpers below write the same day as literal text, so a
// change here has to be made in Passagem and Venda too.
inline const rtl::TDateTime kDia = rtl::EncodeDate(2030, 3, 14);

// Clears by id range, so a row that a test writes outside 91000-91999 survives into later tests.
// Some tables are cleared by their own Id and others by Venda_Id: a VendaSubstituicao or
// VendaRemarcacao needs an explicit Id in the range, while a VendaItem or VendaPagamento needs
// just its sale.
inline void ReiniciarTabelas()
{
    // DescontoItem has no ticket id to go by, so its rows are cleared by company '910', the code
    // that Passagem gives its tickets.
    ExecRaw("DELETE FROM MSGPA50 WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 91000 AND 91999;"
            " DELETE FROM PassagemVinculo WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM DescontoItem WHERE Empresa = '910'",
            "MyOrb");
    ExecRaw("DELETE FROM Passagem WHERE Id BETWEEN 91000 AND 91999; DELETE FROM Venda WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM Importacao WHERE Id BETWEEN 91000 AND 91999",
            "Embarcado");
    // Agencies and employees are deleted by code as well as by id, because a row with the same
    // code under another id would make the lookups by code ambiguous. The three payment plans are
    // replaced, since their ids lie outside the range.
    ExecRaw("DELETE FROM Venda WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 91000 AND 91999;"
            " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 91000 AND 91999;"
            " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 91000 AND 91999;"
            " DELETE FROM VendaCancelamento WHERE Venda_Id BETWEEN 91000 AND 91999;"
            " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 91000 AND 91999;"
            " DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 91000 AND 91999;"
            " DELETE FROM PlanoAcerto WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM Planopagto WHERE Id IN (10, 14, 15);"
            " INSERT INTO Planopagto (Id, Descricao) VALUES (10, 'Dinheiro'), (14, 'Cartão de crédito'), (15, 'Cartão de débito');"
            " DELETE FROM VendaTransacaoCartao WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM VendaSubstituicao WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM VendaSubstituicaoRequisitada WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM VendaRemarcacao WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM SubstituicaoIsencao WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM DevolucaoPassagem WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM DevolucaoPassagemItem WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM DevolucaoPassagemBaixaScd WHERE DevolucaoPassagemItem_Id BETWEEN 91000 AND 91999;"
            " DELETE FROM PassagemTemp WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM ALPPassagemEmitida WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM ALPPassagem WHERE Id BETWEEN 91000 AND 91999; DELETE FROM ALP WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM EmbarqueItem WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM TipoBilhete WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM Seccionamento WHERE Id IN (91001, 91002) OR Codigo IN ('9101', '9102');"
            " DELETE FROM Pessoa WHERE Id BETWEEN 91000 AND 91999;"
            " DELETE FROM PessoaFuncionario WHERE Id BETWEEN 91000 AND 91999 OR CodigoSAT IN ('A91', 'B91');"
            " DELETE FROM Usuarios WHERE IdUser BETWEEN 91000 AND 91999;"
            + korvane::test::Cenario().Agencia(91001, "9101", "Caixa Sul").Agencia(91002, "9102", "Caixa Leste").Sql() +
            " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (91001, 'Alda Souto', 'Alda'), (91002, 'Bento Reis', 'Bento'),"
            "  (91003, 'Clara Dias', 'Clara');"
            " INSERT INTO PessoaFuncionario (Id, Pessoa_Id, CodigoSAT) VALUES (91001, 91001, 'A91'), (91002, 91002, 'B91');"
            " INSERT INTO Usuarios (IdUser, Login, Nome, Pessoa_Id_Funcionario) VALUES (91001, 'alda91', 'Alda', 91001),"
            "  (91002, 'bento91', 'Bento', 91002);"
            " INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (91001, '00', 'Normal 91')");
}

// Called twice on one map, for the names and for the values. The two lists line up because
// std::map walks its keys in the same order each time: {Id: 5, Serie: '1'} gives "Id, Serie" and
// "5, '1'".
inline std::string Lista(const Colunas& c, bool nomes)
{
    std::string s;
    for (const auto& [k, v] : c) s += (s.empty() ? "" : ", ") + (nomes ? k : v);
    return s;
}

// A legacy ticket sold on the day at 9101 by A91 for company 0001, fare `tarifa`; `mudancas` set
// further columns or override these, with SQL expressions.
inline void Passagem(int id, const std::string& tarifa, const Colunas& mudancas = {})
{
    // Values are SQL expressions, so text brings its own quotes and the number is computed: id
    // 91101 becomes '0000091101'. The fees are 0, so without overrides or a complement a ticket is
    // worth its fare. Venda and Hora are separate columns, and overriding one leaves the other as
    // it is.
    Colunas c = {{"Id", std::to_string(id)},       {"Codigo", "'910'"},       {"Empresa", "'0001'"},
                 {"Modelo", "'BPe'"},              {"Serie", "'1'"},          {"Bilhete", "LPAD(" + std::to_string(id) + ", 10, '0')"},
                 {"Venda", "'2030-03-14 10:00:00'"}, {"Hora", "'10:00:00'"}, {"Viagem", "'2030-03-20'"},
                 {"CodAgExt", "'9101'"},          {"Operador", "'A91'"},     {"SitBilh", "'N'"},
                 {"TipoBilh", "'00'"},            {"Tarifa", tarifa},        {"TaxaEmb", "0"},
                 {"Seguro", "0"},                 {"Pedagio", "0"},          {"Balsa", "0"},
                 {"NomePass", "'Passageiro'"}};
    // Assignment replaces a default or adds a new column; map::insert would keep the default and
    // lose the override.
    for (const auto& [k, v] : mudancas) c[k] = v;
    ExecRaw("INSERT INTO MSGPA50 (" + Lista(c, true) + ") VALUES (" + Lista(c, false) + ")", "MyOrb");
}

// A row of zeros is not the same as no row: ListarPassagensPorVenda_v2 with false returns a ticket
// just when it has a complement. The amounts and the person are pasted in as SQL, hence "NULL" as
// text.
inline void Complemento(int passagem, const std::string& intermediacao = "0", const std::string& servico = "0",
                        const std::string& pessoa = "NULL")
{
    ExecRaw("INSERT INTO MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor, Pessoa_Id) VALUES (" +
                std::to_string(passagem) + ", " + intermediacao + ", " + servico + ", " + pessoa + ")",
            "MyOrb");
}

// The principal is the earlier ticket and the linked one came out of it. All four arguments are
// ints, so swapping two of them compiles and silently turns the link around.
inline void Vinculo(int id, int principal, int vinculada, int tipo)
{
    ExecRaw("INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" +
                std::to_string(id) + ", " + std::to_string(principal) + ", " + std::to_string(vinculada) + ", " +
                std::to_string(tipo) + ")",
            "MyOrb");
}

// A sale of agency 91001 by seller 91001 recorded on the day, confirmed unless said, with its tickets
// as BPe items.
inline void Venda(int id, const std::vector<int>& passagens, const Colunas& mudancas = {})
{
    // The sale has its own date and time, independent of those on its tickets; a sale meant for
    // another day needs DataRegistro overridden.
    Colunas c = {{"Id", std::to_string(id)},         {"Seccionamento_Id", "91001"}, {"Tipo", "'Venda'"},
                 {"Confirmada", "1"},                {"Pessoa_Id_Vendedor", "91001"}, {"DataRegistro", "'2030-03-14'"},
                 {"HoraRegistro", "'10:00:00'"},     {"Sistema", "'Agência'"}};
    for (const auto& [k, v] : mudancas) c[k] = v;
    ExecRaw("INSERT INTO Venda (" + Lista(c, true) + ") VALUES (" + Lista(c, false) + ")");
    // An empty list leaves a sale without items. Nothing stops a ticket from being put in several
    // sales.
    for (int p : passagens)
        ExecRaw("INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (" + std::to_string(id) + ", " +
                std::to_string(p) + ")");
}

// Unlike the values in Colunas, the type is quoted here and comes in bare, while the amount goes
// in as an SQL number.
inline void Pagamento(int venda, const std::string& tipo, const std::string& valor)
{
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (" + std::to_string(venda) + ", '" + tipo + "', " +
            valor + ")");
}

// The packet's rows with the named fields joined by "|" (decimals in one plain form).
inline V Campos(const rtl::Variant& pacote, const V& nomes) { return movimentotest::CamposDoPacote(pacote.AsBytes(), nomes); }

// Takes a copy, so the caller's list keeps the order of the packet.
inline V Ordenadas(V v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Opens the packet as a dataset and returns its column names in packet order, for checks on the
// layout instead of the rows.
inline V NomesDosCampos(const rtl::Variant& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V nomes;
    for (int i = 0; i < cds.FieldCount(); ++i) nomes.push_back(cds.Fields(i).FieldName());
    return nomes;
}

using korvane::test::Mensagem;

// GoogleTest builds a new object for each test and calls SetUp after the members exist, so the
// session is already open when the tables are reset.
class PassagensDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    // Has to stay declared before agencia: members are built in this order and destroyed in
    // reverse, so the session outlives the module that works in it.
    korvane::test::SessaoDeTeste sessao;
    TSMAgencia agencia; // created inside the session, as the server creates it
};

} // namespace passagenstest
