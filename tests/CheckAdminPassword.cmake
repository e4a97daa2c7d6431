# Runs the build's check of the initial password on its own, as the project
# runs it. The password comes as -DPASSWORD=<password>| : a -D value loses the
# blanks at its end, so a "|" closes it.
string(REGEX REPLACE "\\|$" "" INITIAL_ADMIN_PASSWORD "${PASSWORD}")
message(STATUS "checking [${INITIAL_ADMIN_PASSWORD}]")
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/AdminPassword.cmake)
