// The monitor's up-time text.
#include "modules/monitor/uSMMonitor.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Each offset is added to one fixed start and the whole text is compared. The units are cut, not
// rounded: 1439 minutes and 59 seconds, one second short of a day, still read 23 hours and 59
// minutes.
TEST(MonitorTempoAtivo, WholeDaysThenHoursAndMinutesWithoutLeadingZeros)
{
    // With a start at 22:30, 26 h 5 min ends at 00:35 two dates later yet reads 1 day, so elapsed
    // time counts, not calendar dates.
    const rtl::TDateTime inicio = rtl::EncodeDateTime(2026, 3, 1, 22, 30, 15, 500);
    struct Caso {
        std::int64_t minutos;
        int segundos;
        const char* texto;
    };
    const Caso casos[] = {
        {0, 0, "0 dia(s), 0 hora(s) e 0 minuto(s)"},
        {0, 59, "0 dia(s), 0 hora(s) e 0 minuto(s)"}, // minutes are whole
        {26 * 60 + 5, 0, "1 dia(s), 2 hora(s) e 5 minuto(s)"},
        {24 * 60 - 1, 59, "0 dia(s), 23 hora(s) e 59 minuto(s)"},
        {24 * 60, 0, "1 dia(s), 0 hora(s) e 0 minuto(s)"}, // across midnight and a month's end
        {400 * 24 * 60 + 61, 0, "400 dia(s), 1 hora(s) e 1 minuto(s)"},
    };
    for (const Caso& c : casos) {
        const rtl::TDateTime agora = rtl::IncSecond(rtl::IncMinute(inicio, c.minutos), c.segundos);
        EXPECT_EQ(TextoTempoAtivo(inicio, agora), c.texto) << c.minutos << " min " << c.segundos << " s";
    }
    // A clock set back counts as no time.
    EXPECT_EQ(TextoTempoAtivo(inicio, rtl::IncHour(inicio, -2)), "0 dia(s), 0 hora(s) e 0 minuto(s)");
}

} // namespace
