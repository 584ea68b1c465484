#pragma once

namespace server {

class Database;

/// Brings the tables up to this program's version. Throws DatabaseError for a database of a later version, for one
/// whose tables are not the ones that this program makes, and for one that cannot be written.
void UpgradeSchema(Database& database);

}  // namespace server
