# Checks the initial administrator password that the build compiles in. The
# project includes this file; the tests also run it on its own with -P.

# The program digests a password's local 8-bit bytes; only ASCII gives the
# same bytes in every locale, so CMake's digest matches the login's.
if(NOT INITIAL_ADMIN_PASSWORD MATCHES "^[ -~]*$")
    message(FATAL_ERROR "INITIAL_ADMIN_PASSWORD must consist of printable ASCII characters")
endif()

# The login trims what is typed, so a password with blanks at its ends could
# never be typed.
string(STRIP "${INITIAL_ADMIN_PASSWORD}" stripped_password)
if(NOT "${stripped_password}" STREQUAL "${INITIAL_ADMIN_PASSWORD}")
    message(FATAL_ERROR "INITIAL_ADMIN_PASSWORD must not begin or end with a blank: "
                        "the login removes them from what is typed")
endif()
