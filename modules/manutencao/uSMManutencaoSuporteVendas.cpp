// TSMManutencaoSuporte: corrections of a sale's state (pending or confirmed) and the sale that an
// internet ticket sold without one is given.
//
// The state changes lock the sale row before they judge it, so two corrections of one sale take
// turns. The sale numbering handles one ticket per transaction: the ticket row is locked and its sale
// looked up again under the lock, at READ COMMITTED, so that many sessions numbering one ticket make
// one sale.
#include "modules/manutencao/uSMManutencaoSuporte.h"

#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/manutencao/SuporteVendasSql.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using suporte::Executar;
using suporte::Inteiro;
using suporte::Texto;

const char* const kCartoesDaVenda = "SELECT 1 FROM VendaTransacaoCartao WHERE Venda_Id = :Venda_Id LIMIT 1";
// The sale in the state a correction starts from, locked.
const char* const kTravarVendaNoEstado = "SELECT Id FROM Venda WHERE Id = :Id AND Confirmada = :Confirmada FOR UPDATE";
const char* const kAlterarConfirmada = "UPDATE Venda SET Confirmada = :Confirmada WHERE Id = :Id";

const char* const kTipoBilhete = "SELECT TipoBilh FROM MyOrb.MSGPA50 WHERE Id = :Id";
const char* const kVendaDaPassagem = "SELECT Func_Venda_Id(:Id) AS Venda_Id";
const char* const kTravarPassagem = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
// The sale of the ticket's issuing agency, dated by the ticket's sale; an agency code that names none
// leaves the agency NULL, which the table refuses.
const char* const kInserirVenda =
    "INSERT INTO Venda (Seccionamento_Id, Pessoa_Id_Vendedor, Usuarios_Id, Tipo, DataOperacao, DataRegistro,"
    " HoraRegistro, Confirmada, Sistema)"
    " SELECT (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = P.CodAgExt ORDER BY S.Id LIMIT 1),"
    "  :Vendedor, :Usuario, 'Venda', DATE(P.Venda), DATE(P.Venda), P.Hora, 1, 'ZGV'"
    " FROM MyOrb.MSGPA50 P WHERE P.Id = :Id";
const char* const kInserirItemBPe = "INSERT INTO VendaItemBPe (MSGPA50_Id, Venda_Id) VALUES (:MSGPA50_Id, :Venda_Id)";

const TSMManutencaoSuporte::TMudancaEstadoVenda kConfirmar{
    0, 1, "Esta venda já foi vinculada á \"TALURO\" ZuCar não é possível confirmar a venda!",
    "Venda não encontrada ou já confirmada!", "Confirmar venda pendente"};
const TSMManutencaoSuporte::TMudancaEstadoVenda kVoltar{
    1, 0, "Esta venda já foi vinculada á \"TALURO\" ZuCar não é possível voltar pendente!",
    "Venda pendente ou não disponível!", "Voltar venda pendente"};

// The seller and user that the numbered sales carry: settings, with the values they always had when
// a site has not configured them.
const char* const kParametroVendedor = "VendaInternetPessoa_Id_Vendedor";
const char* const kParametroUsuario = "VendaInternetUsuarios_Id";
constexpr std::int32_t kVendedorPadrao = 8161;
constexpr std::int32_t kUsuarioPadrao = 7237;

std::int32_t ParametroOuPadrao(const char* nome, std::int32_t padrao)
{
    try {
        return Parametro().AsInteger(nome);
    } catch (const EParametroNaoConfigurado&) {
        return padrao;
    }
}

// The items of the ticket list file, split at commas and white space, in file order; the file is
// optional (false when it does not exist).
bool ItensDoArquivo(std::vector<std::string>& itens)
{
    const std::filesystem::path arquivo = PastaAplicacao() + "lista_passagens.txt";
    if (!std::filesystem::exists(arquivo)) return false;
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream conteudo;
    conteudo << in.rdbuf();
    std::string item;
    for (char ch : conteudo.str()) {
        if (ch == ',' || std::isspace(static_cast<unsigned char>(ch))) {
            if (!item.empty()) itens.push_back(std::move(item));
            item.clear();
        } else {
            item += ch;
        }
    }
    if (!item.empty()) itens.push_back(std::move(item));
    return true;
}

} // namespace

bool TSMManutencaoSuporte::ConfirmarVendaPendente(std::int32_t pVenda_Id, std::int32_t pUsuario_Id)
{
    MudarEstadoDaVenda(pVenda_Id, VerificarPermissaoSuporte(pUsuario_Id), kConfirmar);
    return true;
}

bool TSMManutencaoSuporte::VoltarVendaPendente(std::int32_t pVenda_Id, std::int32_t pUsuario_Id)
{
    MudarEstadoDaVenda(pVenda_Id, VerificarPermissaoSuporte(pUsuario_Id), kVoltar);
    return true;
}

void TSMManutencaoSuporte::MudarEstadoDaVenda(std::int32_t Venda_Id, std::int32_t Usuario_Id,
                                              const TMudancaEstadoVenda& Mudanca)
{
    try {
        EmTransacao([&] {
            db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
            if (suporte::Existe(c, kCartoesDaVenda, {{"Venda_Id", Venda_Id}})) GerarErro(Mudanca.RecusaCartao);
            // A missing sale and one in the other state are refused alike.
            if (!suporte::Existe(c, kTravarVendaNoEstado, {{"Id", Venda_Id}, {"Confirmada", Mudanca.De}}))
                GerarErro(Mudanca.RecusaEstado);
            Executar(c, kAlterarConfirmada, {{"Confirmada", Mudanca.Para}, {"Id", Venda_Id}});
            RegistrarLogSuporte(Mudanca.Rotulo, std::string(Mudanca.Rotulo) + " N° " + std::to_string(Venda_Id),
                                Usuario_Id);
        });
    } catch (const std::exception& e) {
        GerarErro(e.what());
    }
}

bool TSMManutencaoSuporte::GerarNumeroDeVendaPorPassagem(std::int32_t iPassagem_Id, std::int32_t iUsuario_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(iUsuario_Id);
    std::vector<std::string> itens;
    if (!ItensDoArquivo(itens)) itens.push_back(std::to_string(iPassagem_Id));
    const std::int32_t vendedor = ParametroOuPadrao(kParametroVendedor, kVendedorPadrao);
    const std::int32_t usuarioVenda = ParametroOuPadrao(kParametroUsuario, kUsuarioPadrao);

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    bool criada = false;
    for (const std::string& item : itens) {
        // An item that is not a number raises here; the tickets before it keep their sales.
        const std::int32_t passagem = rtl::StrToInt(item);
        if (!rtl::SameText(Texto(c, kTipoBilhete, {{"Id", passagem}}), "15"))
            GerarErro("Recurso disponível apenas para passagens do tipo \"INTERNET\"");
        if (Inteiro(c, kVendaDaPassagem, {{"Id", passagem}}) != 0) continue;
        try {
            db::NivelTransacao nivel(c, true);
            // Under the ticket's lock another session's sale for it is seen (READ COMMITTED).
            suporte::Existe(c, kTravarPassagem, {{"Id", passagem}});
            if (Inteiro(c, kVendaDaPassagem, {{"Id", passagem}}) != 0) continue;
            Executar(c, kInserirVenda, {{"Vendedor", vendedor}, {"Usuario", usuarioVenda}, {"Id", passagem}});
            const std::int32_t venda = KorvaneServidor->GetLastInsertId(c);
            Executar(c, kInserirItemBPe, {{"MSGPA50_Id", passagem}, {"Venda_Id", venda}});
            RegistrarLogSuporte("Gerando Nº de venda",
                                "Venda Id " + std::to_string(venda) + " Id da passagem: " + std::to_string(passagem),
                                usuario);
            nivel.Confirmar();
            criada = true;
        } catch (const std::exception& e) {
            GerarErro(std::string("Erro ao gerar número de venda: ") + e.what());
        }
    }
    return criada;
}
