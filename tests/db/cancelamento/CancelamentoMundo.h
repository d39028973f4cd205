#pragma once
// The tickets of the cancellation tests (company "00980", session agency "9801", issuing agency "9802"),
// the BPe events and the pass-ticket list handed to the sales module as the server's registration
// hands them over (the events recorded here, the list from the person module), and what the tests
// read back: situations, history notes, cancellation records, the whole state of the range.
//
//   9800001 ticket, issued at 9802, with:
//     child 9800002 (link 2) insured by voucher 9800003 (link 11, policy 9800001); a link 2 to the
//     missing ticket 9800099; excess baggage 9800004; insurance vouchers 9800005 (policy 9800002) and
//     9800006 (a later link 11); a discount receipt (9800001), a generated coupon (9800001), a use of
//     coupon 9800002, a courtesy authorisation and a BPe sale item 9800001 "confirmed" online.
//   9800011 e-ticket issued from voucher 9800012 (link 10), which has excess baggage 9800013, insurance
//     voucher 9800014 (policy 9800003) and a receipt (9800012); 9800012 was issued from voucher
//     9800015, whose excess baggage is 9800016.
//   9800021 disabled-person pass ticket ("06") of person 9800021, pass 9800021 with companion ticket
//     9800022 and the voucher 9800023 on the same trip.
//   9800031 a cancelled ticket.
//   9800041 a ticket whose company has an electronic turnstile at its boarding agency, with an issued
//     electronic fee (Embarque_Eletronico.embarque).
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "host/uEventoBPe.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

namespace cancelamentotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline const char* const kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE cCodigo = '00980';"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9800000 AND 9809999"
    "  OR Passagem_Id_Vinculada BETWEEN 9800000 AND 9809999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9800000 AND 9809999 OR Codigo = '00980';"
    " DELETE FROM ExcessoBagagem WHERE Passagem_Id_Bilhete BETWEEN 9800000 AND 9809999;"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '00980'; DELETE FROM MyOrb.Desconto WHERE Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM CortesiaAutorizacaoPassagem WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM CupomDesconto WHERE Id BETWEEN 9800000 AND 9809999 OR Passagem_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM CupomDescontoItem WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM SeguroViagemPassagem WHERE Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM VendaItemBPe WHERE Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM PassagemCancelamento WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM PessoaPassePassagem WHERE PessoaPasse_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM PessoaPasse WHERE Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM Embarque_Eletronico.embarque WHERE id_passagem BETWEEN 9800000 AND 9809999;"
    " DELETE FROM SeccionamentoCatracaEletronica WHERE Seccionamento_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9800000 AND 9809999 OR Codigo IN ('9801', '9802');"
    " DELETE FROM PessoaEmpresa WHERE Id = 9800009 OR Codigo = '00980'; DELETE FROM Pessoa WHERE Id = 9800009;"
    " DELETE FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente';";

// A ticket of the trip every fixture ticket travels on; model, type and situation as given.
inline std::string Bilhete(int id, const std::string& modelo, const std::string& tipo = "01",
                           const std::string& situacao = "N", const std::string& emitente = "'9802'")
{
    return "(" + std::to_string(id) + ", '00980', '00980', '" + PadL(modelo, 10, U' ') + "', '    1', '" +
           IntZero(id, 10) + "', '2027-05-02', '2027-05-10', '9801', '1', '08:00:00', '08:00:00', '01', '9801',"
           " '9803', '9801', '9803', " + emitente + ", '" + tipo + "', '" + situacao + "', 'PASSAGEIRO " +
           std::to_string(id) + "', '" + std::to_string(id % 100) + "')";
}

inline const char* const kColunas =
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido, HorInic,"
    " HorPart, Categ, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, TipoBilh, SitBilh, NomePass, Poltrona) VALUES ";

// A discount receipt of one ticket, as its writer stores it (unpadded model and series).
inline std::string Recibo(int id, int passagem, const std::string& modelo)
{
    return " INSERT INTO MyOrb.Desconto (Id, Agencia, UsuarioSAT) VALUES (" + std::to_string(id) + ", '9802', 'S980');"
           " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES (" +
           std::to_string(id) + ", '00980', '" + modelo + "', '1', '" + IntZero(passagem, 10) + "', 'Recurso', 5);";
}

inline std::string Mundo()
{
    std::string sql = kLimpar;
    sql += std::string(kColunas) + Bilhete(9800001, "VIAGEM") + "," + Bilhete(9800002, "VIAGEM") + "," +
           Bilhete(9800003, "VOUCHER", "27") + "," + Bilhete(9800004, "VIAGEM", "10") + "," +
           Bilhete(9800005, "VOUCHER", "27") + "," + Bilhete(9800006, "VOUCHER", "27") + "," +
           Bilhete(9800011, "BPE") + "," + Bilhete(9800012, "VOUCHER") + "," + Bilhete(9800013, "VIAGEM", "10") + "," +
           Bilhete(9800014, "VOUCHER", "27") + "," + Bilhete(9800015, "VOUCHER") + "," +
           Bilhete(9800016, "VIAGEM", "10") + "," + Bilhete(9800021, "VIAGEM", "06", "N", "NULL") + "," +
           Bilhete(9800022, "VIAGEM", "06") + "," + Bilhete(9800023, "VOUCHER", "06") + "," +
           Bilhete(9800031, "VIAGEM", "01", "C") + "," + Bilhete(9800041, "VIAGEM") + ";";
    sql += " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
           "  (9800001, 9800002, 2), (9800001, 9800099, 2), (9800002, 9800003, 11), (9800001, 9800005, 11),"
           "  (9800001, 9800006, 11), (9800015, 9800012, 10), (9800012, 9800011, 10), (9800012, 9800014, 11);"
           " INSERT INTO ExcessoBagagem (Passagem_Id_Excesso, Passagem_Id_Bilhete) VALUES"
           "  (9800004, 9800001), (9800013, 9800012), (9800016, 9800015);"
           " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, Seguradora) VALUES"
           "  (9800001, 9800003, 'Capemisa'), (9800002, 9800005, 'Capemisa'), (9800003, 9800014, 'Capemisa');";
    sql += Recibo(9800001, 9800001, "VIAGEM") + Recibo(9800012, 9800012, "VOUCHER");
    sql += " INSERT INTO CupomDesconto (Id, Cupom, Passagem_Id, DataVigenciaInicial, DataVigenciaFinal) VALUES"
           "  (9800001, 'GERADO980', 9800001, '2027-01-01', '2027-12-31'),"
           "  (9800002, 'USADO980', NULL, '2027-01-01', '2027-12-31');"
           " INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) VALUES (9800002, 9800001), (9800002, 9800012);"
           " INSERT INTO CortesiaAutorizacaoPassagem (CortesiaAutorizacao_Id, MSGPA50_Id) VALUES (9800001, 9800001);"
           " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9800001, 9800001, 9800001);"
           " INSERT INTO ZuPassagem.VendaItemStatus (VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao) VALUES"
           "  ('VendaItemBPe', 9800001, 'confirmed', NOW() - INTERVAL 1 DAY);"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (9800021, 9800021);"
           " INSERT INTO PessoaPasse (Id, DataEmissao, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado,"
           "  ObrigatorioAcompanhante) VALUES (9800021, '2027-01-01', 'Deficiente', 9800009, 9800021, 1, 1);"
           " INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES"
           "  (9800021, 9800021), (9800021, 9800022), (9800021, 9800023);"
           " INSERT INTO SeccionamentoCatracaEletronica (Seccionamento_Id, PessoaEmpresa_Id, Ativo) VALUES (9800001, 9800009, 1);"
           " INSERT INTO Embarque_Eletronico.embarque (id_bilhete, id_taxa, id_passagem, status) VALUES (1, 1, 9800041, 'Normal');"
           " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCatracaEletronicaEmitente', 'N');";
    return sql + korvane::test::Cenario()
                     .Agencia(9800001, "9801", "Agência Cancelamento")
                     .Agencia(9800002, "9802", "Agência Origem")
                     .Empresa(9800009, "Viação Cancelamento", "00980")
                     .Sql();
}

// The session of the cancelling agent.
inline std::shared_ptr<TSessao> Sessao(int usuario = 9800001, int agencia = 9800001)
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = usuario;
    s->Seccionamento_Id = agencia;
    s->Seccionamento_Codigo = "9801";
    s->Seccionamento_Nome = "Agência Cancelamento";
    s->Funcionario_CodigoSAT = "S980";
    s->Funcionario_NomeUsual = "Bia";
    return s;
}

// The BPe cancellation events, recorded in the order sent: each answers protocol "P<id>" and key
// "K<id>"; the ticket named in `falhar` raises as the BPe module does. The pass-ticket list comes
// from the person module. Both are handed back when the object goes.
class Integracoes {
public:
    explicit Integracoes(int falhar = 0) : falhar_(falhar)
    {
        host::DefinirEventosBPe({[this](std::int32_t id, std::string& protocolo, std::string& chave) {
                                     std::lock_guard<std::mutex> trava(mutex_);
                                     if (id == falhar_) throw rtl::Exception("Erro ao realizar cancelamento: recusado");
                                     enviados_.push_back(id);
                                     protocolo = "P" + std::to_string(id);
                                     chave = "K" + std::to_string(id);
                                 },
                                 nullptr, nullptr});
        host::DefinirListaPassePassagem([](std::int32_t pessoa, std::int32_t passagem) {
            TSMPessoa modulo;
            return modulo.CarregarListaPessoaPassePassagem(pessoa, passagem);
        });
    }
    ~Integracoes()
    {
        host::DefinirEventosBPe({});
        host::DefinirListaPassePassagem({});
    }
    Integracoes(const Integracoes&) = delete;
    Integracoes& operator=(const Integracoes&) = delete;

    std::vector<int> Enviados()
    {
        std::lock_guard<std::mutex> trava(mutex_);
        return enviados_;
    }

private:
    std::mutex mutex_;
    int falhar_;
    std::vector<int> enviados_;
};

// "id:situation" of the tickets, in id order.
inline std::string Situacoes(const std::string& ids)
{
    return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', SitBilh) ORDER BY Id SEPARATOR ' ') FROM MyOrb.MSGPA50"
                     " WHERE Id IN (" + ids + ")");
}

// A ticket's history notes, oldest first, with the database's date-time replaced by "DH".
inline V Notas(int passagem)
{
    V notas = ColumnRaw("SELECT H.mOp FROM MyOrb.MSATA63 H JOIN MyOrb.MSGPA50 P ON H.cCodigo = P.Codigo"
                        " AND H.cMod = P.Modelo AND H.cSerie = P.Serie AND H.cBilhet = P.Bilhete WHERE P.Id = " +
                        std::to_string(passagem) + " ORDER BY H.Id");
    static const std::regex dataHora("Data e hora\\.\\.: [0-9/: ]+ \\( Servidor \\) ");
    for (std::string& n : notas) n = std::regex_replace(n, dataHora, "Data e hora..: DH ( Servidor ) ");
    return notas;
}

// Cancellation records as "ticket|user|agency|reason".
inline V Registros()
{
    return ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Usuario_Id, Agencia_Id, Obs) FROM PassagemCancelamento"
                     " WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999 ORDER BY MSGPA50_Id");
}

inline V ApolicesCanceladas()
{
    return ColumnRaw("SELECT SeguroViagemPassagem_Id FROM SeguroViagemPassagemCancelamento"
                     " WHERE SeguroViagemPassagem_Id BETWEEN 9800000 AND 9809999 ORDER BY Id");
}

// Everything a cancellation may write in the range, as one text.
inline std::string Estado()
{
    return ScalarRaw(
        "SELECT CONCAT_WS(' / ',"
        " (SELECT GROUP_CONCAT(CONCAT(Id, SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9800000 AND 9809999),"
        " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '00980'),"
        " (SELECT COUNT(*) FROM PassagemCancelamento WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999),"
        " (SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id BETWEEN 9800000 AND 9809999),"
        " (SELECT COUNT(*) FROM MyOrb.DescontoItem WHERE Empresa = '00980'),"
        " (SELECT COUNT(*) FROM MyOrb.Desconto WHERE Id BETWEEN 9800000 AND 9809999),"
        " (SELECT COUNT(*) FROM CupomDesconto WHERE Id BETWEEN 9800000 AND 9809999),"
        " (SELECT COUNT(*) FROM CupomDescontoItem WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999),"
        " (SELECT COUNT(*) FROM CortesiaAutorizacaoPassagem WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999),"
        " (SELECT COUNT(*) FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id BETWEEN 9800000 AND 9809999),"
        " (SELECT COUNT(*) FROM Embarque_Eletronico.embarque WHERE id_passagem BETWEEN 9800000 AND 9809999))");
}

} // namespace cancelamentotest
