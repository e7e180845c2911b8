#pragma once
// A program context on a fresh copy of the event database, with recording fakes as its services.

#include "common/Program.h"
#include "support/Fakes.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace sortivo::test
{

class DatabaseFixture : public ::testing::Test
{
protected:
    explicit DatabaseFixture(ProgramFolder::Data data = ProgramFolder::Data::EmptySchema) : folder(data)
    {
        program.programFolder = folder.path();
        program.services = fakes.services();
        program.iconBytes = "icon";
        program.bodyPicture = "picture";
        // The program names its files with "\" separators.
        EXPECT_TRUE(program.db.Open(program.path("\\data\\cj-vmdate.db")));
    }

    ProgramFolder folder;
    FakeServices fakes;
    Program program;
};

} // namespace sortivo::test
