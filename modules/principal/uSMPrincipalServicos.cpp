// TSMPrincipal: the parameter provider, the command queue, the RMD control number, health and status
// probes, the server's clock, the satisfaction survey, telephone extensions, the customised icon,
// validity periods and the SQL component wrappers.
#include "common/ZuDBMisc.h"
#include "common/ZuDialogs.h"
#include "common/ZuMD5.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Embarque.h"
#include "common/uTipo/Servico.h"
#include "host/uConfigLocal.h"
#include "host/uFiltroEstruturado.h"
#include "host/uParametro.h"
#include "host/uParametrosReservados.h"
#include "host/uSMContainer.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <cmath>
#include <exception>

namespace {

// The parameters without the rows that hold credentials; the condition's values are bound again
// before every fetch, so a client's parameter values never replace them.
const std::string kSqlParametroAntes = "SELECT * FROM Parametro WHERE NOT COALESCE(";
const std::string kSqlParametroDepois = ", FALSE) ORDER BY Nome ASC";

const char* const kSqlSeccionmanento =
    "SELECT ParametroSeccionamento.Id, ParametroSeccionamento.Parametro_Id, ParametroSeccionamento.Seccionamento_Id,"
    " Seccionamento.Codigo AS Seccionamento_Codigo, Seccionamento.Nome AS Seccionamento_Nome"
    " FROM ParametroSeccionamento JOIN Seccionamento ON Seccionamento.Id = ParametroSeccionamento.Seccionamento_Id"
    " WHERE ParametroSeccionamento.Parametro_Id = :Id";

const char* const kSqlZuWinCmd = "INSERT INTO ZuWinCmd(Comando, Controle, Sistema) VALUES(:Comando, :Controle, 1)";

const char* const kSqlTipoRmd = "SELECT TipoRMD FROM PessoaFuncionario WHERE CodigoSAT = :CodigoSAT LIMIT 1";

const char* const kSqlProbe = "SELECT IdUser, Login FROM Usuarios ORDER BY IdUser DESC LIMIT 1";

const char* const kSqlDataServidor = " SELECT CURRENT_TIMESTAMP ";

const char* const kSqlPesquisaSatisfacao =
    "INSERT INTO PesquisaSatisfacao(usuario_id,formularioUrl, datahoraregistro) VALUES (:usuario_id, :form, :data) ";

const char* const kSqlRamal = "SELECT Ramal FROM VoipRamal WHERE VoipRamal.Pessoa_Id = :Pessoa_Id ";
const char* const kSqlRamalUpdate = "UPDATE VoipRamal SET Ramal = :Ramal WHERE VoipRamal.Pessoa_Id = :Pessoa_Id ";
const char* const kSqlRamalInsert = "INSERT INTO VoipRamal(Pessoa_Id, Ramal) VALUES (:Pessoa_Id, :Ramal) ";
// The softphone's password column is never read.
const char* const kSqlRamalConsulta =
    "SELECT Ramal, Usuario, URL FROM VoipRamal WHERE VoipRamal.Pessoa_Id = :Pessoa_Id ";

const char* const kSqlIcone = "SELECT Arquivo AS Icone FROM Parametro WHERE Nome = :Nome";

const char* const kSqlVigenciaUpdate =
    " UPDATE Vigencia SET DataInicial = :DataInicial, ObsInicial = :ObsInicial,  DataFinal = :DataFinal,"
    " ObsFinal = :ObsFinal  WHERE Id = :Id ";
const char* const kSqlVigenciaInsert =
    " INSERT INTO Vigencia (DataInicial, HoraInicial, ObsInicial, DataFinal, HoraFinal, ObsFinal ) "
    " VALUES (:DataInicial, CURRENT_TIME, :ObsInicial, :DataFinal, CURRENT_TIME, :ObsFinal) ";

void Executar(const std::string& sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
}

// A text read as an integer; 0 for a text that is not a number.
std::int32_t Numero(const std::string& texto) { return rtl::StrToIntDef(texto, 0); }

std::string UltimoDigito(const std::string& texto) { return std::to_string(Numero(texto) % 10); }

// A table or column a client names: a plain identifier (Nome or Esquema.Nome), each part quoted.
std::string Identificador(const std::string& nome)
{
    if (!host::ReferenciaDeColunaValida(nome))
        GerarErroFmt("Identificador inválido: %s", {host::TextoParaMensagem(nome)});
    const std::size_t ponto = nome.find('.');
    if (ponto == std::string::npos) return "`" + nome + "`";
    return "`" + nome.substr(0, ponto) + "`.`" + nome.substr(ponto + 1) + "`";
}

// The condition of a client's read: the structured filter and the client-read rule of the table and
// of every column named (`campo` among them when given).
std::string Condicao(const std::string& tabela, const std::string& campo, const std::string& filtro,
                     db::TParamValues& params)
{
    host::TFiltroEstruturado f = host::LerFiltro(filtro);
    if (!campo.empty()) f.Colunas.push_back(campo);
    params = std::move(f.Parametros);
    const std::string regra = host::RestricaoLeituraCliente(tabela, f.Colunas, params);
    return "TRUE" + f.Sql + regra;
}

std::string LerDBMisc(const std::string& Campo, const std::string& Tabela, const std::string& Filtro)
{
    const std::string campo = Identificador(Campo);
    const std::string tabela = Identificador(Tabela);
    db::TParamValues params;
    const std::string condicao = Condicao(Tabela, Campo, Filtro, params);
    TZuDBMisc misc;
    misc.SetConnection(KorvaneServidor->ConexaoMysqlLeitura());
    return misc.AsString(TZuDBMisc::BuildSelect(campo, tabela, condicao), params);
}

} // namespace

// ---- Parameter provider --------------------------------------------------------------------------

void TSMPrincipal::MontarDSPParametro()
{
    db::TParamValues reservados;
    QParametro.SetSQL(kSqlParametroAntes + host::CondicaoParametroReservado("Parametro.Nome", reservados) +
                      kSqlParametroDepois);
    QSeccionmanento.SetSQL(kSqlSeccionmanento);
    DSPParametro.DataSet = &QParametro;
    // No TableName: the provider writes nothing back (a change is a record error).
    DSPParametro.AddDetail("QSeccionmanento", &QSeccionmanento);
    DSPParametro.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant&) {
        DSServerModuleCreate();
        db::TParamValues valores;
        host::CondicaoParametroReservado("Parametro.Nome", valores);
        QParametro.Close();
        db::AssignParams(QParametro.Params(), valores);
    };
}

void TSMPrincipal::DSServerModuleCreate()
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    for (db::Query* q : {&QParametro, &QSeccionmanento})
        if (q->GetConnection() != c) {
            q->Close();
            q->SetConnection(c);
        }
}

void TSMPrincipal::BeforeProviderCall(db::TDataSetProvider&) { DSServerModuleCreate(); }

// ---- Command queue -------------------------------------------------------------------------------

void TSMPrincipal::ZuWinCmd(const std::string& Comando)
{
    // The fixed number the agent shares; a deployment without it cannot queue commands.
    std::int64_t numero = 0;
    if (!rtl::TryStrToInt64(rtl::Trim(ConfigLocal().ControleZuWinCmd()), numero) || numero <= 0)
        GerarErro("Número de controle da fila de comandos não configurado.");
    const std::string controle = MD5ParaHex(MD5Texto(Comando + std::to_string(numero)));
    Executar(kSqlZuWinCmd, {{"Comando", TextoParaHex(rtl::Utf8ToWin1252(Comando))}, {"Controle", controle}});
}

// ---- RMD control number --------------------------------------------------------------------------

std::string TSMPrincipal::GerarNumRmd(rtl::TDateTime dVenda, const std::string& cTipoBilh, const std::string& cTipLin,
                                      const std::string& cClass, const std::string& cTipoSI,
                                      const std::string& cCodOAg, const std::string& cCodAgExt)
{
    const std::string tipoSI = rtl::Trim(cTipoSI).empty() ? "00" : cTipoSI;
    std::string data = "00000";
    if (static_cast<double>(dVenda) != 0) {
        int ano = 0, mes = 0, dia = 0;
        rtl::DecodeDate(dVenda, ano, mes, dia);
        data = IntZero(dia, 2) + IntZero(mes, 2) + IntZero(ano % 10, 1);
    }
    if (cTipoBilh == "04") return "000000";
    std::string codigo;
    if (cTipoBilh == "02")
        codigo = cTipLin + UltimoDigito(cClass) + UltimoDigito(tipoSI);
    else if (cClass == "03")
        codigo = cTipoBilh + cTipLin + UltimoDigito(tipoSI);
    else
        codigo = (cTipoBilh == "03" ? std::string("01") : cTipoBilh) + cTipLin + UltimoDigito(cClass) +
                 UltimoDigito(tipoSI);
    const std::int64_t soma = static_cast<std::int64_t>(Numero(codigo)) + Numero(data) + Numero(cCodOAg) +
                              Numero(cCodAgExt);
    return IntZero(static_cast<std::int32_t>(soma), 6);
}

std::string TSMPrincipal::TipoRMD(const std::string& CodigoSAT)
{
    auto q = Abrir(false, kSqlTipoRmd, {{"CodigoSAT", CodigoSAT}});
    return q->IsEmpty() ? std::string() : q->FieldByName("TipoRMD").AsString();
}

// ---- Health, status and clock --------------------------------------------------------------------

boost::json::object TSMPrincipal::DataSNAPStatus()
{
    // The session's connections are used as they are: they stay open and owned by the service.
    auto sonda = [this](bool gravacao) {
        const std::string banco = gravacao ? "Write" : "Read";
        boost::json::object r;
        try {
            Abrir(gravacao, kSqlProbe);
            r["status"] = true;
            r["message"] = banco + " database is operational.";
        } catch (const std::exception& e) {
            r["status"] = false;
            r["message"] = banco + " database is unreachable: " + e.what();
        }
        return r;
    };
    boost::json::object leitura = sonda(false);
    boost::json::object gravacao = sonda(true);
    const bool ok = leitura["status"].as_bool() && gravacao["status"].as_bool();
    boost::json::object detalhes;
    detalhes["read_db"] = std::move(leitura);
    detalhes["write_db"] = std::move(gravacao);
    boost::json::object resposta;
    resposta["status"] = ok;
    resposta["details"] = std::move(detalhes);
    return resposta;
}

void TSMPrincipal::StatusServidor(rpc::Out<std::int32_t>& QtdMaster, rpc::Out<std::int32_t>& QtdSlave,
                                  rpc::Out<std::int32_t>& QtdQuelma, rpc::Out<std::string>& IPMaster,
                                  rpc::Out<std::string>& IPSlave, rpc::Out<std::string>& IPQuelma,
                                  rpc::Out<std::int32_t>& PortaMaster, rpc::Out<std::int32_t>& PortaSlave,
                                  rpc::Out<std::int32_t>& PortaQuelma)
{
    // The map sizes are read under the maps' own guards.
    QtdMaster = KorvaneServidor->QtdConexoesGravacao();
    QtdSlave = KorvaneServidor->QtdConexoesLeitura();
    const TConfigLocal& c = ConfigLocal();
    IPMaster = c.SServidorGravacao();
    PortaMaster = c.SPortaGravacao();
    IPSlave = c.SServidorLeitura();
    PortaSlave = c.SPortaLeitura();
    QtdQuelma = 0;
    IPQuelma = std::string();
    PortaQuelma = 0;
}

rtl::TDateTime TSMPrincipal::DataServidor() { return Abrir(true, kSqlDataServidor)->Fields(0).AsDateTime(); }

bool TSMPrincipal::Ativo() { return true; }

void TSMPrincipal::Msg(const std::string& Msg) { GerarErro(Msg); }

// ---- Survey, extensions, icon, validity periods ------------------------------------------------

bool TSMPrincipal::GravaPesquisaSatisfacao(std::int32_t usuario)
{
    try {
        Executar(kSqlPesquisaSatisfacao, {{"usuario_id", usuario},
                                          {"form", Parametro().AsString("PesquisaSatisfacao")},
                                          {"data", rtl::Now()}});
        return true;
    } catch (...) {
        return false;
    }
}

std::string TSMPrincipal::GravarRamalFuncionario(std::int32_t Funcionario_Id, const std::string& Ramal)
{
    const db::TParamValues params{{"Pessoa_Id", Funcionario_Id}, {"Ramal", Ramal}};
    const bool existe = !Abrir(true, kSqlRamal, {{"Pessoa_Id", Funcionario_Id}})->IsEmpty();
    Executar(existe ? kSqlRamalUpdate : kSqlRamalInsert, params);
    return std::string();
}

std::string TSMPrincipal::ConsultarRamalFuncionario(std::int32_t Funcionario_Id, rpc::Out<std::string>& Usuario,
                                                    rpc::Out<std::string>& Senha, rpc::Out<std::string>& URL)
{
    Senha = std::string();
    auto q = Abrir(false, kSqlRamalConsulta, {{"Pessoa_Id", Funcionario_Id}});
    if (q->IsEmpty()) {
        Usuario = std::string();
        URL = std::string();
        return std::string();
    }
    Usuario = q->FieldByName("Usuario").AsString();
    URL = q->FieldByName("URL").AsString();
    return q->FieldByName("Ramal").AsString();
}

rtl::Variant TSMPrincipal::RetornarIconeKorvane()
{
    try {
        return KorvaneServidor->ResultOleVariant(kSqlIcone, {{"Nome", "IconeKorvane"}});
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao consultar ícone personalizado: ") + e.what());
    }
}

std::int32_t TSMPrincipal::VigenciaDataDlg(const std::shared_ptr<TVigencia>& pVigencia)
{
    if (!pVigencia) GerarErro("Vigência não informada.");
    const TVigencia& v = *pVigencia;
    // Day zero is an open end.
    const rtl::Variant dataFinal = std::trunc(static_cast<double>(v.DataFinal)) == 0 ? rtl::Null : rtl::Variant(v.DataFinal);
    db::TParamValues params{{"DataInicial", v.DataInicial},
                            {"ObsInicial", v.ObsInicial},
                            {"DataFinal", dataFinal},
                            {"ObsFinal", v.ObsFinal}};
    if (v.Id != 0) {
        params.emplace_back("Id", v.Id);
        Executar(kSqlVigenciaUpdate, params);
        return v.Id;
    }
    Executar(kSqlVigenciaInsert, params);
    return KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
}

// ---- Boarding-fee ticket data ------------------------------------------------------------------

std::shared_ptr<TRespostaEmbarqueVirtual> TSMPrincipal::DadosEmissaoTaxaVirtual(const std::string& pEmpresa,
                                                                               const std::string& pAgenciaEmbarque,
                                                                               const std::string& /*pAgenciaEmitente*/,
                                                                               double pKmPercurso,
                                                                               std::int32_t pPassagem_Id)
{
    const std::string orgao = KorvaneServidor->RetornaOrgaoReguladorPassagem(pPassagem_Id);
    TSMEmbarqueVirtual embarque;
    rpc::Out<std::shared_ptr<TRespostaEmbarqueVirtual>> resposta;
    embarque.QRCode(pEmpresa, pAgenciaEmbarque, orgao, std::trunc(pKmPercurso), pPassagem_Id, resposta);
    return *resposta ? *resposta : std::make_shared<TRespostaEmbarqueVirtual>();
}

// ---- SQL component wrappers ----------------------------------------------------------------------

bool TSMPrincipal::DBMisc_Exists(const std::string& TableName, const std::string& Filter)
{
    const std::string tabela = Identificador(TableName);
    db::TParamValues params;
    const std::string condicao = Condicao(TableName, std::string(), Filter, params);
    TZuDBMisc misc;
    misc.SetConnection(KorvaneServidor->ConexaoMysqlLeitura());
    return misc.Exists(tabela, condicao, params);
}

std::string TSMPrincipal::DBMisc_String(const std::string& Campo, const std::string& Tabela, const std::string& Filtro)
{
    return LerDBMisc(Campo, Tabela, Filtro);
}

std::int32_t TSMPrincipal::DBMisc_Integer(const std::string& Campo, const std::string& Tabela, const std::string& Filtro)
{
    return rtl::StrToInt(LerDBMisc(Campo, Tabela, Filtro));
}
