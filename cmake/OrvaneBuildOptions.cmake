# Compiler settings shared by every target: warnings, sanitizers, ccache.

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

add_compile_options(-Wall -Wextra)

# ORVANE_WERROR makes every warning an error; the test build (scripts/test.sh, which CI runs)
# turns it on, so the code stays free of warnings.
option(ORVANE_WERROR "Treat compiler warnings as errors" OFF)
if(ORVANE_WERROR)
  add_compile_options(-Werror)
endif()

# ORVANE_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer; an
# undefined-behaviour report stops the program so that a test cannot pass over it.
option(ORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# ccache keeps rebuilds cheap; the scripts set CCACHE_BASEDIR to the checkout so that a clone in
# another folder hits the same cache entries.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()
