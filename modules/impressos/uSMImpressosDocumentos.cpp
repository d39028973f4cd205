// TSMImpressos: the look-ups of a sold ticket for the point of sale — ids, numbers and situation of a
// legacy ticket, its discounts, its history, the items of a requisition, its details, the card
// settlements of its sale, the ticket types, and the history notes of voucher/BPe reprints. Tables:
// MyOrb.MSGPA50, MyOrb.MSATA63, MyOrb.DevolvePassagem(Item), MyOrb.DescontoAgencia, MyOrb.Desconto(Item),
// MyOrb.DescontoLiquido, MyOrb.PassagemVinculo, CupomDesconto(Item), BaixaEstoque(Item), Requisicao,
// Contrato, PassagemTemp, VendaItemECF, AcertoTEF, VendaPagamento(Item), TipoBilhete.
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "host/uImpressoEstoque.h"
#include "host/uSMContainer.h"
#include "modules/impressos/NumeroBilhete.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/vendas/IdentidadePassagem.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>
#include <vector>

namespace {

// The padded identity with the company code left-padded with "0" to 5 (the issuing or numbering
// company columns hold it so).
db::TParamValues IdentidadeEmpresa5(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                    const std::string& Bilhete)
{
    // Company "7" becomes "00007" before the shared helper builds the parameters. The queries
    // below bind them as :Empresa, :Modelo, :Serie and :Bilhete, so their placeholders must keep
    // these names.
    return vendas::IdentidadeArmazenada(PadL(Empresa, 5, U'0'), Modelo, Serie, Bilhete);
}

// Finds the ticket by the Empresa column, whereas kSqlIdPorCodigo uses Codigo. The two columns can
// hold different companies for one ticket, so the queries can't replace each other.
const char* const kSqlIdPorEmpresa =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie"
    " AND Bilhete = :Bilhete ORDER BY Id LIMIT 1";

// Shared by BuscarPassagemId_Codigo, IdPassagem and SituacaoBilhete, so all three pick the same
// ticket, the one with the lowest Id, when an identity occurs more than once. EmAberto is 1 for a
// ticket without a travel date.
const char* const kSqlIdPorCodigo =
    "SELECT Id, IF(Viagem IS NULL, 1, 0) AS EmAberto, SitBilh FROM MyOrb.MSGPA50 WHERE Codigo = :Empresa"
    " AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete ORDER BY Id LIMIT 1";

// A re-marking (link 9 to a ticket of type "25") of the ticket or of the voucher it was issued from
// (the principal of its newest link 10).
const char* const kSqlJaRemarcada =
    "SELECT EXISTS(SELECT 1 FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Tipo = 9 AND P.TipoBilh = '25' AND (V.Passagem_Id_Principal = :Id OR V.Passagem_Id_Principal ="
    "  (SELECT V10.Passagem_Id_Principal FROM MyOrb.PassagemVinculo V10"
    "    WHERE V10.Passagem_Id_Vinculada = :Id AND V10.Tipo = 10 ORDER BY V10.Id DESC LIMIT 1))) AS Existe";

// History notes in their order: cOrdem is a number held as text ("01" .. "99", "100" ..), so it is
// sorted as a number.
const char* const kSqlHistorico =
    "SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = :Empresa AND CMOD = :Modelo AND CSERIE = :Serie"
    " AND CBILHET = :Bilhete ORDER BY CAST(cOrdem AS UNSIGNED), Id";

// The return's items are compared without the blanks that fill model and series, so the padded
// identity is trimmed inside the query. Returns that are not confirmed are ignored, and of several
// the one with the lowest Id is taken.
const char* const kSqlDevolucao =
    "SELECT D.Id, D.NumeroGuia, D.DataDevolucao, D.Passageiro, D.Endereco, D.Bairro,"
    " CONCAT(IFNULL(D.Localidade, ''), '/', IFNULL(D.UF, '')) AS Localidade,"
    " TRIM(CONCAT(IFNULL(D.RG, ''), ' ', IFNULL(D.OrgaoEmissor, ''))) AS RG, D.Telefone,"
    " CONCAT(IFNULL(D.Operador_Codigo, ''), ' - ', IFNULL(D.Operador_Nome, '')) AS Operador,"
    " CONCAT(IFNULL(D.Agencia_Codigo, ''), ' - ', IFNULL(D.Agencia_Nome, '')) AS Agencia"
    " FROM MyOrb.DevolvePassagem D JOIN MyOrb.DevolvePassagemItem I ON I.DevolvePassagem_Id = D.Id"
    " WHERE D.Confirmada = 1 AND I.Empresa = :Empresa AND I.Modelo = TRIM(:Modelo) AND I.Serie = TRIM(:Serie)"
    " AND I.Bilhete = :Bilhete ORDER BY D.Id LIMIT 1";

// The newest confirmed write-off, not reversed, whose range of the form's product holds the number.
const char* const kSqlCancelamento =
    "SELECT B.Id, B.DataBaixa, B.HoraBaixa,"
    " CONCAT(IFNULL(S.Codigo, ''), ' - ', IFNULL(S.Nome, '')) AS Seccionamento, U.Nome AS Usuario, B.Obs"
    " FROM BaixaEstoque B JOIN BaixaEstoqueItem BI ON BI.BaixaEstoque_Id = B.Id"
    " JOIN Produto ON Produto.Id = BI.Produto_Id" ZU_PRODUTO_IMPRESSO
    " LEFT JOIN Seccionamento S ON S.Id = B.Seccionamento_Id LEFT JOIN Usuarios U ON U.IdUser = B.Usuario_Id"
    " WHERE" ZU_CODIGOS_IMPRESSO " AND B.Confirmada = 1 AND :Numero BETWEEN BI.NumeroInicial AND BI.NumeroFinal"
    " AND NOT EXISTS(SELECT 1 FROM EstornoBaixaEstoque E WHERE E.BaixaEstoque_Id = B.Id)"
    " ORDER BY B.DataBaixa DESC, B.HoraBaixa DESC, B.Id DESC LIMIT 1";

// The three sources of a ticket's discounts. The agency's and the ticket discounts match the stored
// company, model and series as sent; the coupon matches the ticket by its issuing company.
const char* const kSqlDesconto =
    "SELECT 0 AS PodeExcluir, DA.TipoDesconto AS PorValor, CAST(DA.TipoDesconto AS CHAR(30)) AS TipoDesconto,"
    "  CAST(DA.NumeroRecibo AS CHAR(20)) AS NumeroRecibo, CAST('' AS CHAR(30)) AS CupomDesconto,"
    "  DA.Desconto, DA.DataCaixa,"
    "  CONCAT(IFNULL(DA.Agencia, ''), ' - ', IFNULL(SA.Nome, '')) AS Agencia,"
    "  CONCAT(IFNULL(DA.Usuario, ''), ' - ', IFNULL((SELECT PU.NomeUsual FROM PessoaFuncionario PF"
    "    JOIN Pessoa PU ON PU.Id = PF.Pessoa_Id WHERE PF.CodigoSAT = DA.Usuario ORDER BY PF.Id LIMIT 1), '')) AS Funcionario,"
    "  CONCAT(IFNULL(DA.CodAutorizou, ''), ' - ', IFNULL(DA.NomeAutorizou, '')) AS AutorizadoPor,"
    "  DA.DataGravou, DA.HoraGravou"
    " FROM MyOrb.DescontoAgencia DA LEFT JOIN Seccionamento SA ON SA.Codigo = DA.Agencia"
    " WHERE DA.Empresa = :EmpresaSemPad AND DA.Modelo = :ModeloSemPad AND DA.Serie = :SerieSemPad AND DA.Bilhete = :Bilhete"
    " UNION ALL"
    " SELECT 0, IF(C.TipoDesconto = 1, 1, 0), 'Líquida', CAST(C.Id AS CHAR(20)), C.Cupom,"
    "  IFNULL((SELECT DL.ValorDesconto FROM MyOrb.DescontoLiquido DL WHERE DL.MSGPA50_Id = P.Id LIMIT 1), 0), NULL,"
    "  CONCAT(IFNULL(SC.Codigo, ''), ' - ', IFNULL(SC.Nome, '')),"
    "  CONCAT(IFNULL(C.Usuario_Id, ''), ' - ', IFNULL(UC.Nome, '')), '',"
    "  DATE(CI.DataHoraRegistro), TIME(CI.DataHoraRegistro)"
    " FROM MyOrb.MSGPA50 P JOIN CupomDescontoItem CI ON CI.MSGPA50_Id = P.Id"
    " JOIN CupomDesconto C ON C.Id = CI.CupomDesconto_Id"
    " LEFT JOIN Seccionamento SC ON SC.Id = C.Seccionamento_Id LEFT JOIN Usuarios UC ON UC.IdUser = C.Usuario_Id"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " UNION ALL"
    " SELECT 1, 1, DI.Tipo, CAST(DI.Id AS CHAR(20)),"
    "  IFNULL((SELECT C2.Cupom FROM MyOrb.MSGPA50 P2 JOIN CupomDescontoItem CI2 ON CI2.MSGPA50_Id = P2.Id"
    "    JOIN CupomDesconto C2 ON C2.Id = CI2.CupomDesconto_Id WHERE P2.Codigo = :Empresa AND P2.Modelo = :Modelo"
    "    AND P2.Serie = :Serie AND P2.Bilhete = :Bilhete ORDER BY CI2.Id LIMIT 1), ''),"
    "  DI.ValorDesconto, DI.DataCaixa,"
    "  CONCAT(IFNULL(D.Agencia, ''), ' - ', IFNULL(SD.Nome, '')),"
    "  CONCAT(IFNULL(D.UsuarioSAT, ''), ' - ', IFNULL((SELECT PU2.NomeUsual FROM PessoaFuncionario PF2"
    "    JOIN Pessoa PU2 ON PU2.Id = PF2.Pessoa_Id WHERE PF2.CodigoSAT = D.UsuarioSAT ORDER BY PF2.Id LIMIT 1), '')),"
    "  '', D.DataGravacao, D.HoraGravacao"
    " FROM MyOrb.DescontoItem DI JOIN MyOrb.Desconto D ON D.Id = DI.Desconto_Id"
    " LEFT JOIN Seccionamento SD ON SD.Codigo = D.Agencia"
    " WHERE DI.Empresa = :EmpresaSemPad AND DI.Modelo = :ModeloSemPad AND DI.Serie = :SerieSemPad AND DI.Bilhete = :Bilhete";

const char* const kSqlTipoContrato =
    "SELECT Contrato.TipoContrato FROM Requisicao JOIN Contrato ON Contrato.Id = Requisicao.Contrato_Id"
    " WHERE Requisicao.Id = :Id";

// Amounts that are null count as 0. Unitario is fare, insurance, extras and boarding fee together;
// Valor adds the surcharge and takes off the discount. With 100, 2, 5 and 3, Unitario is 110; a
// surcharge of 1 and a discount of 10 give a Valor of 101. Cancelled tickets stay in the list with
// their amounts and are marked "(Cancelada)".
const char* const kSqlItensRequisicao =
    "SELECT 1 AS Quantidade, :TipoContrato AS TipoContrato,"
    " CONCAT(IFNULL(T.A50cBilhete, ''), ' - ', IFNULL(O.Nome, ''), ' X ', IFNULL(D.Nome, ''), ' - ',"
    "  TRIM(IFNULL(T.A50cModelo, '')), ' / ', TRIM(IFNULL(T.A50cSerie, ''))) AS Descricao,"
    " IFNULL(T.A50nTarifa, 0) AS ValorTarifa, IFNULL(T.Seguro, 0) AS ValorSeguro,"
    " IFNULL(T.Adicionais, 0) AS ValorAdicionais, IFNULL(T.TaxaEmbarque, 0) AS ValorTaxaEmbarque,"
    " IFNULL(T.A50nTarifa, 0) + IFNULL(T.Seguro, 0) + IFNULL(T.Adicionais, 0) + IFNULL(T.TaxaEmbarque, 0) AS Unitario,"
    " IFNULL(T.ValorDesconto, 0) AS Desconto, IFNULL(T.ValorAcrescimo, 0) AS Acrescimo,"
    " IFNULL(T.A50nTarifa, 0) + IFNULL(T.Seguro, 0) + IFNULL(T.Adicionais, 0) + IFNULL(T.TaxaEmbarque, 0)"
    "  + IFNULL(T.ValorAcrescimo, 0) - IFNULL(T.ValorDesconto, 0) AS Valor,"
    " IF(T.Situacao = 'Cancelada', CONCAT('(', T.Situacao, ')'), T.Situacao) AS Tipo"
    " FROM PassagemTemp T LEFT JOIN Seccionamento O ON O.Codigo = T.A50cCodOrig"
    " LEFT JOIN Seccionamento D ON D.Codigo = T.A50cCodDes WHERE T.Requisicao_Id = :Id ORDER BY T.Id";

// Returns one row per VendaItemECF record of the ticket, so a ticket may give several rows or
// none.
const char* const kSqlDetalhadaECF =
    "SELECT E.COO, E.CCF, E.DataImpressao, E.NumeroECF FROM VendaItemECF E"
    " JOIN MyOrb.MSGPA50 P ON P.Id = E.MSGPA50_Id"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete ORDER BY E.Id";

// The description is renamed to Tipo, and CarregarTiposBilhete sets the label and width under that
// name.
const char* const kSqlTiposBilhete = "SELECT Codigo, Descricao AS Tipo FROM TipoBilhete ORDER BY Codigo";

const char* const kSqlVendaDoAcertoTEF = "SELECT Venda_Id FROM AcertoTEF WHERE Id = :Id";
const char* const kSqlVendaDoPagamento =
    "SELECT Venda_Id FROM VendaPagamento WHERE Id = :Id ORDER BY DataHoraRegistro DESC, Id DESC LIMIT 1";
// Gives its columns the same names as kSqlPagamentosItens, so that one loop in DadosAcertoTEF can
// read either. A record without a time counts as midnight, and one without a date has a null
// DataHora.
const char* const kSqlAcertosTEF =
    "SELECT A.Id, TIMESTAMP(A.DataRegistro, IFNULL(A.HoraRegistro, '00:00:00')) AS DataHora,"
    " CONCAT(IFNULL(B.Descricao, ''), ' - ', IFNULL(R.Descricao, '')) AS TipoOperacao, A.CodigoAutorizacao, A.NSU,"
    " A.QtdParcela, A.Valor FROM AcertoTEF A"
    " LEFT JOIN BandeiraTEF B ON B.Id = A.BandeiraTEF_Id LEFT JOIN RedeTEF R ON R.Id = A.RedeTEF_Id"
    " WHERE A.Venda_Id = :Venda_Id ORDER BY A.Id";
const char* const kSqlPagamentosItens =
    "SELECT I.Id, I.DataHoraRegistro AS DataHora, I.Operadora AS TipoOperacao, I.AutorizacaoCodigo AS CodigoAutorizacao,"
    " I.ComprovanteNSU AS NSU, I.EstabelecimentoCodigo, I.QtdParcela, P.Valor"
    " FROM VendaPagamento P JOIN VendaPagamentoItem I ON I.VendaPagamento_Id = P.Id"
    " WHERE P.Venda_Id = :Venda_Id ORDER BY I.Id";

// Returns one row whatever the ticket: if no sale is found the inner SELECT is null and the result
// is 0. An unknown sale thus counts as not confirmed.
const char* const kSqlVendaConfirmada =
    "SELECT IFNULL((SELECT Confirmada FROM Venda WHERE Id = Func_BilheteVenda_Id(:Empresa, :Modelo, :Serie, :Bilhete)),"
    " 0) AS Confirmada";

const std::string kSeparador(65, '-');

// Runs a look-up on the connection for reading. The caller owns the returned query, which must
// live as long as any field reference taken from it.
std::unique_ptr<db::Query> Ler(const char* sql, const db::TParamValues& v)
{
    return KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlLeitura(), v);
}

// Same as Ler, but on the connection that HistoricoVoucherBPe also passes on when it stores a
// note.
std::unique_ptr<db::Query> LerGravacao(const char* sql, const db::TParamValues& v)
{
    return KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlGravacao(), v);
}

// "Label..........: VALUE": the label cut or padded with "." to 15 characters, the value in upper case.
std::string LinhaRotulo(const std::string& rotulo, const std::string& valor)
{
    // Cutting before padding keeps the colons in one column: "Id" gets thirteen dots, "Data
    // devolução" one, and a label longer than 15 characters loses its end.
    return PadR(rtl::LeftStr(rotulo, 15), 15, U'.') + ": " + rtl::AnsiUpperCase(valor);
}

// Turns null into an empty text, so a caller can't tell a null column from an empty one. DataTexto
// and HoraTexto follow the same rule.
std::string Texto(const db::Query& q, const char* campo)
{
    const data::TField& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

std::string DataTexto(const db::Query& q, const char* campo)
{
    const data::TField& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : rtl::DateToStr(f.AsDateTime());
}

std::string HoraTexto(const db::Query& q, const char* campo)
{
    const data::TField& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : rtl::TimeToStr(f.AsDateTime());
}

// A history note of a voucher/BPe ticket (no line break at its end).
void HistoricoVoucherBPe(const char* operacao, std::int32_t iPassagem, const std::string& agencia,
                         const std::string& agenciaNome, const std::string& codigoSAT, const std::string& nomeUsual)
{
    // The time is taken from the server, as the note itself says, and not from the clock of this
    // process. The lines are parted by CR and LF, with the labels filled with dots to equal width.
    const std::string texto = std::string("Operação.....: ") + operacao + "\r\nData e hora..: " +
                              rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) \r\n" +
                              "Seccionamento: " + agencia + " - " + agenciaNome + "\r\n" + "Usuário......: " +
                              codigoSAT + " - " + nomeUsual;
    KorvaneServidor->GravarHistoricoPassagem(iPassagem, texto, KorvaneServidor->ConexaoMysqlGravacao());
}

} // namespace

// Looks the ticket up by the company in its Empresa column and returns 0 if there is none.
// BuscarPassagemId_Codigo and IdPassagem take the same kind of arguments but search the Codigo
// column.
std::int32_t TSMImpressos::BuscarPassagemId(const std::string& Empresa_Codigo, const std::string& Modelo,
                                            const std::string& Serie, const std::string& Bilhete)
{
    auto q = Ler(kSqlIdPorEmpresa, IdentidadeEmpresa5(Empresa_Codigo, Modelo, Serie, Bilhete));
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

std::int32_t TSMImpressos::BuscarPassagemId_Codigo(const std::string& Codigo, const std::string& Modelo,
                                                   const std::string& Serie, const std::string& Bilhete,
                                                   rpc::Out<bool>& eEmAberto)
{
    // Set first, so that the output has a defined value when no ticket is found. False together
    // with a returned 0 therefore says nothing about the ticket.
    eEmAberto = false;
    auto q = Ler(kSqlIdPorCodigo, IdentidadeEmpresa5(Codigo, Modelo, Serie, Bilhete));
    if (q->IsEmpty()) return 0;
    eEmAberto = q->FieldByName("EmAberto").AsInteger() == 1;
    return q->FieldByName("Id").AsInteger();
}

// The same look-up as BuscarPassagemId_Codigo for callers that don't need to know whether the
// ticket is open; 0 means not found.
std::int32_t TSMImpressos::IdPassagem(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                      const std::string& pBilhete)
{
    auto q = Ler(kSqlIdPorCodigo, IdentidadeEmpresa5(pEmpresa, pModelo, pSerie, pBilhete));
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

// Returns the stored code of the situation, not the word for it. BuscarHistorico expects the word,
// such as "Devolvida", so this result can't be passed on to it. An empty text means either that
// there is no such ticket or that its situation is null.
std::string TSMImpressos::SituacaoBilhete(const std::string& pEmpresa, const std::string& pModelo,
                                          const std::string& pSerie, const std::string& pBilhete)
{
    auto q = Ler(kSqlIdPorCodigo, IdentidadeEmpresa5(pEmpresa, pModelo, pSerie, pBilhete));
    return q->IsEmpty() ? std::string() : Texto(*q, "SitBilh");
}

std::int32_t TSMImpressos::NumeroBilhetePassagem(std::int32_t pPassagem_Id)
{
    auto q = LerGravacao("SELECT Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id", {{"Id", pPassagem_Id}});
    // The stored number is text with zeros on its left: "0000004521" gives 4521. No ticket, a null
    // number and a text that is no valid integer all give 0.
    return q->IsEmpty() ? 0 : rtl::StrToIntDef(rtl::Trim(Texto(*q, "Bilhete")), 0);
}

std::int32_t TSMImpressos::NumeroBilhetePassagemRemoto(const std::string& pEmpresa, const std::string& pModelo,
                                                       const std::string& pSerie)
{
    // Model and series are padded to their stored form here, while the company goes on as
    // received. The helper may find no number at all, which the caller sees as 0.
    return impressos::MaiorBilheteDesdeUltimo(KorvaneServidor->ConexaoMysqlGravacao(), pEmpresa, PadL(pModelo, 10, U' '),
                                              PadL(pSerie, 5, U' '))
        .value_or(0);
}

bool TSMImpressos::PassagemJaRemarcada(std::int32_t pPassagem_Id)
{
    // An EXISTS query returns one row in any case, so the field is read without an empty test.
    // Example: ticket 50 was issued from voucher 40 by a link of type 10. If 40 has a link of type
    // 9 to a ticket of type "25", the answer for 50 is true as well.
    return LerGravacao(kSqlJaRemarcada, {{"Id", pPassagem_Id}})->FieldByName("Existe").AsInteger() != 0;
}

rtl::Variant TSMImpressos::CarregarTiposBilhete()
{
    auto q = Ler(kSqlTiposBilhete, {});
    // Labels and widths are set on the query's fields before the result is packed in the last
    // line; set afterwards they could not be part of it.
    q->FieldByName("Codigo").DisplayLabel = "Código";
    q->FieldByName("Codigo").DisplayWidth = 5;
    q->FieldByName("Tipo").DisplayLabel = "Tipo";
    q->FieldByName("Tipo").DisplayWidth = 20;
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

std::string TSMImpressos::Empresa_CodigoVoucher(const std::string& sSeccionamento_Codigo)
{
    return KorvaneServidor->Empresa_CodigoVoucher(sSeccionamento_Codigo);
}

rtl::Variant TSMImpressos::BuscarPassagemDetalhada(const std::string& Empresa_Codigo, const std::string& Modelo,
                                                   const std::string& Serie, const std::string& Bilhete)
{
    // The stored procedure gets the four values exactly as sent, without the padding used by the
    // other look-ups. A failure is thrown again with the method's name in front, and the original
    // message is kept.
    try {
        return KorvaneServidor->ResultOleVariantMaster(
            "CALL Proc_ConsDetalhesPassagem2(:Empresa, :Modelo, :Serie, :Bilhete)",
            {{"Empresa", Empresa_Codigo}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}});
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("390 BuscarPassagemDetalhada - ") + e.what());
    }
}

rtl::Variant TSMImpressos::BuscarPassagemDetalhadaECF(const std::string& Empresa_Codigo, const std::string& Modelo,
                                                      const std::string& Serie, const std::string& Bilhete)
{
    try {
        // The company code goes to the helper as received here, unlike in the id look-ups, which
        // first fill it with zeros to 5.
        return KorvaneServidor->ResultOleVariant(kSqlDetalhadaECF,
                                                 vendas::IdentidadeArmazenada(Empresa_Codigo, Modelo, Serie, Bilhete));
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao buscar passagem detalhada ECF: ") + e.what());
    }
}

rtl::Variant TSMImpressos::BuscarDesconto(const std::string& Empresa_Codigo, const std::string& Modelo,
                                          const std::string& Serie, const std::string& Bilhete)
{
    try {
        // kSqlDesconto needs the identity twice: the coupon part searches the ticket table with
        // the stored form, the other two parts use company, model and series as sent. The number
        // is taken from the stored form in all three parts.
        db::TParamValues v = vendas::IdentidadeArmazenada(Empresa_Codigo, Modelo, Serie, Bilhete);
        v.push_back({"EmpresaSemPad", Empresa_Codigo});
        v.push_back({"ModeloSemPad", Modelo});
        v.push_back({"SerieSemPad", Serie});
        // The parts are joined by UNION ALL, so the column names come from the first SELECT and a
        // new column must be added to each part at the same position. No discount gives a packet
        // without rows.
        return KorvaneServidor->ResultOleVariant(kSqlDesconto, v);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao buscar desconto: ") + e.what());
    }
}

// Builds a list of text lines and then packs it, one row per line. The stored notes come first; a
// block about the return or the cancellation follows if SituacaoBilhete asks for it. The situation
// is taken from the caller and is not checked against the ticket.
rtl::Variant TSMImpressos::BuscarHistorico(const std::string& Empresa_Codigo, const std::string& Modelo,
                                           const std::string& Serie, const std::string& Bilhete,
                                           const std::string& SituacaoBilhete)
{
    std::vector<std::string> linhas;
    const db::TParamValues identidade = vendas::IdentidadeArmazenada(Empresa_Codigo, Modelo, Serie, Bilhete);
    auto notas = Ler(kSqlHistorico, identidade);
    for (notas->First(); !notas->Eof(); notas->Next()) {
        // The line of dashes goes between two entries, so none is written above the first. A note
        // is kept as one entry, even if it has line breaks inside.
        if (!linhas.empty()) linhas.push_back(kSeparador);
        linhas.push_back(rtl::Trim(Texto(*notas, "MOP")));
    }

    // Upper case makes the comparison below accept "Devolvida" as ConsultarPassagem writes it. Any
    // situation other than the two tested adds no block.
    const std::string situacao = rtl::UpperCase(SituacaoBilhete);
    // Used for both kinds of block. It writes the separator just when something stands above, so a
    // ticket without notes starts directly with the title.
    auto bloco = [&](const char* titulo, const std::vector<std::pair<const char*, std::string>>& colunas) {
        if (!linhas.empty()) linhas.push_back(kSeparador);
        linhas.push_back(titulo);
        for (const auto& [rotulo, valor] : colunas) linhas.push_back(LinhaRotulo(rotulo, valor));
    };
    if (situacao == "DEVOLVIDA") {
        auto d = Ler(kSqlDevolucao, identidade);
        if (!d->IsEmpty())
            bloco("DEVOLUÇÃO", {{"Id", Texto(*d, "Id")},
                                {"Nº da guia", Texto(*d, "NumeroGuia")},
                                {"Data devolução", DataTexto(*d, "DataDevolucao")},
                                {"Passageiro", Texto(*d, "Passageiro")},
                                {"Endereço", Texto(*d, "Endereco")},
                                {"Bairro", Texto(*d, "Bairro")},
                                {"Localidade", Texto(*d, "Localidade")},
                                {"RG", Texto(*d, "RG")},
                                {"Telefone", Texto(*d, "Telefone")},
                                {"Operador", Texto(*d, "Operador")},
                                {"Agência", Texto(*d, "Agencia")}});
    } else if (situacao == "CANCELADA") {
        std::int32_t numero = 0;
        // The write-off holds ranges of numbers, so the ticket number must be compared as a
        // number: "0000004521" becomes 4521 and lies in a range from 4500 to 4550. If the text is
        // no integer the block is left out without an error.
        if (rtl::TryStrToInt(rtl::Trim(Bilhete), numero)) {
            // The form stock is searched with trimmed codes, not with the padded identity used for
            // the notes and the return.
            auto b = Ler(kSqlCancelamento, {{"Empresa", Empresa_Codigo},
                                            {"Modelo", rtl::Trim(Modelo)},
                                            {"Serie", rtl::Trim(Serie)},
                                            {"Numero", numero}});
            if (!b->IsEmpty())
                bloco("CANCELAMENTO", {{"Id", Texto(*b, "Id")},
                                       {"Data", DataTexto(*b, "DataBaixa")},
                                       {"Hora", HoraTexto(*b, "HoraBaixa")},
                                       {"Seccionamento", Texto(*b, "Seccionamento")},
                                       {"Usuário", Texto(*b, "Usuario")},
                                       {"Observação", Texto(*b, "Obs")}});
        }
    }

    data::TClientDataSet cds;
    // The size 1024 must agree with the cut in the loop below. A longer note loses its end without
    // any message.
    cds.FieldDefs().Add("Historico", data::ftString, 1024);
    cds.CreateDataSet();
    for (const std::string& linha : linhas) {
        cds.Append();
        cds.FieldByName("Historico").SetAsString(rtl::LeftStr(linha, 1024));
        cds.Post();
    }
    // Back to the first row, since appending leaves the dataset on the last one.
    cds.First();
    return rtl::Variant(cds.Data());
}

rtl::Variant TSMImpressos::BuscarItensRequisicao(std::int32_t Requisicao_Id)
{
    auto contrato = Ler(kSqlTipoContrato, {{"Id", Requisicao_Id}});
    const std::string tipo = contrato->IsEmpty() ? std::string() : Texto(*contrato, "TipoContrato");
    // An unknown requisition, one without a contract and any other contract type all end here with
    // an empty Variant, not with a packet without rows, so the caller must test for that before
    // opening it. The comparison is exact, including upper and lower case.
    if (tipo != "Passagem Requisitada") return rtl::Variant();
    try {
        return KorvaneServidor->ResultOleVariant(kSqlItensRequisicao, {{"Id", Requisicao_Id}, {"TipoContrato", tipo}});
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao buscar itens de requisição: ") + e.what());
    }
}

// Finds the sale that the given id belongs to and then writes a text with all card settlements of
// that sale, not just the given one. pXE decides which table the id is looked up in first and
// which list is written: AcertoTEF if true, the payment items if false.
std::string TSMImpressos::DadosAcertoTEF(std::int32_t pAcerto, bool pXE)
{
    // 0 stands for "no sale found yet"; a record whose Venda_Id is null leaves it so.
    std::int32_t venda = 0;
    if (!pXE) {
        auto p = Ler(kSqlVendaDoPagamento, {{"Id", pAcerto}});
        if (!p->IsEmpty() && !p->FieldByName("Venda_Id").IsNull()) venda = p->FieldByName("Venda_Id").AsInteger();
    }
    // Reached in two cases: with pXE, where this is the first look-up, and without it, when no
    // payment with this id gave a sale. In the second case the same number is tried as an
    // AcertoTEF id, but the list below is still that of the payment items.
    if (venda == 0) {
        auto a = Ler(kSqlVendaDoAcertoTEF, {{"Id", pAcerto}});
        if (!a->IsEmpty() && !a->FieldByName("Venda_Id").IsNull()) venda = a->FieldByName("Venda_Id").AsInteger();
    }
    // If neither table gave a sale, the list is read for sale 0; without rows the method returns
    // an empty text.
    auto q = Ler(pXE ? kSqlAcertosTEF : kSqlPagamentosItens, {{"Venda_Id", venda}});
    std::string texto;
    for (q->First(); !q->Eof(); q->Next()) {
        const data::TField& dataHora = q->FieldByName("DataHora");
        texto += "Acerto n.º " + Texto(*q, "Id") + "\r\n";
        texto += "----------\r\n";
        texto += "Data da operação: " + (dataHora.IsNull() ? std::string() : rtl::DateTimeToStr(dataHora.AsDateTime())) +
                 "\r\n";
        texto += "Tipo de operação: " + Texto(*q, "TipoOperacao") + "\r\n";
        texto += "Autorização.....: " + Texto(*q, "CodigoAutorizacao") + "\r\n";
        texto += "NSU.............: " + Texto(*q, "NSU") + "\r\n";
        // Just kSqlPagamentosItens has this column, so it must not be read when the other list is
        // in use.
        if (!pXE) texto += "Estabelecimento.: " + Texto(*q, "EstabelecimentoCodigo") + "\r\n";
        texto += "Parcelas........: " + Texto(*q, "QtdParcela") + "\r\n";
        // Written with two decimals and grouped thousands; 0.5 keeps its leading zero.
        texto += "Valor...........: " + rtl::FormatCurr("#,##0.00", q->FieldByName("Valor").AsCurrency()) + "\r\n";
        texto += "----------\r\n";
    }
    return texto;
}

// The year is written with four digits (the platform's "YYY" does so).
bool TSMImpressos::VendaNaoConfirmada(const std::string& pEmpresa, const std::string& pModelo,
                                      const std::string& pSerie, const std::string& pBilhete,
                                      const std::string& pCodigoFuncionario)
{
    // The number is sent as an integer, and a text that is no integer as 0. The company, model and
    // series go as received.
    auto q = LerGravacao(kSqlVendaConfirmada, {{"Empresa", pEmpresa},
                                               {"Modelo", pModelo},
                                               {"Serie", pSerie},
                                               {"Bilhete", rtl::StrToIntDef(rtl::Trim(pBilhete), 0)}});
    // A confirmed sale ends here and leaves no trace in the log.
    if (q->FieldByName("Confirmada").AsInteger() != 0) return false;
    // Here "nn" stands for the minutes, since "mm" is the month. The time is that of this process,
    // unlike in the history notes, which use the server's.
    const std::string linha = "Data e hora: " + rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", rtl::Now()) +
                              " - Código: " + pCodigoFuncionario + " : Dados do bilhete: " + pEmpresa + " / " + pModelo +
                              " / " + pSerie + " / " + pBilhete + "\r\n";
    // The question has a side effect: each call that answers true adds one more line to the log,
    // so repeated calls for a ticket repeat the entry.
    zulog::Append(PastaAplicacao() + "ImpressaoSegundaVia.log", linha);
    return true;
}

void TSMImpressos::HistoricoGerarPDFVoucherBPe(std::int32_t iPassagem, const std::string& sSeccionamento_Codigo,
                                               const std::string& sSeccionamento_Nome,
                                               const std::string& sFuncionario_CodigoSAT,
                                               const std::string& sFuncionario_NomeUsual)
{
    // Differs from HistoricoReimpressaoVoucherBPe in the operation text alone; the layout of the
    // note is shared, so a change to it affects both.
    HistoricoVoucherBPe("Geração de PDF da passagem ( Voucher/BPe )", iPassagem, sSeccionamento_Codigo,
                        sSeccionamento_Nome, sFuncionario_CodigoSAT, sFuncionario_NomeUsual);
}

void TSMImpressos::HistoricoReimpressaoVoucherBPe(std::int32_t iPassagem, const std::string& sSeccionamento_Codigo,
                                                  const std::string& sSeccionamento_Nome,
                                                  const std::string& sFuncionario_CodigoSAT,
                                                  const std::string& sFuncionario_NomeUsual)
{
    // The arguments are passed in the order id, section code, section name, employee code,
    // employee name. The last four are all texts, so a swap would compile and show up just in the
    // stored note.
    HistoricoVoucherBPe("Reimpresão de passagem ( Voucher/BPe )", iPassagem, sSeccionamento_Codigo,
                        sSeccionamento_Nome, sFuncionario_CodigoSAT, sFuncionario_NomeUsual);
}
