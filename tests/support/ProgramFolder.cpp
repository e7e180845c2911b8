/*
 * Builds a program folder for one test by copying the assembled program tree into a QTemporaryDir,
 * then removing the copy of the executable. Unless Demo is asked for, it also deletes the
 * database, which EmptySchema rebuilds from the schema SQL. execSql and query each open a
 * connection for that one call and close it on return. Their failures throw std::runtime_error
 * rather than failing a gtest assertion.
 */
#include "support/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

namespace sortivo::test
{
namespace
{

// Copies files only, recreating their folders as needed; empty folders are not copied, and a
// failed copy is ignored.
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

std::string readAll(const char* path)
{
    QFile f(QString::fromUtf8(path));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + path);
    return f.readAll().toStdString();
}

// Opens with CREATE, so execSql on a folder without a database creates a new database file.
struct Db {
    explicit Db(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
    }
    ~Db() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

} // namespace

ProgramFolder::ProgramFolder(Data data)
{
    copyTree(QString::fromUtf8(SORTIVO_TEST_PROGRAM_DIR), dir_.path());
    QFile::remove(dir_.path() + "/sortivo");
    if (data == Data::Demo)
        return;
    // None stops after this, with no database file left in the folder.
    QFile::remove(QString::fromStdString(databasePath()));
    if (data == Data::EmptySchema)
        execSql(readAll(SORTIVO_SCHEMA_SQL));
}

std::string ProgramFolder::path() const
{
    return dir_.path().toStdString();
}
std::string ProgramFolder::databasePath() const
{
    return path() + "/data/cj-vmdate.db";
}
std::string ProgramFolder::configPath() const
{
    return path() + "/config.ini";
}

void ProgramFolder::execSql(const std::string& sql) const
{
    Db db(databasePath());
    char* error = nullptr;
    if (sqlite3_exec(db.db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("fixture SQL failed: " + message);
    }
}

std::string ProgramFolder::query(const std::string& sql) const
{
    Db db(databasePath());
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in sql is prepared and run.
    if (sqlite3_prepare_v2(db.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("fixture query failed: ") + sqlite3_errmsg(db.db));
    std::string out;
    bool firstRow = true;
    // The loop also stops on an error, keeping the rows read so far.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (!firstRow)
            out += "|";
        firstRow = false;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (c)
                out += ",";
            const unsigned char* text = sqlite3_column_text(stmt, c);
            // A NULL column adds nothing, so two rows of two columns give, e.g., "a,b|c," when the
            // last value is NULL.
            out += text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

} // namespace sortivo::test
