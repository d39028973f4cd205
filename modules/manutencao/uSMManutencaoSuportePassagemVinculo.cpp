// TSMManutencaoSuporte: tickets sold twice to one passenger on one trip, the substitution links of a
// ticket and the hand-made link between an old ticket and its new one.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/manutencao/ManutencaoPassagem.h"
#include "modules/manutencao/uSMManutencaoSuporte.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

using manutencao::Identidade;
using manutencao::PassagemId;

namespace {

// Every ticket of the same trip (date, origin, line, direction, start time) and passenger name as the
// given one, itself included: NULL matches NULL, so a ticket without a name still finds itself.
const char* const kSqlDuplicados =
    "SELECT X.*,"
    " (SELECT VP.Tipo FROM VendaPagamento VP WHERE VP.Venda_Id = X.Venda_Id ORDER BY VP.Id LIMIT 1) AS FormaPagamento"
    " FROM (SELECT D.Id, D.Codigo, D.Empresa, D.Modelo, D.Serie, D.Bilhete, D.Saida, D.CodOrig, D.CodLin,"
    "   D.Sentido, D.HorInic, D.NomePass, D.SitBilh, D.TipoBilh, D.Poltrona,"
    "   IFNULL((SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V"
    "     WHERE V.Passagem_Id_Principal = D.Id AND V.Tipo = 10 ORDER BY V.Id LIMIT 1), 0) AS PassagemVinculada_Id,"
    "   IFNULL((SELECT V.Passagem_Id_Principal FROM MyOrb.PassagemVinculo V"
    "     WHERE V.Passagem_Id_Vinculada = D.Id AND V.Tipo = 10 ORDER BY V.Id LIMIT 1), 0) AS PassagemPrincipal_Id,"
    "   IFNULL((SELECT B.Venda_Id FROM VendaItemBPe B WHERE B.MSGPA50_Id = D.Id ORDER BY B.Id LIMIT 1), 0)"
    "     AS Venda_Id"
    "  FROM MyOrb.MSGPA50 P"
    "  JOIN MyOrb.MSGPA50 D ON D.Saida <=> P.Saida AND D.CodOrig <=> P.CodOrig AND D.CodLin <=> P.CodLin"
    "   AND D.Sentido <=> P.Sentido AND TIME(D.HorInic) <=> TIME(P.HorInic) AND D.NomePass <=> P.NomePass"
    "  WHERE " KORVANE_IDENTIDADE_P ") X"
    " ORDER BY X.Id";

// The tickets tied to the given one by a substitution link (Tipo 3), on either side.
const char* const kSqlVinculadas =
    "SELECT L.* FROM MyOrb.MSGPA50 P"
    " JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Principal = P.Id AND V.Tipo = 3"
    " JOIN MyOrb.MSGPA50 L ON L.Id = V.Passagem_Id_Vinculada"
    " WHERE " KORVANE_IDENTIDADE_P " ORDER BY V.Id";
const char* const kSqlPrincipais =
    "SELECT L.* FROM MyOrb.MSGPA50 P"
    " JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Vinculada = P.Id AND V.Tipo = 3"
    " JOIN MyOrb.MSGPA50 L ON L.Id = V.Passagem_Id_Principal"
    " WHERE " KORVANE_IDENTIDADE_P " ORDER BY V.Id";

// A locking read: with both tickets locked, it sees a link that a concurrent call has just committed.
const char* const kSqlVinculoExistente =
    "SELECT Id FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = :Antiga AND Passagem_Id_Vinculada = :Nova"
    " AND Tipo IN (3, 10) LIMIT 1 FOR UPDATE";
const char* const kSqlVincular =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
    " VALUES (:Antiga, :Nova, 10)";
const char* const kSqlVendaDaNova = "SELECT Func_Venda_Id(:Nova) AS Venda_Id";

} // namespace

rtl::Variant TSMManutencaoSuporte::ConsultarBilhetesDuplicados(const std::string& pEmpresa, const std::string& pModelo,
                                                               const std::string& pSerie, const std::string& pBilhete)
{
    VerificarPermissaoSuporte();
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    if (PassagemId(c, pEmpresa, pModelo, pSerie, pBilhete, false) == 0) GerarErro("Passagem informada não encontrada");
    return KorvaneServidor->ResultOleVariantConexao(kSqlDuplicados, c, Identidade(pEmpresa, pModelo, pSerie, pBilhete));
}

rtl::Variant TSMManutencaoSuporte::CarregarPassagemVinculada(const std::string& pEmpresa, const std::string& pModelo,
                                                             const std::string& pSerie, const std::string& pBilhete,
                                                             bool ePrincipal)
{
    VerificarPermissaoSuporte();
    return KorvaneServidor->ResultOleVariantConexao(ePrincipal ? kSqlVinculadas : kSqlPrincipais,
                                                    KorvaneServidor->ConexaoMysqlLeitura(),
                                                    Identidade(pEmpresa, pModelo, pSerie, pBilhete));
}

bool TSMManutencaoSuporte::VincularPassagemSubstituicao(const std::string& pEmpresaSub, const std::string& pModeloSub,
                                                        const std::string& pSerieSub, const std::string& pBilheteSub,
                                                        const std::string& pEmpresaNova,
                                                        const std::string& pModeloNova,
                                                        const std::string& pSerieNova,
                                                        const std::string& pBilheteNova, rtl::Currency pValor,
                                                        bool eRemarcacao, std::int32_t iUsuario_Id)
{
    (void)eRemarcacao; // no effect: every hand-made link is of type 10
    const std::int32_t usuario = VerificarPermissaoSuporte(iUsuario_Id);
    bool vinculada = false;
    EmTransacao([&] {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        // Both tickets locked: calls on one pair run one after the other.
        const std::int32_t antiga = PassagemId(c, pEmpresaSub, pModeloSub, pSerieSub, pBilheteSub, true);
        if (antiga == 0) GerarErro("Não foi possível encontrar a passagem \"Antiga\"");
        const std::int32_t nova = PassagemId(c, pEmpresaNova, pModeloNova, pSerieNova, pBilheteNova, true);
        if (nova == 0) GerarErro("Não foi possível encontrar a passagem \"Nova\"");
        if (!KorvaneServidor->GetDataSet(kSqlVinculoExistente, c, {{"Antiga", antiga}, {"Nova", nova}})->IsEmpty())
            GerarErro("Já existe um vinculo de passagem! Exclua e tente novamente!");
        try {
            KorvaneServidor->ExecuteSQL(kSqlVincular, c, {{"Antiga", antiga}, {"Nova", nova}});
            vinculada = true;
        } catch (const std::exception&) {
            // A refused insert answers false; the call still records what was asked.
            vinculada = false;
        }
        const std::int32_t venda =
            KorvaneServidor->GetDataSet(kSqlVendaDaNova, c, {{"Nova", nova}})->FieldByName("Venda_Id").AsInteger();
        RegistrarLogSuporte("Vínculo de passagem substituição",
                            "Passagem Id principal: " + rtl::IntToStr(antiga) +
                                "Passagem Id Vinculada: " + rtl::IntToStr(nova) +
                                "Venda_Id: " + rtl::IntToStr(venda) + "Valor: " + rtl::CurrToStr(pValor),
                            usuario);
    });
    return vinculada;
}
