// A refund loaded and saved through the generic data-access object beside the same statements and
// row copies written by hand, in one run. Load: the header, its two items, each item's ticket view,
// the newest reversal and the newest balance payment (six SELECTs). Save: an update of the header
// (eleven history rows) and an insert (the same), each inside a transaction that is rolled back so
// that every round starts from the same rows. Needs the test database (KORVANE_TEST_DB_*).
//
// The hand-written insert reads the new key with SELECT LAST_INSERT_ID(), as the code base's
// GetLastInsertId does; the data-access object takes it from the insert's own answer.
#include "bench/RatioReporter.h"
#include "orm/tbDevolucao.h"
#include "orm/uZuORM.GenericDao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace orm;
using korvane::test::ExecRaw;

// Key of the refund that the benchmarks load. CriarLinhas sets it before they run; until then it
// is 0, which SalvarAMao would take for a new refund.
std::int32_t gDevolucao = 0;

// Seeds one complete refund and leaves its key in gDevolucao. The rows are inserted parents first,
// and each new key is kept in a MySQL user variable for the rows that refer to it, so the
// statements must share one database session.
void CriarLinhas()
{
    // Clearing the three codes first lets the later lookup of 'BORM3' find a single row. The two
    // tickets go in with one INSERT, for which LAST_INSERT_ID() gives the key of the first row;
    // the items therefore refer to @ticket and @ticket + 1. The table BenchOrmChave is emptied
    // before it gets the new key, so it holds one row.
    ExecRaw("DELETE FROM Seccionamento WHERE Codigo IN ('BORM1', 'BORM2', 'BORM3');"
            "INSERT INTO Seccionamento (Codigo, Nome) VALUES ('BORM1', 'Origem'), ('BORM2', 'Destino'), "
            "('BORM3', 'Agência');"
            "INSERT INTO Pessoa (Nome, Tipo, Telefone2) VALUES ('Cliente Bench', 'Fisica', '1133334444');"
            "SET @cliente = LAST_INSERT_ID();"
            "INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (@cliente, '12345678909');"
            "INSERT INTO Pessoa (Nome, Tipo) VALUES ('Agente Bench', 'Fisica');"
            "SET @agente = LAST_INSERT_ID();"
            "INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo) VALUES (@agente, 'AG1');"
            "INSERT INTO Usuarios (Login) VALUES ('bench');"
            "SET @usuario = LAST_INSERT_ID();"
            "INSERT INTO DevolucaoPassagemTipo (Descricao) VALUES ('Normal');"
            "SET @tipo = LAST_INSERT_ID();"
            "SET @agencia = (SELECT Id FROM Seccionamento WHERE Codigo = 'BORM3');"
            "INSERT INTO DevolucaoPassagem (Numero, Situacao, Pessoa_Id_Cliente, ValorRestituirViaFatura, "
            "ValorRestituirViaAgencia, ValorMulta, CobrarMulta, DevolverTaxaEmb, Confirmada, DevolucaoPassagemTipo_Id, "
            "DataRegistro, HoraRegistro, DataOperacao, Seccionamento_Id_AgenciaEmitente, Usuario_Id, "
            "Pessoa_Id_AgenteEmitente, CobrarComissao, Obs, DataCaixa, Protocolo) VALUES (1001, 'Aberta', @cliente, "
            "0, 95.5, 4.5, 1, 1, 1, @tipo, '2026-03-07', '10:11:12', '2026-03-07', @agencia, @usuario, @agente, 0, "
            "'bench', '2026-03-07', NULL);"
            "SET @devolucao = LAST_INSERT_ID();"
            "INSERT INTO MyOrb.MSGPA50 (Codigo, Modelo, Serie, Bilhete, CodEmb, Desemb, CodAgExt, TipoBilh, Tarifa, "
            "Seguro, TaxaEmb, Pedagio, Balsa) VALUES ('00001', 'BPE', '1', '0000000001', 'BORM1', 'BORM2', 'BORM3', "
            "'N', 50, 1, 2, 0.5, 0), ('00001', 'BPE', '1', '0000000002', 'BORM1', 'BORM2', 'BORM3', 'N', 50, 1, 2, "
            "0.5, 0);"
            "SET @ticket = LAST_INSERT_ID();"
            "INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, DiferencaTrecho, "
            "ValorDinheiro, ValorCredito, Credito, eForaDoPrazo) VALUES (@devolucao, @ticket, 5, 0, 47.75, 0, 0, 0), "
            "(@devolucao, @ticket + 1, 5, 0, 47.75, 0, 0, 1);"
            "INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id, DataRegistro, HoraRegistro, Usuario_Id, Obs) "
            "VALUES (@devolucao, '2026-03-08', '08:00:00', @usuario, 'estorno');"
            "INSERT INTO DevolucaoPassagemSaldo (DevolucaoPassagem_Id, DataRegistro, HoraRegistro, "
            "Seccionamento_Id_Devolveu, Usuario_Id_Devolveu, DataCaixa, DataDevolucao, Valor) VALUES (@devolucao, "
            "'2026-03-09', '09:00:00', @agencia, @usuario, '2026-03-09', '2026-03-09', 10);"
            "CREATE TABLE IF NOT EXISTS BenchOrmChave (Id INT);"
            "DELETE FROM BenchOrmChave; INSERT INTO BenchOrmChave VALUES (@devolucao)");
    // User variables end at the session that set them, so this separate connection cannot read
    // @devolucao. The key crosses over through the BenchOrmChave table instead.
    db::Connection c(korvane::test::TestConnectionSettings());
    c.Open();
    db::Query q;
    q.SetConnection(&c);
    q.Open("SELECT Id FROM BenchOrmChave");
    gDevolucao = q.Fields(0).AsInteger();
}

// ---- load -------------------------------------------------------------------------------------

void CarregarOrm(db::Query& q, TCLDevolucao& d, std::int32_t id)
{
    // The text is asked of MontarSelect on every load, and that cost belongs to what is measured
    // on this side; the by-hand side takes its texts ready from Textos.
    q.SetSQL(TGenericDao::MontarSelect<TCLDevolucao>("DevolucaoPassagem.Id = :Id"));
    q.ParamByName("Id").SetAsInteger(id);
    q.Open();
    TGenericDao::SetarDados(d, q);

    // q is used again for the next SELECT, so the header has to be copied into d before this
    // point.
    q.SetSQL(TGenericDao::MontarSelect<TCLDevolucaoPassagemItem>("DevolucaoPassagemItem.DevolucaoPassagem_Id = :Id"));
    q.ParamByName("Id").SetAsInteger(id);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        // The list keeps shared pointers, so each row needs its own object; one object used again
        // would leave two entries showing the last row.
        auto item = std::make_shared<TCLDevolucaoPassagemItem>();
        TGenericDao::SetarDados(*item, q);
        d.DevolucaoPassagemItem()->Add(item);
    }
    // The tickets come after the items because their keys are in the items just read. With two
    // items this loop sends two SELECTs, which with the header, the items, the reversal and the
    // balance makes six.
    db::Query t;
    t.SetConnection(q.GetConnection());
    for (const auto& item : *d.DevolucaoPassagemItem()) {
        t.SetSQL(TGenericDao::MontarSelect<TCLDevolucaoPassagem>("MyOrb.MSGPA50.Id = :Id"));
        t.ParamByName("Id").SetAsInteger(item->MSGPA50_Id());
        t.Open();
        TGenericDao::SetarDados(*item->Passagem(), t);
    }
    // Newest means highest Id. MontarSelect is given just the condition, so the order and the
    // limit are added behind its text.
    q.SetSQL(TGenericDao::MontarSelect<TCLDevolucaoCancel>("DevolucaoPassagemCancel.DevolucaoPassagem_Id = :Id") +
             " ORDER BY DevolucaoPassagemCancel.Id DESC LIMIT 1");
    q.ParamByName("Id").SetAsInteger(id);
    q.Open();
    TGenericDao::SetarDados(*d.DevolucaoPassagemCancel(), q);
    q.SetSQL(TGenericDao::MontarSelect<TCLDevolucaoSaldo>("DevolucaoPassagemSaldo.DevolucaoPassagem_Id = :Id") +
             " ORDER BY DevolucaoPassagemSaldo.Id DESC LIMIT 1");
    q.ParamByName("Id").SetAsInteger(id);
    q.Open();
    TGenericDao::SetarDados(*d.DevolucaoPassagemSaldo(), q);
}

// The same texts, taken once.
struct Textos {
    // These conditions and endings repeat those of CarregarOrm word for word. A change on one side
    // has to be made on the other, or the two loads no longer send the same statements and their
    // ratio means nothing.
    std::string cabecalho = TGenericDao::MontarSelect<TCLDevolucao>("DevolucaoPassagem.Id = :Id");
    std::string itens =
        TGenericDao::MontarSelect<TCLDevolucaoPassagemItem>("DevolucaoPassagemItem.DevolucaoPassagem_Id = :Id");
    std::string passagem = TGenericDao::MontarSelect<TCLDevolucaoPassagem>("MyOrb.MSGPA50.Id = :Id");
    std::string estorno = TGenericDao::MontarSelect<TCLDevolucaoCancel>(
                              "DevolucaoPassagemCancel.DevolucaoPassagem_Id = :Id") +
                          " ORDER BY DevolucaoPassagemCancel.Id DESC LIMIT 1";
    std::string saldo = TGenericDao::MontarSelect<TCLDevolucaoSaldo>("DevolucaoPassagemSaldo.DevolucaoPassagem_Id = :Id") +
                        " ORDER BY DevolucaoPassagemSaldo.Id DESC LIMIT 1";
};

// The field is read as a number of days, with the time as the fraction, so one helper serves date,
// time and date-with-time columns. Like the three below, it looks the column up by name at each
// call, a cost the by-hand load pays per field.
rtl::TDateTime Data(const db::Query& q, const char* c) { return rtl::TDateTime(q.FieldByName(c).AsFloat()); }
std::string Texto(const db::Query& q, const char* c) { return q.FieldByName(c).AsString(); }
std::int32_t Inteiro(const db::Query& q, const char* c) { return q.FieldByName(c).AsInteger(); }
rtl::Currency Moeda(const db::Query& q, const char* c) { return q.FieldByName(c).AsCurrency(); }

// Makes the same six SELECTs as CarregarOrm in the same order, with one setter call per column in
// place of SetarDados. It adds to the item list of d without clearing it, so d must come in new.
void CarregarAMao(db::Query& q, const Textos& s, TCLDevolucao& d, std::int32_t id)
{
    q.SetSQL(s.cabecalho);
    q.ParamByName("Id").SetAsInteger(id);
    q.Open();
    // With no row the setters are skipped and d keeps the values it came with; the later SELECTs
    // still run with the same id.
    if (!q.Eof()) {
        d.SetId(Inteiro(q, "Id"));
        d.SetNumero(Texto(q, "Numero"));
        d.SetDataOperacao(Data(q, "DataOperacao"));
        d.SetDataRegistro(Data(q, "DataRegistro"));
        d.SetHoraRegistro(Data(q, "HoraRegistro"));
        d.SetDataHoraRegistro(Data(q, "DataHoraRegistro"));
        d.SetSituacao(Texto(q, "Situacao"));
        d.SetConfirmada(Inteiro(q, "Confirmada"));
        d.SetValorRestituirViaFatura(Moeda(q, "ValorRestituirViaFatura"));
        d.SetValorRestituirViaAgencia(Moeda(q, "ValorRestituirViaAgencia"));
        d.SetValorMulta(Moeda(q, "ValorMulta"));
        d.SetSeccionamento_Id_AgenciaEmitente(Inteiro(q, "Seccionamento_Id_AgenciaEmitente"));
        d.SetAgenciaEmitente_Codigo(Texto(q, "AgenciaEmitente_Codigo"));
        d.SetAgenciaEmitente_Nome(Texto(q, "AgenciaEmitente_Nome"));
        d.SetPessoa_Id_AgenteEmitente(Inteiro(q, "Pessoa_Id_AgenteEmitente"));
        d.SetAgenteEmitente_Codigo(Texto(q, "AgenteEmitente_Codigo"));
        d.SetAgenteEmitente_Nome(Texto(q, "AgenteEmitente_Nome"));
        d.SetPessoa_Id_Cliente(Inteiro(q, "Pessoa_Id_Cliente"));
        d.SetPessoa_Nome_Cliente(Texto(q, "Pessoa_Nome_Cliente"));
        d.SetPessoa_Telefone_Cliente(Texto(q, "Pessoa_Telefone_Cliente"));
        d.SetPessoa_CPFCNPJ_Cliente(Texto(q, "Pessoa_CPFCNPJ_Cliente"));
        d.SetDevolverTaxaEmb(Inteiro(q, "DevolverTaxaEmb"));
        d.SetCobrarMulta(Inteiro(q, "CobrarMulta"));
        d.SetCobrarComissao(Inteiro(q, "CobrarComissao"));
        d.SetDevolucaoPassagemTipo_Id(Inteiro(q, "DevolucaoPassagemTipo_Id"));
        d.SetDevolucaoPassagemTipo_Descricao(Texto(q, "DevolucaoPassagemTipo_Descricao"));
        d.SetObs(Texto(q, "Obs"));
        d.SetDataCaixa(Data(q, "DataCaixa"));
        d.SetUsuario_Id(Inteiro(q, "Usuario_Id"));
        d.SetUsuario_Login(Texto(q, "Usuario_Login"));
        d.SetTemEstorno(Inteiro(q, "TemEstorno"));
        d.SetTemSaldo(Inteiro(q, "TemSaldo"));
        d.SetProtocolo(Texto(q, "Protocolo"));
    }
    q.SetSQL(s.itens);
    q.ParamByName("Id").SetAsInteger(id);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        auto item = std::make_shared<TCLDevolucaoPassagemItem>();
        item->SetId(Inteiro(q, "Id"));
        // The refund key is text in the item and in the reversal but an integer in the balance
        // payment, hence Texto here and Inteiro there.
        item->SetDevolucaoPassagem_Id(Texto(q, "DevolucaoPassagem_Id"));
        item->SetMSGPA50_Id(Inteiro(q, "MSGPA50_Id"));
        // Commission and section difference are floating-point in this class, unlike the two
        // amounts below, which go through Currency.
        item->SetComissao(q.FieldByName("Comissao").AsFloat());
        item->SetDiferencaTrecho(q.FieldByName("DiferencaTrecho").AsFloat());
        item->SetCredito(Inteiro(q, "Credito"));
        item->SeteForaDoPrazo(Inteiro(q, "eForaDoPrazo"));
        item->SetValorDinheiro(Moeda(q, "ValorDinheiro"));
        item->SetValorCredito(Moeda(q, "ValorCredito"));
        d.DevolucaoPassagemItem()->Add(item);
    }
    db::Query t;
    t.SetConnection(q.GetConnection());
    for (const auto& item : *d.DevolucaoPassagemItem()) {
        t.SetSQL(s.passagem);
        t.ParamByName("Id").SetAsInteger(item->MSGPA50_Id());
        t.Open();
        // An item whose ticket is not found stays in the list with its Passagem untouched, and the
        // loop goes on to the next one.
        if (t.Eof())
            continue;
        TCLDevolucaoPassagem& p = *item->Passagem();
        p.SetId(Inteiro(t, "Id"));
        p.SetTipoBilh(Texto(t, "TipoBilh"));
        // The names are those of the SELECT's result, not of the table: the column seeded as
        // Codigo is read as Passagem_Codigo.
        p.SetPassagem_Codigo(Texto(t, "Passagem_Codigo"));
        p.SetPassagem_Modelo(Texto(t, "Passagem_Modelo"));
        p.SetPassagem_Serie(Texto(t, "Passagem_Serie"));
        p.SetPassagem_Bilhete(Texto(t, "Passagem_Bilhete"));
        p.SetTarifa(Moeda(t, "Tarifa"));
        p.SetSeguro(Moeda(t, "Seguro"));
        p.SetTaxaEmb(Moeda(t, "TaxaEmb"));
        p.SetPedagio(Moeda(t, "Pedagio"));
        p.SetBalsa(Moeda(t, "Balsa"));
        p.SetIntermediacaoValor(Moeda(t, "IntermediacaoValor"));
        p.SetTaxaServicoValor(Moeda(t, "TaxaServicoValor"));
        p.SetTotalDesconto(Moeda(t, "TotalDesconto"));
        p.SetItinerario(Texto(t, "Itinerario"));
        p.SetAgencia_Codigo(Texto(t, "Agencia_Codigo"));
    }
    q.SetSQL(s.estorno);
    q.ParamByName("Id").SetAsInteger(id);
    q.Open();
    if (!q.Eof()) {
        TCLDevolucaoCancel& c = *d.DevolucaoPassagemCancel();
        c.SetId(Inteiro(q, "Id"));
        c.SetDevolucaoPassagem_Id(Texto(q, "DevolucaoPassagem_Id"));
        c.SetDataRegistro(Data(q, "DataRegistro"));
        c.SetHoraRegistro(Data(q, "HoraRegistro"));
        c.SetUsuario_Id(Inteiro(q, "Usuario_Id"));
        c.SetUsuario_Login(Texto(q, "Usuario_Login"));
        c.SetObs(Texto(q, "Obs"));
    }
    q.SetSQL(s.saldo);
    q.ParamByName("Id").SetAsInteger(id);
    q.Open();
    if (!q.Eof()) {
        TCLDevolucaoSaldo& b = *d.DevolucaoPassagemSaldo();
        b.SetId(Inteiro(q, "Id"));
        b.SetDevolucaoPassagem_Id(Inteiro(q, "DevolucaoPassagem_Id"));
        b.SetDataRegistro(Data(q, "DataRegistro"));
        b.SetHoraRegistro(Data(q, "HoraRegistro"));
        // Here too the result has its own name: the office seeded in Seccionamento_Id_Devolveu
        // comes back as AgenciaDevolveu_Id.
        b.SetAgenciaDevolveu_Id(Inteiro(q, "AgenciaDevolveu_Id"));
        b.SetAgenciaDevolveu_Codigo(Texto(q, "AgenciaDevolveu_Codigo"));
        b.SetAgenciaDevolveu_Nome(Texto(q, "AgenciaDevolveu_Nome"));
        b.SetUsuario_Id(Inteiro(q, "Usuario_Id"));
        b.SetUsuario_Login(Texto(q, "Usuario_Login"));
        b.SetDataCaixa(Data(q, "DataCaixa"));
        b.SetDataDevolucao(Data(q, "DataDevolucao"));
        b.SetValor(Moeda(q, "Valor"));
        b.SetTemProtocolo(Texto(q, "TemProtocolo"));
    }
}

// Shared frame of both load benchmarks. The connection and the query are opened once outside the
// timed loop, so connecting is not measured, while building and destroying the refund is, equally
// for both sides.
template <class Carregar> void Carga(benchmark::State& state, Carregar carregar)
{
    db::Connection c(korvane::test::TestConnectionSettings());
    c.Open();
    db::Query q;
    q.SetConnection(&c);
    for (auto _ : state) {
        // A new refund per iteration, since the loaders append: one used twice would hold four
        // items and fail the check below.
        TCLDevolucao d;
        carregar(q, d);
        // Checks one value from the far end of the load: two items, the balance payment of 10 (raw
        // 100000, four decimal places) and the route of the second ticket, made of the names of
        // its two offices. The count comes first so that index 1 is read only when it exists.
        if (d.DevolucaoPassagemItem()->Count() != 2 || d.DevolucaoPassagemSaldo()->Valor().Raw() != 100000 ||
            (*d.DevolucaoPassagemItem())[1]->Passagem()->Itinerario() != "Origem x Destino")
            state.SkipWithError("the refund did not load");
        benchmark::DoNotOptimize(d);
    }
}

void BM_CarregarOrm(benchmark::State& state)
{
    Carga(state, [](db::Query& q, TCLDevolucao& d) { CarregarOrm(q, d, gDevolucao); });
}

void BM_CarregarAMao(benchmark::State& state)
{
    // Built before the loop, so composing the texts stays out of the time. The lambda holds it by
    // reference, which is fine while Carga runs inside this function.
    const Textos s;
    Carga(state, [&](db::Query& q, TCLDevolucao& d) { CarregarAMao(q, s, d, gDevolucao); });
}

// ---- save -------------------------------------------------------------------------------------

const char* const kSetDevolucao =
    "Numero = :Numero, DataOperacao = :DataOperacao, DataRegistro = :DataRegistro, HoraRegistro = :HoraRegistro, "
    "Situacao = :Situacao, Confirmada = :Confirmada, ValorRestituirViaFatura = :ValorRestituirViaFatura, "
    "ValorRestituirViaAgencia = :ValorRestituirViaAgencia, ValorMulta = :ValorMulta, "
    "Seccionamento_Id_AgenciaEmitente = :Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente = "
    ":Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente = :Pessoa_Id_Cliente, DevolverTaxaEmb = :DevolverTaxaEmb, "
    "CobrarMulta = :CobrarMulta, CobrarComissao = :CobrarComissao, DevolucaoPassagemTipo_Id = "
    ":DevolucaoPassagemTipo_Id, Obs = :Obs, DataCaixa = :DataCaixa, Usuario_Id = :Usuario_Id, Protocolo = :Protocolo";

// A key of 0 stands for no reference and is sent as NULL; other values go as they are. On the NULL
// branch no setter runs, so the type is given by hand.
void Inteiro0Nulo(db::TParam& p, std::int32_t v)
{
    if (v)
        p.SetAsInteger(v);
    else {
        p.DataType = data::ftInteger;
        p.Clear();
    }
}
// Text that is empty or only spaces becomes NULL. The trimmed copy serves the test alone: " 12 "
// is sent with its spaces.
void TextoNulo(db::TParam& p, const std::string& v)
{
    if (rtl::Trim(v).empty()) {
        p.DataType = data::ftString;
        p.Clear();
    } else
        p.SetAsString(v);
}
// Exactly 0 means no date and becomes NULL. Otherwise the time part is cut off: 45650.75 is sent
// as day 45650.
void DataNula(db::TParam& p, rtl::TDateTime v)
{
    if (v.Value == 0) {
        p.DataType = data::ftDate;
        p.Clear();
    } else
        p.SetAsDate(rtl::DateOf(v));
}
// An insert sends the amount with its four places; an update rounds it to two, halves away from
// zero.
rtl::Currency Arredondar(rtl::Currency c, bool insercao)
{
    if (insercao)
        return c;
    // In ten-thousandths a cent is 100, and % keeps the sign of the amount. 12.3450 is 123450,
    // remainder 50, giving 123500 (12.35); 12.3449 leaves 49 and drops to 12.34; -12.3450 leaves
    // -50 and becomes -12.35.
    const std::int64_t resto = c.Raw() % 100;
    return rtl::Currency::FromRaw(c.Raw() - resto + (resto >= 50 ? 100 : resto <= -50 ? -100 : 0));
}

// Saves the header only, in three steps: the statement, the new key if there is one, and the
// history rows. An Id of 0 selects the insert. It neither starts nor ends a transaction; that is
// left to the caller.
void SalvarAMao(db::Connection& c, TCLDevolucao& d)
{
    const bool insercao = d.Id() == 0;
    db::Query q;
    q.SetConnection(&c);
    // Both texts use the same parameter names, so the one block of bindings below serves insert
    // and update. A column added to one must be added to the other and bound there.
    if (insercao)
        q.SetSQL("INSERT INTO DevolucaoPassagem ( Numero, DataOperacao, DataRegistro, HoraRegistro, Situacao, "
                 "Confirmada, ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorMulta, "
                 "Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente, DevolverTaxaEmb, "
                 "CobrarMulta, CobrarComissao, DevolucaoPassagemTipo_Id, Obs, DataCaixa, Usuario_Id, Protocolo ) "
                 "VALUES ( :Numero, :DataOperacao, :DataRegistro, :HoraRegistro, :Situacao, :Confirmada, "
                 ":ValorRestituirViaFatura, :ValorRestituirViaAgencia, :ValorMulta, :Seccionamento_Id_AgenciaEmitente, "
                 ":Pessoa_Id_AgenteEmitente, :Pessoa_Id_Cliente, :DevolverTaxaEmb, :CobrarMulta, :CobrarComissao, "
                 ":DevolucaoPassagemTipo_Id, :Obs, :DataCaixa, :Usuario_Id, :Protocolo )");
    else
        q.SetSQL(std::string("UPDATE DevolucaoPassagem SET ") + kSetDevolucao + " WHERE Id = :Id");
    TextoNulo(q.ParamByName("Numero"), d.Numero());
    DataNula(q.ParamByName("DataOperacao"), d.DataOperacao());
    DataNula(q.ParamByName("DataRegistro"), d.DataRegistro());
    // The time does not follow the rule of DataNula, because 0 is a real time here: midnight.
    q.ParamByName("HoraRegistro").SetAsTime(rtl::TimeOf(d.HoraRegistro()));
    TextoNulo(q.ParamByName("Situacao"), d.Situacao());
    q.ParamByName("Confirmada").SetAsInteger(d.Confirmada());
    q.ParamByName("ValorRestituirViaFatura").SetAsBCD(Arredondar(d.ValorRestituirViaFatura(), insercao));
    q.ParamByName("ValorRestituirViaAgencia").SetAsBCD(Arredondar(d.ValorRestituirViaAgencia(), insercao));
    q.ParamByName("ValorMulta").SetAsBCD(Arredondar(d.ValorMulta(), insercao));
    Inteiro0Nulo(q.ParamByName("Seccionamento_Id_AgenciaEmitente"), d.Seccionamento_Id_AgenciaEmitente());
    Inteiro0Nulo(q.ParamByName("Pessoa_Id_AgenteEmitente"), d.Pessoa_Id_AgenteEmitente());
    Inteiro0Nulo(q.ParamByName("Pessoa_Id_Cliente"), d.Pessoa_Id_Cliente());
    q.ParamByName("DevolverTaxaEmb").SetAsInteger(d.DevolverTaxaEmb());
    q.ParamByName("CobrarMulta").SetAsInteger(d.CobrarMulta());
    q.ParamByName("CobrarComissao").SetAsInteger(d.CobrarComissao());
    Inteiro0Nulo(q.ParamByName("DevolucaoPassagemTipo_Id"), d.DevolucaoPassagemTipo_Id());
    TextoNulo(q.ParamByName("Obs"), d.Obs());
    DataNula(q.ParamByName("DataCaixa"), d.DataCaixa());
    Inteiro0Nulo(q.ParamByName("Usuario_Id"), d.Usuario_Id());
    TextoNulo(q.ParamByName("Protocolo"), d.Protocolo());
    // Only the UPDATE text has an :Id parameter.
    if (!insercao)
        q.ParamByName("Id").SetAsInteger(d.Id());
    q.ExecSQL();
    // Anything but one reported row ends the save with an exception, before a history row is
    // written.
    if (q.RowsAffected() != 1)
        throw rtl::Exception(insercao ? "Erro ao cadastrar!" : "Erro ao alterar!");
    // LAST_INSERT_ID() belongs to the connection, so it is read on the one that did the insert,
    // and before the history inserts, which could replace it. The key goes into d because the
    // history rows and the check in Gravacao read it from there.
    if (insercao) {
        q.Open("SELECT LAST_INSERT_ID()");
        d.SetId(q.Fields(0).AsInteger());
    }

    // Taken once, so that the history rows of one save carry the same date and time. In these
    // format codes nn is minutes; mm is the month.
    const rtl::TDateTime agora = rtl::Now();
    const std::string data = rtl::FormatDateTime("yyyy-mm-dd", agora, rtl::FormatSettings());
    const std::string hora = rtl::FormatDateTime("hh:nn:ss", agora, rtl::FormatSettings());
    db::Query h;
    h.SetConnection(&c);
    // The text is set once and executed eleven times, with new values bound before each execution.
    h.SetSQL("INSERT INTO Historico.Historico(Usuario, Entidade, Atributo, Chave, Operacao,  Tipo, Valor, "
             "DataOperacao, HoraOperacao) VALUES (:Usuario,:Entidade,:Atributo,:Chave,:Operacao,:Tipo,:Valor,"
             ":DataOperacao,:HoraOperacao)");
    // Writes one history row for one attribute, reading the key from d at the time of the call, so
    // it must not be used before an insert has set it. The calls below pass type 1 with text, 2
    // with integers and 5 with a date.
    auto historico = [&](const char* atributo, int tipo, const std::string& valor) {
        h.ParamByName("Usuario").SetAsInteger(d.UsuarioHistorico());
        h.ParamByName("Entidade").SetAsString("DevolucaoPassagem");
        h.ParamByName("Atributo").SetAsString(atributo);
        h.ParamByName("Chave").SetAsInteger(d.Id());
        h.ParamByName("Operacao").SetAsString(insercao ? "Inclusão" : "Alteração");
        h.ParamByName("Tipo").SetAsInteger(tipo);
        h.ParamByName("Valor").SetAsString(valor);
        h.ParamByName("DataOperacao").SetAsString(data);
        h.ParamByName("HoraOperacao").SetAsString(hora);
        h.ExecSQL();
    };
    // The eleven rows are written whether or not a value changed. They carry the object's own
    // values, not the bound ones: a client key of 0 is NULL in the refund but "0" here. The
    // amounts, Situacao and the other dates are saved without a history row.
    historico("Numero", 1, d.Numero());
    historico("Pessoa_Id_AgenteEmitente", 2, rtl::IntToStr(d.Pessoa_Id_AgenteEmitente()));
    historico("Pessoa_Id_Cliente", 2, rtl::IntToStr(d.Pessoa_Id_Cliente()));
    historico("DevolverTaxaEmb", 2, rtl::IntToStr(d.DevolverTaxaEmb()));
    historico("CobrarMulta", 2, rtl::IntToStr(d.CobrarMulta()));
    historico("CobrarComissao", 2, rtl::IntToStr(d.CobrarComissao()));
    historico("DevolucaoPassagemTipo_Id", 2, rtl::IntToStr(d.DevolucaoPassagemTipo_Id()));
    historico("Obs", 1, d.Obs());
    historico("DataCaixa", 5, rtl::DateToStr(d.DataCaixa()));
    historico("Usuario_Id", 2, rtl::IntToStr(d.Usuario_Id()));
    historico("Protocolo", 1, d.Protocolo());
}

// A loaded refund saved (`insercao`: as a new one) in a transaction rolled back afterwards.
template <class Salvar> void Gravacao(benchmark::State& state, bool insercao, Salvar salvar)
{
    // Load, save and rollback share this connection, because a transaction covers only the
    // statements of its own session.
    db::Connection c(korvane::test::TestConnectionSettings());
    c.Open();
    db::Query q;
    q.SetConnection(&c);
    TCLDevolucao base;
    // Both sides start from a refund loaded the same way, outside the timed loop, so a difference
    // in loading cannot reach the save figures.
    CarregarOrm(q, base, gDevolucao);
    base.SetUsuarioHistorico(1);
    for (auto _ : state) {
        // Each iteration saves its own copy, so the key an insert writes into d does not stay in
        // base. The copy is timed, the same for both sides.
        TCLDevolucao d = base;
        // A key of 0 is what turns the save of a loaded refund into an insert.
        if (insercao)
            d.SetId(0);
        // The transaction's start and rollback are inside the timed part and weigh on both sides
        // alike, which draws the ratio a little towards 1.
        c.StartTransaction();
        salvar(c, d);
        c.Rollback();
        // The rollback undoes the rows but not the object, so after an insert d still has its new
        // key; 0 here means that the save never set one.
        if (d.Id() == 0)
            state.SkipWithError("no key");
    }
}

void BM_AlterarOrm(benchmark::State& state)
{
    // The lambda only turns the arguments round: Salvar takes the object first, Gravacao passes
    // the connection first. SalvarAMao already has the order of Gravacao and is passed as it is.
    Gravacao(state, false, [](db::Connection& c, TCLDevolucao& d) { TGenericDao::Salvar(d, c); });
}
void BM_AlterarAMao(benchmark::State& state) { Gravacao(state, false, SalvarAMao); }
void BM_InserirOrm(benchmark::State& state)
{
    Gravacao(state, true, [](db::Connection& c, TCLDevolucao& d) { TGenericDao::Salvar(d, c); });
}
void BM_InserirAMao(benchmark::State& state) { Gravacao(state, true, SalvarAMao); }

// Interleaved, three repetitions each, medians compared.
BENCHMARK(BM_CarregarAMao)->Unit(benchmark::kMicrosecond)->Repetitions(3)->MinTime(1.0);
// main finds the times by these function names, BM_ plus the operation plus Orm or AMao. A renamed
// benchmark must be renamed there too, or its ratio line is lost.
BENCHMARK(BM_CarregarOrm)->Unit(benchmark::kMicrosecond)->Repetitions(3)->MinTime(1.0);
BENCHMARK(BM_AlterarAMao)->Unit(benchmark::kMicrosecond)->Repetitions(3)->MinTime(1.0);
BENCHMARK(BM_AlterarOrm)->Unit(benchmark::kMicrosecond)->Repetitions(3)->MinTime(1.0);
BENCHMARK(BM_InserirAMao)->Unit(benchmark::kMicrosecond)->Repetitions(3)->MinTime(1.0);
BENCHMARK(BM_InserirOrm)->Unit(benchmark::kMicrosecond)->Repetitions(3)->MinTime(1.0);

} // namespace

// The benchmark flags are read first, then the rows are created, since the benchmarks need
// gDevolucao. The ratios come after the run, when the reporter has its times.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CriarLinhas();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* par : {"Carregar", "Alterar", "Inserir"}) {
        const double orm = reporter.Tempo(std::string("BM_") + par + "Orm");
        const double mao = reporter.Tempo(std::string("BM_") + par + "AMao");
        // A pair is printed only when both times are above zero, which also keeps the division
        // valid. With 690 µs against 600 µs the line shows 1.150. The limit is only printed: the
        // exit code is 0 whatever the ratio.
        if (orm > 0 && mao > 0)
            std::printf("%s: data-access object / by hand = %.3f (at most 1.15)\n", par, orm / mao);
    }
    benchmark::Shutdown();
    return 0;
}
