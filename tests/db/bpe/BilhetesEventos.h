#pragma once
// The authorised BPe tickets the event tests send events for, in the database (tests/db/bpe) and
// over the server (tests/e2e/bpe): each suite has a company and an id range of its own; a ticket's id
// is also its sale item's and its access key's id at the service. And the module's parameters with
// the service's address.
#include "tests/support/TestEnv.h"

#include <string>

namespace bpeeventos {

struct Bilhetes {
    std::string empresa; // "00558": the tickets' company, its last three digits the series
    int primeiro = 0, ultimo = 0;
    int venda = 0; // the sale of the sale items

    std::string Faixa(const char* coluna) const
    {
        return std::string(coluna) + " BETWEEN " + std::to_string(primeiro) + " AND " + std::to_string(ultimo);
    }
    void Limpar() const
    {
        korvane::test::ExecRaw("DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = " + korvane::test::QuotedRaw(empresa) + ";"
                               " DELETE FROM MyOrb.MSGPA50 WHERE " + Faixa("Id") + ";"
                               " DELETE FROM VendaItemBPe WHERE " + Faixa("Id") + ";"
                               " DELETE FROM BPeAgenteEvento WHERE " + Faixa("MSGPA50_Id") + ";"
                               " DELETE FROM PassagemEvento WHERE " + Faixa("MSGPA50_Id") + ";"
                               " DELETE FROM BPe.Evento WHERE " + Faixa("ChaveAcesso_Id") + ";"
                               " DELETE FROM BPe.Transacao WHERE " + Faixa("ChaveAcesso_Id") + ";"
                               " DELETE FROM BPe.BPe WHERE " + Faixa("ChaveAcesso_Id") + ";"
                               " DELETE FROM BPe.ChaveAcesso WHERE " + Faixa("Id"));
    }
    static std::string Chave(int id) { return "412701123456780001906300100000" + std::to_string(id) + "100000001"; }
    static std::string Protocolo(int id) { return "14127000" + std::to_string(id) + "01"; }

    // A ticket with its authorised sale item and the service's key and transaction; embarque is a SQL
    // expression of the boarding time in UTC ("NULL": the service has no BPe for the key); protocolo
    // a SQL value ("default": the ticket's own protocol).
    void Bilhete(int id, const std::string& embarque, const std::string& protocolo = "default",
                 bool contingencia = false) const
    {
        using korvane::test::QuotedRaw;
        const std::string p = protocolo == "default" ? QuotedRaw(Protocolo(id)) : protocolo;
        const std::string i = std::to_string(id);
        korvane::test::ExecRaw(
            "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete) VALUES (" + i + ", " +
            QuotedRaw(empresa) + ", " + QuotedRaw(empresa) + ", '       BPE', '  " + empresa.substr(2) + "', '00000" + i +
            "');"
            " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, ChaveAcesso, DataHoraContingencia)"
            " VALUES (" + i + ", " + std::to_string(venda) + ", " + i + ", " + p + ", " + QuotedRaw(Chave(id)) + ", " +
            (contingencia ? "NOW()" : "NULL") + ");"
            " INSERT INTO BPe.ChaveAcesso (Id, TipoAmbiente, Chave) VALUES (" + i + ", 2, " + QuotedRaw(Chave(id)) + ");"
            " INSERT INTO BPe.Transacao (Protocolo, ChaveAcesso_Id) VALUES (" + QuotedRaw(Protocolo(id)) + ", " + i + ")");
        if (embarque != "NULL")
            korvane::test::ExecRaw("INSERT INTO BPe.BPe (ChaveAcesso_Id, DataHoraEmbarque, FusoHorario) VALUES (" + i +
                                   ", " + embarque + ", NULL)");
    }
};

inline const char* const kParametros =
    "('BPeTipoAmbiente', 'ApiBPeHostProducao', 'ApiBPeHostHomologacao', 'DataEmbarqueParaCancelamentoBPe')";

inline void LimparParametros() { korvane::test::ExecRaw(std::string("DELETE FROM Parametro WHERE Nome IN ") + kParametros); }

// Homologation at `url`, production nowhere, and the cancellation's cut-off date.
inline void Parametros(const std::string& url, const std::string& corte = "30/12/1899")
{
    using korvane::test::QuotedRaw;
    LimparParametros();
    korvane::test::ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('BPeTipoAmbiente', '2'),"
                           " ('ApiBPeHostProducao', 'https://127.0.0.1:9/'), ('ApiBPeHostHomologacao', " +
                           QuotedRaw(url) + "), ('DataEmbarqueParaCancelamentoBPe', " + QuotedRaw(corte) + ")");
}

} // namespace bpeeventos
