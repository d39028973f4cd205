// TSMAgencia: the digital wallet at the agency counter: a withdrawal of credits paid out in cash, the
// customer statement (the agency generation of carteira::MontarExtrato) and the printable statement.
#include "common/ZuDialogs.h"
#include "host/uCreditoDisponivel.h"
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"
#include "modules/carteira/CarteiraDigitalExtrato.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"

#include <exception>
#include <optional>
#include <string>

namespace {

// Written once per withdrawal, already confirmed; its id becomes the parent of the item rows
// below.
const char* const kInserirSaque =
    "INSERT INTO CarteiraDigitalRestituicao (CarteiraDigital_Id, Seccionamento_Id, Usuario_Id, Tipo, Observacao,"
    " Confirmado) VALUES (:CarteiraDigital_Id, :Seccionamento_Id, :Usuario_Id, 'Reembolso', NULL, 1)";

const char* const kInserirItemSaque =
    "INSERT INTO CarteiraDigitalRestituicaoItem (CarteiraDigitalRestituicao_Id, CarteiraDigitalItem_Id, Valor)"
    " VALUES (:CarteiraDigitalRestituicao_Id, :CarteiraDigitalItem_Id, :Valor)";

// The test on Utilizado makes this a conditional update: a credit that is no longer 'Não' matches
// no row, which the caller detects through RowsAffected.
const char* const kMarcarRestituido =
    "UPDATE CarteiraDigitalItem SET Utilizado = 'Restituição' WHERE Id = :Id AND Utilizado = 'Não'";

// Every credit of the person's wallets; an available credit is one whose Utilizado equals "Não" in
// the database's comparison.
const char* const kExtratoImpressao =
    "SELECT '1' AS Ordenacao, P.Id AS Pessoa_Id, P.Nome AS Pessoa_Nome, LPAD(CD.Id, 10, '0') AS CarteiraDigital_Id,"
    " DATE_FORMAT(I.DataHoraRegistro, '%d/%m/%Y %k:%i') AS Operacao_DataHora,"
    " CONCAT(UPPER(LPAD(I.Referencia_Id, 10, '0')), '-', I.Tipo) AS Operacao_Referencia,"
    " I.Valor AS Operacao_ValorCredito,"
    " CASE WHEN I.Utilizado = 'Não' THEN 0 ELSE I.Valor END AS Operacao_ValorDebito,"
    " CASE WHEN I.Utilizado = 'Não' THEN I.Valor ELSE 0 END AS Operacao_ValorSaldo,"
    " CASE WHEN I.Utilizado = 'Não' THEN NULL ELSE I.Utilizado END AS Operacao_Situacao,"
    " CASE WHEN I.Utilizado = 'Não' THEN I.DataValidade END AS Operacao_DataValidade,"
    " (SELECT DATE_FORMAT(MIN(VP.DataHoraRegistro), '%d/%m/%Y %k:%i')"
    "    FROM CarteiraDigitalItemVendaPagamento IP JOIN VendaPagamento VP ON VP.Id = IP.VendaPagamento_Id"
    "   WHERE IP.CarteiraDigitalItem_Id = I.Id) AS Operacao_DataUtilizado"
    " FROM CarteiraDigital CD"
    " JOIN Pessoa P ON P.Id = CD.Pessoa_Id"
    " JOIN CarteiraDigitalItem I ON I.CarteiraDigital_Id = CD.Id"
    " WHERE CD.Pessoa_Id = :Pessoa_Id"
    " ORDER BY I.DataHoraRegistro, I.Id";

} // namespace

// One transaction level covers the header, the items and the marks, so a single unavailable credit
// stops the whole withdrawal before Confirmar. The method returns true or raises; it does not
// return false.
bool TSMAgencia::ConfirmarSaqueCarteiraDigital(const rtl::Variant& cdsDados, std::int32_t CarteiraDigital_Id,
                                               std::int32_t Seccionamento_Id, std::int32_t Usuario_Id)
{
    // Both checks stand outside the try, so their texts reach the caller without the prefix that
    // the catch below adds.
    if (Seccionamento_Id == 0) GerarErro("Seccionamento não informado!");
    if (Usuario_Id == 0) GerarErro("Usuário não informado!");
    try {
        // Opened before the rows are locked, because a row lock lasts only as long as the
        // transaction that holds it.
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        // The wallet's row first, as every writer of its credits takes it.
        host::TravarCarteiraDigital(CarteiraDigital_Id);
        auto q = KorvaneServidor->CriarADQueryGravacao(kInserirSaque);
        q->ParamByName("CarteiraDigital_Id").SetAsInteger(CarteiraDigital_Id);
        q->ParamByName("Seccionamento_Id").SetAsInteger(Seccionamento_Id);
        q->ParamByName("Usuario_Id").SetAsInteger(Usuario_Id);
        q->ExecSQL();
        // Read before the loop inserts anything: the item inserts run through the same write query
        // and would replace the last id.
        const std::int32_t saque = KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());

        data::TClientDataSet cds;
        if (!cdsDados.IsEmptyOrNull()) cds.SetData(cdsDados.AsBytes());
        // The header row is already inserted at this point; raising here skips Confirmar, so a
        // withdrawal without credits is not confirmed.
        if (cds.IsEmpty()) GerarErro("Erro ao realizar o saque da carteira digital!");
        for (cds.First(); !cds.Eof(); cds.Next()) {
            // Only a spendable credit of the wallet is paid out, at its stored amount; the amount of the
            // packet is not taken.
            const std::int32_t item = cds.FieldByName("CarteiraDigitalItem_Id").AsInteger();
            const std::optional<host::CreditoDisponivel> credito = host::TravarCreditoDaCarteira(CarteiraDigital_Id, item);
            if (!credito) GerarErro("Crédito digital não disponível para saque: " + std::to_string(item));
            const rtl::Currency valor = credito->Valor;

            // One query object serves three statements in turn, so the parameters of the previous
            // one are cleared before its SQL is replaced.
            q->Params().Clear();
            q->SetSQL(kInserirItemSaque);
            q->ParamByName("CarteiraDigitalRestituicao_Id").SetAsInteger(saque);
            q->ParamByName("CarteiraDigitalItem_Id").SetAsInteger(item);
            q->ParamByName("Valor").SetAsCurrency(valor);
            q->ExecSQL();

            q->Params().Clear();
            q->SetSQL(kMarcarRestituido);
            q->ParamByName("Id").SetAsInteger(item);
            q->ExecSQL();
            // A credit listed twice in the packet fails here at the latest: the first pass set
            // Utilizado to 'Restituição', so the second update changes 0 rows.
            if (q->RowsAffected() != 1) GerarErro("Crédito digital não disponível para saque: " + std::to_string(item));
        }
        nivel.Confirmar();
        return true;
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao realizar o saque da carteira digital: ") + e.what());
    }
}

rtl::Variant TSMAgencia::ConsultarExtratoCarteiraDigital(std::int32_t Pessoa_Id, std::int32_t Opcao)
{
    return carteira::MontarExtrato(carteira::GeracaoExtrato::Agencia, Pessoa_Id, Opcao, 0);
}

// Spent and available credits are both printed. An available credit of 50.00 shows credit 50.00,
// debit 0 and balance 50.00; once used it shows debit 50.00, balance 0 and its Utilizado text as
// the situation.
rtl::Variant TSMAgencia::ImprimirExtratoCarteiraDigital(std::int32_t Pessoa_Id)
{
    return KorvaneServidor->ResultOleVariant(kExtratoImpressao, {{"Pessoa_Id", Pessoa_Id}});
}
