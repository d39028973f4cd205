// TSMVendas: completing an open-date ticket as it is typed, the requisition a contract sale opens and
// the system-log entry of a reservation confirmation.
#include "common/ZuDialogs.h"
#include "common/ZuHorario.h"
#include "common/ZuUtils.h"
#include "common/uCLVendaPassagemAberta.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/Servico.h"
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The issue date is the database server's own day, through CURDATE(), not one the caller passes.
// Situacao and Confirmada are fixed here, so a requisition opens as 'Normal' and already
// confirmed.
const char* const kSqlNovaRequisicao =
    "INSERT INTO Requisicao (Seccionamento_Id_Agencia, Pessoa_Id_Agente, Contrato_Id, NumeroManual, DataEmissao,"
    " Situacao, Confirmada, QtdMaxPassagem)"
    " VALUES (:Seccionamento_Id, :Pessoa_Id, :Contrato_Id, :NumeroManual, CURDATE(), 'Normal', 1, :QtdMaxPassagem)";
// LAST_INSERT_ID() belongs to one MySQL connection, so this must run on the connection that did
// the insert, before another insert there replaces the value.
const char* const kSqlUltimoId = "SELECT LAST_INSERT_ID() AS Id";
// Several users may share one SAT code; ordering by IdUser makes the lowest id the stable choice.
const char* const kSqlUsuarioSAT =
    "SELECT U.IdUser FROM Usuarios U JOIN PessoaFuncionario F ON F.Pessoa_Id = U.Pessoa_Id_Funcionario"
    " WHERE F.CodigoSAT = :CodigoSAT ORDER BY U.IdUser LIMIT 1";
const char* const kOperacaoReserva = "Confirmação de reserva (ZGV XE)";

// The inner joins need the line, its person and that person's company record; if one is missing
// there is no row, and the caller blanks both company fields.
const char* const kSqlEmpresaDaLinha =
    "SELECT PessoaEmpresa.Codigo, Pessoa.NomeUsual FROM Linha"
    " JOIN Pessoa ON Pessoa.Id = Linha.Pessoa_Id"
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
    " WHERE Linha.Codigo = :Linha_Codigo LIMIT 1";
const char* const kSqlLinhaBloqueada = "SELECT 1 FROM LinhaBloqueadaZGV WHERE Codigo = :Codigo LIMIT 1";
const char* const kSqlFuncionarioSAT =
    "SELECT Pessoa_Id FROM PessoaFuncionario WHERE CodigoSAT = :CodigoSAT ORDER BY Pessoa_Id LIMIT 1";
// Holding this permission only adds a log line in CompletarDigitacao_v3; the fare and the flow
// there are the same without it.
const char* const kPermissaoIdosoParcial = "actMarcarPassagemIdosoParcialForaPrazo";

// Returns the query already open, so callers test IsEmpty() before reading a field. It uses a read
// query; the requisition and the reservation log go through CriarADQueryGravacao instead.
std::unique_ptr<db::Query> AbrirLeitura(const char* sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// A tax of `aliquota` percent on `base`, to the cent with a half cent away from zero, from the exact
// product of the two amounts in ten-thousandths (never through a binary fraction): that product
// counts hundred-millionths of a cent of the tax.
double ImpostoEmCentavos(rtl::Currency base, double aliquota)
{
    // A base of 10.05 at 10 percent is 100500 * 100000 = 10050000000, which is 100.5 cents. The
    // 128-bit type keeps the product of two 64-bit raw values from overflowing.
    const __int128 produto = static_cast<__int128>(base.Raw()) * rtl::Currency(aliquota).Raw();
    constexpr __int128 porCentavo = 100000000;
    // Rounding works on the magnitude because integer division truncates toward zero: adding half
    // a cent to -100.5 cents directly would give -100, while this way gives -101, the mirror of
    // the positive case.
    const __int128 modulo = produto < 0 ? -produto : produto;
    __int128 centavos = (modulo + porCentavo / 2) / porCentavo;
    if (produto < 0) centavos = -centavos;
    // Cents times 100 are ten-thousandths again: 101 cents become raw 10100, that is 1.01.
    return rtl::Currency::FromRaw(static_cast<std::int64_t>(centavos * 100)).ToDouble();
}

// The sale's rows that are the outward leg of a ticket from `origem` to `destino`: not of type "02"
// or "14" (a ticket without type counts), the reverse stops, and in no combined sale yet (the loader
// gives 0 for none). The last one wins; 0 when none.
std::int32_t PassagemIdaDaVenda(const rtl::Variant& passagens, const std::string& origem, const std::string& destino)
{
    // A sale with no ticket data yet has nothing to pair with, and the empty value must not reach
    // AsBytes().
    if (passagens.IsNull() || passagens.IsEmpty()) return 0;
    data::TClientDataSet cds;
    cds.SetData(passagens.AsBytes());
    std::int32_t ida = 0;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const std::string tipo = cds.FieldByName("TipoBilh").AsString();
        if (rtl::SameText(tipo, "02") || rtl::SameText(tipo, "14")) continue;
        // The comparison is crossed on purpose: for a ticket from B to A, the row wanted has
        // CodOrig A and CodDes B.
        if (!IgualTexto(cds.FieldByName("CodOrig").AsString(), destino)) continue;
        if (!IgualTexto(cds.FieldByName("CodDes").AsString(), origem)) continue;
        if (cds.FieldByName("PassagemVendaCasada").AsInteger() != 0) continue;
        ida = cds.FieldByName("Id").AsInteger();
    }
    return ida;
}

} // namespace

// Fills the caller's ticket in place, each step feeding the next: the stops settled in step 1
// decide the direction, the paired outward leg and the fare search, and the pairing is itself an
// input to that search. A refusal part-way leaves the fields already set as they are, since
// nothing is restored. A ticket with excess baggage still goes through the checks and the fare
// search, but leaves before its amounts are written.
void TSMVendas::CompletarDigitacao_v3(std::shared_ptr<TVendaPassagemAberta_v3>& pPA)
{
    if (!pPA) GerarErro("Passagem não informada.");
    TVendaPassagemAberta_v3& pa = *pPA;

    // 1. The line's resource for the leg moves the journey's ends; the passenger's stay as boarding
    // and alighting.
    {
        // The codes are copied to locals so that the call can change them, then all four are
        // written back. The direction handed over is the one the ticket arrived with; step 2 works
        // it out again from the resulting stops.
        std::string origem = pa.Origem_Codigo(), destino = pa.Destino_Codigo();
        std::string embarque = pa.Embarque_Codigo(), desembarque = pa.Desembarque_Codigo();
        TZuHorarioVerifica verifica;
        verifica.Connection = KorvaneServidor->ConexaoMysqlGravacao();
        verifica.VerificarRecurso_NEW(origem, destino, embarque, desembarque, pa.Linha_Codigo(), pa.Sentido());
        pa.SetOrigem_Codigo(origem);
        pa.SetDestino_Codigo(destino);
        pa.SetEmbarque_Codigo(embarque);
        pa.SetDesembarque_Codigo(desembarque);
    }

    // 2. The direction from the stops' marks.
    const double sentido = SMEvento().BuscarSentido(pa.Origem_Codigo(), pa.Destino_Codigo(), pa.Embarque_Codigo(),
                                                    pa.Desembarque_Codigo(), pa.Linha_Codigo());
    // Only 1 means outward; every other result is stored as "Volta". The fare search reads this
    // text back through pa.Sentido().
    pa.SetSentido(sentido == 1 ? "Ida" : "Volta");

    // 3. The company that runs the line.
    {
        auto q = AbrirLeitura(kSqlEmpresaDaLinha, {{"Linha_Codigo", pa.Linha_Codigo()}});
        // Without a row both fields are blanked rather than kept, so a company left from an
        // earlier line cannot stay on the ticket.
        pa.SetEmpresaViajou_Codigo(q->IsEmpty() ? std::string() : q->FieldByName("Codigo").AsString());
        pa.SetEmpresaViajou_NomeUsual(q->IsEmpty() ? std::string() : q->FieldByName("NomeUsual").AsString());
    }

    // 4. The employee's RMD type.
    {
        // The pointer starts null and is tested after the call; if it is still null, number and
        // description are blanked and the ticket goes on.
        std::shared_ptr<TTipoRmd> rmd;
        SMEvento().BuscarTipoRmd(rmd, pa.Funcionario_CodigoSAT());
        pa.SetNumeroRmd(rmd ? rmd->Codigo : std::string());
        pa.SetTipoRmd_Descricao(rmd ? rmd->Descricao : std::string());
    }

    // 5. A line blocked for this system is refused before any fare is searched.
    if (!AbrirLeitura(kSqlLinhaBloqueada, {{"Codigo", pa.Linha_Codigo()}})->IsEmpty())
        GerarErro("\r\rLinha \"" + pa.Linha_Codigo() + "\" bloqueada para vendas no ZGV.\r"
                  "Utilize o Viarota para realizar vendas nessa linha.");

    // 6. The return leg of an outward ticket of the same sale.
    if (const std::int32_t ida = PassagemIdaDaVenda(CarregarPassagens(pa.Venda_Id()), pa.Origem_Codigo(),
                                                    pa.Destino_Codigo())) {
        // Set only when a leg is found; otherwise the flag and id keep what the ticket already
        // held. This has to come before step 7, which copies the flag into the discount search.
        pa.SetVendaCasada(true);
        pa.SetPassagem_Id_Ida_VendaCasada(ida);
    }

    // 7. The fare with its effective discount.
    auto t = std::make_shared<TTarifaDesconto_v2>();
    t->Linha_Codigo = pa.Linha_Codigo();
    // Date fields are cut to the day and HoraSaida to the time of day, so a value carrying both
    // parts does not bring the other one into the search.
    t->DataViagem = rtl::DateOf(pa.DataHoraViagem());
    t->DataVenda = rtl::DateOf(pa.DataVenda());
    t->DataSaida = rtl::DateOf(pa.DataSaida());
    t->HoraSaida = rtl::TimeOf(pa.HoraSaida());
    t->Origem_Codigo = pa.Origem_Codigo();
    t->Destino_Codigo = pa.Destino_Codigo();
    t->Embarque_Codigo = pa.Embarque_Codigo();
    t->Desembarque_Codigo = pa.Desembarque_Codigo();
    t->TipoVeiculo_Id = SMEvento().TipoVeiculo_Id(pa.Categoria_Codigo());
    t->BuscarLinhaEstadual = true;
    t->MostrarMsgErro = true;
    // This reference points into the object t holds before the search, so it serves for filling
    // the inputs only.
    TDescontoBusca& busca = *t->DescontoBusca;
    busca.Tipos = "dtEfetivo";
    busca.Horario_Sentido = pa.Sentido();
    busca.Agencia_Codigo = pa.Agencia_Codigo();
    {
        auto f = AbrirLeitura(kSqlFuncionarioSAT, {{"CodigoSAT", pa.Funcionario_CodigoSAT()}});
        // An unknown SAT code does not stop the sale; the search runs with employee id 0.
        busca.Funcionario_Id = f->IsEmpty() ? 0 : f->FieldByName("Pessoa_Id").AsInteger();
    }
    busca.TipoVeiculo_Id = t->TipoVeiculo_Id;
    busca.VendaCasada = pa.VendaCasada();
    // The search may hand back other nested objects: read them from t afterwards.
    if (!SMTarifa().BuscarTarifaDesconto_v2(t)) GerarErro("Tarifa não disponível para origem x destino.");

    // 8.
    if (VerificarPermissao(kPermissaoIdosoParcial, pa.Usuario_Id()))
        KorvaneServidor->InserirLog("Usuário " + std::to_string(pa.Usuario_Id()) +
                                    " com permissão para marcar idoso parcial - Bilhete " +
                                    std::to_string(pa.Bilhete_Numero()));

    // 9. Tax rates.
    const double aliquotaICMS = SMTarifa().ICMSAgencia(pa.Origem_Codigo());
    // Both rates are percentages, the form ImpostoEmCentavos expects.
    const double outrosTributos = SMTarifa().OutrosTributos("OutrosTributos");

    // 10. Fare, discounts, taxes and totals, unless the client keeps its own (excess baggage). The
    // amounts are added in currency, so the totals are exact to the cent.
    if (pa.TemExcesso()) return;
    // Stands in when the search returns no progressive discount, so the lines below need no null
    // test. It is a named object because dp refers to it until the end of the method.
    const TDesctoProgressivo_v2 semProgressivo;
    const TDesctoProgressivo_v2& dp = t->DescontoProgressivo ? *t->DescontoProgressivo : semProgressivo;
    const rtl::Currency tarifa = dp.Tarifa;
    // Both taxes are computed on the full fare, before any discount, and neither is added to the
    // total below.
    pa.SetICMS(ImpostoEmCentavos(tarifa, aliquotaICMS));
    pa.SetOutros(ImpostoEmCentavos(tarifa, outrosTributos));
    pa.SetTarifaTela(tarifa.ToDouble());
    pa.SetDescontoEfetivo(dp.DescEfetivo.ToDouble());
    pa.SetDescontoRecurso(dp.DescRecurso.ToDouble());
    pa.SetTaxaEmbarque(t->TaxaEmbarque.ToDouble());
    pa.SetSeguro(t->Seguro.ToDouble());
    pa.SetBalsa(t->Balsa.ToDouble());
    pa.SetPedagio(t->Pedagio.ToDouble());
    // Two discounts come from the search and two from the ticket itself. With a fare of 100.00,
    // 10.00 resource, 5.00 effective, 3.00 authorised and 2.00 limit, the net fare is 80.00;
    // insurance of 4.00 and a boarding fee of 6.00, with no ferry or toll, bring the total to
    // 90.00.
    const rtl::Currency liquida = tarifa - dp.DescRecurso - dp.DescEfetivo - rtl::Currency(pa.DescontoAutorizado()) -
                                  rtl::Currency(pa.DescontoLimite());
    pa.SetTarifaLiquida(liquida.ToDouble());
    pa.SetTotal((liquida + t->Seguro + t->TaxaEmbarque + t->Balsa + t->Pedagio).ToDouble());
    // Both pointers are tested because the search may have replaced the nested objects; 0 records
    // that no effective discount applied.
    pa.SetDesconto_Id(t->DescontoBusca && t->DescontoBusca->Efetivo ? t->DescontoBusca->Efetivo->Id() : 0);
    pa.SetTarifaReal(t->TarifaReal);
    pa.SetTarifaPromocional(t->TarifaPromocional);
    pa.SetDescontoValor(t->DescontoValor);
    pa.SetDescontoPercentagem(t->DescontoPercentagem);
    pa.SetDescontoMsgPassagem(t->DescontoMsgPassagem);
    pa.SetDescontoBeneficio(t->DescontoBeneficio);
    pa.SetTarifaTipo(t->TipoTarifa);
    // The amount paid restarts from an empty value whenever the totals are recalculated.
    pa.SetValorTotalPago(rtl::Currency());
}

// Opens at most one requisition per contract object: the new id is stored in Contrato, and a
// non-zero id makes a later call return at once. A null contract is ignored without an error.
void TSMVendas::GravarRequisicao(std::shared_ptr<TContrato>& Contrato, const std::shared_ptr<TSessao>& Sessao,
                                 const std::string& /*AlpPassagem_Id*/)
{
    if (!Contrato || Contrato->Requisicao_Id != 0) return;
    auto ins = KorvaneServidor->CriarADQueryGravacao(kSqlNovaRequisicao);
    // Without a session, agency and agent are both written as 0.
    db::AssignParams(ins->Params(), {{"Seccionamento_Id", Sessao ? Sessao->Seccionamento_Id : 0},
                                     {"Pessoa_Id", Sessao ? Sessao->Funcionario_Id : 0},
                                     {"Contrato_Id", Contrato->Id},
                                     {"NumeroManual", Contrato->NumeroManual},
                                     {"QtdMaxPassagem", Contrato->Qtd_PassagemEmitir}});
    ins->ExecSQL();
    auto id = KorvaneServidor->CriarADQueryGravacao(kSqlUltimoId);
    id->Open();
    Contrato->Requisicao_Id = id->IsEmpty() ? KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao())
                                            : id->FieldByName("Id").AsInteger();
}

// Writes one log entry, with its text built from the values passed in plus the line's description
// and the database clock.
void TSMVendas::GravarReservarHistorico(rtl::TDateTime pDataHoraExpiracao, rtl::TDateTime pDataHoraSaida,
                                        const std::string& pSeccionamentoCodigo, const std::string& pSeccionamentoNome,
                                        const std::string& pUsuarioCodSAT, const std::string& pUsuarioNome,
                                        const std::string& pLinha, std::int32_t /*pPassagem_Id*/)
{
    auto usuario = KorvaneServidor->CriarADQueryGravacao(kSqlUsuarioSAT);
    usuario->Params().ParamByName("CodigoSAT").SetAsString(pUsuarioCodSAT);
    usuario->Open();
    // An unknown SAT code ends the call silently: no entry is written and the caller is not told.
    if (usuario->IsEmpty()) return;
    // In these format strings "nn" is minutes, as "mm" would mean the month; a departure at 14:05
    // prints as 14:05.
    const std::string texto =
        std::string("Operação.....: ") + kOperacaoReserva + "\r\n" +
        "Seccionamento: " + pSeccionamentoCodigo + " - " + pSeccionamentoNome + "\r\n" +
        "Usuário......: " + pUsuarioCodSAT + " - " + pUsuarioNome + "\r\n" +
        "Data e hora..: " + rtl::DateTimeToStr(DataHoraBanco()) + " ( Servidor ) \r\n" +
        "Linha........: " + pLinha + "\r\n" +
        "Descrição....: " + SMPrincipal().Linha_Descricao(pLinha) + "\r\n" +
        "Data saída...: " + rtl::DateToStr(pDataHoraSaida) + "\r\n" +
        "Hora saída...: " + rtl::FormatDateTime("hh:nn", pDataHoraSaida) + "\r\n" +
        "Data expirar.: " + rtl::DateToStr(pDataHoraExpiracao) + "\r\n" +
        "Hora expirar.: " + rtl::FormatDateTime("hh:nn", pDataHoraExpiracao);
    KorvaneServidor->LogBanco("ZGV", kOperacaoReserva, texto, "", 0, usuario->FieldByName("IdUser").AsInteger());
}
