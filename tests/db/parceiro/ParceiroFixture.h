#pragma once
// The agency module on a test session over the partner world of ParceiroDados.h, with the helpers its
// tests share. Closings, commissions and runs are emptied before every test.
#include "common/uTipo/Pagamento.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/movimento/CamposDoPacote.h"
#include "tests/db/parceiro/ParceiroDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace parceirotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline void ReiniciarTabelas()
{
    ExecRaw(kMyOrb, "MyOrb");
    ExecRaw(kZGV);
}

inline rtl::TDateTime Dia(int dia, int mes = 3) { return rtl::EncodeDate(2026, mes, dia); }

using korvane::test::Mensagem;

inline V Campos(const rtl::Variant& pacote, const V& nomes) { return movimentotest::CamposDoPacote(pacote.AsBytes(), nomes); }

// The rows of a query as "a|b|c" texts, decimals in the packets' plain form.
inline V Linhas(const std::string& sql)
{
    V linhas = ColumnRaw(sql);
    for (auto& l : linhas) {
        std::string saida;
        std::size_t inicio = 0;
        for (;;) {
            const std::size_t fim = l.find('|', inicio);
            saida += movimentotest::NumeroSimples(l.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
            if (fim == std::string::npos) break;
            saida += "|";
            inicio = fim + 1;
        }
        l = saida;
    }
    return linhas;
}

inline std::shared_ptr<TFechamentoParceiro> Fechamento(int agencia, rtl::TDateTime inicio, rtl::TDateTime fim,
                                                       const std::string& empresa = "89501", rtl::Currency dinheiro = {},
                                                       rtl::Currency ocorrencia = {})
{
    auto f = std::make_shared<TFechamentoParceiro>();
    f->Seccionamento_Id = agencia;
    f->Empresa_Codigo = empresa;
    f->TipoDocumento = "DM";
    f->CodigoReceita = "101";
    f->DataFechamentoInicial = inicio;
    f->DataFechamentoFinal = fim;
    f->DataEmissao = fim;
    f->DataVencimento = rtl::TDateTime(fim.Value + 5);
    f->ValorEmDinheiro = dinheiro;
    f->ValorOcorrencia = ocorrencia;
    return f;
}

inline std::shared_ptr<TFechamentoParceiroItem> Item(int fechamento, rtl::TDateTime dia, rtl::Currency dinheiro,
                                                     rtl::Currency comissao = {}, rtl::Currency saldo = {},
                                                     rtl::Currency ocorrencia = {})
{
    auto i = std::make_shared<TFechamentoParceiroItem>();
    i->FechamentoParceiro_Id = fechamento;
    i->DataFechamento = dia;
    i->ValorEmDinheiro = dinheiro;
    i->ValorEmComissao = comissao;
    i->ValorSaldo = saldo;
    i->ValorOcorrencia = ocorrencia;
    return i;
}

inline rtl::Currency R(long double valor) { return rtl::Currency(valor); }

// Runs chamada(modulo, i) in n sessions of their own, started together; the message each one raised.
inline V AoMesmoTempo(int n, const std::function<void(TSMAgencia&, int)>& chamada)
{
    return korvane::test::AoMesmoTempo<TSMAgencia>(n, "parceiro", chamada);
}

class ParceiroDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    TSMAgencia agencia; // created inside the session, as the server creates it
};

} // namespace parceirotest
