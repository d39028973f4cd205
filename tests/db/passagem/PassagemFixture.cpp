#include "tests/db/passagem/PassagemFixture.h"

#include "platform/rtl/DateTime.h"
#include "tests/support/RegistroReserva.h"

namespace passagemtest {

rtl::TDateTime Amanha(int hora, int minuto)
{
    // A TDateTime counts days, with the time as a fraction, so date and time can be added: 08:00
    // adds 8/24 of a day.
    return rtl::TDateTime(rtl::IncDay(rtl::Date(), 1).Value + rtl::EncodeTime(hora, minuto, 0, 0).Value);
}

void Travar(int id, int poltrona)
{
    // Agency 0002 and agent SAT601 are those of the working record; a lock under another agency is
    // treated as another seller's.
    ExecRaw("INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodOrig, CodDes, CodEmb,"
            " Desemb, Poltrona, dGrav, cHoraGr) VALUES (" +
            std::to_string(id) + ", '0002', 'SAT601', '1001', CURRENT_DATE + INTERVAL 1 DAY, '08:00', '1', '0002', '0005',"
            " '0002', '0005', " + std::to_string(poltrona) + ", CURRENT_DATE, CURRENT_TIME)");
}

rtl::Variant Pacote(const std::vector<Assento>& assentos)
{
    korvane::test::OpcoesPacotePassagem opcoes;
    // The travel-reason id is not in the base field list, so it is requested here before the loop
    // below can fill it.
    opcoes.Mais = {{"MotivoViagem_Id", data::ftInteger}};
    data::TClientDataSet cds;
    // Loading the empty packet gives the data set its fields; Append and FieldByName depend on
    // them.
    cds.SetData(korvane::test::PacotePassagemBytes(opcoes));
    for (const Assento& a : assentos) {
        cds.Append();
        // Writes to the row just appended, so each call has to come between Append and Post.
        auto f = [&cds](const char* nome, const rtl::Variant& v) { cds.FieldByName(nome).SetValue(v); };
        f("Poltrona", a.Poltrona);
        f("Semaforo_Id", a.Semaforo_Id);
        f("Viagem_Id", 111);
        f("Linha_Codigo", "1001");
        f("Linha_Descricao", "São Paulo x Belo Horizonte");
        f("Sentido", "Ida");
        f("Origem_Codigo", "0002");
        f("Destino_Codigo", "0005");
        f("Embarque_Codigo", a.Embarque);
        f("Desembarque_Codigo", a.Desembarque);
        f("Categoria_Codigo", "06");
        f("DataHoraSaida", Amanha(8));
        f("DataHoraViagem", Amanha(8));
        f("Empresa_Codigo", "00001");
        f("MotivoViagem_Id", 3);
        f("Bilhete_Empresa", "00001");
        f("Bilhete_Modelo", "RSV");
        f("Bilhete_Serie", "1");
        f("Bilhete_Numero", a.Numero);
        f("TarifaGravar", rtl::Currency(172.77));
        f("Seguro", rtl::Currency());
        f("TaxaEmbarque", rtl::Currency(5.25));
        f("Adicional", rtl::Currency());
        f("Passageiro_Nome", a.Passageiro);
        f("Passageiro_CPF", "660.154.328-45");
        f("Passageiro_RG", a.RG);
        f("Passageiro_Telefone", "11 98888-1234");
        f("DescontoRecurso", a.Recurso);
        f("DescontoEfetivo", rtl::Currency());
        f("DescontoAutorizado", rtl::Currency());
        f("DescontoLimite", rtl::Currency());
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

std::shared_ptr<TPassagem> Registro(int operacao, bool sobrepor)
{
    return korvane::test::RegistroReserva(operacao, sobrepor);
}

std::string Coluna(const std::string& coluna, const std::string& condicao)
{
    // `coluna` is pasted in as an SQL expression, so a comparison works as well as a column name;
    // a true one comes back as 1.
    return ScalarRaw("SELECT IFNULL(" + coluna + ", 'NULL') FROM MyOrb.MSGPA50 WHERE " + condicao);
}

} // namespace passagemtest
