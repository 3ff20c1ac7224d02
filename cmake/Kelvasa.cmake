# Version stamped into every executable; read back by SurumMetni().
set(KELVASA_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK}")

# Firebird client library and headers (Debian: firebird-dev, libfbclient2).
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient REQUIRED)

# Every target of the tree is built with the same warnings. scripts/test makes
# them errors (KELVASA_WERROR=ON); a developer's own build keeps them warnings.
option(KELVASA_WERROR "Treat compiler warnings as errors" OFF)
function(kelvasa_set_warnings name)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(KELVASA_WERROR)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
endfunction()

# kelvasa_add_library(name SOURCES ... LIBS ...)
function(kelvasa_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY KELVASA_KUTUPHANELER ${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  kelvasa_set_warnings(${name})
endfunction()

# kelvasa_add_executable(name SOURCES ... LIBS ... [OUTPUT_DIR dir])
# Without OUTPUT_DIR the executable goes into the program folder (app/).
function(kelvasa_add_executable name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR})
  endif()
  kelvasa_set_warnings(${name})
endfunction()

# kelvasa_add_test(name SOURCES ... LIBS ... [NEEDS_GUI] [NEEDS_SERVER] [TIMEOUT s])
# Every test gets the same environment: offscreen platform for windows, a
# template database to copy from, and a private program folder per run. A test
# names its support library in LIBS: kelvasa_testdb (a database of its own) or
# kelvasa_testsupport (that and the window helpers). NEEDS_GUI and NEEDS_SERVER
# become the labels "gui" and "server" (ctest -L / -LE); a server test is skipped
# by the test itself when KELVASA_TEST_SERVER is not set.
function(kelvasa_add_test name)
  cmake_parse_arguments(ARG "NEEDS_GUI;NEEDS_SERVER" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  kelvasa_add_executable(${name} SOURCES ${ARG_SOURCES}
                         LIBS ${ARG_LIBS} kelvasa_testfixture Qt6::Test
                         OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests-bin)
  add_test(NAME ${name} COMMAND ${name})
  set(env "KELVASA_TEMPLATE_DB=${CMAKE_BINARY_DIR}/template/Kelvasa.Fdb"
          "KELVASA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
          "QT_QPA_PLATFORM=offscreen"
          # The shops' own locale; scripts/install-deps generates it.
          "LANG=tr_TR.UTF-8" "LANGUAGE=" "LC_ALL=" "LC_CTYPE=" "LC_NUMERIC=" "LC_TIME="
          "LC_COLLATE=" "LC_MONETARY=" "LC_MESSAGES=")
  set(labels "")
  if(ARG_NEEDS_GUI)
    list(APPEND labels gui)
  endif()
  if(ARG_NEEDS_SERVER)
    list(APPEND labels server)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT}
                       FIXTURES_REQUIRED template_db LABELS "${labels}")
endfunction()

# The test "katmanlar": no library's source or header includes a header whose
# .cpp belongs to a library it does not link, directly or through another.
# Includes are flat basenames, so the include folders alone would not catch an
# upward edge. Called once every library is defined; the check itself
# (cmake/katmanlar.cmake) reads the files when the test runs.
function(kelvasa_katmanlar_testi)
  get_property(kutuphaneler GLOBAL PROPERTY KELVASA_KUTUPHANELER)
  set(veri "")
  foreach(lib ${kutuphaneler})
    get_target_property(klasor ${lib} SOURCE_DIR)
    get_target_property(kaynaklar ${lib} SOURCES)
    set(dosyalar "")
    foreach(k ${kaynaklar})
      if(IS_ABSOLUTE ${k})
        set(yol ${k})
      else()
        set(yol ${klasor}/${k})
      endif()
      if(yol MATCHES "\\.cpp$" AND NOT yol MATCHES "^${CMAKE_BINARY_DIR}/")
        list(APPEND dosyalar ${yol})
      endif()
    endforeach()
    # Every kelvasa library reached through the links.
    set(ulasilan "")
    set(bekleyen ${lib})
    while(bekleyen)
      list(POP_FRONT bekleyen l)
      get_target_property(baglar ${l} LINK_LIBRARIES)
      if(NOT baglar)
        continue()
      endif()
      foreach(b ${baglar})
        if(b IN_LIST kutuphaneler AND NOT b IN_LIST ulasilan)
          list(APPEND ulasilan ${b})
          list(APPEND bekleyen ${b})
        endif()
      endforeach()
    endwhile()
    string(APPEND veri "set(KAYNAK_${lib} \"${dosyalar}\")\nset(BAG_${lib} \"${ulasilan}\")\n")
  endforeach()
  string(APPEND veri "set(KUTUPHANELER \"${kutuphaneler}\")\n")
  file(WRITE ${CMAKE_BINARY_DIR}/katmanlar-veri.cmake "${veri}")
  add_test(NAME katmanlar COMMAND ${CMAKE_COMMAND} -DVERI=${CMAKE_BINARY_DIR}/katmanlar-veri.cmake
                                  -P ${CMAKE_SOURCE_DIR}/cmake/katmanlar.cmake)
  set_tests_properties(katmanlar PROPERTIES TIMEOUT 120)
endfunction()
