// TSMPassagem: writing the priced seats of a packet as reserved tickets, all in one transaction on the
// session's write connection. Per seat: the trip check, the release of the seat lock taken at marking,
// the seat check (which refuses a seat that another session still holds or has already taken), the
// take-over of older reservations of the seat, the ticket row, its discount receipt and its note.
//
// A seat held by one session and sent by others without its lock: the others' seat check sees the
// lock (committed at marking, so in every snapshot taken before the holder commits) or, after the
// holder's commit, the holder's ticket; either way they are refused and only the holder writes.
#include "common/ZuDescontoPassagem.h"
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/ZuVerificaPoltrona.h"
#include "common/uCLPassagem.h"
#include "host/uSMContainer.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/passagem/uSMPassagem.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>
#include <vector>

namespace {

// The row's own seat lock: the lock of that id on the same seat of the same departure, taken at the
// issuing agency. A lock id of another seat or agency is left alone (the seat check then sees it).
const char* const kSqlLiberarTrava =
    "DELETE FROM MyOrb.MSGPA90 WHERE Id = :Id AND CodLin = :CodLin AND Saida = :Saida AND HorInic = :HorInic"
    " AND Sentido = :Sentido AND Poltrona = :Poltrona AND Agencia = :Agencia";

// Reservations of the seat on the same leg (line, departure, direction, boarding and alighting stops)
// whose trip exists and that may still be taken over: their own departure has not passed at the
// boarding agency, or they are sale reservations (RESERVA/99999) or pre-paid voucher reservations
// whose bus has not been recorded at the boarding agency yet. A reservation without a travel date or
// time has passed; an agency code that names no agency gives no local time (not in force by time).
// Locked, since each row found is then retired.
const char* const kSqlReservasParaSubstituir =
    "SELECT Reserva.Id FROM MyOrb.MSGPA50 Reserva"
    " JOIN Linha ON Linha.Codigo = Reserva.CodLin"
    " JOIN Horario ON Horario.Linha_Id = Linha.Id AND Horario.Sentido = IF(Reserva.Sentido = '1', 'Ida', 'Volta')"
    " JOIN Viagem ON Viagem.Horario_Id = Horario.Id AND Viagem.DataSaida = Reserva.Saida"
    "  AND Viagem.HoraSaida = Reserva.HorInic"
    " LEFT JOIN Seccionamento Embarque ON Embarque.Codigo = Reserva.CodEmb"
    " WHERE Reserva.CodLin = :CodLin AND Reserva.Saida = :Saida AND Reserva.HorInic = :HorInic"
    "  AND Reserva.Sentido = :Sentido AND Reserva.CodEmb = :CodEmb AND Reserva.Desemb = :Desemb"
    "  AND Reserva.Poltrona = :Poltrona AND Reserva.TipoBilh = '04' AND Reserva.SitBilh = 'N'"
    "  AND (IFNULL(TIMESTAMP(Reserva.Viagem, Reserva.HorPart) >= Func_HoraLocalSecc(Embarque.Id, CURRENT_TIMESTAMP), 0)"
    "   OR (IFNULL(Func_ExisteDigitacaoCarro(Viagem.Id, Embarque.Id), 0) = 0"
    "    AND ((TRIM(Reserva.Modelo) = 'RESERVA' AND TRIM(Reserva.Serie) = '99999')"
    "     OR EXISTS (SELECT 1 FROM ALPPassagemReserva WHERE ALPPassagemReserva.MSGPA50_Id = Reserva.Id))))"
    " GROUP BY Reserva.Id ORDER BY Reserva.Id FOR UPDATE";

const char* const kSqlSubstituirReserva = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'S' WHERE Id = :Id";

const char* const kSqlInserirPassagem =
    "INSERT INTO MyOrb.MSGPA50 (Codigo, Modelo, Serie, Bilhete, Venda, Hora, Saida, HorInic, Viagem, HorPart,"
    " CodLin, Linha, Sentido, Categ, TipLin, MotViag, Empresa, Poltrona, CodOrig, CodDes, CodEmb, Desemb,"
    " Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, Acres, Desconto, CodAgExt, Agencia, TipoBilh, SitBilh,"
    " Tipo, NomePass, NumDoc, OrgExp, Fone, Class, TipoSI, OpDigit, DataDigit, OperConf, Operador, CodOAg,"
    " SerieRMD, ModRMD, NumRMD, NumReq)"
    " VALUES (:Codigo, :Modelo, :Serie, :Bilhete, :Venda, :Hora, :Saida, :HorInic, :Viagem, :HorPart,"
    " :CodLin, :Linha, :Sentido, :Categ, :TipLin, :MotViag, :Empresa, :Poltrona, :CodOrig, :CodDes, :CodEmb,"
    " :Desemb, :Tarifa, :Seguro, :TaxaEmb, :Balsa, :Pedagio, :ExcBag, :Acres, :Desconto, :CodAgExt, :Agencia,"
    " :TipoBilh, :SitBilh, :Tipo, :NomePass, :NumDoc, :OrgExp, :Fone, :Class, :TipoSI, :OpDigit, :DataDigit,"
    " :OperConf, :Operador, :CodOAg, :SerieRMD, :ModRMD, :NumRMD, :NumReq)";

const char* const kCrLf = "\r\n";

// `texto` left-padded with `c` to `n` characters; a longer text is kept whole.
std::string Preencher(const std::string& texto, std::size_t n, char c)
{
    return texto.size() >= n ? texto : std::string(n - texto.size(), c) + texto;
}

// The value of a parameter: an empty text and a zero date-time go as a NULL text; amounts and other
// numbers as they are (a zero amount stays 0).
void AtribuirParametro(db::TParam& p, const rtl::Variant& valor)
{
    p.SetValue(valor);
    const bool vazio = (valor.VarType() == rtl::TVarType::varString && valor.AsString().empty()) ||
                       (valor.VarType() == rtl::TVarType::varDate && valor.AsDateTime().Value == 0);
    if (vazio) {
        p.DataType = data::ftString;
        p.Clear();
    }
}

rtl::Variant Data(rtl::TDateTime d) { return rtl::Variant(d); }

std::string Linhas(const std::vector<std::string>& linhas)
{
    std::string s;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (i) s += kCrLf;
        s += linhas[i];
    }
    return s;
}

std::string DataHoraServidor()
{
    return rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) ";
}

} // namespace

std::string TSMPassagem::RetornarTipoLinha(TSMPrincipal& principal, const std::string& Origem_Codigo,
                                           const std::string& Destino_Codigo)
{
    // The line type rule (country and state of the two agencies) is the principal module's own.
    return principal.CalcTipLin(Origem_Codigo, Destino_Codigo);
}

void TSMPassagem::GravarHistoricoPassagem(std::int32_t Passagem_Id, const std::string& Texto)
{
    if (Passagem_Id == 0) {
        KorvaneServidor->InserirLog("Erro ao gravar Histórico de passagem! Passagem_Id = 0");
        return;
    }
    KorvaneServidor->GravarHistoricoPassagem(Passagem_Id, Texto, FConexaoGravacao);
}

void TSMPassagem::GravarPassagem(TPassagem& P)
{
    db::Query q;
    q.SetConnection(FConexaoGravacao);
    q.SetSQL(kSqlInserirPassagem);
    auto atribuir = [&q](const char* nome, const rtl::Variant& v) { AtribuirParametro(q.ParamByName(nome), v); };
    atribuir("Codigo", P.Codigo());
    atribuir("Modelo", P.Modelo());
    atribuir("Serie", P.Serie());
    atribuir("Bilhete", P.Numero());
    atribuir("Venda", Data(P.Venda_Data()));
    atribuir("Hora", Data(P.Venda_Hora()));
    atribuir("Saida", Data(P.Viagem_DataSaida()));
    atribuir("HorInic", Data(P.Viagem_HoraSaida()));
    atribuir("Viagem", Data(P.Viagem_DataPartida()));
    atribuir("HorPart", Data(P.Viagem_HoraPartida()));
    atribuir("CodLin", P.Venda_Linha());
    atribuir("Linha", P.Viagem_Linha());
    atribuir("Sentido", P.Viagem_Sentido());
    atribuir("Categ", P.Viagem_Categoria());
    atribuir("TipLin", P.Viagem_LinhaTipo());
    atribuir("MotViag", P.Viagem_Motivo());
    atribuir("Empresa", P.Viagem_Empresa());
    atribuir("Poltrona", P.Poltrona());
    atribuir("CodOrig", P.Origem()->Codigo());
    atribuir("CodDes", P.Destino()->Codigo());
    atribuir("CodEmb", P.Embarque()->Codigo());
    atribuir("Desemb", P.Desembarque()->Codigo());
    atribuir("Tarifa", P.Tarifa());
    atribuir("Seguro", P.Seguro());
    atribuir("TaxaEmb", P.TaxaEmbarque());
    atribuir("Balsa", P.Balsa());
    atribuir("Pedagio", P.Pedagio());
    atribuir("ExcBag", P.ExcessoBagagem());
    atribuir("Acres", P.Acrescimo());
    atribuir("Desconto", P.Desconto());
    atribuir("CodAgExt", P.Agencia_Emitiu()->Codigo());
    atribuir("Agencia", P.Agencia_Marcou()->Codigo());
    atribuir("TipoBilh", P.Tipo());
    atribuir("SitBilh", P.Situacao());
    q.ParamByName("Tipo").SetAsString("1");
    atribuir("NomePass", P.Passageiro()->Nome());
    atribuir("NumDoc", P.Passageiro()->NumDoc());
    atribuir("OrgExp", P.Passageiro()->OrgExp());
    atribuir("Fone", P.Passageiro()->Telefone());
    atribuir("Class", P.Classificacao());
    atribuir("TipoSI", P.TipoSI());
    atribuir("OpDigit", P.Operador_Digitou()->CodigoSAT());
    atribuir("DataDigit", Data(P.Venda_DataDigitacao()));
    atribuir("OperConf", P.Operador_Confirmou()->CodigoSAT());
    atribuir("Operador", P.Operador_Emitiu()->CodigoSAT());
    atribuir("CodOAg", P.RMD()->Tipo());
    atribuir("SerieRMD", P.RMD()->Serie());
    atribuir("ModRMD", P.RMD()->Modelo());
    atribuir("NumRMD", P.RMD()->Numero());
    atribuir("NumReq", P.Requisicao());
    try {
        q.ExecSQL();
    } catch (const std::exception&) {
        // The database's own message is not passed on.
        GerarErro("Erro ao gravar a passagem!");
    }
    P.SetPassagem_Id(KorvaneServidor->GetLastInsertId(FConexaoGravacao));
}

void TSMPassagem::Executar(const rtl::Variant& cdsPassagem, const std::shared_ptr<TPassagem>& Passagem)
{
    DSServerModuleCreate();
    if (!Passagem) GerarErro("Passagem não informada.");
    TPassagem& P = *Passagem;
    TSMPrincipal principal;
    TSMHorarios horarios;
    data::TClientDataSet cds;
    cds.SetData(cdsPassagem.AsBytes());

    const std::string agencia = P.Agencia_Emitiu()->Codigo();
    const std::string agenciaNome = P.Agencia_Emitiu()->Nome();
    const std::string operador = P.Operador_Emitiu()->CodigoSAT();
    const std::string operadorNome = P.Operador_Emitiu()->NomeUsual();
    std::string operacao;

    FConexaoGravacao->StartTransaction();
    try {
        for (cds.First(); !cds.Eof(); cds.Next()) {
            auto campo = [&cds](const char* nome) -> data::TField& { return cds.FieldByName(nome); };
            const rtl::TDateTime venda = principal.Seccionamento_DataHora(agencia);

            const std::int32_t poltrona = campo("Poltrona").AsInteger();
            const std::string linha = campo("Linha_Codigo").AsString();
            const std::string sentido = campo("Sentido").AsString();
            const rtl::TDateTime saida = campo("DataHoraSaida").AsDateTime();
            std::string origem = campo("Origem_Codigo").AsString();
            std::string destino = campo("Destino_Codigo").AsString();
            std::string embarque = campo("Embarque_Codigo").AsString();
            std::string desembarque = campo("Desembarque_Codigo").AsString();

            const std::string recusa = horarios.VerificarHorario_NEW(origem, destino, embarque, desembarque, linha, sentido,
                                                                     campo("Categoria_Codigo").AsString(), "hvDataSaida",
                                                                     saida, poltrona, true, false);
            if (!recusa.empty()) GerarErro(recusa);

            db::Query trava;
            trava.SetConnection(FConexaoGravacao);
            trava.SetSQL(kSqlLiberarTrava);
            trava.ParamByName("Id").SetAsInteger(campo("Semaforo_Id").AsInteger());
            trava.ParamByName("CodLin").SetAsString(linha);
            trava.ParamByName("Saida").SetAsDate(rtl::DateOf(saida));
            trava.ParamByName("HorInic").SetAsTime(rtl::TimeOf(saida));
            trava.ParamByName("Sentido").SetAsString(IgualTexto(sentido, "Ida") ? "1" : "2");
            trava.ParamByName("Poltrona").SetAsInteger(poltrona);
            trava.ParamByName("Agencia").SetAsString(agencia);
            trava.ExecSQL();

            TZuVerificaPoltrona verifica;
            verifica.Connection = FConexaoGravacao;
            verifica.Agencia = agencia;
            verifica.Agente = operador;
            verifica.PodeSobreporReserva = P.PodeSobreporReserva;
            verifica.Linha = linha;
            verifica.DataSaida = rtl::DateOf(saida);
            verifica.HoraSaida = rtl::TimeOf(saida);
            verifica.Sentido = sentido;
            verifica.Embarque = embarque;
            verifica.Desembarque = desembarque;
            verifica.Poltrona = poltrona;
            verifica.Verificar();

            const std::string empresa = campo("Bilhete_Empresa").AsString();
            const std::string modelo = campo("Bilhete_Modelo").AsString();
            const std::string serie = campo("Bilhete_Serie").AsString();
            const std::string numero = Preencher(campo("Bilhete_Numero").AsString(), 10, '0');
            const std::string poltronaTexto = Preencher(std::to_string(poltrona), 2, '0');

            if (P.PodeSobreporReserva) {
                db::Query reservas;
                reservas.SetConnection(FConexaoGravacao);
                reservas.SetSQL(kSqlReservasParaSubstituir);
                reservas.ParamByName("CodLin").SetAsString(linha);
                reservas.ParamByName("Saida").SetAsDate(rtl::DateOf(saida));
                reservas.ParamByName("HorInic").SetAsTime(rtl::TimeOf(saida));
                reservas.ParamByName("Sentido").SetAsString(IgualTexto(sentido, "Ida") ? "1" : "2");
                reservas.ParamByName("CodEmb").SetAsString(embarque);
                reservas.ParamByName("Desemb").SetAsString(desembarque);
                reservas.ParamByName("Poltrona").SetAsString(poltronaTexto);
                reservas.Open();
                for (; !reservas.Eof(); reservas.Next()) {
                    const std::int32_t id = reservas.FieldByName("Id").AsInteger();
                    KorvaneServidor->ExecuteSQL(kSqlSubstituirReserva, FConexaoGravacao, {{"Id", id}});
                    GravarHistoricoPassagem(
                        id, Linhas({"Operação.....: Substituição de reserva", "Data e hora..: " + DataHoraServidor(),
                                    "Seccionamento: " + agencia + " - " + agenciaNome,
                                    "Usuário......: " + operador + " - " + operadorNome, "Empresa......: " + empresa,
                                    "Modelo.......: " + modelo, "Série........: " + serie, "Bilhete......: " + numero}));
                }
            }

            P.SetCodigo(empresa);
            P.SetModelo(Preencher(modelo, 10, ' ').substr(0, 10));
            P.SetSerie(Preencher(serie, 5, ' '));
            P.SetNumero(numero);
            P.SetViagem_DataSaida(saida);
            P.SetViagem_HoraSaida(saida);
            const rtl::TDateTime partida = campo("DataHoraViagem").AsDateTime();
            P.SetViagem_DataPartida(rtl::DateOf(partida));
            P.SetViagem_HoraPartida(rtl::TimeOf(partida));
            P.SetViagem_Empresa(campo("Empresa_Codigo").AsString());
            P.SetViagem_Linha(linha);
            P.SetVenda_Linha(linha);
            P.SetViagem_LinhaTipo(RetornarTipoLinha(principal, origem, destino));
            P.SetViagem_Sentido(sentido);
            P.SetViagem_Categoria(campo("Categoria_Codigo").AsString());
            // A packet without the travel-reason id leaves the reason empty (NULL).
            data::TField* motivo = cds.FindField("MotivoViagem_Id");
            P.SetViagem_Motivo(motivo ? motivo->AsString() : std::string());
            P.Origem()->SetCodigo(origem);
            P.Destino()->SetCodigo(destino);
            P.Embarque()->SetCodigo(embarque);
            P.Desembarque()->SetCodigo(desembarque);
            P.SetVenda_Data(rtl::DateOf(venda));
            P.SetVenda_Hora(rtl::TimeOf(venda));
            P.SetSituacao("N");
            P.SetPoltrona(poltronaTexto);
            P.SetTarifa(campo("TarifaGravar").AsCurrency());
            P.SetSeguro(campo("Seguro").AsCurrency());
            P.SetTaxaEmbarque(campo("TaxaEmbarque").AsCurrency());
            P.SetPedagio(campo("Adicional").AsCurrency());
            P.Passageiro()->SetNome(campo("Passageiro_Nome").AsString());
            P.Passageiro()->SetNumDoc(campo("Passageiro_CPF").AsString());
            P.Passageiro()->SetOrgExp(campo("Passageiro_RG").AsString());
            P.Passageiro()->SetTelefone(campo("Passageiro_Telefone").AsString());
            P.RMD()->SetTipo(P.Operador_Emitiu()->TipoRMD());
            P.RMD()->SetNumero(principal.GerarNumRmd(P.Venda_Data(), P.Tipo(), P.Viagem_LinhaTipo(), P.Classificacao(),
                                                     P.TipoSI(), P.RMD()->Tipo(), agencia));

            GravarPassagem(P);

            TZuDescontoPassagem desconto;
            desconto.SetConnection(FConexaoGravacao);
            desconto.Empresa = empresa;
            desconto.Modelo = modelo;
            desconto.Serie = serie;
            desconto.Bilhete = campo("Bilhete_Numero").AsString();
            desconto.Agencia = agencia;
            desconto.UsuarioSAT = operador;
            desconto.Nome = campo("Passageiro_Nome").AsString();
            desconto.Telefone = campo("Passageiro_Telefone").AsString();
            desconto.DataHoraGravacao = venda;
            desconto.ReciboManual = true;
            desconto.Gravar("Recurso", campo("DescontoRecurso").AsCurrency(), "");
            desconto.Gravar("Efetivo", campo("DescontoEfetivo").AsCurrency(), "");
            desconto.Gravar("Autorizado", campo("DescontoAutorizado").AsCurrency(), "");
            desconto.Gravar("Limite", campo("DescontoLimite").AsCurrency(), "");

            if (P.Operacao() == 0)
                operacao = "Reserva de poltrona";
            else if (P.Operacao() == 1)
                operacao = "Reserva temporária de poltrona";
            GravarHistoricoPassagem(
                P.Passagem_Id(),
                Linhas({"Operação.....: " + operacao, "Data e hora..: " + DataHoraServidor(),
                        "Seccionamento: " + agencia + " - " + agenciaNome,
                        "Usuário......: " + operador + " - " + operadorNome, "Linha........: " + linha,
                        "Descrição....: " + campo("Linha_Descricao").AsString(),
                        "Data saída...: " + rtl::DateToStr(rtl::DateOf(saida)),
                        "Hora saída...: " + rtl::FormatDateTime("hh:nn", saida)}));
        }
        FConexaoGravacao->Commit();
    } catch (...) {
        FConexaoGravacao->Rollback();
        throw;
    }
}
