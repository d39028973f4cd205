#pragma once
// The substitution world (SubstituicaoTestMundo.h) called through every generation: V5 and V4 with
// the newest request, V3 with TVendaSubstituicaoV2, V2 and the first generation with
// TVendaSubstituicao. The same request in each: the old ticket 9740201 for the new 9740202 of sale
// 9740002, 30.55 back at the agency into the customer's wallet, the old ticket flagged as an e-ticket.
// Rows of this file's own (tickets, sales, links, turnstiles) take ids 9860000..9869999; the e-mail
// parameters and the turnstile switch are set here and put back afterwards.
#include "tests/db/substituicao/SubstituicaoTestMundo.h"

namespace {

const std::string kFaixaGeracoes = " BETWEEN 9860000 AND 9869999";
const char* const kDestinatario = "auditoria@troca.test";

const std::string kParametrosGeracoes =
    "'Substituicao_EnviarEmail_Remetente', 'Substituicao_EnviarEmail_Destinatario', 'HabilitarCatracaEletronicaEmitente'";

// What the generations write beyond the world's own clean-up: the first generation's sale rows and
// e-mails, and this file's rows.
const std::string kLimparGeracoes =
    "DELETE FROM EnviarEmail WHERE Destinatario = '" + std::string(kDestinatario) + "';"
    " DELETE FROM VendaRemarcacao WHERE Venda_Id" + kFaixa + " OR Venda_Id" + kFaixaGeracoes + ";"
    " DELETE FROM VendaSubstituicao WHERE Venda_Id" + kFaixa + " OR Venda_Id" + kFaixaGeracoes + ";"
    " DELETE FROM RequisitadaFaturaCredito WHERE MSGPA50_Id" + kFaixa + " OR MSGPA50_Id" + kFaixaGeracoes + ";"
    " DELETE FROM SeccionamentoCatracaEletronica WHERE Id" + kFaixaGeracoes + ";"
    " DELETE I FROM TransacaoFidelidadeItens I JOIN TransacaoFidelidade T ON T.Id = I.TransacaoFidelidade_Id"
    "  WHERE T.Referencia_Id" + kFaixaGeracoes + ";"
    " DELETE FROM TransacaoFidelidade WHERE Referencia_Id" + kFaixaGeracoes + ";"
    " DELETE FROM MSGPA50Componente WHERE MSGPA50_Id" + kFaixaGeracoes + ";"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixaGeracoes +
    "  OR Passagem_Id_Vinculada" + kFaixaGeracoes + ";"
    " DELETE FROM DevolucaoPassagemItem WHERE MSGPA50_Id" + kFaixaGeracoes + ";"
    " DELETE FROM VendaItemBPe WHERE Venda_Id" + kFaixaGeracoes + " OR MSGPA50_Id" + kFaixaGeracoes + ";"
    " DELETE FROM Venda WHERE Id" + kFaixaGeracoes + ";"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id" + kFaixaGeracoes + ";"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixaGeracoes;

// A request of an older class with the world's values, the old ticket flagged as an e-ticket.
template <class T>
std::shared_ptr<T> PedidoAntigo(int antiga = kAntiga, int nova = kNova, int venda = kVendaNova)
{
    auto p = std::make_shared<T>();
    PreencherPedido(*p, antiga, nova, venda);
    p->PassagemVinculo_PrincipalBPe = true;
    return p;
}

// n pairs for sessions at once: new ticket 9860201 + i of the unconfirmed sale 9860301 + i, each for
// its own old ticket 9860101 + i of sale 9740001 (or, with proprias false, all for the world's old ticket).
inline std::string Pares(int n, bool proprias)
{
    std::string sql;
    for (int i = 0; i < n; ++i) {
        const int antiga = proprias ? 9860101 + i : kAntiga, nova = 9860201 + i, venda = 9860301 + i;
        if (proprias)
            sql += Bilhete(antiga, "2027-03-10", "15:00:00", "ANA", "123") +
                   " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9740001, " + N(antiga) + ");";
        sql += Bilhete(nova, "2027-03-11", "15:00:00", "ANA", "123") +
               " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Cliente) VALUES (" + N(venda) +
               ", 9740001, 'Venda', 0, 9740801);"
               " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (" + N(venda) + ", " + N(nova) + ");"
               " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Passageiro_Id, Pessoa_Id) VALUES (" + N(nova) +
               ", 9740801, 9740801);";
    }
    return sql;
}

class Geracoes : public SubstituicaoDb {
protected:
    void SetUp() override
    {
        SubstituicaoDb::SetUp();
        ExecRaw(kLimparGeracoes + "; DELETE FROM Parametro WHERE Nome IN (" + kParametrosGeracoes + ");"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('Substituicao_EnviarEmail_Remetente', 'bilheteria@troca.test'),"
                "  ('Substituicao_EnviarEmail_Destinatario', '" + kDestinatario + "'),"
                "  ('HabilitarCatracaEletronicaEmitente', 'N')");
    }
    void TearDown() override
    {
        ExecRaw(kLimparGeracoes);
        SubstituicaoDb::TearDown();
    }

    Resposta V3(const std::shared_ptr<TVendaSubstituicaoV2>& p, bool eECF = false,
                std::shared_ptr<TZuDadosECF> ecf = nullptr, std::shared_ptr<TContrato> contrato = std::make_shared<TContrato>())
    {
        return Responder([&](auto& protocolo, auto& chave, auto& tipo) {
            return vendas.ConfirmarSubstituicaoDePassagem_V3(p, eECF, ecf, protocolo, chave, tipo, contrato);
        });
    }
    Resposta V2(const std::shared_ptr<TVendaSubstituicao>& p, bool eECF = false,
                std::shared_ptr<TZuDadosECF> ecf = nullptr, std::shared_ptr<TContrato> contrato = std::make_shared<TContrato>())
    {
        return Responder([&](auto& protocolo, auto& chave, auto& tipo) {
            return vendas.ConfirmarSubstituicaoDePassagem_V2(p, eECF, ecf, protocolo, chave, tipo, contrato);
        });
    }
    Resposta V1(const std::shared_ptr<TVendaSubstituicao>& p, bool eECF = false, std::shared_ptr<TZuDadosECF> ecf = nullptr)
    {
        Resposta r;
        r.Resultado = vendas.ConfirmarSubstituicaoDePassagem(p, eECF, ecf);
        return r;
    }

    // One generation (1 to 5) on the world's request, changed by `ajuste` (which sees the request of
    // that generation's class) and with the contract given.
    template <class F>
    Resposta Geracao(int g, F&& ajuste, std::shared_ptr<TContrato> contrato = std::make_shared<TContrato>())
    {
        switch (g) {
        case 5:
        case 4: {
            auto p = Pedido();
            ajuste(*p);
            return g == 5 ? V5(p, false, nullptr, contrato) : V4(p, false, nullptr, contrato);
        }
        case 3: {
            auto p = PedidoAntigo<TVendaSubstituicaoV2>();
            ajuste(*p);
            return V3(p, false, nullptr, contrato);
        }
        case 2: {
            auto p = PedidoAntigo<TVendaSubstituicao>();
            ajuste(*p);
            return V2(p, false, nullptr, contrato);
        }
        default: {
            auto p = PedidoAntigo<TVendaSubstituicao>();
            ajuste(*p);
            return V1(p);
        }
        }
    }
    Resposta Geracao(int g)
    {
        return Geracao(g, [](auto&) {});
    }

private:
    ParametrosGuardados parametrosGeracoes{kParametrosGeracoes};
};

// The links of the range's old tickets as "principal>linked:type:substitution type".
inline V VinculosAntiga()
{
    return ColumnRaw("SELECT CONCAT(Passagem_Id_Principal, '>', Passagem_Id_Vinculada, ':', Tipo, ':', IFNULL(TipoSubstituicao, '-'))"
                     " FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9740201 ORDER BY Id");
}

// The refunds of the world's agency as "ticket|type|automatic|confirmed|agency amount".
inline V DevolucoesAgencia()
{
    return ColumnRaw("SELECT CONCAT(I.MSGPA50_Id, '|', D.DevolucaoPassagemTipo_Id, '|', D.Automatica, '|', D.Confirmada, '|',"
                     " D.ValorRestituirViaAgencia) FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I"
                     " ON I.DevolucaoPassagem_Id = D.Id WHERE D.Seccionamento_Id_AgenciaEmitente = 9740001 ORDER BY D.Id");
}

inline std::string SitBilh(int id) { return ScalarRaw("SELECT IFNULL(SitBilh, '-') FROM MyOrb.MSGPA50 WHERE Id = " + N(id)); }

const int kGeracoes[] = {5, 4, 3, 2, 1};
inline std::string NomeGeracao(int g) { return "V" + N(g); }

} // namespace
