#include "host/uHistoricoPassagem.h"

#include "common/ZuUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/json/MarshalImpl.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <utility>

JSON_INSTANTIATE(THistoricoPassagem)

THistoricoPassagem::THistoricoPassagem(std::int32_t pPassagem_Id, std::string pOperacao,
                                       std::string pSeccionamento_Codigo, std::string pSeccionamento_Nome,
                                       std::string pUsuario_CodigoSAT, std::string pUsuario_Login,
                                       std::string pUsuario_Nome, std::string pAutorizacao, std::string pTexto)
    : Passagem_Id(pPassagem_Id), Operacao(std::move(pOperacao)), Seccionamento_Codigo(std::move(pSeccionamento_Codigo)),
      Seccionamento_Nome(std::move(pSeccionamento_Nome)), Usuario_CodigoSAT(std::move(pUsuario_CodigoSAT)),
      Usuario_Login(std::move(pUsuario_Login)), Usuario_Nome(std::move(pUsuario_Nome)),
      Autorizacao(std::move(pAutorizacao)), Texto(std::move(pTexto))
{
}

namespace host {

namespace {

// The ticket's identity and the order of its last note, locked until the end of the transaction:
// the writers of one ticket's notes wait for each other here. The lock is on the ticket's row only
// (its primary key), so notes of different tickets never wait for each other.
constexpr const char* kSqlPassagem =
    "SELECT Codigo, Modelo, Serie, Bilhete, HistoricoOrdem FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
// The highest stored order as a number. This plain read covers notes written without the counter
// (and the caller's own uncommitted ones); notes committed by other writers since the caller's
// snapshot are covered by the counter, which the locked read above sees as committed.
constexpr const char* kSqlMaiorOrdem =
    "SELECT MAX(CAST(IF(cOrdem REGEXP '^[0-9]+$', cOrdem, '0') AS UNSIGNED)) AS Ordem FROM MyOrb.MSATA63"
    " WHERE cCodigo = :Codigo AND cMod = :Modelo AND cSerie = :Serie AND cBilhet = :Bilhete";
constexpr const char* kSqlAvancar = "UPDATE MyOrb.MSGPA50 SET HistoricoOrdem = :Ordem WHERE Id = :Id";
constexpr const char* kSqlInserir =
    "INSERT INTO MyOrb.MSATA63(cCodigo, cMod, cSerie, cBilhet, cOrdem, mOp)"
    " VALUES(:Codigo, :Modelo, :Serie, :Bilhete, :Ordem, :Op)";

bool Acrescentar(db::Connection& conexao, std::int32_t passagem_Id, const std::string& texto)
{
    db::Query passagem;
    passagem.SetConnection(&conexao);
    passagem.SetSQL(kSqlPassagem);
    passagem.ParamByName("Id").SetAsInteger(passagem_Id);
    passagem.Open();
    if (passagem.IsEmpty()) return false;
    const rtl::Variant codigo = passagem.FieldByName("Codigo").Value();
    const rtl::Variant modelo = passagem.FieldByName("Modelo").Value();
    const rtl::Variant serie = passagem.FieldByName("Serie").Value();
    const rtl::Variant bilhete = passagem.FieldByName("Bilhete").Value();
    const std::int64_t contador = passagem.FieldByName("HistoricoOrdem").AsLargeInt();

    db::Query maior;
    maior.SetConnection(&conexao);
    maior.SetSQL(kSqlMaiorOrdem);
    db::AssignParams(maior.Params(), {{"Codigo", codigo}, {"Modelo", modelo}, {"Serie", serie}, {"Bilhete", bilhete}});
    maior.Open();
    const std::int64_t armazenada = maior.IsEmpty() ? 0 : maior.FieldByName("Ordem").AsLargeInt();
    const std::int64_t numero = std::max(contador, armazenada) + 1;

    db::Query escrever;
    escrever.SetConnection(&conexao);
    escrever.SetSQL(kSqlAvancar);
    escrever.ParamByName("Ordem").SetAsLargeInt(numero);
    escrever.ParamByName("Id").SetAsInteger(passagem_Id);
    escrever.ExecSQL();

    db::Query inserir;
    inserir.SetConnection(&conexao);
    inserir.SetSQL(kSqlInserir);
    db::AssignParams(inserir.Params(), {{"Codigo", codigo}, {"Modelo", modelo}, {"Serie", serie}, {"Bilhete", bilhete},
                                       {"Ordem", OrdemHistoricoPassagem(numero)}, {"Op", texto}});
    inserir.ExecSQL();
    return true;
}

} // namespace

std::string OrdemHistoricoPassagem(std::int64_t numero)
{
    return numero < 100 ? Int64Zero(numero, 2) : std::to_string(numero);
}

std::string TextoHistoricoPassagem(const THistoricoPassagem& h, rtl::TDateTime servidor)
{
    const std::string crlf = "\r\n";
    std::string s = "Operação.....: " + h.Operacao + crlf;
    if (!h.Autorizacao.empty()) s += "Autorização..: " + h.Autorizacao + crlf;
    s += "Seccionamento: " + h.Seccionamento_Codigo + " - " + h.Seccionamento_Nome + crlf;
    s += "Usuário......: " + h.Usuario_CodigoSAT + " - " + h.Usuario_Nome + crlf;
    s += "Data e hora..: " + rtl::DateTimeToStr(servidor) + " ( Servidor ) " + crlf;
    s += h.Texto;
    return s;
}

bool AcrescentarHistoricoPassagem(db::Connection& conexao, std::int32_t passagem_Id, const std::string& texto)
{
    // The lock must outlive the insert: without the caller's transaction, one of our own.
    if (conexao.InTransaction() || conexao.ServerInTransaction()) return Acrescentar(conexao, passagem_Id, texto);
    conexao.StartTransaction();
    try {
        const bool escrito = Acrescentar(conexao, passagem_Id, texto);
        conexao.Commit();
        return escrito;
    } catch (...) {
        conexao.Rollback();
        throw;
    }
}

} // namespace host
