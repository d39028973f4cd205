// TSMEncomendas: the parcel writer and loaders.
#include "common/ZuDialogs.h"
#include "common/uBaseObject.h"
#include "common/uCLEncomenda.h"
#include "host/uSMContainer.h"
#include "modules/encomendas/EncomendasComum.h"
#include "modules/encomendas/uSMEncomendas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <boost/json/value.hpp>

#include <string_view>

using namespace encomendas;

namespace {

// Stores parcels and loads them back with the people, agency and return that belong to them.
// Saving from an object or from JSON ends in one transactional writer, which updates when the id
// is nonzero and inserts when it is zero; both statements share one assignment list, since MySQL
// accepts SET in an INSERT. Loading runs one wide select, a second one only for a returned parcel,
// and then the tariff calculation. A recipient is either a registered person or three plain texts,
// and the writer and the loader both keep to that split.
const char* const kColunas =
    "Seccionamento_Id_AgenciaEmitente = :AgenciaEmitente, Pessoa_Id_AgenteEmitente = :AgenteEmitente,"
    " Pessoa_Id_Remetente = :Remetente, Pessoa_Id_Destinatario = :Destinatario,"
    " Pessoa_Docto_Destinatario = :Docto, Pessoa_Nome_Destinatario = :Nome, Pessoa_Telefone_Destinatario = :Telefone,"
    " DataRegistro = :DataRegistro, HoraRegistro = :HoraRegistro, EncomendaDescontoAutorizado_Id = :Desconto,"
    " Cortesia = :Cortesia, Confirmada = :Confirmada, ValorDeclarado = :ValorDeclarado, ValorTarifa = :ValorTarifa,"
    " FormaPagamento = :FormaPagamento, Obs = :Obs, Objeto = :Objeto, DataCaixa = :DataCaixa";

// In the objects 0 means none, in the table NULL does. This matters for the discount: a MySQL
// unique key admits many NULLs but only one 0, so a second parcel without a discount would clash.
rtl::Variant IdOuNulo(std::int32_t id) { return id != 0 ? rtl::Variant(id) : rtl::Variant(rtl::Null); }
// A zero date becomes NULL and any other loses its time of day, so 45000.75 is stored as day
// 45000.
rtl::Variant DataOuNula(rtl::TDateTime d) { return d.Value != 0 ? rtl::Variant(rtl::DateOf(d)) : rtl::Variant(rtl::Null); }
// Lets one helper serve every kind of person pointer; a null pointer gives 0 like an unset id.
std::int32_t IdDe(const auto& p) { return p ? p->Id : 0; }

// The names must match the placeholders of kColunas one for one. The parcel's Id is not among
// them, and the update adds it. The payment form comes separately so that a default can be stored
// without changing the parcel.
db::TParamValues Valores(const TEncomenda& e, const std::string& formaPagamento)
{
    const std::int32_t destinatario = IdDe(e.Destinatario);
    const bool registrado = destinatario != 0;
    // A registered recipient leaves the three text columns NULL. With recipient id 57 and a typed
    // name, 57 is stored and the name is dropped; with id 0 the reference is NULL and the texts
    // are stored.
    auto textoOuNulo = [&](const std::string& s) { return registrado ? rtl::Variant(rtl::Null) : rtl::Variant(s); };
    // A missing agency, agent or sender goes in as 0, unlike the recipient and the discount, which
    // become NULL.
    return {{"AgenciaEmitente", e.AgenciaEmitente ? e.AgenciaEmitente->_Id : 0},
            {"AgenteEmitente", IdDe(e.AgenteEmitente)},
            {"Remetente", IdDe(e.Remetente)},
            {"Destinatario", IdOuNulo(destinatario)},
            {"Docto", textoOuNulo(e.Destinatario_Docto)},
            {"Nome", textoOuNulo(e.Destinatario_Nome)},
            {"Telefone", textoOuNulo(e.Destinatario_Telefone)},
            {"DataRegistro", rtl::DateOf(e.DataRegistro)},
            {"HoraRegistro", rtl::TimeOf(e.HoraRegistro)},
            {"Desconto", IdOuNulo(e.DescontoAutorizado_Id)},
            {"Cortesia", e.Cortesia ? "1" : "0"},
            {"Confirmada", e.Confirmada ? "1" : "0"},
            {"ValorDeclarado", e.ValorDeclarado},
            {"ValorTarifa", e.ValorTarifa},
            {"FormaPagamento", formaPagamento},
            {"Obs", e.Obs},
            {"Objeto", e.ObjetoStr},
            {"DataCaixa", DataOuNula(e.DataCaixa)}};
}

// 1062 is MySQL's duplicate key error, and its message names the key. The text searched for must
// therefore equal the index name in the database; a clash on another key keeps its own message.
bool AutorizacaoRepetida(const db::EMySQLNativeException& e)
{
    return e.ErrorCode() == 1062 && std::string_view(e.what()).find("UX_Encomenda_DescontoAutorizado") != std::string_view::npos;
}

// Stores the parcel in one transaction and answers its id.
std::int32_t Gravar(const TEncomenda& e, bool dinheiroSeVazio)
{
    // The transaction and the generated id below both depend on this one connection.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    try {
        std::int32_t id = e.Id;
        if (id != 0) {
            auto v = Valores(e, e.FormaPagamento);
            // Supplies the :Id of the WHERE clause, which the shared value list lacks.
            v.emplace_back("Id", id);
            Executar(std::string("UPDATE Encomenda SET ") + kColunas + " WHERE Encomenda.Id = :Id", v);
        } else {
            // The default applies only to new parcels and only when the caller asks for it. An
            // empty form becomes "Dinheiro" through InserirEncomenda and stays empty through
            // InserirAtualizarEncomenda; an update keeps what it is given.
            const std::string forma = dinheiroSeVazio && e.FormaPagamento.empty() ? "Dinheiro" : e.FormaPagamento;
            Executar(std::string("INSERT INTO Encomenda SET ") + kColunas, Valores(e, forma));
            id = KorvaneServidor->GetLastInsertId(c);
            // Raised before the commit and inside the try, so that the handler below can undo the
            // insert.
            if (id == 0) GerarErro("Erro ao cadastrar!");
        }
        c->Commit();
        return id;
    } catch (const db::EMySQLNativeException& ex) {
        // The transaction must be ended before GerarErro, which leaves the function.
        c->Rollback();
        // Has to come before the general message, as the first GerarErro reached decides what the
        // caller sees.
        if (AutorizacaoRepetida(ex)) GerarErro("Desconto autorizado já utilizado.");
        GerarErro(ex.what());
    } catch (const std::exception& ex) {
        c->Rollback();
        GerarErro(ex.what());
    }
}

// CPF of a natural person, else the CNPJ.
std::string Documento(const char* pessoa)
{
    // The argument is pasted into table aliases: "Remetente" gives IF(Remetente.Tipo = 'Fisica',
    // RemetenteFisica.CPF, RemetenteJuridica.CNPJ). A select using it must therefore join the two
    // person tables under exactly those names.
    const std::string p(pessoa);
    return "IF(" + p + ".Tipo = 'Fisica', " + p + "Fisica.CPF, " + p + "Juridica.CNPJ)";
}

// The left joins keep the parcel loadable when its agent, sender or recipient has no row. The
// return date is a subselect with MIN, so several returns do not multiply the parcel's row and
// none gives NULL.
const std::string kEncomenda =
    "SELECT Encomenda.Id, Encomenda.DataRegistro, Encomenda.HoraRegistro,"
    " Encomenda.Seccionamento_Id_AgenciaEmitente AS AgenciaEmitente_Id, Encomenda.Pessoa_Docto_Destinatario,"
    " Encomenda.Pessoa_Nome_Destinatario, Encomenda.Pessoa_Telefone_Destinatario, Encomenda.Pessoa_Id_AgenteEmitente,"
    " Encomenda.Pessoa_Id_Remetente, Encomenda.Pessoa_Id_Destinatario, Encomenda.Confirmada, Encomenda.FormaPagamento,"
    " Encomenda.Objeto, Encomenda.ValorDeclarado, Encomenda.ValorTarifa, Encomenda.DataCaixa, Encomenda.Cortesia,"
    " Encomenda.EncomendaDescontoAutorizado_Id, Encomenda.Obs,"
    " Agencia.Nome AS AgenciaEmitente_Nome, Agencia.Codigo AS AgenciaEmitente_Codigo,"
    " PessoaFuncionario.Codigo AS AgenteEmitente_Codigo, Agente.Nome AS AgenteEmitente_Nome,"
    " Agente.NomeUsual AS AgenteEmitente_NomeUsual," +
    Documento("Remetente") + " AS Remetente_Docto, Remetente.Nome AS Remetente_Nome,"
    " Remetente.Telefone1 AS Remetente_Telefone," +
    Documento("Destinatario") + " AS PessoaDestinatario_CPFCNPJ, Destinatario.Nome AS PessoaDestinatario_Nome,"
    " Destinatario.Telefone1 AS PessoaDestinatario_Telefone,"
    " (SELECT MIN(D.DataRegistro) FROM EncomendaDevolucao D WHERE D.Encomenda_Id = Encomenda.Id) AS Devolucao"
    " FROM Encomenda"
    " LEFT JOIN Seccionamento Agencia ON Agencia.Id = Encomenda.Seccionamento_Id_AgenciaEmitente"
    " LEFT JOIN Pessoa Agente ON Agente.Id = Encomenda.Pessoa_Id_AgenteEmitente"
    " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Agente.Id"
    " LEFT JOIN Pessoa Remetente ON Remetente.Id = Encomenda.Pessoa_Id_Remetente"
    " LEFT JOIN PessoaFisica RemetenteFisica ON RemetenteFisica.Pessoa_Id = Remetente.Id"
    " LEFT JOIN PessoaJuridica RemetenteJuridica ON RemetenteJuridica.Pessoa_Id = Remetente.Id"
    " LEFT JOIN Pessoa Destinatario ON Destinatario.Id = Encomenda.Pessoa_Id_Destinatario"
    " LEFT JOIN PessoaFisica DestinatarioFisica ON DestinatarioFisica.Pessoa_Id = Destinatario.Id"
    " LEFT JOIN PessoaJuridica DestinatarioJuridica ON DestinatarioJuridica.Pessoa_Id = Destinatario.Id"
    " WHERE Encomenda.Id = :Id";

// These joins are inner, including the one on PessoaFuncionario, so a return whose agent has no
// employee row is not found. The lowest id wins when there are several. DataOperacao is the
// return's own date, DataRegistro the parcel's.
const char* const kDevolucao =
    "SELECT EncomendaDevolucao.Id, EncomendaDevolucao.DataCaixa, EncomendaDevolucao.DataRegistro AS DataOperacao,"
    " Encomenda.DataRegistro, EncomendaDevolucao.HoraRegistro, EncomendaDevolucao.Motivo,"
    " Pessoa.Nome AS AgenteEmitente_Nome, PessoaFuncionario.CodigoSAT AS AgenteEmitente_CodigoSAT,"
    " Agencia.Codigo AS AgenciaEmitente_Codigo, Agencia.Nome AS AgenciaEmitente_Nome"
    " FROM EncomendaDevolucao"
    " JOIN Encomenda ON Encomenda.Id = EncomendaDevolucao.Encomenda_Id"
    " JOIN Pessoa ON Pessoa.Id = EncomendaDevolucao.Pessoa_Id_AgenteEmitente"
    " JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id"
    " JOIN Seccionamento Agencia ON Agencia.Id = Encomenda.Seccionamento_Id_AgenciaEmitente"
    " WHERE EncomendaDevolucao.Encomenda_Id = :Id ORDER BY EncomendaDevolucao.Id LIMIT 1";

} // namespace

// The id is written back into the caller's object, so saving the same new parcel again updates it
// instead of inserting a second one.
void TSMEncomendas::InserirAtualizarEncomenda(std::shared_ptr<TEncomenda>& Encomenda)
{
    TEncomenda& e = ParametroInformado(Encomenda, "Encomenda");
    e.Id = Gravar(e, false);
}

// A nonzero id in the JSON makes this an update too, and the same id is then given back.
void TSMEncomendas::InserirEncomenda(const boost::json::value& pEncomendaJSON, rpc::Out<std::int32_t>& pEncomenda_Id)
{
    auto e = TZuBaseObject::JSONParaObjeto<TEncomenda>(pEncomendaJSON);
    pEncomenda_Id = Gravar(ParametroInformado(e, "pEncomendaJSON"), true);
}

// An unknown id gives a blank parcel, not a null pointer, so callers have to look at its Id.
std::shared_ptr<TEncomenda> TSMEncomendas::CarregarEncomenda(std::int32_t Encomenda_Id)
{
    auto e = std::make_shared<TEncomenda>();
    auto q = Abrir(R, kEncomenda, {{"Id", Encomenda_Id}});
    for (q->First(); !q->Eof(); q->Next()) {
        auto F = [&](const char* nome) -> const data::TField& { return q->FieldByName(nome); };
        e->Id = F("Id").AsInteger();
        e->DataRegistro = rtl::DateOf(DataOuZero(F("DataRegistro")));
        e->HoraRegistro = rtl::TimeOf(DataOuZero(F("HoraRegistro")));
        e->AgenciaEmitente->_Id = F("AgenciaEmitente_Id").AsInteger();
        e->AgenciaEmitente->_Codigo = F("AgenciaEmitente_Codigo").AsString();
        e->AgenciaEmitente->_Descricao = F("AgenciaEmitente_Nome").AsString();
        e->AgenteEmitente->Id = F("Pessoa_Id_AgenteEmitente").AsInteger();
        e->AgenteEmitente->Codigo = F("AgenteEmitente_Codigo").AsString();
        e->AgenteEmitente->Nome = F("AgenteEmitente_Nome").AsString();
        e->AgenteEmitente->NomeUsual = F("AgenteEmitente_NomeUsual").AsString();
        e->Remetente->Id = F("Pessoa_Id_Remetente").AsInteger();
        e->Remetente->Nome = F("Remetente_Nome").AsString();
        // The CPF field holds whichever document Documento chose, so for a company it carries the
        // CNPJ.
        e->Remetente->Fisica->CPF = F("Remetente_Docto").AsString();
        e->Remetente->Telefone1 = F("Remetente_Telefone").AsString();
        e->Destinatario->Id = F("Pessoa_Id_Destinatario").AsInteger();
        // Mirrors the split made in Valores and relies on a NULL recipient id reading as 0. The
        // plain texts are filled only when no registered person is set.
        if (e->Destinatario->Id != 0) {
            e->Destinatario->Nome = F("PessoaDestinatario_Nome").AsString();
            e->Destinatario->Telefone1 = F("PessoaDestinatario_Telefone").AsString();
            e->Destinatario->Fisica->CPF = F("PessoaDestinatario_CPFCNPJ").AsString();
        } else {
            e->Destinatario_Docto = F("Pessoa_Docto_Destinatario").AsString();
            e->Destinatario_Nome = F("Pessoa_Nome_Destinatario").AsString();
            e->Destinatario_Telefone = F("Pessoa_Telefone_Destinatario").AsString();
        }
        // A parcel without a discount has 0 here, which IdOuNulo turns back into NULL on the next
        // save.
        e->DescontoAutorizado_Id = F("EncomendaDescontoAutorizado_Id").AsInteger();
        e->Cortesia = F("Cortesia").AsBoolean();
        e->Confirmada = F("Confirmada").AsBoolean();
        e->DataCaixa = DataOuZero(F("DataCaixa"));
        e->Obs = F("Obs").AsString();
        e->ObjetoStr = F("Objeto").AsString();
        e->ValorDeclarado = F("ValorDeclarado").AsFloat();
        e->ValorTarifa = F("ValorTarifa").AsFloat();
        e->FormaPagamento = F("FormaPagamento").AsString();
        e->DataDevolucao = DataOuZero(F("Devolucao"));
    }
    // The earliest return date decides whether the second query runs, so a parcel never returned
    // costs one select.
    if (e->DataDevolucao.Value != 0) {
        auto d = Abrir(R, kDevolucao, {{"Id", e->Id}});
        // The date can be set while this finds nothing, because kDevolucao needs an employee row
        // for the agent. The parcel then keeps its DataDevolucao and a blank Devolucao.
        if (!d->IsEmpty()) {
            TEncomendaDevolucao& v = *e->Devolucao;
            v.Id = d->FieldByName("Id").AsInteger();
            v.Encomenda_Id = e->Id;
            v.DataRegistro = DataOuZero(d->FieldByName("DataRegistro"));
            v.DataCaixa = DataOuZero(d->FieldByName("DataCaixa"));
            v.DataDevolucao = DataOuZero(d->FieldByName("DataOperacao"));
            v.HoraRegistro = rtl::TimeOf(DataOuZero(d->FieldByName("HoraRegistro")));
            v.AgenteEmitente->CodigoSAT = d->FieldByName("AgenteEmitente_CodigoSAT").AsString();
            v.AgenteEmitente->Nome = d->FieldByName("AgenteEmitente_Nome").AsString();
            v.AgenciaEmitente->_Codigo = d->FieldByName("AgenciaEmitente_Codigo").AsString();
            v.AgenciaEmitente->_Descricao = d->FieldByName("AgenciaEmitente_Nome").AsString();
            v.Motivo = d->FieldByName("Motivo").AsString();
        }
    }
    // Runs last, on the filled parcel, and also on the blank one of an unknown id.
    CalcularTarifaEncomenda(*e);
    return e;
}

// Same load as CarregarEncomenda, so an unknown id gives the JSON of a blank parcel.
boost::json::value TSMEncomendas::CarregarEncomendaJSON(std::int32_t Encomenda_Id)
{
    return TZuBaseObject::ObjetoParaJSON(CarregarEncomenda(Encomenda_Id));
}
