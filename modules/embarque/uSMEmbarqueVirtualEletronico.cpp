// TSMEmbarqueVirtual: electronic boarding-fee tickets: the proof of a ticket, the issue from the
// company's stock, and the cancellation.
#include "common/ZuDialogs.h"
#include "common/uTipo/Embarque.h"
#include "modules/embarque/EmbarqueGravacao.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>

using embarque::Abrir;
using embarque::Executar;

namespace {

// Finds or creates the fee proof of a ticket and records its cancellation. QRCode tries three
// sources in order and stops at the first that answers: the turnstile text, an e-ticket already
// registered, then a new one from stock through EmitirTaxaVirtual. Issue and cancellation lock the
// same ticket row inside a level of their own, so for one ticket they run one after the other.
// Cancelling adds a row and leaves the issue row as it was.
const char* const kTipoBilhete = "SELECT TipoBilh FROM MyOrb.MSGPA50 WHERE Id = :Id";

// The voucher a ticket was issued from: its fee is the voucher's.
const char* const kVoucher =
    "SELECT V.Passagem_Id_Principal FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal"
    " WHERE V.Passagem_Id_Vinculada = :Passagem_Id AND V.Tipo = 10 AND TRIM(P.Modelo) = 'VOUCHER' AND P.SitBilh = 'E'"
    " ORDER BY V.Id DESC LIMIT 1";

// The oldest registration wins, so repeated calls for a ticket return the same number. QRCode runs
// it without a lock, EmitirTaxaVirtual again under the ticket's lock.
const char* const kEmitida =
    "SELECT B.numero, TT.nome FROM Embarque_Eletronico.embarque E"
    " JOIN Embarque_Eletronico.bilhete B ON B.id = E.id_bilhete"
    " JOIN Embarque_Eletronico.taxa T ON T.id = E.id_taxa"
    " JOIN Embarque_Eletronico.tipo_tarifa TT ON TT.id = T.id_tipo_tarifa"
    " WHERE E.id_passagem = :Passagem_Id ORDER BY E.id LIMIT 1";

// The agency code is looked up as a stop code; the city code found here becomes the localidade of
// the fee search.
const char* const kIBGE =
    "SELECT L.CodigoIBGE FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id WHERE S.Codigo = :Codigo";

// The smallest distance band that covers the trip, unused tickets first. The rows read are locked:
// sessions issuing from the same fee take their tickets one after the other.
const char* const kEscolher =
    "SELECT B.id AS id_bilhete, L.id_taxa, B.numero, TT.nome AS tipo_tarifa, IF(B.usado, 1, 0) AS usado"
    " FROM Embarque_Eletronico.taxa T"
    " JOIN Embarque_Eletronico.tipo_tarifa TT ON TT.id = T.id_tipo_tarifa"
    " JOIN Embarque_Eletronico.lote L ON L.id_taxa = T.id"
    " JOIN Embarque_Eletronico.bilhete B ON B.id_lote = L.id"
    " WHERE T.empresa = :empresa AND T.localidade = :localidade AND T.orgao_regulador = :orgao_regulador"
    "   AND T.km >= :distancia"
    "   AND NOT EXISTS (SELECT 1 FROM Embarque_Eletronico.embarque E WHERE E.id_bilhete = B.id AND E.status = 'Normal')"
    " ORDER BY T.km, B.usado, B.id LIMIT 1 FOR UPDATE";

// Only while unused: a ticket another session marked first is not taken twice.
const char* const kMarcar = "UPDATE Embarque_Eletronico.bilhete SET usado = 1 WHERE id = :id_bilhete AND usado = 0";

// No status is given, so the column's default applies; kEscolher and kCancelar look for rows
// marked 'Normal'.
const char* const kRegistrar =
    "INSERT INTO Embarque_Eletronico.embarque (id_bilhete, id_taxa, id_passagem)"
    " VALUES (:id_bilhete, :id_taxa, :id_passagem)";

const char* const kCancelada =
    "SELECT COUNT(*) AS Qtd FROM Embarque_Eletronico.embarque WHERE id_passagem = :Passagem_Id AND status = 'Cancelado'";

// Copies the issue row under a new status. The 'Normal' row stays, so kEscolher still excludes the
// fee ticket and a cancelled one does not return to stock. Without a 'Normal' row nothing is
// inserted.
const char* const kCancelar =
    "INSERT INTO Embarque_Eletronico.embarque (id_bilhete, id_taxa, id_passagem, status)"
    " SELECT id_bilhete, id_taxa, id_passagem, 'Cancelado' FROM Embarque_Eletronico.embarque"
    " WHERE id_passagem = :Passagem_Id AND status = 'Normal' ORDER BY id LIMIT 1";

const char* const kSemCredito =
    "Agência não possui créditos da taxa de embarque!\r\nUse a contingência manual da taxa de embarque.";

// Total attempts, the first included.
constexpr int kTentativas = 6;

// A fee ticket taken by another session between the pick and the mark: the attempt starts again.
class EPerdida : public std::exception {
public:
    const char* what() const noexcept override { return "bilhete de taxa tomado por outra sessão"; }
};

} // namespace

bool TSMEmbarqueVirtual::QRCode(const std::string& pEmpresa, const std::string& pAgencia,
                                const std::string& pOrgaoRegulador, double pDistancia, std::int32_t pPassagem_Id,
                                rpc::Out<std::shared_ptr<TRespostaEmbarqueVirtual>>& RespostaEmbarque)
{
    // Assigned before anything can fail, because the reference below dereferences it and every
    // exit fills that same object.
    RespostaEmbarque = std::make_shared<TRespostaEmbarqueVirtual>();
    TRespostaEmbarqueVirtual& resposta = **RespostaEmbarque;

    if (ValidarEmbarqueCatracaCuritiba(pPassagem_Id)) {
        auto q = Abrir(kTipoBilhete, {{"Id", pPassagem_Id}});
        try {
            resposta.Bilhete = GerarQRCodeCuritiba(pEmpresa, q->FieldByName("TipoBilh").AsString());
        } catch (const std::exception& e) {
            resposta.Erro = e.what();
        }
        resposta.TarifaDescricao.clear();
        resposta.Ok = true;
        return true;
    }

    // From here on the voucher's id replaces the ticket's. If ticket 900 came from voucher 700,
    // lookup, lock and registration all use 700, so tickets of one voucher share its fee ticket.
    std::int32_t passagem = pPassagem_Id;
    {
        auto q = Abrir(kVoucher, {{"Passagem_Id", pPassagem_Id}});
        if (!q->IsEmpty()) passagem = q->FieldByName("Passagem_Id_Principal").AsInteger();
    }
    {
        auto q = Abrir(kEmitida, {{"Passagem_Id", passagem}});
        if (!q->IsEmpty()) {
            resposta.Bilhete = q->FieldByName("numero").AsString();
            resposta.TarifaDescricao = q->FieldByName("nome").AsString();
            resposta.Ok = true;
            return true;
        }
    }
    std::string ibge;
    {
        auto q = Abrir(kIBGE, {{"Codigo", pAgencia}});
        if (!q->IsEmpty()) ibge = q->FieldByName("CodigoIBGE").AsString();
    }
    // Covers both an agency code with no match and a city with a blank code; no stock is touched.
    if (ibge.empty()) {
        resposta.Ok = false;
        return false;
    }
    // The stock knows the company by the last two characters of its five-character code.
    return EmitirTaxaVirtual(rtl::Copy(pEmpresa, 4, 2), ibge, pDistancia, pOrgaoRegulador, passagem, resposta);
}

// empresa arrives as two characters: company "00142" is passed as "42". Only an exception leads to
// another attempt; an issued ticket, one found already registered and an exhausted stock all
// return at once.
bool TSMEmbarqueVirtual::EmitirTaxaVirtual(const std::string& empresa, const std::string& localidade, double distancia,
                                           const std::string& orgaoRegulador, std::int32_t Passagem_Id,
                                           TRespostaEmbarqueVirtual& resposta)
{
    for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
        try {
            // Declared inside the try so that it is destroyed, and rolled back if unconfirmed,
            // before the catch is entered and the next attempt opens its own level.
            embarque::Nivel nivel;
            // One issue per ticket at a time: a second call for the same ticket finds the first's.
            embarque::TravarPassagem(Passagem_Id);
            {
                auto q = Abrir(kEmitida, {{"Passagem_Id", Passagem_Id}});
                if (!q->IsEmpty()) {
                    resposta.Bilhete = q->FieldByName("numero").AsString();
                    resposta.TarifaDescricao = q->FieldByName("nome").AsString();
                    resposta.Erro.clear();
                    resposta.Ok = true;
                    nivel.Confirmar();
                    return true;
                }
            }
            // For a distance of 120 with unused tickets in bands of 100, 150 and 300, the 150 band
            // is picked: 100 does not cover the trip and 150 sorts before 300.
            auto q = Abrir(kEscolher, {{"empresa", empresa},
                                       {"localidade", localidade},
                                       {"orgao_regulador", orgaoRegulador},
                                       {"distancia", distancia}});
            // Unused tickets sort first within a band, so a used one in front means that band has
            // no unused ticket left. IsEmpty must be tested first, as there is no row to read
            // otherwise.
            if (q->IsEmpty() || q->FieldByName("usado").AsInteger() == 1) {
                nivel.Confirmar();
                resposta.Ok = false;
                resposta.Erro = kSemCredito;
                return false;
            }
            const std::int32_t bilhete = q->FieldByName("id_bilhete").AsInteger();
            // One matched row means this session took the ticket; none means it was already
            // marked, and the throw undoes the level before anything is registered.
            if (Executar(kMarcar, {{"id_bilhete", bilhete}}) != 1) throw EPerdida();
            // Shares the level with the mark, so a ticket is never left marked without its
            // registration, nor registered unmarked.
            Executar(kRegistrar,
                     {{"id_bilhete", bilhete},
                      {"id_taxa", q->FieldByName("id_taxa").AsInteger()},
                      {"id_passagem", Passagem_Id}});
            nivel.Confirmar();
            // The answer is filled only after the confirmation, so a failure there cannot leave
            // the number of a rolled-back ticket in it.
            resposta.Bilhete = q->FieldByName("numero").AsString();
            resposta.TarifaDescricao = q->FieldByName("tipo_tarifa").AsString();
            resposta.Erro.clear();
            resposta.Ok = true;
            return true;
        } catch (const std::exception&) {
            // Rolled back (a lost race, a deadlock, a lost connection): the next attempt starts afresh.
        }
    }
    // Reached only when all six attempts threw; an exhausted stock has already returned with its
    // own message.
    resposta.Ok = false;
    return false;
}

bool TSMEmbarqueVirtual::CancelarTaxaVirtual(std::int32_t pPassagem_Id)
{
    try {
        embarque::Nivel nivel;
        embarque::TravarPassagem(pPassagem_Id);
        auto q = Abrir(kCancelada, {{"Passagem_Id", pPassagem_Id}});
        // COUNT gives a row even when nothing matches, so Qtd can be read without an IsEmpty test.
        // Under the lock, two simultaneous calls cannot both see zero, and a repeated call writes
        // nothing.
        if (q->FieldByName("Qtd").AsInteger() == 0) Executar(kCancelar, {{"Passagem_Id", pPassagem_Id}});
        nivel.Confirmar();
    } catch (const std::exception& e) {
        // The level has already been rolled back here, since it ended with the try block.
        GerarErro(std::string("Problemas ao cancelar taxa virtual: ") + e.what());
    }
    return true;
}
