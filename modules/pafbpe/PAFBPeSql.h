#pragma once
// The building blocks the PAF-BPe register statements share, and the packing with the register's label.
#include "platform/rtl/Variant.h"

#include <string>

namespace db {
class Query;
class TParam;
}

namespace pafbpe {

// The electronic-ticket items with their sale and legacy ticket (aliases VendaItemBPe, Venda, Passagem).
inline const std::string kBase =
    " FROM VendaItemBPe"
    " JOIN Venda ON Venda.Id = VendaItemBPe.Venda_Id"
    " JOIN MyOrb.MSGPA50 Passagem ON Passagem.Id = VendaItemBPe.MSGPA50_Id";

// The agency that made the sale (alias Agencia).
inline const std::string kAgenciaVenda = " JOIN Seccionamento Agencia ON Agencia.Id = Venda.Seccionamento_Id";

// The ticket's complement (alias Complemento).
inline const std::string kComplemento =
    " JOIN MyOrb.MSGPA50Complemento Complemento ON Complemento.MSGPA50_Id = Passagem.Id";

// A confirmed sale that has no cancellation.
inline const std::string kVendaValida =
    " Venda.Confirmada <> 0"
    " AND NOT EXISTS (SELECT 1 FROM VendaCancelamento WHERE VendaCancelamento.Venda_Id = Venda.Id)";

// Registration day inside the period (:DataInicial, :DataFinal); NULL is in no period.
inline const std::string kPeriodo = " Venda.DataRegistro >= :DataInicial AND Venda.DataRegistro <= :DataFinal";

// The ticket's amount; a part not recorded counts 0. Amounts and their sums travel as DECIMAL(18,4),
// the type of the amounts themselves.
inline const std::string kValor =
    "CAST(IFNULL(Passagem.Tarifa, 0) + IFNULL(Passagem.TaxaEmb, 0) + IFNULL(Passagem.Seguro, 0)"
    " + IFNULL(Passagem.Pedagio, 0) AS DECIMAL(18,4))";
inline std::string Soma(const std::string& valor) { return "CAST(SUM(" + valor + ") AS DECIMAL(18,4))"; }

inline const std::string kModeloBPe = " LEFT(TRIM(Passagem.Modelo), 3) = 'BPE'";
inline const std::string kModeloVoucher = " TRIM(Passagem.Modelo) = 'VOUCHER'";

// The ICMS equivalence rate between the states of the ticket's origin and destination (NULL when
// either state or the pair is unknown).
inline const std::string kAliquota =
    "Func_ICMSEquivalencia(Func_Seccionamento_UF(Passagem.CodOrig), Func_Seccionamento_UF(Passagem.CodDes))";

// The trip of the ticket (alias ViagemPassagem, NULL columns when none): the first confirmed trip of the
// ticket's line, direction ("1" outbound, anything else return), departure date and time.
inline const std::string kViagemDaPassagem =
    " LEFT JOIN Viagem ViagemPassagem ON ViagemPassagem.Id = ("
    "SELECT Viagem.Id FROM Viagem"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " JOIN Linha LinhaViagem ON LinhaViagem.Id = Horario.Linha_Id"
    " JOIN TipoVeiculo TipoVeiculoViagem ON TipoVeiculoViagem.Id = Viagem.TipoVeiculo_Id"
    " WHERE Viagem.Confirmado <> 0 AND LinhaViagem.Codigo = Passagem.CodLin"
    " AND Horario.Sentido = IF(Passagem.Sentido = '1', 'Ida', 'Volta')"
    " AND Viagem.DataSaida = Passagem.Saida AND Viagem.HoraSaida = Passagem.HorInic"
    " ORDER BY Viagem.Id LIMIT 1)";

// "00" for a regular trip ("Normal" or "Deslocamento"), "01" for any other and for a ticket without one.
inline const std::string kTipoViagem =
    "CASE WHEN ViagemPassagem.Tipo IN ('Normal', 'Deslocamento') THEN '00' ELSE '01' END";

// The PAF category of the ticket's vehicle category (the first vehicle type of that category).
inline const std::string kCategoriaPAF =
    "(SELECT TipoVeiculo.CategoriaPAF FROM TipoVeiculo WHERE TipoVeiculo.CategoriaSAT = Passagem.Categ"
    " ORDER BY TipoVeiculo.Id LIMIT 1)";

// The passenger's document when it is a CPF, else `outro` (a SQL literal).
inline std::string CpfPassageiro(const std::string& outro)
{
    return "CASE WHEN Passagem.OrgExp = 'CPF' THEN Passagem.NumDoc ELSE " + outro + " END";
}

// A text parameter bound as text, or as a NULL text when the value is empty.
void TextoOuNulo(db::TParam& p, const std::string& valor);

// A company code as the ticket rows hold it: left-padded with "0" (or cut) to five characters.
std::string CodigoEmpresa(const std::string& codigo);

// The opened query's rows as a data packet; a failure raises "Erro ao gerar " + rotulo + ": " + reason.
rtl::Variant Empacotar(db::Query& q, const std::string& rotulo);

} // namespace pafbpe
