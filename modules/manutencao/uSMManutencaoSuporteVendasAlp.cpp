// TSMManutencaoSuporte: corrections of pre-paid vouchers (ALP): the number and confirmation, the
// issuing agent and agency, and the clone of a ticket issued from an ALP itinerary back into a
// reservation of that itinerary.
//
// The number of an ALP is the highest number of its type plus one: a named lock per type, held until
// the commit, makes the reading of that highest number and the writing of the new one one step for
// every session. The clone checks that its ids name rows that belong together before it starts, then
// locks the issue row and the ticket it copies; the ticket's BPe cancellation is its last step before
// the commit, so a refused cancellation undoes the clone.
#include "modules/manutencao/uSMManutencaoSuporte.h"

#include "common/ZuDialogs.h"
#include "host/uEventoBPe.h"
#include "host/uSMContainer.h"
#include "modules/manutencao/SuporteVendasSql.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/db/TravaNomeada.h"

#include <exception>
#include <string>

namespace {

using suporte::Executar;
using suporte::Inteiro;

// One statement: the highest number of the confirmed ALPs of the type (none: 0) plus one. A NULL type
// matches no ALP, so its first number is 1.
const char* const kNumerarEConfirmarALP =
    "UPDATE ALP SET Numero = 1 + (SELECT IFNULL(MAX(X.Numero), 0) FROM"
    "   (SELECT Numero FROM ALP WHERE Confirmada = 1 AND Tipo = :Tipo) X),"
    " Confirmada = 1 WHERE Id = :Id";
const char* const kNumeroDaALP = "SELECT Numero FROM ALP WHERE Id = :Id";
constexpr int kEsperaNumeroSegundos = 30;

const char* const kAtualizarContraPartida =
    "UPDATE ALPContraPartida SET Pessoa_Id_AgenteEmitente = :Agente_Id, Seccionamento_Id_AgenciaEmitente = :Agencia_Id"
    " WHERE ALP_Id = :ALP_Id";

// The checks of the clone's ids.
const char* const kPassagem = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id";
const char* const kComplementoDaPassagem = "SELECT MSGPA50_Id FROM MyOrb.MSGPA50Complemento WHERE Id = :Id";
const char* const kEmissaoDaPassagem =
    "SELECT Id FROM ALPPassagemEmitida WHERE Id = :Id AND MSGPA50_Id = :MSGPA50_Id AND ALPPassagem_Id = :ALPPassagem_Id";
const char* const kTravarEmissao = "SELECT Id FROM ALPPassagemEmitida WHERE Id = :Id AND MSGPA50_Id = :MSGPA50_Id"
                                   " AND ALPPassagem_Id = :ALPPassagem_Id FOR UPDATE";
const char* const kTravarPassagem = "SELECT Agencia, Empresa FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
const char* const kSerieReserva = "CALL Proc_CalcularSerieBilhete_DS(:Agencia, :Empresa, 'RESERVA')";

// The reservation: the issued ticket's columns, texts without NULL, the zero dates as NULL.
const char* const kInserirReserva =
    "INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,"
    " HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,"
    " ExcBag, CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, TipLin, NomePass, NumDoc, OrgExp, Desconto, Class, TipoSI,"
    " OpDigit, DataDigit, CodOAg, Hora, NumRmd, SerieRmd, ModRmd, Fone, NumReq, OExpReq, CidOri, Acres, TipVenda,"
    " OperConf, Operador, CatViag, MotViag, DataCaixa)"
    " SELECT IFNULL(Codigo, ''), IFNULL(Empresa, ''), LPAD('RESERVA', 10, ' '), :Serie, IFNULL(Bilhete, ''), Venda,"
    "  Saida, Viagem, IFNULL(CodLin, ''), IFNULL(Linha, ''), IFNULL(Sentido, ''), HorInic, HorPart, IFNULL(Categ, ''),"
    "  IFNULL(Poltrona, ''), IFNULL(CodOrig, ''), IFNULL(CodDes, ''), IFNULL(CodEmb, ''), IFNULL(Desemb, ''), Tarifa,"
    "  Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, IFNULL(CodAgExt, ''), IFNULL(Agencia, ''), IFNULL(TipoBilh, ''),"
    "  IFNULL(SitBilh, ''), IFNULL(Tipo, ''), IFNULL(TipLin, ''), IFNULL(NomePass, ''), IFNULL(NumDoc, ''),"
    "  IFNULL(OrgExp, ''), Desconto, IFNULL(Class, ''), IFNULL(TipoSI, ''), IFNULL(OpDigit, ''),"
    "  IF(DataDigit = '0000-00-00 00:00:00', NULL, DataDigit), IFNULL(CodOAg, ''), Hora, IFNULL(NumRmd, ''),"
    "  IFNULL(SerieRmd, ''), IFNULL(ModRmd, ''), IFNULL(Fone, ''), IFNULL(NumReq, ''), IFNULL(OExpReq, ''),"
    "  IFNULL(CidOri, ''), Acres, IFNULL(TipVenda, ''), IFNULL(OperConf, ''), IFNULL(Operador, ''),"
    "  IFNULL(CatViag, ''), MotViag, IF(DataCaixa = '0000-00-00', NULL, DataCaixa)"
    " FROM MyOrb.MSGPA50 WHERE Id = :Id";
const char* const kMoverComplemento = "UPDATE MyOrb.MSGPA50Complemento SET MSGPA50_Id = :Novo_Id WHERE Id = :Id";
const char* const kInserirReservaALP =
    "INSERT INTO ALPPassagemReserva (ALPPassagem_Id, MSGPA50_Id) VALUES (:ALPPassagem_Id, :MSGPA50_Id)";
const char* const kExcluirEmissao = "DELETE FROM ALPPassagemEmitida WHERE Id = :Id";

// The clone's ids, before its transaction.
void VerificarIdsDoClone(db::Connection* c, std::int32_t passagem, std::int32_t complemento, std::int32_t emissao,
                         std::int32_t alpPassagem)
{
    if (!suporte::Existe(c, kPassagem, {{"Id", passagem}}))
        GerarErro("Erro: passagem " + std::to_string(passagem) + " não encontrada");
    auto q = KorvaneServidor->GetDataSet(kComplementoDaPassagem, c, {{"Id", complemento}});
    if (q->IsEmpty() || q->Fields(0).AsInteger() != passagem)
        GerarErro("Erro: complemento " + std::to_string(complemento) + " não é da passagem " + std::to_string(passagem));
    if (!suporte::Existe(c, kEmissaoDaPassagem,
                         {{"Id", emissao}, {"MSGPA50_Id", passagem}, {"ALPPassagem_Id", alpPassagem}}))
        GerarErro("Erro: emissão " + std::to_string(emissao) + " não é da passagem " + std::to_string(passagem) +
                  " pelo itinerário " + std::to_string(alpPassagem));
}

} // namespace

bool TSMManutencaoSuporte::GerarNumeroEConfirmarALP(std::int32_t iALP_Id, const std::string& sTipo)
{
    const std::int32_t usuario = VerificarPermissaoSuporte();
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::TravaNomeada trava(c, "ALPNumero." + sTipo, kEsperaNumeroSegundos);
        if (!trava.Obtida()) GerarErro("a numeração das ALP do tipo " + sTipo + " está ocupada");
        // READ COMMITTED: the highest number is the one the previous holder of the lock committed.
        db::NivelTransacao nivel(c, true);
        Executar(c, kNumerarEConfirmarALP, {{"Tipo", sTipo}, {"Id", iALP_Id}});
        RegistrarLogSuporte("Gerar número e confirmar ALP",
                            "ALP Id " + std::to_string(iALP_Id) + " Tipo: " + sTipo +
                                " Número: " + std::to_string(Inteiro(c, kNumeroDaALP, {{"Id", iALP_Id}})),
                            usuario);
        nivel.Confirmar();
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao gerar número e confirmar ALP: ") + e.what());
    }
    return true;
}

void TSMManutencaoSuporte::AtualizarContraPartida(std::int32_t iALP_Id, std::int32_t iAgente_Id,
                                                  std::int32_t iAgencia_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte();
    EmTransacao([&] {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        if (Executar(c, kAtualizarContraPartida,
                     {{"Agente_Id", iAgente_Id}, {"Agencia_Id", iAgencia_Id}, {"ALP_Id", iALP_Id}}) == 0)
            return; // no counterpart row: nothing changed
        RegistrarLogSuporte("Atualizar contrapartida ALP",
                            "ALP Id " + std::to_string(iALP_Id) + " Agente emitente Id: " + std::to_string(iAgente_Id) +
                                " Agência emitente Id: " + std::to_string(iAgencia_Id),
                            usuario);
    });
}

bool TSMManutencaoSuporte::ClonarPassagemEmitidaEmReserva(std::int32_t iPassagem_Id, std::int32_t iPassagemComplemento_Id,
                                                          std::int32_t iALPPassagemEmitida_Id, std::int32_t iALPassagem_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte();
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    VerificarIdsDoClone(c, iPassagem_Id, iPassagemComplemento_Id, iALPPassagemEmitida_Id, iALPassagem_Id);
    try {
        db::NivelTransacao nivel(c, true);
        // The issue row, locked and still there: a second clone of the ticket finds it gone.
        const db::TParamValues emissao = {
            {"Id", iALPPassagemEmitida_Id}, {"MSGPA50_Id", iPassagem_Id}, {"ALPPassagem_Id", iALPassagem_Id}};
        if (!suporte::Existe(c, kTravarEmissao, emissao))
            GerarErro("a emissão " + std::to_string(iALPPassagemEmitida_Id) + " já foi desfeita");
        auto passagem = KorvaneServidor->GetDataSet(kTravarPassagem, c, {{"Id", iPassagem_Id}});
        std::string serie;
        {
            db::Query q;
            q.SetConnection(c);
            q.SetSQL(kSerieReserva);
            db::AssignParams(q.Params(), {{"Agencia", passagem->FieldByName("Agencia").AsString()},
                                          {"Empresa", passagem->FieldByName("Empresa").AsString()}});
            q.Open();
            if (!q.IsEmpty()) serie = q.FieldByName("Serie").AsString();
        }
        Executar(c, kInserirReserva, {{"Serie", serie}, {"Id", iPassagem_Id}});
        const std::int32_t reserva = KorvaneServidor->GetLastInsertId(c);
        Executar(c, kMoverComplemento, {{"Novo_Id", reserva}, {"Id", iPassagemComplemento_Id}});
        Executar(c, kInserirReservaALP, {{"ALPPassagem_Id", iALPassagem_Id}, {"MSGPA50_Id", reserva}});
        Executar(c, kExcluirEmissao, {{"Id", iALPPassagemEmitida_Id}});
        RegistrarLogSuporte("Clonar passagem emitida em reserva",
                            "Passagem Id " + std::to_string(iPassagem_Id) + " Reserva Id: " + std::to_string(reserva) +
                                " ALP Passagem Id: " + std::to_string(iALPassagem_Id),
                            usuario);
        // Last before the commit: a refused cancellation undoes the clone.
        std::string protocolo, chave;
        host::EnviarEventoCancelamentoBPe(iPassagem_Id, protocolo, chave);
        nivel.Confirmar();
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro: ") + e.what());
    }
    return true;
}
