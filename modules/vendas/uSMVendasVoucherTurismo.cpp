// TSMVendas: the print data of the tourism trip voucher of a sale: one row per other-company ticket
// (VendaItemTerceiro) with the sale, customer, agent, passenger, itinerary and amounts. Reads only, on
// the session's read connection.
//
// Tables read: VendaItemTerceiro, Venda, MyOrb.MSGPA50, MyOrb.DescontoItem, Seccionamento, Pessoa,
// PessoaFisica, PessoaJuridica, PessoaEmpresa, TipoVeiculo.
#include "host/uSMContainer.h"
#include "modules/vendas/CarregadorSql.h"
#include "modules/vendas/uSMVendas.h"

namespace {

// What the passenger paid for a ticket: its fare parts (NULLs as 0) less its discount items.
#define ZU_VALOR_VOUCHER                                                                                    \
    "CAST(IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0)"             \
    " + IFNULL(P.TaxaEmb, 0) - (SELECT IFNULL(SUM(DI.ValorDesconto), 0)" ZU_DESCONTO_ITENS ") AS DECIMAL(18,4))"

// A ticket whose stops, sale agency or seller have no row is left out of the rows; the total counts
// every ticket of the sale. The departure hour is on a twelve-hour clock without AM/PM.
const char* const kSqlVoucherTurismo =
    "SELECT V.Id AS Venda_Id, V.DataRegistro AS Venda_DataRegistro, V.HoraRegistro AS Venda_HoraRegistro,"
    " CONCAT(S.Codigo, ' - ', S.Nome) AS Venda_AgenciaEmitente,"
    " IFNULL(CL.Nome, 'CONSUMIDOR FINAL') AS Venda_ClienteNome,"
    " IFNULL(CLF.CPF, IFNULL(CLJ.CNPJ, 'CONSUMIDOR FINAL')) AS Venda_ClienteDocumento,"
    " AG.Nome AS Venda_AgenteEmitente,"
    " (SELECT UPPER(EP.NomeUsual) FROM PessoaEmpresa EE JOIN Pessoa EP ON EP.Id = EE.Pessoa_Id"
    "   WHERE EE.Codigo = P.Codigo ORDER BY EE.Id LIMIT 1) AS Voucher_EmpresaCodigoNome,"
    " CONCAT(TRIM(P.Modelo), '/', TRIM(P.Serie), '/', P.Bilhete) AS Voucher_Numero,"
    " UPPER(P.NomePass) AS Passageiro_Nome, P.Fone AS Passageiro_Telefone, P.NumDoc AS Passageiro_NumDoc,"
    " P.OrgExp AS Passageiro_OrgExp, CONCAT(UPPER(SE.Nome), ' X ', UPPER(SD.Nome)) AS Viagem_Itinerario,"
    " P.Viagem AS Viagem_DataSaida, DATE_FORMAT(P.HorPart, '%h:%i') AS Viagem_HoraSaida,"
    " P.Poltrona AS Viagem_Poltrona, IF(P.Sentido = '1', 'IDA', 'VOLTA') AS Viagem_Sentido,"
    " (SELECT UPPER(TV.Descricao_Reduzida) FROM TipoVeiculo TV WHERE TV.CategoriaSAT = P.Categ"
    "   ORDER BY TV.Id LIMIT 1) AS Viagem_Categoria,"
    " " ZU_VALOR_VOUCHER " AS ValorPago,"
    " (SELECT CAST(SUM(T.Valor) AS DECIMAL(18,4)) FROM (SELECT " ZU_VALOR_VOUCHER " AS Valor"
    "   FROM VendaItemTerceiro I JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id WHERE I.Venda_Id = :Venda_Id) T)"
    "   AS TotalPago"
    " FROM VendaItemTerceiro I"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " JOIN Venda V ON V.Id = I.Venda_Id"
    " JOIN Seccionamento SE ON SE.Codigo = IFNULL(P.CodEmb, P.CodOrig)"
    " JOIN Seccionamento SD ON SD.Codigo = IFNULL(P.Desemb, P.CodDes)"
    " JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    " JOIN Pessoa AG ON AG.Id = V.Pessoa_Id_Vendedor"
    " LEFT JOIN Pessoa CL ON CL.Id = V.Pessoa_Id_Cliente"
    " LEFT JOIN PessoaFisica CLF ON CLF.Pessoa_Id = CL.Id"
    " LEFT JOIN PessoaJuridica CLJ ON CLJ.Pessoa_Id = CL.Id"
    " WHERE I.Venda_Id = :Venda_Id"
    " ORDER BY P.Viagem, P.HorPart, P.Poltrona, P.NomePass, P.Sentido";

} // namespace

rtl::Variant TSMVendas::ImprimirVoucherDeViagemDeTurismo(std::int32_t Venda_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlVoucherTurismo, {{"Venda_Id", Venda_Id}});
}
