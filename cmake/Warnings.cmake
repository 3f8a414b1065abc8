# Our own code builds warning-free with these warnings on; third-party headers
# come in as system includes and are not affected. Warnings become errors only
# where asked for (the test command and CI set PELLWICK_WERROR): a user's or a
# packager's build with another compiler or other flags must not fail on a new
# warning.
option(PELLWICK_WERROR "Treat warnings in the program's own code as errors" OFF)

function(pellwick_warnings target)
  set(options -Wall -Wextra -Wpedantic)
  if(PELLWICK_WERROR)
    list(APPEND options -Werror)
  endif()
  target_compile_options(${target} PRIVATE ${options})
endfunction()
