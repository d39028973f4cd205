/*
 * Sets up the data that pass-ticket tests start from: a SQL script that replaces the ticket rows,
 * a packet of marked seats built in memory, and inserts of seat locks. The script empties the lock
 * table, so it has to run before any call that writes a lock. The packet and the locks meet only
 * through plain values: the lock id, the seat number, the agency codes and the departure time. The
 * trip's line, date and 08:00 departure are written out separately in the seat defaults, the
 * packet and the lock insert, so a change to one needs the same change in the others.
 */
#pragma once
// The rows the pass-ticket tests stand on, over the small test network of the trip check
// (tests/db/horario/RedeTeste.h): agent 1234 (RMD type "3") of agency 0002, a "Deficiente" quota of 2
// on trip 11 (line 1001 outbound, 2027-03-01 08:00), the pass forms 00001 / PASSE / 1 numbers 501 to
// 510; the ticket, lock, note, sale-link, pass-record and vehicle-passage tables emptied. Also the
// seat packet of a confirmation and the seat locks.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/support/TestEnv.h"

#include <string>
#include <vector>

namespace passetest {

// The rows use fixed ids, so each table or row is cleared before its insert and the script can run
// again on the same database. The UPDATE of Linha and the quota on trip 11 build on rows that the
// trip network has already put there. A pass form's Id equals its Numero, so form 501 is found by
// either.
inline const char* const kPasse = R"SQL(
DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA90; DELETE FROM MyOrb.MSATA63; DELETE FROM MyOrb.PassagemVinculo;
DELETE FROM PessoaPassePassagem; DELETE FROM VendaItemReserva; DELETE FROM ALPPassagemReserva; DELETE FROM CarroTransito;
DELETE FROM Produto; DELETE FROM ProdutoIndividual; DELETE FROM ProdutoImpresso; DELETE FROM ModeloImpresso;
DELETE FROM SerieImpresso; DELETE FROM PessoaFuncionario; DELETE FROM Parametro WHERE Nome = 'TempoMarcacaoPoltrona';
UPDATE Linha SET SeccionamentoOrigem_Id = 2, SeccionamentoDestino_Id = 5 WHERE Id = 1;
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT, TipoRMD) VALUES (1, 1, '1234', '1234', '3');
DELETE FROM ViagemPoltronaEspecial WHERE Id = 6;
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES (6, 11, 'Deficiente', 2);
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (1, 'PASSE', 'Passe livre', 1, 'Impresso');
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (1, 'PASSE');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (1, '1');
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (1, 1, 'Passe', 1, 1);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero)
  SELECT n, 1, n FROM (SELECT 501 n UNION SELECT 502 UNION SELECT 503 UNION SELECT 504 UNION SELECT 505
    UNION SELECT 506 UNION SELECT 507 UNION SELECT 508 UNION SELECT 509 UNION SELECT 510) x;
)SQL";

// One marked seat of the packet.
struct Assento {
    int poltrona = 4;
    // Goes into Semaforo_Id; for a packet that points at an existing lock, pass the same number as
    // id to Semaforo().
    int semaforo = 41;
    // Kept as text. Numbers 501 to 510 have a row in ProdutoIndividual, so "511" makes an unknown
    // form.
    std::string numero = "501";
    std::string tipo = "Deficiente";
    // Compared exactly with "Ida"; another text makes Pacote treat the seat as a return.
    std::string sentido = "Ida";
    int hora = 8;              // departure at the first stop
    // Not turned round for a return: Pacote swaps only origin and destination, so a return seat
    // must set "0005" here and "0002" below.
    std::string embarque = "0002";
    std::string desembarque = "0005";
    std::string categoria = "06";
};

// A TDateTime counts days, with the time as a fraction, so the date and time can be added: hour 8
// adds 8/24 of a day.
inline rtl::TDateTime Partida(int hora)
{
    return rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(hora, 0, 0, 0));
}

// The fields must be defined before CreateDataSet, and each row is complete only after Post. An
// empty list gives a packet that has the columns but no rows.
inline rtl::Variant Pacote(const std::vector<Assento>& assentos)
{
    data::TClientDataSet cds;
    for (const char* texto : {"Linha_Codigo", "Sentido", "Origem_Codigo", "Destino_Codigo", "Embarque_Codigo",
                              "Desembarque_Codigo", "Categoria_Codigo", "Empresa_Codigo", "Bilhete_Empresa",
                              "Bilhete_Modelo", "Bilhete_Serie", "Bilhete_Numero", "Bilhete_TipoDescricao",
                              "Passageiro_Nome", "Passageiro_NumDoc", "Passageiro_OrgExpDoc", "Passageiro_Telefone"})
        cds.FieldDefs().Add(texto, data::ftString, 60);
    cds.FieldDefs().Add("DataHoraSaida", data::ftDateTime);
    cds.FieldDefs().Add("DataHoraViagem", data::ftDateTime);
    cds.FieldDefs().Add("Poltrona", data::ftInteger);
    cds.FieldDefs().Add("Semaforo_Id", data::ftInteger);
    cds.CreateDataSet();
    for (const Assento& a : assentos) {
        const bool ida = a.sentido == "Ida";
        cds.Append();
        cds.FieldByName("Linha_Codigo").SetAsString("1001");
        cds.FieldByName("Sentido").SetAsString(a.sentido);
        cds.FieldByName("Origem_Codigo").SetAsString(ida ? "0002" : "0005");
        cds.FieldByName("Destino_Codigo").SetAsString(ida ? "0005" : "0002");
        cds.FieldByName("Embarque_Codigo").SetAsString(a.embarque);
        cds.FieldByName("Desembarque_Codigo").SetAsString(a.desembarque);
        cds.FieldByName("Categoria_Codigo").SetAsString(a.categoria);
        cds.FieldByName("Empresa_Codigo").SetAsString("00001");
        cds.FieldByName("Bilhete_Empresa").SetAsString("00001");
        cds.FieldByName("Bilhete_Modelo").SetAsString("PASSE");
        cds.FieldByName("Bilhete_Serie").SetAsString("1");
        cds.FieldByName("Bilhete_Numero").SetAsString(a.numero);
        cds.FieldByName("Bilhete_TipoDescricao").SetAsString(a.tipo);
        cds.FieldByName("Passageiro_Nome").SetAsString("Helena Costa");
        cds.FieldByName("Passageiro_NumDoc").SetAsString("98.765.432-1");
        cds.FieldByName("Passageiro_OrgExpDoc").SetAsString("SSP");
        cds.FieldByName("Passageiro_Telefone").SetAsString("(21) 3555-6666");
        cds.FieldByName("DataHoraSaida").SetAsDateTime(Partida(a.hora));
        // One hour and a half after DataHoraSaida, 08:00 giving 09:30, so a reader that mixes up
        // the two columns gets a different time.
        cds.FieldByName("DataHoraViagem").SetAsDateTime(rtl::TDateTime(Partida(a.hora) + rtl::EncodeTime(1, 30, 0, 0)));
        cds.FieldByName("Poltrona").SetAsInteger(a.poltrona);
        cds.FieldByName("Semaforo_Id").SetAsInteger(a.semaforo);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// A seat lock of trip 11 (outbound, 0002 x 0005) or of the 09:00 return (0005 x 0002), written now.
inline void Semaforo(int id, int poltrona, const std::string& agente = "1234", bool volta = false)
{
    // The direction is stored as '1' or '2' here, while the packet says "Ida" or another text. A
    // return lock is fixed at 09:00, so the matching seat needs hora = 9. The write time comes
    // from the database's clock.
    korvane::test::ExecRaw("INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodEmb, Desemb, Poltrona,"
            " dGrav, cHoraGr) VALUES (" + std::to_string(id) + ", '0002', '" + agente + "', '1001', '2027-03-01', '" +
            (volta ? "09:00" : "08:00") + "', '" + (volta ? "2" : "1") + "', '" + (volta ? "0005" : "0002") + "', '" +
            (volta ? "0002" : "0005") + "', " + std::to_string(poltrona) + ", CURRENT_DATE, CURRENT_TIME)");
}

} // namespace passetest
