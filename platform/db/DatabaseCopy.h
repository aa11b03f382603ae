// Whole-database copies through the engine's online backup: a consistent
// copy of an open connection (the rows committed in its write-ahead log
// included), a check that a file is a sound database holding given tables,
// and one file's contents put into another database in one transaction.
// A plain file copy of a database in write-ahead-log mode misses what the log
// holds, and a file renamed over a live one meets its old log; these do not.
#pragma once
#include <string>
#include <vector>

namespace platform {

class TLiteConnection;

// Copies the main database of the open `source` into `target`. The copy is
// written under a temporary name beside `target`, with a rollback journal
// (no -wal needed to read it), readable by its owner only, synced, and then
// renamed over `target` after removing any -wal, -shm or -journal left
// beside that name; so `target` is either what it was or the whole copy.
// Answers "" or why it failed (the temporary file is then removed).
std::string CopyDatabase(TLiteConnection& source, const std::string& target);

// "" when `path` is a database file the engine can read whole: the file
// header, the page size and file length, PRAGMA quick_check, and each of
// `tables` present. Otherwise why not. Opens the file for reading only;
// the caller hands a file no other connection uses.
std::string CheckDatabaseFile(const std::string& path, const std::vector<std::string>& tables);

// Replaces the whole contents of the database file `target` with those of
// the database file `source`, in one transaction of the engine on `target`:
// a process killed halfway leaves `target` as it was. Other connections to
// `target` should be closed; a writer among them makes this fail. Answers
// "" or why it failed (target unchanged).
std::string RestoreDatabase(const std::string& source, const std::string& target);

// Deletes a database file that no connection uses, with its -wal, -shm and
// -journal.
void RemoveDatabaseFile(const std::string& path);

}  // namespace platform
