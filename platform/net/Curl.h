#pragma once

namespace net {

// Starts libcurl for the process once (curl_global_init is not thread-safe on its own); every user of
// libcurl in this layer calls it before its first handle.
void EnsureCurl();

} // namespace net
