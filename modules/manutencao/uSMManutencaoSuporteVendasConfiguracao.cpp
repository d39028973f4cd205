// TSMManutencaoSuporte: the electronic-ticket settings (manual contingency per state) and the active
// users of an agency.
#include "modules/manutencao/uSMManutencaoSuporte.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/manutencao/SuporteVendasSql.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <string>

namespace {

// Every BPe service row with its state (a state that is not registered leaves the name NULL).
const char* const kUFsHabilitadas =
    "SELECT W.UF_CodigoIBGE, CONCAT(U.Nome, ' - ', U.Sigla) AS UF,"
    " CASE WHEN W.ContingenciaManual = 1 THEN 1 ELSE 0 END AS Contingencia"
    " FROM BPe.WebService W LEFT JOIN BPe.UF U ON U.CodigoIBGE = W.UF_CodigoIBGE ORDER BY W.UF_CodigoIBGE";
// Sets the manual flag on the BPe.WebService rows of one state, which is the flag kUFsHabilitadas
// reads back as Contingencia.
const char* const kContingenciaUF = "UPDATE BPe.WebService SET ContingenciaManual = :Contingencia WHERE UF_CodigoIBGE = :UF";

// The inner join leaves out a user whose Seccionamento_Id matches no agency, and inactive users
// are filtered out.
const char* const kUsuariosAtivos =
    "SELECT U.Nome, U.Login, S.Nome AS agencia FROM Usuarios U JOIN Seccionamento S ON S.Id = U.Seccionamento_Id"
    " WHERE U.Ativo = 1 AND S.Codigo = :Codigo ORDER BY U.Nome";

} // namespace

// Reads over the write connection, the same one HabilitarDesabilitarModoContingenciaUF updates
// through.
rtl::Variant TSMManutencaoSuporte::CarregarUFsHabilitadas()
{
    VerificarPermissaoSuporte();
    return KorvaneServidor->ResultOleVariantConexao(kUFsHabilitadas, KorvaneServidor->ConexaoMysqlGravacao());
}

// Answers true also when the state has no service row; a failure inside the transaction goes to
// GerarErro instead of being reported as false.
bool TSMManutencaoSuporte::HabilitarDesabilitarModoContingenciaUF(std::int32_t pUF_CodigoIBGE, bool pHabilitar)
{
    // Checked outside the try, so a refusal does not get the contingency message put in front of
    // it.
    const std::int32_t usuario = VerificarPermissaoSuporte();
    try {
        // The flag and its audit row are written in the same transaction, and the audit row only
        // after the update has reported a changed row.
        EmTransacao([&] {
            db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
            if (suporte::Executar(c, kContingenciaUF, {{"Contingencia", pHabilitar ? 1 : 0}, {"UF", pUF_CodigoIBGE}}) == 0)
                return; // no service row of the state: nothing changed
            RegistrarLogSuporte("Modo contingência UF",
                                "UF " + std::to_string(pUF_CodigoIBGE) + " Contingência manual: " +
                                    (pHabilitar ? "habilitada" : "desabilitada"),
                                usuario);
        });
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao habilitar/desabilitar modo contingência: ") + e.what());
    }
    return true;
}

rtl::Variant TSMManutencaoSuporte::CarregarUsuariosAtivosPorAgencia(std::int32_t pCodAgencia)
{
    VerificarPermissaoSuporte();
    // The agency code is matched as text of at least four digits: 7 becomes "0007", while 12345
    // stays "12345".
    return KorvaneServidor->ResultOleVariantConexao(kUsuariosAtivos, KorvaneServidor->ConexaoMysqlGravacao(),
                                                    {{"Codigo", rtl::FormatFloat("0000", pCodAgencia)}});
}
