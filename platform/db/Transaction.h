// A write transaction on a connection, scoped: it begins when made and rolls
// back when it goes out of scope, unless Commit() ended it first.
//
// Nesting: a transaction made while another is open on the same connection
// joins it, and only the outermost one begins and ends the transaction of
// the engine. A store routine that opens its own transaction is therefore
// atomic when called alone and part of its caller's action when called from
// one. Anything that fails inside marks the whole transaction failed: an
// inner scope left without Commit(), a statement of a query or script on the
// connection that fails, or FailTransaction(). The outermost Commit() then
// rolls back and answers false; an inner failure never half-commits.
//
// Work that must not run inside a transaction (the error log's rows) can be
// held until the transactions on a database file have ended.
#pragma once
#include <functional>

#include "platform/db/LiteConnection.h"

namespace platform {

class TTransaction {
public:
    // Begins (BEGIN IMMEDIATE, so the write lock is taken at once) or joins
    // the open transaction. Throws EDatabaseError when it cannot begin.
    explicit TTransaction(TLiteConnection* connection);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    // Outermost: commits when nothing failed, else rolls back; true when
    // committed. Inner: ends this scope's part; false when the transaction
    // has already failed. A second call answers the first one's result.
    // When the engine refuses the commit itself, the transaction is rolled
    // back and EDatabaseError carries the engine's reason.
    bool Commit();
    // Ends this scope now as leaving it would: the outermost rolls back, an
    // inner one marks the whole failed. Nothing when already ended.
    void Rollback();

private:
    bool Finish(bool commit);

    TLiteConnection* connection_;
    bool outermost_ = false;
    bool ended_ = false;
    bool committed_ = false;
};

// True when a transaction is open on the connection, or on another
// connection of this process to the same database file.
bool TransactionOpenOn(const TLiteConnection& connection);
// Marks every transaction that TransactionOpenOn would find failed.
void FailTransactionsOn(const TLiteConnection& connection);
// Runs `work` at once when no transaction is open on the connection's file,
// else right after the outermost one ends, committed or rolled back. Work
// that throws is ignored.
void AfterTransactionsOn(const TLiteConnection& connection, std::function<void()> work);
// Runs `work` at once when no transaction is open on this connection, else
// right after its outermost transaction commits; never when it rolls back
// (files to remove once the rows naming them are surely gone).
void AfterCommitOn(const TLiteConnection& connection, std::function<void()> work);

}  // namespace platform
