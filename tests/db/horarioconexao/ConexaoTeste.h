#pragma once
// What the connection-search tests share: the network loaded once per program, a session with its
// schedules module, the session object of a point of sale, and the reading of packets as rows of
// texts.
#include "common/uTipo/Comum.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"
#include "tests/db/horarioconexao/RedeConexao.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvane::test {

using Linha = std::map<std::string, std::string>;

// Every row of a packet as field name -> display text (empty for NULL); no rows for an empty variant.
inline std::vector<Linha> Linhas(const rtl::Variant& pacote)
{
    std::vector<Linha> linhas;
    if (pacote.IsEmpty() || pacote.IsNull())
        return linhas;
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    for (cds.First(); !cds.Eof(); cds.Next()) {
        Linha l;
        for (int i = 0; i < cds.FieldCount(); ++i)
        {
            const data::TField& f = cds.Fields(i);
            // Money with its four decimals (the display text of a money field shows two).
            l[f.FieldName()] = f.IsNull()                    ? std::string()
                               : f.DataType() == data::ftCurrency ? rtl::FormatFloat("0.00##", f.AsCurrency().ToExtended())
                                                                 : f.AsString();
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// A point of sale's session at agency 0002 by user `usuario`.
inline std::shared_ptr<TSessao> Sessao(std::int32_t usuario = 7, std::int32_t agencia = 2, const char* codigo = "0002")
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = usuario;
    s->Seccionamento_Id = agencia;
    s->Seccionamento_Codigo = codigo;
    return s;
}

inline void Parametro(const std::string& nome, const std::string& valor)
{
    ExecRaw("UPDATE Parametro SET Valor = " + QuotedRaw(valor) + " WHERE Nome = " + QuotedRaw(nome));
}

class ConexaoTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kRedeConexao); }
    static void TearDownTestSuite() { ExecRaw(kRedeConexaoFim); }
    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

} // namespace korvane::test
