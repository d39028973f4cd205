// TSMCarteiraDigital: registration of a person's wallet and the question whether it may take credits.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/carteira/CarteiraDigitalConsulta.h"
#include "modules/carteira/uSMCarteiraDigital.h"
#include "platform/db/NivelTransacao.h"

#include <exception>
#include <string>

namespace {

// Finds or makes a person's wallet and hands back its id. Both registration methods open a
// transaction level, take the wallet under its lock and confirm at the end; a failure is raised
// again with this prefix. The look-up uses the read connection and takes no lock.
const char* const kErroCadastro = "Erro ao cadastrar cliente na carteira digital: ";

} // namespace

bool TSMCarteiraDigital::CadastrarClienteCarteiraDigital(std::int32_t iPessoa_Id,
                                                         rpc::Out<std::int32_t>& iCarteiraDigital_Id)
{
    try {
        // Opened before the wallet is taken, because the lock lasts only as long as the
        // transaction around it.
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        iCarteiraDigital_Id = carteira::CriarOuTravarCarteira(iPessoa_Id).Id;
        nivel.Confirmar();
        return true;
    } catch (const std::exception& e) {
        GerarErro(std::string(kErroCadastro) + e.what());
    }
}

bool TSMCarteiraDigital::CadastrarClienteCarteiraDigitalUsuario(std::int32_t iPessoa_Id, std::int32_t iUsuario_Id,
                                                                rpc::Out<std::int32_t>& iCarteiraDigital_Id)
{
    try {
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        const carteira::CarteiraDaPessoa c = carteira::CriarOuTravarCarteira(iPessoa_Id);
        // Only a wallet made by this call gets a state row; an existing one without a state keeps
        // none, and its id is returned.
        if (c.Criada) {
            carteira::InserirSituacaoNormal(c.Id, iUsuario_Id);
            iCarteiraDigital_Id = c.Id;
        } else {
            // A blocked wallet gives id 0 although the method still returns true, so callers must
            // look at the id.
            iCarteiraDigital_Id = c.Situacao == carteira::kSituacaoBloqueado ? 0 : c.Id;
        }
        nivel.Confirmar();
        return true;
    } catch (const std::exception& e) {
        GerarErro(std::string(kErroCadastro) + e.what());
    }
}

bool TSMCarteiraDigital::ClientePossueCarteiraDigital(std::int32_t iPessoa_Id, rpc::Out<std::int32_t>& iCarteiraDigital_Id)
{
    const carteira::CarteiraDaPessoa c = carteira::BuscarCarteira(iPessoa_Id);
    // A wallet with no state row has an empty Situacao and so counts as none here.
    const bool normal = c.Id != 0 && c.Situacao == carteira::kSituacaoNormal;
    iCarteiraDigital_Id = normal ? c.Id : 0;
    return normal;
}
