/*
 * Maps TCLAlp onto the Alp table for the ORM and supplies its JSON code. A single description
 * lists, for each mapped member, the SQL expression it is read from, its flags, type, label and
 * size. Columns of Alp that carry ffInsert or ffModify are the ones written; the agency, agent,
 * client, passenger and refund details are read-only and come from joined tables. Each join is
 * declared on one column and gives the table an alias, which the read-only columns after it use.
 * Renaming an alias therefore means changing the join and those columns together.
 */
#include "orm/tbAlp.h"

#include "platform/json/MarshalImpl.h"

// Needs the MarshalImpl.h include above it. The entity's header does not include that file
// directly, so the JSON implementation is requested here, once for the class.
JSON_INSTANTIATE(TCLAlp)

const orm::TDescricaoEntidade& TCLAlp::DescricaoDaClasse()
{
    using namespace orm;
    // Pessoa is joined three times, as AgenteEmitente, PessoaCliente and PessoaPassageiro, so a
    // column must name the right alias. The agency and agent joins are inner: a voucher whose
    // agency row is gone is not returned. The client document follows PessoaCliente.Tipo: "Fisica"
    // yields the CPF (11 digits), any other value the CNPJ (14 digits, hence size 14), and a
    // voucher with no client row yields NULL. Tipo, Idoso and DataOperacao carry ffInsert without
    // ffModify, so they are meant to be set when the voucher is created and not changed by a later
    // update.
    static const TDescricaoEntidade d = TEntidade<TCLAlp>(TableName("Alp"), KeyField("Id"))
        .Campo("Id", &TCLAlp::FId, {ffKey}, ftInteger, "Alp.Id", "Id", 11)
        .Campo("Tipo", &TCLAlp::FTipo, {ffInsert, ffRequired}, ftString, "Alp.Tipo", "Tipo", 10)
        .Campo("Informatizada", &TCLAlp::FInformatizada, {ffInsert, ffModify, ffRequired}, ftInteger,
            "Alp.Informatizada", "Informatizada", 10)
        .Campo("Numero", &TCLAlp::FNumero, {ffInsert, ffModify, ffRequired}, ftInteger, "Alp.Numero", "Numero", 10)
        .Campo("Idoso", &TCLAlp::FIdoso, {ffInsert, ffRequired}, ftInteger, "Alp.Idoso", "Idoso", 1)
        .Campo("DataOperacao", &TCLAlp::FDataOperacao, {ffInsert, ffRequired}, ftDate, "Alp.DataOperacao",
            "DataOperacao", 10)
        .Campo("DataRegistro", &TCLAlp::FDataRegistro, {ffInsert, ffModify, ffRequired}, ftDate, "Alp.DataRegistro",
            "DataRegistro", 10)
        .Campo("HoraRegistro", &TCLAlp::FHoraRegistro, {ffInsert, ffModify, ffRequired}, ftTime, "Alp.HoraRegistro",
            "HoraRegistro", 10)
        .Campo("Confirmada", &TCLAlp::FConfirmada, {ffInsert, ffModify, ffRequired}, ftInteger, "Alp.Confirmada",
            "Confirmada", 10)
        .Campo("Seccionamento_Id_AgenciaEmitente", &TCLAlp::FSeccionamento_Id_AgenciaEmitente,
            {ffInsert, ffModify, ffRequired}, ftInteger, "Alp.Seccionamento_Id_AgenciaEmitente",
            "Seccionamento_Id_AgenciaEmitente", 10,
            Join("JOIN Seccionamento AS AgenciaEmitente ON AgenciaEmitente.Id = "
                 "Alp.Seccionamento_Id_AgenciaEmitente"))
        .Campo("AgenciaEmitente_Codigo", &TCLAlp::FAgenciaEmitente_Codigo, {ffReadOnly}, ftString,
            "AgenciaEmitente.Codigo", "AgenciaEmitente_Codigo", 4)
        .Campo("AgenciaEmitente_Nome", &TCLAlp::FAgenciaEmitente_Nome, {ffReadOnly}, ftString,
            "AgenciaEmitente.Nome", "AgenciaEmitente_Nome", 30)
        .Campo("Seccionamento_Id_AgenciaDestino", &TCLAlp::FSeccionamento_Id_AgenciaDestino,
            {ffInsert, ffModify, ffRequired}, ftInteger, "Alp.Seccionamento_Id_AgenciaDestino",
            "Seccionamento_Id_AgenciaDestino", 10,
            Join("JOIN Seccionamento AS AgenciaDestino ON AgenciaDestino.Id = Alp.Seccionamento_Id_AgenciaDestino"))
        .Campo("AgenciaDestino_Codigo", &TCLAlp::FAgenciaDestino_Codigo, {ffReadOnly}, ftString,
            "AgenciaDestino.Codigo", "AgenciaDestino_Codigo", 4)
        .Campo("AgenciaDestino_Nome", &TCLAlp::FAgenciaDestino_Nome, {ffReadOnly}, ftString, "AgenciaDestino.Nome",
            "AgenciaDestino_Nome", 30)
        .Campo("Pessoa_Id_AgenteEmitente", &TCLAlp::FPessoa_Id_AgenteEmitente, {ffInsert, ffModify, ffRequired},
            ftInteger, "Alp.Pessoa_Id_AgenteEmitente", "Pessoa_Id_AgenteEmitente", 10,
            Join("JOIN Pessoa AS AgenteEmitente ON AgenteEmitente.Id = Alp.Pessoa_Id_AgenteEmitente"))
        .Campo("AgenteEmitente_Codigo", &TCLAlp::FAgenteEmitente_Codigo, {ffReadOnly}, ftString,
            "AgenteEmitente.Codigo", "AgenteEmitente_Codigo", 10)
        .Campo("AgenteEmitente_Nome", &TCLAlp::FAgenteEmitente_Nome, {ffReadOnly}, ftString, "AgenteEmitente.Nome",
            "AgenteEmitente_Nome", 50)
        .Campo("Pessoa_Id_Cliente", &TCLAlp::FPessoa_Id_Cliente, {ffInsert, ffModify, ffRequired}, ftInteger,
            "Alp.Pessoa_Id_Cliente", "Pessoa_Id_Cliente", 10,
            Join("LEFT JOIN Pessoa AS PessoaCliente ON PessoaCliente.Id = Alp.Pessoa_Id_Cliente LEFT JOIN "
                 "PessoaFisica AS PessoaFisicaCliente ON PessoaFisicaCliente.Pessoa_Id = PessoaCliente.Id LEFT "
                 "JOIN PessoaJuridica AS PessoaJuridicaCliente ON PessoaJuridicaCliente.Pessoa_Id = "
                 "PessoaCliente.Id"))
        .Campo("Pessoa_CPFCNPJ_Cliente", &TCLAlp::FPessoa_CPFCNPJ_Cliente, {ffReadOnly}, ftString,
            "IF(PessoaCliente.Tipo = \"Fisica\", PessoaFisicaCliente.CPF, PessoaJuridicaCliente.CNPJ)",
            "Pessoa_CPFCNPJ_Cliente", 14)
        .Campo("Pessoa_Nome_Cliente", &TCLAlp::FPessoa_Nome_Cliente, {ffReadOnly}, ftString, "PessoaCliente.Nome",
            "Pessoa_Nome_Cliente", 50)
        .Campo("Pessoa_Telefone_Cliente", &TCLAlp::FPessoa_Telefone_Cliente, {ffReadOnly}, ftString,
            "PessoaCliente.Telefone1", "Pessoa_Telefone_Cliente", 10)
        .Campo("Pessoa_Id_Destino", &TCLAlp::FPessoa_Id_Destino, {ffInsert, ffModify}, ftInteger,
            "Alp.Pessoa_Id_Destino", "Pessoa_Id_Destino", 10,
            Join("LEFT JOIN Pessoa AS PessoaPassageiro ON PessoaPassageiro.Id = Alp.Pessoa_Id_Destino LEFT JOIN "
                 "PessoaFisica AS PessoaFisicaPassageiro ON PessoaFisicaPassageiro.Pessoa_Id = "
                 "PessoaPassageiro.Id "))
        .Campo("PessoaPassageiro_CPF", &TCLAlp::FPessoaPassageiro_CPF, {ffReadOnly}, ftString,
            "PessoaFisicaPassageiro.CPF", "PessoaPassageiro_CPF", 11)
        .Campo("PessoaPassageiro_Nome", &TCLAlp::FPessoaPassageiro_Nome, {ffReadOnly}, ftString,
            "PessoaPassageiro.Nome", "PessoaPassageiro_Nome", 50)
        .Campo("PessoaPassageiro_Telefone", &TCLAlp::FPessoaPassageiro_Telefone, {ffReadOnly}, ftString,
            "PessoaPassageiro.Telefone1", "PessoaPassageiro_Telefone", 10)
        .Campo("Pessoa_Docto_Destino", &TCLAlp::FPessoa_Docto_Destino, {ffInsert, ffModify}, ftString,
            "Alp.Pessoa_Docto_Destino", "Pessoa_Docto_Destino", 20)
        .Campo("Pessoa_Nome_Destino", &TCLAlp::FPessoa_Nome_Destino, {ffInsert, ffModify}, ftString,
            "Alp.Pessoa_Nome_Destino", "Pessoa_Nome_Destino", 50)
        .Campo("Pessoa_Telefone_Destino", &TCLAlp::FPessoa_Telefone_Destino, {ffInsert, ffModify}, ftString,
            "Alp.Pessoa_Telefone_Destino", "Pessoa_Telefone_Destino", 15)
        .Campo("DataValidade", &TCLAlp::FDataValidade, {ffInsert, ffModify, ffRequired}, ftDate, "Alp.DataValidade",
            "DataValidade", 10)
        .Campo("DataCaixa", &TCLAlp::FDataCaixa, {ffInsert, ffModify}, ftDate, "Alp.DataCaixa", "DataCaixa", 10)
        .Campo("ValorDespesa", &TCLAlp::FValorDespesa, {ffInsert, ffModify, ffRequired}, ftCurrency,
            "Alp.ValorDespesa", "ValorDespesa", 10)
        .Campo("ValorDinheiro", &TCLAlp::FValorDinheiro, {ffInsert, ffModify, ffRequired}, ftCurrency,
            "Alp.ValorDinheiro", "ValorDinheiro", 10)
        .Campo("Obs", &TCLAlp::FObs, {ffInsert, ffModify}, ftString, "Alp.Obs", "Obs", 10)
        .Campo("DataHoraRegistro", &TCLAlp::FDataHoraRegistro, {ffReadOnly}, ftDateTime, "", "DataHoraRegistro", 16)
        .Campo("Devolucao_DataOperacao", &TCLAlp::FDevolucao_DataOperacao, {ffReadOnly}, ftDate,
            "AlpDevolucao.DataOperacao", "Devolucao_DataOperacao", 10,
            Join("LEFT JOIN AlpDevolucao ON AlpDevolucao.Alp_Id = Alp.Id "));
    // The description is a function-local static, built on the first call and kept until the
    // program ends, so the returned reference stays valid and later calls cost nothing to build.
    // The last join matches AlpDevolucao by Alp_Id alone: a voucher with no refund row gives one
    // result row with a NULL date, while two refund rows for the same voucher would give two
    // result rows.
    return d;
}
