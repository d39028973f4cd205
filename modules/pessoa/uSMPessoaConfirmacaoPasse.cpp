// TSMPessoa: the seats marked for a free pass become issued tickets at fare 0, every seat of the call
// in one transaction on the write connection.
#include "common/ZuClientDataSet.h"
#include "common/ZuDialogs.h"
#include "common/ZuHorario.h"
#include "common/ZuUtils.h"
#include "common/ZuVerificaPoltrona.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/uSMPessoa.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/vendas/PoltronaEspecial.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <set>
#include <string>

namespace {

// The series of a reservation held for a sale.
const char* const kSerieReservaVenda = "99999";

// Pending reservations of the seat on an existing trip that may still be replaced: still valid (ahead
// in the boarding stop's local time, or tied to a pre-paid voucher while no vehicle has been recorded
// at the boarding stop), or held for a sale while no vehicle has been recorded there.
const char* const kSqlReservas =
    "SELECT DISTINCT P.Id FROM MyOrb.MSGPA50 P"
    " JOIN Linha L ON L.Codigo = P.CodLin"
    " JOIN Horario H ON H.Linha_Id = L.Id AND H.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta')"
    " JOIN Viagem V ON V.Horario_Id = H.Id AND V.DataSaida = P.Saida AND V.HoraSaida = P.HorInic"
    " LEFT JOIN Seccionamento E ON E.Codigo = P.CodEmb"
    " WHERE P.TipoBilh = '04' AND P.SitBilh = 'N' AND P.CodLin = :Linha AND P.Saida = :Saida"
    "   AND P.HorInic = :HorInic AND P.Sentido = :Sentido AND P.CodEmb = :Embarque AND P.Desemb = :Desembarque"
    "   AND P.Poltrona = :Poltrona"
    "   AND (Func_ReservaVigente(P.Id, V.Id)"
    "     OR (TRIM(P.Modelo) = 'RESERVA' AND TRIM(P.Serie) = :SerieReserva"
    "         AND NOT Func_ExisteDigitacaoCarro(V.Id, E.Id)))"
    " ORDER BY P.Id";

// The condition on SitBilh repeats the one in kSqlReservas, because that SELECT takes no lock:
// another session may change the reservation between the read and this update. In that case no row
// is affected and the caller leaves the reservation alone.
const char* const kSqlSubstituir = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'S' WHERE Id = :Id AND SitBilh = 'N'";

const char* const kSqlLiberarSemaforo = "DELETE FROM MyOrb.MSGPA90 WHERE Id = :Id";

// Ties the issued or reused ticket to the pass record. It needs the ticket's final Id, so it runs
// last for each seat.
const char* const kSqlPassePassagem =
    "INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (:PessoaPasse_Id, :MSGPA50_Id)";

// The trips of the disabled-pass seats, locked before the call writes anything (in id order), so that
// no session waits for a quota while holding rows that the holder's recount reads.
const char* const kSqlViagemDoAssento =
    "SELECT V.Id FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id JOIN Linha L ON L.Id = H.Linha_Id"
    " WHERE V.Confirmado = 1 AND V.DataSaida = :DataSaida AND V.HoraSaida = :HoraSaida AND L.Codigo = :Linha"
    "   AND H.Sentido = :Sentido ORDER BY V.Id LIMIT 1";
// Locks by Id, one trip per statement, so the caller decides the locking order. The row lock
// belongs to the transaction and outlives the query object that took it.
const char* const kSqlTravarViagemId = "SELECT Id FROM Viagem WHERE Id = :Id FOR UPDATE";

// A column absent from the dataset and a NULL value both give an empty string, so callers can't
// tell the two apart. A misspelt column name therefore raises no error here; it just reads as
// empty.
std::string Campo(data::TDataSet& ds, const char* nome)
{
    data::TField* f = ds.FindField(nome);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// Missing or NULL gives the default TDateTime, which callers then split with DateOf and TimeOf
// like any other value.
rtl::TDateTime DataHora(data::TDataSet& ds, const char* nome)
{
    data::TField* f = ds.FindField(nome);
    return f && !f->IsNull() ? f->AsDateTime() : rtl::TDateTime{};
}

// Missing or NULL gives 0. The code below reads 0 as "none" for a linked ticket.
std::int32_t Inteiro(data::TDataSet& ds, const char* nome)
{
    data::TField* f = ds.FindField(nome);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

rtl::Currency Valor(data::TDataSet& ds, const char* nome)
{
    data::TField* f = ds.FindField(nome);
    return f && !f->IsNull() ? f->AsCurrency() : rtl::Currency{};
}

// Returns the query with its text and parameters set but not yet run: the caller picks Open or
// ExecSQL. Date and time parameters are left out of the list and set afterwards with SetAsDate or
// SetAsTime, so these must be called before Open. The connection passed in decides which
// transaction the statement belongs to.
std::unique_ptr<db::Query> Consulta(db::Connection* c, const char* sql, const db::TParamValues& params)
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(c);
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    return q;
}

// The loaded ticket, its fields as read.
void CarregarPassagem(data::TDataSet& p, TMSGPA50& m)
{
    m.Id = Inteiro(p, "Id");
    m.Codigo = Campo(p, "Codigo");
    m.Modelo = Campo(p, "Modelo");
    m.Serie = Campo(p, "Serie");
    m.Bilhete = Campo(p, "Bilhete");
    m.Empresa = Campo(p, "Empresa");
    m.CodLin = Campo(p, "CodLin");
    m.Linha = Campo(p, "Linha");
    m.Sentido = Campo(p, "Sentido");
    m.Categ = Campo(p, "Categ");
    m.Venda = DataHora(p, "Venda");
    m.Hora = DataHora(p, "Hora");
    m.Saida = DataHora(p, "Saida");
    m.HorInic = DataHora(p, "HorInic");
    m.Viagem = DataHora(p, "Viagem");
    m.HorPart = DataHora(p, "HorPart");
    m.CodOrig = Campo(p, "CodOrig");
    m.CodDes = Campo(p, "CodDes");
    m.CodEmb = Campo(p, "CodEmb");
    m.Desemb = Campo(p, "Desemb");
    m.Poltrona = Campo(p, "Poltrona");
    m.Tarifa = Valor(p, "Tarifa");
    m.Seguro = Valor(p, "Seguro");
    m.TaxaEmb = Valor(p, "TaxaEmb");
    m.Pedagio = Valor(p, "Pedagio");
    m.Balsa = Valor(p, "Balsa");
    m.ExcBag = Valor(p, "ExcBag");
    m.TipVenda = Campo(p, "TipVenda");
    m.CodAgExt = Campo(p, "CodAgExt");
    m.TipoBilh = Campo(p, "TipoBilh");
    m.SitBilh = Campo(p, "SitBilh");
    m.NomePass = Campo(p, "NomePass");
    m.NumDoc = Campo(p, "NumDoc");
    m.OrgExp = Campo(p, "OrgExp");
    m.Fone = Campo(p, "Fone");
    m.Operador = Campo(p, "Operador");
    m.CodOAg = Campo(p, "CodOAg");
    // The column is called OperConf while the member is OpConfir; the RMD columns below also
    // differ from their members in letter case, and Classe reads the column Class.
    m.OpConfir = Campo(p, "OperConf");
    m.ModRMD = Campo(p, "ModRmd");
    m.SerieRMD = Campo(p, "SerieRmd");
    m.NumRMD = Campo(p, "NumRmd");
    m.TipLin = Campo(p, "TipLin");
    m.Classe = Campo(p, "Class");
    m.TipoSI = Campo(p, "TipoSI");
    m.NumReq = Campo(p, "NumReq");
    // Stored as text; an empty or non-numeric value becomes 0 instead of raising an error.
    m.MotViag = rtl::StrToIntDef(Campo(p, "MotViag"), 0);
    // NULL, zero and negative values all end up as 0, meaning no linked ticket.
    const std::int32_t vinculada = Inteiro(p, "PassagemVinculada_Id");
    m.PassagemVinculada_Id = vinculada > 0 ? vinculada : 0;
}

// Refuses the seat when the trip's disabled-pass places are all taken (the sales module's hold of a
// special seat, PoltronaEspecial.h: a trip or schedule without a quota of the kind refuses too).
void ReservarCotaDeficiente(db::Connection* c, const TZuHorarioVerifica& viagem, const std::string& linha,
                            const std::string& sentido, rtl::TDateTime saida, const std::string& origem,
                            const std::string& destino)
{
    vendas::ReservarPoltronaEspecial(c, "Deficiente", viagem.Viagem_Id(), viagem.Horario_Id(), linha, sentido, saida,
                                     origem, destino, true);
}

// Works in two passes: the first collects the trip ids of the "Deficiente" seats, the second locks
// them. The std::set drops duplicates, so three seats on one trip take one lock, and it yields ids
// in ascending order. Two calls that touch trips 8 and 5 thus both lock 5 first and can't block
// each other crosswise on these rows.
void TravarViagensDeficiente(db::Connection* c, data::TDataSet& cds)
{
    std::set<std::int32_t> viagens;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        if (!rtl::SameText(Campo(cds, "Bilhete_TipoDescricao"), "Deficiente")) continue;
        const rtl::TDateTime saida = DataHora(cds, "DataHoraSaida");
        // Horario.Sentido holds the words 'Ida' and 'Volta', whereas the ticket table holds '1'
        // and '2'. Any text other than "Ida", in whatever letter case, counts as 'Volta'.
        auto q = Consulta(c, kSqlViagemDoAssento,
                          {{"Linha", Campo(cds, "Linha_Codigo")},
                           {"Sentido", rtl::SameText(Campo(cds, "Sentido"), "Ida") ? "Ida" : "Volta"}});
        // The trip stores date and time in separate columns, so a departure of 10 May at 14:30 is
        // matched as the date 10 May and the time 14:30.
        q->ParamByName("DataSaida").SetAsDate(rtl::DateOf(saida));
        q->ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(saida));
        q->Open();
        // A seat whose trip isn't found is passed over without an error here; the schedule check
        // in the main loop decides whether that seat may be confirmed.
        if (!q->IsEmpty()) viagens.insert(q->FieldByName("Id").AsInteger());
    }
    for (std::int32_t id : viagens) Consulta(c, kSqlTravarViagemId, {{"Id", id}})->Open();
    // The scan left the cursor at the end. Without this step the caller's loop, which starts from
    // the current row, would confirm nothing.
    cds.First();
}

} // namespace

// Each row of Passagem is one seat and passes through the same stages: schedule check, replacement
// of reservations, look-up of the ticket by company, model, series and number, issue when needed,
// then the links to sale and pass. An error at any seat undoes the seats before it as well.
// FVenda_Id is used only when eVenda is true.
void TSMPessoa::ConfirmarOperacaoPessoaPasse(std::int32_t PessoaPasse_Id, std::int32_t FVenda_Id,
                                             rtl::Variant& Passagem,
                                             const std::shared_ptr<TImpressoPersistent>& FImpresso,
                                             const std::shared_ptr<TSessao>& Sessao, bool eVenda)
{
    const TSessao& sessao = ParametroInformado(Sessao, "Sessao");
    // A null FImpresso counts as a form that has not been used, which leads to the issuing branch
    // below.
    const bool formularioUtilizado = FImpresso && FImpresso->Utilizado;

    TZuClientDataSet cds;
    // The seats are unpacked before the transaction starts, so an unreadable payload fails with
    // nothing to roll back.
    cds.SetData(Passagem.AsBytes());
    cds.First();

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    try {
        // Has to stay ahead of every write in this method: the trip locks are taken first so that
        // this session isn't holding changed ticket rows while it waits for them. Being inside the
        // try, a failure here also ends in the rollback.
        TravarViagensDeficiente(c, cds);
        TSMVendas vendas;
        TSMPrincipal principal;
        rtl::TDateTime agora{};
        std::string tipoRmd;
        // The clock and the RMD type are read once, from the first seat's origin and the session's
        // employee, so all tickets of the call share one sale time. With no seats both look-ups
        // are skipped, the loop doesn't run and an empty transaction is committed.
        if (!cds.Eof()) {
            agora = principal.Seccionamento_DataHora(Campo(cds, "Origem_Codigo"));
            tipoRmd = principal.TipoRMD(sessao.Funcionario_CodigoSAT);
        }

        for (; !cds.Eof(); cds.Next()) {
            const std::string linha = Campo(cds, "Linha_Codigo");
            const std::string sentidoTexto = Campo(cds, "Sentido");
            // The ticket table's code for the direction: "Ida" gives "1", everything else "2". The
            // original text is kept beside it because the schedule and seat checks take the word,
            // not the code.
            const std::string sentido = rtl::SameText(sentidoTexto, "Ida") ? "1" : "2";
            const rtl::TDateTime saida = DataHora(cds, "DataHoraSaida");
            const rtl::TDateTime viagem = DataHora(cds, "DataHoraViagem");
            const std::string origem = Campo(cds, "Origem_Codigo");
            const std::string destino = Campo(cds, "Destino_Codigo");
            const std::string embarque = Campo(cds, "Embarque_Codigo");
            const std::string desembarque = Campo(cds, "Desembarque_Codigo");
            const std::int32_t poltrona = Inteiro(cds, "Poltrona");
            // The seat as two digits, for example 7 as "07". The reservation query and the new
            // ticket both use this text, so the width must stay the same in both places.
            const std::string poltronaTexto = IntZero(poltrona, 2);
            const std::string empresa = Campo(cds, "Bilhete_Empresa");
            const std::string modelo = Campo(cds, "Bilhete_Modelo");
            const std::string serie = Campo(cds, "Bilhete_Serie");
            const std::string numero = Campo(cds, "Bilhete_Numero");
            const std::string tipoDescricao = Campo(cds, "Bilhete_TipoDescricao");
            const bool deficiente = rtl::SameText(tipoDescricao, "Deficiente");

            // The trip must still be on sale.
            TZuHorarioVerifica verifica;
            verifica.Connection = c;
            verifica.Linha = linha;
            verifica.Origem = origem;
            verifica.SetEmbarque(embarque);
            verifica.Destino = destino;
            verifica.SetDesembarque(desembarque);
            verifica.SetSentido(sentidoTexto);
            verifica.DataSaida = rtl::DateOf(saida);
            verifica.HoraSaida = rtl::TimeOf(saida);
            verifica.Categoria = Campo(cds, "Categoria_Codigo");
            verifica.Poltrona = poltrona;
            verifica.Metodo = hvDataSaida;
            verifica.DataRef = rtl::Now();
            // The message raised here comes from the check itself. It is thrown inside the try, so
            // one trip no longer on sale refuses the whole call.
            if (!verifica.Executar()) GerarErro(verifica.MsgErro());

            // A pending reservation of the same seat gives way to the pass ticket.
            auto reservas = Consulta(c, kSqlReservas,
                                     {{"Linha", linha}, {"Sentido", sentido}, {"Embarque", embarque},
                                      {"Desembarque", desembarque}, {"Poltrona", poltronaTexto},
                                      {"SerieReserva", kSerieReservaVenda}});
            reservas->ParamByName("Saida").SetAsDate(rtl::DateOf(saida));
            reservas->ParamByName("HorInic").SetAsTime(rtl::TimeOf(saida));
            reservas->Open();
            // More than one reservation can match, and each is replaced on its own, with its own
            // history entry.
            for (reservas->First(); !reservas->Eof(); reservas->Next()) {
                const std::int32_t reserva = reservas->FieldByName("Id").AsInteger();
                auto substituir = Consulta(c, kSqlSubstituir, {{"Id", reserva}});
                substituir->ExecSQL();
                // Another session has already changed this reservation, so no history is written
                // for a replacement that this call didn't make.
                if (substituir->RowsAffected() == 0) continue;
                // The entry is stored under the reservation's Id but names the company, model,
                // series and number of the pass ticket, so the old record points to the one that
                // took its seat. The time is the server's, as the text says, not the origin's
                // local time used for the sale.
                const std::string texto =
                    "Operação.....: Substituição de reserva\r\n"
                    "Data e hora..: " + rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) \r\n"
                    "Seccionamento: " + sessao.Seccionamento_Codigo + " - " + sessao.Seccionamento_Nome + "\r\n"
                    "Usuário......: " + sessao.Funcionario_CodigoSAT + " - " + sessao.Funcionario_NomeUsual + "\r\n"
                    "Empresa......: " + empresa + "\r\n"
                    "Modelo.......: " + modelo + "\r\n"
                    "Série........: " + serie + "\r\n"
                    "Bilhete......: " + PadL(numero, 10, U'0');
                KorvaneServidor->GravarHistoricoPassagem(reserva, texto, c);
            }

            // The ticket of this identity, when it was issued before.
            KorvaneServidor->InserirLog("CarregarPassagemConfirmacao");
            TMSGPA50 ticket;
            TZuClientDataSet carregada;
            carregada.SetData(vendas.BuscarPassagemConfirmacao(empresa, modelo, serie, numero).AsBytes());
            carregada.First();
            const bool existe = !carregada.IsEmpty();
            if (existe) CarregarPassagem(carregada, ticket);

            // A cancelled or returned ticket can't be revived by confirming its number again,
            // whether or not the form was used.
            if (existe && (ticket.SitBilh == "C" || ticket.SitBilh == "D")) GerarErro("Passagem cancelada ou devolvida.");
            // A seated ticket in force is someone's trip: a repeated number never moves it.
            const bool sentado = rtl::StrToIntDef(ticket.Poltrona, 0) > 0;
            // For example, a ticket in situation "N" with seat "12" is always refused, and the
            // same ticket with an empty seat goes on. In another situation such as "S", seat "12"
            // is refused only when the form is marked as used.
            if (existe && ((ticket.SitBilh == "N" && sentado) || (formularioUtilizado && sentado)))
                GerarErroFmt("A passagem \"%s\" não pode ser confirmada porque já está marcada.", {numero});

            std::int32_t passagem_Id = ticket.Id;
            // Three cases meet here. With no ticket found, a new one is issued; with a ticket
            // found and the form not used, the loaded record is filled again and saved; with a
            // ticket found and the form used, the record stays as it is and only the steps after
            // this block apply to it.
            if (!existe || !formularioUtilizado) {
                if (sessao.Funcionario_CodigoSAT.empty())
                    GerarErroFmt("O passe \"%s\" não pode ser confirmado porque o agente emitente não foi informado.",
                                 {numero});

                // The check uses the transaction's connection, so it sees the reservations set to
                // 'S' above even though they aren't committed. As PodeSobreporReserva is false,
                // the replacement has to come before it.
                TZuVerificaPoltrona lugar;
                lugar.Connection = c;
                lugar.Agencia = sessao.Seccionamento_Codigo;
                lugar.Agente = sessao.Funcionario_CodigoSAT;
                lugar.Linha = linha;
                lugar.DataSaida = rtl::DateOf(saida);
                lugar.HoraSaida = rtl::TimeOf(saida);
                lugar.Sentido = sentidoTexto;
                lugar.Embarque = embarque;
                lugar.Desembarque = desembarque;
                lugar.PodeSobreporReserva = false;
                lugar.Poltrona = poltrona;
                lugar.Semaforo_Id = Inteiro(cds, "Semaforo_Id");
                lugar.Verificar();

                // Needs the trip and schedule ids that verifica found in Executar, and relies on
                // the trip having been locked at the start of the call.
                if (deficiente) ReservarCotaDeficiente(c, verifica, linha, sentido, saida, origem, destino);

                // Two company codes are kept apart: Codigo takes the one from the ticket's
                // identity (Bilhete_Empresa), Empresa the one from Empresa_Codigo.
                ticket.Codigo = empresa;
                // The identity is stored at fixed widths, with model and series filled with spaces
                // and the number with zeros: series "12" becomes three spaces and "12", number
                // "1234" becomes "0000001234". That is why kSqlReservas trims model and series
                // before comparing.
                ticket.Modelo = PadL(modelo, 10, U' ');
                ticket.Serie = PadL(serie, 5, U' ');
                ticket.Bilhete = PadL(numero, 10, U'0');
                ticket.Empresa = Campo(cds, "Empresa_Codigo");
                ticket.CodLin = linha;
                ticket.Linha = linha;
                ticket.Sentido = sentido;
                ticket.Categ = Campo(cds, "Categoria_Codigo");
                ticket.Venda = agora;
                ticket.Hora = agora;
                // Saida and HorInic take DataHoraSaida, which identifies the trip; Viagem and
                // HorPart take DataHoraViagem. The reservation query matches on the first pair.
                ticket.Saida = saida;
                ticket.HorInic = saida;
                ticket.Viagem = viagem;
                ticket.HorPart = viagem;
                ticket.CodOrig = origem;
                ticket.CodDes = destino;
                ticket.CodEmb = embarque;
                ticket.Desemb = desembarque;
                ticket.Poltrona = poltronaTexto;
                // Every amount is cleared, not just the fare, so a reloaded ticket keeps none of
                // the values it was read with.
                ticket.Tarifa = ticket.Seguro = ticket.TaxaEmb = ticket.Pedagio = ticket.Balsa = ticket.ExcBag =
                    rtl::Currency{};
                ticket.TipVenda = "1";
                ticket.CodAgExt = sessao.Seccionamento_Codigo;
                // Only the description "Normal" gives "05"; all other passes, "Deficiente" among
                // them, are issued as "06".
                ticket.TipoBilh = rtl::SameText(tipoDescricao, "Normal") ? "05" : "06";
                ticket.SitBilh = "N";
                ticket.NomePass = Campo(cds, "Passageiro_Nome");
                ticket.NumDoc = Campo(cds, "Passageiro_NumDoc");
                ticket.OrgExp = Campo(cds, "Passageiro_OrgExpDoc");
                ticket.Fone = Campo(cds, "Passageiro_Telefone");
                ticket.Operador = sessao.Funcionario_CodigoSAT;
                ticket.OpConfir = sessao.Funcionario_CodigoSAT;
                ticket.CodOAg = tipoRmd;
                ticket.Classe = "02";
                ticket.TipLin = principal.CalcTipLin(ticket.CodOrig, ticket.CodDes);
                // Reads fields of the ticket itself, so Viagem, TipoBilh, TipLin, Classe, CodOAg
                // and CodAgExt must be filled before this call. TipoSI is not set in this block
                // and keeps its loaded or initial value.
                ticket.NumRMD = principal.GerarNumRmd(ticket.Viagem, ticket.TipoBilh, ticket.TipLin, ticket.Classe,
                                                      ticket.TipoSI, ticket.CodOAg, ticket.CodAgExt);

                THistoricoPassagem historico;
                historico.Operacao = "Confirmação de passe - " + tipoDescricao;
                historico.Seccionamento_Codigo = sessao.Seccionamento_Codigo;
                historico.Seccionamento_Nome = sessao.Seccionamento_Nome;
                historico.Usuario_CodigoSAT = sessao.Funcionario_CodigoSAT;
                historico.Usuario_Nome = sessao.Funcionario_NomeUsual;
                historico.Texto = "Linha........: " + ticket.Linha + "\r\n"
                                  "Descrição....: " + principal.Linha_Descricao(ticket.Linha) + "\r\n"
                                  "Data saída...: " + rtl::DateToStr(saida) + "\r\n"
                                  "Hora saída...: " + rtl::FormatDateTime("hh:nn", saida);
                // Must come before the sale and pass links below, which read passagem_Id after
                // this call.
                vendas.GravarMSGP50(ticket, historico, passagem_Id, c);

                // The seat's hold is removed in the same transaction as the ticket is saved: if a
                // later seat fails, the rollback brings the hold back together with the seat's
                // earlier state.
                Consulta(c, kSqlLiberarSemaforo, {{"Id", Inteiro(cds, "Semaforo_Id")}})->ExecSQL();
            }

            if (deficiente) {
                std::string erro;
                // Runs for reused tickets too. The number must be numeric once trimmed, as
                // StrToInt raises an error otherwise; a false result raises the text left in erro.
                // Both undo the whole call.
                if (!vendas.MarcarImpressoUtilizado(empresa, modelo, serie, rtl::StrToInt(rtl::Trim(numero)), c, true, &erro))
                    GerarErro(erro);
            }
            if (eVenda) vendas.GravarVendaItemReservaPublic(FVenda_Id, passagem_Id);
            Consulta(c, kSqlPassePassagem, {{"PessoaPasse_Id", PessoaPasse_Id}, {"MSGPA50_Id", passagem_Id}})->ExecSQL();
        }
        c->Commit();
    } catch (const std::exception& e) {
        c->Rollback();
        // Callers receive an rtl::Exception with the same message, whatever the type of the
        // original error, and only after the rollback has been done.
        throw rtl::Exception(e.what());
    }
}
