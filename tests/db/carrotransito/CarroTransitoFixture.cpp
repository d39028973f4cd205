/*
 * Puts the database back to the shared trip before each fixture test, then helps tests read one
 * packet column as text, build moments relative to today, and prepare a record with only the trip,
 * stop and agent filled in.
 */
#include "tests/db/carrotransito/CarroTransitoFixture.h"

#include "tests/support/ErrorMessage.h"

namespace carrotest {

using korvane::test::ExecRaw;

void ReiniciarTabelas()
{
    ExecRaw(kViagemDeTeste);
}

std::vector<std::string> Coluna(const rtl::Variant& pacote, const std::string& campo)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    std::vector<std::string> out;
    for (cds.First(); !cds.Eof(); cds.Next()) out.push_back(cds.FieldByName(campo).AsString());
    return out;
}

rtl::TDateTime Ontem(int hora, int minuto, int dias)
{
    // dias is signed, so the default -1 goes back: Ontem(8, 5) is yesterday at 08:05.
    return rtl::TDateTime(rtl::IncDay(rtl::Date(), dias) + rtl::EncodeTime(hora, minuto, 0, 0));
}

std::shared_ptr<TDigitacaoCarro> Registro(std::int32_t item, const std::string& codigo)
{
    auto d = std::make_shared<TDigitacaoCarro>();
    d->Viagem_Id = 10;
    d->ViagemItem_Id = item;
    d->Seccionamento_Codigo = codigo;
    d->Pessoa_Id_Agente = 30;
    return d;
}

} // namespace carrotest
