# The poster's libraries: FreeType, fontconfig, libpng and libjpeg serve the
# two commands of twenty that draw a poster, yet as shared libraries every
# run maps and relocates them (and expat for fontconfig) before main. Where
# the system has their static archives they are linked in instead, so the
# other commands start with only what they use. The compression libraries
# FreeType needs (zlib, brotli) come in the same way: as shared libraries
# they would stand in the loader's global search list, which every symbol
# of libcurl's thirty-odd libraries walks when the first request opens it.
#
# Sets BRIVON_POSTER_LIBS (FreeType, libpng, libjpeg) and BRIVON_FONT_SEARCH
# (fontconfig; empty on Windows).
option(BRIVON_STATIC_POSTER_LIBS "Link the poster's libraries statically where archives exist" ON)

set(BRIVON_POSTER_LIBS Freetype::Freetype PNG::PNG JPEG::JPEG)
if(BRIVON_OS STREQUAL windows OR NOT BRIVON_STATIC_POSTER_LIBS)
  return()
endif()

set(_archives fontconfig expat freetype png16 jpeg brotlidec brotlicommon z)
set(_found TRUE)
foreach(lib IN LISTS _archives)
  find_library(BRIVON_${lib}_ARCHIVE NAMES lib${lib}.a)
  if(NOT BRIVON_${lib}_ARCHIVE)
    set(_found FALSE)
  endif()
endforeach()
if(NOT _found)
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

brivon_archive(brivon_static_zlib ${BRIVON_z_ARCHIVE} "")
brivon_archive(brivon_static_brotlicommon ${BRIVON_brotlicommon_ARCHIVE} "")
brivon_archive(brivon_static_brotlidec ${BRIVON_brotlidec_ARCHIVE} "" brivon_static_brotlicommon)
brivon_archive(brivon_static_png ${BRIVON_png16_ARCHIVE} "${PNG_INCLUDE_DIRS}" brivon_static_zlib m)
brivon_archive(brivon_static_freetype ${BRIVON_freetype_ARCHIVE} "${FREETYPE_INCLUDE_DIRS}"
               brivon_static_png brivon_static_brotlidec brivon_static_zlib m)
brivon_archive(brivon_static_jpeg ${BRIVON_jpeg_ARCHIVE} "${JPEG_INCLUDE_DIRS}")
brivon_archive(brivon_static_expat ${BRIVON_expat_ARCHIVE} "")
brivon_archive(brivon_static_fontconfig ${BRIVON_fontconfig_ARCHIVE} "${Fontconfig_INCLUDE_DIRS}"
               brivon_static_freetype brivon_static_expat)

set(BRIVON_POSTER_LIBS brivon_static_freetype brivon_static_png brivon_static_jpeg)
set(BRIVON_FONT_SEARCH brivon_static_fontconfig)
