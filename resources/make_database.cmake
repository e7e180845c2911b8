# Runs each SQL file through the sqlite3 shell into a new database; any SQL error fails the build.
foreach(sql IN LISTS SQL_FILES)
    execute_process(COMMAND ${SQLITE3} -bail ${DB} INPUT_FILE ${sql} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        file(REMOVE ${DB})
        message(FATAL_ERROR "${sql}: ${err}")
    endif()
endforeach()
