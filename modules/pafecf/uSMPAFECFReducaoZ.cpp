// TSMPAFECF: recording a Reducao Z and queuing its BlocoX file, and marking it written to the P2
// register. Tables: ECFItem, ECFItemReducaoZ, ZGV.BlocoX; settings of the Parametro table.
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/ZuDialogs.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/pafecf/PAFECFComum.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TravaNomeada.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr unsigned kChaveDuplicada = 1062; // ER_DUP_ENTRY
constexpr int kEsperaSegundos = 30;         // for the printer's turn to record

const char* const kSqlReducaoZExistente =
    "SELECT Id FROM ECFItemReducaoZ WHERE ECFItem_Id = :ECFItem_Id AND DataEmissao = :DataEmissao AND CRZ = :CRZ";

const char* const kSqlInserirReducaoZ =
    "INSERT INTO ECFItemReducaoZ (ECFItem_Id, DataEmissao, HoraEmissao, CRZ, COO, CRO, DataMovimento,"
    " VendaBrutaDiaria, TotalizadorParcial, ParametrosECF_ISSQN, ValorAcumulado, RegistroP2)"
    " VALUES (:ECFItem_Id, :DataEmissao, :HoraEmissao, :CRZ, :COO, :CRO, :DataMovimento, :VendaBrutaDiaria,"
    " :TotalizadorParcial, :ParametrosECF_ISSQN, :ValorAcumulado, 1)";

const char* const kSqlInserirBlocoX =
    "INSERT INTO ZGV.BlocoX (ECFItem_Id, ECFItemReducaoZ_Id, VersaoER, CertificadoCaminho, CertificadoSenha,"
    " CertificadoNumeroSerie, Estabelecimento_IE, Estabelecimento_CNPJ, Estabelecimento_Nome, PAFECF_Versao,"
    " PAFECF_NumeroCredenciamento, PAFECF_NomeComercial, PAFECF_NomeEmpresaDesenvolvedor,"
    " PAFECF_CNPJDesenvolvedor, DataEmissao)"
    " VALUES (:ECFItem_Id, :ECFItemReducaoZ_Id, :VersaoER, :CertificadoCaminho, '', :CertificadoNumeroSerie,"
    " :Estabelecimento_IE, :Estabelecimento_CNPJ, :Estabelecimento_Nome, :PAFECF_Versao,"
    " :PAFECF_NumeroCredenciamento, 'ZGV', :Estabelecimento_Nome, :Estabelecimento_CNPJ, :DataEmissao)";

// Matches the day's Reducao Z whatever the time of day stored with its movement date.
const char* const kSqlAtualizarReducaoZ =
    "UPDATE ECFItemReducaoZ SET RegistroP2 = 1 WHERE ECFItem_Id = :ECFItem_Id AND CRZ = :CRZ"
    " AND DataMovimento >= :Dia AND DataMovimento < :Dia + INTERVAL 1 DAY"
    " AND VendaBrutaDiaria = :VendaBrutaDiaria";

// A printer's counter as the whole number stored: truncated toward zero. A value that no 64-bit
// counter holds is refused rather than stored wrong.
std::int64_t Contador(double valor, const char* nome)
{
    const double inteiro = std::trunc(valor);
    if (!std::isfinite(inteiro) || inteiro < -9.2e18 || inteiro > 9.2e18)
        GerarErro(std::string("Valor inválido para ") + nome + ": " + rtl::FloatToStr(valor));
    return static_cast<std::int64_t>(inteiro);
}

} // namespace

bool TSMPAFECF::InserirReducaoZ_New(const std::shared_ptr<TZuDadosECF>& ADados, rpc::Out<std::string>& AMsg)
{
    AMsg = std::string();
    if (!ADados) GerarErro("Dados da Redução Z não informados.");
    if (GravarReducaoZ(*ADados, true))
        AMsg = GerarEEnviarAoFiscoReducaoZ_BlocoX(ADados->NumeroFabricacaoECF(), ADados->PDV());
    return true;
}

bool TSMPAFECF::InserirReducaoZ(const std::shared_ptr<TZuDadosECF>& ADados)
{
    if (!ADados) GerarErro("Dados da Redução Z não informados.");
    GravarReducaoZ(*ADados, false);
    return true;
}

// Records the Reducao Z and its BlocoX row in one transaction; false when the Reducao Z was
// recorded already (before or by a concurrent call), in which case nothing is written. Calls for one
// printer take turns from the look-up to the commit: two inserts of one key would otherwise both lock
// the gap of its index (before a deleted row of the key not yet purged) and deadlock there. The
// unique key still backs a caller that outwaits the lock.
bool TSMPAFECF::GravarReducaoZ(const TZuDadosECF& d, bool novaGeracao)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const std::int32_t impressora = pafecf::ImpressoraId(c, d.NumeroFabricacaoECF(), d.PDV());
    const rtl::Variant dataEmissao = pafecf::Dia(d.DataEmissao());
    const db::TravaNomeada trava(c, "korvane.reducaoz." + std::to_string(impressora), kEsperaSegundos);
    if (!pafecf::Abrir(c, kSqlReducaoZExistente,
                       {{"ECFItem_Id", impressora}, {"DataEmissao", dataEmissao}, {"CRZ", d.CRZ()}})
             ->IsEmpty())
        return false;

    const std::int64_t vendaBruta = Contador(d.VendaBrutaDiaria(), "VendaBrutaDiaria");
    const std::int64_t totalizador = Contador(d.TotalizadorParcial(), "TotalizadorParcial");
    const std::string ie = Parametro().AsString(novaGeracao ? "BlocoXEstabelecimentoIE" : "BlocoXEstabelecimentoIEMatriz");
    const std::string cnpj =
        Parametro().AsString(novaGeracao ? "BlocoXEstabelecimentoCNPJ" : "BlocoXEstabelecimentoCNPJMatriz");
    const std::string nome = Parametro().AsString("BlocoXEstabelecimentoNome");
    const std::string numeroSerie = Parametro().AsString("BlocoXCertificadoNumeroSerie");
    const std::string credenciamento = Parametro().AsString("BlocoXNumeroCredenciamentoPAF");

    c->StartTransaction();
    try {
        try {
            KorvaneServidor->ExecuteSQL(
                kSqlInserirReducaoZ, c,
                {{"ECFItem_Id", impressora},
                 {"DataEmissao", dataEmissao},
                 {"HoraEmissao", rtl::FormatDateTime("hh:nn:ss", d.HoraEmissao())},
                 {"CRZ", d.CRZ()},
                 {"COO", d.COO()},
                 {"CRO", d.CRO()},
                 {"DataMovimento", rtl::Variant(rtl::TDateTime(rtl::DateOf(d.DataMovimento()) + rtl::TimeOf(d.HoraEmissao())))},
                 {"VendaBrutaDiaria", rtl::Variant(static_cast<long long>(vendaBruta))},
                 {"TotalizadorParcial", rtl::Variant(static_cast<long long>(totalizador))},
                 {"ParametrosECF_ISSQN", d.ParametrosECF_ISSQN()},
                 {"ValorAcumulado", d.ValorAcumulado()}});
        } catch (const db::EMySQLNativeException& e) {
            // Another session recorded the same Reducao Z meanwhile: a repeat.
            if (e.ErrorCode() != kChaveDuplicada) throw;
            c->Rollback();
            return false;
        }
        auto id = pafecf::Abrir(c, "SELECT LAST_INSERT_ID() AS ECFItemReducaoZ_Id", {});
        KorvaneServidor->ExecuteSQL(kSqlInserirBlocoX, c,
                                    {{"ECFItem_Id", impressora},
                                     {"ECFItemReducaoZ_Id", id->FieldByName("ECFItemReducaoZ_Id").AsInteger()},
                                     {"VersaoER", novaGeracao ? "02.05" : "02.06"},
                                     {"CertificadoCaminho", "C:\\tarnelo.pfx"},
                                     {"CertificadoNumeroSerie", numeroSerie},
                                     {"Estabelecimento_IE", ie},
                                     {"Estabelecimento_CNPJ", cnpj},
                                     {"Estabelecimento_Nome", nome},
                                     {"PAFECF_Versao", novaGeracao ? "3.0" : "3.1"},
                                     {"PAFECF_NumeroCredenciamento", credenciamento},
                                     {"DataEmissao", dataEmissao}});
        c->Commit();
    } catch (...) {
        if (c->InTransaction()) c->Rollback();
        throw;
    }
    return true;
}

bool TSMPAFECF::AtualizarReducaoZ(const std::shared_ptr<TZuDadosECF>& ADados)
{
    if (!ADados) GerarErro("Dados da Redução Z não informados.");
    const std::int32_t impressora =
        pafecf::ImpressoraPorSerial(KorvaneServidor->ConexaoMysqlLeitura(), ADados->NumeroFabricacaoECF());
    // The gross sales are stored truncated: compared so, the client's own value finds its row.
    KorvaneServidor->ExecuteSQL(
        kSqlAtualizarReducaoZ, KorvaneServidor->ConexaoMysqlGravacao(),
        {{"ECFItem_Id", impressora},
         {"CRZ", ADados->CRZ()},
         {"Dia", pafecf::Dia(ADados->DataMovimento())},
         {"VendaBrutaDiaria", rtl::Variant(static_cast<long long>(Contador(ADados->VendaBrutaDiaria(), "VendaBrutaDiaria")))}});
    return true;
}
