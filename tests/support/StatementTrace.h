#pragma once
// Counts the runs of each statement on a connection through SQLite's statement trace: a run is a
// statement stepped from its start, so a query counted and then read again shows as two runs.

#include <map>
#include <sqlite3.h>
#include <string>

namespace sortivo::test
{

class StatementTrace
{
public:
    explicit StatementTrace(sqlite3* db) : m_db(db) { sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &record, this); }
    ~StatementTrace() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    int runs(const std::string& sql) const
    {
        const auto found = m_runs.find(sql);
        return found == m_runs.end() ? 0 : found->second;
    }
    void clear() { m_runs.clear(); }

private:
    static int record(unsigned /*type*/, void* context, void* stmt, void* /*text*/)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        ++static_cast<StatementTrace*>(context)->m_runs[sql ? sql : ""];
        return 0;
    }

    sqlite3* m_db;
    std::map<std::string, int> m_runs;
};

} // namespace sortivo::test
