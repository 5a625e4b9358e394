#pragma once

// The names under which the running Orv_db serves item lookups on the user's session bus.
// The D-Bus binding derives them from the service and topic names (DBusBusName and friends);
// clients use these constants.
constexpr const char* OrvDbBusName = "io.github.orvdb.Orv_db";
constexpr const char* OrvDbObjectPath = "/io/github/orvdb/Orv_db/Info";
constexpr const char* OrvDbInterface = "io.github.orvdb.Orv_db.Info";
constexpr const char* OrvDbItemName = "Data";
