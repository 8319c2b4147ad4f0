# Configures the source tree in a folder of its own and checks the outcome:
#   cmake -DSOURCE=<tree> -DFOLDER=<build folder> -DOPTIONS=<-D...;-D...>
#         -DEXPECT=refused|configured [-DMESSAGE=<regex>] -P configure_case.cmake
# CMake wraps its error messages, so MESSAGE is matched with white space folded.
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${FOLDER} -G Ninja -DBUILD_TESTING=OFF ${OPTIONS}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${FOLDER})
string(REGEX REPLACE "[ \t\r\n]+" " " said "${output} ${errors}")
if(EXPECT STREQUAL "refused")
  if(result EQUAL 0)
    message(FATAL_ERROR "configuring with ${OPTIONS} succeeded:\n${output}")
  endif()
  if(NOT said MATCHES "${MESSAGE}")
    message(FATAL_ERROR "configuring with ${OPTIONS} was refused without saying \"${MESSAGE}\":\n${errors}")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring with ${OPTIONS} failed:\n${errors}")
endif()
