#pragma once
// The write-off tests on a session over their world (BaixaEstoqueDados.h): write-offs saved through
// Execute, confirmed and reversed through the module, tickets written directly, and the state of forms
// and tickets in short texts.
#include "modules/baixaestoque/uSMBaixaEstoqueOO.h"
#include "orm/tbBaixaEstoque.h"
#include "tests/db/baixaestoque/BaixaEstoqueDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace baixatest {

constexpr int kAgencia = 9650001, kDestino = 9650002, kUsuario = 9650001;
constexpr int kBilhete = 9650001, kBobina = 9650002, kAvulso = 9650003;

using Faixa = std::tuple<int, int, int>; // product, first, last

// The five packets of the cancellation confirmation, as rows ("|" between fields); a Null packet is
// "(null)".
struct Cancelamento {
    bool ok = false;
    std::vector<std::string> caixa, desconto, marcada, outras, devolvida;
};

inline std::vector<std::string> Linhas(const rtl::Variant& v)
{
    if (v.IsEmptyOrNull()) return {"(null)"};
    return korvane::test::LinhasDoPacote(v.AsBytes());
}

class BaixaTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { korvane::test::ServicoDeTeste(); }
    void SetUp() override { korvane::test::ExecRaw(Mundo()); }
    static void TearDownTestSuite() { korvane::test::ExecRaw(kApagar); }

    static std::string N(int v) { return std::to_string(v); }
    static std::string Sql(const std::string& s) { return korvane::test::ScalarRaw(s); }

    static std::shared_ptr<TCLBaixaEstoque> Entidade(const std::vector<Faixa>& faixas)
    {
        auto e = std::make_shared<TCLBaixaEstoque>();
        e->SetSeccionamento_Id(kAgencia);
        e->SetObs("Impressos danificados");
        e->SetDataBaixa(rtl::EncodeDate(2027, 1, 10));
        e->SetUsuarioHistorico(kUsuario);
        for (auto [produto, de, ate] : faixas) {
            auto i = std::make_shared<TCLBaixaEstoqueItem>();
            i->SetProduto_Id(produto);
            i->SetNumeroInicial(de);
            i->SetNumeroFinal(ate);
            e->Itens()->Add(i);
        }
        return e;
    }
    // A new unconfirmed write-off saved through Execute; its key.
    int Baixa(const std::vector<Faixa>& faixas)
    {
        auto e = Entidade(faixas);
        m.Execute(e);
        return e->Id();
    }
    // The stored write-off as the client sends it to a confirmation.
    std::shared_ptr<TCLBaixaEstoque> Carregada(int id, TSMBaixaEstoqueOO& mod)
    {
        auto e = mod.CarregarDados(id);
        e->SetUsuarioHistorico(kUsuario);
        e->SetFuncionario_CodigoSAT("S965");
        return e;
    }
    bool Confirmar(int id, const std::string& tipo, std::vector<std::string>* devolvidas = nullptr)
    {
        rpc::Out<rtl::Variant> d;
        const bool ok = m.BaseConfirmarBaixaEstoque(Carregada(id, m), tipo, false, d);
        if (devolvidas) *devolvidas = Linhas(d.Value);
        return ok;
    }
    Cancelamento Cancelar(int id, bool permitirRequisitada = false)
    {
        rpc::Out<rtl::Variant> c, d, ma, o, dv;
        Cancelamento r;
        r.ok = m.ConfirmarBaixaEstoqueCancelamento(Carregada(id, m), false, c, d, ma, o, dv, permitirRequisitada);
        r.caixa = Linhas(c.Value);
        r.desconto = Linhas(d.Value);
        r.marcada = Linhas(ma.Value);
        r.outras = Linhas(o.Value);
        r.devolvida = Linhas(dv.Value);
        return r;
    }
    void Estornar(int id, const std::string& tipo)
    {
        auto e = std::make_shared<TCLEstornoBaixaEstoque>();
        e->BaixaEstoque_Id = id;
        e->Usuario_Id = kUsuario;
        e->Obs = "Baixa lançada por engano";
        m.EstornarBaixa(e, tipo);
    }

    // A ticket on form `numero` of the ticket product: Id 9650000 + number, type and situation, then
    // any further "column = value" pairs as SQL.
    static void Bilhete(int numero, const std::string& tipo, const std::string& situacao, const std::string& colunas = "",
                        const std::string& valores = "")
    {
        char bilhete[11];
        std::snprintf(bilhete, sizeof bilhete, "%010d", numero);
        korvane::test::ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, TipoBilh, SitBilh, Venda, Hora, Tarifa" +
                               colunas + ") VALUES (" + N(9650000 + numero) + ", '96500', '       BXA', '    1', '" + bilhete + "', '" +
                               tipo + "', '" + situacao + "', CURRENT_DATE, CURRENT_TIME, 100" + valores + ")");
    }
    // "type/situation" of the ticket on form `numero`, "-" when there is none.
    static std::string Situacao(int numero)
    {
        char bilhete[11];
        std::snprintf(bilhete, sizeof bilhete, "%010d", numero);
        const std::string s = Sql(std::string("SELECT CONCAT(TipoBilh, '/', SitBilh) FROM MyOrb.MSGPA50 WHERE Codigo = '96500'"
                                              " AND Modelo = '       BXA' AND Serie = '    1' AND Bilhete = '") + bilhete + "'");
        return s.empty() ? "-" : s;
    }
    // How many forms of the product's range have the flag set.
    static int Marcados(const char* flag, int produto, int de, int ate)
    {
        return std::stoi(Sql(std::string("SELECT COUNT(*) FROM ProdutoIndividual WHERE ") + flag + " = 1 AND Produto_Id = " + N(produto) +
                             " AND Numero BETWEEN " + N(de) + " AND " + N(ate)));
    }
    // The flags of the whole world's forms that are set, as "flag:count" texts.
    static std::string Flags()
    {
        return Sql("SELECT CONCAT('U', SUM(Utilizado), ' C', SUM(Cancelado), ' T', SUM(EmTransito), ' E', SUM(Extraviado), ' D',"
                   " SUM(Destruido)) FROM ProdutoIndividual WHERE Produto_Id BETWEEN 9650000 AND 9659999");
    }
    static int Bilhetes() { return std::stoi(Sql("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '96500'")); }

    korvane::test::SessaoDeTeste sessao;
    TSMBaixaEstoqueOO m;
};

} // namespace baixatest
