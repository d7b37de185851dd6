# The poster's libraries: FreeType, fontconfig, libpng and libjpeg serve the
# two commands of twenty that draw a poster, yet as shared libraries every
# run maps and relocates them (and expat for fontconfig) before main. Where
# the system has their static archives they are linked in instead, so the
# other commands start with only what they use. zlib and brotli stay shared:
# libcurl loads them anyway.
#
# Sets BRIVON_POSTER_LIBS (FreeType, libpng, libjpeg) and BRIVON_FONT_SEARCH
# (fontconfig; empty on Windows).
option(BRIVON_STATIC_POSTER_LIBS "Link the poster's libraries statically where archives exist" ON)

set(BRIVON_POSTER_LIBS Freetype::Freetype PNG::PNG JPEG::JPEG)
if(WIN32 OR NOT BRIVON_STATIC_POSTER_LIBS)
  return()
endif()

set(_archives fontconfig expat freetype png16 jpeg)
set(_found TRUE)
foreach(lib IN LISTS _archives)
  find_library(BRIVON_${lib}_ARCHIVE NAMES lib${lib}.a)
  if(NOT BRIVON_${lib}_ARCHIVE)
    set(_found FALSE)
  endif()
endforeach()
find_library(BRIVON_brotlidec_LIBRARY NAMES brotlidec)
find_library(BRIVON_brotlicommon_LIBRARY NAMES brotlicommon)
find_package(ZLIB REQUIRED)
if(NOT _found OR NOT BRIVON_brotlidec_LIBRARY OR NOT BRIVON_brotlicommon_LIBRARY)
  message(STATUS "Poster libraries: shared (static archives not found)")
  return()
endif()
message(STATUS "Poster libraries: static")

# Headers from the usual packages, code from the archives. Imported
# targets, so that the linker sees each archive before what it needs.
function(brivon_archive name archive includes)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${archive}
                        INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                        INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

brivon_archive(brivon_static_png ${BRIVON_png16_ARCHIVE} "${PNG_INCLUDE_DIRS}" ZLIB::ZLIB m)
brivon_archive(brivon_static_freetype ${BRIVON_freetype_ARCHIVE} "${FREETYPE_INCLUDE_DIRS}"
               brivon_static_png ${BRIVON_brotlidec_LIBRARY} ${BRIVON_brotlicommon_LIBRARY}
               ZLIB::ZLIB m)
brivon_archive(brivon_static_jpeg ${BRIVON_jpeg_ARCHIVE} "${JPEG_INCLUDE_DIRS}")
brivon_archive(brivon_static_expat ${BRIVON_expat_ARCHIVE} "")
brivon_archive(brivon_static_fontconfig ${BRIVON_fontconfig_ARCHIVE} "${Fontconfig_INCLUDE_DIRS}"
               brivon_static_freetype brivon_static_expat)

set(BRIVON_POSTER_LIBS brivon_static_freetype brivon_static_png brivon_static_jpeg)
set(BRIVON_FONT_SEARCH brivon_static_fontconfig)
