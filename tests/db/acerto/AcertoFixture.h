/*
 * Resets the database to one known state, builds ready-made settlement input, and reads the stored
 * result back as short strings that compare easily. AcertoDb does the reset before each test; a
 * test can then pass Transacao, Elemento or Lista to the modules and check Linhas, Cartoes or
 * Campos. The builders' sale, agency and terminal codes refer to rows that kMundo inserts, so the
 * two have to change together.
 */
#pragma once
// The settlement and payment-form tests on a test session: sales 85001..85009 at agency 85001 ("8501"),
// sale 85010 at agency 85002 ("8502"), and the code tables the settlement writers look codes up in
// (row 1 of each is what an unknown code maps to).
#include "common/uTipo/Pagamento.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldTypes.h"
#include "platform/rpc/Out.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <dirent.h>

#include <fstream>
#include <sstream>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace acertotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// Deletes come before inserts, so the script can run again over its own rows. Payment and code
// tables are emptied whole, while sales, people and agencies lose only the rows in the 85000 range
// or with the test codes. seq_1_to_9 is MariaDB's sequence table: 85000 + 1 to 85000 + 9 gives the
// nine sales of the first agency. In the code tables Id and code differ (sub-group code '01' has
// Id 2, '03' has Id 4), so a code stored in place of an Id shows up.
inline const std::string kMundo =
    "DELETE FROM VendaPagamento; DELETE FROM VendaPagamentoItem; DELETE FROM VendaPagamentoLink;"
    " DELETE FROM VendaPagamentoSituacao;"
    " DELETE FROM PlanoAcerto; DELETE FROM VendaPlanoAcerto; DELETE FROM ALPPlanoAcerto; DELETE FROM EncomendaPlanoAcerto;"
    " DELETE FROM AcertoTEF; DELETE FROM AcertoTEFPIX; DELETE FROM PlanoAcertoTEF; DELETE FROM CartaoPOS;"
    " DELETE FROM Cheque; DELETE FROM VendaCheque; DELETE FROM ALPCheque; DELETE FROM VendaCartaoPOS;"
    " DELETE FROM ALPCartaoPOS; DELETE FROM VendaTransacaoCartao;"
    " DELETE FROM RedeTEF; DELETE FROM BandeiraTEF; DELETE FROM GrupoTEF; DELETE FROM SubGrupoTEF; DELETE FROM Planopagto;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 85000 AND 85999 OR Seccionamento_Id IN (85001, 85002);"
    " DELETE FROM Seccionamento WHERE Id IN (85001, 85002) OR Codigo IN ('8501', '8502');"
    " DELETE FROM Venda WHERE Id BETWEEN 85000 AND 85999;"
    " DELETE FROM ALP WHERE Id BETWEEN 85000 AND 85999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 85000 AND 85999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 85000 AND 85999 OR Codigo IN ('85001', '85002');"
    + korvane::test::Cenario().Agencia(85001, "8501", "Acertos Centro").Agencia(85002, "8502", "Acertos Norte").Sql() +
    " INSERT INTO Venda (Id, Seccionamento_Id) SELECT 85000 + seq, 85001 FROM seq_1_to_9;"
    " INSERT INTO Venda (Id, Seccionamento_Id) VALUES (85010, 85002);"
    " INSERT INTO Planopagto (Id, Descricao) VALUES (10, 'Dinheiro'), (11, 'Cheque'), (14, 'Cartão de crédito'),"
    "  (15, 'Cartão de débito'), (20, 'Cartão POS'), (39, 'PIX');"
    " INSERT INTO RedeTEF (Id, Descricao, Codigo) VALUES (1, 'Outra', '000'), (2, 'Cielo', '125'), (3, 'Rede', '005');"
    " INSERT INTO BandeiraTEF (Id, Descricao, Codigo) VALUES (1, 'Outra', '00000'), (2, 'Visa', '00001'), (3, 'Elo', '00031');"
    " INSERT INTO GrupoTEF (Id, Codigo, Descricao) VALUES (1, '00', 'Não informado'), (2, '01', 'Crédito'), (3, '02', 'Débito');"
    " INSERT INTO SubGrupoTEF (Id, Codigo, Descricao) VALUES (1, '00', 'À vista'), (2, '01', 'Parcelado'), (4, '03', 'Pré');";

inline void ReiniciarMundo() { ExecRaw(kMundo); }

// A confirmed terminal transaction of sale 85001 at agency "8501": credit, network 125, brand 00001,
// modality "0201".
inline std::shared_ptr<TAcertoTEFNew> Transacao(const std::string& nsu = "NSU1", double valor = 50.0)
{
    auto t = std::make_shared<TAcertoTEFNew>();
    t->Descricao = "REDE";
    // Network "125" and brand "00001" are both row 2 of their tables, so a lookup that fell back
    // to row 1 can be told from one that matched.
    t->Rede = "125";
    t->Bandeira = "00001";
    t->Modalidade = "0201";
    t->Comprovante1Via = "via do cliente";
    t->Comprovante2Via = "via da loja";
    // The one argument fills both NSU fields. Everything else but the value is the same in each
    // call, so records meant to be distinct need their own nsu.
    t->NSUComprovante = nsu;
    t->NSU = nsu;
    t->CodigoEstabelecimento = "EST1";
    t->CodigoAutorizacao = "AUT1";
    t->CodigoAutenticacao = "AUTH1";
    t->NumeroCartao = "4111222233334444";
    t->QtdParcela = 3;
    t->Venda_Id = 85001;
    t->Valor = valor;
    t->Agencia = "8501";
    t->CodigoHASH = "H1";
    return t;
}

// One element of a settlement array.
inline std::shared_ptr<TAcerto> Elemento(TTipoAcertoTEF tipo, TTipoModulo modulo, int plano, double valor,
                                         int venda = 85001, int alp = 0)
{
    auto a = std::make_shared<TAcerto>();
    a->Venda_Id = venda;
    a->ALP_Id = alp;
    a->PlanoPagto_Id = plano;
    a->TipoAcerto = tipo;
    a->TipoModulo = modulo;
    // Fixed whatever sale is passed: for sale 85010, which belongs to "8502", the caller has to
    // change the agency afterwards.
    a->Agencia = "8501";
    a->Valor = valor;
    // Only card and PIX elements get terminal data here; for other types a test that needs TEF
    // must create it.
    if (tipo == acCartao || tipo == acPIX) {
        a->TEF = std::make_shared<TAcertoTEF>();
        // "005" and "00031" are row 3 of their tables, apart from both the fallback row and the
        // rows Transacao uses.
        a->TEF->Rede = "005";
        a->TEF->Bandeira = "00031";
        a->TEF->Modalidade = "0203";
        // The number in this receipt differs from NumeroCartao below, so a test that finds digits
        // in some output can tell which field they came from.
        a->TEF->Comprovante1Via = "cliente 4111222233334444";
        a->TEF->Comprovante2Via = "loja";
        // Unlike in Transacao, the two NSU fields differ, which exposes a swap between them.
        a->TEF->NSUComprovante = "C1";
        a->TEF->NSU = "NSU9";
        a->TEF->CodigoAutorizacao = "AUT9";
        a->TEF->NumeroCartao = "5555666677778888";
    }
    return a;
}

inline boost::json::value Lista(const std::vector<std::shared_ptr<TAcerto>>& elementos)
{
    boost::json::array a;
    // Keeps the order of the elements; an empty vector gives an empty JSON array.
    for (const auto& e : elementos) a.push_back(TZuBaseObject::ObjetoParaJSON(e));
    return a;
}

// Plan lines as "plan|value|paid|company", card records as "sale|NSU|card|instalments|type|kind".
inline V Linhas()
{
    // CONCAT yields NULL as soon as one part is NULL, so the company, which may be missing, is
    // replaced by "-"; a null in another column would lose the whole line.
    return ColumnRaw("SELECT CONCAT(PlanoPagto_Id, '|', Valor, '|', ValorPago, '|', IFNULL(PessoaEmpresa_Id, '-'))"
                     " FROM PlanoAcerto ORDER BY Id");
}
inline V Cartoes()
{
    return ColumnRaw("SELECT CONCAT(IFNULL(Venda_Id, '-'), '|', NSU, '|', IFNULL(NumeroCartao, '-'), '|', QtdParcela, '|',"
                     " IFNULL(TipoTransacao, '-'), '|', TipoCartao) FROM AcertoTEF ORDER BY Id");
}

// The packet's field definitions as "name:type:size".
inline V Campos(const rtl::Variant& pacote)
{
    data::TClientDataSet cds;
    // AsBytes raises EVariantTypeCastError for anything but a byte array, so a null result fails
    // the test here instead of giving an empty list.
    cds.SetData(pacote.AsBytes());
    V out;
    for (int i = 0; i < cds.FieldCount(); ++i)
        out.push_back(cds.Fields(i).FieldName() + ":" + data::FieldTypeName(cds.Fields(i).DataType()) + ":" +
                      std::to_string(cds.Fields(i).Size()));
    return out;
}

// Every file under a folder, concatenated (to look for what must never be written).
inline std::string TudoEm(const std::string& pasta)
{
    std::string tudo;
    DIR* d = opendir(pasta.c_str());
    // A folder that cannot be opened reads as empty text. A test that looks for the absence of
    // something should therefore also make sure that the folder holds what it expects.
    if (!d) return tudo;
    while (dirent* e = readdir(d)) {
        const std::string nome = e->d_name;
        // Without this the recursion would enter the same folder again through "." and climb out
        // through "..".
        if (nome == "." || nome == "..") continue;
        const std::string caminho = pasta + "/" + nome;
        if (e->d_type == DT_DIR) {
            tudo += TudoEm(caminho);
        } else {
            std::ifstream f(caminho, std::ios::binary);
            std::ostringstream s;
            s << f.rdbuf();
            // readdir gives no fixed order and nothing separates the files, so the result is for
            // searching, not for comparing whole.
            tudo += s.str();
        }
    }
    closedir(d);
    return tudo;
}

using korvane::test::Mensagem;

class AcertoDb : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test and calls SetUp after its constructor,
    // so the session and both modules already exist when the tables are reset.
    void SetUp() override { ReiniciarMundo(); }

    // Members are built in the order declared and destroyed in reverse, so the session has to stay
    // first: it then outlives the two modules.
    korvane::test::SessaoDeTeste sessao;
    TSMPagamento pagamento; // created inside the session, as the server creates them
    TSMVendas vendas;
};

} // namespace acertotest
