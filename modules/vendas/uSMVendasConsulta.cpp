// TSMVendas: the sale queries of the point of sale: customer contracts, the requisitioned contract
// of a pre-paid voucher, requisition numbers, fiscal coupons, pending POS card and cheque payments,
// travel-insurance certificates, the confirmed sales of an agent and a sale's payment rows. Each runs
// one statement with every value bound and packs its rows with the service's result routines; they
// only read.
#include "common/ZuDialogs.h"
#include "common/uTipo/Horario.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"

#include <memory>
#include <string>

namespace {

// A contract is usable while approved and valid until today or without end.
#define ZU_CONTRATO_VIGENTE                                                                                  \
    " Contrato.StatusContrato = 'Aprovado'"                                                                   \
    " AND (Contrato.ValidoAte IS NULL OR Contrato.ValidoAte >= CURRENT_DATE)"

// The fragment opens the statement and ends without a comma, so a user of it adds "," before
// further columns or goes straight to FROM. It needs a FROM that names Contrato and Pessoa without
// aliases. Pessoa.Id goes out twice, as Cliente_Id and as Cliente_Codigo.
#define ZU_CONTRATO_COLUNAS                                                                                  \
    "SELECT Contrato.Id AS Contrato_Id, Contrato.Numero AS Contrato_Numero, Pessoa.Id AS Cliente_Id,"        \
    " Pessoa.Id AS Cliente_Codigo, Pessoa.NomeUsual AS Cliente_NomeUsual, Pessoa.Nome AS Cliente_Nome,"       \
    " Pessoa.eMailWeb AS Email, Contrato.Complemento"

// EXISTS yields 1 when the contract has at least one row in ContratoSeccionamento and 0 when it
// has none. The HAVING of the requisitioned query reads the result by the alias ExisteBloqueio, so
// renaming the alias here breaks that statement.
#define ZU_CONTRATO_BLOQUEIO                                                                                 \
    " EXISTS (SELECT 1 FROM ContratoSeccionamento Bloqueio WHERE Bloqueio.Contrato_Id = Contrato.Id)"         \
    " AS ExisteBloqueio"

// The restriction is decided on the computed column: a contract without agencies is kept, one with
// agencies only when this agency is listed.
const char* const kContratoRequisitada =
    ZU_CONTRATO_COLUNAS "," ZU_CONTRATO_BLOQUEIO ", Contrato.CupomDesctoUnico"
    " FROM Contrato JOIN Pessoa ON Pessoa.Id = Contrato.Pessoa_Id_Cliente"
    " WHERE Contrato.TipoContrato = 'Passagem Requisitada' AND" ZU_CONTRATO_VIGENTE " AND Pessoa.Id = :Cliente_Id"
    " HAVING ExisteBloqueio = 0"
    "     OR Contrato_Id IN (SELECT Lista.Contrato_Id FROM ContratoSeccionamento Lista"
    "                        WHERE Lista.Seccionamento_Id = :Seccionamento_Id)"
    " ORDER BY Contrato.Numero";

// Unlike the requisitioned query, this one neither computes ExisteBloqueio nor filters by agency:
// a discount contract of the customer comes back wherever the sale is made.
const char* const kContratoCliente =
    ZU_CONTRATO_COLUNAS ", Contrato.CupomDesctoUnico"
    " FROM Contrato JOIN Pessoa ON Pessoa.Id = Contrato.Pessoa_Id_Cliente"
    " WHERE Contrato.TipoContrato = 'Cliente com desconto' AND" ZU_CONTRATO_VIGENTE " AND Pessoa.Id = :Cliente_Id"
    " ORDER BY Contrato.Numero";

// The contract, requisition and itinerary behind a ticket line of the voucher; the first line's when
// several have one.
const char* const kContratoRequisitadaAlp =
    "SELECT Contrato.Id AS Contrato_Id, Contrato.Numero AS Contrato_Numero, Pessoa.Id AS Cliente_Id,"
    " Pessoa.Id AS Cliente_Codigo, Pessoa.NomeUsual AS Cliente_NomeUsual, Pessoa.Nome AS Cliente_Nome,"
    " Alp.Numero AS Alp_Numero, Contrato.Complemento," ZU_CONTRATO_BLOQUEIO ", Contrato.CupomDesctoUnico,"
    " PassagemReq.Id AS PassagemReq_Id, Requisicao.Id AS Requisicao_Id"
    " FROM Contrato"
    " LEFT JOIN Pessoa ON Pessoa.Id = Contrato.Pessoa_Id_Cliente"
    " LEFT JOIN Requisicao ON Requisicao.Contrato_Id = Contrato.Id"
    " LEFT JOIN AlpRequisicao ON AlpRequisicao.Requisicao_Id = Requisicao.Id"
    " LEFT JOIN ALPPassagem AlpPassagem ON AlpPassagem.Id = AlpRequisicao.AlpPassagem_Id"
    " LEFT JOIN ALP Alp ON Alp.Id = AlpPassagem.ALP_Id"
    " LEFT JOIN PassagemRequisitadaItinerario PassagemReq ON PassagemReq.Id = AlpRequisicao.RequisitadaItinerario_Id"
    " WHERE Contrato.TipoContrato = 'Passagem Requisitada' AND Alp.Id = :Alp_Id"
    " ORDER BY AlpRequisicao.Id LIMIT 1";

// The outer SELECT has no FROM, so it gives exactly one row, with JaExiste 1 or 0, even when the
// customer has no requisition at all. ValidoAte is not tested, unlike in the contract lists: a
// number used under an approved contract that has since expired still counts as existing.
const char* const kNumCupomDescto =
    "SELECT EXISTS (SELECT 1 FROM Requisicao JOIN Contrato ON Contrato.Id = Requisicao.Contrato_Id"
    "  WHERE Contrato.Pessoa_Id_Cliente = :Cliente_Id AND Contrato.TipoContrato = 'Passagem Requisitada'"
    "    AND Contrato.StatusContrato = 'Aprovado' AND Requisicao.NumeroManual = :NumCupomDescto) AS JaExiste";

// A sale can have several coupon rows. Those with a COOCancelado are left out and the rest come in
// Id order.
const char* const kCupomFiscalVenda =
    "SELECT COO, CCF, NumeroECF FROM VendaItemECF WHERE Venda_Id = :Venda_Id AND COOCancelado IS NULL ORDER BY Id";

// Pending: the columns the agent completes later are all NULL. The first half the sales of the
// agency made by the user, the second the vouchers the agency issued through the user's employee.
const char* const kPOSPendente =
    "SELECT VendaCartaoPOS.Venda_Id, 0 AS ALP_Id, VendaCartaoPOS.PlanoAcerto_Id, CartaoPOS.*"
    " FROM CartaoPOS"
    " JOIN VendaCartaoPOS ON VendaCartaoPOS.CartaoPOS_Id = CartaoPOS.Id"
    " JOIN Venda ON Venda.Id = VendaCartaoPOS.Venda_Id"
    " JOIN Seccionamento ON Seccionamento.Id = Venda.Seccionamento_Id"
    " WHERE CartaoPOS.Empresa_Id IS NULL AND CartaoPOS.RedeTEF_Id IS NULL AND CartaoPOS.BandeiraTEF_Id IS NULL"
    "   AND Seccionamento.Codigo = :Agencia AND Venda.Usuarios_Id = :Usuario_Id"
    " UNION"
    " SELECT 0 AS Venda_Id, ALPCartaoPOS.ALP_Id, ALPCartaoPOS.PlanoAcerto_Id, CartaoPOS.*"
    " FROM CartaoPOS"
    " JOIN ALPCartaoPOS ON ALPCartaoPOS.CartaoPOS_Id = CartaoPOS.Id"
    " JOIN ALP ON ALP.Id = ALPCartaoPOS.ALP_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ALP.Seccionamento_Id_AgenciaEmitente"
    " JOIN Usuarios ON Usuarios.Pessoa_Id_Funcionario = ALP.Pessoa_Id_AgenteEmitente"
    " WHERE CartaoPOS.Empresa_Id IS NULL AND CartaoPOS.RedeTEF_Id IS NULL AND CartaoPOS.BandeiraTEF_Id IS NULL"
    "   AND Seccionamento.Codigo = :Agencia AND Usuarios.IdUser = :Usuario_Id";

// Same two halves as the card query, with the cheque's own three completion columns. UNION pairs
// columns by position, so both halves must list the same columns in the same order. The constant 0
// tells the origin: a row with Venda_Id 0 belongs to a voucher, one with ALP_Id 0 to a sale.
const char* const kChequePendente =
    "SELECT VendaCheque.Venda_Id, 0 AS ALP_Id, VendaCheque.PlanoAcerto_Id, Cheque.*"
    " FROM Cheque"
    " JOIN VendaCheque ON VendaCheque.Cheque_Id = Cheque.Id"
    " JOIN Venda ON Venda.Id = VendaCheque.Venda_Id"
    " JOIN Seccionamento ON Seccionamento.Id = Venda.Seccionamento_Id"
    " WHERE Cheque.Empresa_Id IS NULL AND Cheque.Banco_Id IS NULL AND Cheque.Pessoa_Id IS NULL"
    "   AND Seccionamento.Codigo = :Agencia AND Venda.Usuarios_Id = :Usuario_Id"
    " UNION"
    " SELECT 0 AS Venda_Id, ALPCheque.ALP_Id, ALPCheque.PlanoAcerto_Id, Cheque.*"
    " FROM Cheque"
    " JOIN ALPCheque ON ALPCheque.Cheque_Id = Cheque.Id"
    " JOIN ALP ON ALP.Id = ALPCheque.ALP_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ALP.Seccionamento_Id_AgenciaEmitente"
    " JOIN Usuarios ON Usuarios.Pessoa_Id_Funcionario = ALP.Pessoa_Id_AgenteEmitente"
    " WHERE Cheque.Empresa_Id IS NULL AND Cheque.Banco_Id IS NULL AND Cheque.Pessoa_Id IS NULL"
    "   AND Seccionamento.Codigo = :Agencia AND Usuarios.IdUser = :Usuario_Id";

// The voucher is the policy's ticket; the insured ticket is the principal of its type-11 link. The
// stored ticket number is zero-padded to 10 and compared with the number as the caller gives it. A
// policy cancelled more than once shows its latest cancellation.
const char* const kCertificadoSeguroViagem =
    "SELECT Certificado.Id, Certificado.EmpresaCodigo, Certificado.Serie, Certificado.Certificado, Certificado.NumeroSorte,"
    " Apolice.Passagem_Id AS PassagemSeguroViagem_Id,"
    " Voucher.Codigo AS Codigo_VoucherSeguro, Voucher.Modelo AS Modelo_VoucherSeguro,"
    " Voucher.Serie AS Serie_VoucherSeguro, Voucher.Bilhete AS Bilhete_VoucherSeguro,"
    " Passagem.Codigo AS Codigo_VoucherPassagem, Passagem.Modelo AS Modelo_VoucherPassagem,"
    " Passagem.Serie AS Serie_VoucherPassagem, Passagem.Bilhete AS Bilhete_VoucherPassagem,"
    " Apolice.ValorReferencia AS ValorSeguro, Apolice.KmReferencia, Apolice.CanalVenda, Apolice.DataHoraRegistro,"
    " Cancelamento.DataHoraRegistro AS DataHoraSeguroCancelamento"
    " FROM SeguroViagemCertificado Certificado"
    " JOIN SeguroViagemPassagem Apolice ON Apolice.SeguroViagemCertificado_Id = Certificado.Id"
    " JOIN MyOrb.MSGPA50 Voucher ON Voucher.Id = Apolice.Passagem_Id"
    " JOIN MyOrb.PassagemVinculo Vinculo ON Vinculo.Passagem_Id_Vinculada = Voucher.Id AND Vinculo.Tipo = 11"
    " JOIN MyOrb.MSGPA50 Passagem ON Passagem.Id = Vinculo.Passagem_Id_Principal"
    " LEFT JOIN SeguroViagemPassagemCancelamento Cancelamento ON Cancelamento.Id ="
    "  (SELECT MAX(C.Id) FROM SeguroViagemPassagemCancelamento C WHERE C.SeguroViagemPassagem_Id = Apolice.Id)"
    " WHERE Certificado.Certificado = :Certificado AND Passagem.Bilhete = :Bilhete"
    " ORDER BY Apolice.Id";

// Each optional filter is off when its value is 0 (NULL for the date). The value is the sum of the
// sale's legacy plan lines, else of its payments, each summed on its own so that one does not repeat
// the other's rows.
const char* const kVenda =
    "SELECT EXISTS (SELECT 1 FROM VendaCancelamento WHERE VendaCancelamento.Venda_Id = Venda.Id) AS Cancelado,"
    " Venda.Id, Venda.DataRegistro,"
    " IF(EXISTS (SELECT 1 FROM VendaRemarcacao WHERE VendaRemarcacao.Venda_Id = Venda.Id), 'Remarcação', Venda.Tipo)"
    "  AS Tipo,"
    " Seccionamento.Nome AS AgenciaEmitente, PessoaFuncionario.CodigoSAT AS Agente_CodigoSAT, Agente.Nome AS Agente_Nome,"
    " IFNULL(Cliente.Nome, 'CONSUMIDOR FINAL') AS Cliente_Nome,"
    " '' AS Agencia_Solicitante, '' AS Agente_Solicitante, '' AS Grupo, '' AS Rede, '' AS Comprovante1Via,"
    " '' AS Comprovante2Via, IF(Venda.Confirmada, 'Sim', 'Não') AS Confirmada,"
    " IFNULL((SELECT SUM(PlanoAcerto.Valor) FROM VendaPlanoAcerto"
    "         JOIN PlanoAcerto ON PlanoAcerto.Id = VendaPlanoAcerto.PlanoAcerto_Id"
    "         WHERE VendaPlanoAcerto.Venda_Id = Venda.Id),"
    "  IFNULL((SELECT SUM(VendaPagamento.Valor) FROM VendaPagamento WHERE VendaPagamento.Venda_Id = Venda.Id), 0))"
    "  AS Valor"
    " FROM Venda"
    " JOIN Seccionamento ON Seccionamento.Id = Venda.Seccionamento_Id"
    " JOIN Pessoa Agente ON Agente.Id = Venda.Pessoa_Id_Vendedor"
    " JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Agente.Id"
    " LEFT JOIN Pessoa Cliente ON Cliente.Id = Venda.Pessoa_Id_Cliente"
    " WHERE Venda.Confirmada AND Seccionamento.Codigo = :Agencia_Codigo"
    "   AND PessoaFuncionario.CodigoSAT = :Agente_CodigoSAT"
    "   AND (:Venda_Id = 0 OR Venda.Id = :Venda_Id)"
    "   AND (:DataRegistro IS NULL OR Venda.DataRegistro = :DataRegistro)"
    "   AND (:Cliente_Id = 0 OR Venda.Pessoa_Id_Cliente = :Cliente_Id)"
    " ORDER BY Venda.Id DESC";

// The rows start from the payments, so a sale without payments gives none, and a payment without
// items gives one row with Operacao, Operadora and AutorizacaoCodigo NULL. A payment with several
// items repeats its own columns: one of 100.00 with two items shows Valor 100.00 on both rows, so
// totals must be taken per VendaPagamento_Id, not per row.
const char* const kDadosDaVenda =
    "SELECT Venda.Id, Venda.Seccionamento_Id, Venda.Pessoa_Id_Cliente, Venda.Pessoa_Id_Vendedor, Venda.Usuarios_Id,"
    " Venda.DataOperacao, Venda.DataRegistro, Venda.HoraRegistro, Venda.Tipo, Venda.Confirmada,"
    " Venda.Seccionamento_Id_Solicitante, Venda.Pessoa_Id_Solicitante, Venda.Sistema,"
    " VendaPagamento.Id AS VendaPagamento_Id, VendaPagamento.PessoaEmpresa_Id, VendaPagamento.Tipo AS VendaPagamento_Tipo,"
    " VendaPagamento.Valor, VendaPagamento.DataHoraRegistro,"
    " VendaPagamentoItem.Operacao, VendaPagamentoItem.Operadora, VendaPagamentoItem.AutorizacaoCodigo"
    " FROM VendaPagamento"
    " LEFT JOIN Venda ON Venda.Id = VendaPagamento.Venda_Id"
    " LEFT JOIN VendaPagamentoItem ON VendaPagamentoItem.VendaPagamento_Id = VendaPagamento.Id"
    " WHERE VendaPagamento.Venda_Id = :Venda_Id"
    " ORDER BY VendaPagamento.Id, VendaPagamentoItem.Id";

} // namespace

// Lists the customer's usable requisitioned contracts that this agency may sell under. For
// Seccionamento_Id 7, a contract with no agencies is returned, one listing 7 and 9 is returned,
// and one listing only 9 is dropped.
rtl::Variant TSMVendas::ConsultarContratoRequisitada(std::int32_t Cliente_Id, std::int32_t Seccionamento_Id)
{
    return KorvaneServidor->ResultOleVariant(kContratoRequisitada,
                                             {{"Cliente_Id", Cliente_Id}, {"Seccionamento_Id", Seccionamento_Id}});
}

rtl::Variant TSMVendas::ConsultarContratoCliente(std::int32_t Cliente_Id)
{
    return KorvaneServidor->ResultOleVariant(kContratoCliente, {{"Cliente_Id", Cliente_Id}});
}

// Fills the caller's contract object instead of returning a row set, so whoever shares the object
// sees the change. The query checks neither StatusContrato nor ValidoAte, so a voucher still finds
// its contract after that contract has expired.
void TSMVendas::ConsultarContratoRequisitadaAlp(std::shared_ptr<TContrato>& Contrato, std::int32_t Alp_Id)
{
    TContrato& contrato = ParametroInformado(Contrato, "Contrato");
    // LIMIT 1 leaves at most one row, so testing for empty is enough and no loop is needed.
    auto q = KorvaneServidor->GetDataSet(kContratoRequisitadaAlp, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"Alp_Id", Alp_Id}});
    // Without a requisition link for this voucher the three identifiers are zeroed, so values from
    // an earlier use of the object do not pass for a match. Itinerario_Id is not touched on this
    // path.
    if (q->IsEmpty()) {
        contrato.Id = 0;
        contrato.Numero = 0;
        contrato.Requisicao_Id = 0;
        return;
    }
    // The WHERE on Alp.Id drops rows where the chain of left joins from requisition to voucher
    // found nothing, so Requisicao_Id is present in any row that gets here and is read without a
    // NULL test.
    contrato.Id = q->FieldByName("Contrato_Id").AsInteger();
    contrato.Numero = q->FieldByName("Contrato_Numero").AsInteger();
    contrato.Requisicao_Id = q->FieldByName("Requisicao_Id").AsInteger();
    // The itinerary is the one optional link of the row. When PassagemReq_Id is NULL the field
    // keeps the value the caller's object already had.
    if (!q->FieldByName("PassagemReq_Id").IsNull()) contrato.Itinerario_Id = q->FieldByName("PassagemReq_Id").AsInteger();
}

// Tells whether the number is already used in any approved requisitioned contract of this
// customer, not just in one contract. The same number under another customer does not count.
rtl::Variant TSMVendas::ConsultarNumCupomDescto(std::int32_t Cliente_Id, const std::string& NumCupomDescto)
{
    return KorvaneServidor->ResultOleVariant(kNumCupomDescto,
                                             {{"Cliente_Id", Cliente_Id}, {"NumCupomDescto", NumCupomDescto}});
}

rtl::Variant TSMVendas::ConsultarCupomFiscalVenda(std::int32_t pVenda_Id)
{
    return KorvaneServidor->ResultOleVariant(kCupomFiscalVenda, {{"Venda_Id", pVenda_Id}});
}

// pAgencia is matched with Seccionamento.Codigo, not with its Id. The user is matched directly on
// the sale, but on a voucher through the employee, so two users tied to the same employee both see
// that voucher's cards. Filling in any one of the three completion columns takes the card off the
// list.
rtl::Variant TSMVendas::ConsultarPOSPendente(const std::string& pAgencia, std::int32_t pUsuario_Id)
{
    return KorvaneServidor->ResultOleVariant(kPOSPendente, {{"Agencia", pAgencia}, {"Usuario_Id", pUsuario_Id}});
}

rtl::Variant TSMVendas::ConsultarChequePendente(const std::string& pAgencia, std::int32_t pUsuario_Id)
{
    return KorvaneServidor->ResultOleVariant(kChequePendente, {{"Agencia", pAgencia}, {"Usuario_Id", pUsuario_Id}});
}

// Both numbers must match, and sNumeroBilhete is the insured ticket's number, not the insurance
// voucher's. The inner joins mean that a certificate without a policy, or whose voucher lacks the
// type-11 link, gives no row. A policy never cancelled still appears, with
// DataHoraSeguroCancelamento NULL.
rtl::Variant TSMVendas::ConsultarCertificadoSeguroViagem(std::int32_t iCertificadoNumero,
                                                         const std::string& sNumeroBilhete)
{
    auto q = KorvaneServidor->GetDataSet(kCertificadoSeguroViagem, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"Certificado", iCertificadoNumero}, {"Bilhete", sNumeroBilhete}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Agency and agent are always compared; sale, customer and date only narrow further. With Venda_Id
// 501, that sale appears only if it is confirmed and belongs to this agency and agent. Cancelled
// sales are kept and marked in Cancelado. Payments give Valor only when the plan sum is NULL: plan
// lines of 30 and 20 beside a payment of 50 give 50, not 100, and a sale with neither gives 0.
rtl::Variant TSMVendas::ConsultarVenda(std::int32_t Venda_Id, std::int32_t Cliente_Id, const std::string& Agencia_Codigo,
                                       const std::string& Agente_CodigoSAT, rtl::TDateTime DataRegistro)
{
    // Date zero becomes NULL, which is what switches the filter off in the statement. Otherwise
    // DateOf drops the time, because the column is compared for equality: 45000.75, six in the
    // evening, is bound as 45000.
    const rtl::Variant data =
        DataRegistro.Value == 0 ? rtl::Variant(rtl::NullTag{}) : rtl::Variant(rtl::DateOf(DataRegistro));
    // Venda_Id, Cliente_Id and DataRegistro each occur twice in the statement, once for the off
    // test and once for the comparison, but are given here once by name.
    return KorvaneServidor->ResultOleVariantMaster(kVenda, {{"Venda_Id", Venda_Id},
                                                            {"Cliente_Id", Cliente_Id},
                                                            {"Agencia_Codigo", Agencia_Codigo},
                                                            {"Agente_CodigoSAT", Agente_CodigoSAT},
                                                            {"DataRegistro", data}});
}

// Looks the sale up by Id alone, so unlike ConsultarVenda it also returns unconfirmed sales and
// those of other agencies or agents.
rtl::Variant TSMVendas::DadosDaVenda(std::int32_t pVenda_Id)
{
    return KorvaneServidor->ResultOleVariant(kDadosDaVenda, {{"Venda_Id", pVenda_Id}});
}
