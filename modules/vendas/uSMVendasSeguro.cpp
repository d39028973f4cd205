// TSMVendas: travel-insurance policies from the certificate stock, and the policies of a travel
// ticket. The writer runs in the caller's transaction on the connection it is given (the session's
// write connection); the read runs on the session's write connection.
#include "common/ZuDialogs.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/vendas/SeguroViagem.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <string>

namespace {

const char* const kPrefixoCertificado = "Erro ao inserir dados do seguro viagem certificado/passagem: ";

const char* const kPassagem =
    "SELECT P.Codigo, P.Empresa, P.CodEmb, P.Desemb, P.Tarifa, IFNULL(C.Viagem_Id, 0) AS Viagem_Id"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE P.Id = :Passagem_Id"
    " LIMIT 1";

// The function takes the two agencies by code: the same agencies as the ticket's boarding and
// alighting codes name.
const char* const kKmPercurso = "SELECT IFNULL(Func_ViagemKmPercurso(:Viagem_Id, :CodEmb, :Desemb), 0) AS Km";

// The lowest free certificate above :Depois, its row locked until the caller's transaction ends, so
// that a second session waits for the first one's policy before it chooses.
const char* const kCertificadoLivre =
    "SELECT C.Id FROM SeguroViagemCertificado C"
    " WHERE C.EmpresaCodigo = :EmpresaCodigo AND C.Id > :Depois"
    "   AND NOT EXISTS (SELECT 1 FROM SeguroViagemPassagem S WHERE S.SeguroViagemCertificado_Id = C.Id)"
    " ORDER BY C.Id LIMIT 1 FOR UPDATE";

const char* const kInserirCertificado =
    "INSERT INTO SeguroViagemPassagem (Passagem_Id, SeguroViagemCertificado_Id, ValorReferencia, KmReferencia,"
    " CanalVenda, Seguradora)"
    " VALUES (:Passagem_Id, :SeguroViagemCertificado_Id, :ValorReferencia, :KmReferencia, 'Guiche', 'Capemisa')";

const char* const kPoliticasDaPassagem =
    "SELECT S.Passagem_Id, S.SeguroViagemCertificado_Id, S.Seguradora, S.Bilhete, S.LinkPDF,"
    "  C.EmpresaCodigo, C.Serie, C.Certificado, C.NumeroSorte, S.KmReferencia, S.ValorReferencia, S.CanalVenda,"
    "  S.DataHoraRegistro,"
    "  (SELECT X.DataHoraRegistro FROM SeguroViagemPassagemCancelamento X"
    "    WHERE X.SeguroViagemPassagem_Id = S.Id ORDER BY X.Id DESC LIMIT 1) AS DataHoraCancelamento,"
    "  (SELECT M.Modelo FROM SeguroViagemCertificadoModelo M"
    "     JOIN MyOrb.MSGPA50 P ON P.Id = S.Passagem_Id"
    "     JOIN Linha L ON L.Codigo = P.CodLin"
    "    WHERE M.PoderConcedente_Id = L.PoderConcedente_Id AND TRIM(M.EmpresaCodigo) = TRIM(C.EmpresaCodigo)"
    "    ORDER BY M.Id DESC LIMIT 1) AS Modelo"
    " FROM SeguroViagemPassagem S"
    " LEFT JOIN SeguroViagemCertificado C ON C.Id = S.SeguroViagemCertificado_Id"
    " WHERE S.Passagem_Id = (SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V"
    "                         WHERE V.Tipo = 11 AND V.Passagem_Id_Principal = :Passagem_Id"
    "                         ORDER BY V.Id DESC LIMIT 1)"
    " ORDER BY S.Id";

} // namespace

bool TSMVendas::GravarSeguroViagemCertificado(std::int32_t iPassagem_Id, db::Connection* pConexao)
{
    try {
        const bool porEmpresa = Parametro().AsInteger("TipoEmpresaSeguroViagem") != 0;
        auto passagem = KorvaneServidor->GetDataSet(kPassagem, pConexao, {{"Passagem_Id", iPassagem_Id}});
        if (passagem->IsEmpty()) GerarErro("Passagem não encontrada para gravar seguro viagem!");
        const std::string empresa = passagem->FieldByName(porEmpresa ? "Empresa" : "Codigo").AsString();
        const std::int32_t viagem = passagem->FieldByName("Viagem_Id").AsInteger();

        rtl::Currency km;
        if (viagem != 0)
            km = KorvaneServidor
                     ->GetDataSet(kKmPercurso, pConexao,
                                  {{"Viagem_Id", viagem},
                                   {"CodEmb", passagem->FieldByName("CodEmb").AsString()},
                                   {"Desemb", passagem->FieldByName("Desemb").AsString()}})
                     ->FieldByName("Km")
                     .AsCurrency();

        if (seguro::TemApolice(iPassagem_Id, pConexao)) return true;

        // The unique key on the certificate settles a choice made on an older view of the policies:
        // the duplicate is undone (the statement alone) and the next free certificate is tried.
        std::int32_t depois = 0;
        for (;;) {
            auto livre = KorvaneServidor->GetDataSet(kCertificadoLivre, pConexao,
                                                     {{"EmpresaCodigo", empresa}, {"Depois", depois}});
            if (livre->IsEmpty())
                GerarErro("Não há certificado de seguro viagem disponível para a empresa " + empresa + ".");
            const std::int32_t certificado = livre->FieldByName("Id").AsInteger();
            db::Query insercao;
            insercao.SetConnection(pConexao);
            insercao.SetSQL(kInserirCertificado);
            db::AssignParams(insercao.Params(), {{"Passagem_Id", iPassagem_Id},
                                                 {"SeguroViagemCertificado_Id", certificado},
                                                 {"ValorReferencia", passagem->FieldByName("Tarifa").AsCurrency()},
                                                 {"KmReferencia", km}});
            try {
                insercao.ExecSQL();
                return true;
            } catch (const db::EMySQLNativeException& e) {
                if (seguro::Duplicado(e, "UK_SeguroViagemPassagem_Passagem")) return true; // another session's policy
                if (!seguro::Duplicado(e, "UK_SeguroViagemPassagem_Certificado")) throw;
                depois = certificado;
            }
        }
    } catch (const std::exception& e) {
        GerarErro(kPrefixoCertificado + std::string(e.what()));
    }
}

rtl::Variant TSMVendas::CarregarSeguroViagemPorPassagem(std::int32_t iPassagem_Id)
{
    auto q = KorvaneServidor->GetDataSet(kPoliticasDaPassagem, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"Passagem_Id", iPassagem_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}
