#pragma once
// A list of field names as the datasets take it ("A;B;C"): split at ';', each name trimmed, empty
// names dropped.
#include <string>
#include <vector>

namespace data {

std::vector<std::string> SplitFieldNames(const std::string& names);

} // namespace data
