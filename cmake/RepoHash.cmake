# Writes OUTPUT with the commit of SOURCE_DIR as ZT_PAYMENT_REPO_HASH, in lower-case hexadecimal; outside a
# git work tree forty zeros. The file is rewritten only when the hash changed.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse HEAD
    OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
string(TOLOWER "${hash}" hash)
if(NOT result EQUAL 0 OR NOT hash MATCHES "^[0-9a-f]+$")
    set(hash "0000000000000000000000000000000000000000")
endif()
set(content "#pragma once\n#define ZT_PAYMENT_REPO_HASH \"${hash}\"\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
endif()
