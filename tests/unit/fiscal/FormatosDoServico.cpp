// The service's number and date formats (decimal comma, thousands point, "dd/MM/yyyy") for every
// test of the fiscal framework, as a started server has them.
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

class FormatosDoServico : public ::testing::Environment {
public:
    void SetUp() override { rtl::SetFormatSettings(rtl::TFormatSettings{}); }
};
const auto* const kFormatos = ::testing::AddGlobalTestEnvironment(new FormatosDoServico);

} // namespace
