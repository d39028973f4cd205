// The pieces shared by the prepared and stored refunds (DevolucaoPreparada.h).
#include "modules/devolucao/DevolucaoPreparada.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace devolucao {

namespace {

// Left-pads to n characters, so "123" with n 5 and '0' gives "00123". The length test comes first
// because n - s.size() is unsigned and would wrap for a longer text, which is returned whole.
std::string Esquerda(const std::string& s, std::size_t n, char c)
{
    return s.size() >= n ? s : std::string(n - s.size(), c) + s;
}

// Numbered counts as confirmed: a number belongs to a confirmation only.
const char* const kTravarCabecalho =
    "SELECT (D.Confirmada = 1 OR D.Numero IS NOT NULL) AS Confirmada,"
    " EXISTS (SELECT 1 FROM DevolucaoPassagemCancel C WHERE C.DevolucaoPassagem_Id = D.Id) AS Estornada"
    " FROM DevolucaoPassagem D WHERE D.Id = :Id FOR UPDATE";

} // namespace

// Trims each part before padding, so outer blanks do not count towards the width: company " 12 "
// becomes "00012".
TIdentidadePassagem IdentidadeArmazenada(const std::string& empresa, const std::string& modelo,
                                         const std::string& serie, const std::string& bilhete)
{
    return {Esquerda(rtl::Trim(empresa), 5, '0'), Esquerda(rtl::Trim(modelo), 10, ' '),
            Esquerda(rtl::Trim(serie), 5, ' '), Esquerda(rtl::Trim(bilhete), 10, '0')};
}

// With no such row all three flags stay false, so a caller must test Existe before the other two.
TCabecalhoTravado TravarCabecalho(db::Connection* conexao, std::int32_t devolucao)
{
    TCabecalhoTravado c;
    auto q = KorvaneServidor->GetDataSet(kTravarCabecalho, conexao, {{"Id", devolucao}});
    if (q->IsEmpty()) return c;
    c.Existe = true;
    c.Confirmada = q->FieldByName("Confirmada").AsInteger() != 0;
    c.Estornada = q->FieldByName("Estornada").AsInteger() != 0;
    return c;
}

void ExigirDevolucaoAberta(db::Connection* conexao, std::int32_t devolucao)
{
    // Existe is tested first because a missing refund would pass both other tests. Estornada comes
    // before Confirmada, so a refund that is both is reported as reversed.
    const TCabecalhoTravado c = TravarCabecalho(conexao, devolucao);
    if (!c.Existe) GerarErro(kMsgDevolucaoNaoEncontrada);
    if (c.Estornada) GerarErro(kMsgDevolucaoEstornada);
    if (c.Confirmada) GerarErro(kMsgDevolucaoJaConfirmada);
}

} // namespace devolucao
