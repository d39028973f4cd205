#pragma once
// The replica of the test database (scripts/db start-replica: a second mariadbd following the primary
// with GTID replication), for the tests of the read connection on a replica. scripts/test names its
// port and folder in KORVANE_TEST_DB_REPLICA_PORT and KORVANE_DB_REPLICA_DIR; a test program starts a
// fresh one and stops it when done.
#include <chrono>
#include <string>

namespace korvane::test {

// The replica's port; aborts the test program with a clear message when it is not configured.
int ReplicaPort();

// A fresh replica: its folder removed, then copied from the primary and replicating.
void NovaReplica();
// The replica server stopped (shut down) and started again (it resumes where it stopped).
void DesligarReplica();
void LigarReplica();

// The replica lags from here: its SQL thread stopped (it still receives the primary's log).
void AtrasarReplica();
// Its SQL thread running again, and waited for until it has applied all the primary has written;
// false when it did not within the time-out.
bool RetomarReplica(std::chrono::seconds timeout = std::chrono::seconds(60));

// First column of the first row of a query on the replica ("" when there is no row).
std::string ScalarReplica(const std::string& sql);

} // namespace korvane::test
