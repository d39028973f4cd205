#pragma once
// What the transfer and re-marking tests stand on: the fast confirmation's network and tables
// (trip 11: line 1001 outbound, 2027-03-01 08:00, 0002 x 0005, category 06; trip 111 the blocked one
// of the next day), a fare of 100.00 on 0002 x 0005, and tickets already sold on an older trip of the
// line (2027-02-26 10:00, seat 07) that the point of sale moves onto trip 11 after marking the new
// seat (locks on trip 11, ids from 9830041). Ticket ids from 9830001.
#include "common/uTipo/Comum.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "tests/db/confirmacaofast/ConfirmacaoFastDados.h"
#include "tests/support/TestEnv.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace transferencia {

// A request row's fields by name.
using Valores = std::map<std::string, rtl::Variant>;

inline const char* const kLimpar = R"SQL(
DELETE FROM Tarifa; DELETE FROM MyOrb.DescontoItem;
UPDATE TipoVeiculo SET CategoriaSAT = '06' WHERE Id = 1;
DELETE FROM Parametro WHERE Nome = 'ModeloPassagemCortesia';
INSERT INTO Parametro (Nome, Valor) VALUES ('ModeloPassagemCortesia', 'CORTESIA,PASSE');
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor)
  VALUES (1, 2, 5, 1, 1, 100.00);
)SQL";

// A sold ticket on the older trip.
struct Bilhete {
    int id = 9830001;
    int numero = 101;
    std::string modelo = "BPE";
    std::string tipo = "01";
    std::string tarifa = "100.00";
    std::string categoria = "06";
    std::string nome = "Joana Prado";
};

inline std::string Pad(const std::string& s, std::size_t n, char c)
{
    return s.size() >= n ? s : std::string(n - s.size(), c) + s;
}

inline void Vender(const Bilhete& b)
{
    korvane::test::ExecRaw(
        "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, SitBilh, TipoBilh, CodLin,"
        " Linha, Sentido, Categ, Saida, HorInic, Viagem, HorPart, CodOrig, CodDes, CodEmb, Desemb, Poltrona, Tarifa,"
        " TaxaEmb, CodAgExt, Agencia, NomePass, NumDoc, OrgExp, Fone, OperConf, Desconto, CidOri) VALUES (" + std::to_string(b.id) + ", '00001', '00001', '" + Pad(b.modelo, 10, ' ') + "', '    1', '" +
        Pad(std::to_string(b.numero), 10, '0') + "', '2027-02-01', '09:15:00', 'N', '" + b.tipo +
        "', '1001', '1001', '1', '" + b.categoria +
        "', '2027-02-26', '10:00:00', '2027-02-26', '10:00:00', '0002', '0005', '0002', '0005', '07', " + b.tarifa +
        ", 4.50, '0002', '0002', '" + b.nome + "', '998877', 'SSP', '11 4000-0000', '9999', 3.25, 'SAO')");
}

inline rtl::TDateTime Saida(int dia = 1, int hora = 8)
{
    return rtl::TDateTime(rtl::EncodeDate(2027, 3, dia) + rtl::EncodeTime(hora, 0, 0, 0));
}

// A request row moving ticket 101 onto trip 11, seat 4, lock 9830041; `mais` changes fields.
inline Valores Linha(Valores mais = {})
{
    Valores v = {
        {"Bilhete_Empresa", "00001"}, {"Bilhete_Modelo", "BPE"}, {"Bilhete_Serie", "1"}, {"Bilhete_Numero", 101},
        {"Empresa_Codigo", "00001"}, {"Linha_Codigo", "1001"}, {"Sentido", "Ida"}, {"Categoria_Codigo", "06"},
        {"DataHoraSaida", Saida()}, {"DataHoraViagem", Saida()}, {"Origem_Codigo", "0002"},
        {"Destino_Codigo", "0005"}, {"Embarque_Codigo", "0002"}, {"Desembarque_Codigo", "0005"}, {"Poltrona", 4},
        {"Semaforo_Id", 9830041}, {"Passageiro_Nome", "Marta Souza"}, {"Passageiro_Identidade", "123456"},
        {"Passageiro_OrgaoExpedidor", "SSP-SP"}, {"Passageiro_Telefone", "11 5555-0101"},
    };
    for (auto& [nome, valor] : mais) v[nome] = valor;
    return v;
}

// The request packet as the point of sale builds it, field by field.
inline rtl::Variant Pacote(const std::vector<Valores>& linhas)
{
    data::TClientDataSet cds;
    auto& f = cds.FieldDefs();
    for (const char* t : {"Bilhete_Empresa", "Bilhete_Modelo", "Bilhete_Serie"}) f.Add(t, data::ftString, 10);
    f.Add("Bilhete_Numero", data::ftInteger);
    for (const char* t : {"Empresa_Codigo", "Linha_Codigo", "Sentido", "Categoria_Codigo"}) f.Add(t, data::ftString, 10);
    f.Add("DataHoraSaida", data::ftDateTime);
    f.Add("DataHoraViagem", data::ftDateTime);
    for (const char* t : {"Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Desembarque_Codigo"})
        f.Add(t, data::ftString, 10);
    f.Add("Poltrona", data::ftInteger);
    f.Add("Semaforo_Id", data::ftInteger);
    f.Add("Passageiro_Nome", data::ftString, 100);
    for (const char* t : {"Passageiro_Identidade", "Passageiro_OrgaoExpedidor", "Passageiro_Telefone"})
        f.Add(t, data::ftString, 20);
    cds.CreateDataSet();
    for (const Valores& linha : linhas) {
        cds.Append();
        for (const auto& [nome, valor] : linha) cds.FieldByName(nome).SetValue(valor);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// The calls' session: agent 1234 (Ana) of agency 0002.
inline std::shared_ptr<TSessao> Sessao() { return fastconf::Sessao(); }

// The trip data, seat, agent and passenger of a ticket, and what a move must keep.
inline std::string Viagem(int id)
{
    return korvane::test::ScalarRaw(
        "SELECT CONCAT_WS('|', Empresa, CodLin, IFNULL(Linha, '-'), Sentido, Categ, Saida, HorInic, Viagem, HorPart,"
        " CodOrig, CodDes, CodEmb, Desemb, IFNULL(Poltrona, '-'), OperConf, NomePass, NumDoc, OrgExp, Fone)"
        " FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
}
inline std::string Mantido(int id)
{
    return korvane::test::ScalarRaw(
        "SELECT CONCAT_WS('|', Codigo, TRIM(Modelo), TRIM(Serie), Bilhete, Venda, Hora, SitBilh, TipoBilh, Tarifa,"
        " TaxaEmb, CodAgExt, Desconto, CidOri) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
}

} // namespace transferencia
