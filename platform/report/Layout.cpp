// Preparing a report: bands over the data, field references, sheets.
#include "platform/report/Prepared.h"

namespace report {

void TReport::Prepare() { prepared_ = std::make_unique<Prepared>(); }

void TReport::Export(TPDFExport& filter)
{
    if (!prepared_) Prepare();
    filter.stream_.clear();
}

} // namespace report
