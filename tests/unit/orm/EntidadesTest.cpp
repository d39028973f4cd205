// The entity classes: their SELECT texts, the columns each saved entity writes and records history for,
// what a new entity holds and what it frees, and their JSON form.
#include "orm/tbAlp.h"
#include "orm/tbBaixaEstoque.Item.h"
#include "orm/tbBaixaEstoque.h"
#include "orm/tbDevolucao.h"
#include "orm/tbEncomenda.h"
#include "orm/tbRemessaEstoque.h"
#include "orm/tbRemessaEstoqueCob.h"
#include "orm/uZuORM.GenericDao.h"
#include "platform/json/Marshal.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

using namespace orm;
using V = std::vector<std::string>;

namespace {

// Names keep the order of the list given, so the comparisons built on this check column order as
// well as membership. The pointers are only borrowed and are read without a null test.
V Nomes(const std::vector<const TColuna*>& colunas)
{
    V v;
    for (const TColuna* c : colunas)
        v.push_back(c->campo->Name());
    return v;
}

// A separator goes in before a name only when the text so far is not empty, so none trails: {"A",
// "B"} with " = ?, " gives "A = ?, B". The UPDATE check below counts on that and adds the last " =
// ?" itself. An empty first name would lose its separator, so the lists must hold real names.
std::string Juntar(const V& v, const std::string& sep)
{
    std::string s;
    for (const std::string& x : v)
        s += (s.empty() ? "" : sep) + x;
    return s;
}

// The result is a reference into the value passed, so that value must outlive it and must not be
// changed while it is in use. A value without a "fields" key makes at() throw, which fails the
// test.
const boost::json::object& Campos(const boost::json::value& v) { return v.at("fields").as_object(); }

} // namespace

// The whole SELECT is compared, so column order, aliases, joins and even repeated spaces are
// fixed. A change in an entity's column declarations has to be carried into these texts.
TEST(Entidades, SelectDoEstornoEDaDevolucao)
{
    // The condition is added word for word after " WHERE ", with :Id left as a named parameter.
    // The joins end in two spaces and the WHERE part brings its own leading one, hence three
    // spaces in a row.
    EXPECT_EQ(TGenericDao::MontarSelect<TCLDevolucaoCancel>("DevolucaoPassagemCancel.DevolucaoPassagem_Id = :Id"),
              "SELECT DevolucaoPassagemCancel.Id AS Id, DevolucaoPassagemCancel.DevolucaoPassagem_Id AS Devoluc"
              "aoPassagem_Id, DevolucaoPassagemCancel.DataRegistro AS DataRegistro, DevolucaoPassagemCancel.Hor"
              "aRegistro AS HoraRegistro, DevolucaoPassagemCancel.Usuario_Id AS Usuario_Id, Usuarios.Login AS U"
              "suario_Login, DevolucaoPassagemCancel.Obs AS Obs FROM DevolucaoPassagemCancel  LEFT JOIN Usuario"
              "s ON Usuarios.IdUser = DevolucaoPassagemCancel.Usuario_Id  "
              " WHERE DevolucaoPassagemCancel.DevolucaoPassagem_Id = :Id");
    // With no condition the text stops after the joins, with two trailing spaces and no WHERE. The
    // literals are cut at a fixed width, often in mid-word, and the compiler joins them. Flags are
    // read as 1 or 0 through IF, and TemEstorno and TemSaldo are not stored columns: each comes
    // from an EXISTS subquery on its own table.
    EXPECT_EQ(TGenericDao::MontarSelect<TCLDevolucao>(),
              "SELECT DevolucaoPassagem.Id AS Id, DevolucaoPassagem.Numero AS Numero, DevolucaoPassagem.DataOpe"
              "racao AS DataOperacao, DevolucaoPassagem.DataRegistro AS DataRegistro, DevolucaoPassagem.HoraReg"
              "istro AS HoraRegistro, TIMESTAMP(DevolucaoPassagem.DataRegistro,DevolucaoPassagem.HoraRegistro) "
              "AS DataHoraRegistro, DevolucaoPassagem.Situacao AS Situacao, IF(DevolucaoPassagem.Confirmada,1,0"
              ") AS Confirmada, DevolucaoPassagem.ValorRestituirViaFatura AS ValorRestituirViaFatura, Devolucao"
              "Passagem.ValorRestituirViaAgencia AS ValorRestituirViaAgencia, DevolucaoPassagem.ValorMulta AS V"
              "alorMulta, DevolucaoPassagem.Seccionamento_Id_AgenciaEmitente AS Seccionamento_Id_AgenciaEmitent"
              "e, AgenciaEmitente.Codigo AS AgenciaEmitente_Codigo, AgenciaEmitente.Nome AS AgenciaEmitente_Nom"
              "e, DevolucaoPassagem.Pessoa_Id_AgenteEmitente AS Pessoa_Id_AgenteEmitente, PessoaFuncionario.Cod"
              "igo AS AgenteEmitente_Codigo, PessoaAgente.Nome AS AgenteEmitente_Nome, DevolucaoPassagem.Pessoa"
              "_Id_Cliente AS Pessoa_Id_Cliente, PessoaCliente.Nome AS Pessoa_Nome_Cliente, IFNULL(IFNULL(Pesso"
              "aCliente.Telefone1, PessoaCliente.Telefone2),PessoaCliente.Telefone3) AS Pessoa_Telefone_Cliente"
              ", IF(PessoaCliente.Tipo = \"Fisica\", PessoaFisicaCliente.CPF, PessoaJuridicaCliente.CNPJ) AS Pess"
              "oa_CPFCNPJ_Cliente, IF(DevolucaoPassagem.DevolverTaxaEmb,1,0) AS DevolverTaxaEmb, IF(DevolucaoPa"
              "ssagem.CobrarMulta,1,0) AS CobrarMulta, IF(DevolucaoPassagem.CobrarComissao,1,0) AS CobrarComiss"
              "ao, DevolucaoPassagem.DevolucaoPassagemTipo_Id AS DevolucaoPassagemTipo_Id, DevolucaoPassagemTip"
              "o.Descricao AS DevolucaoPassagemTipo_Descricao, DevolucaoPassagem.Obs AS Obs, DevolucaoPassagem."
              "DataCaixa AS DataCaixa, DevolucaoPassagem.Usuario_Id AS Usuario_Id, Usuarios.Login AS Usuario_Lo"
              "gin, IF((SELECT EXISTS  (SELECT * FROM DevolucaoPassagemCancel   WHERE DevolucaoPassagemCancel.D"
              "evolucaoPassagem_Id = DevolucaoPassagem.Id)),1,0) AS TemEstorno, IF((SELECT EXISTS  (SELECT * FR"
              "OM DevolucaoPassagemSaldo    WHERE DevolucaoPassagemSaldo.DevolucaoPassagem_Id = DevolucaoPassag"
              "em.Id)),1,0) AS TemSaldo, DevolucaoPassagem.Protocolo AS Protocolo FROM DevolucaoPassagem  LEFT "
              "JOIN Seccionamento AS AgenciaEmitente ON AgenciaEmitente.Id = DevolucaoPassagem.Seccionamento_Id"
              "_AgenciaEmitente LEFT JOIN Pessoa AS PessoaAgente ON PessoaAgente.Id = DevolucaoPassagem.Pessoa_"
              "Id_AgenteEmitente LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = PessoaAgente.Id  "
              "LEFT JOIN Pessoa AS PessoaCliente ON PessoaCliente.Id = DevolucaoPassagem.Pessoa_Id_Cliente LEFT"
              " JOIN PessoaFisica AS PessoaFisicaCliente ON PessoaFisicaCliente.Pessoa_Id = PessoaCliente.Id LE"
              "FT JOIN PessoaJuridica AS PessoaJuridicaCliente ON PessoaJuridicaCliente.Pessoa_Id = PessoaClien"
              "te.Id  LEFT JOIN DevolucaoPassagemTipo ON DevolucaoPassagemTipo.Id = DevolucaoPassagem.Devolucao"
              "PassagemTipo_Id  LEFT JOIN Usuarios ON Usuarios.IdUser = DevolucaoPassagem.Usuario_Id  ");
}

// Every saved entity: the columns its INSERT and UPDATE write, in order, and those with history rows.
TEST(Entidades, ColunasGravadasEComHistorico)
{
    // The description is held by reference, so it has to live as long as the table of cases. Both
    // lists are in declared order, and each history list is a subset of the written one in that
    // same order.
    struct Caso {
        const TDescricaoEntidade& d;
        V gravadas;
        V historico;
    };
    // One list serves as both the written and the history columns, since this entity records
    // history for every column it writes.
    const V remessa{"Lote", "DataRemessa", "HoraRemessa", "Confirmada", "DataRecebimento", "HoraRecebimento",
                    "Seccionamento_Id_Origem", "Seccionamento_Id_Destino"};
    // Not the list above with one name added: here the two Seccionamento columns and the cobrador
    // come first, so the two lists cannot be merged without breaking the order check.
    const V remessaCob{"Seccionamento_Id_Origem", "Seccionamento_Id_Destino", "Pessoa_Id_Cobrador", "DataRemessa",
                       "HoraRemessa", "Confirmada", "DataRecebimento", "HoraRecebimento"};
    const V item{"Produto_Id", "NumeroInicial", "NumeroFinal"};
    // Puts the column that points to the parent before the three shared item columns:
    // "BaixaEstoque_Id" gives BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal. The three
    // item entities differ only in that first name.
    auto comCabecalho = [&](const std::string& c) {
        V v{c};
        v.insert(v.end(), item.begin(), item.end());
        return v;
    };
    // Id is in none of the written lists; the UPDATE uses it only to find the row. History may
    // cover all the columns, some or none: TCLBaixaEstoque leaves out HoraBaixa and Motivo,
    // TCLEncomenda keeps 3 of its 18, and TCLAlp has an empty list.
    const std::vector<Caso> casos{
        {TCLDevolucao::DescricaoDaClasse(),
         {"Numero", "DataOperacao", "DataRegistro", "HoraRegistro", "Situacao", "Confirmada", "ValorRestituirViaFatura",
          "ValorRestituirViaAgencia", "ValorMulta", "Seccionamento_Id_AgenciaEmitente", "Pessoa_Id_AgenteEmitente",
          "Pessoa_Id_Cliente", "DevolverTaxaEmb", "CobrarMulta", "CobrarComissao", "DevolucaoPassagemTipo_Id", "Obs",
          "DataCaixa", "Usuario_Id", "Protocolo"},
         {"Numero", "Pessoa_Id_AgenteEmitente", "Pessoa_Id_Cliente", "DevolverTaxaEmb", "CobrarMulta", "CobrarComissao",
          "DevolucaoPassagemTipo_Id", "Obs", "DataCaixa", "Usuario_Id", "Protocolo"}},
        {TCLRemessaEstoque::DescricaoDaClasse(), remessa, remessa},
        {TCLRemessaEstoqueItem::DescricaoDaClasse(), comCabecalho("RemessaEstoque_Id"), comCabecalho("RemessaEstoque_Id")},
        {TCLRemessaEstoqueCob::DescricaoDaClasse(), remessaCob, remessaCob},
        {TCLRemessaEstoqueCobItem::DescricaoDaClasse(), comCabecalho("RemessaEstoqueCob_Id"),
         comCabecalho("RemessaEstoqueCob_Id")},
        {TCLRemessaEstoqueCobViagem::DescricaoDaClasse(), {"RemessaEstoqueCob_Id", "Viagem_Id"},
         {"RemessaEstoqueCob_Id", "Viagem_Id"}},
        {TCLBaixaEstoque::DescricaoDaClasse(), {"Seccionamento_Id", "DataBaixa", "HoraBaixa", "Confirmada", "Obs", "Motivo"},
         {"Seccionamento_Id", "DataBaixa", "Confirmada", "Obs"}},
        {TCLBaixaEstoqueItem::DescricaoDaClasse(), comCabecalho("BaixaEstoque_Id"), comCabecalho("BaixaEstoque_Id")},
        {TCLAlp::DescricaoDaClasse(),
         {"Tipo", "Informatizada", "Numero", "Idoso", "DataOperacao", "DataRegistro", "HoraRegistro", "Confirmada",
          "Seccionamento_Id_AgenciaEmitente", "Seccionamento_Id_AgenciaDestino", "Pessoa_Id_AgenteEmitente",
          "Pessoa_Id_Cliente", "Pessoa_Id_Destino", "Pessoa_Docto_Destino", "Pessoa_Nome_Destino",
          "Pessoa_Telefone_Destino", "DataValidade", "DataCaixa", "ValorDespesa", "ValorDinheiro", "Obs"},
         {}},
        {TCLEncomenda::DescricaoDaClasse(),
         {"Seccionamento_Id_AgenciaEmitente", "Pessoa_Id_AgenteEmitente", "Pessoa_Id_Remetente", "Pessoa_Id_Destinatario",
          "Pessoa_Docto_Destinatario", "Pessoa_Nome_Destinatario", "Pessoa_Telefone_Destinatario", "DataRegistro",
          "EncomendaDescontoAutorizado_Id", "HoraRegistro", "Cortesia", "ValorDeclarado", "ValorTarifa", "Confirmada",
          "DataCaixa", "Obs", "Objeto", "CaixaTipo"},
         {"Pessoa_Id_AgenteEmitente", "Pessoa_Id_Remetente", "Pessoa_Docto_Destinatario"}},
    };
    for (const Caso& c : casos) {
        // Each case runs through the same four checks, so without this trace a failure would not
        // tell which entity it came from.
        SCOPED_TRACE(c.d.Classe());
        EXPECT_EQ(Nomes(c.d.Gravadas()), c.gravadas);
        EXPECT_EQ(Nomes(c.d.ComHistorico()), c.historico);
        // One "?" is made for each written column. For TCLRemessaEstoqueCobViagem the text ends in
        // "( RemessaEstoqueCob_Id, Viagem_Id ) VALUES ( ?, ? )". The placeholders carry no names,
        // so values have to be bound in exactly this column order.
        EXPECT_EQ(c.d.Insert(), "INSERT INTO " + c.d.Tabela() + " ( " + Juntar(c.gravadas, ", ") + " ) VALUES ( " +
                                    Juntar(V(c.gravadas.size(), "?"), ", ") + " )");
        // The Id takes the last placeholder, after the written columns, so an entity with two
        // columns needs three values: "SET RemessaEstoqueCob_Id = ?, Viagem_Id = ? WHERE Id = ?".
        EXPECT_EQ(c.d.Update(), "UPDATE " + c.d.Tabela() + " SET " + Juntar(c.gravadas, " = ?, ") + " = ? WHERE Id = ?");
    }
}

// The ticket view is read only: its statements would write no column. The parcel's return and the
// balance payment read their columns under other names than they are stored.
TEST(Entidades, VistaDaPassagemNaoGravaNada)
{
    // An empty list is what makes the entity read only: INSERT and UPDATE are built from the
    // written columns.
    EXPECT_TRUE(TCLDevolucaoPassagem::DescricaoDaClasse().Gravadas().empty());
    EXPECT_EQ(TCLDevolucaoPassagem::DescricaoDaClasse().Tabela(), "MyOrb.MSGPA50");
    // The comma and space at the end of the searched text make the alias stop there, so a longer
    // name that merely begins with AgenciaDevolveu_Id would not match.
    EXPECT_NE(TGenericDao::MontarSelect<TCLDevolucaoSaldo>().find(
                  "DevolucaoPassagemSaldo.Seccionamento_Id_Devolveu AS AgenciaDevolveu_Id, "),
              std::string::npos);
    // This entity's SELECT has two spaces after the keyword and after the comma, unlike the
    // TCLDevolucao text above. Only the start of the column list is checked, not the whole
    // statement.
    EXPECT_NE(TGenericDao::MontarSelect<TCLRemessaEstoque>().find("SELECT  RemessaEstoque.Id AS Id,  RemessaEstoque.Lote AS Lote"),
              std::string::npos);
}

// Ownership is watched through weak pointers, which do not keep an object alive. They are declared
// outside the block, so they can be asked after the owner has gone out of scope.
TEST(Entidades, NovasEntidadesTemListasEObjetosQueLibertam)
{
    std::weak_ptr<TCLDevolucaoPassagemItem> item;
    std::weak_ptr<TCLDevolucaoPassagem> passagem;
    std::weak_ptr<TCLDevolucaoCancel> estorno;
    {
        auto d = std::make_shared<TCLDevolucao>();
        EXPECT_EQ(d->DevolucaoPassagemItem()->Count(), 0);
        // ASSERT rather than EXPECT, because the next lines go through these pointers and a null
        // would crash the whole test program instead of failing one test.
        ASSERT_NE(d->DevolucaoPassagemCancel().get(), nullptr);
        ASSERT_NE(d->DevolucaoPassagemSaldo().get(), nullptr);
        // The sub-objects exist from the start but hold blank values, so having one does not mean
        // that a cancellation or a payment was recorded.
        EXPECT_EQ(d->DevolucaoPassagemCancel()->Id(), 0);
        EXPECT_EQ(d->DevolucaoPassagemCancel()->Obs(), "");
        EXPECT_EQ(d->DevolucaoPassagemSaldo()->Valor(), rtl::Currency(0));
        EXPECT_EQ(d->DevolucaoPassagemSaldo()->TemProtocolo(), "");
        auto i = std::make_shared<TCLDevolucaoPassagemItem>();
        ASSERT_NE(i->Passagem().get(), nullptr);
        item = i;
        // Shared() yields an owning pointer, but only a weak one is stored. The temporary owner
        // ends with the statement and does not affect the expiry checks.
        passagem = i->Passagem().Shared();
        estorno = d->DevolucaoPassagemCancel().Shared();
        // The move gives up the local reference, so from here the item's life depends on the list,
        // and the list's on the entity.
        d->DevolucaoPassagemItem()->Add(std::move(i));
    }
    // The three show the chain of release: the entity frees its list, the list frees its item, the
    // item frees its ticket, and the entity frees its cancellation. A copy kept elsewhere or a
    // cycle of owning pointers would leave one of them alive.
    EXPECT_TRUE(item.expired());
    EXPECT_TRUE(passagem.expired());
    EXPECT_TRUE(estorno.expired());

    TCLRemessaEstoque r;
    TCLRemessaEstoqueCob rc;
    TCLBaixaEstoque b;
    // Calling Count() on each list also shows that the constructor made it, since nothing above
    // assigns one.
    EXPECT_EQ(r.Itens()->Count(), 0);
    EXPECT_EQ(rc.Itens()->Count(), 0);
    EXPECT_EQ(rc.Viagens()->Count(), 0);
    EXPECT_EQ(b.Itens()->Count(), 0);

    std::weak_ptr<TCLExpedicao> trecho;
    // Made outside the block, so the test keeps its own reference while the parcel comes and goes.
    auto devolucao = std::make_shared<TCLEncomendaDevolucao>();
    {
        auto e = std::make_shared<TCLEncomenda>();
        EXPECT_EQ(e->Expedicao()->Count(), 0);
        // Unlike the sub-objects of TCLDevolucao, the parcel's return starts as null, so callers
        // must test it before use.
        EXPECT_EQ(e->EncomendaDevolucao(), nullptr);
        auto x = std::make_shared<TCLExpedicao>();
        trecho = x;
        e->Expedicao()->Add(std::move(x));
        e->SetEncomendaDevolucao(devolucao);
    }
    EXPECT_TRUE(trecho.expired());
    // A count of 1 is the test's own reference: the parcel kept no hold on the object after its
    // end, and did not destroy it either.
    EXPECT_EQ(devolucao.use_count(), 1); // the return set into the parcel is still there
}

// Fills a return with two tickets, a cancellation and a balance, turns it into JSON, checks the
// names in it, and reads it back. The last step changes the JSON to show what the reader refuses.
TEST(Entidades, DevolucaoCompletaIdaEVoltaEmJSON)
{
    auto d = std::make_shared<TCLDevolucao>();
    d->SetId(42001);
    d->SetNumero("42001");
    d->SetSeccionamento_Id_AgenciaEmitente(2);
    d->SetValorRestituirViaAgencia(rtl::Currency::FromRaw(3643500)); // 364,35
    d->SetUsuarioHistorico(80);
    // Two items with different numbers, so that a swapped or repeated item shows up after the
    // round trip.
    for (int n : {1017, 1018}) {
        auto i = std::make_shared<TCLDevolucaoPassagemItem>();
        i->SetMSGPA50_Id(n);
        // The parent's key is text in the item although the parent's own Id is a number, and the
        // JSON check below expects the quoted "42001".
        i->SetDevolucaoPassagem_Id("42001");
        i->Passagem()->SetPassagem_Bilhete(std::to_string(n));
        // Raw currency counts ten-thousandths, so 1899000 is 189.90. Using raw units avoids a
        // rounding step from a floating-point number.
        i->Passagem()->SetTarifa(rtl::Currency::FromRaw(1899000));
        d->DevolucaoPassagemItem()->Add(i);
    }
    d->DevolucaoPassagemCancel()->SetObs("voltou a viajar");
    d->DevolucaoPassagemSaldo()->SetValor(rtl::Currency(50));

    boost::json::value v = TZuBaseObject::ObjetoParaJSON(d);
    EXPECT_EQ(v.at("type"), "tbDevolucao.TCLDevolucao");
    const auto& f = Campos(v);
    // JSON keys are the names of the private fields, not of the accessors: the value set through
    // SetSeccionamento_Id_AgenciaEmitente appears as FAgenciaEmitente_Id. Renaming such a field
    // changes the JSON format.
    EXPECT_EQ(f.at("FAgenciaEmitente_Id"), 2);
    // The agent was not set, yet the key is written with 0 instead of being left out.
    EXPECT_EQ(f.at("FAgenteEmitente_Id"), 0);
    EXPECT_FALSE(f.contains("FSeccionamento_Id_AgenciaEmitente"));
    EXPECT_EQ(f.at("FUsuarioHistorico"), 80);
    EXPECT_EQ(f.at("FDevolucaoPassagemCancel").at("type"), "tbDevolucao.Cancel.TCLDevolucaoCancel");
    EXPECT_EQ(f.at("FDevolucaoPassagemSaldo").at("type"), "tbDevolucao.Saldo.TCLDevolucaoSaldo");
    const auto& lista = f.at("FDevolucaoPassagemItem");
    EXPECT_EQ(lista.at("type"),
              "System.Generics.Collections.TObjectList<tbDevolucao.Item.TCLDevolucaoPassagemItem>");
    const auto& itens = Campos(lista).at("FItems").as_array();
    // Only a minimum length is asked of the raw FItems array. The exact number of items is checked
    // further down, through Count() on the object read back.
    ASSERT_GE(itens.size(), 2u);
    EXPECT_EQ(itens[0].at("type"), "tbDevolucao.Item.TCLDevolucaoPassagemItem");
    EXPECT_EQ(Campos(itens[0]).at("FDevolucaoPassagem_Id"), "42001");
    EXPECT_EQ(Campos(itens[0]).at("FPassagem").at("type"), "tbDevolucao.Passagem.TCLDevolucaoPassagem");

    auto de = TZuBaseObject::JSONParaObjeto<TCLDevolucao>(v);
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(de->Seccionamento_Id_AgenciaEmitente(), 2);
    EXPECT_EQ(de->ValorRestituirViaAgencia(), rtl::Currency::FromRaw(3643500));
    // The count must be right before element 1 is read below, so a mismatch ends the test here.
    ASSERT_EQ(de->DevolucaoPassagemItem()->Count(), 2);
    EXPECT_EQ((*de->DevolucaoPassagemItem())[1]->MSGPA50_Id(), 1018);
    EXPECT_EQ((*de->DevolucaoPassagemItem())[1]->Passagem()->Passagem_Bilhete(), "1018");
    EXPECT_EQ(de->DevolucaoPassagemCancel()->Obs(), "voltou a viajar");
    EXPECT_EQ(de->DevolucaoPassagemSaldo()->Valor(), rtl::Currency(50));
    // Writing the copy again must give an equal value, which covers the fields that have no check
    // of their own above. Boost.JSON compares objects without regard to key order, so this line
    // does not test the order.
    EXPECT_EQ(TZuBaseObject::ObjetoParaJSON(de), v);

    // An owned list or object never arrives as null: the marshaller refuses it.
    boost::json::value semLista = v;
    // Only the list is replaced in this copy, and the unchanged value was read without trouble
    // above, so the exception can come from nothing but the null.
    semLista.at("fields").as_object()["FDevolucaoPassagemItem"] = nullptr;
    EXPECT_THROW(TZuBaseObject::JSONParaObjeto<TCLDevolucao>(semLista), json::EConversionError);
}

TEST(Entidades, EncomendaComTrechosIdaEVoltaEmJSON)
{
    auto e = std::make_shared<TCLEncomenda>();
    e->SetId(42001);
    e->SetSeccionamento_Id_AgenciaEmitente(2);
    e->SetPessoa_Id_AgenteEmitente(801);
    e->SetEncomendaDescontoAutorizado_Id(7);
    e->SetRemetente_Nome("Marta Cliente");
    e->SetValorTarifa(45.6);
    // The legs differ in every value set: 230 km and "NÃO" for the first, 460 km and "SIM" for the
    // second. The checks after reading back can therefore tell which leg landed where.
    for (int n : {1, 2}) {
        auto x = std::make_shared<TCLExpedicao>();
        x->SetId(n);
        x->SetSeccInicial_Codigo("000" + std::to_string(n));
        x->SetKmTrecho(230 * n);
        x->SetTransferido(n == 2 ? "SIM" : "NÃO");
        e->Expedicao()->Add(x);
    }
    boost::json::value v = TZuBaseObject::ObjetoParaJSON(e);
    EXPECT_EQ(v.at("type"), "tbEncomenda.TCLEncomenda");
    const auto& f = Campos(v);
    // The private fields in their declared order (the base class's fields may stand around them).
    const V ordem{"FId", "FAgenciaEmitente_Id", "FAgenciaEmitente_Codigo", "FAgenciaEmitente_Nome", "FDataRegistro",
                  "FHoraRegistro", "FPessoa_Docto_Destinatario", "FPessoa_Nome_Destinatario",
                  "FPessoa_Telefone_Destinatario", "FAgenteEmitente_Id", "FAgenteEmitente_Codigo", "FAgenteEmitente_Nome",
                  "FValorDeclarado", "FValorTarifa", "FCortesia", "FPessoa_Id_Remetente", "FPessoa_Id_Destinatario",
                  "FDescontoAutorizado_Id", "FFormaPagamento", "FConfirmada", "FDataCaixa", "FObs", "FObjeto",
                  "FRemetenteDocto", "FRemetenteNome", "FRemetenteTelefone", "FExpedicao", "FEncomendaDevolucao",
                  "FCaixaTipo"};
    // Walks the JSON in its own order and keeps just the expected names. A missing or moved field
    // fails the comparison, while an extra one passes unseen.
    V vistos;
    for (const auto& kv : f)
        if (std::find(ordem.begin(), ordem.end(), std::string(kv.key())) != ordem.end())
            vistos.emplace_back(kv.key());
    EXPECT_EQ(vistos, ordem);
    EXPECT_EQ(f.at("FAgenteEmitente_Id"), 801);
    EXPECT_EQ(f.at("FDescontoAutorizado_Id"), 7);
    EXPECT_EQ(f.at("FRemetenteNome"), "Marta Cliente");
    // A parcel without a return still writes the key, with null as its value.
    EXPECT_TRUE(f.at("FEncomendaDevolucao").is_null());
    const auto& legs = f.at("FExpedicao");
    EXPECT_EQ(legs.at("type"), "System.Generics.Collections.TObjectList<tbEncomenda.Expedicao.TCLExpedicao>");
    // The path runs from the list's fields to FItems, to the first leg, to that leg's fields. It
    // is a reference into v, which stays unchanged until the end of the test.
    const auto& t0 = Campos(Campos(legs).at("FItems").as_array()[0]);
    V camposTrecho;
    for (const auto& kv : t0)
        camposTrecho.emplace_back(kv.key());
    // The initial stop has its code before its name, the final stop its name before its code.
    // Putting the two pairs in the same order would break the check.
    const V ordemTrecho{"FId", "FEncomenda_Id", "FViagem_Id", "FSeccionamento_Id_Inicial", "FSeccionamento_Id_Final",
                        "FLinha_Codigo", "FSeccionamentoInicial_Codigo", "FSeccionamentoInicial_Nome",
                        "FSeccionamentoFinal_Nome", "FSeccionamentoFinal_Codigo", "FKmTrecho", "FTransferido",
                        "FViagem_DataSaida", "FViagem_HoraSaida"};
    V vistosTrecho;
    for (const std::string& n : camposTrecho)
        if (std::find(ordemTrecho.begin(), ordemTrecho.end(), n) != ordemTrecho.end())
            vistosTrecho.push_back(n);
    EXPECT_EQ(vistosTrecho, ordemTrecho);
    EXPECT_EQ(t0.at("FSeccionamentoInicial_Codigo"), "0001");

    auto de = TZuBaseObject::JSONParaObjeto<TCLEncomenda>(v);
    ASSERT_EQ(de->Expedicao()->Count(), 2);
    EXPECT_EQ((*de->Expedicao())[1]->KmTrecho(), 460);
    EXPECT_EQ((*de->Expedicao())[1]->Transferido(), "SIM");
    EXPECT_EQ(de->Pessoa_Id_AgenteEmitente(), 801);
    // Null is accepted here and stays null, in contrast to the owned list in the previous test,
    // which may not be null.
    EXPECT_EQ(de->EncomendaDevolucao(), nullptr);
    EXPECT_EQ(TZuBaseObject::ObjetoParaJSON(de), v);
}

// This class has plain public members and goes through json::Marshal and json::Unmarshal directly,
// so its keys are the member names without a leading F.
TEST(Entidades, EstornoDaBaixaSemPrefixoNoJSON)
{
    auto e = std::make_shared<TCLEstornoBaixaEstoque>();
    e->Id = 3;
    e->BaixaEstoque_Id = 42001;
    e->Usuario_Id = 80;
    // The half day stands for noon. It is exact in binary, so the equality check after the round
    // trip needs no tolerance.
    e->DataHoraEstorno = rtl::TDateTime(46000.5);
    e->Obs = "Bloco encontrado";
    boost::json::value v = json::Marshal(e);
    EXPECT_EQ(v.at("type"), "tbBaixaEstoque.TCLEstornoBaixaEstoque");
    V nomes;
    for (const auto& kv : Campos(v))
        nomes.emplace_back(kv.key());
    // No name is filtered out here, so an added, removed or moved member fails. The extra
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(nomes, (V{"Id", "BaixaEstoque_Id", "Usuario_Id", "DataHoraEstorno", "Obs"}));
    auto de = json::Unmarshal<TCLEstornoBaixaEstoque>(v);
    EXPECT_EQ(de->BaixaEstoque_Id, 42001);
    EXPECT_EQ(de->DataHoraEstorno, rtl::TDateTime(46000.5));
    EXPECT_EQ(de->Obs, "Bloco encontrado");
}
