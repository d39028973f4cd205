#pragma once
// A data packet that travelled in JSON as an array of byte numbers, opened as a client dataset.
#include "platform/data/ClientDataSet.h"

#include <boost/json/value.hpp>

#include <cstdint>
#include <memory>

namespace e2e {

inline std::unique_ptr<data::TClientDataSet> PacoteDeJson(const boost::json::value& v)
{
    rtl::TBytes bytes;
    for (const auto& b : v.as_array()) bytes.push_back(static_cast<std::uint8_t>(b.to_number<int>()));
    auto cds = std::make_unique<data::TClientDataSet>();
    cds->SetData(bytes);
    return cds;
}

} // namespace e2e
