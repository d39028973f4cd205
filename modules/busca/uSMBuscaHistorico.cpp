// TSMBusca: the latest change-history entry of a natural person found by CPF.
#include "host/uSMContainer.h"
#include "modules/busca/uSMBusca.h"

#include <cctype>
#include <string>

namespace {

// The natural person of the CPF (the first registration when an old one repeats it), the ids of its
// latest "Pessoa" entry (P, keyed by the person) and latest "PessoaFisica" entry (F, keyed by the
// natural person), and the chosen one: F when there is no P or when F is later by date and then time
// (a missing date or time counts as the earliest), else P; so a tie gives P. The user named by the
// entry may not exist: Usuario is then NULL.
const char* const kSqlHistoricoPessoa =
    "SELECT Usuarios.Nome AS Usuario, Historico.DataOperacao, Historico.HoraOperacao, Historico.Operacao"
    " FROM Historico.Historico Historico"
    " LEFT JOIN Usuarios ON Usuarios.IdUser = Historico.Usuario"
    " WHERE Historico.Id = ("
    "   SELECT IF(Ultimas.F_Id IS NOT NULL AND (Ultimas.P_Id IS NULL OR"
    "       (IFNULL(F.DataOperacao, '1000-01-01'), IFNULL(F.HoraOperacao, '00:00:00')) >"
    "       (IFNULL(P.DataOperacao, '1000-01-01'), IFNULL(P.HoraOperacao, '00:00:00'))),"
    "     Ultimas.F_Id, Ultimas.P_Id)"
    "   FROM (SELECT"
    "       (SELECT MAX(H.Id) FROM Historico.Historico H WHERE H.Entidade = 'Pessoa' AND H.Chave = PF.Pessoa_Id) AS P_Id,"
    "       (SELECT MAX(H.Id) FROM Historico.Historico H WHERE H.Entidade = 'PessoaFisica' AND H.Chave = PF.Id) AS F_Id"
    "     FROM PessoaFisica PF WHERE PF.CPF = :CPF ORDER BY PF.Id LIMIT 1) Ultimas"
    "   LEFT JOIN Historico.Historico P ON P.Id = Ultimas.P_Id"
    "   LEFT JOIN Historico.Historico F ON F.Id = Ultimas.F_Id)";

// The digits of the text; eleven of them are written as a CPF is stored (000.000.000-00), any other
// count as they are.
std::string CPFFormatado(const std::string& CPF_CNPJ)
{
    std::string digitos;
    for (char c : CPF_CNPJ)
        if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
    if (digitos.size() != 11) return digitos;
    return digitos.substr(0, 3) + "." + digitos.substr(3, 3) + "." + digitos.substr(6, 3) + "-" + digitos.substr(9, 2);
}

} // namespace

rtl::Variant TSMBusca::ConsultarHistoricoPessoa(const std::string& CPF_CNPJ)
{
    return KorvaneServidor->ResultOleVariant(kSqlHistoricoPessoa, {{"CPF", CPFFormatado(CPF_CNPJ)}});
}
