#include "common/ZuDescontoPassagem.h"

#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <memory>

namespace {

const char* const kItem =
    "SELECT Id, Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto, DataCaixa"
    " FROM MyOrb.DescontoItem"
    " WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete AND Tipo = :Tipo";

// The ticket's receipt: the header of its most recent item, whatever the type.
const char* const kReciboDaPassagem =
    "SELECT Desconto.Id AS Desconto_Id FROM MyOrb.DescontoItem"
    " JOIN MyOrb.Desconto ON MyOrb.Desconto.Id = DescontoItem.Desconto_Id"
    " WHERE DescontoItem.Empresa = :Empresa AND DescontoItem.Modelo = :Modelo AND DescontoItem.Serie = :Serie"
    " AND DescontoItem.Bilhete = :Bilhete"
    " ORDER BY DescontoItem.Id DESC LIMIT 1";

const char* const kNovoCabecalho =
    "INSERT INTO MyOrb.Desconto (Agencia, UsuarioSAT, Nome, Telefone, DataGravacao, HoraGravacao, ReciboManual)"
    " VALUES (:Agencia, :UsuarioSAT, :Nome, :Telefone, :DataGravacao, :HoraGravacao, :ReciboManual)";
const char* const kNovoCabecalhoSemAgencia =
    "INSERT INTO MyOrb.Desconto (Nome, Telefone, DataGravacao, HoraGravacao, ReciboManual)"
    " VALUES (:Nome, :Telefone, :DataGravacao, :HoraGravacao, :ReciboManual)";

const char* const kNovoItem =
    "INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto)"
    " VALUES (:Desconto_Id, :Empresa, :Modelo, :Serie, :Bilhete, :Tipo, :ValorDesconto)";

// The coupon of a code (the newest when several share it), locked until the transaction ends, with the
// rules its uses are held to.
const char* const kCupomBloqueado =
    "SELECT Id, QuantidadeMaxima, IF(QuantidadeMaximaLimite = 1, 1, 0) AS QuantidadeMaximaLimite,"
    " IF(SomenteUnicaCompra = 1, 1, 0) AS SomenteUnicaCompra"
    " FROM CupomDesconto WHERE Id = (SELECT MAX(Id) FROM CupomDesconto WHERE Cupom = :Cupom) FOR UPDATE";

// The ticket in its legacy identity, its selling agency and its passenger's person.
const char* const kPassagem =
    "SELECT MSGPA50.Id, MSGPA50.CodAgExt, COALESCE(MSGPA50Complemento.Pessoa_Id, 0) AS Pessoa_Id"
    " FROM MyOrb.MSGPA50"
    " LEFT JOIN MyOrb.MSGPA50Complemento ON MSGPA50Complemento.MSGPA50_Id = MSGPA50.Id"
    " WHERE MSGPA50.Codigo = :Codigo AND MSGPA50.Modelo = :Modelo AND MSGPA50.Serie = :Serie"
    " AND MSGPA50.Bilhete = :Bilhete"
    " ORDER BY MSGPA50.Id DESC LIMIT 1";

// Uses counted again under the coupon's lock; the reads lock too, so they see the uses committed
// by the sessions that held the lock before.
const char* const kUsos =
    "SELECT COUNT(*) AS Emitidos,"
    " COALESCE(SUM(MSGPA50.CodAgExt = :Agencia), 0) AS EmitidosAgencia,"
    " COALESCE(SUM(COALESCE(CupomDescontoItem.Pessoa_Id, MSGPA50Complemento.Pessoa_Id) = :Pessoa_Id), 0)"
    " AS UsosPessoa"
    " FROM CupomDescontoItem"
    " LEFT JOIN MyOrb.MSGPA50 ON MSGPA50.Id = CupomDescontoItem.MSGPA50_Id"
    " LEFT JOIN MyOrb.MSGPA50Complemento ON MSGPA50Complemento.MSGPA50_Id = CupomDescontoItem.MSGPA50_Id"
    " WHERE CupomDescontoItem.CupomDesconto_Id = :CupomDesconto_Id LOCK IN SHARE MODE";

const char* const kAgenciasDoCupom =
    "SELECT COUNT(*) AS Agencias,"
    " COALESCE(MAX(IF(Seccionamento.Codigo = :Agencia, CupomDescontoAgencia.QuantidadeMaxima, NULL)), 0)"
    " AS QuantidadeMaximaAgencia"
    " FROM CupomDescontoAgencia"
    " LEFT JOIN Seccionamento ON Seccionamento.Id = CupomDescontoAgencia.Seccionamento_Id"
    " WHERE CupomDescontoAgencia.CupomDesconto_Id = :CupomDesconto_Id";

const char* const kNovoUso =
    "INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id, DataHoraRegistro)"
    " VALUES (:CupomDesconto_Id, :MSGPA50_Id, CURRENT_TIMESTAMP)";

std::unique_ptr<db::Query> Consulta(db::Connection* c, const char* sql, const db::TParamValues& valores)
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(c);
    q->SetSQL(sql);
    db::AssignParams(q->Params(), valores);
    return q;
}

// Checks the coupon's limits again under its row lock and records the ticket's use. The texts are
// the coupon verification's, so a sale that passed the check and lost the race reads the same answer.
void RegistrarUso(db::Connection* c, const std::string& cupom, const std::string& empresa, const std::string& modelo,
                  const std::string& serie, const std::string& bilhete)
{
    const TCupomBloqueado bloqueado = TravarCupomDesconto(c, cupom);

    auto qp = Consulta(c, kPassagem, {{"Codigo", empresa}, {"Modelo", PadL(rtl::Trim(modelo), 10, U' ')},
                                      {"Serie", PadL(rtl::Trim(serie), 5, U' ')}, {"Bilhete", bilhete}});
    qp->Open();
    rtl::Variant passagemId = rtl::Variant(rtl::NullTag{});
    std::string agencia;
    std::int32_t pessoa = 0;
    if (!qp->IsEmpty()) {
        passagemId = qp->FieldByName("Id").AsInteger();
        agencia = qp->FieldByName("CodAgExt").AsString();
        pessoa = qp->FieldByName("Pessoa_Id").AsInteger();
    }
    VerificarLimitesCupomDesconto(c, bloqueado, agencia, pessoa);
    Consulta(c, kNovoUso, {{"CupomDesconto_Id", bloqueado.Id}, {"MSGPA50_Id", passagemId}})->ExecSQL();
}

} // namespace

TCupomBloqueado TravarCupomDesconto(db::Connection* c, const std::string& cupom)
{
    auto qc = Consulta(c, kCupomBloqueado, {{"Cupom", cupom}});
    qc->Open();
    if (qc->IsEmpty()) GerarErro("Não foi encontrado nenhum cupom de desconto\rCupom informado: " + cupom);
    return {qc->FieldByName("Id").AsInteger(), qc->FieldByName("QuantidadeMaxima").AsInteger(),
            qc->FieldByName("QuantidadeMaximaLimite").AsInteger() == 1,
            qc->FieldByName("SomenteUnicaCompra").AsInteger() == 1};
}

void VerificarLimitesCupomDesconto(db::Connection* c, const TCupomBloqueado& cupom, const std::string& agencia,
                                   std::int32_t pessoa)
{
    auto qa = Consulta(c, kAgenciasDoCupom, {{"Agencia", agencia}, {"CupomDesconto_Id", cupom.Id}});
    qa->Open();
    const bool existeAgencia = qa->FieldByName("Agencias").AsInteger() > 0;
    const std::int32_t maximaAgencia = qa->FieldByName("QuantidadeMaximaAgencia").AsInteger();

    auto qu = Consulta(c, kUsos, {{"Agencia", agencia}, {"Pessoa_Id", pessoa}, {"CupomDesconto_Id", cupom.Id}});
    qu->Open();
    const std::int32_t emitidos = qu->FieldByName("Emitidos").AsInteger();
    const std::int32_t emitidosAgencia = qu->FieldByName("EmitidosAgencia").AsInteger();
    const bool limite = cupom.QuantidadeMaximaLimite;
    const std::int32_t maxima = cupom.QuantidadeMaxima;
    if (limite && maxima > 0 && !existeAgencia && emitidos >= maxima)
        GerarErro("Quantidade máxima de cupons já emitido: Emitidos " + std::to_string(emitidos) +
                  " Quantidade máxima " + std::to_string(maxima));
    if (limite && existeAgencia && maximaAgencia > 0 && emitidosAgencia >= maximaAgencia)
        GerarErro("Quantidade máxima de cupons por agência já emitido: Emitidos " + std::to_string(emitidosAgencia) +
                  " Quantidade máxima " + std::to_string(maximaAgencia));
    if (cupom.SomenteUnicaCompra && pessoa != 0 && qu->FieldByName("UsosPessoa").AsInteger() > 0)
        GerarErro("Cupom já emitido para o cliente/passageiro.");
}

void TZuDescontoPassagem::Gravar(const std::string& Tipo, rtl::Currency Valor, const std::string& Cupom)
{
    GravarItem(Tipo, Valor, Cupom, true);
}

void TZuDescontoPassagem::GravarSemAgencia(const std::string& Tipo, rtl::Currency Valor)
{
    GravarItem(Tipo, Valor, std::string(), false);
}

void TZuDescontoPassagem::GravarItem(const std::string& Tipo, rtl::Currency Valor, const std::string& Cupom,
                                     bool comAgencia)
{
    db::Connection* c = FConnection;
    bool transacaoPropria = false;
    try {
        const std::string modelo = rtl::Trim(Modelo);
        const std::string serie = rtl::Trim(Serie);
        const std::string bilhete = StrZero(Bilhete, 10);
        const db::TParamValues chave = {
            {"Empresa", Empresa}, {"Modelo", modelo}, {"Serie", serie}, {"Bilhete", bilhete}};
        db::TParamValues chaveTipo = chave;
        chaveTipo.emplace_back("Tipo", Tipo);

        auto qi = Consulta(c, kItem, chaveTipo);
        qi->Open();
        const bool existe = !qi->IsEmpty();
        const bool noCaixa = existe && !qi->FieldByName("DataCaixa").IsNull();
        // A cash closing has taken the item in: its value is final, whether changed or removed.
        auto recusarNoCaixa = [&] {
            GerarErroFmt("O desconto %s desta passagem já está vinculado ao caixa.\rEmpresa: %s, modelo: %s, série: %s, "
                         "bilhete: %s.",
                         {Tipo, Empresa, Modelo, Serie, Bilhete});
        };

        if (Valor > rtl::Currency()) {
            if (existe) {
                if (qi->FieldByName("ValorDesconto").AsCurrency() == Valor) return;
                if (noCaixa) recusarNoCaixa();
                Consulta(c, "UPDATE MyOrb.DescontoItem SET ValorDesconto = :ValorDesconto WHERE Id = :Id",
                         {{"ValorDesconto", Valor}, {"Id", qi->FieldByName("Id").AsInteger()}})
                    ->ExecSQL();
                return;
            }
            const bool comCupom = comAgencia && !Cupom.empty();
            if (comCupom && !c->InTransaction()) {
                c->StartTransaction();
                transacaoPropria = true;
            }
            // The coupon's limits first, under its lock: a refusal leaves nothing written.
            if (comCupom) RegistrarUso(c, Cupom, Empresa, Modelo, Serie, bilhete);

            auto qr = Consulta(c, kReciboDaPassagem, chave);
            qr->Open();
            std::int32_t descontoId = 0;
            if (!qr->IsEmpty()) {
                descontoId = qr->FieldByName("Desconto_Id").AsInteger();
            } else {
                auto qh = Consulta(c, comAgencia ? kNovoCabecalho : kNovoCabecalhoSemAgencia,
                                   {{"Nome", Nome}, {"Telefone", Telefone}, {"ReciboManual", ReciboManual ? 1 : 0}});
                if (comAgencia) {
                    qh->ParamByName("Agencia").SetAsString(Agencia);
                    qh->ParamByName("UsuarioSAT").SetAsString(UsuarioSAT);
                }
                qh->ParamByName("DataGravacao").SetAsDate(rtl::DateOf(DataHoraGravacao));
                qh->ParamByName("HoraGravacao").SetAsTime(rtl::TimeOf(DataHoraGravacao));
                qh->ExecSQL();
                auto qid = Consulta(c, "SELECT LAST_INSERT_ID() AS Desconto_Id", {});
                qid->Open();
                descontoId = qid->FieldByName("Desconto_Id").AsInteger();
            }
            db::TParamValues item = chaveTipo;
            item.emplace_back("Desconto_Id", descontoId);
            item.emplace_back("ValorDesconto", Valor);
            Consulta(c, kNovoItem, item)->ExecSQL();
            if (transacaoPropria) {
                transacaoPropria = false;
                c->Commit();
            }
            return;
        }

        if (!existe) return;
        if (noCaixa) recusarNoCaixa();
        const std::int32_t descontoId = qi->FieldByName("Desconto_Id").AsInteger();
        Consulta(c, "DELETE FROM MyOrb.DescontoItem WHERE Id = :Id", {{"Id", qi->FieldByName("Id").AsInteger()}})->ExecSQL();
        Consulta(c,
                 "DELETE FROM MyOrb.Desconto WHERE Id = :Id"
                 " AND NOT EXISTS (SELECT 1 FROM MyOrb.DescontoItem WHERE DescontoItem.Desconto_Id = :Id)",
                 {{"Id", descontoId}})
            ->ExecSQL();
    } catch (const std::exception& e) {
        if (transacaoPropria) c->Rollback();
        GerarErro(std::string("Error Message: ") + e.what());
    }
}
