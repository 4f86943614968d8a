# What the Windows build adds to the folders the top-level list builds for
# both systems: the runtime DLLs beside the programs, and (once those folders
# are there, add_windows_tests_and_packages) the test programs, run under Wine
# by ctest, the Windows benchmarks and the packages.

# Every program in one folder, beside the runtime DLLs copied there, so that
# each runs as it would from an unpacked folder on Windows.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(FPLOGO_PRINTER_BIN "" CACHE FILEPATH "The Linux fplogo-printer the Windows tests talk to (under Wine)")
set(FPLOGO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for Windows here")

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)

# Qt's DLLs, the compiler's runtime and the picture readers beside the programs.
get_filename_component(FPLOGO_QT_WINDOWS "${Qt6_DIR}/../../.." ABSOLUTE)
file(GLOB FPLOGO_WINDOWS_DLLS "${FPLOGO_QT_WINDOWS}/bin/*.dll")
file(COPY ${FPLOGO_WINDOWS_DLLS} DESTINATION ${CMAKE_BINARY_DIR}/bin)
file(COPY "${FPLOGO_QT_WINDOWS}/plugins/imageformats" DESTINATION ${CMAKE_BINARY_DIR}/bin)
# The window's: Qt's windows platform (and offscreen, for the tests) and the
# Windows style.
file(COPY "${FPLOGO_QT_WINDOWS}/plugins/platforms" "${FPLOGO_QT_WINDOWS}/plugins/styles"
     DESTINATION ${CMAKE_BINARY_DIR}/bin)

function(add_windows_tests_and_packages)
  add_subdirectory(tests/windows)

  # The logo-run benchmark, for Windows (scripts/bench-windows.sh runs it).
  add_executable(logo_run_bench_win32 bench/logo_run_bench_win32.cpp bench/full_logo_timing.cpp tests/support/bytes.cpp
                 tests/support/logo_pattern.cpp)
  target_include_directories(logo_run_bench_win32 PRIVATE tests/support)
  target_link_libraries(logo_run_bench_win32 PRIVATE printer_link fplogo_serial fplogo_os_errors)

  # Each step of a row's transaction timed on its own.
  add_executable(transaction_steps_bench_win32 bench/transaction_steps_bench_win32.cpp tests/support/bytes.cpp
                 tests/support/logo_pattern.cpp)
  target_include_directories(transaction_steps_bench_win32 PRIVATE tests/support)
  target_link_libraries(transaction_steps_bench_win32 PRIVATE printer_link_internals fplogo_os_errors)

  # The installer and the portable zip, of every program above.
  add_subdirectory(packaging/windows)
endfunction()
