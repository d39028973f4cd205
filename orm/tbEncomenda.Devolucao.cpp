/*
 * Maps a parcel's return to the EncomendaDevolucao table and adds the issuing agent's name from
 * Pessoa. The description is built once, on the first call, and then shared.
 */
#include "orm/tbEncomenda.Devolucao.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLEncomendaDevolucao)

const orm::TDescricaoEntidade& TCLEncomendaDevolucao::DescricaoDaClasse()
{
    using namespace orm;
    // The agent join is an inner JOIN, unlike the LEFT JOINs of the refund entities: a return
    // whose Pessoa_Id_AgenteEmitente matches no person drops out of the result instead of coming
    // back without a name. Agente_Nome is declared with Propriedade and FieldDefs, where the flags
    // and type come before the column name, the reverse of Campo's order.
    static const TDescricaoEntidade d =
        TEntidade<TCLEncomendaDevolucao>(TableName("EncomendaDevolucao"), KeyField("Id"))
        .Campo("Id", &TCLEncomendaDevolucao::FId, {ffKey}, ftInteger, "EncomendaDevolucao.Id", "Id", 8)
        .Campo("Encomenda_Id", &TCLEncomendaDevolucao::FEncomenda_Id, {ffInsert, ffModify, ffRequired}, ftInteger,
            "EncomendaDevolucao.Encomenda_Id", "Encomenda", 18)
        .Campo("Pessoa_Id_AgenteEmitente", &TCLEncomendaDevolucao::FPessoa_Id_AgenteEmitente, {ffRequired},
            ftInteger, "EncomendaDevolucao.Pessoa_Id_AgenteEmitente", "Agente emitente", 13)
        .Propriedade("Agente_Nome", &TCLEncomendaDevolucao::FAgente_Nome,
            Join("JOIN Pessoa ON Pessoa.Id = EncomendaDevolucao.Pessoa_Id_AgenteEmitente"),
            FieldDefs({ffReadOnly}, ftString, "Agente_Nome", "Pessoa.Nome", "Agente", 35))
        .Campo("DataRegistro", &TCLEncomendaDevolucao::FDataRegistro, {}, ftDate, "", "Data registro", 13)
        .Campo("HoraRegistro", &TCLEncomendaDevolucao::FHoraRegistro, {}, ftTime, "", "Hora registro", 13)
        .Campo("CodigoDevolucao", &TCLEncomendaDevolucao::FCodigoDevolucao, {}, ftString, "", "Código devolução",
            25)
        .Campo("ComprovanteTEF", &TCLEncomendaDevolucao::FComprovanteTEF, {}, ftString, "", "TEF", 25)
        .Campo("Motivo", &TCLEncomendaDevolucao::FMotivo, {ffRequired}, ftString, "", "Motivo", 50)
        .Campo("DataCaixa", &TCLEncomendaDevolucao::FDataCaixa, {}, ftDate, "", "Data caixa", 15);
    return d;
}
