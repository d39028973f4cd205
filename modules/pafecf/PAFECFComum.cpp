/*
 * Holds the statement texts of the BlocoX queue and the small helpers that run statements on a
 * connection chosen by the caller. Pacote and the printer lookups all go through Abrir, which
 * hands the text and its named parameters to the server container. For the shared local
 * connection, a TUsoConexaoLocal must be created first and kept alive while its pointer is in use,
 * since the helpers take no lock themselves.
 */
#include "modules/pafecf/PAFECFComum.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"

namespace pafecf {

// The LEFT JOINs keep a queue row even when its printer or Reducao Z row is gone; those columns
// are then NULL. The text ends without a space, so whatever is appended must begin with one, as
// kSqlCondicaoPendente does.
const char* const kSqlSelecaoBlocoX =
    "SELECT BlocoX.Id AS BlocoX_Id, BlocoX.Id, BlocoX.ECFItem_Id, BlocoX.ECFItemReducaoZ_Id, BlocoX.VersaoER,"
    " BlocoX.CertificadoCaminho, BlocoX.CertificadoSenha, BlocoX.CertificadoNumeroSerie, BlocoX.Estabelecimento_IE,"
    " BlocoX.Estabelecimento_CNPJ, BlocoX.Estabelecimento_Nome, BlocoX.PAFECF_Versao,"
    " BlocoX.PAFECF_NumeroCredenciamento, BlocoX.PAFECF_NomeComercial, BlocoX.PAFECF_NomeEmpresaDesenvolvedor,"
    " BlocoX.PAFECF_CNPJDesenvolvedor, BlocoX.DataEmissao, BlocoX.Enviado, BlocoX.DataHoraEnvioFisco,"
    " BlocoX.ReciboFisco,"
    " ECFItem.Id AS Id_1, ECFItem.ECF_Id, ECFItem.Serial, ECFItem.Pessoa_Id, ECFItem.PDV, ECFItem.Porta,"
    " ECFItem.Sequencial, ECFItem.Serie, ECFItem.NumeroBilhete, ECFItem.TipoECF, ECFItem.ModeloECF,"
    " ECFItem.MarcaECF, ECFItem.NumeroOrdemUsuarioECF, ECFItem.MFAdicional, ECFItem.NSerieCrip, ECFItem.GTCrip,"
    " ECFItem.ICMS, ECFItem.VersaoSB,"
    " ECFItemReducaoZ.Id AS Id_2, ECFItemReducaoZ.ECFItem_Id AS ECFItem_Id_1,"
    " ECFItemReducaoZ.DataEmissao AS DataEmissao_1, ECFItemReducaoZ.HoraEmissao, ECFItemReducaoZ.CRZ,"
    " ECFItemReducaoZ.COO, ECFItemReducaoZ.CRO, ECFItemReducaoZ.DataMovimento, ECFItemReducaoZ.VendaBrutaDiaria,"
    " ECFItemReducaoZ.TotalizadorParcial, ECFItemReducaoZ.ParametrosECF_ISSQN, ECFItemReducaoZ.ValorAcumulado,"
    " ECFItemReducaoZ.RegistroP2"
    " FROM ZGV.BlocoX"
    " LEFT JOIN ECFItem ON ECFItem.Id = BlocoX.ECFItem_Id"
    " LEFT JOIN ECFItemReducaoZ ON ECFItemReducaoZ.Id = BlocoX.ECFItemReducaoZ_Id";

// A receipt that is NULL does not begin with "Não gerado": only Enviado = 0 keeps such a row pending.
const char* const kSqlCondicaoPendente =
    " WHERE BlocoX.Id = :Id AND (BlocoX.ReciboFisco LIKE :NaoGerado OR BlocoX.Enviado = 0)";

// One row per printed ticket of the day, cancelled ones included; a ticket without a boarding stop,
// town or state has an empty Sigla, and a missing value counts 0.
const char* const kSqlItensBlocoX =
    "SELECT IFNULL(UF.Sigla, '') AS Sigla, IFNULL(Passagem.Tarifa, 0) AS Tarifa, IFNULL(Passagem.Seguro, 0) AS Seguro,"
    " IFNULL(Passagem.TaxaEmb, 0) AS TaxaEmb, IFNULL(Passagem.Pedagio, 0) AS Pedagio,"
    " IFNULL(Passagem.Balsa, 0) AS Balsa,"
    " IFNULL(Passagem.TaxaEmb, 0) + IFNULL(Passagem.Seguro, 0) + IFNULL(Passagem.Pedagio, 0)"
    "   + IFNULL(Passagem.Balsa, 0) AS TotalIsento,"
    " IFNULL(Passagem.Tarifa, 0) + IFNULL(Passagem.TaxaEmb, 0) + IFNULL(Passagem.Seguro, 0)"
    "   + IFNULL(Passagem.Pedagio, 0) + IFNULL(Passagem.Balsa, 0) AS Total"
    " FROM VendaItemECF"
    " LEFT JOIN MyOrb.MSGPA50 AS Passagem ON Passagem.Id = VendaItemECF.MSGPA50_Id"
    " LEFT JOIN Seccionamento ON Seccionamento.Codigo = Passagem.CodEmb"
    " LEFT JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    " LEFT JOIN UF ON UF.Id = Localidade.UF_Id"
    " WHERE VendaItemECF.ECFItem_Id = :ECFItem_Id AND VendaItemECF.DataImpressao = :Data"
    " ORDER BY UF.Id, VendaItemECF.Id";

// The WHERE looks only at the id, so a second call replaces the time and the receipt. Setting
// Enviado to 1 is not enough to leave the queue: with a receipt that begins with "Não gerado",
// kSqlCondicaoPendente still matches the row.
const char* const kSqlMarcarEnviado =
    "UPDATE ZGV.BlocoX SET Enviado = 1, DataHoraEnvioFisco = NOW(), ReciboFisco = :Recibo WHERE Id = :Id";

// The lock is taken in the initializer list, before the body asks for the connection, so no thread
// fetches the pointer through this class while another holds it. The mutex is recursive, so a
// thread already holding one of these objects can create another without blocking itself.
TUsoConexaoLocal::TUsoConexaoLocal() : trava_(KorvaneServidor->LockConexaoLocal())
{
    conexao_ = KorvaneServidor->ConexaoMysqlGravacaoLocal();
    // If the error is thrown here, the destructor of this object does not run, but the already
    // built trava_ is destroyed and releases the lock.
    if (!conexao_) GerarErro("Conexão local de gravação indisponível.");
}

std::unique_ptr<db::Query> Abrir(db::Connection* conexao, const std::string& sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, conexao, params);
}

// The packet is built while q is open; q is freed on return, so callers have no query to close.
rtl::Variant Pacote(db::Connection* conexao, const std::string& sql, const db::TParamValues& params)
{
    auto q = Abrir(conexao, sql, params);
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// When several rows share the serial and point of sale, the lowest Id wins, so repeated calls
// agree: rows 4 and 9 give 4.
std::int32_t ImpressoraId(db::Connection* conexao, const std::string& serial, std::int32_t pdv)
{
    auto q = Abrir(conexao, "SELECT Id FROM ECFItem WHERE Serial = :Serial AND PDV = :PDV ORDER BY Id LIMIT 1",
                   {{"Serial", serial}, {"PDV", pdv}});
    // The emptiness test comes first because there is no row to read Id from when nothing matched.
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

// Can name a different row than ImpressoraId: with a serial stored as Id 3 at point of sale 2 and
// Id 7 at point of sale 1, this gives 3, while ImpressoraId for point of sale 1 gives 7.
std::int32_t ImpressoraPorSerial(db::Connection* conexao, const std::string& serial)
{
    auto q = Abrir(conexao, "SELECT Id FROM ECFItem WHERE Serial = :Serial ORDER BY Id LIMIT 1", {{"Serial", serial}});
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

} // namespace pafecf
