// Loading templates (README.md describes the format).
#include "platform/report/Report.h"

namespace report {

void TReport::LoadFromFile(const std::string& path) { throw EReportError("Report template not found: " + path); }

void TReport::LoadFromString(const std::string&, const std::string& origin)
{
    throw EReportError("Report template " + origin + ": not loaded");
}

} // namespace report
