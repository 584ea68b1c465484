#pragma once

namespace server {

class Database;

/// Brings the tables up to this program's version. Throws DatabaseError for a database of a later version,
/// and for one that cannot be written.
void UpgradeSchema(Database& database);

}  // namespace server
