// TSMImpressos.ImpressoMarcado: the legacy ticket printed on a form, with its discounts, agency, agent,
// company, line and stops, the ticket linked to it, its sale and its trip.
#include "host/uSMContainer.h"
#include "modules/impressos/uSMImpressos.h"
#include "platform/rtl/Exceptions.h"

#include <string>

namespace {

std::string Desconto(const char* tipo)
{
    return std::string("IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI WHERE DI.Tipo = '") + tipo +
           "' AND DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0)"
           " AS Desconto" + tipo;
}

// An agency's key and name by its code (the ticket's stop codes).
std::string Parada(const char* codigo, const char* nome)
{
    return std::string("P.") + codigo + " AS " + nome + "_Codigo, (SELECT S.Nome FROM Seccionamento S WHERE S.Codigo = P." + codigo +
           ") AS " + nome + "_Nome";
}

// The first confirmed trip of the ticket's line, direction ("1" Ida, else Volta), day and start time.
std::string Viagem(const char* coluna)
{
    return std::string("(SELECT ") + coluna +
           " FROM Viagem VG JOIN Horario H ON H.Id = VG.Horario_Id JOIN Linha LH ON LH.Id = H.Linha_Id"
           " WHERE LH.Codigo = P.CodLin AND H.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta') AND VG.DataSaida = P.Saida"
           " AND VG.HoraSaida = P.HorInic AND VG.Confirmado = 1 ORDER BY VG.Id LIMIT 1)";
}

// The sale: of the sale item that points at the form's stock record, else of the fiscal-printer sale
// item, else of the BPe sale item of the ticket.
const char* const kVenda =
    "COALESCE((SELECT VI.Venda_Id FROM VendaItem VI JOIN ProdutoIndividual PI ON PI.Id = VI.ProdutoIndividual_Id"
    "   JOIN Produto PR ON PR.Id = PI.Produto_Id JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"
    "   JOIN ProdutoImpresso IM ON IM.Produto_id = PR.Id JOIN ModeloImpresso MO ON MO.Id = IM.ModeloImpresso_id"
    "   JOIN SerieImpresso SE ON SE.Id = IM.SerieImpresso_id"
    "  WHERE PE.Codigo = P.Codigo AND MO.Codigo = TRIM(P.Modelo) AND SE.Codigo = TRIM(P.Serie)"
    "    AND PI.Numero = CAST(P.Bilhete AS UNSIGNED) ORDER BY VI.Venda_Id LIMIT 1),"
    " (SELECT VE.Venda_Id FROM VendaItemECF VE WHERE VE.MSGPA50_Id = P.Id ORDER BY VE.Venda_Id LIMIT 1),"
    " (SELECT VB.Venda_Id FROM VendaItemBPe VB WHERE VB.MSGPA50_Id = P.Id ORDER BY VB.Venda_Id LIMIT 1))";

} // namespace

rtl::Variant TSMImpressos::ImpressoMarcado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                           const std::string& Bilhete, const std::string& TipoBilhete)
{
    const std::string sql =
        "SELECT T.*, (SELECT V.Pessoa_Id_Cliente FROM Venda V WHERE V.Id = T.Venda_Id) AS Pessoa_Id_Cliente FROM (SELECT P.Id, P.Codigo,"
        " P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.Tarifa, P.TaxaEmb AS TaxaEmbarque, P.Seguro,"
        " IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0) AS Adicional, " +
        Desconto("Recurso") + ", " + Desconto("Efetivo") + ", " + Desconto("Autorizado") + ", " + Desconto("Limite") +
        ", P.CodAgExt, (SELECT S.Nome FROM Seccionamento S WHERE S.Codigo = P.CodAgExt) AS Agencia_Nome,"
        " P.Operador AS Funcionario_CodigoSAT, (SELECT PP.NomeUsual FROM PessoaFuncionario F JOIN Pessoa PP ON PP.Id = F.Pessoa_Id"
        " WHERE F.CodigoSAT = P.Operador ORDER BY F.Id LIMIT 1) AS Funcionario_NomeUsual,"
        " P.Empresa AS Empresa_Codigo, (SELECT PP.NomeUsual FROM PessoaEmpresa PE JOIN Pessoa PP ON PP.Id = PE.Pessoa_Id"
        " WHERE PE.Codigo = P.Empresa ORDER BY PE.Id LIMIT 1) AS Empresa_NomeUsual, P.CodLin AS Linha_Codigo,"
        " (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = P.CodEmb) AS Embarque_Id,"
        " (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = P.Desemb) AS Desembarque_Id,"
        " (SELECT CONCAT(IFNULL(SO.Nome, ''), ' x ', IFNULL(SD.Nome, '')) FROM Linha L LEFT JOIN Seccionamento SO"
        " ON SO.Id = L.SeccionamentoOrigem_Id LEFT JOIN Seccionamento SD ON SD.Id = L.SeccionamentoDestino_Id"
        " WHERE L.Codigo = P.CodLin ORDER BY L.Id LIMIT 1) AS Linha_Descricao, " +
        Parada("CodOrig", "Origem") + ", " + Parada("CodDes", "Destino") + ", " + Parada("CodEmb", "Embarque") + ", " +
        Parada("Desemb", "Desembarque") +
        ", P.Venda, P.Viagem AS DataViagem, P.Saida AS DataSaida, P.HorInic AS HoraSaida, P.HorPart AS HoraViagem, P.Sentido,"
        " P.Categ AS Categoria_Codigo, (SELECT TV.Descricao_Reduzida FROM TipoVeiculo TV WHERE TV.CategoriaSAT = P.Categ"
        " ORDER BY TV.Id LIMIT 1) AS Categoria_Descricao, P.Poltrona, P.CodOAg,"
        " (SELECT R.cDescri FROM MyOrb.MSATA18 R WHERE R.cCodAg = P.CodOAg) AS TipoRmd_Descricao, P.TipVenda AS TipoVenda,"
        " P.TipoBilh, P.SitBilh AS Situacao, P.NomePass AS Passageiro_Nome, P.Fone AS Passageiro_Telefone,"
        " P.NumDoc AS Passageiro_NumDoc, P.OrgExp AS Passageiro_OrgExpDoc, P.OpDigit AS Digitador_CodigoSAT,"
        " P.DataDigit AS DataDigitacao, P.Class, P.TipLin, P.TipoSI, P.MotViag,"
        // The ticket linked to this one as principal, not cancelled ("N"): of type "08" when asked for
        // one, else a fiscal-printer ticket of another type (a NULL type is not "08").
        " IFNULL((SELECT V.Id FROM MyOrb.PassagemVinculo PV JOIN MyOrb.MSGPA50 V ON V.Id = PV.Passagem_Id_Vinculada"
        " WHERE PV.Passagem_Id_Principal = P.Id AND V.SitBilh = 'N' AND IF(:TipoBilhete = '08', V.TipoBilh = '08',"
        " IFNULL(V.TipoBilh, '') <> '08' AND TRIM(V.Modelo) LIKE 'ECF%') ORDER BY PV.Id LIMIT 1), 0) AS PassagemVinculada_Id, " +
        std::string(kVenda) + " AS Venda_Id, " + Viagem("H.Id") + " AS Horario_Id, " + Viagem("VG.Id") +
        " AS Viagem_Id FROM MyOrb.MSGPA50 P WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie"
        " AND P.Bilhete = :Bilhete) T ORDER BY T.Id";
    try {
        return KorvaneServidor->ResultOleVariant(sql, {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete},
                                                       {"TipoBilhete", TipoBilhete}});
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao buscar impresso marcado: ") + e.what());
    }
}
