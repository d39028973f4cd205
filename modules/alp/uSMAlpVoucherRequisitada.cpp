// TSMAlp: the vouchers of a requisition ALP's itinerary, inserted whole into the legacy ticket record
// (one per seat still to issue), numbered after the form the point of sale passes, each with the next
// passenger of the itinerary's list, an item of the sale and a complement row. Tables: ALPPassagem,
// AlpPassagemRecurso, ALPPassagemDesconto, ALPPassagemAdicional, AlpRequisitadaPassageiro,
// ALPPassagemEmitida, ALP, Requisicao, Contrato, PessoaEmpresa, Venda, PessoaFuncionario, Seccionamento,
// Viagem, Horario, Linha, TipoVeiculo, MyOrb.MSGPA50, MyOrb.MSGPA50Complemento; the sales writers through
// host/uVendasParaAlp.h.
//
// Locks: the itinerary row first (FOR UPDATE). Each voucher is linked to the itinerary as issued, so the
// seats still to issue (the quantity less its issued tickets in force) are counted under the lock: two
// calls for one itinerary take turns, and the second finds none left.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Tarifa.h"
#include "host/uImpressoEstoque.h"
#include "host/uSMContainer.h"
#include "host/uVendasParaAlp.h"
#include "modules/alp/AlpAssentosSql.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/AlpVendaReserva.h"
#include "modules/alp/uSMAlp.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

using alp::Abrir;
using alp::Executar;

// This must be the first read of the transaction. Under InnoDB's repeatable read, plain reads see
// the snapshot taken by the first plain read, so a count made before the lock could miss tickets
// that another call has just committed.
const char* const kSqlTravarItinerario = "SELECT Id FROM ALPPassagem WHERE Id = :Id FOR UPDATE";

// The itinerary with its stops, trip, line and category; the fare less its discount (the first one
// when it has several), tolls (additional kinds 4, 5, 7) and ferry (3); and its issued tickets in force.
const std::string kSqlItinerario =
    "SELECT Origem.Codigo AS Origem_Codigo, Destino.Codigo AS Destino_Codigo, Embarque.Codigo AS Embarque_Codigo,"
    "       Desembarque.Codigo AS Desembarque_Codigo, L.Codigo AS Linha_Codigo, TV.CategoriaSAT AS Categoria,"
    "       V.DataSaida AS Viagem_DataSaida, V.HoraSaida AS Viagem_HoraSaida, V.Id AS Viagem_Id,"
    "       IF(H.Sentido = 'Ida', 1, 2) AS Sentido,"
    "       AP.Tarifa - IFNULL((SELECT D.Valor FROM ALPPassagemDesconto D WHERE D.ALPPassagem_Id = AP.Id"
    "                           ORDER BY D.Id LIMIT 1), 0) AS Tarifa,"
    "       AP.Seguro, AP.TaxaEmbarque,"
    "       IFNULL((SELECT SUM(A.Valor) FROM ALPPassagemAdicional A WHERE A.ALPPassagem_Id = AP.Id"
    "               AND A.TipoAdicionalTarifa_Id IN (4, 5, 7)), 0) AS Pedagio,"
    "       IFNULL((SELECT SUM(A.Valor) FROM ALPPassagemAdicional A WHERE A.ALPPassagem_Id = AP.Id"
    "               AND A.TipoAdicionalTarifa_Id = 3), 0) AS Balsa,"
    "       AP.Quantidade, AP.ALP_Id,"
    "       (SELECT COUNT(*) FROM ALPPassagemEmitida E JOIN MyOrb.MSGPA50 M ON M.Id = E.MSGPA50_Id"
    "         WHERE E.ALPPassagem_Id = AP.Id AND M.SitBilh = 'N') AS Emitidas"
    " FROM ALPPassagem AP" +
    alp::kSqlParadasItinerario +
    " LEFT JOIN Viagem V ON V.Id = AP.Viagem_Id"
    " LEFT JOIN Horario H ON H.Id = V.Horario_Id"
    " LEFT JOIN Linha L ON L.Id = H.Linha_Id"
    " LEFT JOIN TipoVeiculo TV ON TV.Id = V.TipoVeiculo_Id"
    " WHERE AP.Id = :Id";

// The order must stay stable between calls, because passengers are matched to vouchers by their
// position in this list.
const char* const kSqlPassageiros =
    "SELECT NumDoc, Nome, DataNascimento FROM AlpRequisitadaPassageiro WHERE AlpPassagem_Id = :Id ORDER BY Id";

// The joins are inner ones, so a break anywhere between the ALP and the company gives no row, and
// the caller falls back to another code. If the company has several PessoaEmpresa rows, the one
// with the lowest Id is used.
const char* const kSqlEmpresaRequisicao =
    "SELECT PE.Codigo FROM ALP A JOIN Requisicao R ON R.Id = A.Requisicao_Id JOIN Contrato C ON C.Id = R.Contrato_Id"
    " JOIN Pessoa P ON P.Id = C.Pessoa_Id_Empresa JOIN PessoaEmpresa PE ON PE.Pessoa_Id = P.Id"
    " WHERE A.Id = :Alp_Id ORDER BY PE.Id LIMIT 1";

// The outer joins keep the sale's row even when it has no seller record; Operador is then NULL and
// is stored that way.
const char* const kSqlVendedor =
    "SELECT S.Codigo AS Agencia, PF.CodigoSAT AS Operador, V.DataOperacao FROM Venda V"
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    " LEFT JOIN PessoaFuncionario PF ON PF.Pessoa_Id = V.Pessoa_Id_Vendedor"
    " WHERE V.Id = :Venda_Id ORDER BY PF.Id LIMIT 1";

// SitBilh 'N' is the value that the Emitidas count looks for, so changing it here would make new
// vouchers invisible to the next call. Trip and seat stay NULL in this row; the trip is recorded
// in the complement's Viagem_Id. DataDigit and Hora come from the database clock, while Venda is
// passed in from the application's clock.
const char* const kSqlInserirVoucher =
    "INSERT INTO MyOrb.MSGPA50 (Empresa, Codigo, Modelo, Serie, Bilhete, Venda, Saida, HorInic, Viagem, Linha, HorPart,"
    " Poltrona, CodLin, Sentido, Categ, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,"
    " ExcBag, CodAgExt, Agencia, CodOAg, TipoBilh, SitBilh, Tipo, TipLin, NomePass, NumDoc, OrgExp, NumAlp, Desconto,"
    " Class, TipoSI, OpDigit, DataDigit, Hora, TipVenda, Operador, MotViag)"
    " VALUES (:Empresa, :Codigo, :Modelo, :Serie, :Bilhete, :Venda, :Saida, :HorInic, NULL, NULL, NULL,"
    " NULL, :CodLin, :Sentido, :Categ, :CodOrig, :CodDes, :CodEmb, :Desemb, :Tarifa, :Seguro, :TaxaEmb, :Balsa, :Pedagio,"
    " 0, :Agencia, :Agencia, :Agencia, '02', 'N', NULL, :TipLin, :NomePass, :NumDoc, 'RG', NULL, NULL,"
    " '02', '00', '', CURRENT_DATE, CURRENT_TIME, '1', :Operador, '6')";

// The itinerary's Id goes into both link columns. This row, joined to its ticket, is what reduces
// the seats still to issue on a later call.
const char* const kSqlEmitida =
    "INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, ALPPassagemItinerario_Id, MSGPA50_Id)"
    " VALUES (:AlpPassagem_Id, :AlpPassagem_Id, :MSGPA50_Id)";

// Guards against a second complement for one ticket: a row already there is kept as it is.
const char* const kSqlTemComplemento = "SELECT 1 FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id LIMIT 1";
// TarifaTipo is fixed as 'Líquida', whatever discount was found.
const char* const kSqlInserirComplemento =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional,"
    " DescontoValor, DescontoPercentagem, DescontoMsgPassagem, ValorTotalPago, ICMSPercentagem, ICMSValor,"
    " OutrosTributosPercentagem, OutrosTributosValor, PassageiroDataNascimento)"
    " VALUES (:MSGPA50_Id, :Viagem_Id, 'Líquida', :TarifaReal, :TarifaPromocional, :DescontoValor, :DescontoPercentagem,"
    " :DescontoMsgPassagem, :ValorTotalPago, :ICMSPercentagem, :ICMSValor, :OutrosTributosPercentagem,"
    " :OutrosTributosValor, :PassageiroDataNascimento)";

// The default value stands for a seat without a listed passenger: empty name and document, and a
// NULL birth date.
struct TPassageiro {
    std::string NumDoc, Nome;
    rtl::Variant DataNascimento{rtl::Null};
};

// Turns NULL into the default date, so a trip without date or time can still go through DateOf and
// TimeOf in the pricing request. Where NULL must reach the ticket row, the caller tests the field
// first.
rtl::TDateTime Data(const db::Query& q, const char* campo)
{
    return q.FieldByName(campo).IsNull() ? rtl::TDateTime() : q.FieldByName(campo).AsDateTime();
}

// The complement values, priced once per call: every voucher of the itinerary carries the same.
struct TComplementoVoucher {
    // TarifaGravar is stored in the TarifaPromocional column and DescontoPercentual in
    // DescontoPercentagem.
    rtl::Currency TarifaReal, TarifaGravar, DescontoValor, DescontoPercentual;
    std::string DescontoMsgPassagem;
    alp::TTributosComplemento Tributos;
};

// Builds the pricing request from the itinerary row and the form, then copies the results out as
// plain values. Nothing in the request depends on the passenger or the voucher number, which is
// why one result can serve the whole loop.
TComplementoVoucher PrecificarComplemento(TSMEvento& evento, const db::Query& it, const TImpressoPersistent& impresso,
                                          const std::string& Seccionamento_Codigo)
{
    const rtl::TDateTime agora = rtl::Now();
    alp::TPedidoComplemento pedido;
    pedido.Linha_Codigo = it.FieldByName("Linha_Codigo").AsString();
    pedido.DataViagem = Data(it, "Viagem_DataSaida");
    pedido.DataVenda = agora;
    // The departure is split into a pure date and a pure time, taken from two columns. DataViagem
    // above keeps the column's value as it is.
    pedido.DataSaida = rtl::DateOf(Data(it, "Viagem_DataSaida"));
    pedido.HoraSaida = rtl::TimeOf(Data(it, "Viagem_HoraSaida"));
    pedido.Categoria_Codigo = it.FieldByName("Categoria").AsString();
    pedido.Origem_Codigo = it.FieldByName("Origem_Codigo").AsString();
    pedido.Destino_Codigo = it.FieldByName("Destino_Codigo").AsString();
    pedido.Embarque_Codigo = it.FieldByName("Embarque_Codigo").AsString();
    pedido.Desembarque_Codigo = it.FieldByName("Desembarque_Codigo").AsString();
    pedido.Empresa_Codigo = impresso.Empresa_Codigo;
    pedido.Modelo_Codigo = impresso.Modelo_Codigo;
    pedido.Serie_Codigo = impresso.Serie_Codigo;
    // This is the number of the form passed in, without zero padding; the vouchers themselves take
    // the numbers after it.
    pedido.Bilhete_Codigo = std::to_string(impresso.Bilhete_Numero);
    pedido.Horario_Sentido = it.FieldByName("Sentido").AsString();
    pedido.Agencia_Codigo = Seccionamento_Codigo;
    // t is held in a local because calc refers to an object reached through it, and must last
    // until the values are copied.
    const std::shared_ptr<TTarifaV1> t = alp::PrecificarComplemento(pedido);
    const TTarifaCalculadaV1& calc = *t->TarifaCalculada();
    TComplementoVoucher v;
    v.TarifaReal = calc.TarifaReal();
    v.TarifaGravar = calc.TarifaGravar();
    v.DescontoValor = calc.DescontoValor();
    v.DescontoPercentual = calc.DescontoPercentual();
    v.DescontoMsgPassagem = calc.DescontoMsgPassagem();
    // The taxes are worked out on the fare to be recorded, so TarifaGravar has to be set before
    // this call.
    v.Tributos = alp::TributosComplemento(evento, pedido.Origem_Codigo, pedido.Destino_Codigo, v.TarifaGravar);
    return v;
}

} // namespace

// Everything that is the same for all the vouchers (company code, operator, passengers, amounts)
// is resolved before the loop, and the loop then writes the ticket, its link, the sale item and
// the complement in that order. The later writes need the ticket's Id. Confirmar comes after the
// last voucher, so a failure midway leaves the transaction unconfirmed.
void TSMAlp::GerarVoucherRequisitada(std::int32_t AlpPassagem_Id, std::int32_t Venda_Id,
                                     const std::string& Seccionamento_Codigo, const std::string& Funcionario_CodigoSAT,
                                     const std::string& Terminal_Nome, const std::shared_ptr<TImpressoPersistent>& pImpresso,
                                     bool TipoVoucherConfigurado)
{
    (void)Funcionario_CodigoSAT; // accepted, not used
    (void)Terminal_Nome;
    (void)TipoVoucherConfigurado;
    // Works on a copy: a null pointer becomes an empty form, and the caller's Bilhete_Numero is
    // not advanced by the call.
    const TImpressoPersistent impresso = pImpresso ? *pImpresso : TImpressoPersistent();
    const std::string modelo = impresso.Modelo_Codigo, serie = impresso.Serie_Codigo;
    // These flags choose how the sale item is written, and voucher also chooses the company code.
    // substr from position 0 accepts a model shorter than three characters, even an empty one.
    const bool eletronico = modelo.substr(0, 3) == "BPE" || modelo == "VOUCHER";
    // This test ignores case and outer blanks, while the one above is exact, so " voucher" sets
    // this flag and not eletronico. The branch in the loop tests both.
    const bool voucher = rtl::SameText(rtl::Trim(modelo), "VOUCHER");
    const bool ecf = rtl::SameText(modelo.substr(0, 3), "ECF");
    // Company "12" becomes "00012".
    const std::string empresa5 = PadL(impresso.Empresa_Codigo, 5, U'0');

    // One connection is used for the lock, the counts and the inserts, since a row lock protects
    // just the transaction that holds it.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::NivelTransacao transacao(c);
        // An unknown itinerary ends the call quietly, with nothing written. The empty transaction
        // is still confirmed so that its level is closed.
        if (Abrir(c, kSqlTravarItinerario, {{"Id", AlpPassagem_Id}})->IsEmpty()) {
            transacao.Confirmar();
            return;
        }
        // Trip, timetable, line and vehicle type are outer joins, so an itinerary without a trip
        // still gives a row, with those columns NULL. Sentido is then 2, because the SQL yields 1
        // for 'Ida' and 2 for everything else, NULL included.
        auto it = Abrir(c, kSqlItinerario.c_str(), {{"Id", AlpPassagem_Id}});
        const std::int32_t quantidade = it->FieldByName("Quantidade").AsInteger();
        // No quantity is treated as nothing to do, while a quantity already used up raises an
        // error below.
        if (quantidade <= 0) {
            transacao.Confirmar();
            return;
        }
        // The seats still to issue: the vouchers already issued on the itinerary (this sale's among them)
        // are not issued again.
        const std::int32_t emitidas = it->FieldByName("Emitidas").AsInteger();
        // With Quantidade 5 and two linked tickets whose SitBilh is 'N', three vouchers are
        // issued. A linked ticket in another state does not count, so its seat becomes available
        // again.
        const std::int32_t pendentes = quantidade - emitidas;
        if (pendentes <= 0) GerarErro("As passagens desta ALP já foram emitidas.");

        // A NULL ALP_Id becomes 0, which skips the company query and leaves empresaRequisicao
        // empty.
        const std::int32_t alpId = it->FieldByName("ALP_Id").IsNull() ? 0 : it->FieldByName("ALP_Id").AsInteger();
        std::string empresaRequisicao;
        if (alpId > 0) {
            auto r = Abrir(c, kSqlEmpresaRequisicao, {{"Alp_Id", alpId}});
            if (!r->IsEmpty()) empresaRequisicao = r->Fields(0).AsString();
        }
        // Goes to the Codigo column, while Empresa always receives empresa5. For other models both
        // are equal. For the VOUCHER model it is the company of the requisition's contract or, if
        // none was found, the voucher code configured for the agency.
        const std::string codigo = !voucher ? empresa5
                                   : !empresaRequisicao.empty()
                                       ? PadL(empresaRequisicao, 5, U'0')
                                       : PadL(KorvaneServidor->Empresa_CodigoVoucher(Seccionamento_Codigo), 5, U'0');
        auto vendedor = Abrir(c, kSqlVendedor, {{"Venda_Id", Venda_Id}});
        // A missing sale gives a NULL operator and does not stop the issue.
        const rtl::Variant operador = vendedor->IsEmpty() ? rtl::Variant(rtl::Null) : vendedor->FieldByName("Operador").Value();

        std::vector<TPassageiro> passageiros;
        // The whole list is loaded, including passengers of earlier vouchers, because the index
        // used below counts from its start.
        auto p = Abrir(c, kSqlPassageiros, {{"Id", AlpPassagem_Id}});
        for (p->First(); !p->Eof(); p->Next()) {
            TPassageiro x;
            x.NumDoc = p->FieldByName("NumDoc").AsString();
            x.Nome = p->FieldByName("Nome").AsString();
            // NULL or the zero date: no birth date.
            if (!p->FieldByName("DataNascimento").IsNull() && p->FieldByName("DataNascimento").AsDateTime().Value != 0)
                x.DataNascimento = rtl::Variant(rtl::DateOf(p->FieldByName("DataNascimento").AsDateTime()));
            passageiros.push_back(x);
        }

        std::unique_ptr<host::TVendasParaAlp> vendas = host::CriarVendasParaAlp();
        const std::string origem = it->FieldByName("Origem_Codigo").AsString(), destino = it->FieldByName("Destino_Codigo").AsString();
        const std::string tipLin = vendas->CalcTipLin(origem, destino);
        // Tarifa already has the itinerary's discount taken off by the query, and Pedagio and
        // Balsa are sums that are 0 when there are no additionals. No discount may be subtracted
        // again here.
        const rtl::Currency tarifa = it->FieldByName("Tarifa").AsCurrency(), seguro = it->FieldByName("Seguro").AsCurrency(),
                            taxa = it->FieldByName("TaxaEmbarque").AsCurrency(),
                            pedagio = it->FieldByName("Pedagio").AsCurrency(), balsa = it->FieldByName("Balsa").AsCurrency();
        // Kept as a Variant so that an itinerary without a trip stores NULL in the complement, not
        // 0.
        const rtl::Variant viagemId =
            it->FieldByName("Viagem_Id").IsNull() ? rtl::Variant(rtl::Null) : rtl::Variant(it->FieldByName("Viagem_Id").AsInteger());
        // Stays empty until a voucher needs a complement, so no pricing is done if none does.
        std::unique_ptr<TComplementoVoucher> complemento;

        for (std::int32_t k = 1; k <= pendentes; ++k) {
            // Numbering starts after the form passed: with Bilhete_Numero 1200 and three pending
            // seats, the vouchers are 1201, 1202 and 1203. The sum is made in 64 bits so that it
            // cannot overflow.
            const std::int64_t numero = static_cast<std::int64_t>(impresso.Bilhete_Numero) + k;
            // Number 1201 is stored as "0000001201", and the same text is handed to the sales
            // writers.
            const std::string bilhete10 = PadL(std::to_string(numero), 10, U'0');
            // The passenger after those of the vouchers issued before; none past the end of the list.
            const std::size_t indice = static_cast<std::size_t>(emitidas + k - 1);
            // With two vouchers issued before, k = 1 gives index 2, the third passenger. If the
            // list has three names, k = 2 gives index 3 and a voucher without name or document.
            const TPassageiro passageiro = indice < passageiros.size() ? passageiros[indice] : TPassageiro();

            Executar(c, kSqlInserirVoucher,
                     {{"Empresa", empresa5},
                      {"Codigo", codigo},
                      {"Modelo", PadL(modelo, 10, U' ')},
                      {"Serie", PadL(serie, 5, U' ')},
                      {"Bilhete", bilhete10},
                      {"Venda", rtl::Variant(rtl::Now())},
                      {"Saida", it->FieldByName("Viagem_DataSaida").Value()},
                      {"HorInic", it->FieldByName("Viagem_HoraSaida").IsNull()
                                      ? rtl::Variant(rtl::Null)
                                      : rtl::Variant(rtl::TimeOf(Data(*it, "Viagem_HoraSaida")))},
                      {"CodLin", it->FieldByName("Linha_Codigo").Value()},
                      {"Sentido", it->FieldByName("Sentido").AsString()},
                      {"Categ", it->FieldByName("Categoria").Value()},
                      {"CodOrig", origem},
                      {"CodDes", destino},
                      {"CodEmb", it->FieldByName("Embarque_Codigo").Value()},
                      {"Desemb", it->FieldByName("Desembarque_Codigo").Value()},
                      {"Tarifa", tarifa},
                      {"Seguro", seguro},
                      {"TaxaEmb", taxa},
                      {"Balsa", balsa},
                      {"Pedagio", pedagio},
                      {"Agencia", Seccionamento_Codigo},
                      {"TipLin", tipLin},
                      {"NomePass", passageiro.Nome},
                      {"NumDoc", passageiro.NumDoc},
                      {"Operador", operador}});
            // Must be read before the next insert on this connection, because the link row below
            // would replace the last generated Id.
            const std::int32_t id = KorvaneServidor->GetLastInsertId(c);
            Executar(c, kSqlEmitida, {{"AlpPassagem_Id", AlpPassagem_Id}, {"MSGPA50_Id", id}});

            // The ECF test comes first, then the electronic models, and what remains is treated as
            // a printed form. The electronic writer finds the ticket by its Id and receives this
            // connection; the other two identify it by company, model, series and number.
            if (ecf)
                vendas->GravarVendaItemECF(Venda_Id, impresso.Empresa_Codigo, modelo, serie, bilhete10);
            else if (voucher || eletronico)
                vendas->BPe_GravarVendaItem(Venda_Id, id, c);
            else {
                vendas->GravarVendaItem(Venda_Id, impresso.Empresa_Codigo, modelo, serie, bilhete10);
                std::string erro;
                // Printed forms come out of stock, so the number just used has to be marked. If
                // that is refused, the error ends the whole call, not just this voucher.
                if (!estoque::MarcarImpressoUtilizado(impresso.Empresa_Codigo, modelo, serie,
                                                      static_cast<std::int32_t>(numero), c, true, &erro))
                    GerarErro("Erro ao marcar impresso como utilizado: " + erro);
            }

            // Checked after the sale item is written, so a complement that exists by then is not
            // duplicated. The voucher itself is complete at this point and the loop moves on to
            // the next.
            if (!Abrir(c, kSqlTemComplemento, {{"Id", id}})->IsEmpty()) continue;
            // Priced for the first voucher that needs it and reused for the rest, which saves
            // repeating the fare and tax lookups.
            if (!complemento)
                complemento = std::make_unique<TComplementoVoucher>(
                    PrecificarComplemento(SMEvento(), *it, impresso, Seccionamento_Codigo));
            const TComplementoVoucher& v = *complemento;
            // ValorTotalPago is built from the itinerary's own amounts, not from the priced fare:
            // 80.00 + 3.00 + 4.50 + 0.00 + 2.50 gives 90.00. An empty discount message is stored
            // as NULL.
            Executar(c, kSqlInserirComplemento,
                     {{"MSGPA50_Id", id},
                      {"Viagem_Id", viagemId},
                      {"TarifaReal", v.TarifaReal},
                      {"TarifaPromocional", v.TarifaGravar},
                      {"DescontoValor", v.DescontoValor},
                      {"DescontoPercentagem", v.DescontoPercentual},
                      {"DescontoMsgPassagem", v.DescontoMsgPassagem.empty() ? rtl::Variant(rtl::Null)
                                                                            : rtl::Variant(v.DescontoMsgPassagem)},
                      {"ValorTotalPago", tarifa + taxa + pedagio + balsa + seguro},
                      {"ICMSPercentagem", v.Tributos.ICMSPercentagem},
                      {"ICMSValor", v.Tributos.ICMSValor},
                      {"OutrosTributosPercentagem", v.Tributos.OutrosPercentagem},
                      {"OutrosTributosValor", v.Tributos.OutrosValor},
                      {"PassageiroDataNascimento", passageiro.DataNascimento}});
        }
        // Ends the transaction and with it the lock taken at the start, so a waiting call can go
        // on and will count these vouchers.
        transacao.Confirmar();
    } catch (const std::exception& e) {
        // Puts a common heading above the cause, which follows on a line of its own. This covers
        // errors from the database and from the sales writers alike.
        GerarErro(std::string("Erro ao emitir voucher no atendimento\r\n") + e.what());
    }
}
