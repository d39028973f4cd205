// TZuMapaLugarMyOrb: the markings of a seat map from the legacy ticket table.
#include "common/ZuMapaLugarMyOrb.h"

#include "common/ZuReservaPoltronaSql.h"

#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace {

// The tickets of one trip (company, line, direction code, start date and time) that hold a seat:
// every sale (any model but "RESERVA", a NULL one too) and the reservations that still hold theirs,
// by the rule the seat lock applies as well; with whether the selling agency is a digital one (a
// missing agency is the empty code).
const std::string kSqlMarcacoes =
    "SELECT Passagem.Id, Passagem.Viagem, Passagem.HorPart, Passagem.Codigo, Passagem.Modelo, Passagem.Serie,"
    " Passagem.Bilhete, Passagem.TipoBilh, Passagem.Tipo, Passagem.Tarifa, Passagem.Poltrona, Passagem.CodAgExt,"
    " Passagem.CodEmb, Passagem.Desemb, Passagem.NomePass, Passagem.NumDoc, Passagem.OrgExp,"
    " IF(EXISTS (SELECT 1 FROM zgv.AlpPassagemReserva WHERE AlpPassagemReserva.MSGPA50_Id = Passagem.Id), 1, 0)"
    " AS ALP_Reserva,"
    " IF(EXISTS (SELECT 1 FROM zgv.Parametro"
    " JOIN zgv.ParametroSeccionamento ON ParametroSeccionamento.Parametro_Id = Parametro.Id"
    " JOIN zgv.Seccionamento Digital ON Digital.Id = ParametroSeccionamento.Seccionamento_Id"
    " WHERE Parametro.Nome = 'AgenciaDigital' AND Digital.Codigo = IFNULL(Passagem.CodAgExt, '')), 1, 0) AS AgenciaDigital"
    " FROM MyOrb.MSGPA50 Passagem"
    " JOIN zgv.Linha ON Linha.Codigo = Passagem.CodLin"
    " JOIN zgv.Horario ON Horario.Linha_Id = Linha.Id AND Horario.Sentido = IF(Passagem.Sentido = '1', 'Ida', 'Volta')"
    " JOIN zgv.Viagem ON Viagem.Horario_Id = Horario.Id AND Viagem.DataSaida = Passagem.Saida"
    " AND Viagem.HoraSaida = Passagem.HorInic"
    " WHERE Passagem.Empresa = :Empresa AND Passagem.CodLin = :CodLin AND Passagem.Sentido = :Sentido"
    " AND Passagem.Saida = :DataSaida AND Passagem.HorInic = :HoraSaida"
    " AND Passagem.SitBilh = 'N' AND Passagem.Viagem IS NOT NULL AND Passagem.HorPart IS NOT NULL"
    " AND CAST(Passagem.Poltrona AS SIGNED) > 0 AND CAST(Passagem.Poltrona AS UNSIGNED) > 0"
    " AND " + zureserva::MantemPoltrona("Passagem", "Viagem.Id", "zgv.") +
    " ORDER BY Passagem.Poltrona, Passagem.Viagem, Passagem.HorPart";

} // namespace

// Runs kSqlMarcacoes for the trip held in the object's fields and adds one marking to
// MarcacaoLista per row. Which tickets hold a seat is decided in the statement, so the loop copies
// values and then picks the marking's type. The list is not emptied here: a trip without tickets
// adds nothing, and a second call adds its rows again.
void TZuMapaLugarMyOrb::CarregarMarcacao()
{
    db::Query q;
    q.SetConnection(&Conexao());
    q.SetSQL(kSqlMarcacoes);
    q.ParamByName("Empresa").SetAsString(Empresa);
    q.ParamByName("CodLin").SetAsString(Linha);
    // The ticket table codes the direction: mlIda goes as "1", any other value as "2". The
    // statement turns the same code into 'Ida' or 'Volta' to join Horario, so a change of code has
    // to be made in both places.
    q.ParamByName("Sentido").SetAsString(Sentido == mlIda ? "1" : "2");
    q.ParamByName("DataSaida").SetAsDate(DataSaida);
    q.ParamByName("HoraSaida").SetAsTime(HoraSaida);
    q.Open();
    // The fields are looked up by name once, before the loop; the references then give the values
    // of whichever row the query stands on.
    auto& id = q.FieldByName("Id");
    auto& viagem = q.FieldByName("Viagem");
    auto& horPart = q.FieldByName("HorPart");
    auto& codigo = q.FieldByName("Codigo");
    auto& modelo = q.FieldByName("Modelo");
    auto& serie = q.FieldByName("Serie");
    auto& bilhete = q.FieldByName("Bilhete");
    auto& tipoBilh = q.FieldByName("TipoBilh");
    auto& tipo = q.FieldByName("Tipo");
    auto& tarifa = q.FieldByName("Tarifa");
    auto& poltrona = q.FieldByName("Poltrona");
    auto& codAgExt = q.FieldByName("CodAgExt");
    auto& codEmb = q.FieldByName("CodEmb");
    auto& desemb = q.FieldByName("Desemb");
    auto& nomePass = q.FieldByName("NomePass");
    auto& numDoc = q.FieldByName("NumDoc");
    auto& orgExp = q.FieldByName("OrgExp");
    auto& alp = q.FieldByName("ALP_Reserva");
    auto& digital = q.FieldByName("AgenciaDigital");
    for (; !q.Eof(); q.Next()) {
        auto m = MarcacaoLista->Add();
        // The seat is read as text, so padding is trimmed before the conversion: " 07 " becomes 7.
        // Rows whose seat does not cast to a number above 0 were already dropped by the statement.
        m->Poltrona = rtl::StrToInt(rtl::Trim(poltrona.AsString()));
        m->Agencia = codAgExt.AsString();
        m->Embarque = codEmb.AsString();
        m->Desembarque = desemb.AsString();
        m->Passageiro->Nome = nomePass.AsString();
        m->Passageiro->NumDoc = numDoc.AsString();
        m->Passageiro->OrgExp = orgExp.AsString();
        m->Bilhete->Codigo = codigo.AsString();
        m->Bilhete->Modelo = modelo.AsString();
        m->Bilhete->Serie = serie.AsString();
        m->Bilhete->Numero = bilhete.AsString();
        m->Bilhete->Tarifa = tarifa.AsCurrency();
        m->Bilhete->Tipo = tipoBilh.AsString();
        m->Bilhete->TipoExtra = tipo.AsString();
        m->Bilhete->TipoALP = alp.AsInteger();
        m->AgenciaDigital = digital.AsInteger();
        // Travel date and time of this passenger, which may differ from the DataSaida and
        // HoraSaida that selected the trip. The statement leaves out rows where either is NULL.
        m->DataViagem = viagem.AsDateTime();
        m->HoraViagem = horPart.AsDateTime();
        // The own ticket is tested first, so it is ignored whether it is a sale or a reservation.
        // With Passagem_Id 812, row 812 becomes mlIgnorar even if its model is "RESERVA", row 813
        // with that model becomes mlReserva, and a row with any other model becomes mlVenda.
        if (id.AsInteger() == Passagem_Id)
            m->Tipo = mlIgnorar;
        else if (rtl::SameText(rtl::Trim(m->Bilhete->Modelo), "RESERVA"))
            m->Tipo = mlReserva;
        else
            m->Tipo = mlVenda;
    }
}

// Forwards to the base class; this source of markings adds no rule of its own.
void TZuMapaLugarMyOrb::ClassificarAprov() { TZuMapaLugar::ClassificarAprov(); }
