# cmake -DVERI=<build>/katmanlar-veri.cmake -P katmanlar.cmake
#
# Fails when a library's source (a .cpp or the header beside it) includes a
# header whose .cpp belongs to another library that it does not link, directly
# or through another. VERI, written when the build is configured, names each
# library's sources (KAYNAK_<lib>) and every library it reaches (BAG_<lib>).
cmake_minimum_required(VERSION 3.21)
include(${VERI})

# Which library each header belongs to: the one whose sources hold its .cpp.
foreach(lib ${KUTUPHANELER})
  foreach(kaynak ${KAYNAK_${lib}})
    get_filename_component(ad ${kaynak} NAME_WE)
    set(SAHIBI_${ad}.h ${lib})
  endforeach()
endforeach()

set(hatalar "")
foreach(lib ${KUTUPHANELER})
  foreach(kaynak ${KAYNAK_${lib}})
    string(REGEX REPLACE "\\.cpp$" ".h" baslik ${kaynak})
    set(dosyalar ${kaynak})
    if(EXISTS ${baslik})
      list(APPEND dosyalar ${baslik})
    endif()
    foreach(dosya ${dosyalar})
      file(STRINGS ${dosya} satirlar REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(satir ${satirlar})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${satir}")
        get_filename_component(inc ${inc} NAME)
        set(sahibi "${SAHIBI_${inc}}")
        if(sahibi AND NOT sahibi STREQUAL lib AND NOT sahibi IN_LIST BAG_${lib})
          list(APPEND hatalar "${dosya}: ${inc} belongs to ${sahibi}, which ${lib} does not link")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(hatalar)
  list(JOIN hatalar "\n" metin)
  message(FATAL_ERROR "Includes against the layers:\n${metin}")
endif()
list(LENGTH KUTUPHANELER n)
message(STATUS "katmanlar: ${n} libraries, every include within what they link")
