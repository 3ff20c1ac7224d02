#pragma once

// A database that refuses a commit when a test asks it to.

#include "testdb.h"

// A trigger that refuses the next commit of any transaction, once for every
// time commitReddet() was called. The count is a generator, which a rollback
// does not undo.
// Made by the database's owner (no seat may), the count raised by the seat.
inline void commitHatasiKur(TestVeritabani &db)
{
    db.sahipSql("CREATE EXCEPTION E_TEST_COMMIT 'commit reddedildi'");
    db.sahipSql("CREATE SEQUENCE GEN_TEST_COMMIT");
    db.sahipSql("CREATE TRIGGER TEST_COMMIT_HATASI ON TRANSACTION COMMIT AS "
                "DECLARE VARIABLE n BIGINT; "
                "BEGIN "
                "  IF (GEN_ID(GEN_TEST_COMMIT, 0) > 0) THEN "
                "  BEGIN "
                "    n = GEN_ID(GEN_TEST_COMMIT, -1); "
                "    EXCEPTION E_TEST_COMMIT; "
                "  END "
                "END");
    db.sahipSql("GRANT USAGE ON SEQUENCE GEN_TEST_COMMIT TO TRIGGER TEST_COMMIT_HATASI");
    db.sahipSql("GRANT USAGE ON EXCEPTION E_TEST_COMMIT TO TRIGGER TEST_COMMIT_HATASI");
    db.sahipSql("GRANT USAGE ON SEQUENCE GEN_TEST_COMMIT TO ROLE KELVASA_KOLTUK");
}

inline void commitReddet(TestVeritabani &db)
{
    db.deger("SELECT GEN_ID(GEN_TEST_COMMIT, 1) FROM RDB$DATABASE");
}
