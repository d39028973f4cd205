#pragma once
// The values the provider calls exchange with a client dataset besides the data packets: packed
// parameters and the packet of the records an apply could not write.
#include "platform/data/DataPacket.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"

namespace rpc {

// The parameters as a variant array of [name, value] pairs; Null when there are none.
rtl::Variant PackageParams(const db::TParams& params);
// Gives each [name, value, …] pair of `packed` to the parameter of that name; names the dataset
// does not have are passed over. Null, unassigned and an empty text stand for no parameters;
// anything else that is not such an array raises EConvertError.
void UnpackParams(const rtl::Variant& packed, db::TParams& params);

// The records of an apply that failed: the fields ERROR_RECORDNO (the record's number among the
// records of its level), ERROR_RESPONSE, ERROR_MESSAGE, ERROR_CONTEXT (the nested dataset of the
// record, "" for the master), ERROR_CATEGORY and ERROR_CODE, then the delta's fields. A failed
// master record brings its delta rows (an original with its modification, an insert, a delete),
// each with the error; a failed nested record is one row with the error and the master fields blank.
data::packet::DataPacket ReconcilePacket(const db::TApplyResult& result);

} // namespace rpc
