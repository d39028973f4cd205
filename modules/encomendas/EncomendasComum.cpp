#include "modules/encomendas/EncomendasComum.h"

#include "host/uSMContainer.h"
#include "platform/db/Query.h"

namespace encomendas {

const char* const kKmTrecho =
    "Func_LinhaKmTotal(Linha.Codigo, SeccInicial.Codigo, SeccFinal.Codigo)";
const char* const kTransferido =
    "IF(EXISTS(SELECT 1 FROM EncomendaTransferencia"
    " WHERE EncomendaTransferencia.EncomendaExpedicao_Id = EncomendaExpedicao.Id"
    " AND EncomendaTransferencia.Viagem_ID IS NOT NULL), 'SIM', 'NÃO')";

namespace {

// CPF of a natural person, else the CNPJ.
std::string Documento(const char* pessoa)
{
    const std::string p(pessoa);
    return "IF(" + p + ".Tipo = 'Fisica', " + p + "Fisica.CPF, " + p + "Juridica.CNPJ)";
}

} // namespace

const std::string& ColunasEncomenda()
{
    static const std::string sql =
        "Encomenda.DataRegistro, Encomenda.HoraRegistro,"
        " Encomenda.Seccionamento_Id_AgenciaEmitente AS AgenciaEmitente_Id, Encomenda.Pessoa_Docto_Destinatario,"
        " Encomenda.Pessoa_Nome_Destinatario, Encomenda.Pessoa_Telefone_Destinatario, Encomenda.Pessoa_Id_AgenteEmitente,"
        " Encomenda.Pessoa_Id_Remetente, Encomenda.Pessoa_Id_Destinatario, Encomenda.Confirmada, Encomenda.FormaPagamento,"
        " Encomenda.Objeto, Encomenda.ValorDeclarado, Encomenda.ValorTarifa, Encomenda.DataCaixa, Encomenda.Cortesia,"
        " Encomenda.EncomendaDescontoAutorizado_Id, Encomenda.Obs,"
        " Agencia.Nome AS AgenciaEmitente_Nome, Agencia.Codigo AS AgenciaEmitente_Codigo,"
        " PessoaFuncionario.Codigo AS AgenteEmitente_Codigo, Agente.Nome AS AgenteEmitente_Nome, " +
        Documento("Remetente") + " AS Remetente_Docto, Remetente.Nome AS Remetente_Nome,"
        " Remetente.Telefone1 AS Remetente_Telefone, " +
        Documento("Destinatario") + " AS PessoaDestinatario_CPFCNPJ, Destinatario.Nome AS PessoaDestinatario_Nome,"
        " Destinatario.Telefone1 AS PessoaDestinatario_Telefone,"
        " (SELECT MIN(D.DataRegistro) FROM EncomendaDevolucao D WHERE D.Encomenda_Id = Encomenda.Id) AS Devolucao";
    return sql;
}

const std::string& OrigemEncomenda()
{
    static const std::string sql =
        " FROM Encomenda"
        " LEFT JOIN Seccionamento Agencia ON Agencia.Id = Encomenda.Seccionamento_Id_AgenciaEmitente"
        " LEFT JOIN Pessoa Agente ON Agente.Id = Encomenda.Pessoa_Id_AgenteEmitente"
        " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Agente.Id"
        " LEFT JOIN Pessoa Remetente ON Remetente.Id = Encomenda.Pessoa_Id_Remetente"
        " LEFT JOIN PessoaFisica RemetenteFisica ON RemetenteFisica.Pessoa_Id = Remetente.Id"
        " LEFT JOIN PessoaJuridica RemetenteJuridica ON RemetenteJuridica.Pessoa_Id = Remetente.Id"
        " LEFT JOIN Pessoa Destinatario ON Destinatario.Id = Encomenda.Pessoa_Id_Destinatario"
        " LEFT JOIN PessoaFisica DestinatarioFisica ON DestinatarioFisica.Pessoa_Id = Destinatario.Id"
        " LEFT JOIN PessoaJuridica DestinatarioJuridica ON DestinatarioJuridica.Pessoa_Id = Destinatario.Id";
    return sql;
}

std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

std::int64_t Executar(const std::string& sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
    return q->RowsAffected();
}

bool Executou(const std::string& sql, const db::TParamValues& params)
{
    try {
        Executar(sql, params);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

rtl::TDateTime DataOuZero(const data::TField& f) { return f.IsNull() ? rtl::TDateTime() : f.AsDateTime(); }

rtl::Currency ComDesconto(rtl::Currency valor, rtl::Currency percentual)
{
    // raw(V) x raw(P) is V x P in units of 10^-8; dividing by 10^6 gives V x P / 100 in units of 10^-4.
    const __int128 produto = static_cast<__int128>(valor.Raw()) * percentual.Raw();
    constexpr __int128 divisor = 1000000;
    __int128 q = produto / divisor;
    const __int128 resto = produto % divisor;
    const __int128 dobro = (resto < 0 ? -resto : resto) * 2;
    if (dobro > divisor || (dobro == divisor && (q % 2) != 0)) q += produto < 0 ? -1 : 1;
    return valor - rtl::Currency::FromRaw(static_cast<std::int64_t>(q));
}

} // namespace encomendas
