/*
 * Sets up the database an emission starts from and builds in memory the print packet that goes
 * with it. Preparar runs the filling's world, then kLimpar, then Mundo with the service's url.
 * Pacote runs no SQL: it repeats the company, model, series and number that Mundo gives the same
 * ticket, so a ticket changed in one must be changed in the other. The ids are fixed, so two tests
 * cannot use these rows in one database at the same time.
 */
#pragma once
// The rows an emission of tests/db/bpeemissao and tests/e2e/bpeemissao reads, on top of the filling's
// world (tests/db/bpemapa/MundoMapa.h: agency 55210 "5521" in state XS): company "00531" (PessoaEmpresa
// 55310) issuing BPe at "5521", tickets 55310..55319 of that company with their sale items (same ids,
// sale 5531), the flow's parameters (the service at `url`), and a boarding rule (55310) for agency
// 55210 switched on per case. The print packets are the filling's, with the flow's own columns.
#include "tests/db/bpemapa/MundoMapa.h"
#include "tests/db/bpemapa/PacoteImpressao.h"
#include "tests/support/TestEnv.h"

#include <memory>
#include <string>

namespace bpeemissao {

// Events, transactions and BPe rows are found through their ChaveAcesso row, so the keys are
// deleted after them. The ranges reach 55319 although Mundo stops at 55314, so tickets a case adds
// up to there go too. ApiBPeHostHomologacao is not among the parameters removed, because Mundo
// updates that row and does not insert it.
inline const char* const kLimpar =
    "DELETE FROM VendaItemBPe WHERE Id BETWEEN 55310 AND 55319;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 55310 AND 55319;"
    " DELETE FROM BPeAgenteEmissaoVoucher WHERE MSGPA50_Id BETWEEN 55310 AND 55319;"
    " DELETE FROM BPeComplemento WHERE Passagem_Id BETWEEN 55310 AND 55319;"
    " DELETE FROM BPeEmpresaEmitente WHERE PessoaEmpresa_Id = 55310;"
    " DELETE FROM PessoaEmpresa WHERE Id = 55310;"
    " DELETE FROM BPeRegraEmissao WHERE Id = 55310;"
    " DELETE FROM BPe.Evento WHERE ChaveAcesso_Id IN (SELECT Id FROM BPe.ChaveAcesso WHERE Chave LIKE '41190512345678000190630010000553%');"
    " DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id IN (SELECT Id FROM BPe.ChaveAcesso WHERE Chave LIKE '41190512345678000190630010000553%');"
    " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id IN (SELECT Id FROM BPe.ChaveAcesso WHERE Chave LIKE '41190512345678000190630010000553%');"
    " DELETE FROM BPe.ChaveAcesso WHERE Chave LIKE '41190512345678000190630010000553%';"
    " DELETE FROM Parametro WHERE Nome IN ('ImprimeIntermediacaoCupomEmbarque', 'ImprimirReciboDeCompra',"
    "  'URLQrCodeVoucherProducao', 'URLQrCodeVoucherHomologacao', 'VOUCHERMsgQRCODEEmbarqueRO', 'AgenciaNaoEmiteVouher')";

inline std::string Mundo(const std::string& url)
{
    using korvane::test::QuotedRaw;
    // An UPDATE creates no row, so the parameter must exist before this runs. The boarding rule
    // goes in with Ativo 0 and has no say until a case sets it to 1.
    return "UPDATE Parametro SET Valor = " + QuotedRaw(url) + " WHERE Nome = 'ApiBPeHostHomologacao';"
           " INSERT INTO Parametro (Nome, Valor) VALUES ('ImprimeIntermediacaoCupomEmbarque', 'N'),"
           "  ('ImprimirReciboDeCompra', 'S'), ('URLQrCodeVoucherProducao', 'https://voucher.example/p'),"
           "  ('URLQrCodeVoucherHomologacao', 'https://voucher.example/h'), ('VOUCHERMsgQRCODEEmbarqueRO', 'Embarque RO'),"
           "  ('AgenciaNaoEmiteVouher', 'N');"
           " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (55310, '00531', 55210);"
           " INSERT INTO BPeEmpresaEmitente (PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente) VALUES (55310, 55210, 55310);"
           " INSERT INTO BPeRegraEmissao (Id, Seccionamento_Id, Embarque_Id, Emite, Ativo) VALUES (55310, 55210, 55210, 1, 0);"
           " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodOrig, CodDes, Poltrona, SitBilh) VALUES"
           "  (55310, '00531', '       BPE', '  012', '0000005310', '5521', '5522', '12', 'N'),"
           "  (55311, '00531', '       BPE', '  012', '0000005311', '5521', '5522', '13', 'N'),"
           "  (55312, '00531', '   VOUCHER', '    9', '0000005312', '5521', '5522', '14', 'N'),"
           "  (55313, '00531', '   VOUCHER', '    9', '0000005313', '5521', '5522', '15', 'N'),"
           "  (55314, '00531', '       BPE', '  012', '0000005314', '5521', '5522', '16', 'N');"
           " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (55310, 5531, 55310), (55311, 5531, 55311),"
           "  (55312, 5531, 55312), (55313, 5531, 55313), (55314, 5531, 55314)";
}

inline void Preparar(const std::string& url)
{
    bpemapa::PrepararMundo();
    // Clears before inserting because the ids are fixed and an earlier run may have left its rows
    // behind.
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(Mundo(url));
}

// The print packet of ticket `id` (its sale item the same id), with the flow's own columns.
inline std::unique_ptr<data::TClientDataSet> Pacote(int id, bpemapa::Valores valores = {},
                                                    const std::vector<bpemapa::Valores>& outrasLinhas = {})
{
    auto d = std::make_unique<data::TClientDataSet>();
    // Goes by the id alone: a Modelo given in valores changes that column and leaves Serie as
    // chosen here.
    const bool voucher = id == 55312 || id == 55313;
    // The number has the ten digits of the ticket's row: 55310 loses its first digit and gives
    // "000000" + "5310" = "0000005310".
    bpemapa::Valores base = {{"Id", id},
                             {"VendaItem_Id", id},
                             {"Viagem_Id", 0},
                             {"Origem_Codigo", "5521"},
                             {"VendaTrecho_Agrupada", false},
                             {"Empresa", "00531"},
                             {"Codigo", "00531"},
                             {"Modelo", voucher ? "   VOUCHER" : "       BPE"},
                             {"Serie", voucher ? "    9" : "  012"},
                             {"Bilhete", "000000" + std::to_string(id).substr(1)}};
    // The case's values win over the defaults, but nothing is derived again: another Id leaves
    // VendaItem_Id and Bilhete as they were.
    for (auto& [k, v] : valores) base[k] = v;
    for (const bpemapa::Coluna& c : bpemapa::ColunasPassagem())
        d->FieldDefs().Add(c.nome, c.tipo, c.tipo == data::ftString ? 200 : 0);
    // These four are not filled from a column's padrao below, so base holds a value for each.
    d->FieldDefs().Add("VendaItem_Id", data::ftInteger);
    d->FieldDefs().Add("Viagem_Id", data::ftInteger);
    d->FieldDefs().Add("Origem_Codigo", data::ftString, 10);
    d->FieldDefs().Add("VendaTrecho_Agrupada", data::ftBoolean);
    d->CreateDataSet();
    std::vector<bpemapa::Valores> linhas = {base};
    for (const auto& l : outrasLinhas) {
        // An extra row starts from the first one, the case's values included, and states only what
        // differs.
        bpemapa::Valores v = base;
        for (auto& [k, x] : l) v[k] = x;
        linhas.push_back(v);
    }
    for (const auto& l : linhas) {
        d->Append();
        // Defaults first, then the row's own values; the other way round the defaults would
        // overwrite them.
        for (const bpemapa::Coluna& c : bpemapa::ColunasPassagem()) d->FieldByName(c.nome).SetValue(c.padrao);
        for (auto& [k, v] : l) d->FieldByName(k).SetValue(v);
        d->Post();
    }
    // Appending leaves the cursor on the last row, and a reader expects to start at the first.
    d->First();
    return d;
}

} // namespace bpeemissao
