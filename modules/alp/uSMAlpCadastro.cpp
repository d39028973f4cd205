// TSMAlp: the ten queries of the ALP record, the provider dspAlp that serves them as one nested packet,
// the binding to the session's write connection and the history writer. The update rules are in
// uSMAlpCadastroRegras.cpp.
//
// The details are read with correlated look-ups, so that each statement reads its own table: sorted over
// a join the rows would pass through a temporary table, whose columns lose the auto-increment mark of
// the key. Each detail takes its master's row through the parameter Id (the master's key field).
#include "host/uSMContainer.h"
#include "modules/alp/AlpValores.h"
#include "modules/alp/uSMAlp.h"
#include "platform/db/Connection.h"

#include <vector>

namespace {

// One column of the row of `tabela` whose `chave` equals `valor`.
std::string Busca(const std::string& coluna, const std::string& tabela, const std::string& chave, const std::string& valor)
{
    // `valor` goes into the statement as SQL text, neither quoted nor bound, so it must be a
    // column reference or another sub-select, not user input. Busca("Nome", "Pessoa", "Id",
    // "ALP.Pessoa_Id_Cliente") gives (SELECT Pessoa.Nome FROM Pessoa WHERE Pessoa.Id =
    // ALP.Pessoa_Id_Cliente LIMIT 1). No match, or a NULL `valor`, yields NULL and keeps the outer
    // row. LIMIT 1 keeps the sub-select scalar, since MySQL rejects one that returns several rows.
    // A bare outer column must not be qualified with the name in `tabela`: inside the sub-select
    // that name means the inner table.
    return "(SELECT " + tabela + "." + coluna + " FROM " + tabela + " WHERE " + tabela + "." + chave + " = " + valor +
           " LIMIT 1)";
}
// `id` may itself be a sub-select, which is how SqlItinerario turns a looked-up boarding point
// into its code and name.
std::string Agencia(const std::string& coluna, const std::string& id) { return Busca(coluna, "Seccionamento", "Id", id); }
// "code - name" of the agency of a legacy ticket's code column.
std::string AgenciaDoCodigo(const std::string& codigo)
{
    // `codigo` is SQL text as in Busca, here usually a whole sub-select on the ticket. Code 12
    // with name Centro gives "12 - Centro". CONCAT returns NULL when either part is NULL, and an
    // unknown code finds no row, so both cases come out as NULL rather than as half a label.
    return "(SELECT CONCAT(Seccionamento.Codigo, ' - ', Seccionamento.Nome) FROM Seccionamento"
           " WHERE Seccionamento.Codigo = " + codigo + " LIMIT 1)";
}

// A new row's id travels back in pId, a 64-bit integer (a plain 0 would be a 32-bit one).
const char* const kPId = "0 * 9223372036854775807 AS pId";

// The CPF of a natural person, else the CNPJ of a legal one.
std::string CpfCnpj(const std::string& pessoa)
{
    // `pessoa` is the alias of a Pessoa row that the enclosing query must have in scope, such as
    // Cliente or Coletor in SqlAlp. A NULL Tipo fails the comparison and takes the CNPJ branch,
    // and a person without a row in the chosen table yields NULL.
    return "IF(" + pessoa + ".Tipo = 'Fisica', " + Busca("CPF", "PessoaFisica", "Pessoa_Id", pessoa + ".Id") + ", " +
           Busca("CNPJ", "PessoaJuridica", "Pessoa_Id", pessoa + ".Id") + ")";
}

// The form of a stock record (ProdutoIndividual): company code and usual name, model, series, number.
std::string Formulario(const std::string& produtoIndividual, const std::string& coluna)
{
    // The look-ups nest from the inside out: stock record to product, product to company.
    // `produtoIndividual` is SQL text as well, and when it evaluates to NULL no comparison along
    // the chain matches, so the columns come out NULL and the outer row survives.
    const std::string produto = Busca("Produto_Id", "ProdutoIndividual", "Id", produtoIndividual);
    const std::string empresa = Busca("Pessoa_Id_Empresa", "Produto", "Id", produto);
    // `coluna` is one of this function's own keys, not a column name, and is compared exactly. A
    // key that none of the tests recognises falls through to the last return and silently yields
    // the number.
    if (coluna == "Empresa_Codigo") return Busca("Codigo", "PessoaEmpresa", "Pessoa_Id", empresa);
    if (coluna == "Empresa_NomeUsual") return Busca("NomeUsual", "Pessoa", "Id", empresa);
    // Model and series are reached through ProdutoImpresso, keyed by the product. TRIM removes the
    // padding around the stored code and leaves a NULL as NULL.
    if (coluna == "Modelo")
        return "TRIM(" + Busca("Codigo", "ModeloImpresso", "Id", Busca("ModeloImpresso_id", "ProdutoImpresso", "Produto_id", produto)) + ")";
    if (coluna == "Serie")
        return "TRIM(" + Busca("Codigo", "SerieImpresso", "Id", Busca("SerieImpresso_id", "ProdutoImpresso", "Produto_id", produto)) + ")";
    // The number belongs to the individual stock record, so this is the one value read without
    // going through the product.
    return Busca("Numero", "ProdutoIndividual", "Id", produtoIndividual);
}

// The inner joins make the issuing agency, the destination agency and the agent mandatory: if one
// of them is missing, the ALP itself is not returned. Customer, passenger, requisition and return
// are scalar look-ups, so their absence only leaves NULLs. A column added here under an alias
// needs a SetOrigin in MontarProviderAlp if it is stored in ALP, or a place in the list of derived
// fields if it is not.
std::string SqlAlp()
{
    // One expression for the ticket total serves both columns: it is sent as TotalPassagens and
    // handed to SqlTotalAlp for Total, so the two figures cannot be built from different sums.
    const std::string totalPassagens = alp::SqlTotalPassagens("ALP");
    // The passenger appears twice. The fields ending in Alp are the document, name and telephone
    // stored on the ALP row and can be written; those without the suffix are read from the Pessoa
    // record and are display only. DataHoraRegistro joins two columns into text: 2024-03-05 and
    // 14:07:09 become "05/03/2024 14:07:09", and a NULL in either makes it NULL.
    return "SELECT ALP.Id, ALP.Emissor, ALP.Tipo, ALP.Informatizada, ALP.Numero, ALP.Idoso, ALP.IdosoMelhorIdade,"
           " ALP.DataOperacao, ALP.DataRegistro, ALP.HoraRegistro, ALP.Confirmada,"
           " ALP.Seccionamento_Id_AgenciaEmitente AS AgenciaEmitente_Id, ALP.Seccionamento_Id_AgenciaDestino AS AgenciaDestino_Id,"
           " ALP.Pessoa_Id_AgenteEmitente AS AgenteEmitente_Id, ALP.Pessoa_Id_Cliente,"
           " ALP.Pessoa_Id_Destino AS PessoaPassageiro_Id, ALP.Pessoa_Docto_Destino AS PessoaPassageiro_DoctoAlp,"
           " ALP.Pessoa_Nome_Destino AS PessoaPassageiro_NomeAlp, ALP.Pessoa_Telefone_Destino AS PessoaPassageiro_TelefoneAlp,"
           " ALP.DataValidade, ALP.DataCaixa, ALP.ValorDespesa, ALP.ValorDinheiro, ALP.ValorDesconto, ALP.Obs, ALP.Contestada,"
           " ALP.Requisicao_Id,"
           " CAST(DATE_FORMAT(TIMESTAMP(ALP.DataRegistro, ALP.HoraRegistro), '%d/%m/%Y %H:%i:%s') AS CHAR(24)) AS DataHoraRegistro,"
           " Emitente.Codigo AS AgenciaEmitente_Codigo, Emitente.Nome AS AgenciaEmitente_Nome,"
           " Destino.Codigo AS AgenciaDestino_Codigo, Destino.Nome AS AgenciaDestino_Nome, " +
           Busca("Codigo", "PessoaFuncionario", "Pessoa_Id", "Agente.Id") +
           " AS AgenteEmitente_Codigo, Agente.Nome AS AgenteEmitente_Nome,"
           " (SELECT " + CpfCnpj("Cliente") + " FROM Pessoa Cliente WHERE Cliente.Id = ALP.Pessoa_Id_Cliente) AS Pessoa_CPFCNPJ_Cliente, " +
           Busca("Nome", "Pessoa", "Id", "ALP.Pessoa_Id_Cliente") + " AS Pessoa_Nome_Cliente, " +
           Busca("Telefone3", "Pessoa", "Id", "ALP.Pessoa_Id_Cliente") + " AS Pessoa_Telefone_Cliente, " +
           Busca("eMail", "Pessoa", "Id", "ALP.Pessoa_Id_Cliente") + " AS Pessoa_eMail_Cliente,"
           " (SELECT " + CpfCnpj("Coletor") + " FROM Pessoa Coletor WHERE Coletor.Id = ALP.Pessoa_Id_Destino) AS PessoaPassageiro_CPFCNPJ, " +
           Busca("Nome", "Pessoa", "Id", "ALP.Pessoa_Id_Destino") + " AS PessoaPassageiro_Nome, " +
           Busca("Telefone1", "Pessoa", "Id", "ALP.Pessoa_Id_Destino") + " AS PessoaPassageiro_Telefone, " +
           Busca("DataOperacao", "ALPDevolucao", "ALP_Id", "ALP.Id") + " AS Devolucao_DataOperacao, " + kPId + ","
           " (SELECT Checkin.DataHoraCheckIn FROM AlpPassagemCheckin Checkin"
           "   JOIN ALPPassagem Itinerario ON Itinerario.Id = Checkin.ALPPassagem_Id"
           "  WHERE Itinerario.ALP_Id = ALP.Id LIMIT 1) AS Checkin, " +
           Busca("NumeroManual", "Requisicao", "Id", "ALP.Requisicao_Id") + " AS Requisicao_NumeroManual, " +
           Busca("QtdMaxPassagem", "Requisicao", "Id", "ALP.Requisicao_Id") + " AS QtdMaximaRequisicao,"
           " IF(EXISTS (SELECT 1 FROM PessoaCredito JOIN ALPPassagem Itinerario ON Itinerario.Id = PessoaCredito.AlpPassagem_Id"
           "   WHERE Itinerario.ALP_Id = ALP.Id), 'SIM', 'NÃO') AS EstornoSite, " +
           alp::Dinheiro(totalPassagens) + " AS TotalPassagens, " + alp::SqlTotalAlp("ALP", totalPassagens) +
           " AS Total, CAST((SELECT COUNT(*) FROM ALPPassagem Itinerario WHERE Itinerario.ALP_Id = ALP.Id) AS SIGNED) AS QtdItinerario"
           " FROM ALP"
           " JOIN Seccionamento Emitente ON Emitente.Id = ALP.Seccionamento_Id_AgenciaEmitente"
           " JOIN Seccionamento Destino ON Destino.Id = ALP.Seccionamento_Id_AgenciaDestino"
           " JOIN Pessoa Agente ON Agente.Id = ALP.Pessoa_Id_AgenteEmitente"
           " WHERE ALP.Id = :ID";
}

std::string SqlAlpManual()
{
    // The form's fields are all derived from this one stored key. The provider writes the key and
    // leaves the looked-up texts alone, so a different form is chosen by changing
    // ProdutoIndividual_Id.
    const std::string f = "AlpManual.ProdutoIndividual_Id";
    return "SELECT AlpManual.Id, AlpManual.Alp_Id, AlpManual.ProdutoIndividual_Id, AlpManual.Usuario_Id_Confirmacao, " +
           Formulario(f, "Empresa_Codigo") + " AS Empresa_Codigo, " + Formulario(f, "Empresa_NomeUsual") +
           " AS Empresa_NomeUsual, " + Formulario(f, "Modelo") + " AS Modelo, " + Formulario(f, "Serie") + " AS Serie, " +
           Formulario(f, "Numero") + " AS Numero, " + Busca("Nome", "Usuarios", "IdUser", "AlpManual.Usuario_Id_Confirmacao") +
           " AS UsuarioConfirmacao_Nome FROM AlpManual WHERE AlpManual.Alp_Id = :Id ORDER BY AlpManual.Id";
}

std::string SqlItinerario()
{
    // The boarding and alighting points live in AlpPassagemRecurso, not in the itinerary's table.
    // Each expression is used three times, once as the id sent to the client and twice as the
    // argument that finds the agency's code and name. An itinerary without such a row gets NULL in
    // all of them.
    const std::string embarque = Busca("Seccionamento_Id_Embarque", "AlpPassagemRecurso", "AlpPassagem_Id", "ALPPassagem.Id");
    const std::string desembarque = Busca("Seccionamento_Id_Desembarque", "AlpPassagemRecurso", "AlpPassagem_Id", "ALPPassagem.Id");
    // The company that runs the trip's line.
    const std::string empresa = "(SELECT Linha.Pessoa_Id FROM Viagem JOIN Horario ON Horario.Id = Viagem.Horario_Id"
                                " JOIN Linha ON Linha.Id = Horario.Linha_Id WHERE Viagem.Id = ALPPassagem.Viagem_Id)";
    // The itinerary's customer credit: the newest, so that an itinerary stays one row of the dataset.
    auto credito = [](const std::string& coluna) {
        // Each Evento column runs its own sub-select, and ordering by the key makes them all
        // settle on the same credit. With credits 7 and 12 on an itinerary, date, type, value,
        // message and validity all come from 12. Without the ORDER BY they could come from
        // different rows.
        return "(SELECT PessoaCredito." + coluna + " FROM PessoaCredito WHERE PessoaCredito.AlpPassagem_Id = ALPPassagem.Id"
               " ORDER BY PessoaCredito.Id DESC LIMIT 1)";
    };
    // An itinerary without credit has PessoaCredito 0 and NULL in the Evento columns.
    // DescontoLimite_Tipo takes the lowest Id among the 'Limite' discounts, the opposite end from
    // the credit columns, which take the highest. Viarota carries the Id of the related row, or
    // NULL when there is none.
    return "SELECT ALPPassagem.Id, ALPPassagem.ALP_Id AS Alp_Id, ALPPassagem.Quantidade, ALPPassagem.Seccionamento_Id_Origem,"
           " ALPPassagem.Seccionamento_Id_Destino, ALPPassagem.Viagem_Id, ALPPassagem.Tarifa, ALPPassagem.Seguro,"
           " ALPPassagem.TaxaEmbarque, " +
           Agencia("Codigo", "ALPPassagem.Seccionamento_Id_Origem") + " AS Origem_codigo, " +
           Agencia("Nome", "ALPPassagem.Seccionamento_Id_Origem") + " AS Origem_Nome, " +
           Agencia("Codigo", "ALPPassagem.Seccionamento_Id_Destino") + " AS Destino_Codigo, " +
           Agencia("Nome", "ALPPassagem.Seccionamento_Id_Destino") + " AS Destino_Nome, " + embarque +
           " AS Seccionamento_Id_Embarque, " + Agencia("Codigo", embarque) + " AS Embarque_Codigo, " + Agencia("Nome", embarque) +
           " AS Embarque_Nome, " + desembarque + " AS Seccionamento_Id_Desembarque, " + Agencia("Codigo", desembarque) +
           " AS Desembarque_Codigo, " + Agencia("Nome", desembarque) + " AS Desembarque_Nome,"
           " IF(EXISTS (SELECT 1 FROM PessoaCredito WHERE PessoaCredito.AlpPassagem_Id = ALPPassagem.Id), 1, 0) AS PessoaCredito, " +
           alp::SqlDesconto("ALPPassagem", "Recurso") + " AS DescontoRecurso, " + alp::SqlDesconto("ALPPassagem", "Efetivo") +
           " AS DescontoEfetivo, " + alp::SqlDesconto("ALPPassagem", "Limite") + " AS DescontoLimite,"
           " (SELECT Desconto.TipoTarifa FROM ALPPassagemDesconto Desconto WHERE Desconto.ALPPassagem_Id = ALPPassagem.Id"
           "   AND Desconto.Tipo = 'Limite' ORDER BY Desconto.Id LIMIT 1) AS DescontoLimite_Tipo, " +
           Busca("NomeUsual", "Pessoa", "Id", empresa) + " AS Empresa, " + Busca("Codigo", "PessoaEmpresa", "Pessoa_Id", empresa) +
           " AS Empresa_Codigo, " + Busca("Id", "ALPPassagemViarota", "ALPPassagem_Id", "ALPPassagem.Id") + " AS Viarota, " +
           credito("DataHoraRegistro") + " AS EventoDataHoraRegistro, " + credito("TipoOperacao") + " AS EventoTipo, " +
           credito("Valor") + " AS EventoValor, " + credito("Mensagem") + " AS EventoMensagem, " + credito("DataValidade") +
           " AS EventoCreditoValidade, " + kPId + ", " + alp::SqlAdicional("ALPPassagem") + " AS Adicional, " +
           alp::SqlTotalItinerario("ALPPassagem") + " AS Total"
           " FROM ALPPassagem WHERE ALPPassagem.ALP_Id = :Id ORDER BY ALPPassagem.Id";
}

std::string SqlReserva()
{
    // The table name includes its schema. Busca prefixes it to the columns too, giving
    // MyOrb.MSGPA50.Codigo, a form MySQL accepts, so the ticket table is read over the same
    // connection as the rest.
    auto b = [](const std::string& coluna) { return Busca(coluna, "MyOrb.MSGPA50", "Id", "ALPPassagemReserva.MSGPA50_Id"); };
    // Here :Id is an itinerary's key, because the dataset hangs under ADQItinerario. The EXISTS
    // filter keeps only reservations whose ticket is present with SitBilh 'N', which is why
    // Situacao can be the constant 'Normal'; loosening the filter would make that text untrue.
    // Sentido is 'Ida' only for '1'; any other value, NULL included, reads 'Volta'. The single
    // Venda value is split by the two casts into a date and a time.
    return "SELECT ALPPassagemReserva.Id, ALPPassagemReserva.ALPPassagem_Id AS AlpPassagem_Id, ALPPassagemReserva.MSGPA50_Id, " +
           b("Codigo") + " AS Codigo, TRIM(" + b("Modelo") + ") AS Modelo, TRIM(" + b("Serie") + ") AS Serie, " + b("Bilhete") +
           " AS Bilhete, " + b("Saida") + " AS Saida, IF(" + b("Sentido") + " = '1', 'Ida', 'Volta') AS Sentido, " +
           AgenciaDoCodigo(b("CodOrig")) + " AS Origem, " + AgenciaDoCodigo(b("CodDes")) + " AS Destino, " +
           AgenciaDoCodigo(b("CodEmb")) + " AS Embarque, " + AgenciaDoCodigo(b("Desemb")) + " AS Desembarque, " +
           AgenciaDoCodigo(b("CodAgExt")) + " AS Agencia, CAST(" + b("Venda") + " AS DATE) AS DataVenda, CAST(" + b("Venda") +
           " AS TIME) AS HoraVenda, " + b("Viagem") + " AS DataExpira, " + b("HorPart") + " AS HoraExpira, 'Normal' AS Situacao, " +
           kPId +
           " FROM ALPPassagemReserva"
           " WHERE ALPPassagemReserva.ALPPassagem_Id = :Id"
           "   AND EXISTS (SELECT 1 FROM MyOrb.MSGPA50 Bilhete WHERE Bilhete.Id = ALPPassagemReserva.MSGPA50_Id"
           "               AND Bilhete.SitBilh = 'N')"
           " ORDER BY ALPPassagemReserva.Id";
}

std::string SqlContraPartida()
{
    // Takes the oldest manual record of the counterpart, by lowest Id, so a counterpart stays one
    // row however many manual records it has. Sorting by the key makes the user and the form come
    // from the same record.
    auto manual = [](const std::string& coluna) {
        return "(SELECT AlpContraPartidaManual." + coluna + " FROM AlpContraPartidaManual"
               " WHERE AlpContraPartidaManual.ALPContraPartida_Id = ALPContraPartida.Id ORDER BY AlpContraPartidaManual.Id LIMIT 1)";
    };
    // A counterpart without a manual record makes this NULL, and the form columns built on it
    // follow.
    const std::string f = manual("ProdutoIndividual_Id");
    // Two numbers travel side by side: Numero is that of the ALP, Impresso_Numero that of the
    // printed form behind the manual record.
    return "SELECT ALPContraPartida.Id, ALPContraPartida.Pessoa_Id_AgenteEmitente AS AgenteEmitente_Id,"
           " ALPContraPartida.Seccionamento_Id_AgenciaEmitente AS AgenciaEmitente_Id, ALPContraPartida.ALP_Id AS Alp_Id,"
           " ALPContraPartida.DataOperacao, ALPContraPartida.DataRegistro, ALPContraPartida.HoraRegistro,"
           " ALPContraPartida.DataCaixa, ALPContraPartida.Informatizada, " +
           Busca("Nome", "Pessoa", "Id", "ALPContraPartida.Pessoa_Id_AgenteEmitente") + " AS AgenteEmitente_Nome, " +
           Agencia("Codigo", "ALPContraPartida.Seccionamento_Id_AgenciaEmitente") + " AS AgenciaEmitente_Codigo, " +
           Agencia("Nome", "ALPContraPartida.Seccionamento_Id_AgenciaEmitente") + " AS AgenciaEmitente_Nome, " +
           Busca("Login", "Usuarios", "IdUser", manual("Usuario_Id_Confirmacao")) + " AS Login, " +
           Busca("Numero", "ALP", "Id", "ALPContraPartida.ALP_Id") + " AS Numero, " + Formulario(f, "Empresa_Codigo") +
           " AS Empresa, " + Formulario(f, "Modelo") + " AS Modelo, " + Formulario(f, "Serie") + " AS Serie, " +
           Formulario(f, "Numero") + " AS Impresso_Numero"
           " FROM ALPContraPartida WHERE ALPContraPartida.ALP_Id = :Id ORDER BY ALPContraPartida.Id";
}

// :Id is the key of an ALPContraPartida row, not of the ALP. This detail returns all manual
// records of the counterpart, while SqlContraPartida shows the data of the first one only.
const char* const kSqlContraPartidaManual =
    "SELECT AlpContraPartidaManual.Id, AlpContraPartidaManual.Usuario_Id_Confirmacao AS Usuario_Id,"
    " AlpContraPartidaManual.ProdutoIndividual_Id, AlpContraPartidaManual.ALPContraPartida_Id AS AlpContraPartida_Id"
    " FROM AlpContraPartidaManual WHERE AlpContraPartidaManual.ALPContraPartida_Id = :Id ORDER BY AlpContraPartidaManual.Id";

std::string SqlValidade()
{
    // Newest first, unlike the other details, which sort by ascending Id: the first row of this
    // dataset is the latest validity recorded.
    return "SELECT AlpValidade.Id, AlpValidade.Alp_Id, AlpValidade.DataValidade, AlpValidade.DataRegistro,"
           " AlpValidade.HoraRegistro, AlpValidade.Usuario_Id, " +
           Busca("Login", "Usuarios", "IdUser", "AlpValidade.Usuario_Id") +
           " AS Usuario_Login FROM AlpValidade WHERE AlpValidade.Alp_Id = :Id ORDER BY AlpValidade.Id DESC";
}

std::string SqlDevolucao()
{
    // The CASE has no ELSE, so a Situacao other than '0', '1' or '2' gives a NULL description
    // while the raw code is still sent in its own column. Obs travels as Motivo and is mapped back
    // in MontarProviderAlp.
    return "SELECT ALPDevolucao.Id, ALPDevolucao.ALP_Id AS Alp_Id, ALPDevolucao.Situacao, ALPDevolucao.DataOperacao,"
           " ALPDevolucao.DataRegistro, ALPDevolucao.HoraRegistro, ALPDevolucao.Usuario_Id, ALPDevolucao.Obs AS Motivo,"
           " ALPDevolucao.Pessoa_Id_AgenteEmitente AS Agente_Id, ALPDevolucao.Seccionamento_Id_AgenciaEmitente AS AgenciaEmitente_Id,"
           " ALPDevolucao.CobrarValorDespesa, ALPDevolucao.CodigoDevolucao, ALPDevolucao.ComprovanteTEF,"
           " CASE ALPDevolucao.Situacao WHEN '0' THEN 'Pendente' WHEN '1' THEN 'Devolução' WHEN '2' THEN 'Solicitação'"
           " END AS Devolucao_Situacao, ALPDevolucao.DataCaixa, " +
           Busca("Login", "Usuarios", "IdUser", "ALPDevolucao.Usuario_Id") + " AS Usuario_Nome, " +
           Busca("Nome", "Pessoa", "Id", "ALPDevolucao.Pessoa_Id_AgenteEmitente") + " AS Agente_Nome, " +
           Agencia("Codigo", "ALPDevolucao.Seccionamento_Id_AgenciaEmitente") + " AS AgenciaEmitente_Codigo, " +
           Agencia("Nome", "ALPDevolucao.Seccionamento_Id_AgenciaEmitente") +
           " AS AgenciaEmitente_Nome FROM ALPDevolucao WHERE ALPDevolucao.ALP_Id = :Id ORDER BY ALPDevolucao.Id";
}

std::string SqlPassagem()
{
    auto b = [](const std::string& coluna) { return Busca(coluna, "MyOrb.MSGPA50", "Id", "ALPPassagemEmitida.MSGPA50_Id"); };
    // The tickets belong to itineraries, but this dataset hangs directly under the ALP, so :Id is
    // the ALP's key and the IN clause gathers the tickets of all its itineraries. Alp_Id is
    // therefore looked up through the itinerary and is not a column of ALPPassagemEmitida. Unlike
    // SqlReserva, nothing is filtered on the ticket's status, which is sent raw as Situacao.
    return "SELECT ALPPassagemEmitida.Id, ALPPassagemEmitida.ALPPassagem_Id AS AlpPassagem_Id, ALPPassagemEmitida.MSGPA50_Id, " +
           Busca("ALP_Id", "ALPPassagem", "Id", "ALPPassagemEmitida.ALPPassagem_Id") + " AS Alp_Id, " + b("Codigo") +
           " AS Codigo, " + b("Modelo") + " AS Modelo, " + b("Serie") + " AS Serie, " + b("Bilhete") + " AS Bilhete, " +
           b("Venda") + " AS Venda, " + b("SitBilh") +
           " AS Situacao FROM ALPPassagemEmitida"
           " WHERE ALPPassagemEmitida.ALPPassagem_Id IN (SELECT ALPPassagem.Id FROM ALPPassagem WHERE ALPPassagem.ALP_Id = :Id)"
           " ORDER BY ALPPassagemEmitida.Id";
}

std::string SqlContestada()
{
    // The stored columns keep the names they have in the table, so this dataset needs no
    // SetOrigin; only the user's Nome is looked up.
    return "SELECT ALPContestada.Id, ALPContestada.ALP_Id, ALPContestada.DataHoraRegistro, ALPContestada.Usuario_Id,"
           " ALPContestada.Motivo, " +
           Busca("Nome", "Usuarios", "IdUser", "ALPContestada.Usuario_Id") +
           " AS Nome FROM ALPContestada WHERE ALPContestada.ALP_Id = :Id ORDER BY ALPContestada.Id";
}

// One dataset of the provider: its table, the key Id, and the fields sent but never written.
void Tabela(db::TProviderDataSet& ds, const char* tabela, const std::string& derivadas)
{
    ds.TableName = tabela;
    ds.KeyFields = "Id";
    // `derivadas` is a semicolon-separated list of field names as the SELECT aliases them. A
    // computed column left out of it would count as a column to write, though the table has none
    // by that name. The key is in the list for every dataset, so callers do not repeat it.
    ds.NoUpdateFields = "Id;" + derivadas;
}

} // namespace

// Builds the whole provider: statements first, then parameters, then the tree of datasets, then
// the hooks. The tree mirrors the meaning of :Id in the statements: ADQReserva hangs under the
// itinerary, ADQContraPartidaManual under the counterpart, and the others directly under the ALP.
// Moving a detail to another master means changing its WHERE clause as well.
void TSMAlp::MontarProviderAlp()
{
    ADQALP.SetSQL(SqlAlp());
    ADQAlpManual.SetSQL(SqlAlpManual());
    ADQItinerario.SetSQL(SqlItinerario());
    ADQReserva.SetSQL(SqlReserva());
    ADQContraPartida.SetSQL(SqlContraPartida());
    ADQContraPartidaManual.SetSQL(kSqlContraPartidaManual);
    ADQValidade.SetSQL(SqlValidade());
    ADQDevolucao.SetSQL(SqlDevolucao());
    ADQPassagem.SetSQL(SqlPassagem());
    ADQContestada.SetSQL(SqlContestada());

    // Until a fetch sets them, the parameters select no row (an apply opens the queries to learn their fields).
    ADQALP.ParamByName("ID").SetValue(0);
    // The master is skipped because its parameter is spelled ID and was set just above; the
    // details spell theirs Id.
    for (db::Query* q : ConsultasCadastro())
        if (q != &ADQALP) q->ParamByName("Id").SetValue(0);

    db::TDataSetProvider& p = dspAlp;
    p.DataSet = &ADQALP;
    Tabela(p, "ALP",
           "DataHoraRegistro;AgenciaEmitente_Codigo;AgenciaEmitente_Nome;AgenciaDestino_Codigo;AgenciaDestino_Nome;"
           "AgenteEmitente_Codigo;AgenteEmitente_Nome;Pessoa_CPFCNPJ_Cliente;Pessoa_Nome_Cliente;Pessoa_Telefone_Cliente;"
           "Pessoa_eMail_Cliente;PessoaPassageiro_CPFCNPJ;PessoaPassageiro_Nome;PessoaPassageiro_Telefone;"
           "Devolucao_DataOperacao;pId;Checkin;Requisicao_NumeroManual;QtdMaximaRequisicao;EstornoSite;TotalPassagens;"
           "Total;QtdItinerario");
    // SetOrigin ties an aliased field to its stored column. ALP has no column AgenciaEmitente_Id,
    // so without the mapping a change to that field could not be written to
    // Seccionamento_Id_AgenciaEmitente. Each alias of a stored ALP column needs such a line.
    p.SetOrigin("AgenciaEmitente_Id", "Seccionamento_Id_AgenciaEmitente");
    p.SetOrigin("AgenciaDestino_Id", "Seccionamento_Id_AgenciaDestino");
    p.SetOrigin("AgenteEmitente_Id", "Pessoa_Id_AgenteEmitente");
    p.SetOrigin("PessoaPassageiro_Id", "Pessoa_Id_Destino");
    p.SetOrigin("PessoaPassageiro_DoctoAlp", "Pessoa_Docto_Destino");
    p.SetOrigin("PessoaPassageiro_NomeAlp", "Pessoa_Nome_Destino");
    p.SetOrigin("PessoaPassageiro_TelefoneAlp", "Pessoa_Telefone_Destino");

    Tabela(p.AddDetail("ADQAlpManual", &ADQAlpManual), "AlpManual",
           "Empresa_Codigo;Empresa_NomeUsual;Modelo;Serie;Numero;UsuarioConfirmacao_Nome");

    db::TProviderDataSet& itinerario = p.AddDetail("ADQItinerario", &ADQItinerario);
    // Seccionamento_Id_Embarque and Seccionamento_Id_Desembarque look like plain keys, but they
    // are read from AlpPassagemRecurso, so they are listed with the derived fields. What remains
    // writable are the columns of ALPPassagem itself: quantity, origin, destination, trip, fare,
    // insurance and boarding fee, plus the link to the ALP.
    Tabela(itinerario, "ALPPassagem",
           "Origem_codigo;Origem_Nome;Destino_Codigo;Destino_Nome;Seccionamento_Id_Embarque;Embarque_Codigo;Embarque_Nome;"
           "Seccionamento_Id_Desembarque;Desembarque_Codigo;Desembarque_Nome;PessoaCredito;DescontoRecurso;DescontoEfetivo;"
           "DescontoLimite;DescontoLimite_Tipo;Empresa;Empresa_Codigo;Viarota;EventoDataHoraRegistro;EventoTipo;EventoValor;"
           "EventoMensagem;EventoCreditoValidade;pId;Adicional;Total");
    itinerario.SetOrigin("Alp_Id", "ALP_Id");
    Tabela(itinerario.AddDetail("ADQReserva", &ADQReserva), "ALPPassagemReserva",
           "Codigo;Modelo;Serie;Bilhete;Saida;Sentido;Origem;Destino;Embarque;Desembarque;Agencia;DataVenda;HoraVenda;"
           "DataExpira;HoraExpira;Situacao;pId");

    db::TProviderDataSet& contraPartida = p.AddDetail("ADQContraPartida", &ADQContraPartida);
    Tabela(contraPartida, "ALPContraPartida",
           "AgenteEmitente_Nome;AgenciaEmitente_Codigo;AgenciaEmitente_Nome;Login;Numero;Empresa;Modelo;Serie;Impresso_Numero");
    contraPartida.SetOrigin("AgenteEmitente_Id", "Pessoa_Id_AgenteEmitente");
    contraPartida.SetOrigin("AgenciaEmitente_Id", "Seccionamento_Id_AgenciaEmitente");
    contraPartida.SetOrigin("Alp_Id", "ALP_Id");
    db::TProviderDataSet& contraPartidaManual = contraPartida.AddDetail("ADQContraPartidaManual", &ADQContraPartidaManual);
    // The list is empty because this SELECT has no looked-up column: apart from the key, its
    // fields are all stored in the table, two of them under an alias.
    Tabela(contraPartidaManual, "AlpContraPartidaManual", "");
    contraPartidaManual.SetOrigin("Usuario_Id", "Usuario_Id_Confirmacao");
    contraPartidaManual.SetOrigin("AlpContraPartida_Id", "ALPContraPartida_Id");

    Tabela(p.AddDetail("ADQValidade", &ADQValidade), "AlpValidade", "Usuario_Login");
    db::TProviderDataSet& devolucao = p.AddDetail("ADQDevolucao", &ADQDevolucao);
    // DataCaixa is a stored column of ALPDevolucao, yet it is listed with the derived fields: the
    // client sees it, but a change made to it there is not written by this provider.
    Tabela(devolucao, "ALPDevolucao",
           "Devolucao_Situacao;DataCaixa;Usuario_Nome;Agente_Nome;AgenciaEmitente_Codigo;AgenciaEmitente_Nome");
    devolucao.SetOrigin("Alp_Id", "ALP_Id");
    devolucao.SetOrigin("Motivo", "Obs");
    devolucao.SetOrigin("Agente_Id", "Pessoa_Id_AgenteEmitente");
    devolucao.SetOrigin("AgenciaEmitente_Id", "Seccionamento_Id_AgenciaEmitente");
    db::TProviderDataSet& passagem = p.AddDetail("ADQPassagem", &ADQPassagem);
    // Alp_Id is excluded because the table links to the itinerary only. A new row therefore finds
    // its place through AlpPassagem_Id, which must be filled with the itinerary's key.
    Tabela(passagem, "ALPPassagemEmitida", "Alp_Id;Codigo;Modelo;Serie;Bilhete;Venda;Situacao");
    passagem.SetOrigin("AlpPassagem_Id", "ALPPassagem_Id");
    Tabela(p.AddDetail("ADQContestada", &ADQContestada), "ALPContestada", "Nome");

    // In process a fetch binds the queries too (the provider calls do it in BeforeProviderCall).
    p.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant&) { DSServerModuleCreate(); };
    // The itinerary rules lock the itinerary, then read its discounts for update: at READ COMMITTED a read
    // that finds none locks no gap, so clerks saving different ALPs do not wait on each other.
    p.ApplyIsolation = db::TDataSetProvider::TApplyIsolation::ReadCommitted;
    // Runs for a record of any dataset in the tree, so the rule method has to tell them apart from
    // the record itself. The last argument is unnamed because this hook leaves it as it came.
    p.BeforeUpdateRecord = [this](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind, bool&) {
        dspAlpBeforeUpdateRecord(rec, kind);
    };
    // The counterpart of the hook above, called once the record has been written; it hands over
    // the same record and kind of update.
    p.AfterUpdateRecord = [this](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind) {
        dspAlpAfterUpdateRecord(rec, kind);
    };
}

// The one list that the parameter reset, the binding and the closing walk through. A query added
// to the module must be added here too, or it would stay without a connection and not be closed at
// the end.
std::vector<db::Query*> TSMAlp::ConsultasCadastro()
{
    return {&ADQALP,     &ADQAlpManual, &ADQItinerario, &ADQReserva,  &ADQContraPartida, &ADQContraPartidaManual,
            &ADQValidade, &ADQDevolucao, &ADQPassagem,   &ADQContestada};
}

// Can be called any number of times: it runs before provider calls and fetches, not only when the
// module is created. A query already on the session's write connection is left as it is, open or
// not.
void TSMAlp::DSServerModuleCreate()
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    for (db::Query* q : ConsultasCadastro())
        if (q->GetConnection() != c) {
            // Closed before the switch, because an open result set belongs to the connection it
            // was read from.
            q->Close();
            q->SetConnection(c);
        }
}

void TSMAlp::BeforeProviderCall(db::TDataSetProvider&) { DSServerModuleCreate(); }

// Only the queries are closed; the connection belongs to the session and is left alone. The try
// stands inside the loop so that a query that fails to close does not keep the rest open, and no
// exception leaves the teardown.
void TSMAlp::DSServerModuleDestroy()
{
    for (db::Query* q : ConsultasCadastro())
        try {
            q->Close();
        } catch (...) {
        }
}

void TSMAlp::LogHistorico(const std::string& Operacao, const std::string& Entidade, const std::string& Atributo,
                          const std::string& Valor, std::int32_t Chave, std::int32_t Tipo, std::int32_t Usuario)
{
    // Tipo and Chave change places here: this method takes the key first, LogHistoricoNew the type
    // first. A call ending in 15, 2, 7 (key, type, user) is forwarded as 2, 15, 7. All three are
    // 32-bit integers, so the compiler would not notice if the order were mixed up.
    KorvaneServidor->LogHistoricoNew(Operacao, Entidade, Atributo, Valor, Tipo, Chave, Usuario);
}
