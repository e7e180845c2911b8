#pragma once
// A fresh program folder for one test: the assembled program folder copied into a temporary folder,
// so every test gets its own database and settings file.

#include <QTemporaryDir>
#include <string>

namespace sortivo::test
{

class ProgramFolder
{
public:
    enum class Data { Demo, EmptySchema, None };
    explicit ProgramFolder(Data data = Data::Demo);

    // The folder, without a trailing separator, as the program sees its own folder.
    std::string path() const;
    std::string databasePath() const;
    std::string configPath() const;
    // Runs SQL on the folder's database outside the program (fixture rows, checks).
    void execSql(const std::string& sql) const;
    // The first column of every row of a query, joined by "|" between rows and "," between columns.
    std::string query(const std::string& sql) const;

private:
    QTemporaryDir dir_;
};

} // namespace sortivo::test
